// The program's MIDI output devices: the built-in synthesizer (the mapper and device 0),
// then the sequencer's ports. main installs them once, early; the sound font loads only
// when the first sound opens the synthesizer.
#pragma once

namespace plat::winmm {

void MidiDevices_Install();
// Waits for the sound font's load to end when one was started: the program calls it
// before it ends, so that the loading thread never runs on while the process takes itself
// down.
void MidiDevices_WaitForLoading();

} // namespace plat::winmm
