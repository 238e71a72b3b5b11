// Edits of index-addressed lists that the list units of the engine share.
#pragma once

#include <algorithm>
#include <cstdint>

// Deletes ACount items from AIndex on (to the end for a negative count, clipped at the
// end for a count past it). An index outside the list or a count of 0 deletes nothing.
// The list is a std::vector or anything with its size, begin and range erase.
template <class TList>
void KvList_DeleteRange(TList &AList, int32_t AIndex, int32_t ACount)
{
    const int64_t last = int64_t(AList.size()) - 1;
    if (AIndex < 0 || AIndex > last || ACount == 0)
        return;
    const int64_t end = ACount < 0 ? last : std::min<int64_t>(int64_t(AIndex) + ACount - 1, last);
    if (end < AIndex)
        return;
    AList.erase(AList.begin() + AIndex, AList.begin() + end + 1);
}
