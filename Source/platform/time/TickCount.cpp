/*
 * Serves milliseconds and sleep from the steady clock or, while the one shared state marks it
 * installed, from a fake clock that sleeping moves on without blocking.
 */
#include "platform/time/TickCount.h"

#include <chrono>
#include <thread>

namespace plat {

namespace {

struct TFakeClockState
{
    bool Installed = false;
    uint32_t Now = 0;
    uint64_t Slept = 0;
};

TFakeClockState &FakeClockState()
{
    static TFakeClockState s;
    return s;
}

} // namespace

uint32_t GetTickCount()
{
    const TFakeClockState &fake = FakeClockState();
    if (fake.Installed)
        return fake.Now;
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so an unsigned 32-bit difference of two readings stays right
    // across one wrap: 5 - 4294967290 gives 11.
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void Sleep(uint32_t AMilliseconds)
{
    TFakeClockState &fake = FakeClockState();
    if (fake.Installed) {
        fake.Now += AMilliseconds;
        fake.Slept += AMilliseconds;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(AMilliseconds));
}

void FakeClock_Install(uint32_t AStart)
{
    // Installing again restarts the slept total at 0, and removal clears it too, so read it before
    // removing.
    FakeClockState() = {true, AStart, 0};
}

void FakeClock_Remove()
{
    FakeClockState() = {};
}

bool FakeClock_Installed()
{
    return FakeClockState().Installed;
}

void FakeClock_Advance(uint32_t AMilliseconds)
{
    TFakeClockState &fake = FakeClockState();
    if (fake.Installed)
        fake.Now += AMilliseconds;
}

uint64_t FakeClock_SleptTotal()
{
    return FakeClockState().Slept;
}

} // namespace plat
