// Blocks handed out in the order they are asked for, from large runs of memory, for the
// objects a compile makes by the thousand (the symbols of the score model). The passes of
// the layout walk the symbols in the order they were made; laid end to end, a long score's
// symbols are then read as one stream instead of being spread among the smaller blocks
// that other records took from the allocator in between.
//
// A thread takes blocks from a run only while a TKvArenaScope is open on it; outside one,
// and under the address sanitizer, blocks come from the ordinary allocator. A run counts
// its live blocks and goes back to the allocator when the last is released and no scope
// takes from it any more: an object may outlive the scope and its owner, and may be
// released on another thread. A released block's room is not handed out again.
//
// A type takes its blocks from here by declaring
//     static void *operator new(std::size_t ASize) { return KvArena_Allocate(ASize); }
//     static void operator delete(void *APtr) noexcept { KvArena_Release(APtr); }
// in a base with a virtual destructor.
#pragma once

#include <cstddef>

class TKvArenaScope
{
public:
    TKvArenaScope();
    ~TKvArenaScope();
    TKvArenaScope(const TKvArenaScope &) = delete;
    TKvArenaScope &operator=(const TKvArenaScope &) = delete;

private:
    bool FOpened;
};

// A block of at least ASize bytes, aligned as the ordinary allocator aligns; throws
// std::bad_alloc like operator new.
void *KvArena_Allocate(std::size_t ASize);
// Releases a block KvArena_Allocate gave; nullptr is ignored.
void KvArena_Release(void *APtr) noexcept;
