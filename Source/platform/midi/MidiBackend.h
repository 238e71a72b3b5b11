// The MIDI output of the platform layer: the result codes and device caps of the
// system's MIDI functions and the interface every output device stands behind. The
// engine plays through this interface only; the devices that make sound (the built-in
// synthesizer, external ports) live in midi/devices/, a library that only the program
// and the sound tests link, and tests play into the recording backend.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace plat::winmm {

// Result codes of the MIDI functions (0 is success).
using MMRESULT = uint32_t;
constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
constexpr MMRESULT MMSYSERR_ALLOCATED = 4;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_NODRIVER = 6;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT MIDIERR_STILLPLAYING = 65;
// The layer's own: the built-in synthesizer found no sound font, so it cannot sound.
constexpr MMRESULT MIDIERR_NOSOUNDFONT = 0x1001;

// The device that stands for "whichever the system chooses".
constexpr int32_t MIDI_MAPPER = -1;

// What a device tells of itself.
struct TMidiOutCaps
{
    QString Name; // at most 31 characters are shown
};

// One output device set: devices 0 .. DeviceCount() - 1, and the mapper.
class IMidiBackend
{
public:
    IMidiBackend() = default;
    virtual ~IMidiBackend() = default;
    IMidiBackend(const IMidiBackend &) = delete;
    IMidiBackend &operator=(const IMidiBackend &) = delete;

    virtual int32_t DeviceCount() const = 0;
    // False while an open would wait for the device to finish loading (the built-in
    // synthesizer's sound font): a caller that must not wait opens later.
    virtual bool Ready() const { return true; }
    // True while a device that is not Ready loads by itself, so that an open later will
    // not wait. A device whose load waits to be started (the built-in synthesizer reads its
    // sound font only once the program has shown its window, or at the first open) is
    // neither Ready nor Loading before StartLoading.
    virtual bool Loading() const { return !Ready(); }
    // Starts a load that waits to be started, on a worker thread; never waits for it.
    virtual void StartLoading() {}
    // MMSYSERR_BADDEVICEID for a device that is not there.
    virtual MMRESULT Caps(int32_t ADevice, TMidiOutCaps &ACaps) const = 0;
    // Opens a device (or MIDI_MAPPER); one at a time.
    virtual MMRESULT Open(int32_t ADevice) = 0;
    // A channel message packed in a word: status in the low byte, then the data bytes.
    virtual MMRESULT ShortMsg(uint32_t AMessage) = 0;
    // A system-exclusive message, F0 ... F7.
    virtual MMRESULT LongMsg(const QByteArray &ABytes) = 0;
    // Every note off, every controller back.
    virtual MMRESULT Reset() = 0;
    virtual MMRESULT Close() = 0;
};

} // namespace plat::winmm
