/*
 * Stands in for a real output device by appending each accepted call to one list, which a test
 * reads back afterwards. Opening can first go through a simulated load, then applies the checks a
 * device would make. Messages, reset and close work only between a successful open and the close,
 * and leave no record otherwise.
 */
#include "platform/midi/RecordingBackend.h"

#include <chrono>
#include <thread>

namespace plat::winmm {

int32_t TRecordingMidiBackend::DeviceCount() const
{
    return int32_t(DeviceNames.size());
}

MMRESULT TRecordingMidiBackend::Caps(int32_t ADevice, TMidiOutCaps &ACaps) const
{
    if (ADevice < 0 || ADevice >= DeviceCount())
        return MMSYSERR_BADDEVICEID;
    ACaps.Name = DeviceNames[ADevice];
    return MMSYSERR_NOERROR;
}

void TRecordingMidiBackend::StartLoading()
{
    // Only raises a flag and starts no thread; Loaded must then be set from outside.
    if (LoadsWhenOpened && !Loaded)
        LoadStarted = true;
}

MMRESULT TRecordingMidiBackend::Open(int32_t ADevice)
{
    // Nobody has started the load, so the open does it itself and the wait below ends at once.
    if (LoadsWhenOpened && !Loaded && !LoadStarted) {
        ++LoadsByOpen;
        Loaded = true;
    }
    // Polls in steps of about 1 ms. Running out of time returns before anything is recorded.
    for (int waited = 0; !Loaded; ++waited) {
        if (waited >= OpenWaitLimitMs)
            return MMSYSERR_NODRIVER;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Recorded ahead of the checks, so a refused open shows up in Records too.
    Records.push_back({rkOpen, ADevice, 0, {}});
    // Checked before the device number, so a second open gives ALLOCATED even for a bad device.
    if (FOpen)
        return MMSYSERR_ALLOCATED;
    if (ADevice != MIDI_MAPPER && (ADevice < 0 || ADevice >= DeviceCount()))
        return MMSYSERR_BADDEVICEID;
    if (ADevice == MIDI_MAPPER && DeviceCount() == 0)
        return MMSYSERR_NODRIVER;
    if (OpenResult != MMSYSERR_NOERROR)
        return OpenResult;
    FOpen = true;
    return MMSYSERR_NOERROR;
}

MMRESULT TRecordingMidiBackend::ShortMsg(uint32_t AMessage)
{
    if (!FOpen)
        return MMSYSERR_INVALHANDLE;
    Records.push_back({rkShort, 0, AMessage, {}});
    return MMSYSERR_NOERROR;
}

MMRESULT TRecordingMidiBackend::LongMsg(const QByteArray &ABytes)
{
    if (!FOpen)
        return MMSYSERR_INVALHANDLE;
    Records.push_back({rkLong, 0, 0, ABytes});
    return MMSYSERR_NOERROR;
}

MMRESULT TRecordingMidiBackend::Reset()
{
    if (!FOpen)
        return MMSYSERR_INVALHANDLE;
    Records.push_back({rkReset, 0, 0, {}});
    return MMSYSERR_NOERROR;
}

MMRESULT TRecordingMidiBackend::Close()
{
    if (!FOpen)
        return MMSYSERR_INVALHANDLE;
    Records.push_back({rkClose, 0, 0, {}});
    // Records are kept, so a test can still read them after closing.
    FOpen = false;
    return MMSYSERR_NOERROR;
}

std::vector<uint32_t> TRecordingMidiBackend::ShortMessages() const
{
    std::vector<uint32_t> out;
    for (const TRecord &r : Records)
        if (r.Kind == rkShort)
            out.push_back(r.Message);
    return out;
}

} // namespace plat::winmm
