// Edit planners of the score model: long rests. Each is a free function over a const model
// that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// ---- long rests: a multi-measure rest is an inside-measure
// attach text "{ims:AType,length,AText}" hung on the symbol nearest the middle of the
// covered symbols, which are hidden. AType 0 is the long rest; the free rest (1) and
// the measure repeat (2) are planned the same way.
bool LongRest_CanAdd_CaretOrSelection(const TVyx4SimpleBuffer &AModel, const QString &AText,
                                      TVyx4ABCTextReplaceItems &TextReplaceItems, TrecVyx4Selection &NewSelection,
                                      int32_t AType = 0);
// The measure that holds ABasicIndex, without its closing barline and leading Return.
bool LongRest_CanAdd_BasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, const QString &AText,
                                TVyx4ABCTextReplaceItems &TextReplaceItems, int32_t AType = 0);
// Symbols of one line; the mark is at least 5 mm long.
bool LongRest_CanAdd_Range_2(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange, const QString &AText,
                             TVyx4ABCTextReplaceItems &TextReplaceItems, int32_t AType = 0);
// The mark alone, on ABasicIndex, with its length in millimetres and its offset in
// digit widths and heights.
bool LongRest_CanAdd_NewMethod_2(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, float ALength,
                                 const QString &AText, float OffsetCoefX, float OffsetCoefY,
                                 TVyx4ABCTextReplaceItems &TextReplaceItems, int32_t AType = 0);
