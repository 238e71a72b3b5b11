#include "platform/midi/RecordingBackend.h"

#include <gtest/gtest.h>

using namespace plat::winmm;

TEST(RecordingMidiBackendTest, RecordsWhatAnOpenDeviceIsSentInOrder)
{
    TRecordingMidiBackend midi;
    EXPECT_EQ(midi.ShortMsg(0x403C90), MMSYSERR_INVALHANDLE); // not open: nothing recorded
    ASSERT_EQ(midi.Open(MIDI_MAPPER), MMSYSERR_NOERROR);
    EXPECT_EQ(midi.Open(0), MMSYSERR_ALLOCATED);
    midi.ShortMsg(0x403C90);
    midi.LongMsg(QByteArray::fromHex("F07E7F0901F7"));
    midi.ShortMsg(0x003C80);
    midi.Reset();
    EXPECT_EQ(midi.Close(), MMSYSERR_NOERROR);
    EXPECT_FALSE(midi.IsOpen());
    using R = TRecordingMidiBackend;
    const std::vector<R::TRecord> expected = {
        {R::rkOpen, MIDI_MAPPER, 0, {}},
        {R::rkOpen, 0, 0, {}},
        {R::rkShort, 0, 0x403C90, {}},
        {R::rkLong, 0, 0, QByteArray::fromHex("F07E7F0901F7")},
        {R::rkShort, 0, 0x003C80, {}},
        {R::rkReset, 0, 0, {}},
        {R::rkClose, 0, 0, {}},
    };
    EXPECT_EQ(midi.Records, expected);
    EXPECT_EQ(midi.ShortMessages(), (std::vector<uint32_t>{0x403C90, 0x003C80}));
}

TEST(RecordingMidiBackendTest, DevicesAndFailuresAreTheTestsToSet)
{
    TRecordingMidiBackend midi;
    midi.DeviceNames = {QStringLiteral("Synth"), QStringLiteral("Port 1")};
    TMidiOutCaps caps;
    ASSERT_EQ(midi.Caps(1, caps), MMSYSERR_NOERROR);
    EXPECT_EQ(caps.Name, QStringLiteral("Port 1"));
    EXPECT_EQ(midi.Caps(2, caps), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(midi.Open(2), MMSYSERR_BADDEVICEID);

    midi.OpenResult = MMSYSERR_NODRIVER;
    EXPECT_EQ(midi.Open(0), MMSYSERR_NODRIVER);
    EXPECT_FALSE(midi.IsOpen());

    TRecordingMidiBackend none;
    none.DeviceNames.clear();
    EXPECT_EQ(none.DeviceCount(), 0);
    EXPECT_EQ(none.Open(MIDI_MAPPER), MMSYSERR_NODRIVER);
}
