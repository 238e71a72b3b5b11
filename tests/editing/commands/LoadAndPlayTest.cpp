// Loading a file from the play window to play it: the new score plays with the play
// options that were in force, not the ones opening a file sets. The built-in synthesizer
// runs without an audio driver (no sound card here).
#include "shell/MainWindowFixture.h"

#include "core/Vyx4.Basic.Common.PlayOptions.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Entry.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "platform/midi/MidiDevices.h"
#include "platform/midi/devices/FluidSynthBackend.h"
#include "platform/time/TickCount.h"
#include "playback/MyUtils.Melody.h"

namespace {

using kvtest::MainWindowDoc;

// Opens a second score through the main window and checks that it is the one playing, first by
// calling the command directly and then by picking a favourite in the play window. Both tests
// write a document to disk, let the window replace the loaded one with it, and read the result
// from the voice text. The fixture supplies what playback needs: a synthesizer backend, a fake
// clock and the shared melody player. Teardown stops the buffer before it releases that player.
// Without a sound font the tests are skipped just before their check on playing, so the checks on
// opening still count.
class LoadAndPlayTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The driver name goes into the environment before the backend object exists, so it is in
        // place whenever the backend comes to read it.
        qputenv("KELVORA_AUDIO_DRIVER", "none");
        plat::winmm::MidiBackends_Install({std::make_shared<plat::winmm::TFluidSynthBackend>()});
        plat::FakeClock_Install(1000);
        Melody() = std::make_unique<TVyx4Melody>();
    }
    // Undoes SetUp while Form still exists, which is why the base TearDown comes last. The melody
    // player is reset after the buffer has stopped playing on it.
    void TearDown() override
    {
        if (Form->GetSimpleBuffer())
            Melody_SetPlayOn(*Form->GetSimpleBuffer(), false, 1.0f);
        Melody().reset();
        plat::winmm::MidiBackends_Install({});
        plat::FakeClock_Remove();
        qunsetenv("KELVORA_AUDIO_DRIVER");
        // PlayOptions() is shared by the whole process. Without this reset a later test would
        // start with the odd values set below, such as a melody velocity of 77.
        PlayOptions().SetToDefault(true);
        MainWindowTest::TearDown();
    }
};

TEST_F(LoadAndPlayTest, TheLoadedScorePlaysWithThePlayOptionsInForce)
{
    Load(MainWindowDoc(QStringLiteral(" 1 2 3 4 | $ ")));
    const QString other = WriteDoc(QStringLiteral("other.vyxabc"), MainWindowDoc(QStringLiteral(" 5 6 7 1' | 2' 3' 4' 5' |] $ ")));
    // Every kind of option away from its default.
    TrecVyx5MakeBufferOptions &options = PlayOptions();
    options.SetToDefault(true);
    options.FAccompVoice = 5;
    options.bWithZhuangShiYin = false;
    options.bWithMetronome = false;
    options.bInsertMeter = false;
    options.bWithRepeat = false;
    options.PartIndexOfSolo = 0;
    options.bWithSlur = false;
    options.bShortenDuration = false;
    options.bWithAttachBranch = false;
    options.bWithLongRest = true;
    options.bWithRepeatNoCount = true;
    options.VelocityForMetronome = 40;
    options.VelocityForMelody = 77;
    options.VelocityForAccomp = 33;
    // The whole record is compared as bytes, so one check covers every option it writes. Loading a
    // file that put just one of them back to its default would show up as a difference.
    const QByteArray before = options.ToByteArray();

    const bool bPlayed = Form->Commands().Operation_LoadFileAndPlay(other, 1.5f);
    EXPECT_TRUE(VoiceSection().contains(QStringLiteral("5 6 7 1'"))) << "the other file is open";
    EXPECT_EQ(PlayOptions().ToByteArray(), before);
    if (plat::winmm::FluidSynth_SoundFontPath().isEmpty())
        GTEST_SKIP() << "no General MIDI sound font installed: nothing to play on";
    EXPECT_TRUE(bPlayed);
}

} // namespace

#include "support/shell/DialogScript.h"
#include "tools/playback/frmPlay.h"

#include <QAbstractButton>
#include <QFile>
#include <QMenu>
#include <QTest>

namespace {

// The play window opened with Ctrl+F9, its favourites button, a favourite chosen from its
// menu: the main window opens that document and plays it.
TEST_F(LoadAndPlayTest, AFavouriteOfThePlayWindowOpensAndPlaysItsDocument)
{
    Load(MainWindowDoc(QStringLiteral(" 1 2 3 4 | $ ")));
    const QString other = WriteDoc(QStringLiteral("favourite.vyxabc"), MainWindowDoc(QStringLiteral(" 5 6 7 1' | 2' 3' 4' 5' |] $ ")));
    QStringList favourites{other};
    // The list must be saved before the play window opens, since its favourites menu is expected
    // to offer this path.
    ASSERT_TRUE(PlayFavorites::Save(favourites));
    bool bChosen = false;
    bool bPlaying = false;
    {
        kvtest::DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormPlay"))
            .Inspect([&](QDialog &ADialog) {
                auto *button = ADialog.findChild<QAbstractButton *>(QStringLiteral("sbtnFavoriteSongs"));
                // A failed ASSERT in this lambda leaves the lambda and not the test. bChosen then
                // stays false, and the check after the block ends the test.
                ASSERT_NE(button, nullptr);
                QTest::mouseClick(button, Qt::LeftButton);
                auto *menu = ADialog.findChild<QMenu *>(QStringLiteral("FPopupmenu_FavoriteSongs"));
                ASSERT_NE(menu, nullptr);
                for (QAction *a : menu->actions())
                    if (a->text() == other) {
                        menu->hide();
                        a->trigger();
                        bChosen = true;
                    }
                // Sampled while the play window is still open, because the next step closes it.
                // The value is kept for the check at the end of the test.
                bPlaying = Form->GetSimpleBuffer() && Melody_IsPlaying(*Form->GetSimpleBuffer());
            })
            .Inspect([](QDialog &ADialog) { ADialog.reject(); }); // the window closed
        // The script above has to be registered first, as this key press is what opens the window.
        Key(Form->ScorePanel, Qt::Key_F9, Qt::ControlModifier);
        EXPECT_EQ(runner.Shown.size(), 1u);
    }
    // Removed before the next ASSERT and the skip, as either of them may leave the test early and
    // the saved list would stay behind for other tests.
    QFile::remove(PlayFavorites::FileName());
    ASSERT_TRUE(bChosen) << "the favourites menu lists the document";
    EXPECT_EQ(Form->FileNameOpened, other);
    EXPECT_TRUE(VoiceSection().contains(QStringLiteral("5 6 7 1'"))) << "the favourite is open";
    if (plat::winmm::FluidSynth_SoundFontPath().isEmpty())
        GTEST_SKIP() << "no General MIDI sound font installed: nothing to play on";
    EXPECT_TRUE(bPlaying) << "the play window plays the favourite";
}

} // namespace
