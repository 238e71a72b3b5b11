// The repeat symbols of a song for the play order, free functions over the score model.
// Only part 0 of each system line is looked at.
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// The repeat symbols of a stretch (of a song); invalid when it has none.
TrecVyx5RepeatSymbolArray ScanRepeatSymbol_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ASystemMeasureRange);
TrecVyx5RepeatSymbolArray Song_ScanRepeatSymbol(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex);
// The system measure a repeat symbol belongs to, judged by its x on its line: a
// symbol at a measure start belongs to the measure after it, one at a measure end to
// the measure before it; -1 for none.
int32_t GetSystemMeasureIndexForRepeatSymbol_FromBasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                                            bool bThisSymbolIsAtMeasureEnd,
                                                            const TQvRange &ASystemMeasureRange);
int32_t GetSystemMeasureIndexForRepeatSymbol_FromAttachIndex(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                                                             bool bThisSymbolIsAtMeasureEnd,
                                                             const TQvRange &ASystemMeasureRange);
int32_t GetMeasureIndexForRepeatSymbol_FromX(const TVyx4SimpleBuffer &AModel, int32_t ALineIndex,
                                             bool bThisSymbolIsAtMeasureEnd,
                                             bool &bSymbolAtMeasureStartButPosXAtLineEnd,
                                             bool &bSymbolAtMeasureEndButPosXAtLineStart, float APosX);
bool SystemLineIncludeRepeatDots(const TVyx4SimpleBuffer &AModel, int32_t ASystemLine);
// The lyric verses over the part-0 measures of the range; 0 for an invalid range or
// one whose system lines are not all single-part.
int32_t GetLyricVerseCountFromSystemMeasureRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ASystemMeasureRange);
