/*
 * Drives TMidiOut against a recording backend and compares what the device received, message by
 * message and in order, with lists written out by hand. The fixture's Device keeps the records and
 * can be given a failing open result or another list of ports, while MidiOutStatus() shows what
 * the tracker believes is sounding. Constructing an output already sends a long set-up, so tests
 * note the record count first and look only at what follows. The last test needs no device and
 * checks the voice name lookup.
 */
#include "PlaybackTestSupport.h"

#include "core/MidiGloable.h"

using namespace plat::winmm;
using kvtest::ShortMsg;

namespace {

using MidiOutTest = kvtest::PlaybackTest;
using R = TRecordingMidiBackend;

// cc121 0 and the start volume of every channel.
std::vector<R::TRecord> MidiOutTestResetPairs()
{
    // Indexed by channel: channels 0 and 1 start at 110, channel 2 at 90, channels 3 to 6 and the
    // drums (9) at 80, the others at 100.
    static const uint8_t volumes[16] = {110, 110, 90, 80, 80, 80, 80, 100, 100, 80, 100, 100, 100, 100, 100, 100};
    std::vector<R::TRecord> out;
    for (uint8_t ch = 0; ch < 16; ++ch) {
        out.push_back({R::rkShort, 0, ShortMsg(0xB0 + ch, 121, 0), {}});
        out.push_back({R::rkShort, 0, ShortMsg(0xB0 + ch, 7, volumes[ch]), {}});
    }
    return out;
}

// The six messages of one fine tune change: select registered parameter 0/1, write its high and
// low value bytes, then deselect with 127/127 so that a later data entry cannot alter the tuning.
std::vector<uint32_t> MidiOutTestRpn(uint8_t ACh, uint8_t AMsb, uint8_t ALsb)
{
    const uint8_t s = uint8_t(0xB0 + ACh);
    return {ShortMsg(s, 101, 0), ShortMsg(s, 100, 1), ShortMsg(s, 6, AMsb), ShortMsg(s, 38, ALsb),
            ShortMsg(s, 101, 127), ShortMsg(s, 100, 127)};
}

} // namespace

// The complete record list is compared, so an extra message or a changed order fails. The reset
// pairs are expected twice, before and after the first sysex, and the tuning comes last.
TEST_F(MidiOutTest, ANewOutputOpensTheMapperAndSendsTheGeneralMidiSetUp)
{
    TMidiOut out;
    EXPECT_TRUE(out.IsOpen());
    EXPECT_EQ(out.DevID(), MIDI_MAPPER);
    EXPECT_TRUE(out.MessageForOpenMidi.isEmpty());

    std::vector<R::TRecord> expected{{R::rkOpen, MIDI_MAPPER, 0, {}}};
    const auto pairs = MidiOutTestResetPairs();
    expected.insert(expected.end(), pairs.begin(), pairs.end());
    expected.push_back({R::rkLong, 0, 0, QByteArray::fromHex("F07E7F0901F7")});
    expected.insert(expected.end(), pairs.begin(), pairs.end());
    expected.push_back({R::rkLong, 0, 0, QByteArray::fromHex("F07F7F0401007FF7")});
    // Value bytes 64 and 0 are the middle of the 14-bit range, a tune of zero. Leaving out channel
    // 9 gives 15 channels of six messages.
    for (uint8_t ch = 0; ch < 16; ++ch)
        if (ch != 9)
            for (uint32_t m : MidiOutTestRpn(ch, 64, 0))
                expected.push_back({R::rkShort, 0, m, {}});
    EXPECT_EQ(Device->Records, expected);
    // The system mode waits for the device to settle.
    EXPECT_EQ(plat::FakeClock_SleptTotal(), 50u);
}

// The device is opened by the constructor, so each case sets the open result first and then builds
// a new output.
TEST_F(MidiOutTest, OpenMessagesTellWhyNoDeviceSounds)
{
    struct Case
    {
        MMRESULT Result;
        QString Text;
    };
    const Case cases[] = {
        {MMSYSERR_ALLOCATED, QStringLiteral("MIDI设备被占用.")},
        {MMSYSERR_NODRIVER, QStringLiteral("没有MIDI驱动！")},
        {MMSYSERR_INVALPARAM, QStringLiteral("MIDI错误(Code=11).")},
        {MIDIERR_NOSOUNDFONT,
         QStringLiteral("没有找到GM音色库(SoundFont)文件，内置合成器无法发音。请安装fluid-soundfont-gm。")},
    };
    for (const Case &c : cases) {
        Device->OpenResult = c.Result;
        // Cleared because ShortSince(0) below counts from the first record and must not see an
        // earlier case.
        Device->Records.clear();
        TMidiOut out;
        EXPECT_FALSE(out.IsOpen()) << c.Result;
        EXPECT_EQ(out.GetLastResult(), int32_t(c.Result));
        EXPECT_EQ(out.MessageForOpenMidi, c.Text);
        // Closed, it still tracks what it would have sent.
        EXPECT_EQ(ShortSince(0).size(), 0u);
        EXPECT_EQ(MidiOutStatus().ControllerStatus[0][7], 110);
    }

    // Opening would succeed again here, so the failure comes from the empty port list alone.
    // Having no backend at all gives the same text.
    Device->OpenResult = MMSYSERR_NOERROR;
    Device->DeviceNames.clear();
    TMidiOut none;
    EXPECT_FALSE(none.IsOpen());
    EXPECT_EQ(none.MessageForOpenMidi, QStringLiteral("没有MIDI输出设备！"));

    MidiBackends_Install({});
    TMidiOut nothingInstalled;
    EXPECT_FALSE(nothingInstalled.IsOpen());
    EXPECT_EQ(nothingInstalled.MessageForOpenMidi, QStringLiteral("没有MIDI输出设备！"));
}

TEST_F(MidiOutTest, CapsAreKeptForEveryDevice)
{
    Device->DeviceNames.clear();
    for (int i = 0; i < 20; ++i)
        Device->DeviceNames << QStringLiteral("Port %1").arg(i);
    TMidiOut out;
    ASSERT_EQ(out.DeviceCount(), 20);
    ASSERT_EQ(out.Caps.size(), 20u);
    EXPECT_EQ(out.Caps[19].Name, QStringLiteral("Port 19"));
}

// Follows a message through its stages: normalising, the hook before sending, the device, the
// tracker and the hook after sending.
TEST_F(MidiOutTest, ShortMessagesAreNormalisedHookedAndTracked)
{
    TMidiOut out;
    const size_t from = Device->Records.size();
    out.NoteOn(0, 60, 0); // velocity 0 is a note-off
    out.NoteOn(1, 128, 100); // no such note
    out.NoteOn(1, 61, 200);
    out.NoteOn(16, 61, 100); // no such channel
    // Four calls leave two messages. Velocity 0 becomes a note-off with release velocity 64,
    // velocity 200 is lowered to 127, and note 128 and channel 16 are dropped.
    EXPECT_EQ(ShortSince(from), (std::vector<uint32_t>{ShortMsg(0x80, 60, 64), ShortMsg(0x91, 61, 127)}));
    EXPECT_EQ(MidiOutStatus().PlayingNotes[1][0], 61);

    std::vector<uint32_t> after;
    // The hook may change the bytes by reference or drop the message. Here it drops the program
    // change of channel 2 and moves that channel's controllers to channel 3.
    out.BeforePutShortMsg = [](uint8_t &AStatus, uint8_t &, uint8_t &, bool &AIgnore, TSenderTypeOfPutShortMsg) {
        AIgnore = AStatus == 0xC2;
        if (AStatus == 0xB2)
            AStatus = 0xB3;
    };
    out.AfterPutShortMsg = [&after](uint8_t s, uint8_t d1, uint8_t d2, TSenderTypeOfPutShortMsg) {
        after.push_back(ShortMsg(s, d1, d2));
    };
    const size_t from2 = Device->Records.size();
    out.ChangeProgramNum(2, 5);
    out.Controller(2, 10, 0);
    EXPECT_EQ(ShortSince(from2), (std::vector<uint32_t>{ShortMsg(0xB3, 10, 0)}));
    // The later hook sees the rewritten bytes and is not called for the dropped message.
    EXPECT_EQ(after, ShortSince(from2));
    // Still -1, because a dropped message must not reach the tracker. The controller is tracked on
    // channel 3, where it was really sent.
    EXPECT_EQ(MidiOutStatus().ProgramStatus[2], -1);
    EXPECT_EQ(MidiOutStatus().ControllerStatus[3][10], -64); // pan is stored less 64

    // The metronome's sender goes straight to the device: no hooks, no tracker.
    after.clear();
    const size_t from3 = Device->Records.size();
    // The sender stands between the two data bytes. Velocity 0 stays a note-on here, unlike in
    // NoteOn above.
    out.PutShortMsg(0x99, 39, stpsmMetronome, 0);
    EXPECT_EQ(ShortSince(from3), (std::vector<uint32_t>{ShortMsg(0x99, 39, 0)}));
    EXPECT_TRUE(after.empty());
    EXPECT_EQ(MidiOutStatus().PlayingNotes[9][0], -1);
}

TEST_F(MidiOutTest, ADataByteAboveMidiRangeIsRefusedAndLeavesTheTrackerAlone)
{
    TMidiOut out;
    out.NoteOn(0, 60, 100);
    // A copy, taken while one note sounds, so that the comparison at the end also covers a slot in
    // use.
    const TMidiOutStatus before = MidiOutStatus();
    const size_t from = Device->Records.size();
    // PutShortMsg refuses a value above 127 and returns an error, where NoteOn lowers a high
    // velocity to 127.
    EXPECT_EQ(out.PutShortMsg(0x90, 200, stpsmPlayer, 100), MMSYSERR_INVALPARAM);
    EXPECT_EQ(out.PutShortMsg(0xB0, 7, stpsmPlayer, 128), MMSYSERR_INVALPARAM);
    EXPECT_EQ(out.GetLastResult(), int32_t(MMSYSERR_INVALPARAM));
    // The metronome skips the hooks and the tracker but not the range check.
    EXPECT_EQ(out.PutShortMsg(0x99, 255, stpsmMetronome, 1), MMSYSERR_INVALPARAM);
    // A hook that pushes a byte out of range is refused as well.
    out.BeforePutShortMsg = [](uint8_t &, uint8_t &AData1, uint8_t &, bool &, TSenderTypeOfPutShortMsg) {
        AData1 = 0x80;
    };
    // Both bytes passed in are valid. The hook turns 61 into 128, so the check has to come after
    // the hook.
    EXPECT_EQ(out.PutShortMsg(0x90, 61, stpsmPlayer, 100), MMSYSERR_INVALPARAM);
    EXPECT_TRUE(ShortSince(from).empty());
    EXPECT_EQ(MidiOutStatus().PlayingNotes, before.PlayingNotes);
    EXPECT_EQ(MidiOutStatus().ControllerStatus, before.ControllerStatus);
}

TEST_F(MidiOutTest, MuteChannelSilencesEveryNoteEvenPastSixteen)
{
    TMidiOut out;
    size_t from = Device->Records.size();
    out.MuteChannel(4);
    EXPECT_TRUE(ShortSince(from).empty()); // nothing sounds: nothing sent

    for (uint8_t n = 0; n < 3; ++n)
        out.NoteOn(4, uint8_t(60 + n), 100);
    from = Device->Records.size();
    out.MuteChannel(4);
    EXPECT_EQ(ShortSince(from), (std::vector<uint32_t>{ShortMsg(0x84, 60, 64), ShortMsg(0x84, 61, 64),
                                                       ShortMsg(0x84, 62, 64)}));

    // A channel has 16 note slots, so the 17th note, number 56, finds none free and only sets the
    // overflow flag.
    for (uint8_t n = 0; n < 17; ++n)
        out.NoteOn(4, uint8_t(40 + n), 100);
    EXPECT_TRUE(MidiOutStatus().NotesOverflow[4]);
    from = Device->Records.size();
    out.MuteChannel(4);
    const std::vector<uint32_t> sent = ShortSince(from);
    // Sixteen note-offs for notes 40 to 55, and one all-notes-off controller for the note without
    // a slot.
    ASSERT_EQ(sent.size(), 17u);
    EXPECT_EQ(sent.front(), ShortMsg(0x84, 40, 64));
    EXPECT_EQ(sent.back(), ShortMsg(0xB4, 123, 0)); // the 17th note is not known by number
    // Flag and slots are reset together, or the channel would still count as sounding after the
    // mute.
    EXPECT_FALSE(MidiOutStatus().NotesOverflow[4]);
    for (int32_t slot : MidiOutStatus().PlayingNotes[4])
        EXPECT_EQ(slot, -1);
}

TEST_F(MidiOutTest, FineTuneIsClampedAndSentOnTheMelodicChannels)
{
    struct Case
    {
        int32_t Value;
        int8_t Stored;
        uint8_t Msb, Lsb;
    };
    // The range -100 to 100 is spread over 14 bits. Value 50 lies three quarters of the way up:
    // 16384 * 3 / 4 = 12288 = 96 * 128 + 0. Value 100 would reach 16384, one too many, so it is
    // held at 127/127.
    const Case cases[] = {{100, 100, 127, 127}, {101, 100, 127, 127}, {-128, -100, 0, 0}, {50, 50, 96, 0}};
    TMidiOut out;
    for (const Case &c : cases) {
        const size_t from = Device->Records.size();
        out.SetTotalFineTune(c.Value);
        EXPECT_EQ(out.TotalFineTune(), c.Stored);
        const std::vector<uint32_t> sent = ShortSince(from);
        ASSERT_EQ(sent.size(), 15u * 6u) << c.Value;
        EXPECT_EQ(std::vector<uint32_t>(sent.begin(), sent.begin() + 6), MidiOutTestRpn(0, c.Msb, c.Lsb));
        // Channel 9, the drums, is never tuned.
        EXPECT_EQ(std::vector<uint32_t>(sent.begin() + 9 * 6, sent.begin() + 10 * 6), MidiOutTestRpn(10, c.Msb, c.Lsb));
    }
}

TEST_F(MidiOutTest, SystemModesAndEffectsSendTheirSysex)
{
    TMidiOut out;
    // Keeps only the sysex records and turns them into upper-case hex, so short messages sent in
    // between do not matter.
    const auto longSince = [this](size_t AFrom) {
        std::vector<QByteArray> out;
        for (size_t i = AFrom; i < Device->Records.size(); ++i)
            if (Device->Records[i].Kind == R::rkLong)
                out.push_back(Device->Records[i].Bytes.toHex().toUpper());
        return out;
    };
    size_t from = Device->Records.size();
    out.SetSystemMode(msmXG);
    EXPECT_EQ(longSince(from), (std::vector<QByteArray>{"F043104C00007E00F7", "F043104C02015A01F7",
                                                        "F043104C0201400100F7", "F07F7F0401007FF7"}));
    from = Device->Records.size();
    out.SetChorusType(10);
    out.SetGSChorusType(2); // not in GS mode
    // One sysex for two calls: the GS chorus type is stored but not sent while XG is active.
    EXPECT_EQ(longSince(from), (std::vector<QByteArray>{"F043104C0201204308F7"}));
    EXPECT_EQ(out.ChorusType(), 10);
    EXPECT_EQ(out.GSChorusType(), 2);

    out.SetSystemMode(msmGS);
    from = Device->Records.size();
    out.SetChorusType(8); // outside the GS table
    // The type is remembered even though nothing goes out. That also lets the reverb check below
    // reuse the same starting index.
    EXPECT_TRUE(longSince(from).empty());
    EXPECT_EQ(out.ChorusType(), 8);
    out.SetReverbType(4);
    // Roland checksum: 40 + 01 + 30 + 04 = 0x75, 0x80 - 0x75 = 0x0B.
    EXPECT_EQ(longSince(from), (std::vector<QByteArray>{"F041104212400130040BF7"}));
}

// Programs count from 0 but the numbered form counts from 1, so 127 reads #128. Outside 0 to 127
// the name is empty.
TEST(MidiGloableTest, GeneralMidiVoiceNames)
{
    EXPECT_EQ(GM_GetVoiceName(0, false), QStringLiteral("钢琴"));
    EXPECT_EQ(GM_GetVoiceName(0, true), QStringLiteral("#1 钢琴"));
    EXPECT_EQ(GM_GetVoiceName(40, false), QStringLiteral("小提琴"));
    EXPECT_EQ(GM_GetVoiceName(127, true), QStringLiteral("#128 枪声"));
    EXPECT_TRUE(GM_GetVoiceName(128, true).isEmpty());
    EXPECT_TRUE(GM_GetVoiceName(-1, false).isEmpty());
}
