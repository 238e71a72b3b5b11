// The melody player's life in the main window's: made at creation, its MIDI output opened
// once the window has shown its pages and the device has loaded (advising when no output
// opens), or at once, waiting with the busy cursor, for a sound asked for before that; the
// window the target of its play events; freed at destruction, also while the device still
// loads.
#include "shell/LifecycleFixture.h"

#include "platform/midi/MidiDevices.h"
#include "platform/midi/RecordingBackend.h"
#include "platform/time/TickCount.h"
#include "playback/MyUtils.Melody.h"
#include "playback/QvMetronome.h"

#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace kvtest {
namespace {

using plat::winmm::TRecordingMidiBackend;

// A recording device that also notes the cursor shown while it was opened.
class CursorNotingBackend : public TRecordingMidiBackend
{
public:
    plat::winmm::MMRESULT Open(int32_t ADevice) override
    {
        const QCursor *c = QGuiApplication::overrideCursor();
        CursorAtOpen = c ? std::optional<Qt::CursorShape>(c->shape()) : std::nullopt;
        return TRecordingMidiBackend::Open(ADevice);
    }
    std::optional<Qt::CursorShape> CursorAtOpen;
};

class MelodyLifecycleTest : public MainWindowLifeTest
{
protected:
    void SetUp() override
    {
        MainWindowLifeTest::SetUp();
        WriteOptionsFile();
        plat::FakeClock_Install(0); // the output's settling wait
        Melody_RecordedAdvice().clear();
    }
    void TearDown() override
    {
        if (FLoader.joinable())
            FLoader.join();
        MainWindowLifeTest::TearDown();
        plat::winmm::MidiBackends_Install({});
        plat::FakeClock_Remove();
        Melody_RecordedAdvice().clear();
    }

    std::shared_ptr<CursorNotingBackend> InstallDevice(bool bLoaded)
    {
        auto device = std::make_shared<CursorNotingBackend>();
        device->Loaded = bLoaded;
        plat::winmm::MidiBackends_Install({device});
        return device;
    }
    // The device ends its load after AMs, as the sound font's thread would.
    void LoadLater(TRecordingMidiBackend &ADevice, int AMs)
    {
        FLoader = std::thread([&ADevice, AMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(AMs));
            ADevice.Loaded = true;
        });
    }
    static bool OpenDone(int ATimeoutMs = 5000)
    {
        return QTest::qWaitFor([] { return Melody() && !Melody()->OpenPending(); }, ATimeoutMs);
    }
    static size_t OpenCount(const TRecordingMidiBackend &ADevice)
    {
        return size_t(std::count_if(ADevice.Records.begin(), ADevice.Records.end(),
                                    [](const auto &r) { return r.Kind == TRecordingMidiBackend::rkOpen; }));
    }

private:
    std::thread FLoader;
};

TEST_F(MelodyLifecycleTest, TheWindowMakesTheMelodyPlayerOpensItsOutputAfterThePagesAndFreesIt)
{
    for (const bool bDevice : {false, true}) {
        SCOPED_TRACE(bDevice ? "device" : "no device");
        std::shared_ptr<CursorNotingBackend> device;
        if (bDevice)
            device = InstallDevice(true);
        else
            plat::winmm::MidiBackends_Install({});
        Melody_RecordedAdvice().clear();
        Start({});
        ASSERT_NE(Melody(), nullptr);
        EXPECT_EQ(Melody_MessageTarget(), Form.get());
        ASSERT_TRUE(OpenDone());
        EXPECT_EQ(Melody()->MidiOut != nullptr, bDevice);
        if (bDevice) {
            EXPECT_TRUE(Melody_RecordedAdvice().isEmpty());
            EXPECT_EQ(OpenCount(*device), 1u);
            // Nothing waited: no busy cursor.
            EXPECT_EQ(device->CursorAtOpen, std::nullopt);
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

// The window shows and takes keys while the device loads; the output opens when the load
// ends, with no sound asked for.
TEST_F(MelodyLifecycleTest, TheWindowDoesNotWaitForTheDevicesLoad)
{
    std::shared_ptr<CursorNotingBackend> device = InstallDevice(false);
    Start({});
    QTest::qWait(3 * TVyx4Melody::OpenPollInterval);
    ASSERT_NE(Melody(), nullptr);
    EXPECT_TRUE(Melody()->OpenPending());
    EXPECT_EQ(OpenCount(*device), 0u);
    EXPECT_NE(Form->GetSimpleBuffer(), nullptr);

    device->Loaded = true;
    ASSERT_TRUE(OpenDone());
    EXPECT_EQ(OpenCount(*device), 1u);
    EXPECT_TRUE(device->IsOpen());
    EXPECT_NE(Melody()->MidiOut, nullptr);
    EXPECT_EQ(device->CursorAtOpen, std::nullopt);
    EXPECT_TRUE(Melody_RecordedAdvice().isEmpty());
}

// Ctrl+F9 and Space in the play window at once after the start: the play waits for the
// load with the busy cursor, then sounds its notes.
TEST_F(MelodyLifecycleTest, PlayRightAfterTheStartWaitsForTheLoadAndSounds)
{
    std::shared_ptr<CursorNotingBackend> device = InstallDevice(false);
    Start({WriteDoc(QStringLiteral("a.vyxabc"), MainWindowDoc(QStringLiteral("1 2 3 4 |")))});
    ASSERT_TRUE(Melody() && Melody()->OpenPending());
    bool bShown = false;
    std::vector<uint32_t> sent;
    KvSetModalRunner([&](QDialog &ADialog) {
        bShown = true;
        ADialog.show();
        LoadLater(*device, 100);
        QTest::keyClick(&ADialog, Qt::Key_Space);
        // The play has begun on an open output.
        EXPECT_TRUE(device->IsOpen());
        for (int t = 0; t < 2000 && Metronome(); t += 5) {
            plat::FakeClock_Advance(5);
            Metronome()->HighTimer->HandleTick();
        }
        sent = device->ShortMessages();
        QTest::keyClick(&ADialog, Qt::Key_Escape);
        ADialog.reject();
        return int(QDialog::Rejected);
    });
    QTest::keyClick(Form->ScorePanel, Qt::Key_F9, Qt::ControlModifier);
    ASSERT_TRUE(bShown) << "Ctrl+F9 showed no play window";
    EXPECT_EQ(device->CursorAtOpen, std::optional<Qt::CursorShape>(Qt::WaitCursor));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(OpenCount(*device), 1u);
    EXPECT_FALSE(Melody()->OpenPending());
    const bool bNoteOn =
        std::any_of(sent.begin(), sent.end(), [](uint32_t m) { return (m & 0xF0) == 0x90 && ((m >> 16) & 0x7F) > 0; });
    EXPECT_TRUE(bNoteOn) << "the play sent no note";
    EXPECT_TRUE(Melody_RecordedAdvice().isEmpty());
}

// A device that loads only once opened (the built-in synthesizer reads its sound font so)
// is not loaded by the start: the output stays closed after the pages show, and the first
// sound, a typed note's preview, loads and opens it with the busy cursor and sounds.
TEST_F(MelodyLifecycleTest, ADeviceThatLoadsWhenOpenedLoadsAtTheFirstSoundNotAtTheStart)
{
    ApplicationOptions().General.bSoundAfterInsertSingleNote = true;
    WriteOptionsFile();
    std::shared_ptr<CursorNotingBackend> device = InstallDevice(false);
    device->LoadsWhenOpened = true;
    Start({WriteDoc(QStringLiteral("a.vyxabc"), MainWindowDoc(QStringLiteral("1 2 3 4 |")))});
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form->Lifecycle().PagesWereShown(); }, 5000));
    QTest::qWait(3 * TVyx4Melody::OpenPollInterval);
    ASSERT_NE(Melody(), nullptr);
    EXPECT_TRUE(Melody()->OpenPending());
    EXPECT_EQ(device->LoadsByOpen, 0);
    EXPECT_EQ(OpenCount(*device), 0u);

    QTest::keyClick(Form->ScorePanel, Qt::Key_End);
    QTest::keyClick(Form->ScorePanel, Qt::Key_5);
    EXPECT_EQ(device->LoadsByOpen, 1);
    EXPECT_EQ(OpenCount(*device), 1u);
    EXPECT_FALSE(Melody()->OpenPending());
    EXPECT_EQ(device->CursorAtOpen, std::optional<Qt::CursorShape>(Qt::WaitCursor));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    const std::vector<uint32_t> sent = device->ShortMessages();
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
                            [](uint32_t m) { return (m & 0xF0) == 0x90 && ((m >> 16) & 0x7F) > 0; }))
        << "the typed note was not heard";
    EXPECT_TRUE(Melody_RecordedAdvice().isEmpty());
}

// Closed before the device has loaded: the player goes without opening anything, and the
// load's end afterwards finds nobody.
TEST_F(MelodyLifecycleTest, ClosingWhileTheDeviceLoadsIsClean)
{
    std::shared_ptr<CursorNotingBackend> device = InstallDevice(false);
    Start({});
    QTest::qWait(2 * TVyx4Melody::OpenPollInterval);
    ASSERT_TRUE(Melody() && Melody()->OpenPending());
    EXPECT_TRUE(Form->close());
    Stop();
    EXPECT_EQ(Melody(), nullptr);
    device->Loaded = true;
    QTest::qWait(3 * TVyx4Melody::OpenPollInterval);
    EXPECT_TRUE(device->Records.empty());
    EXPECT_TRUE(Melody_RecordedAdvice().isEmpty());
    EXPECT_TRUE(MessageBoxes.empty());
}

} // namespace
} // namespace kvtest
