// The millisecond clock of the playback and its sleep. Tests replace the system clock by
// a fake one they step by hand, so that timing code runs the same on every machine.
#pragma once

#include <cstdint>

namespace plat {

// Milliseconds since an arbitrary start (wraps after about 49 days, as 32 bits do).
uint32_t GetTickCount();
// Blocks for AMilliseconds; on the fake clock it advances the clock instead.
void Sleep(uint32_t AMilliseconds);

// ---- Test hook: a fake clock that moves only when told.
// Switches to the fake clock, standing at AStart, or back to the system clock.
void FakeClock_Install(uint32_t AStart = 0);
void FakeClock_Remove();
bool FakeClock_Installed();
// Moves the fake clock on (nothing on the system clock).
void FakeClock_Advance(uint32_t AMilliseconds);
// The milliseconds Sleep was asked for since the fake clock was installed.
uint64_t FakeClock_SleptTotal();

} // namespace plat
