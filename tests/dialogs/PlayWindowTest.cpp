// The play window and the play options dialog: options edited on a copy that only OK
// hands back, the window playing a small score on the fake clock with no device (keys,
// labels, the end), the check messages, and the favourites file.
#include "dialogs/KvDialogControls.h"
#include "tools/playback/frmEditPlayOptions.h"
#include "tools/playback/frmPlay.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "gui/KvDialogHost.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/GpGraphics.h"
#include "platform/midi/MidiDevices.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/time/TickCount.h"
#include "playback/MyUtils.Melody.h"
#include "playback/QvMetronome.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Entry.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// Answers the play window's questions about the application around it. There is no parent window
// and no message target; the score and the file name are whatever a test has put in the two
// fields, so a test changes what the window sees by setting a field.
class PlayWindowTestHost : public KvDialogHost
{
public:
    QWidget *ParentWindow() const override { return nullptr; }
    TVyx4SimpleBuffer *CurrentModel() const override { return Model; }
    QObject *MessageTarget() const override { return nullptr; }
    QString OpenedFileName() const override { return FileName; }
    // Borrowed: the fixture owns the score. Compile points this at the newly built one, and a test
    // sets it to null to get the case without a score.
    TVyx4SimpleBuffer *Model = nullptr;
    // Stays empty unless a test sets it. The favourites test puts the path of the open document
    // here before it adds or removes the current song.
    QString FileName;
};

// The player, the metronome and the play options are reached through global functions, so what one
// test leaves in them would be seen by the next; SetUp and TearDown put them back. A test usually
// builds a score with Compile, drives a form by its keys or buttons, and lets time pass with Run.
class PlayWindowTest : public kvtest::ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(Home.isValid());
        // The program folder becomes a temporary directory, so the files written there vanish with
        // the fixture. The path is handed over with its closing slash.
        plat::shell::ProgramFolder_Set(Home.path() + u'/');
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
        PureNoteStyle_SetupAll();
        // An empty set of backends leaves playback without a MIDI device, so the tests run alike
        // on machines with and without one.
        plat::winmm::MidiBackends_Install({});
        // From here the time stands at 1000 until Run advances it, which makes the positions shown
        // by the window exact instead of dependent on the machine's speed.
        plat::FakeClock_Install(1000);
        PlayOptions().SetToDefault(true);
        Melody_RecordedAdvice().clear();
        Melody() = std::make_unique<TVyx4Melody>();
        PlayWindow_PlayWasRunning() = false;
    }
    // The order follows who points at whom: the player and the metronome go before the score they
    // may be playing, and the score goes before the document it was built from. The base class is
    // taken down last, as it was set up first.
    void TearDown() override
    {
        Melody().reset();
        Metronome().reset();
        Model.reset();
        Doc.reset();
        Melody_RecordedAdvice().clear();
        plat::FakeClock_Remove();
        PlayOptions().SetToDefault(true);
        plat::shell::ProgramFolder_Reset();
        ShellTest::TearDown();
    }

    // Builds the score from an empty document by text replacement: AVoice takes the place of the
    // lone $ line, and AAttachment goes right under the attachments heading. Both patterns include
    // the CRLF line ends, and a pattern that isn't found changes nothing without an error, so a
    // change to the empty document's layout would show up as an empty score.
    void Compile(const QString &AVoice, const QString &AAttachment = QString())
    {
        // The old score was built on a plain pointer to the old document, which is destroyed when
        // Doc is assigned below, so the score has to go first.
        Model.reset();
        QString text = TVyx4ABCBuffer::CreateEmptyDoc();
        text.replace(QStringLiteral("\r\n $ \r\n"), QStringLiteral("\r\n") + AVoice + QStringLiteral("\r\n"));
        if (!AAttachment.isEmpty())
            text.replace(QStringLiteral("\r\n.Attachments\r\n"),
                         QStringLiteral("\r\n.Attachments\r\n") + AAttachment + QStringLiteral("\r\n"));
        Doc = std::make_unique<TVyx4ABCBuffer>(text);
        Model = std::make_unique<TVyx4SimpleBuffer>(Doc.get(), nullptr, Playback_Compile);
        Host.Model = Model.get();
    }

    // The clock AMs further on, one tick every 5 ms, the window polling every 200 ms.
    void Run(TVyx4FormPlay &AForm, uint32_t AMs)
    {
        // Within a step the clock moves first, then the metronome ticks, then the window polls, so
        // the poll sees the state after the tick. Run(form, 2000) makes 400 ticks and 10 polls, at
        // 200, 400 and so on to 2000 ms. An AMs that isn't a multiple of 5 is rounded up to the
        // next tick.
        for (uint32_t t = 0; t < AMs; t += 5) {
            plat::FakeClock_Advance(5);
            if (Metronome())
                Metronome()->HighTimer->HandleTick();
            if ((t + 5) % 200 == 0)
                AForm.Timer1Timer();
        }
    }

    // Reads the favourites file as stored, without PlayFavorites::Load, so the file format is
    // checked apart from the loader. A file that can't be opened gives an empty list, the same as
    // a file without entries.
    QStringList FavoritesFileLines() const
    {
        QFile f(PlayFavorites::FileName());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = f.readAll();
        // FF FE is the byte order mark of UTF-16LE; it is checked here and cut off before
        // decoding. EXPECT is used because the ASSERT macros can't stand in a function that
        // returns a value.
        EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
        QStringDecoder decode(QStringConverter::Utf16LE);
        QString text = decode(bytes.mid(2));
        EXPECT_TRUE(text.isEmpty() || text.endsWith(QStringLiteral("\r\n")));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        // Every line ends in CRLF, so the split leaves an empty string after the last one; it
        // isn't an entry.
        lines.removeAll(QString());
        return lines;
    }

    // One byte is enough, as the favourites tests need the file to exist, not to hold a readable
    // score. The QFile closes it on return, before the path is used.
    QString MakeScoreFile(const QString &AName) const
    {
        const QString path = Home.path() + u'/' + AName;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        return path;
    }

    QTemporaryDir Home;
    PlayWindowTestHost Host;
    // Declared after Host, whose address it takes, so it is destroyed before Host.
    KvScopedDialogHost HostInstalled{&Host};
    std::unique_ptr<TVyx4ABCBuffer> Doc;
    std::unique_ptr<TVyx4SimpleBuffer> Model;
};

} // namespace

TEST(PlayWindowPlace, TheFirstOpeningStandsCentredNearTheMainWindowsTop)
{
    // Across, the window is centred: 100 + (800 - 420) / 2 = 290. Down, it stands 20 below the
    // main window's top: 50 + 20 = 70.
    EXPECT_EQ(TVyx4FormPlay::GetInitPosOfPlayWindow(QRect(100, 50, 800, 600), QSize(420, 300)), QPoint(290, 70));
    // A main window narrower than the play window gives a negative offset, (300 - 420) / 2 = -60,
    // and it isn't pulled back to the screen's edge.
    EXPECT_EQ(TVyx4FormPlay::GetInitPosOfPlayWindow(QRect(0, 0, 300, 200), QSize(420, 300)), QPoint(-60, 20));
}

TEST_F(PlayWindowTest, VolumeStepsStopAtTheEndsAndKeepMultiplesOfFive)
{
    // A step moves by 5, is held within 0 to 127 and drops to a multiple of five, with 127 itself
    // allowed as the top. So 127 down gives 122 and then 120, 12 up gives 17 and then 15, and 122
    // up lands on 127 and stays there.
    struct Case
    {
        int From;
        bool bUp;
        int To;
    } cases[] = {{127, true, 127}, {127, false, 120}, {3, false, 0}, {122, true, 127}, {100, true, 105}, {12, true, 15}};
    for (const Case &c : cases)
        EXPECT_EQ(TVyx5FormPlayOptions::StepVelocity(uint8_t(c.From), c.bUp), c.To) << c.From << c.bUp;

    // Through the dialog: the label shows the stepped value and OK hands it back.
    TrecVyx5MakeBufferOptions o;
    o.SetToDefault(true);
    o.VelocityForMelody = 122;
    DialogRunner runner;
    // The script is laid down before Execute, because Execute doesn't return until the dialog is
    // closed; the steps run while it is open.
    runner.Expect(QStringLiteral("TVyx5FormPlayOptions"))
        .Step(QStringLiteral("UpDownVelocityForMelody"), true)
        .Inspect([](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QLabel>(d, QStringLiteral("lblVelocityForMelody"))->text(), QStringLiteral("127"));
        })
        .OK();
    ASSERT_TRUE(TVyx5FormPlayOptions::Execute(o));
    EXPECT_EQ(o.VelocityForMelody, 127);
}

TEST_F(PlayWindowTest, OptionsDialogKeepsOneSoloPartAndShowsABadVoiceAsTheFirst)
{
    TrecVyx5MakeBufferOptions o;
    o.SetToDefault(true);
    o.PartIndexOfSolo = 0;
    // No voice has this place in the box, so the box falls back to its first entry. The stored
    // value must survive as long as nobody picks another voice, which is why 200 is expected both
    // inside the dialog and after OK.
    o.FAccompVoice = 200;
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx5FormPlayOptions"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("cbbAccompVoice"))->currentIndex(), 0);
            EXPECT_TRUE(DialogControlAs<QCheckBox>(d, QStringLiteral("chkSolo0"))->isChecked());
            EXPECT_EQ(static_cast<TVyx5FormPlayOptions &>(d).FOptions.FAccompVoice, 200);
        })
        .Set(QStringLiteral("chkSolo2"), true)
        .Inspect([](QDialog &d) {
            EXPECT_FALSE(DialogControlAs<QCheckBox>(d, QStringLiteral("chkSolo0"))->isChecked());
            // Ticking the third box clears the first, since a single index holds the solo part.
            // Clearing the ticked box gives -1, which means no solo.
            EXPECT_EQ(static_cast<TVyx5FormPlayOptions &>(d).FOptions.PartIndexOfSolo, 2);
        })
        .Set(QStringLiteral("chkSolo2"), false)
        .Inspect([](QDialog &d) { EXPECT_EQ(static_cast<TVyx5FormPlayOptions &>(d).FOptions.PartIndexOfSolo, -1); })
        .OK();
    ASSERT_TRUE(TVyx5FormPlayOptions::Execute(o));
    EXPECT_EQ(o.PartIndexOfSolo, -1);
    EXPECT_EQ(o.FAccompVoice, 200);
}

TEST_F(PlayWindowTest, CancelLeavesTheOptionsButSaveAsDefaultIsWrittenAtOnce)
{
    TrecVyx5MakeBufferOptions o;
    o.SetToDefault(true);
    o.VelocityForAccomp = 40;
    o.bWithRepeat = false;
    // The whole record is compared as bytes afterwards, so a change to a field this test doesn't
    // name is caught as well.
    const TrecVyx5MakeBufferOptions before = o;
    DialogRunner runner;
    // Restoring the defaults first turns the repeat on again inside the dialog, while the caller's
    // copy has it off. The file must therefore hold the dialog's values, repeat on and metronome
    // at 120 after the step down, and the caller must keep its own.
    runner.Expect(QStringLiteral("TVyx5FormPlayOptions"))
        .Press(QStringLiteral("btnRestoreDefault"))
        .Inspect([](QDialog &d) {
            EXPECT_TRUE(DialogControlAs<QCheckBox>(d, QStringLiteral("chkWithRepeat"))->isChecked());
        })
        .Step(QStringLiteral("UpDownVelocityForMetronome"), false)
        .Press(QStringLiteral("btnSaveAsDefault"))
        .Cancel();
    EXPECT_FALSE(TVyx5FormPlayOptions::Execute(o));
    EXPECT_EQ(o.ToByteArray(), before.ToByteArray());
    // The defaults went to the options file although the dialog was cancelled.
    TrecVyx4ApplicationOptions read;
    // A fresh record loaded from disk shows what was really written, not what the application
    // still holds in memory.
    read.LoadFromFile();
    EXPECT_EQ(read.DefaultMakeBufferOptions.VelocityForMetronome, 120);
    EXPECT_TRUE(read.DefaultMakeBufferOptions.bWithRepeat);
}

TEST_F(PlayWindowTest, ThePlayWindowAppliesTheOptionsOnOKOnly)
{
    TVyx4FormPlay form;
    for (const bool bOK : {false, true}) {
        SCOPED_TRACE(bOK);
        // Each round starts from the defaults, where the metronome is on, so the box cleared by
        // the script makes a difference: Cancel leaves it true and OK makes it false.
        PlayOptions().SetToDefault(true);
        DialogRunner runner;
        auto &script = runner.Expect(QStringLiteral("TVyx5FormPlayOptions")).Set(QStringLiteral("chkWithMetronome"), false);
        if (bOK)
            script.OK();
        else
            script.Cancel();
        form.sbtnOptionsClick();
        EXPECT_EQ(PlayOptions().bWithMetronome, !bOK);
    }
}

TEST_F(PlayWindowTest, PlayingFollowsTheNotesKeysAndTheEnd)
{
    Compile(QStringLiteral("1 2 3 4 | 5 6 7 1 | 1 2 3 4 | 5 6 7 1 | 1 2 3 4 | 5 6 7 1 | 1 2 3 4 | 5 6 7 1 |"));
    TVyx4FormPlay form;
    EXPECT_EQ(form.lblPos->text(), QStringLiteral("播放位置：--秒/--秒"));
    form.HandleKey(Qt::Key_Space);
    // The later steps all need a running play, so the test stops here if Space did not start one.
    ASSERT_TRUE(Melody_IsPlaying(*Model));
    EXPECT_TRUE(form.sbtnPlay->isChecked());
    // 32 quarters at 120: 16 s.
    EXPECT_EQ(form.trkPos->maximum(), 16);
    Run(form, 2000);
    EXPECT_EQ(form.lblPos->text(), QStringLiteral("播放位置：2秒 / 16秒"));
    EXPECT_GE(Model->BasicBufferIndexOfPlayingNote, -1);
    EXPECT_FALSE(form.gbVoice->isEnabled());

    // Space pauses: the position group goes off until Space resumes.
    form.HandleKey(Qt::Key_Space);
    EXPECT_TRUE(Metronome()->Pause());
    EXPECT_FALSE(form.sbtnPlay->isChecked());
    // The position group goes off at the next poll, which is made by hand here as Run isn't used;
    // on resuming it is on again without a poll.
    form.Timer1Timer();
    EXPECT_FALSE(form.gbPos->isEnabled());
    form.HandleKey(Qt::Key_Space);
    EXPECT_FALSE(Metronome()->Pause());
    EXPECT_TRUE(form.gbPos->isEnabled());

    // Page Down up to 200 % and no further.
    for (int i = 0; i < 30; ++i)
        form.HandleKey(Qt::Key_PageDown);
    // A press is worth 0.05, so 20 of the 30 presses take the ratio from 1.00 to 2.00 and the
    // other 10 have no effect.
    EXPECT_EQ(form.lblSpeedRatio->text(), QStringLiteral("2.00"));
    EXPECT_EQ(form.SpeedRatioPosition, 200);
    form.HandleKey(Qt::Key_PageUp);
    EXPECT_EQ(form.lblSpeedRatio->text(), QStringLiteral("1.95"));

    // End: ten seconds before the end.
    form.HandleKey(Qt::Key_End);
    // 16 - 10 = 6; Left then goes back one second to 5.
    EXPECT_EQ(form.trkPos->value(), 6);
    form.HandleKey(Qt::Key_Left);
    EXPECT_EQ(form.trkPos->value(), 5);
    form.HandleKey(Qt::Key_Home);
    EXPECT_EQ(form.trkPos->value(), 0);

    // The song ends by itself: within one poll the button rises and the position is 0.
    Run(form, 20000);
    EXPECT_FALSE(Melody_IsPlaying(*Model));
    EXPECT_FALSE(form.sbtnPlay->isChecked());
    EXPECT_EQ(form.trkPos->value(), 0);
    EXPECT_TRUE(form.gbVoice->isEnabled());

    // Esc stops a play; a second Esc closes the window with OK.
    form.HandleKey(Qt::Key_Space);
    ASSERT_TRUE(Melody_IsPlaying(*Model));
    form.HandleKey(Qt::Key_Escape);
    EXPECT_FALSE(Melody_IsPlaying(*Model));
    // The result is still 0, so the first Esc ended the play without accepting the dialog.
    EXPECT_EQ(form.result(), 0);
    form.HandleKey(Qt::Key_Escape);
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
}

TEST_F(PlayWindowTest, TheChecksBeforeAPlayShowTheirMessages)
{
    Compile(QStringLiteral("0 |"));
    {
        TVyx4FormPlay form;
        // The score is replaced while the window is open, so the check at the click has to look at
        // the host's present score and not at the one the window opened with.
        Compile(QStringLiteral("| |"));
        // The expected box is announced before the click because it appears during the click.
        ExpectMessageBox(true, QStringLiteral("该曲没有任何音符可供播放."));
        form.sbtnPlayClick();
        EXPECT_FALSE(Melody_IsPlaying(*Model));
        EXPECT_FALSE(form.sbtnPlay->isChecked());
    }
    Compile(QStringLiteral("1 2 3 4 |"));
    // Each row sets off one warning: a melody volume of 30 with no solo part, then a solo part
    // with a volume of 100 that passes the other check.
    struct Case
    {
        int Solo;
        uint8_t Velocity;
        const char *Text;
    } cases[] = {{-1, 30, "至少有一项数值太小"}, {0, 100, "设置有独奏声部"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        PlayOptions().SetToDefault(true);
        PlayOptions().PartIndexOfSolo = c.Solo;
        PlayOptions().VelocityForMelody = c.Velocity;
        TVyx4FormPlay form;
        ExpectMessageBox(true, QString::fromUtf8(c.Text));
        form.sbtnPlayClick();
        // A warning only: the play goes on.
        EXPECT_TRUE(Melody_IsPlaying(*Model));
        // The play is stopped before the form goes, so the next round starts with nothing playing.
        form.sbtnStopClick();
    }
}

// A play that cannot start says why when the play button is clicked, and the button
// rises again: no score, or no melody player to build the song into.
TEST_F(PlayWindowTest, APlayThatCannotStartSaysWhy)
{
    Compile(QStringLiteral("1 2 3 4 |"));
    // Score and Player tell which of the two a row leaves in place; the other one is taken away
    // before the click.
    struct Case
    {
        const char *Name;
        bool Score;
        bool Player;
        const char *Text;
    } cases[] = {{"no score", false, true, "没有可播放的曲谱."},
                 {"no player", true, false, "播放器没有准备好，无法播放."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TVyx4FormPlay form;
        Host.Model = c.Score ? Model.get() : nullptr;
        if (!c.Player)
            Melody().reset();
        ExpectMessageBox(true, QString::fromUtf8(c.Text));
        // A real click also presses the button down, which calling sbtnPlayClick directly would
        // not, so this shows that the failed start lets it rise again.
        form.sbtnPlay->click();
        EXPECT_FALSE(form.sbtnPlay->isChecked());
        EXPECT_FALSE(Melody_IsPlaying(*Model));
        // Both are put back, for the next row and for the play after the loop.
        Host.Model = Model.get();
        Melody() = std::make_unique<TVyx4Melody>();
    }
    // The song that lost its lower part's measures now plays.
    Compile(QStringLiteral("1 2 3 4 | 5 6 7 1' | $ 3 4 5 6 | 7 7 7 7 | 1 1 1 1 |]"),
            QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 60.0, []"));
    // The brace has to join the two lines into parts sounding together. The upper has two measures
    // and the lower three, and the length follows the longer: 3 x 4 = 12 quarters. Played one
    // after the other they would make 20.
    ASSERT_TRUE(Model->SectionInfo_SongIsMultiPart(0));
    TVyx4FormPlay form;
    form.sbtnPlay->click();
    EXPECT_TRUE(Melody_IsPlaying(*Model));
    EXPECT_TRUE(form.sbtnPlay->isChecked());
    // 12 quarters at 120: 6 s.
    EXPECT_EQ(form.trkPos->maximum(), 6);
    form.sbtnStopClick();
}

TEST_F(PlayWindowTest, FavouritesKeepTheFirstOfEqualPathsAndStartFromTheBuiltInList)
{
    const QString a = MakeScoreFile(QStringLiteral("Song.vyxabc"));
    const QString b = MakeScoreFile(QStringLiteral("Other.VYXABC"));
    MakeScoreFile(QStringLiteral("note.txt"));
    // Two of the six entries survive. The same path in other letter case and the repeated one are
    // dropped in favour of the first, note.txt has the wrong extension, and missing.vyxabc doesn't
    // exist. Other.VYXABC stays, so the extension is compared without regard to case.
    QStringList list = {a, Home.path() + QStringLiteral("/SONG.vyxabc"), Home.path() + QStringLiteral("/note.txt"),
                        Home.path() + QStringLiteral("/missing.vyxabc"), b, a};
    ASSERT_TRUE(PlayFavorites::Save(list));
    EXPECT_EQ(FavoritesFileLines(), (QStringList{a, b}));
    EXPECT_EQ(PlayFavorites::Load(), (QStringList{a, b}));

    // No file: the first add writes the built-in list with the open document after it.
    QFile::remove(PlayFavorites::FileName());
    Host.FileName = b;
    TVyx4FormPlay form;
    form.Favorite_AddCurrent();
    QStringList expected = PlayFavorites::BuiltIn();
    // Clean works on the list in place. The built-in list goes through it here too, as entries it
    // drops would otherwise be expected in the file.
    PlayFavorites::Clean(expected);
    expected << b;
    EXPECT_EQ(FavoritesFileLines(), expected);
    form.Favorite_RemoveCurrent();
    expected.removeLast();
    EXPECT_EQ(FavoritesFileLines(), expected);
    // The menu: three commands, a separator, then the songs.
    QMenu *menu = form.BuildFavoriteSongsMenu();
    ASSERT_EQ(menu->actions().size(), 4 + expected.size());
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("添加本曲到收藏夹"));
    EXPECT_TRUE(menu->actions()[3]->isSeparator());
}

TEST_F(PlayWindowTest, KeysReachTheWindowBeforeItsControlsAndABigScoreWarnsFirst)
{
    QString voice;
    for (int i = 0; i < 401; ++i)
        voice += QStringLiteral("1 2 3 4 | ");
    Compile(voice);
    // 401 measures of four notes and a barline come to 2005 entries, just past the 2000 this case
    // needs.
    ASSERT_GT(Model->Basic_GetCount(), 2000);
    TVyx4FormPlay form;
    ExpectMessageBox(true, QStringLiteral("即将开始生成播放内容并播放"));
    form.sbtnPlayClick();
    ASSERT_TRUE(Melody_IsPlaying(*Model));

    // Keys sent to the slider and to a voice box are the window's: the slider does not
    // move by itself, Esc stops instead of closing.
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    // The event goes straight to the slider, which by itself would answer Page Down by moving. The
    // speed rising one step to 1.05 with the slider still at 0 shows that the window took the key.
    QCoreApplication::sendEvent(form.trkPos, &pageDown);
    EXPECT_EQ(form.lblSpeedRatio->text(), QStringLiteral("1.05"));
    EXPECT_EQ(form.trkPos->value(), 0);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(form.cbbMelodyVoice, &esc);
    EXPECT_FALSE(Melody_IsPlaying(*Model));
    EXPECT_EQ(form.result(), 0);
    QCoreApplication::sendEvent(form.cbbMelodyVoice, &esc);
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
}
