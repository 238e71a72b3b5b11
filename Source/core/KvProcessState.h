// The one order in which the process-wide records are brought to their start-up state.
// The program's start and the tests' fixture both call it, so a new record gets its
// place here once.
#pragma once

// Resets every process-wide record: the music font first (it holds private families of
// the font registry), then the program folder, the font registry, and the records that
// read the program folder after it (view status, options).
void KvResetProcessState();
