// The melody player's life in the main window's: made at creation, the devices' load (the
// sound font) started once the window has shown its pages, its MIDI output opened once the
// device has loaded (advising when no output opens), or at once, waiting with the busy
// cursor, for a play asked for before that, while a typed note never waits; the window the
// target of its play events; freed at destruction, also while the device still loads.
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
#include <functional>
#include <optional>
#include <thread>

namespace kvtest {
namespace {

using plat::winmm::TRecordingMidiBackend;

// A recording device that also notes the cursor shown while it was opened, and tells when
// its load is started.
class CursorNotingBackend : public TRecordingMidiBackend
{
public:
    plat::winmm::MMRESULT Open(int32_t ADevice) override
    {
        const QCursor *c = QGuiApplication::overrideCursor();
        CursorAtOpen = c ? std::optional<Qt::CursorShape>(c->shape()) : std::nullopt;
        return TRecordingMidiBackend::Open(ADevice);
    }
    void StartLoading() override
    {
        if (OnStartLoading && LoadsWhenOpened && !Loaded && !LoadStarted)
            OnStartLoading();
        TRecordingMidiBackend::StartLoading();
    }
    std::optional<Qt::CursorShape> CursorAtOpen;
    std::function<void()> OnStartLoading;
};

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Paint)
            ++Paints;
        return QObject::eventFilter(AWatched, AEvent);
    }
    int Paints = 0;
};

bool IsNoteOn(uint32_t AMessage)
{
    return (AMessage & 0xF0) == 0x90 && ((AMessage >> 16) & 0x7F) > 0;
}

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
        JoinLoader();
        MainWindowLifeTest::TearDown();
        plat::winmm::MidiBackends_Install({});
        plat::FakeClock_Remove();
        Melody_RecordedAdvice().clear();
    }

    // A device still loading: by itself, or (bStartedLoad) as the sound font loads, once
    // the window starts its load.
    std::shared_ptr<CursorNotingBackend> InstallDevice(bool bLoaded, bool bStartedLoad = false)
    {
        auto device = std::make_shared<CursorNotingBackend>();
        device->Loaded = bLoaded;
        device->LoadsWhenOpened = bStartedLoad;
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
    void JoinLoader()
    {
        if (FLoader.joinable())
            FLoader.join();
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
// load with the busy cursor, then sounds its notes; so with a device that loads by itself
// and with one whose load the window started (the sound font).
TEST_F(MelodyLifecycleTest, PlayRightAfterTheStartWaitsForTheLoadAndSounds)
{
    for (const bool bStartedLoad : {false, true}) {
        SCOPED_TRACE(bStartedLoad ? "load started by the window" : "device loading by itself");
        std::shared_ptr<CursorNotingBackend> device = InstallDevice(false, bStartedLoad);
        Start({WriteDoc(QStringLiteral("a.vyxabc"), MainWindowDoc(QStringLiteral("1 2 3 4 |")))});
        ASSERT_TRUE(Melody() && Melody()->OpenPending());
        if (bStartedLoad) {
            ASSERT_TRUE(QTest::qWaitFor([&device] { return bool(device->LoadStarted); }, 5000));
        }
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
        EXPECT_EQ(device->LoadsByOpen, 0) << "the play loaded the device itself";
        EXPECT_FALSE(Melody()->OpenPending());
        EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), IsNoteOn)) << "the play sent no note";
        EXPECT_TRUE(Melody_RecordedAdvice().isEmpty());
        JoinLoader();
        Stop();
    }
}

// The sound font starts loading once the window has painted the pages, never before. The
// first note typed while it loads is in the score and painted at once; its preview is not
// heard and nothing waits (no busy cursor, no open). The output opens when the load ends,
// with no wait, and the next typed note is heard.
TEST_F(MelodyLifecycleTest, TheFirstTypedNoteIsPaintedWithoutWaitingForTheSoundFont)
{
    ApplicationOptions().General.bSoundAfterInsertSingleNote = true;
    WriteOptionsFile();
    std::shared_ptr<CursorNotingBackend> device = InstallDevice(false, true);
    std::optional<bool> pagesShownAtLoad;
    device->OnStartLoading = [this, &pagesShownAtLoad] {
        pagesShownAtLoad = Form && Form->Lifecycle().PagesWereShown();
    };
    Start({WriteDoc(QStringLiteral("a.vyxabc"), MainWindowDoc(QStringLiteral("1 2 3 4 |")))});
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form->Lifecycle().PagesWereShown(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&device] { return bool(device->LoadStarted); }, 5000));
    EXPECT_EQ(pagesShownAtLoad, std::optional<bool>(true)) << "the load started before the pages were painted";
    ASSERT_NE(Melody(), nullptr);
    EXPECT_TRUE(Melody()->OpenPending());

    PaintCounter paints;
    Form->ScorePanel->installEventFilter(&paints);
    const QString before = Form->Document().GetLinesText();
    QTest::keyClick(Form->ScorePanel, Qt::Key_End);
    QTest::keyClick(Form->ScorePanel, Qt::Key_5);
    EXPECT_EQ(Form->Document().GetLinesText().count(u'5'), before.count(u'5') + 1) << "the typed note is not in the score";
    const int paintsBefore = paints.Paints;
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.Paints > paintsBefore; }, 5000)) << "the note was not painted";
    Form->ScorePanel->removeEventFilter(&paints);
    // All of it while the font still loads.
    EXPECT_FALSE(device->Loaded);
    EXPECT_EQ(OpenCount(*device), 0u);
    EXPECT_EQ(device->CursorAtOpen, std::nullopt);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Melody()->OpenPending());

    device->Loaded = true;
    ASSERT_TRUE(OpenDone());
    EXPECT_EQ(OpenCount(*device), 1u);
    EXPECT_EQ(device->LoadsByOpen, 0);
    EXPECT_EQ(device->CursorAtOpen, std::nullopt);
    const std::vector<uint32_t> opened = device->ShortMessages();
    EXPECT_FALSE(std::any_of(opened.begin(), opened.end(), IsNoteOn)) << "a preview was kept and sounded late";
    QTest::keyClick(Form->ScorePanel, Qt::Key_6);
    const std::vector<uint32_t> sent = device->ShortMessages();
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), IsNoteOn)) << "the next typed note was not heard";
    EXPECT_TRUE(Melody_RecordedAdvice().isEmpty());
}

// Closed before the device has loaded: the player goes without opening anything, and the
// load's end afterwards finds nobody.
TEST_F(MelodyLifecycleTest, ClosingWhileTheDeviceLoadsIsClean)
{
    for (const bool bStartedLoad : {false, true}) {
        SCOPED_TRACE(bStartedLoad ? "load started by the window" : "device loading by itself");
        std::shared_ptr<CursorNotingBackend> device = InstallDevice(false, bStartedLoad);
        Start({});
        if (bStartedLoad) {
            ASSERT_TRUE(QTest::qWaitFor([&device] { return bool(device->LoadStarted); }, 5000));
        }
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
}

} // namespace
} // namespace kvtest
