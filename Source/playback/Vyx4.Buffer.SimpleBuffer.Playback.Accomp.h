// The accompaniment ranges of a song for playback, free functions over the score model.
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// ---- accompaniment ranges for playback,
// scanned on the part-0 line of every system line; branch attachments with one bracket
// count only with bWithAttachBranch. -1 for none, or when the index has no line.
int32_t FindAccompMarker_WithinLine(const TVyx4SimpleBuffer &AModel, int32_t from, bool bBackward, bool bFindStart,
                                    bool bFindEnd);
int32_t FindAccompStart_WithinLine(const TVyx4SimpleBuffer &AModel, int32_t from, bool bWithAttachBranch);
// The earliest of a ")", the measure before a right-bracket branch and a right-repeat
// barline at or after from.
int32_t FindAccompEnd_WithinLine(const TVyx4SimpleBuffer &AModel, int32_t from, bool bWithAttachBranch);
bool MeasureEndsWithBarline_RepeatEnd(const TVyx4SimpleBuffer &AModel, int32_t AMeasure);
// Appends the line's accompaniment ranges (markers included); false for a line without
// symbols or measures.
bool AccompRangeArrayForPlay_ScanLine(const TVyx4SimpleBuffer &AModel, int32_t ALine, bool bThisLineStartsWithAccomp,
                                      bool &bNextLineStartsWithAccomp, TArrayOfTQvRange &AAccompRangeArrayForPlay,
                                      bool bWithAttachBranch);
// Rebuilds AccompMarkerRangeArrayForPlay for the song.
void Song_GetAccompRangeArrayForPlay(TVyx4SimpleBuffer &AModel, int32_t ASongIndex, bool bWithAttachBranch);
