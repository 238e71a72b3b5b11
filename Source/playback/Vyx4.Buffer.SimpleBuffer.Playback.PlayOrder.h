// The play order of a song from its repeat symbols, a free function over the score model.
// Only part 0 of each system line is looked at.
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// The play order of a song: its whole system-measure range once when nothing repeats.
TrecVyx5RepeatRangeArray Song_GetRepeatRangeArray(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex);

// The repeat pattern that makes the song's play order, from its repeat symbols sorted and
// checked; false when the song has none or they fit no pattern (then it plays once through).
bool Song_GetRepeatPattern(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex, TVyx5RepeatPatternType &APattern,
                           TrecVyx5RepeatPieceArray &APieces);
