/*
 * Presents several backends as one run of numbered devices and passes each call on to the backend
 * concerned. Opening turns a device number into a backend and its local number, and hands out a
 * handle naming that backend's position in the list. Messages, reset and close then find the
 * backend by handle alone. The installed list is shared by all these functions, so a handle is
 * meaningful only for the list it was opened on.
 */
#include "platform/midi/MidiDevices.h"

#include <algorithm>

namespace plat::winmm {

namespace {

// A local static is built at first use, so the list exists even if it is needed while other
// statics are being set up.
TMidiBackendList &InstalledMidiBackends()
{
    static TMidiBackendList list;
    return list;
}

// The backend behind a handle (index + 1), or nullptr.
IMidiBackend *MidiBackendOfHandle(HMIDIOUT AHandle)
{
    const TMidiBackendList &list = InstalledMidiBackends();
    // With two backends, handles 1 and 2 are valid; 0 means nothing is open.
    if (AHandle == 0 || AHandle > list.size())
        return nullptr;
    return list[AHandle - 1].get();
}

} // namespace

void MidiBackends_Install(TMidiBackendList ABackends)
{
    // Null entries go first, since the loops here call through each pointer without a check.
    std::erase(ABackends, nullptr);
    InstalledMidiBackends() = std::move(ABackends);
}

const TMidiBackendList &MidiBackends_Installed()
{
    return InstalledMidiBackends();
}

bool MidiBackends_Ready()
{
    const TMidiBackendList &list = InstalledMidiBackends();
    // An empty list counts as ready, as all_of is true for no elements.
    return std::all_of(list.begin(), list.end(), [](const auto &b) { return b->Ready(); });
}

bool MidiBackends_ReadySoon()
{
    const TMidiBackendList &list = InstalledMidiBackends();
    return std::all_of(list.begin(), list.end(), [](const auto &b) { return b->Ready() || b->Loading(); });
}

void MidiBackends_StartLoading()
{
    for (const auto &b : InstalledMidiBackends())
        b->StartLoading();
}

uint32_t midiOutGetNumDevs()
{
    uint32_t n = 0;
    // The clamp keeps a negative count from wrapping to a huge unsigned number.
    for (const auto &b : InstalledMidiBackends())
        n += uint32_t(std::max(b->DeviceCount(), 0));
    return n;
}

MMRESULT midiOutGetDevCaps(int32_t ADevice, TMidiOutCaps &ACaps)
{
    if (ADevice == MIDI_MAPPER) {
        const TMidiBackendList &list = InstalledMidiBackends();
        // Asks for device 0 because a backend's Caps need not accept the mapper's -1.
        return list.empty() ? MMSYSERR_BADDEVICEID : list.front()->Caps(0, ACaps);
    }
    int32_t d = ADevice;
    for (const auto &b : InstalledMidiBackends()) {
        if (d < 0)
            break;
        if (d < b->DeviceCount())
            return b->Caps(d, ACaps);
        // Makes the number local to the next backend. With counts 2 and 3, device 3 becomes 1 and
        // is the second backend's device 1.
        d -= std::max(b->DeviceCount(), 0);
    }
    return MMSYSERR_BADDEVICEID;
}

MMRESULT midiOutOpen(HMIDIOUT &AHandle, int32_t ADevice)
{
    AHandle = 0;
    const TMidiBackendList &list = InstalledMidiBackends();
    if (list.empty())
        return ADevice == MIDI_MAPPER ? MMSYSERR_NODRIVER : MMSYSERR_BADDEVICEID;
    if (ADevice == MIDI_MAPPER) {
        // The mapper is passed on as it is, leaving the choice of device to the first backend; the
        // others are not tried if it fails.
        const MMRESULT r = list.front()->Open(MIDI_MAPPER);
        if (r == MMSYSERR_NOERROR)
            AHandle = 1;
        return r;
    }
    int32_t d = ADevice;
    for (size_t i = 0; i < list.size() && d >= 0; ++i) {
        const int32_t n = std::max(list[i]->DeviceCount(), 0);
        if (d < n) {
            const MMRESULT r = list[i]->Open(d);
            // The handle names the backend, not the device: two devices of one backend would give
            // the same handle, which fits the rule of one open device at a time.
            if (r == MMSYSERR_NOERROR)
                AHandle = HMIDIOUT(i + 1);
            return r;
        }
        d -= n;
    }
    return MMSYSERR_BADDEVICEID;
}

MMRESULT midiOutShortMsg(HMIDIOUT AHandle, uint32_t AMessage)
{
    IMidiBackend *b = MidiBackendOfHandle(AHandle);
    return b ? b->ShortMsg(AMessage) : MMSYSERR_INVALHANDLE;
}

MMRESULT midiOutLongMsg(HMIDIOUT AHandle, const QByteArray &ABytes)
{
    IMidiBackend *b = MidiBackendOfHandle(AHandle);
    return b ? b->LongMsg(ABytes) : MMSYSERR_INVALHANDLE;
}

MMRESULT midiOutReset(HMIDIOUT AHandle)
{
    IMidiBackend *b = MidiBackendOfHandle(AHandle);
    return b ? b->Reset() : MMSYSERR_INVALHANDLE;
}

MMRESULT midiOutClose(HMIDIOUT AHandle)
{
    // The handle comes by value, so the caller's variable keeps its old number after closing.
    IMidiBackend *b = MidiBackendOfHandle(AHandle);
    return b ? b->Close() : MMSYSERR_INVALHANDLE;
}

} // namespace plat::winmm
