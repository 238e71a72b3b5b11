/*
 * Checks the recording MIDI backend, which logs the calls made to it instead of playing them, and
 * then uses it to test the midiOut functions. Those functions number the devices of the installed
 * backends in one sequence and pass each call on to the backend that owns the device. The
 * installed list is shared by the whole process, so the tests that set it finish by installing an
 * empty one.
 */
#include "platform/midi/RecordingBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace plat::winmm;

TEST(RecordingMidiBackendTest, RecordsWhatAnOpenDeviceIsSentInOrder)
{
    TRecordingMidiBackend midi;
    EXPECT_EQ(midi.ShortMsg(0x403C90), MMSYSERR_INVALHANDLE); // not open: nothing recorded
    ASSERT_EQ(midi.Open(MIDI_MAPPER), MMSYSERR_NOERROR);
    EXPECT_EQ(midi.Open(0), MMSYSERR_ALLOCATED);
    // A short message packs its bytes from the low end: 0x403C90 is status 0x90, key 0x3C and
    // velocity 0x40, a note-on, and 0x003C80 is the matching note-off.
    midi.ShortMsg(0x403C90);
    midi.LongMsg(QByteArray::fromHex("F07E7F0901F7"));
    midi.ShortMsg(0x003C80);
    midi.Reset();
    EXPECT_EQ(midi.Close(), MMSYSERR_NOERROR);
    EXPECT_FALSE(midi.IsOpen());
    using R = TRecordingMidiBackend;
    // The refused second Open is in the list as well, because an attempt to open is recorded
    // whatever its result, while the short message sent before the first Open is not. The device
    // number matters only for rkOpen; the other kinds carry 0.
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
    // Two names make devices 0 and 1, so 2 is the first number out of range.
    EXPECT_EQ(midi.Open(2), MMSYSERR_BADDEVICEID);

    midi.OpenResult = MMSYSERR_NODRIVER;
    EXPECT_EQ(midi.Open(0), MMSYSERR_NODRIVER);
    EXPECT_FALSE(midi.IsOpen());

    TRecordingMidiBackend none;
    none.DeviceNames.clear();
    EXPECT_EQ(none.DeviceCount(), 0);
    // With no device at all the mapper has nothing to stand for, and the answer is a missing
    // driver rather than a bad number.
    EXPECT_EQ(none.Open(MIDI_MAPPER), MMSYSERR_NODRIVER);
}

#include "platform/midi/MidiDevices.h"

#include <memory>

TEST(MidiDeviceSetTest, DevicesAreNumberedAcrossTheBackendsAndTheMapperIsTheFirsts)
{
    auto synth = std::make_shared<TRecordingMidiBackend>();
    synth->DeviceNames = {QStringLiteral("Synth")};
    auto ports = std::make_shared<TRecordingMidiBackend>();
    ports->DeviceNames = {QStringLiteral("Port A"), QStringLiteral("Port B")};
    // The null entry is skipped and uses up no number: Synth is 0, Port A is 1 and Port B is 2.
    // Opening 2 therefore reaches the second backend as its own device 1.
    MidiBackends_Install({synth, nullptr, ports});

    EXPECT_EQ(midiOutGetNumDevs(), 3u);
    TMidiOutCaps caps;
    ASSERT_EQ(midiOutGetDevCaps(2, caps), MMSYSERR_NOERROR);
    EXPECT_EQ(caps.Name, QStringLiteral("Port B"));
    EXPECT_EQ(midiOutGetDevCaps(3, caps), MMSYSERR_BADDEVICEID);

    HMIDIOUT h = 0;
    ASSERT_EQ(midiOutOpen(h, 2), MMSYSERR_NOERROR);
    EXPECT_NE(h, 0u);
    EXPECT_EQ(midiOutShortMsg(h, 0x403C90), MMSYSERR_NOERROR);
    EXPECT_EQ(ports->ShortMessages(), (std::vector<uint32_t>{0x403C90}));
    EXPECT_EQ(ports->Records.front().Device, 1); // the backend's own number
    EXPECT_EQ(midiOutClose(h), MMSYSERR_NOERROR);

    ASSERT_EQ(midiOutOpen(h, MIDI_MAPPER), MMSYSERR_NOERROR);
    EXPECT_EQ(synth->Records.front().Device, MIDI_MAPPER);
    EXPECT_TRUE(synth->IsOpen());
    midiOutClose(h);

    // Starts at a value other than 0 so that the check below proves the failed open cleared the
    // handle.
    HMIDIOUT bad = 7;
    EXPECT_EQ(midiOutOpen(bad, 3), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(bad, 0u);
    EXPECT_EQ(midiOutShortMsg(0, 0x90), MMSYSERR_INVALHANDLE);

    MidiBackends_Install({});
    EXPECT_EQ(midiOutGetNumDevs(), 0u);
    EXPECT_EQ(midiOutOpen(h, MIDI_MAPPER), MMSYSERR_NODRIVER);
}

// The devices are ready when none of them still loads; an open waits for the load.
TEST(RecordingMidiBackendTest, TheDevicesAreReadyWhenNoneStillLoads)
{
    auto synth = std::make_shared<TRecordingMidiBackend>();
    auto ports = std::make_shared<TRecordingMidiBackend>();
    MidiBackends_Install({});
    EXPECT_TRUE(MidiBackends_Ready());
    MidiBackends_Install({synth, ports});
    EXPECT_TRUE(MidiBackends_Ready());
    ports->Loaded = false;
    EXPECT_FALSE(MidiBackends_Ready());

    // The loading backend is now the first instead of the second, so one unfinished backend is
    // enough wherever it stands in the list.
    ports->Loaded = true;
    synth->Loaded = false;
    EXPECT_FALSE(MidiBackends_Ready());
    std::thread loader([&synth] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        synth->Loaded = true;
    });
    HMIDIOUT h = 0;
    // The mapper belongs to the first backend, which is still loading, so this call has to wait
    // for the thread above and then succeed.
    EXPECT_EQ(midiOutOpen(h, MIDI_MAPPER), MMSYSERR_NOERROR);
    // The thread must be joined before it goes out of scope, or the program terminates; the check
    // above is an EXPECT, which does not leave the test early and skip this.
    loader.join();
    EXPECT_TRUE(synth->IsOpen());
    EXPECT_TRUE(MidiBackends_Ready());
    midiOutClose(h);
    MidiBackends_Install({});
}
