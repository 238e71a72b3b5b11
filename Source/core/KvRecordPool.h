// Blocks for records that are made and released by the thousand on every parse of the
// score text (a parse record per note, barline and Return). Released blocks wait on a
// list of their size for the next parse instead of going back to the allocator: a long
// score's records then cost no allocator search to make and no merging of free blocks to
// release, and the next parse finds them in the memory just left warm.
//
// Sizes are rounded up to a multiple of 32 bytes; larger sizes than the largest class go
// to the ordinary allocator. Each thread keeps lists of its own (a block may be released
// on another thread than it was made on). A list keeps a few megabytes, or as many blocks
// as the thread's records of that size once took at the same time if that is more; blocks
// beyond that go back to the allocator, and a thread's lists are freed when it ends.
//
// A record type takes its blocks from here by declaring
//     static void *operator new(std::size_t ASize) { return KvRecordPool_Allocate(ASize); }
//     static void operator delete(void *APtr, std::size_t ASize) noexcept { KvRecordPool_Release(APtr, ASize); }
// in a base with a virtual destructor; the size passed is then that of the derived kind.
#pragma once

#include <cstddef>

// A block of at least ASize bytes, aligned as the ordinary allocator aligns; throws
// std::bad_alloc like operator new.
void *KvRecordPool_Allocate(std::size_t ASize);
// Releases a block that KvRecordPool_Allocate gave for the same size; nullptr is ignored.
void KvRecordPool_Release(void *APtr, std::size_t ASize) noexcept;
