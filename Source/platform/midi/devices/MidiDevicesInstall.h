// The program's MIDI output devices: the built-in synthesizer (the mapper and device 0),
// then the sequencer's ports. main installs them once, early; the sound font loads on a
// worker thread once the window has shown its pages (or at the first sound before that).
#pragma once

namespace plat::winmm {

void MidiDevices_Install();
// Ends the sound font's load when one still runs (it stops at its next read of the font)
// and waits for its thread: the program calls it before it ends, so that the loading
// thread never runs on while the process takes itself down, and the end never waits for
// the rest of the font.
void MidiDevices_WaitForLoading();

} // namespace plat::winmm
