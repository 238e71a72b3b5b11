// When the built-in synthesizer reads its sound font: only for a sound. Asking whether it
// is ready, and a melody player that opens later, leave the font unread; the first open
// reads it. The load is once per process, so these cases are the first of their process
// (ctest runs each suite in a process of its own) or say they cannot tell.
#include "platform/midi/MidiDevices.h"
#include "platform/midi/devices/FluidSynthBackend.h"
#include "platform/time/TickCount.h"
#include "playback/MyUtils.Melody.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace plat::winmm;

TEST(FluidSynthLoadTest, NothingButAnOpenReadsTheSoundFont)
{
    if (FluidSynth_LoadStarted())
        GTEST_SKIP() << "an earlier case of this process loaded the sound font";
    qputenv("KELVORA_AUDIO_DRIVER", "none");
    plat::FakeClock_Install(0);
    auto synth = std::make_shared<TFluidSynthBackend>();
    MidiBackends_Install({synth});

    EXPECT_FALSE(MidiBackends_Ready());
    EXPECT_FALSE(MidiBackends_ReadySoon());
    auto melody = std::make_unique<TVyx4Melody>(TVyx4Melody::omOpenLater);
    melody->OpenWhenReady();
    // Long enough for the poll of a device that loads by itself to have run.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 3 * TVyx4Melody::OpenPollInterval)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(melody->OpenPending());
    EXPECT_FALSE(FluidSynth_LoadStarted()) << "the sound font was read with no sound asked for";

    // The first sound opens the synthesizer, which reads the font and waits for it.
    melody->NoteOn(0, 60, 100);
    EXPECT_TRUE(FluidSynth_LoadStarted());
    EXPECT_FALSE(melody->OpenPending());
    EXPECT_TRUE(FluidSynth_Loaded());
    EXPECT_EQ(melody->MidiOut != nullptr, !FluidSynth_SoundFontPath().isEmpty());
    melody->NoteOff(0, 60);
    melody.reset();

    MidiBackends_Install({});
    plat::FakeClock_Remove();
    qunsetenv("KELVORA_AUDIO_DRIVER");
}
