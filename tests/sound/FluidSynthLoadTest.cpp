// When the built-in synthesizer reads its sound font: once its load is started (the window
// starts it through the melody player's OpenWhenReady when the pages are shown) or at the
// first open; asking whether it is ready never starts it. The load runs on its own thread:
// a single note while it runs is neither heard nor waits, and the output opens when it
// ends. The program's end cancels a load still running, which stops at its next slice of
// the font and leaves no synthesizer. The load is once per process, so each suite here is
// the first of its process (ctest runs each suite in a process of its own) or says it
// cannot tell.
#include "SoundTestSupport.h"

#include "platform/midi/MidiDevices.h"
#include "platform/midi/devices/FluidSynthBackend.h"
#include "platform/midi/devices/MidiDevicesInstall.h"
#include "platform/time/TickCount.h"
#include "playback/MyUtils.Melody.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using namespace plat::winmm;

namespace {

// Holds the load at its third read of the font until released (or cancelled).
struct FluidSynthLoadHold
{
    std::atomic<int> Reads{0};
    std::atomic<bool> bReached{false};
    std::atomic<bool> bRelease{false};

    void Install()
    {
        FluidSynth_SetReadHook([this] {
            if (++Reads != 3)
                return;
            bReached = true;
            while (!bRelease && !FluidSynth_LoadCancelled())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
};

// Runs the events until ADone holds or ATimeoutMs have passed.
bool FluidSynthLoadTest_WaitFor(const std::function<bool()> &ADone, int ATimeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!ADone()) {
        if (waited.elapsed() > ATimeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

TEST(FluidSynthLoadTest, TheLoadRunsOnItsThreadOnceStartedAndASingleNoteNeverWaitsForIt)
{
    if (FluidSynth_LoadStarted())
        GTEST_SKIP() << "an earlier case of this process loaded the sound font";
    if (FluidSynth_SoundFontPath().isEmpty())
        GTEST_SKIP() << "no General MIDI sound font installed (fluid-soundfont-gm)";
    qputenv("KELVORA_AUDIO_DRIVER", "none");
    plat::FakeClock_Install(0);
    static FluidSynthLoadHold hold; // the loading thread may still call the hook at the end
    hold.Install();
    auto synth = std::make_shared<TFluidSynthBackend>();
    MidiBackends_Install({synth});

    EXPECT_FALSE(MidiBackends_Ready());
    EXPECT_FALSE(MidiBackends_ReadySoon());
    auto melody = std::make_unique<TVyx4Melody>(TVyx4Melody::omOpenLater);
    EXPECT_FALSE(FluidSynth_LoadStarted()) << "the sound font was read with no load asked for";

    melody->OpenWhenReady();
    EXPECT_TRUE(FluidSynth_LoadStarted());
    ASSERT_TRUE(FluidSynthLoadTest_WaitFor([] { return bool(hold.bReached); }, 30000));
    EXPECT_TRUE(synth->Loading());
    EXPECT_TRUE(MidiBackends_ReadySoon());
    // A typed note's preview while the font loads: not heard, and no wait for the load.
    EXPECT_FALSE(melody->tmpMidiNotesOn({60}, 0, true, 0, 100, 0));
    melody->NoteOn(0, 62, 100);
    EXPECT_TRUE(melody->OpenPending());
    EXPECT_EQ(melody->MidiOut, nullptr);
    EXPECT_FALSE(FluidSynth_Loaded());

    // The player's poll opens the output once the load has ended.
    hold.bRelease = true;
    ASSERT_TRUE(FluidSynthLoadTest_WaitFor([&melody] { return !melody->OpenPending(); }, 60000));
    EXPECT_TRUE(FluidSynth_Loaded());
    ASSERT_NE(melody->MidiOut, nullptr);
    EXPECT_GT(hold.Reads, 3);
    melody->NoteOn(0, 60, 100);
    EXPECT_GT(kvtest::SoundTestRms(4410), 1e-4) << "the note after the load was not heard";
    melody->NoteOff(0, 60);
    kvtest::SoundTestSilence();
    melody.reset();

    MidiBackends_Install({});
    plat::FakeClock_Remove();
    qunsetenv("KELVORA_AUDIO_DRIVER");
}

// The program ends while the font loads: the end stops the load at its next read instead
// of waiting for the rest of the font, and no synthesizer is left.
TEST(FluidSynthEndTest, TheEndOfTheProgramStopsALoadStillRunning)
{
    if (FluidSynth_LoadStarted())
        GTEST_SKIP() << "an earlier case of this process loaded the sound font";
    if (FluidSynth_SoundFontPath().isEmpty())
        GTEST_SKIP() << "no General MIDI sound font installed (fluid-soundfont-gm)";
    static FluidSynthLoadHold hold;
    hold.Install();
    FluidSynth_StartLoading();
    ASSERT_TRUE(FluidSynthLoadTest_WaitFor([] { return bool(hold.bReached); }, 30000));

    // An end that did not stop the load would wait here for ever: the watchdog lets the
    // load go on after a minute, and the case fails.
    std::atomic<bool> bEnded{false};
    std::thread watchdog([&bEnded] {
        for (int ms = 0; ms < 60000 && !bEnded; ms += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        hold.bRelease = true;
    });
    MidiDevices_WaitForLoading();
    bEnded = true;
    watchdog.join();
    EXPECT_TRUE(FluidSynth_Loaded());
    EXPECT_EQ(hold.Reads, 3) << "the load read on after the end";
    EXPECT_EQ(FluidSynth_Synth(), nullptr) << "the load went on to the end of the font";
    TFluidSynthBackend synth;
    EXPECT_EQ(synth.Open(0), MIDIERR_NOSOUNDFONT);
}
