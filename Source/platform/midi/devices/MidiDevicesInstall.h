// The program's MIDI output devices: the built-in synthesizer (the mapper and device 0),
// then the sequencer's ports. main installs them once, early, which also starts loading
// the sound font so that the first open does not wait long.
#pragma once

namespace plat::winmm {

void MidiDevices_InstallAndStartLoading();

} // namespace plat::winmm
