#include "core/KvSmallVector.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using TList = TKvSmallVector<int, 2>;

std::vector<int> Items(const TList &A) { return std::vector<int>(A.begin(), A.end()); }

// Growing past the inline room, copies and moves keep the items, and a moved-from list
// is empty and usable again.
TEST(SmallVector, GrowCopyAndMove)
{
    TList a;
    for (int i = 0; i < 5; ++i)
        a.push_back(i);
    EXPECT_EQ(Items(a), (std::vector<int>{0, 1, 2, 3, 4}));
    TList b = a;
    a[0] = 9;
    EXPECT_EQ(b.front(), 0);
    const TList c = std::move(b);
    EXPECT_TRUE(b.empty());
    b.push_back(7);
    EXPECT_EQ(Items(b), std::vector<int>{7});
    EXPECT_EQ(Items(c), (std::vector<int>{0, 1, 2, 3, 4}));

    TList small = {1, 2};
    TList moved = std::move(small);
    EXPECT_TRUE(small.empty());
    EXPECT_EQ(Items(moved), (std::vector<int>{1, 2}));
    moved = c;
    EXPECT_EQ(moved, c);
    moved = TList{3};
    EXPECT_EQ(Items(moved), std::vector<int>{3});
}

// Items of the list itself as the argument stay valid while the list grows.
TEST(SmallVector, OwnItemsAsArguments)
{
    TList a = {1, 2};
    a.push_back(a[0]); // grows out of the inline room
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 1}));
    a.insert(a.end(), a.begin(), a.end());
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 1, 1, 2, 1}));
    a.assign(a.begin() + 1, a.begin() + 3);
    EXPECT_EQ(Items(a), (std::vector<int>{2, 1}));
    a.insert(a.begin(), a.back());
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 1}));
    // A stretch of the list itself inserted in its middle, the storage growing meanwhile.
    a.insert(a.begin() + 1, a.begin(), a.begin() + 2);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 1, 2, 2, 1}));
    a.insert(a.begin() + 4, a.begin() + 3, a.end());
    EXPECT_EQ(Items(a), (std::vector<int>{1, 1, 2, 2, 2, 1, 1}));
}

// Items of another list, inline or not, and of other containers, inserted anywhere.
TEST(SmallVector, InsertRangesOfOtherLists)
{
    struct Case
    {
        std::vector<int> start;
        size_t at;
        std::vector<int> items;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{}, 0, {}, {}},
        {{1}, 1, {}, {1}},
        {{}, 0, {7}, {7}},
        {{1, 2}, 2, {3}, {1, 2, 3}},           // past the inline room
        {{1, 2}, 0, {3, 4, 5}, {3, 4, 5, 1, 2}}, // in front, growing
        {{1, 2, 3}, 1, {8, 9}, {1, 8, 9, 2, 3}}, // on the heap, in the middle
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.expected));
        TList a(c.start.begin(), c.start.end());
        const TList other(c.items.begin(), c.items.end());
        const auto p = a.insert(a.begin() + c.at, other.begin(), other.end());
        EXPECT_EQ(p, a.begin() + c.at);
        EXPECT_EQ(Items(a), c.expected);
        EXPECT_EQ(Items(other), c.items);
        TList b(c.start.begin(), c.start.end());
        b.insert(b.begin() + c.at, c.items.begin(), c.items.end());
        EXPECT_EQ(Items(b), c.expected);
    }
}

TEST(SmallVector, InsertEraseResize)
{
    TList a = {1, 4};
    a.insert(a.begin() + 1, {2, 3});
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(*a.erase(a.begin() + 1), 3);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 3, 4}));
    a.erase(a.begin(), a.end());
    EXPECT_TRUE(a.empty());
    a.resize(3, 5);
    EXPECT_EQ(Items(a), (std::vector<int>{5, 5, 5}));
    a.resize(1);
    EXPECT_EQ(Items(a), std::vector<int>{5});
    a.clear();
    a.resize(2);
    EXPECT_EQ(Items(a), (std::vector<int>{0, 0}));
    EXPECT_THROW((void)a.at(2), std::out_of_range);
}

} // namespace
