// The playback tests' common ground: a recording MIDI device installed as the process's
// only device, and the fake clock, both removed again after each test.
#pragma once

#include "platform/midi/MidiDevices.h"
#include "platform/midi/RecordingBackend.h"
#include "platform/time/TickCount.h"
#include "playback/MidiOut.h"
#include "playback/QvMetronome.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvtest {

class PlaybackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Device = std::make_shared<plat::winmm::TRecordingMidiBackend>();
        plat::winmm::MidiBackends_Install({Device});
        plat::FakeClock_Install(1000);
        MidiOutStatus().Reset();
    }
    void TearDown() override
    {
        Metronome().reset();
        plat::winmm::MidiBackends_Install({});
        plat::FakeClock_Remove();
        MidiOutStatus().Reset();
    }

    std::vector<uint32_t> ShortSince(size_t AFrom) const
    {
        std::vector<uint32_t> out;
        for (size_t i = AFrom; i < Device->Records.size(); ++i)
            if (Device->Records[i].Kind == plat::winmm::TRecordingMidiBackend::rkShort)
                out.push_back(Device->Records[i].Message);
        return out;
    }

    std::shared_ptr<plat::winmm::TRecordingMidiBackend> Device;
};

inline uint32_t ShortMsg(uint8_t AStatus, uint8_t AData1, uint8_t AData2)
{
    return AStatus | (uint32_t(AData1) << 8) | (uint32_t(AData2) << 16);
}

} // namespace kvtest
