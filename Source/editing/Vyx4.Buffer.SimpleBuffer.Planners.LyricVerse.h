// Edit planners of the score model: verse-wide lyrics. Each is a free function over a const
// model that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// ---- verse-wide lyric planners
// The verses of each verse number starting in the range, merged per number into one
// verse line (the first of a run); false when no number merged. The _Range form
// first refuses a range that leaves the basic symbols.
bool CanMergeAllVerses_Range(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                             const TQvRange &VerseStartBasicIndexRange);
bool CanMergeAllVerses(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                       const TQvRange &VerseStartBasicIndexRange);
// The leading run of plain verses of that number meeting the range (one verse
// number, at its own row, not crossing lines of a several-part system), merged into
// its first; at least two verses must merge.
bool CanMergeAllVersesWithSameVerseNumber(const TVyx4SimpleBuffer &AModel, int32_t VerseNumber,
                                          TVyx4ABCTextReplaceItems &TextReplaceItems, const TQvRange &BasicIndexRange);
// The lyric a move of the highlighted lyric in the direction reaches, highlighted.
bool CanSelectLyricToEdit_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4MoveDirection ADirection,
                                    TrecVyx4Highlight &NewHighlight);
