// Deleting basic symbols from the voice text: one symbol, at the caret, a range, the
// selection, the Return ending a line and whole lines.
// A deleted symbol takes with it the marks of the arcs (ties, slurs, tuplets)
// that start or end at it, whose other mark stands in another symbol's text, and the
// attachments hanging on it; later attachments keep their symbols.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Delete.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Anchors.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Blanks.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Lyrics.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>

namespace {

// The voice keeps one blank between its words: a deleted word takes one of the two that
// would stand together.
void Delete_TakeOneBlankEach(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems)
{
    if (const TVyx4ABCBuffer *buffer = AModel.ABCBuffer())
        PlanBlanks_DeleteWordsWithOneBlank(buffer->ABCText(), AItems);
}

} // namespace

bool CanDeleteBasicSymbol(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    if (AModel.Basic_IsEmpty() || !AModel.Basic_CheckIndex(ABasicIndex))
        return false;
    // The Return closing the score stays: the voice text always ends with one.
    if (AModel.Basic_IsLast(ABasicIndex) && AModel.Basic_IsReturn(ABasicIndex))
        return false;
    if (AModel.GetABCTextRangeFromBasicIndex(ABasicIndex, true).IsInvalidOrEmpty())
        return false;
    ABC_TextReplaceItems_FromDeleteRanges(AItems,
                                          AModel.GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(ABasicIndex));
    Delete_TakeOneBlankEach(AModel, AItems);
    TVyx4ABCTextReplaceItems shift;
    Attachments_CanDeleteBasicSymbol(AModel, ABasicIndex, 1, shift);
    ABC_TextReplaceItems_AddItems(AItems, shift);
    return !AItems.empty();
}

bool CanDeleteBasicSymbol_Caret(const TVyx4SimpleBuffer &AModel, bool bForBackspace, TVyx4ABCTextReplaceItems &AItems,
                                TrecVyx4Selection &NewSelection)
{
    AItems.clear();
    AModel.Selection_Get(NewSelection);
    if (!AModel.Selection_IsEmpty())
        return false;
    const int32_t index = bForBackspace ? AModel.GetCaretLeftPos() : AModel.GetCaretRightPos();
    if (!CanDeleteBasicSymbol(AModel, index, AItems))
        return false;
    if (bForBackspace) {
        // The caret stays at the start of the line the symbol opened, on the symbol that
        // takes its index.
        if (AModel.Basic_IsLineStart(index) && !AModel.Basic_IsReturn(index))
            NewSelection.InitializeToEmpty(index, false);
        else if (index > 0)
            NewSelection.AdjustCaretPos(-1);
        else
            NewSelection.SetToDefault();
    }
    Lyrics_AddVerseReplaceItems_ForDeleteAtBasicIndex(AModel, index, AModel.Basic_IsNote(index) ? -1 : 0, AItems);
    return true;
}

bool CanDeleteBasicSymbol_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange,
                                TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    // A range outside the buffer deletes nothing: saying yes to it would have the caller
    // record an edit that changed nothing.
    if (ARange.IsInvalidOrEmpty() || !AModel.Basic_CheckIndex(ARange))
        return false;
    if (AModel.GetABCTextRangeFromBasicIndexRange(ARange).IsInvalidOrEmpty())
        return false;
    ABC_TextReplaceItems_FromDeleteRanges(AItems,
                                          AModel._GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(ARange));
    Delete_TakeOneBlankEach(AModel, AItems);
    TVyx4ABCTextReplaceItems shift;
    Attachments_CanDeleteBasicSymbol(AModel, ARange.StartIndex, ARange.Length, shift);
    ABC_TextReplaceItems_AddItems(AItems, shift);
    return !AItems.empty();
}

bool CanDeleteBasicSymbol_Selection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems,
                                    TrecVyx4Selection &NewSelection)
{
    AItems.clear();
    AModel.Selection_Get(NewSelection);
    if (!AModel.InternalStatus.Highlight.IsEmpty() || AModel.Selection_IsEmpty())
        return false;
    TQvRange range;
    AModel.Selection_GetBasicRange(range);
    // The Return closing the score stays, as it does for Delete and for whole lines: a
    // selection running to the end would leave a voice without it and the caret past it.
    if (range.IsNonEmpty() && AModel.Basic_IsLast(range.GetEndIndex()) && AModel.Basic_IsReturn(range.GetEndIndex()))
        range.SetEndIndex(range.GetEndIndex() - 1);
    if (!CanDeleteBasicSymbol_Range(AModel, range, AItems))
        return false;
    NewSelection.ClearToHead();
    Lyrics_AddVerseReplaceItems_ForDeleteRange(AModel, range, -AModel.GetNoteCount(range), AItems);
    return true;
}

bool CanDeleteReturn_FromLineIndex(const TVyx4SimpleBuffer &AModel, int32_t ALineIndex,
                                   TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    if (!AModel.Line_CheckIndex(ALineIndex) || !AModel.Line_IsWithReturn(ALineIndex))
        return false;
    const TQvRange range = AModel.Line_GetBasicIndexRange(ALineIndex);
    if (range.IsInvalidOrEmpty())
        return false;
    const int32_t index = range.GetEndIndex();
    if (!AModel.Basic_IsReturn(index) || !CanDeleteBasicSymbol(AModel, index, AItems))
        return false;
    Lyrics_AddVerseReplaceItems_ForDeleteAtBasicIndex(AModel, index, 0, AItems);
    return true;
}

bool CanDeleteReturn_FromCaretLine(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    if (!AModel.Selection_IsEmpty())
        return false;
    return CanDeleteReturn_FromLineIndex(AModel, AModel.GetLineIndexOfCaret(), AItems);
}

bool DeleteLines_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ALineRange, TVyx4ABCTextReplaceItems &AItems,
                       bool bKeepClosingSymbol)
{
    AItems.clear();
    if (ALineRange.IsInvalidOrEmpty() || !AModel.Line_CheckIndex(ALineRange))
        return false;
    TQvRange range = AModel.GetBasicIndexRangeFromLineRange(ALineRange);
    if (range.IsInvalidOrEmpty() || !AModel.Basic_CheckIndex(range))
        return false;
    // The score's closing symbol stays, so that the voice never ends up empty.
    if (range.GetEndIndex() >= AModel.Basic_GetLast() && (bKeepClosingSymbol || range.StartIndex == 0))
        range.SetEndIndex(AModel.Basic_GetLast() - 1);
    if (range.IsInvalidOrEmpty())
        return false;
    if (!CanDeleteBasicSymbol_Range(AModel, range, AItems))
        return false;
    Lyrics_AddVerseReplaceItems_ForDeleteRange(AModel, range, -AModel.GetNoteCount(range), AItems);
    return true;
}

bool DeleteLines_Selection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems,
                           TrecVyx4Selection &NewSelection)
{
    AItems.clear();
    AModel.Selection_GetEmpty(NewSelection);
    const TQvRange lines = AModel.GetLineRangeFromSelection();
    if (!DeleteLines_Range(AModel, lines, AItems))
        return false;
    // The caret keeps its index unless the score became shorter than that: then it stands
    // before the closing symbol, which is all that is left after it.
    TQvRange range = AModel.GetBasicIndexRangeFromLineRange(lines);
    range.SetEndIndex(std::min(range.GetEndIndex(), AModel.Basic_GetLast() - 1));
    const int32_t last = AModel.Basic_GetLast() - range.Length;
    if (NewSelection.CaretPos_End.BasicIndex > last ||
        (NewSelection.CaretPos_End.BasicIndex == last && NewSelection.CaretPos_End.bRight))
        NewSelection.InitializeToEmpty(last, !AModel.Basic_IsReturn(AModel.Basic_GetLast()));
    return true;
}
