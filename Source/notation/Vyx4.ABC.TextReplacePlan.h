// A list of text replacements (notation/Vyx4.ABC.Common.h) made into the new text in one
// pass over the old one, as applying its items one at a time in the applying order
// (ABC_TextReplaceItems_SortForApply: highest start first) would leave it, at the cost of
// the text's length and the items' count, whatever their number. The document applies
// every plan through it; a list whose items overlap makes no text.
#pragma once

#include "notation/Vyx4.ABC.Common.h"

#include <QString>

#include <cstdint>

// What a list did to a text, as one change: from Start, Removed characters of the old
// text became Added characters of the new one (the span from the first item to the last).
// CaretAfter: where a cursor stands that made the items one by one in the order above
// (the end of the last one's new text). Pieces: the same change as the runs of the old
// text that changed, lowest first, none touching another (the items at one place joined
// into one, their new texts in the form the text keeps), for a view that changes its own
// copy run by run: a text control takes a few thousand small changes far faster than one
// change of a span of thousands of lines. For a refused list, the first two items found
// to overlap.
struct TrecVyx4ABCTextChange
{
    int32_t Start = 0;
    int32_t Removed = 0;
    int32_t Added = 0;
    int32_t CaretAfter = 0;
    TVyx4ABCTextReplaceItems Pieces;
    TrecVyx4ABCTextReplaceItem OverlapA, OverlapB;
};

enum TVyx4ABCTextReplaceOutcome : uint8_t {
    atroApplied, // the new text is made
    atroNothing, // no item applies (all invalid, or all start beyond the text's end)
    atroOverlap, // refused: two items touch the same characters; nothing is made
};

// The text the list makes of AText, in one pass over it: the kept pieces and the new texts
// one after the other, as applying the items one by one in the order above would leave it.
// Invalid items and items that start beyond the end of the text are skipped; the range
// of the item with the highest start is clamped to the text. A list in which two items
// touch the same characters (two ranges that share a character, or an insertion strictly
// inside a replaced range) is refused whole: applied in order, an item would replace the
// characters another had put in place of those it was given. ANormalize makes a new text
// into the form the text keeps (none: ABC_TextReplace_NormalizeNewText). ANewText is
// AText itself unless the outcome is atroApplied.
TVyx4ABCTextReplaceOutcome ABC_TextReplaceItems_Build(const QString &AText, const TVyx4ABCTextReplaceItems &AList,
                                                      QString &ANewText, TrecVyx4ABCTextChange *AChange = nullptr,
                                                      QString (*ANormalize)(const QString &) = nullptr);
