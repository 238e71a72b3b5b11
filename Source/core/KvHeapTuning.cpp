#include "core/KvHeapTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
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

bool ApplyHeapTuning()
{
    mallopt(M_MMAP_THRESHOLD, HeapMmapThreshold);
    mallopt(M_MMAP_MAX, HeapMmapMax);
    mallopt(M_TRIM_THRESHOLD, HeapTrimThreshold);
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
}
