/*
 * Looks up a number by linear scan, so duplicates yield the lowest index.
 */
#include "core/MyUtils.Range.h"

#include <cstddef>

int32_t IntegerArray_IndexOf(const std::vector<int32_t> &AArray, int32_t AValue)
{
    for (size_t i = 0; i < AArray.size(); ++i)
        if (AArray[i] == AValue)
            return int32_t(i);
    return -1;
}
