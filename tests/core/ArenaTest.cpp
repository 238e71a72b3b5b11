#include "core/KvArena.h"

#include "core/KvAddressSanitizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

struct TArenaRecord
{
    virtual ~TArenaRecord() = default;
    int32_t Value = 0;
    static void *operator new(std::size_t ASize) { return KvArena_Allocate(ASize); }
    static void operator delete(void *APtr) noexcept { KvArena_Release(APtr); }
};

struct TBigArenaRecord : TArenaRecord
{
    char Payload[600] = {};
};

// Larger than a run takes: such a block comes from the allocator even inside a scope.
struct THugeArenaRecord : TArenaRecord
{
    char Payload[100000] = {};
};

bool IsAligned(const void *APtr) { return reinterpret_cast<std::uintptr_t>(APtr) % alignof(std::max_align_t) == 0; }

// Inside a scope, records lie end to end in the order they were made, across kinds of
// different sizes; a nested scope closing does not end the run its outer scope takes from.
TEST(Arena, RecordsMadeInAScopeLieInTheOrderMade)
{
    if (KvUnderAddressSanitizer)
        GTEST_SKIP() << "every block comes from the allocator under the address sanitizer";
    std::vector<std::unique_ptr<TArenaRecord>> records;
    {
        const TKvArenaScope scope;
        for (int32_t i = 0; i < 40; ++i) {
            if (i == 20) {
                const TKvArenaScope inner;
                records.push_back(std::make_unique<TArenaRecord>());
            } else if (i % 3 == 0)
                records.push_back(std::make_unique<TBigArenaRecord>());
            else
                records.push_back(std::make_unique<TArenaRecord>());
            records.back()->Value = i;
        }
    }
    for (size_t i = 1; i < records.size(); ++i) {
        const auto *a = reinterpret_cast<const char *>(records[i - 1].get());
        const auto *b = reinterpret_cast<const char *>(records[i].get());
        EXPECT_GT(b, a) << i;
        EXPECT_LT(b - a, 1024) << i; // the previous record and one block header
    }
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i]->Value, int32_t(i));
}

// Records outlive their scope, are released in any order and on other threads, and a
// new scope after them starts afresh; every block is aligned and holds its whole size.
TEST(Arena, RecordsOutliveTheScopeAndAreReleasedAnywhere)
{
    std::vector<std::unique_ptr<TArenaRecord>> records;
    {
        const TKvArenaScope scope;
        // Far more than one run holds.
        for (int32_t i = 0; i < 5000; ++i) {
            if (i % 1000 == 999)
                records.push_back(std::make_unique<THugeArenaRecord>());
            else if (i % 2 == 0)
                records.push_back(std::make_unique<TBigArenaRecord>());
            else
                records.push_back(std::make_unique<TArenaRecord>());
            ASSERT_TRUE(IsAligned(records.back().get()));
            records.back()->Value = i;
            if (auto *big = dynamic_cast<TBigArenaRecord *>(records.back().get()))
                std::memset(big->Payload, 0x5A, sizeof big->Payload);
        }
    }
    for (size_t i = 0; i < records.size(); ++i)
        ASSERT_EQ(records[i]->Value, int32_t(i));
    std::shuffle(records.begin(), records.end(), std::mt19937(7));
    std::vector<std::unique_ptr<TArenaRecord>> other(std::make_move_iterator(records.begin() + 2500),
                                                     std::make_move_iterator(records.end()));
    records.resize(2500);
    std::thread t([&other] { other.clear(); });
    records.clear();
    t.join();

    const TKvArenaScope again;
    auto r = std::make_unique<TBigArenaRecord>();
    EXPECT_EQ(r->Value, 0);
    EXPECT_EQ(r->Payload[599], 0);
}

// Outside any scope a record comes from the allocator; a scope open on another thread
// does not change that.
TEST(Arena, WithoutAScopeBlocksComeFromTheAllocator)
{
    std::unique_ptr<TArenaRecord> inScope;
    std::thread t([&inScope] {
        const TKvArenaScope scope;
        inScope = std::make_unique<TBigArenaRecord>();
    });
    t.join();
    auto a = std::make_unique<TBigArenaRecord>();
    auto b = std::make_unique<TArenaRecord>();
    EXPECT_TRUE(IsAligned(a.get()));
    EXPECT_TRUE(IsAligned(b.get()));
    a->Value = 1;
    b->Value = 2;
    inScope->Value = 3;
    EXPECT_EQ(a->Value + b->Value + inScope->Value, 6);
    KvArena_Release(nullptr); // ignored
}

} // namespace
