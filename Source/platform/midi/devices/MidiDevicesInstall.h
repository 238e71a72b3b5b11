// The program's MIDI output devices: the built-in synthesizer (the mapper and device 0),
// then the sequencer's ports. main installs them once, early, which also starts loading
// the sound font so that the first open does not wait long.
#pragma once

namespace plat::winmm {

void MidiDevices_InstallAndStartLoading();
// Waits for the sound font's load to end: the program calls it before it ends, so that
// the loading thread never runs on while the process takes itself down (a window closed
// during the load).
void MidiDevices_WaitForLoading();

} // namespace plat::winmm
