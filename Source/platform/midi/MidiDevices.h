// The process-wide set of MIDI output devices and the system's MIDI functions over it.
// Each installed backend brings its devices; they are numbered one after the other in
// the order installed, and the mapper (MIDI_MAPPER) is the first backend's. The program
// installs the built-in synthesizer and the sequencer's ports (midi/devices/); tests
// install a recording backend. A handle is 0 while nothing is open.
#pragma once

#include "platform/midi/MidiBackend.h"

#include <memory>
#include <vector>

namespace plat::winmm {

using HMIDIOUT = uintptr_t;

using TMidiBackendList = std::vector<std::shared_ptr<IMidiBackend>>;

// Replaces the whole set (an empty list leaves no device at all).
void MidiBackends_Install(TMidiBackendList ABackends);
const TMidiBackendList &MidiBackends_Installed();
// True when no installed backend would make an open wait.
bool MidiBackends_Ready();
// True when every installed backend that is not Ready loads by itself: waiting (without
// opening) ends in a state where an open does not wait. False when one's load waits to be
// started (MidiBackends_StartLoading) or to be opened.
bool MidiBackends_ReadySoon();
// Starts every load that waits to be started (the sound font), each on its own thread.
void MidiBackends_StartLoading();

uint32_t midiOutGetNumDevs();
MMRESULT midiOutGetDevCaps(int32_t ADevice, TMidiOutCaps &ACaps);
// AHandle is 0 unless the open succeeds.
MMRESULT midiOutOpen(HMIDIOUT &AHandle, int32_t ADevice);
MMRESULT midiOutShortMsg(HMIDIOUT AHandle, uint32_t AMessage);
MMRESULT midiOutLongMsg(HMIDIOUT AHandle, const QByteArray &ABytes);
MMRESULT midiOutReset(HMIDIOUT AHandle);
MMRESULT midiOutClose(HMIDIOUT AHandle);

} // namespace plat::winmm
