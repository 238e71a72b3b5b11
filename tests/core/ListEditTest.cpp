// Deleting a run of a list by start and count, on both list kinds the engine keeps.
#include "core/KvListEdit.h"
#include "core/KvSmallVector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

TEST(ListEdit, DeleteRangeClipsAndRefusesOutOfRange)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const struct
    {
        int32_t index, count;
        std::vector<int> left;
    } rows[] = {
        {1, 2, {0, 3, 4}},          // a run inside
        {0, 5, {}},                 // the whole list
        {3, -1, {0, 1, 2}},         // a negative count runs to the end
        {3, kMin, {0, 1, 2}},
        {2, 100, {0, 1}},           // a count past the end stops there
        {1, kMax, {0}},             // without overflowing the end index
        {4, 1, {0, 1, 2, 3}},       // the last item alone
        {0, 0, {0, 1, 2, 3, 4}},    // nothing to delete
        {-1, 1, {0, 1, 2, 3, 4}},   // an index before the list
        {5, 1, {0, 1, 2, 3, 4}},    // an index past the list
        {kMax, -1, {0, 1, 2, 3, 4}},
    };
    for (const auto &r : rows) {
        std::vector<int> v = {0, 1, 2, 3, 4};
        KvList_DeleteRange(v, r.index, r.count);
        EXPECT_EQ(v, r.left) << r.index << ", " << r.count;
        // The small list (past its inline room) deletes the same items.
        TKvSmallVector<int, 2> s = {0, 1, 2, 3, 4};
        KvList_DeleteRange(s, r.index, r.count);
        EXPECT_EQ(std::vector<int>(s.begin(), s.end()), r.left) << r.index << ", " << r.count;
    }
    std::vector<int> empty;
    KvList_DeleteRange(empty, 0, -1);
    EXPECT_TRUE(empty.empty());
}

} // namespace
