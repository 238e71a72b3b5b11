#include "core/KvHeapTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#endif

namespace {

#if defined(__GLIBC__)
// Setting either value turns off the library's own adjustment of both, which raises the
// mapping limit only after a mapped block has been freed and keeps the top room at twice it.
constexpr int HeapMmapThreshold = 32 << 20; // the largest the library accepts on 64-bit
// Larger blocks are not mapped either: the parsed attachment items of an 80-page score
// alone take more than the largest threshold, and a block mapped afresh on every compile
// costs a page fault for each 4 KiB of it (most of such a compile's time). From the heap,
// a block freed at its top is still given back past the trim threshold below.
constexpr int HeapMmapMax = 0;
// Twice what an 80-page score's parse and model take together: more stays with the
// process only after a larger score, and is given back once the room at the top exceeds it.
constexpr int HeapTrimThreshold = 96 << 20;
// The heap grows by at least this much beyond the block that needs the room. The room is
// only address space until it is written (no memory is taken for it), and a step this
// large holds whole 2 MiB windows that are still untouched when they are marked for huge
// pages; with the library's default (128 KiB) every step would be written before it is
// marked. The room kept at the top when the heap is trimmed is this much too, far below
// the trim threshold.
constexpr int HeapTopPad = 32 << 20;

// The heap's end when the tuning was applied: what lies below was written by the start-up
// and is left as it is. 0 until then.
std::atomic<std::uintptr_t> gHeapFloor{0};
// The heap's end the last call saw.
std::atomic<std::uintptr_t> gHeapEndSeen{0};

std::uintptr_t PageUp(std::uintptr_t AAddress)
{
    static const auto pageBytes = std::uintptr_t(sysconf(_SC_PAGESIZE));
    return (AAddress + pageBytes - 1) & ~(pageBytes - 1);
}

bool ApplyHeapTuning()
{
    mallopt(M_MMAP_THRESHOLD, HeapMmapThreshold);
    mallopt(M_MMAP_MAX, HeapMmapMax);
    mallopt(M_TRIM_THRESHOLD, HeapTrimThreshold);
    mallopt(M_TOP_PAD, HeapTopPad);
    void *const end = sbrk(0);
    if (end != reinterpret_cast<void *>(-1)) {
        const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(end);
        gHeapEndSeen.store(start, std::memory_order_relaxed);
        gHeapFloor.store(PageUp(start), std::memory_order_relaxed);
    }
    return true;
}
#endif

} // namespace

void KvHeapTuning_KeepCompileBlocks()
{
#if defined(__GLIBC__)
    static const bool applied = ApplyHeapTuning();
    (void)applied;
#endif
    // A compile starts: a heap trimmed since the last look is seen before it grows again.
    KvHeapTuning_AdviseHeapGrowth();
}

void KvHeapTuning_AdviseHeapGrowth()
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    const std::uintptr_t heapFloor = gHeapFloor.load(std::memory_order_relaxed);
    if (heapFloor == 0)
        return;
    // sbrk(0) reads the library's record of the heap's end: no system call.
    void *const endPtr = sbrk(0);
    if (endPtr == reinterpret_cast<void *>(-1))
        return;
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(endPtr);
    if (end == gHeapEndSeen.load(std::memory_order_relaxed))
        return; // the usual case: called for every record no released block serves
    const std::uintptr_t seen = gHeapEndSeen.exchange(end, std::memory_order_relaxed);
    if (end < heapFloor) {
        // Trimmed below the floor: what lay above was given back to the system, and what
        // the heap grows into there again is new.
        std::uintptr_t current = heapFloor;
        const std::uintptr_t lowered = PageUp(end);
        while (lowered < current && !gHeapFloor.compare_exchange_weak(current, lowered, std::memory_order_relaxed)) {
        }
        return;
    }
    if (end <= seen || end == heapFloor)
        return; // not grown (a trimmed heap is marked again when it grows)
    // The whole heap above the floor, not only the new step: a trim and a regrowth between
    // two calls leave a part that is new to the system but below the end last seen, and a
    // window part of which was already in the heap takes huge pages only once all of it is
    // marked. The cost is that of the heap's few mappings, not of its size. A refusal (no
    // such advice on this system) leaves the ordinary pages.
    (void)madvise(reinterpret_cast<void *>(heapFloor), end - heapFloor, MADV_HUGEPAGE);
#endif
}
