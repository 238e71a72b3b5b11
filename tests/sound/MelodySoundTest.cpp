// The melody player on the built-in synthesizer, rendered without an audio driver: the
// open succeeds with no advice, a preview sounds, and all notes off silences it.
#include "platform/midi/MidiDevices.h"
#include "platform/midi/devices/FluidSynthBackend.h"
#include "platform/time/TickCount.h"
#include "playback/MyUtils.Melody.h"

#include "SoundTestSupport.h"

#include <gtest/gtest.h>

using namespace plat::winmm;

namespace {

// The fixture sets the driver variable, the fake clock and the backend list before the test body
// constructs its melody player, and TearDown undoes each of them.
class MelodySoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("KELVORA_AUDIO_DRIVER", "none");
        plat::FakeClock_Install(0);
        kvtest::SoundTestSilence();
        MidiBackends_Install({std::make_shared<TFluidSynthBackend>()});
        // Advice recorded by an earlier test would fail the check that this open gives none.
        Melody_RecordedAdvice().clear();
    }
    void TearDown() override
    {
        MidiBackends_Install({});
        plat::FakeClock_Remove();
        qunsetenv("KELVORA_AUDIO_DRIVER");
    }
};

} // namespace

TEST_F(MelodySoundTest, APreviewSoundsOnTheSynthesizerAndAllOffSilencesIt)
{
    if (FluidSynth_SoundFontPath().isEmpty())
        GTEST_SKIP() << "no General MIDI sound font installed (fluid-soundfont-gm)";
    TVyx4Melody melody;
    ASSERT_NE(melody.MidiOut, nullptr) << melody.MessageForOpenMidi().toStdString();
    EXPECT_TRUE(Melody_RecordedAdvice().isEmpty());
    const int rate = 44100;
    kvtest::SoundTestRms(rate / 10);
    ASSERT_TRUE(melody.tmpMidiNotesOn({60, 64, 67}, 0, true, 0, 100, 0));
    const double sounding = kvtest::SoundTestRms(rate / 4);
    EXPECT_GT(sounding, 1e-3);
    melody.tmpMidiAllNotesOff(false);
    // The two seconds rendered here are dropped: they let the release and the reverb die away, so
    // that the next tenth of a second can be held to a hundredth of the sounding level, 40 dB
    // down.
    kvtest::SoundTestRms(2 * rate);
    EXPECT_LT(kvtest::SoundTestRms(rate / 10), sounding / 100.0);
}
