// A MIDI output that makes no sound and records what it is sent, in order, for tests of
// the playback: the messages, and the opening, resetting and closing of the device. A
// test sets the devices it offers and the result that opening gives.
#pragma once

#include "platform/midi/MidiBackend.h"

#include <QStringList>

#include <vector>

namespace plat::winmm {

class TRecordingMidiBackend : public IMidiBackend
{
public:
    enum TKind : uint8_t { rkOpen, rkShort, rkLong, rkReset, rkClose };
    struct TRecord
    {
        TKind Kind = rkShort;
        int32_t Device = 0;    // rkOpen: the device asked for
        uint32_t Message = 0;  // rkShort
        QByteArray Bytes;      // rkLong
        bool operator==(const TRecord &) const = default;
    };

    // The devices offered, by name (one by default).
    QStringList DeviceNames{QStringLiteral("Recording")};
    // What Open answers (it records the attempt either way).
    MMRESULT OpenResult = MMSYSERR_NOERROR;
    std::vector<TRecord> Records;

    int32_t DeviceCount() const override;
    MMRESULT Caps(int32_t ADevice, TMidiOutCaps &ACaps) const override;
    MMRESULT Open(int32_t ADevice) override;
    MMRESULT ShortMsg(uint32_t AMessage) override;
    MMRESULT LongMsg(const QByteArray &ABytes) override;
    MMRESULT Reset() override;
    MMRESULT Close() override;

    bool IsOpen() const { return FOpen; }
    // The channel messages recorded, in order.
    std::vector<uint32_t> ShortMessages() const;

private:
    bool FOpen = false;
};

} // namespace plat::winmm
