// The melody player's life in the main window's: made at creation (advising when no
// MIDI output opens), the window the target of its play events, freed at destruction.
#include "shell/LifecycleFixture.h"

#include "platform/midi/MidiDevices.h"
#include "platform/midi/RecordingBackend.h"
#include "platform/time/TickCount.h"
#include "playback/MyUtils.Melody.h"

namespace kvtest {
namespace {

class MelodyLifecycleTest : public MainWindowLifeTest
{
protected:
    void TearDown() override
    {
        MainWindowLifeTest::TearDown();
        plat::winmm::MidiBackends_Install({});
        plat::FakeClock_Remove();
        Melody_RecordedAdvice().clear();
    }
};

TEST_F(MelodyLifecycleTest, TheWindowMakesTheMelodyPlayerAndFreesIt)
{
    WriteOptionsFile();
    plat::FakeClock_Install(0); // the output's settling wait
    for (const bool bDevice : {false, true}) {
        SCOPED_TRACE(bDevice ? "device" : "no device");
        if (bDevice)
            plat::winmm::MidiBackends_Install({std::make_shared<plat::winmm::TRecordingMidiBackend>()});
        Melody_RecordedAdvice().clear();
        Start({});
        ASSERT_NE(Melody(), nullptr);
        EXPECT_EQ(Melody_MessageTarget(), Form.get());
        EXPECT_EQ(Melody()->MidiOut != nullptr, bDevice);
        if (bDevice) {
            EXPECT_TRUE(Melody_RecordedAdvice().isEmpty());
        } else {
            // Advised once, and no box waits for a click: editing goes on without sound.
            ASSERT_EQ(Melody_RecordedAdvice().size(), 1);
            EXPECT_TRUE(Melody_RecordedAdvice()[0].startsWith(QStringLiteral("没有MIDI输出设备！\r\n")));
            EXPECT_EQ(Melody()->MessageForOpenMidi(), QStringLiteral("没有MIDI输出设备！"));
        }
        EXPECT_TRUE(MessageBoxes.empty());
        Stop();
        EXPECT_EQ(Melody(), nullptr);
        EXPECT_EQ(Melody_MessageTarget(), nullptr);
    }
}

} // namespace
} // namespace kvtest
