#include "core/KvRecordPool.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A record kind that takes its blocks from the pool, as the parse records do.
struct TPooledRecord
{
    virtual ~TPooledRecord() = default;
    int32_t Value = 0;
    static void *operator new(std::size_t ASize) { return KvRecordPool_Allocate(ASize); }
    static void operator delete(void *APtr, std::size_t ASize) noexcept { KvRecordPool_Release(APtr, ASize); }
};

struct TLargePooledRecord : TPooledRecord
{
    char Payload[700] = {};
};

// A block is written over its whole size, whatever block of its size class it reuses.
TEST(RecordPool, BlocksOfOneSizeClassServeEachOtherAndHoldTheirSize)
{
    std::vector<void *> blocks;
    for (std::size_t size : {1u, 31u, 32u, 33u, 100u, 784u, 1024u, 1025u, 5000u}) {
        void *p = KvRecordPool_Allocate(size);
        ASSERT_NE(p, nullptr);
        std::memset(p, 0xAB, size);
        KvRecordPool_Release(p, size);
        // Any size of the same class may take the released block; it must hold the new size.
        void *q = KvRecordPool_Allocate(size);
        std::memset(q, 0xCD, size);
        blocks.push_back(q);
        KvRecordPool_Release(q, size);
    }
    KvRecordPool_Release(nullptr, 64); // ignored
}

// Records of different kinds made and released through their base in any order, many
// more than the pool keeps, and on several threads (a block released on another thread
// than it was made on).
TEST(RecordPool, RecordsOfSeveralKindsReleasedThroughTheirBase)
{
    std::vector<std::unique_ptr<TPooledRecord>> records;
    for (int32_t i = 0; i < 20000; ++i) {
        if (i % 3 == 0)
            records.push_back(std::make_unique<TLargePooledRecord>());
        else
            records.push_back(std::make_unique<TPooledRecord>());
        records.back()->Value = i;
    }
    for (int32_t i = 0; i < int32_t(records.size()); ++i)
        EXPECT_EQ(records[size_t(i)]->Value, i);
    // Released in pieces: half here, half on another thread.
    std::vector<std::unique_ptr<TPooledRecord>> other(std::make_move_iterator(records.begin() + 10000),
                                                      std::make_move_iterator(records.end()));
    records.resize(10000);
    std::thread t([&other] {
        other.clear();
        auto r = std::make_unique<TLargePooledRecord>();
        r->Value = 1;
        EXPECT_EQ(r->Value, 1);
    });
    t.join();
    records.clear();
    auto again = std::make_unique<TLargePooledRecord>();
    EXPECT_EQ(again->Value, 0);
    EXPECT_EQ(again->Payload[699], 0);
}

#if defined(__GLIBC__)
// A thread whose records once took more blocks than the lists keep by default keeps them
// all for the next parse: released, they stay with the thread rather than going back to
// the allocator, and making as many again takes none from the allocator. (On a thread of
// its own, which starts with empty lists and frees them when it ends.)
TEST(RecordPool, AThreadKeepsTheBlocksItsRecordsOnceTookForTheNextParse)
{
    std::thread t([] {
        const auto heapInUse = [] { return double(mallinfo2().uordblks); };
        // Well over the few megabytes kept by default (blocks of the largest class).
        constexpr int32_t Count = 30000;
        std::vector<std::unique_ptr<TLargePooledRecord>> records;
        records.reserve(Count);
        for (int32_t i = 0; i < Count; ++i)
            records.push_back(std::make_unique<TLargePooledRecord>());
        const double made = heapInUse();
        records.clear();
        const double released = heapInUse();
        EXPECT_GT(released, made - double(Count) * 64.0) << "released blocks went back to the allocator";
        for (int32_t i = 0; i < Count; ++i) {
            records.push_back(std::make_unique<TLargePooledRecord>());
            records.back()->Value = i;
        }
        EXPECT_LT(heapInUse(), made + double(Count) * 64.0) << "the second parse took new blocks";
        EXPECT_EQ(records.back()->Value, Count - 1);
    });
    t.join();
}
#endif

} // namespace
