// The built-in synthesizer, rendered without an audio driver (no sound card here). The
// sound font loads once for the whole program (about a second).
#include "platform/midi/MidiDevices.h"
#include "platform/midi/devices/AlsaSeqBackend.h"
#include "platform/midi/devices/FluidSynthBackend.h"
#include "platform/time/TickCount.h"
#include "playback/MidiOut.h"

#include "SoundTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace plat::winmm;

namespace {

class FluidSynthTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("KELVORA_AUDIO_DRIVER", "none");
        plat::FakeClock_Install(0); // the system mode's 50 ms wait
        kvtest::SoundTestSilence();
        Synth = std::make_shared<TFluidSynthBackend>();
        MidiBackends_Install({Synth});
    }
    void TearDown() override
    {
        MidiBackends_Install({});
        plat::FakeClock_Remove();
        qunsetenv("KELVORA_AUDIO_DRIVER");
    }
    std::shared_ptr<TFluidSynthBackend> Synth;
};

} // namespace

TEST_F(FluidSynthTest, ANoteSoundsAndDiesAwayAfterItsNoteOff)
{
    if (FluidSynth_SoundFontPath().isEmpty())
        GTEST_SKIP() << "no General MIDI sound font installed (fluid-soundfont-gm)";
    const int rate = 44100;
    {
        TMidiOut out;
        ASSERT_TRUE(out.IsOpen()) << out.MessageForOpenMidi.toStdString();
        EXPECT_LT(kvtest::SoundTestRms(rate / 10), 1e-6); // silence before the note

        out.NoteOn(0, 60, 100);
        const double sounding = kvtest::SoundTestRms(rate / 2);
        EXPECT_GT(sounding, 1e-3);
        out.NoteOff(0, 60);
        kvtest::SoundTestRms(2 * rate);
        EXPECT_LT(kvtest::SoundTestRms(rate / 10), sounding / 100.0);
    }
    // The synthesizer outlives the output: the next output plays on the same one.
    TMidiOut again;
    EXPECT_TRUE(again.IsOpen());
    again.NoteOn(0, 64, 100);
    EXPECT_GT(kvtest::SoundTestRms(rate / 10), 1e-3);
    // A GS reset is not the synthesizer's own: the device resets it and answers success.
    EXPECT_EQ(again.PutLongMsg(QByteArray::fromHex("F04110421240007F0041F7")), MMSYSERR_NOERROR);
}

TEST_F(FluidSynthTest, AnOutputClosedDuringAFadeOpensAgainOnSilence)
{
    if (FluidSynth_SoundFontPath().isEmpty())
        GTEST_SKIP() << "no General MIDI sound font installed (fluid-soundfont-gm)";
    const int rate = 44100;
    double fading = 0.0;
    {
        TMidiOut out;
        ASSERT_TRUE(out.IsOpen()) << out.MessageForOpenMidi.toStdString();
        out.NoteOn(0, 60, 100);
        kvtest::SoundTestRms(rate / 2);
        out.NoteOff(0, 60);
        fading = kvtest::SoundTestRms(rate / 50);
        ASSERT_GT(fading, 1e-3) << "the note still fades when the output closes";
    }
    // Nothing renders between the close and the next open: a note kept by the shared
    // synthesizer would play the rest of its fade (and its reverb) at the next start.
    TMidiOut again;
    ASSERT_TRUE(again.IsOpen());
    EXPECT_LT(kvtest::SoundTestRms(rate / 10), 1e-6) << "a fade of " << fading << " went on after the close";
    // The synthesizer plays on as before.
    again.NoteOn(0, 64, 100);
    EXPECT_GT(kvtest::SoundTestRms(rate / 10), 1e-3);
}

TEST_F(FluidSynthTest, TheBuiltInSynthesizerIsTheMapperAndDeviceZero)
{
    TMidiOutCaps caps;
    EXPECT_EQ(midiOutGetNumDevs(), 1u);
    EXPECT_EQ(midiOutGetDevCaps(0, caps), MMSYSERR_NOERROR);
    EXPECT_FALSE(caps.Name.isEmpty());
    EXPECT_EQ(Synth->Open(1), MMSYSERR_BADDEVICEID);
    if (FluidSynth_SoundFontPath().isEmpty())
        return;
    // No audio driver that starts: the open fails as "no driver".
    qputenv("KELVORA_AUDIO_DRIVER", "kelvora-no-such-driver");
    TMidiOut out;
    EXPECT_FALSE(out.IsOpen());
    EXPECT_EQ(out.GetLastResult(), int32_t(MMSYSERR_NODRIVER));
    EXPECT_EQ(out.MessageForOpenMidi, QStringLiteral("没有MIDI驱动！"));
}

TEST(AlsaSeqTest, NoSequencerMeansNoDeviceAndNoError)
{
    TAlsaSeqBackend alsa;
    if (QFile::exists(QStringLiteral("/dev/snd/seq")))
        GTEST_SKIP() << "this machine has a sequencer";
    EXPECT_EQ(alsa.DeviceCount(), 0);
    TMidiOutCaps caps;
    EXPECT_EQ(alsa.Caps(0, caps), MMSYSERR_BADDEVICEID);
    EXPECT_NE(alsa.Open(MIDI_MAPPER), MMSYSERR_NOERROR);
}
