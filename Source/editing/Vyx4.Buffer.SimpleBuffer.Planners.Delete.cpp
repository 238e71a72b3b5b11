// Deleting basic symbols from the voice text: one symbol, at the caret, a range, the
// selection, the Return ending a line and whole lines.
// A deleted symbol takes with it the marks of the arcs (ties, slurs, tuplets)
// that start or end at it, whose other mark stands in another symbol's text, and the
// attachments hanging on it; later attachments keep their symbols.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "textformat/Vyx4.ABC.Buffer.h"

#include <algorithm>

bool TVyx4SimpleBuffer::CanDeleteBasicSymbol(int32_t ABasicIndex, TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (Basic_IsEmpty() || !Basic_CheckIndex(ABasicIndex))
        return false;
    // The Return closing the score stays: the voice text always ends with one.
    if (Basic_IsLast(ABasicIndex) && Basic_IsReturn(ABasicIndex))
        return false;
    if (GetABCTextRangeFromBasicIndex(ABasicIndex, true).IsInvalidOrEmpty())
        return false;
    ABC_TextReplaceItems_FromDeleteRanges(AItems, GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(ABasicIndex));
    TVyx4ABCTextReplaceItems shift;
    Attachments_CanDeleteBasicSymbol(ABasicIndex, 1, shift);
    ABC_TextReplaceItems_AddItems(AItems, shift);
    return !AItems.empty();
}

bool TVyx4SimpleBuffer::CanDeleteBasicSymbol_Caret(bool bForBackspace, TVyx4ABCTextReplaceItems &AItems,
                                                   TrecVyx4Selection &NewSelection) const
{
    AItems.clear();
    Selection_Get(NewSelection);
    if (!Selection_IsEmpty())
        return false;
    const int32_t index = bForBackspace ? GetCaretLeftPos() : GetCaretRightPos();
    if (!CanDeleteBasicSymbol(index, AItems))
        return false;
    if (bForBackspace) {
        // The caret stays at the start of the line the symbol opened, on the symbol that
        // takes its index.
        if (Basic_IsLineStart(index) && !Basic_IsReturn(index))
            NewSelection.InitializeToEmpty(index, false);
        else if (index > 0)
            NewSelection.AdjustCaretPos(-1);
        else
            NewSelection.SetToDefault();
    }
    Lyrics_AddVerseReplaceItems_ForDeleteAtBasicIndex(index, Basic_IsNote(index) ? -1 : 0, AItems);
    return true;
}

bool TVyx4SimpleBuffer::CanDeleteBasicSymbol_Range(const TQvRange &ARange, TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    // A range outside the buffer deletes nothing: saying yes to it would have the caller
    // record an edit that changed nothing.
    if (ARange.IsInvalidOrEmpty() || !Basic_CheckIndex(ARange))
        return false;
    if (GetABCTextRangeFromBasicIndexRange(ARange).IsInvalidOrEmpty())
        return false;
    ABC_TextReplaceItems_FromDeleteRanges(AItems, _GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(ARange));
    TVyx4ABCTextReplaceItems shift;
    Attachments_CanDeleteBasicSymbol(ARange.StartIndex, ARange.Length, shift);
    ABC_TextReplaceItems_AddItems(AItems, shift);
    return !AItems.empty();
}

bool TVyx4SimpleBuffer::CanDeleteBasicSymbol_Selection(TVyx4ABCTextReplaceItems &AItems,
                                                       TrecVyx4Selection &NewSelection) const
{
    AItems.clear();
    Selection_Get(NewSelection);
    if (!InternalStatus.Highlight.IsEmpty() || Selection_IsEmpty())
        return false;
    TQvRange range;
    Selection_GetBasicRange(range);
    // The Return closing the score stays, as it does for Delete and for whole lines: a
    // selection running to the end would leave a voice without it and the caret past it.
    if (range.IsNonEmpty() && Basic_IsLast(range.GetEndIndex()) && Basic_IsReturn(range.GetEndIndex()))
        range.SetEndIndex(range.GetEndIndex() - 1);
    if (!CanDeleteBasicSymbol_Range(range, AItems))
        return false;
    NewSelection.ClearToHead();
    Lyrics_AddVerseReplaceItems_ForDeleteRange(range, -GetNoteCount(range), AItems);
    return true;
}

bool TVyx4SimpleBuffer::CanDeleteReturn_FromLineIndex(int32_t ALineIndex, TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Line_CheckIndex(ALineIndex) || !Line_IsWithReturn(ALineIndex))
        return false;
    const TQvRange range = Line_GetBasicIndexRange(ALineIndex);
    if (range.IsInvalidOrEmpty())
        return false;
    const int32_t index = range.GetEndIndex();
    if (!Basic_IsReturn(index) || !CanDeleteBasicSymbol(index, AItems))
        return false;
    Lyrics_AddVerseReplaceItems_ForDeleteAtBasicIndex(index, 0, AItems);
    return true;
}

bool TVyx4SimpleBuffer::CanDeleteReturn_FromCaretLine(TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Selection_IsEmpty())
        return false;
    return CanDeleteReturn_FromLineIndex(GetLineIndexOfCaret(), AItems);
}

bool TVyx4SimpleBuffer::DeleteLines_Range(const TQvRange &ALineRange, TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (ALineRange.IsInvalidOrEmpty() || !Line_CheckIndex(ALineRange))
        return false;
    TQvRange range = GetBasicIndexRangeFromLineRange(ALineRange);
    if (range.IsInvalidOrEmpty() || !Basic_CheckIndex(range))
        return false;
    // The score's closing symbol stays, so that the voice never ends up empty.
    if (range.GetEndIndex() >= Basic_GetLast())
        range.SetEndIndex(Basic_GetLast() - 1);
    if (range.IsInvalidOrEmpty())
        return false;
    if (!CanDeleteBasicSymbol_Range(range, AItems))
        return false;
    Lyrics_AddVerseReplaceItems_ForDeleteRange(range, -GetNoteCount(range), AItems);
    return true;
}

bool TVyx4SimpleBuffer::DeleteLines_Selection(TVyx4ABCTextReplaceItems &AItems, TrecVyx4Selection &NewSelection) const
{
    AItems.clear();
    Selection_GetEmpty(NewSelection);
    const TQvRange lines = GetLineRangeFromSelection();
    if (!DeleteLines_Range(lines, AItems))
        return false;
    // The caret keeps its index unless the score became shorter than that: then it stands
    // before the closing symbol, which is all that is left after it.
    TQvRange range = GetBasicIndexRangeFromLineRange(lines);
    range.SetEndIndex(std::min(range.GetEndIndex(), Basic_GetLast() - 1));
    const int32_t last = Basic_GetLast() - range.Length;
    if (NewSelection.CaretPos_End.BasicIndex > last ||
        (NewSelection.CaretPos_End.BasicIndex == last && NewSelection.CaretPos_End.bRight))
        NewSelection.InitializeToEmpty(last, !Basic_IsReturn(Basic_GetLast()));
    return true;
}
