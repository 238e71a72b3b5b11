// The hinted search of a list kept in order answers as std::upper_bound does, whatever the
// hint and the order of the questions.
#include "core/KvSortedSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

TEST(SortedSearchTest, AnswersAsUpperBoundWhateverTheHint)
{
    // Runs of equal keys, a gap, and keys at both ends of the questions.
    const std::vector<int> keys = {2, 2, 2, 5, 7, 7, 10, 11, 11, 20};
    const auto keyOf = [](int AKey) { return AKey; };
    const std::vector<int> questions = {0, 1, 2, 3, 5, 6, 7, 7, 8, 10, 11, 19, 20, 25,  // in order
                                        25, 11, 2, 0, 7, 6, 20, 3, 3, 10, 1, 11, 5}; // jumping about
    for (std::size_t start : {std::size_t(0), std::size_t(4), keys.size(), keys.size() + 1, std::size_t(1000)}) {
        std::size_t hint = start;
        for (int q : questions) {
            const std::size_t expected = std::size_t(std::upper_bound(keys.begin(), keys.end(), q) - keys.begin());
            EXPECT_EQ(KvSorted_UpperBoundFrom(keys, q, hint, keyOf), expected) << "question " << q << ", first hint " << start;
            EXPECT_EQ(hint, expected);
        }
    }
    std::size_t hint = 3;
    EXPECT_EQ(KvSorted_UpperBoundFrom(std::vector<int>{}, 4, hint, keyOf), 0u);
}
