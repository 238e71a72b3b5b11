// The score model's records of the rules check.
#pragma once

#include <cstdint>

#include "core/MyUtils.Range.h"

struct TrecVyx4RulesCheckItem_LyricVerseSize
{
    int32_t VerseCount = 0;
    int32_t LyricCount = 0;
};

// Two verses of one verse number that cover the same notes, and the notes they share.
struct TrecVyx4RulesCheckItem_LyricOverlap
{
    int32_t VerseIndex1 = -1;
    int32_t VerseIndex2 = -1;
    TQvRange BasicIndexRange = TQvRange::Invalid();
};
