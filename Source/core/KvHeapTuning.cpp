#include "core/KvHeapTuning.h"

#include "core/KvAddressSanitizer.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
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
// Room the heap is grown by at once when the tuning is applied, before a compile writes
// anything: a 20-page score's first parse and build fit in it, so that all of it comes in
// huge pages. It is only address space until it is written.
constexpr std::uintptr_t HeapReserve = std::uintptr_t(64) << 20;
// The size of a huge page: the heap's end is kept on such a boundary.
constexpr std::uintptr_t HugePageBytes = std::uintptr_t(2) << 20;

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

std::uintptr_t HugePageUp(std::uintptr_t AAddress) { return (AAddress + HugePageBytes - 1) & ~(HugePageBytes - 1); }

// Grows the heap from its end AEnd to ATarget (past AEnd, page aligned) in one step that
// writes nothing in the new room but its last page. The heap grows when a block does not
// fit in its top room, and then writes the new top's size right after that block: a block
// that takes the whole top room and the growth but the least the library leaves behind it
// puts that word in the last page of the new room; freed again, it joins the top room.
// Without padding the step ends exactly at ATarget.
void GrowHeapTo(std::uintptr_t AEnd, std::uintptr_t ATarget)
{
    // The sanitizer's allocator takes no block from the heap: the block would only be held.
    if (KvUnderAddressSanitizer || ATarget <= AEnd)
        return;
    const std::size_t topBytes = mallinfo2().keepcost; // the free room at the heap's top
    // The least the library leaves as the top behind a block: four words.
    constexpr std::size_t LeastTop = 4 * sizeof(std::size_t);
    // The block's size as the library counts it (its size word included): a multiple of
    // 16, as both the growth and the top room are.
    const std::size_t chunkBytes = (ATarget - AEnd) + topBytes - LeastTop;
    mallopt(M_TOP_PAD, 0);
    void *const block = std::malloc(chunkBytes - sizeof(std::size_t));
    // Seen from outside, so that the compiler keeps the pair that grows the heap.
    __asm__ volatile("" : : "g"(block) : "memory");
    std::free(block);
    mallopt(M_TOP_PAD, HeapTopPad);
}

// The heap's end now (0 where it cannot be read).
std::uintptr_t HeapEndNow()
{
    void *const end = sbrk(0); // the library's record of the heap's end: no system call
    return end == reinterpret_cast<void *>(-1) ? 0 : reinterpret_cast<std::uintptr_t>(end);
}

bool ApplyHeapTuning()
{
    mallopt(M_MMAP_THRESHOLD, HeapMmapThreshold);
    mallopt(M_MMAP_MAX, HeapMmapMax);
    mallopt(M_TRIM_THRESHOLD, HeapTrimThreshold);
    mallopt(M_TOP_PAD, HeapTopPad);
    const std::uintptr_t start = HeapEndNow();
    if (start != 0) {
        gHeapEndSeen.store(start, std::memory_order_relaxed);
        gHeapFloor.store(PageUp(start), std::memory_order_relaxed);
        // The room for the compiles to come, taken now and marked by the caller before
        // anything is written into it. Grown step by step instead, the heap writes into
        // each step before it is marked, and the 2 MiB window at each step's end is written
        // while part of it still lies beyond the heap: such windows take ordinary pages, a
        // fault per 4 KiB (most of a first compile's faults).
        GrowHeapTo(start, HugePageUp(start + HeapReserve));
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
    std::uintptr_t end = reinterpret_cast<std::uintptr_t>(endPtr);
    if (end == gHeapEndSeen.load(std::memory_order_relaxed))
        return; // the usual case: called for every record no released block serves
    gHeapEndSeen.store(end, std::memory_order_relaxed);
    if (end < heapFloor) {
        // Trimmed below the floor: what lay above was given back to the system, and what
        // the heap grows into there again is new.
        std::uintptr_t current = heapFloor;
        const std::uintptr_t lowered = PageUp(end);
        while (lowered < current && !gHeapFloor.compare_exchange_weak(current, lowered, std::memory_order_relaxed)) {
        }
        return;
    }
    if (end == heapFloor)
        return;
    // Any other change is looked at: a heap trimmed and grown again between two calls may
    // end below where it ended before, and the room it grew by is new to the system all
    // the same (marking what is marked already costs no more than the call).
    // The heap ends on a 2 MiB boundary again, so that its last window lies whole in it and
    // can take a huge page (what the step wrote so far is the block that made it grow).
    if (end != HugePageUp(end)) {
        GrowHeapTo(end, HugePageUp(end));
        const std::uintptr_t aligned = HeapEndNow();
        if (aligned > end) {
            gHeapEndSeen.store(aligned, std::memory_order_relaxed);
            end = aligned;
        }
    }
    // The whole heap above the floor, not only the new step: a trim and a regrowth between
    // two calls leave a part that is new to the system but below the end last seen, and a
    // window part of which was already in the heap takes huge pages only once all of it is
    // marked. The cost is that of the heap's few mappings, not of its size. A refusal (no
    // such advice on this system) leaves the ordinary pages.
    (void)madvise(reinterpret_cast<void *>(heapFloor), end - heapFloor, MADV_HUGEPAGE);
#endif
}
