#include "core/KvRecordPool.h"

#include "core/KvAddressSanitizer.h"
#include "core/KvHeapTuning.h"

#include <algorithm>
#include <new>

namespace {

constexpr std::size_t PoolGranule = 32;
constexpr std::size_t PoolClassCount = 32; // blocks up to 1024 bytes
// The blocks a list keeps for the next parse at least: room for the records of a long
// score. A thread whose records once took more keeps as many as it had in use at once,
// so that parsing a longer score again finds all its records' blocks as well (memory the
// process had already written, not new to it, and never more than the thread once held).
constexpr std::size_t PoolMinCachedBytes = std::size_t(8) << 20;

struct TPoolFreeBlock
{
    TPoolFreeBlock *Next;
};

// Trivially destructible, so that it can still be read while the thread's other
// thread-local objects are being destroyed (a record released by one of them).
struct TPoolLists
{
    TPoolFreeBlock *Head[PoolClassCount];
    std::size_t Count[PoolClassCount];
    // The blocks of the class this thread handed out and has not taken back (a block
    // released on another thread stays counted here), and the most there ever were.
    std::size_t InUse[PoolClassCount];
    std::size_t PeakInUse[PoolClassCount];
    bool bCloserArmed;
    bool bClosed; // the thread is ending: blocks go straight back to the allocator
};

constinit thread_local TPoolLists tPoolLists{};

void ReleaseAllBlocks()
{
    for (std::size_t c = 0; c < PoolClassCount; ++c) {
        TPoolFreeBlock *b = tPoolLists.Head[c];
        while (b) {
            TPoolFreeBlock *next = b->Next;
            ::operator delete(static_cast<void *>(b));
            b = next;
        }
        tPoolLists.Head[c] = nullptr;
        tPoolLists.Count[c] = 0;
    }
}

struct TPoolCloser
{
    bool bInUse = false;
    ~TPoolCloser()
    {
        ReleaseAllBlocks();
        tPoolLists.bClosed = true;
    }
};

thread_local TPoolCloser tPoolCloser;

// Under the address sanitizer every block goes straight back to the allocator, so that
// a record used after its release is still caught.
constexpr bool PoolDisabled = KvUnderAddressSanitizer;

inline std::size_t PoolClassOf(std::size_t ASize)
{
    if (PoolDisabled)
        return PoolClassCount;
    return ASize == 0 ? 0 : (ASize - 1) / PoolGranule;
}

} // namespace

void *KvRecordPool_Allocate(std::size_t ASize)
{
    const std::size_t c = PoolClassOf(ASize);
    if (c >= PoolClassCount)
        return ::operator new(ASize);
    if (++tPoolLists.InUse[c] > tPoolLists.PeakInUse[c])
        tPoolLists.PeakInUse[c] = tPoolLists.InUse[c];
    if (TPoolFreeBlock *b = tPoolLists.Head[c]) {
        tPoolLists.Head[c] = b->Next;
        --tPoolLists.Count[c];
        return b;
    }
    // Every block of a class has the class's full size, so that any of them serves.
    void *const block = ::operator new((c + 1) * PoolGranule);
    // A long score's records are written into memory new to the process once the released
    // blocks are used up: the step the heap grew by for them is marked before it is.
    KvHeapTuning_AdviseHeapGrowth();
    return block;
}

void KvRecordPool_Release(void *APtr, std::size_t ASize) noexcept
{
    if (!APtr)
        return;
    const std::size_t c = PoolClassOf(ASize);
    if (c >= PoolClassCount) {
        ::operator delete(APtr);
        return;
    }
    if (tPoolLists.InUse[c] > 0)
        --tPoolLists.InUse[c];
    if (tPoolLists.bClosed ||
        tPoolLists.Count[c] >= std::max(PoolMinCachedBytes / ((c + 1) * PoolGranule), tPoolLists.PeakInUse[c])) {
        ::operator delete(APtr);
        return;
    }
    if (!tPoolLists.bCloserArmed) {
        // The first use on this thread makes the object whose destruction frees the lists.
        tPoolCloser.bInUse = true;
        tPoolLists.bCloserArmed = true;
    }
    auto *b = static_cast<TPoolFreeBlock *>(APtr);
    b->Next = tPoolLists.Head[c];
    tPoolLists.Head[c] = b;
    ++tPoolLists.Count[c];
}
