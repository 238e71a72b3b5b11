// Searches of lists kept in order that the engine's scans share.
#pragma once

#include <algorithm>
#include <cstddef>

// The position of the first item whose key is beyond AValue (std::upper_bound's) in a list
// whose keys never fall. AHint holds the answer of the last search and takes this one's: a
// scan that asks in order finds its answer there or one further on at once, and only
// otherwise is the whole list searched, which on a long list reads items from all over it.
// A hint outside the list is only a miss.
template <class TList, class TValue, class TKeyOf>
std::size_t KvSorted_UpperBoundFrom(const TList &AList, const TValue &AValue, std::size_t &AHint, TKeyOf AKeyOf)
{
    const std::size_t n = AList.size();
    const auto isAnswer = [&](std::size_t k) {
        return (k == 0 || !(AValue < AKeyOf(AList[k - 1]))) && (k == n || AValue < AKeyOf(AList[k]));
    };
    std::size_t k = AHint;
    if (k > n || !isAnswer(k)) {
        if (k < n && isAnswer(k + 1))
            ++k;
        else
            k = std::size_t(std::upper_bound(AList.begin(), AList.end(), AValue,
                                             [&AKeyOf](const TValue &v, const auto &AItem) { return v < AKeyOf(AItem); }) -
                            AList.begin());
    }
    AHint = k;
    return k;
}
