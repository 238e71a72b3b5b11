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

class LoadAndPlayTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        qputenv("KELVORA_AUDIO_DRIVER", "none");
        plat::winmm::MidiBackends_Install({std::make_shared<plat::winmm::TFluidSynthBackend>()});
        plat::FakeClock_Install(1000);
        Melody() = std::make_unique<TVyx4Melody>();
    }
    void TearDown() override
    {
        if (Form->GetSimpleBuffer())
            Melody_SetPlayOn(*Form->GetSimpleBuffer(), false, 1.0f);
        Melody().reset();
        plat::winmm::MidiBackends_Install({});
        plat::FakeClock_Remove();
        qunsetenv("KELVORA_AUDIO_DRIVER");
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
    const QByteArray before = options.ToByteArray();

    const bool bPlayed = Form->Commands().Operation_LoadFileAndPlay(other, 1.5f);
    EXPECT_TRUE(VoiceSection().contains(QStringLiteral("5 6 7 1'"))) << "the other file is open";
    EXPECT_EQ(PlayOptions().ToByteArray(), before);
    if (plat::winmm::FluidSynth_SoundFontPath().isEmpty())
        GTEST_SKIP() << "no General MIDI sound font installed: nothing to play on";
    EXPECT_TRUE(bPlayed);
}

} // namespace
