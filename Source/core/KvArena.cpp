#include "core/KvArena.h"

#include "core/KvAddressSanitizer.h"
#include "core/KvHeapTuning.h"

#include <atomic>
#include <cstdint>
#include <new>

namespace {

// Every block starts with the run it came from (nullptr: the ordinary allocator), padded
// to the allocator's alignment.
constexpr std::size_t BlockHeader = alignof(std::max_align_t);
// A run holds the symbols of about a page of score; larger blocks get one of their own.
constexpr std::size_t RunBytes = std::size_t(256) << 10;
constexpr std::size_t LargestPooled = RunBytes / 8;

// While a scope takes from a run, its count holds a large bias besides one for each
// block released; when the scope moves on it trades the bias for the number of blocks it
// handed out, so that the count reaches 0 exactly when the last live block goes.
constexpr int64_t RunBias = int64_t(1) << 40;

struct TKvArenaRun
{
    std::atomic<int64_t> Count{RunBias};
    std::size_t Used = 0;
    int64_t Handed = 0;
    alignas(std::max_align_t) unsigned char Data[1];
};

constexpr std::size_t RunDataOffset = offsetof(TKvArenaRun, Data);

struct TArenaThreadState
{
    int Depth = 0;
    TKvArenaRun *Run = nullptr;
};

constinit thread_local TArenaThreadState tArena{};

// Under the address sanitizer every block comes from the allocator, so that an object
// used after its release is still caught.
constexpr bool ArenaDisabled = KvUnderAddressSanitizer;

void FreeRun(TKvArenaRun *ARun)
{
    ARun->~TKvArenaRun();
    ::operator delete(static_cast<void *>(ARun));
}

// The scope stops taking from its run: from now on the run lives as long as its blocks.
void RetireRun(TKvArenaRun *ARun)
{
    if (ARun && ARun->Count.fetch_sub(RunBias - ARun->Handed, std::memory_order_acq_rel) == RunBias - ARun->Handed)
        FreeRun(ARun);
}

void *HeapBlock(std::size_t ASize)
{
    auto *p = static_cast<unsigned char *>(::operator new(ASize + BlockHeader));
    *reinterpret_cast<TKvArenaRun **>(p) = nullptr;
    return p + BlockHeader;
}

} // namespace

TKvArenaScope::TKvArenaScope() : FOpened(!ArenaDisabled)
{
    if (FOpened)
        ++tArena.Depth;
}

TKvArenaScope::~TKvArenaScope()
{
    if (!FOpened)
        return;
    if (--tArena.Depth == 0) {
        RetireRun(tArena.Run);
        tArena.Run = nullptr;
    }
}

void *KvArena_Allocate(std::size_t ASize)
{
    if (tArena.Depth == 0 || ASize > LargestPooled)
        return HeapBlock(ASize);
    const std::size_t need = (ASize + BlockHeader + BlockHeader - 1) / BlockHeader * BlockHeader;
    TKvArenaRun *run = tArena.Run;
    if (!run || run->Used + need > RunBytes - RunDataOffset) {
        RetireRun(run);
        void *const memory = ::operator new(RunBytes);
        // Before the run is written, should it have grown the heap.
        KvHeapTuning_AdviseHeapGrowth();
        run = new (memory) TKvArenaRun;
        tArena.Run = run;
    }
    unsigned char *p = run->Data + run->Used;
    run->Used += need;
    ++run->Handed;
    *reinterpret_cast<TKvArenaRun **>(p) = run;
    return p + BlockHeader;
}

void KvArena_Release(void *APtr) noexcept
{
    if (!APtr)
        return;
    unsigned char *p = static_cast<unsigned char *>(APtr) - BlockHeader;
    TKvArenaRun *run = *reinterpret_cast<TKvArenaRun **>(p);
    if (!run) {
        ::operator delete(static_cast<void *>(p));
        return;
    }
    if (run->Count.fetch_sub(1, std::memory_order_acq_rel) == 1)
        FreeRun(run);
}
