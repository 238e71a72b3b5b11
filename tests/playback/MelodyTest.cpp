// The melody player on a recording device (or none) and the fake clock: previews and
// their minimum time, the building operations, the advice of a failed open, the device
// list, and a whole play whose events reach a receiver as the main form would get them.
#include "PlaybackTestSupport.h"

#include "platform/shell/Messages.h"
#include "playback/MyUtils.Melody.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>

#include <algorithm>
#include <functional>

using namespace plat::winmm;
using kvtest::ShortMsg;

namespace {

// Stands in for the main form: keeps every play event message it is posted.
class MelodyTestReceiver : public QObject
{
public:
    struct TMsg
    {
        intptr_t Code;
        intptr_t LParam;
        int32_t Dash;
        bool operator==(const TMsg &) const = default;
    };
    std::vector<TMsg> Messages;

    bool event(QEvent *AEvent) override
    {
        if (AEvent->type() != plat::shell::UserMessageEvent::EventType())
            return QObject::event(AEvent);
        const auto *m = static_cast<plat::shell::UserMessageEvent *>(AEvent);
        EXPECT_EQ(m->Msg, 1147u);
        const int32_t *dash = std::any_cast<int32_t>(&m->Payload);
        Messages.push_back({m->WParam, m->LParam, dash ? *dash : -99});
        return true;
    }
    void Deliver() { QCoreApplication::sendPostedEvents(this, plat::shell::UserMessageEvent::EventType()); }
    std::vector<intptr_t> OfCode(intptr_t ACode) const
    {
        std::vector<intptr_t> out;
        for (const TMsg &m : Messages)
            if (m.Code == ACode)
                out.push_back(m.LParam);
        return out;
    }
};

std::ostream &operator<<(std::ostream &os, const MelodyTestReceiver::TMsg &m)
{
    return os << "{" << m.Code << ", " << m.LParam << ", " << m.Dash << "}";
}

class MelodyTest : public kvtest::PlaybackTest
{
protected:
    void SetUp() override
    {
        kvtest::PlaybackTest::SetUp();
        Melody_RecordedAdvice().clear();
        Melody_SetMessageTarget(&Receiver);
    }
    void TearDown() override
    {
        M.reset();
        Melody_SetMessageTarget(nullptr);
        Melody_RecordedAdvice().clear();
        kvtest::PlaybackTest::TearDown();
    }

    TVyx4Melody &Make()
    {
        M = std::make_unique<TVyx4Melody>();
        Device->Records.clear();
        return *M;
    }

    // The note-ons in the buffer, per channel: (channel, note, velocity, index).
    static std::vector<std::array<int32_t, 4>> NoteOnsOf(const TMidiBuffer &ABuffer)
    {
        std::vector<std::array<int32_t, 4>> out;
        for (int32_t ch = 0; ch < 16; ++ch)
            for (const TMidiEventType &e : ABuffer.TrackEventList.ChannelEvent[size_t(ch)])
                if (e.IsNoteOn())
                    out.push_back({ch, e.Data[1], e.Data[2], e.Reserved});
        return out;
    }

    // Steps the play's clock to AMs (fake clock) and runs one tick of it.
    void TickAt(uint32_t AMs)
    {
        plat::FakeClock_Advance(AMs - Now);
        Now = AMs;
        if (Metronome())
            Metronome()->HighTimer->HandleTick();
    }

    std::unique_ptr<TVyx4Melody> M;
    MelodyTestReceiver Receiver;
    uint32_t Now = 0;
};

using Notes = std::vector<std::array<int32_t, 4>>;

} // namespace

TEST_F(MelodyTest, APreviewSoundsUntilTheThirdTickEvenWhenReleasedAtOnce)
{
    TVyx4Melody &m = Make();
    for (int i = 0; i < 5; ++i)
        m.TimerTick(); // the timer ran a while before the key
    ASSERT_TRUE(m.tmpMidiNotesOn({60, 64}, 2, true, 0, 100, 40));
    EXPECT_EQ(ShortSince(0), (std::vector<uint32_t>{ShortMsg(0xC2, 40, 0), ShortMsg(0x92, 60, 100),
                                                    ShortMsg(0x92, 64, 100)}));
    const size_t afterOn = Device->Records.size();

    m.tmpMidiAllNotesOff(true); // the key comes up within the first 50 ms
    m.TimerTick();
    m.TimerTick();
    EXPECT_TRUE(ShortSince(afterOn).empty());
    EXPECT_TRUE(m.PlayingNoteItemOfNeedEnsureDuration().bPlaying);
    m.TimerTick(); // the third tick after the start
    EXPECT_EQ(ShortSince(afterOn), (std::vector<uint32_t>{ShortMsg(0x82, 60, 64), ShortMsg(0x82, 64, 64)}));
    EXPECT_FALSE(m.PlayingNoteItemOfNeedEnsureDuration().bPlaying);

    // Released after its minimum time: silent at once. Without the minimum time asked
    // for, all off mutes at once even while the minimum time runs.
    m.tmpMidiNotesOn({67}, 0, true, 0, 90, -1);
    m.TimerTick();
    m.TimerTick();
    m.TimerTick();
    size_t from = Device->Records.size();
    m.tmpMidiAllNotesOff(true);
    EXPECT_EQ(ShortSince(from), (std::vector<uint32_t>{ShortMsg(0x80, 67, 64)}));
    m.tmpMidiNotesOn({69}, 0, true, 0, 90, 500); // a voice out of range plays piano
    EXPECT_EQ(Device->Records[from + 1].Message, ShortMsg(0xC0, 0, 0));
    from = Device->Records.size();
    m.tmpMidiAllNotesOff(false);
    EXPECT_EQ(ShortSince(from), (std::vector<uint32_t>{ShortMsg(0x80, 69, 64)}));

    // Nothing to sound, or no channel for it.
    EXPECT_FALSE(m.tmpMidiNotesOn({}, 0, true, 0, 100, 0));
    EXPECT_FALSE(m.tmpMidiNotesOn({60}, 16, true, 0, 100, 0));
    from = Device->Records.size();
    m.tmpMidiDrumOn(100);
    EXPECT_EQ(ShortSince(from), (std::vector<uint32_t>{ShortMsg(0xC9, 0, 0), ShortMsg(0x99, 65, 100)}));
}

TEST_F(MelodyTest, PartsVelocitiesAndTranspositionOfTheAddedNotes)
{
    EXPECT_EQ(TVyx4Melody::GetMidiChannelFromPartIndex(0), 0);
    EXPECT_EQ(TVyx4Melody::GetMidiChannelFromPartIndex(8), 8);
    EXPECT_EQ(TVyx4Melody::GetMidiChannelFromPartIndex(9), 10);
    EXPECT_EQ(TVyx4Melody::GetMidiChannelFromPartIndex(14), 15);
    EXPECT_EQ(TVyx4Melody::GetMidiChannelFromPartIndex(15), -1);
    EXPECT_EQ(TVyx4Melody::GetMidiChannelFromPartIndex(-1), -1);

    TVyx4Melody &m = Make();
    m.FNoteVelocity = 255; // not a velocity: the default
    m.AddNote_PartIndex(9, 60, 1, 1.0f, 0.0f);
    m.AddNote_PartIndex(14, 60, 2, 1.0f, 0.0f);
    m.AddNote_PartIndex(15, 60, 3, 1.0f, 0.0f);
    m.AddNote_PartIndex_ForGrace(0, 62, 4, 0.25f, 1.0f);
    m.FNoteVelocity = 64;
    m.AddNotes_PartIndex(1, {60, 64}, 5, 1.0f, 2.0f);
    m.AddNotes_PartIndex(1, {70}, 6, 1.0f, -1.0f); // before the start: nothing
    m.AddNotes_PartIndex(1, {71}, 7, -1.0f, 3.0f); // no length: nothing
    EXPECT_EQ(NoteOnsOf(*m.MidiBuffer),
              (Notes{{0, 62, 90, 4}, {1, 60, 64, 5}, {1, 64, 64, 5}, {10, 60, 100, 1}, {15, 60, 100, 2}}));

    // An extra transposition beyond two octaves is none; an octave raises every note added
    // later, but neither the drums nor the rests.
    m.ClearBuffer();
    m.FNoteVelocity = 100;
    m.AddExtraTranspose(30, 0.0f);
    EXPECT_EQ(m.GetExtraTranspose(), 0);
    m.AddNote_PartIndex(0, 60, 1, 1.0f, 0.0f);
    m.AddExtraTranspose(12, 99.0f); // the time does not matter
    m.AddNote_PartIndex(0, 60, 2, 1.0f, 1.0f);
    m.AddNotes_PartIndex(3, {55, 59}, 3, 1.0f, 1.0f);
    m.AddRest_PartIndex(0, 4, 1.0f, 2.0f);
    m.AddDrum(5, 1.0f, 2.0f);
    EXPECT_EQ(NoteOnsOf(*m.MidiBuffer), (Notes{{0, 60, 100, 1},
                                               {0, 72, 100, 2},
                                               {0, 1, 1, 4},
                                               {3, 67, 100, 3},
                                               {3, 71, 100, 3},
                                               {9, 65, 100, 5}}));
}

TEST_F(MelodyTest, MetronomeClicksAndTheSongsFirstValues)
{
    TVyx4Melody &m = Make();
    TrecVyx5MakeBufferOptions options;
    options.SetToDefault(true);
    options.VelocityForMetronome = 100;
    m.AddMetronome(true, 0.0f, options);
    m.AddMetronome(false, 1.0f, options);
    EXPECT_EQ(NoteOnsOf(*m.MidiBuffer), (Notes{{9, 39, 100, -2}, {9, 76, 80, -2}}));
    const auto &clicks = m.MidiBuffer->TrackEventList.ChannelEvent[9];
    ASSERT_EQ(clicks.size(), 4u);
    EXPECT_FLOAT_EQ(clicks[1].time, 120.0f); // a quarter of a quarter at 120, ending 5 ms early

    // The start values: transposition, meter, tempo and the voices of the parts.
    TrecVyx5MeterAndKeyAndTempo v;
    v.SetToDefault();
    v.Meter.Initialize(3, 4);
    v.Tempo = 90;
    v.Voice.SetToInvalid();
    v.Voice.Programs[1] = 40;
    v.Voice.Programs[8] = 48;
    m.InitMidiBuffer_FromMeterAndKeyAndTempo(v);
    EXPECT_NEAR(m.MidiBuffer->InitTempo(), 90.0f, 0.001f); // in whole microseconds a quarter
    EXPECT_EQ(m.MidiBuffer->InitTact().FenZi, 3);
    std::vector<int32_t> programs;
    for (int32_t ch = 0; ch < 9; ++ch)
        for (const TMidiEventType &e : m.MidiBuffer->TrackEventList.ChannelEvent[size_t(ch)])
            if (e.EventType & metPROGRAM)
                programs.push_back(e.Data[1]);
    EXPECT_EQ(programs, (std::vector<int32_t>{0, 40, 0, 0, 0, 0, 0, 0, 48}));
}

TEST_F(MelodyTest, AFailedOpenAdvisesOnceKeepsItsMessageAndSoundsNothing)
{
    struct Case
    {
        QStringList Devices;
        MMRESULT Result;
        QString Message;
    };
    const Case cases[] = {
        {{}, MMSYSERR_NOERROR, QStringLiteral("没有MIDI输出设备！")},
        {{QStringLiteral("Busy")}, MMSYSERR_ALLOCATED, QStringLiteral("MIDI设备被占用.")},
    };
    for (const Case &c : cases) {
        Device->DeviceNames = c.Devices;
        Device->OpenResult = c.Result;
        Melody_RecordedAdvice().clear();
        TVyx4Melody &m = Make();
        EXPECT_EQ(m.MidiOut, nullptr);
        EXPECT_EQ(m.MessageForOpenMidi(), c.Message);
        ASSERT_EQ(Melody_RecordedAdvice().size(), 1);
        EXPECT_TRUE(Melody_RecordedAdvice()[0].startsWith(c.Message + QStringLiteral("\r\n将会造成播放无声")));
        EXPECT_TRUE(Melody_RecordedAdvice()[0].endsWith(QStringLiteral("还可以网络搜索“MIDI无声”.")));
        EXPECT_FALSE(m.tmpMidiNotesOn({60}, 0, true, 0, 100, 0));
        m.tmpMidiAllNotesOff(false);
        m.NoteOn(0, 60, 100);
        EXPECT_TRUE(Device->Records.empty());
    }

    // A program that shows the advice gets it instead of the record.
    Device->DeviceNames = QStringList{QStringLiteral("Recording")};
    Device->OpenResult = MMSYSERR_NODRIVER;
    QStringList shown;
    Melody_SetAdviceProc([&shown](const QString &AText) { shown << AText; });
    Melody_RecordedAdvice().clear();
    Make();
    Melody_SetAdviceProc({});
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.value(0).startsWith(QStringLiteral("没有MIDI驱动！\r\n")));
    EXPECT_TRUE(Melody_RecordedAdvice().isEmpty());

    // A good open leaves the output in the system's own mode and no message.
    Device->OpenResult = MMSYSERR_NOERROR;
    EXPECT_TRUE(M->OpenMidiDevice());
    EXPECT_NE(M->MidiOut, nullptr);
    EXPECT_TRUE(M->MessageForOpenMidi().isEmpty());
    EXPECT_EQ(M->MidiOut->SystemMode(), msmWindows);
}

// A player whose output opens later: what sounds opens it first (once), what only
// silences opens nothing, and a failed open advises at the open, not at the making.
TEST_F(MelodyTest, AnOutputOpenedLaterOpensAtTheFirstSoundOnly)
{
    struct Case
    {
        const char *Name;
        std::function<void(TVyx4Melody &)> Op;
        bool bOpens;
        uint32_t Sent; // a channel message the operation sends (0: none of its own)
    };
    const Case cases[] = {
        {"note on", [](TVyx4Melody &m) { m.NoteOn(2, 60, 90); }, true, ShortMsg(0x92, 60, 90)},
        {"preview", [](TVyx4Melody &m) { m.tmpMidiNotesOn({64}, 1, true, 0, 100, 7); }, true, ShortMsg(0xC1, 7, 0)},
        {"program", [](TVyx4Melody &m) { m.ChangeProgram(3, 40); }, true, ShortMsg(0xC3, 40, 0)},
        {"play", [](TVyx4Melody &m) { m.ProcessBeforePlayOn(); }, true, 0},
        {"note off", [](TVyx4Melody &m) { m.NoteOff(0, 60); }, false, 0},
        {"all off", [](TVyx4Melody &m) { m.tmpMidiAllNotesOff(false); }, false, 0},
        {"mute", [](TVyx4Melody &m) { m.MuteAllChannels(); }, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        M.reset(); // its close is no part of the case
        Device->Records.clear();
        M = std::make_unique<TVyx4Melody>(TVyx4Melody::omOpenLater);
        EXPECT_TRUE(M->OpenPending());
        EXPECT_TRUE(Device->Records.empty());
        c.Op(*M);
        EXPECT_EQ(!M->OpenPending(), c.bOpens);
        EXPECT_EQ(M->MidiOut != nullptr, c.bOpens);
        if (!c.bOpens) {
            EXPECT_TRUE(Device->Records.empty());
            continue;
        }
        ASSERT_FALSE(Device->Records.empty());
        EXPECT_EQ(Device->Records.front().Kind, TRecordingMidiBackend::rkOpen);
        // The call that opened still sent its own message.
        if (c.Sent != 0) {
            const std::vector<uint32_t> sent = ShortSince(0);
            EXPECT_NE(std::find(sent.begin(), sent.end(), c.Sent), sent.end());
        }
        c.Op(*M); // the second time opens nothing more
        EXPECT_EQ(std::count_if(Device->Records.begin(), Device->Records.end(),
                                [](const auto &r) { return r.Kind == TRecordingMidiBackend::rkOpen; }),
                  1);
    }

    // The failed open advises when it happens.
    Device->OpenResult = MMSYSERR_NODRIVER;
    M.reset();
    Device->Records.clear();
    Melody_RecordedAdvice().clear();
    M = std::make_unique<TVyx4Melody>(TVyx4Melody::omOpenLater);
    EXPECT_TRUE(Melody_RecordedAdvice().isEmpty());
    EXPECT_TRUE(M->MessageForOpenMidi().isEmpty());
    EXPECT_FALSE(M->tmpMidiNotesOn({60}, 0, true, 0, 100, 0));
    EXPECT_EQ(Melody_RecordedAdvice().size(), 1);
    EXPECT_EQ(M->MessageForOpenMidi(), QStringLiteral("没有MIDI驱动！"));
    EXPECT_FALSE(M->OpenPending());
}

// OpenWhenReady never waits: it opens at once on a loaded device, else when the device's
// load has ended, found by the player's poll; a single note before that is dropped.
TEST_F(MelodyTest, OpenWhenReadyOpensOnceTheDeviceHasLoaded)
{
    M = std::make_unique<TVyx4Melody>(TVyx4Melody::omOpenLater);
    M->OpenWhenReady();
    EXPECT_FALSE(M->OpenPending());
    EXPECT_NE(M->MidiOut, nullptr);

    Device->Loaded = false;
    M.reset();
    Device->Records.clear();
    M = std::make_unique<TVyx4Melody>(TVyx4Melody::omOpenLater);
    M->OpenWhenReady();
    const auto runEvents = [](int AMs) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < AMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    runEvents(3 * TVyx4Melody::OpenPollInterval);
    EXPECT_TRUE(M->OpenPending());
    EXPECT_TRUE(Device->Records.empty());
    // A single note meanwhile (a typed note's preview) is not heard and does not wait for
    // the load: the device is not even opened.
    EXPECT_FALSE(M->tmpMidiNotesOn({64}, 1, true, 0, 100, 7));
    M->NoteOn(2, 60, 90);
    EXPECT_TRUE(M->OpenPending());
    EXPECT_TRUE(Device->Records.empty());
    Device->Loaded = true;
    runEvents(3 * TVyx4Melody::OpenPollInterval);
    EXPECT_FALSE(M->OpenPending());
    EXPECT_TRUE(Device->IsOpen());
    // A player made to open at once keeps doing so.
    M.reset();
    M = std::make_unique<TVyx4Melody>();
    EXPECT_FALSE(M->OpenPending());
    EXPECT_NE(M->MidiOut, nullptr);
}

namespace {

// Devices whose query gives a chosen result each.
class MelodyTestQueryBackend : public IMidiBackend
{
public:
    std::vector<MMRESULT> Results;
    int32_t DeviceCount() const override { return int32_t(Results.size()); }
    MMRESULT Caps(int32_t ADevice, TMidiOutCaps &ACaps) const override
    {
        ACaps.Name = QStringLiteral("Dev%1").arg(ADevice);
        if (ADevice == 0)
            ACaps.Name = QString(40, QLatin1Char('n')); // longer than the system keeps
        return Results[size_t(ADevice)];
    }
    MMRESULT Open(int32_t) override { return MMSYSERR_NOERROR; }
    MMRESULT ShortMsg(uint32_t) override { return MMSYSERR_NOERROR; }
    MMRESULT LongMsg(const QByteArray &) override { return MMSYSERR_NOERROR; }
    MMRESULT Reset() override { return MMSYSERR_NOERROR; }
    MMRESULT Close() override { return MMSYSERR_NOERROR; }
};

} // namespace

TEST_F(MelodyTest, TheDeviceListNamesEachDeviceWithItsQueryResult)
{
    MidiBackends_Install({});
    EXPECT_EQ(TVyx4Melody::GetAllMidioutDeviceList(), QStringList{QStringLiteral("没有找到MIDI输出设备.")});

    auto backend = std::make_shared<MelodyTestQueryBackend>();
    backend->Results = {0, 2, 11, 12, 21, 22};
    MidiBackends_Install({backend});
    const QStringList list = TVyx4Melody::GetAllMidioutDeviceList();
    EXPECT_EQ(list, (QStringList{QString(31, QLatin1Char('n')) + QStringLiteral(" (MMSYSERR_NOERROR)"),
                                 QStringLiteral("Dev1 (MMSYSERR_BADDEVICEID: The specified device identifier is out "
                                                "of range)"),
                                 QStringLiteral("Dev2 ()"),
                                 QStringLiteral("Dev3 (MMSYSERR_HANDLEBUSY: handle being used simultaneously on "
                                                "another thread (eg callback))"),
                                 QStringLiteral("Dev4 (MMSYSERR_MOREDATA: more data to be returned)"),
                                 QStringLiteral("Dev5 ()")}));
    // All 21 results have a text of their own.
    QStringList texts;
    for (uint32_t r = 0; r <= 21; ++r)
        if (!TVyx4Melody::MidiResultText(r).isEmpty())
            texts << TVyx4Melody::MidiResultText(r);
    EXPECT_EQ(texts.size(), 21);
    EXPECT_EQ(texts.removeDuplicates(), 0);
}

// A song of three notes and a rest, a tempo change and a meter: played to its end on the
// fake clock, with the device and without one.
TEST_F(MelodyTest, APlayPostsEveryNoteAndRestInOrderAndEndsOnceWithOrWithoutADevice)
{
    for (const bool bDevice : {true, false}) {
        SCOPED_TRACE(bDevice ? "device" : "no device");
        Device->DeviceNames = bDevice ? QStringList{QStringLiteral("Recording")} : QStringList{};
        TVyx4Melody &m = Make();
        ASSERT_EQ(m.MidiOut != nullptr, bDevice);
        Receiver.Messages.clear();
        Now = 0;

        TrecVyx5MeterAndKeyAndTempo start;
        start.SetToDefault();
        start.Meter.Initialize(3, 4);
        m.InitMidiBuffer_FromMeterAndKeyAndTempo(start);
        m.AddNote_PartIndex(0, 60, 10, 1.0f, 0.0f);
        m.AddRest_PartIndex(0, 11, 1.0f, 1.0f);
        m.AddTempo(60.0f, 2.0f);
        m.AddNote_PartIndex(0, 62, 12, 1.0f, 2.0f, 1);
        m.AddMetronome(false, 2.0f);
        m.AddTranspose(2, 3.0f);
        m.AddNote_PartIndex(0, 64, 13, 1.0f, 3.0f);
        m.UpdateBuffer();
        ASSERT_FLOAT_EQ(m.MidiBuffer->TotalTime(), 3000.0f - 5.0f);

        ASSERT_TRUE(m.ProcessBeforePlayOn());
        m.MidiPlay->SetPlayOn(true);
        ASSERT_TRUE(m.MidiPlay->PlayOn());
        const size_t from = Device->Records.size();
        for (uint32_t t = 0; t <= 3200; t += 5)
            TickAt(t);
        Receiver.Deliver();

        // Every note and rest in order, the click after the note of its tick as -2, the
        // dash number beside the index.
        std::vector<MelodyTestReceiver::TMsg> noteOns;
        for (const auto &msg : Receiver.Messages)
            if (msg.Code == MelodyPlayEvent::NoteOn)
                noteOns.push_back(msg);
        EXPECT_EQ(noteOns, (std::vector<MelodyTestReceiver::TMsg>{
                               {0, 10, 0}, {0, 11, 0}, {0, 12, 1}, {0, -2, 0}, {0, 13, 0}}));
        EXPECT_EQ(Receiver.OfCode(MelodyPlayEvent::Tempo), (std::vector<intptr_t>{120, 60}));
        EXPECT_EQ(Receiver.OfCode(MelodyPlayEvent::Tact), (std::vector<intptr_t>{3}));
        EXPECT_EQ(Receiver.OfCode(MelodyPlayEvent::Transpose), (std::vector<intptr_t>{0, 2}));
        EXPECT_EQ(Receiver.OfCode(MelodyPlayEvent::End), (std::vector<intptr_t>{0}));
        EXPECT_EQ(Receiver.Messages.back().Code, MelodyPlayEvent::End);
        // The tempo change reached the clock: the last note, a second long at 60, came at
        // 2000 ms and the end just after 3 s.
        EXPECT_FALSE(m.MidiPlay->PlayOn());
        EXPECT_FALSE(Metronome()->Start());

        std::vector<uint32_t> noteOnsSent;
        for (uint32_t msg : ShortSince(from))
            if ((msg & 0xF0) == 0x90)
                noteOnsSent.push_back(msg);
        if (bDevice) // the rest is never sent
            EXPECT_EQ(noteOnsSent, (std::vector<uint32_t>{ShortMsg(0x90, 60, 100), ShortMsg(0x90, 62, 100),
                                                          ShortMsg(0x99, 76, 102), ShortMsg(0x90, 64, 100)}));
        else
            EXPECT_TRUE(noteOnsSent.empty());
    }
}

TEST_F(MelodyTest, ABuildIntoTheCallersBufferLeavesThePlaysBufferAndStateAlone)
{
    TVyx4Melody &m = Make();
    m.FNoteVelocity = 80;
    m.AddExtraTranspose(2, 0.0f);
    m.AddNote_PartIndex(0, 60, 1, 1.0f, 0.0f);
    m.UpdateBuffer();
    const Notes playing = NoteOnsOf(*m.MidiBuffer);

    TMidiBuffer exported;
    {
        TVyx4Melody::TBuildInto into(m, exported);
        EXPECT_EQ(m.BuildBuffer(), &exported);
        m.ClearBuffer();
        m.FNoteVelocity = 50;
        m.AddNote_PartIndex(1, 67, 7, 1.0f, 0.0f); // no transposition of the play's
        m.AddExtraTranspose(-12, 0.0f);
        m.AddNote_PartIndex(1, 67, 8, 1.0f, 1.0f);
        m.UpdateBuffer();
    }
    EXPECT_EQ(NoteOnsOf(exported), (Notes{{1, 67, 50, 7}, {1, 55, 50, 8}}));
    EXPECT_EQ(NoteOnsOf(*m.MidiBuffer), playing);
    EXPECT_EQ(m.BuildBuffer(), m.MidiBuffer.get());
    EXPECT_EQ(m.GetExtraTranspose(), 2);
    EXPECT_EQ(m.FNoteVelocity, 80);
}
