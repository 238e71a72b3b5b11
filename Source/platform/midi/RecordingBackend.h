// A MIDI output that makes no sound and records what it is sent, in order, for tests of
// the playback: the messages, and the opening, resetting and closing of the device. A
// test sets the devices it offers, the result that opening gives and whether the device
// is still loading.
#pragma once

#include "platform/midi/MidiBackend.h"

#include <QStringList>

#include <atomic>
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
    // False: the device still loads, as the synthesizer's sound font does; Ready answers
    // false and an open waits until another thread sets it (at most OpenWaitLimitMs, then
    // it fails as a device that never loaded, MMSYSERR_NODRIVER).
    std::atomic<bool> Loaded{true};
    static constexpr int OpenWaitLimitMs = 10000;
    // True: a device not Loaded loads only once its load is started, as the built-in
    // synthesizer's sound font: Loading answers false until StartLoading (LoadStarted),
    // after which the test (standing for the loading thread) sets Loaded; an open before
    // StartLoading loads it at once (LoadsByOpen counts those loads).
    bool LoadsWhenOpened = false;
    int LoadsByOpen = 0;
    std::atomic<bool> LoadStarted{false};

    int32_t DeviceCount() const override;
    bool Ready() const override { return Loaded; }
    bool Loading() const override { return !Loaded && (!LoadsWhenOpened || LoadStarted); }
    void StartLoading() override;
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
