// Horizontal spacing edits: the advance-width coefficients of ranges, lines and measures
// locked, unlocked, scaled and snapped to the grid, a long note's right dot and right
// lines moved, and the underline connection set. Every item is one rewrite of a symbol's
// control-options part (Planners.ControlOptions.cpp writes them).
//
// A scale is a quotient of widths that may be nothing (a range of zero coefficients, a
// line whose width is all fixed): such a plan is refused, since "nan" in the text would
// not read back.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Spacing.h"

#include "core/MyUtils.Math.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.ControlOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Systems.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <cmath>

namespace {

// The narrowest locked coefficient: 0 would read back as automatic.
constexpr float SpacingMinLockedAWCoef = 0.01f;

// The planners in this file clear their output list on entry, so a plan for several lines collects
// each line in a list of its own and joins it here. Items go in one at a time through the same
// call that single items use.
void Spacing_AppendItems(TVyx4ABCTextReplaceItems &ATo, const TVyx4ABCTextReplaceItems &AFrom)
{
    for (const auto &item : AFrom)
        ABC_TextReplaceItems_Add(ATo, item);
}

// Guards the factors that come from divisions: 0/0 gives NaN and a nonzero width over 0 gives
// infinity, and both fail isfinite. Zero and negative factors are refused too, which is how a
// target below the fixed width, or a sum driven to zero by a delta, ends as a refused plan.
bool Spacing_IsUsableFactor(float AFactor)
{
    return std::isfinite(AFactor) && AFactor > 0.0f;
}

} // namespace

// Gives the part of a line whose coefficients a line-wide edit may scale: the symbols without the
// Return and without a closing barline. A line at 10..15 with a barline at 15 gives 10..14. An
// unusable line gives the invalid range, which the caller has to check before it walks it.
TQvRange _ChangeAWCoef_GetBasicIndexRangeFromLine(const TVyx4SimpleBuffer &AModel, int32_t ALineIndex)
{
    if (!AModel.Line_CheckIndex(ALineIndex) || AModel.Line_IsEmpty(ALineIndex))
        return TQvRange::Invalid();
    const TQvRange range = AModel.Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (!AModel.Basic_CheckIndex(range))
        return TQvRange::Invalid();
    // The barline is dropped only when something stands before it, so a line made of a single
    // barline keeps that symbol and the range does not turn empty.
    int32_t last = range.GetEndIndex();
    if (AModel.Basic_IsBarline(last) && last > range.StartIndex)
        --last;
    return TQvRange::Create2(range.StartIndex, last);
}

// ---------------------------------------------------------------------------------
// Ranges as a whole

bool CanChangeAWCoef_Range_Zoom(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, float AFactor,
                                TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    // Multiplies each symbol's coefficient by the same factor, which keeps the proportions within
    // the range. A symbol that CanChangeAWCoef refuses is passed over, and the plan holds as long
    // as at least one item came out.
    TextReplaceItems.clear();
    if (!AModel.Basic_CheckIndex(ARange) || !Spacing_IsUsableFactor(AFactor))
        return false;
    for (int32_t b = ARange.StartIndex; b <= ARange.GetEndIndex(); ++b) {
        TrecVyx4ABCTextReplaceItem item;
        if (CanChangeAWCoef(AModel, b, nicaAWCoef_Zoom, AFactor, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.empty();
}

// Brings the sum of the range's coefficients to AValue through one common factor. With a sum of 4
// and a value of 6 the factor is 1.5, so a coefficient of 2 becomes 3. A value of zero or less
// gives a factor that the zoom refuses.
bool CanChangeAWCoef_Range_SetValue(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, float AValue,
                                    TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.Basic_CheckIndex(ARange))
        return false;
    // Symbols that all stand at one X have no sum to scale.
    const float sum = AModel._GetAWCoefSum(ARange);
    // Written as a negated comparison so that a NaN sum is refused along with one that is too
    // small; the sum is the divisor below.
    if (!(sum >= SpacingMinLockedAWCoef))
        return false;
    return CanChangeAWCoef_Range_Zoom(AModel, ARange, AValue / sum, TextReplaceItems);
}

// Turns the delta into a new target sum, so the change spreads over the symbols in proportion to
// their coefficients and does not add the same amount to each. A sum of 4 with a delta of 1 scales
// everything by 5/4 = 1.25. A negative delta that uses up the whole sum is refused further down.
bool CanChangeAWCoef_Range_Delta(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, float ADelta,
                                 TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.Basic_CheckIndex(ARange))
        return false;
    return CanChangeAWCoef_Range_SetValue(AModel, ARange, AModel._GetAWCoefSum(ARange) + ADelta, TextReplaceItems);
}

// Sends an action on a range to one of the three planners above. AValue counts only for set, zoom
// and delta; the grid and the small or large steps work out their own delta from a position and
// ignore it.
bool CanChangeAWCoef_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange,
                           TVyx4InlineChangeAction_AWCoef AAction, float AValue,
                           TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    // Cleared before the first check, so a refusal leaves the caller an empty list and not the
    // items of an earlier plan.
    TextReplaceItems.clear();
    if (!AModel.Basic_CheckIndex(ARange))
        return false;
    const int32_t last = ARange.GetEndIndex();
    switch (AAction) {
    case nicaAWCoef_SetToValue: return CanChangeAWCoef_Range_SetValue(AModel, ARange, AValue, TextReplaceItems);
    case nicaAWCoef_Zoom: return CanChangeAWCoef_Range_Zoom(AModel, ARange, AValue, TextReplaceItems);
    case nicaAWCoef_Delta: return CanChangeAWCoef_Range_Delta(AModel, ARange, AValue, TextReplaceItems);
    case nicaAWCoef_SetToNextGrid:
    case nicaAWCoef_SetToPrevGrid:
    case nicaAWCoef_Increase_Small:
    case nicaAWCoef_Increase_Large:
    case nicaAWCoef_Decrease_Small:
    case nicaAWCoef_Decrease_Large:
        // The step is measured where the range ends: at the symbol after it.
        if (!AModel.Basic_CheckIndex(last + 1) || AModel.Basic_IsReturn(last) ||
            !AModel.Line_IsAtSameLine_FromBasicIndex(last, last + 1))
            return false;
        // Widening the range moves the symbol at last + 1, so the step is asked for that symbol
        // and then spread over the whole range as a delta. This is why the range must be followed
        // by a symbol on the same line.
        return CanChangeAWCoef_Range_Delta(
            AModel, ARange, AModel._GetDelta_ForInlineChangeAction_AWCoef(last + 1, AAction), TextReplaceItems);
    default: return false;
    }
}

// Applies a range action to one line without its Return and closing barline. A bad or empty line
// needs no check here: the helper returns the invalid range and CanChangeAWCoef_Range tests the
// range before using it.
bool CanChangeAWCoef_Line(const TVyx4SimpleBuffer &AModel, int32_t ALineIndex, TVyx4InlineChangeAction_AWCoef AAction,
                          float AValue, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    return CanChangeAWCoef_Range(AModel, _ChangeAWCoef_GetBasicIndexRangeFromLine(AModel, ALineIndex), AAction, AValue,
                                 TextReplaceItems);
}

// ---------------------------------------------------------------------------------
// Locking

bool CanLockAWCoef(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    // The item is made invalid first, so a refusal cannot leave an old item behind that looks like
    // a plan.
    TextReplaceItem.SetToInvalid();
    const TVyx4Symbol *symbol = AModel.Basic_GetSymbol(ABasicIndex);
    if (!symbol || !symbol->GetControlOptionsPtr())
        return false;
    // The rewrite replaces the whole options part, so it starts from a copy of the present
    // options; starting from fresh ones would drop the symbol's other settings.
    TrecVyx4SymbolControlOptions options = *symbol->GetControlOptionsPtr();
    // Locks the width the symbol has now, whether it was automatic or already locked. A present
    // coefficient of 0.004 is written as 0.01.
    options.AWCoef.InitializeToLock(std::max(symbol->AWCoef(), SpacingMinLockedAWCoef));
    return CanChangeControlOptions(AModel, ABasicIndex, options, TextReplaceItem);
}

// Locks each symbol of the range at its present coefficient and skips those that cannot be locked.
// The result is true for any valid nonempty range, even when no item was planned, so a caller that
// needs a real change must look at the list.
bool CanLockAWCoef_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange,
                         TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!ARange.IsNonEmpty() || !AModel.Basic_CheckIndex(ARange))
        return false;
    for (int32_t b = ARange.StartIndex; b <= ARange.GetEndIndex(); ++b) {
        TrecVyx4ABCTextReplaceItem item;
        if (CanLockAWCoef(AModel, b, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return true;
}

bool CanLockAWCoef_Line(const TVyx4SimpleBuffer &AModel, int32_t ALineIndex, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.Line_CheckIndex(ALineIndex) || AModel.Line_IsEmpty(ALineIndex))
        return false;
    const TQvRange range = AModel.Line_GetBasicIndexRange_NoReturn(ALineIndex);
    // The last symbol's width reaches only the Return or the line's end: it stays free.
    if (range.Length < 2)
        return false;
    // One symbol less than the line holds: a line of 5 symbols from 20 locks 20..23 and leaves 24
    // free.
    return CanLockAWCoef_Range(AModel, TQvRange::Create(range.StartIndex, range.Length - 1), TextReplaceItems);
}

// Locks line by line and does not treat the lines as one run of symbols, because the last symbol
// of each line has to stay free. Empty lines and lines of one symbol add nothing; the plan fails
// only when no line gave an item.
bool CanLockAWCoef_LineRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ALineRange,
                             TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.Line_CheckIndex(ALineRange))
        return false;
    for (int32_t l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l) {
        TVyx4ABCTextReplaceItems items;
        if (CanLockAWCoef_Line(AModel, l, items))
            Spacing_AppendItems(TextReplaceItems, items);
    }
    return !TextReplaceItems.empty();
}

// Locks the selected symbols. NewSelection is written only after the plan has succeeded, so the
// caller may use it only on true.
bool CanLockAWCoef_Selection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                             TrecVyx4Selection &NewSelection)
{
    TextReplaceItems.clear();
    if (!AModel.Highlight_IsEmpty() || AModel.Selection_IsEmpty())
        return false;
    TQvRange range;
    AModel.Selection_GetBasicRange(range);
    if (!CanLockAWCoef_Range(AModel, range, TextReplaceItems))
        return false;
    AModel.Selection_GetNewSelectionForClear(NewSelection);
    return true;
}

// Widens the selection to whole lines before locking. An empty selection is not refused here,
// unlike in CanLockAWCoef_Selection: whatever line range the model reports is checked by
// CanLockAWCoef_LineRange.
bool CanLockAWCoef_SelectedLines(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                 TrecVyx4Selection &NewSelection)
{
    TextReplaceItems.clear();
    if (!AModel.Highlight_IsEmpty())
        return false;
    TQvRange lines;
    AModel.Selection_GetLineRange(lines);
    if (!CanLockAWCoef_LineRange(AModel, lines, TextReplaceItems))
        return false;
    AModel.Selection_GetNewSelectionForClear(NewSelection);
    return true;
}

// Walks the line from left to right and locks each symbol at a width that ends on a grid position.
// A justified paragraph is refused at the start. True means that the line could be walked to its
// end, not that an item was planned, so callers check the list as well.
bool CanLockAWCoefToGrid_Line(const TVyx4SimpleBuffer &AModel, int32_t ALineIndex,
                              TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.Line_CheckIndex(ALineIndex) || AModel.ParagraphIsJustifyHorzFromLineIndex(ALineIndex))
        return false;
    const TQvRange range = AModel.Line_GetBasicIndexRange(ALineIndex);
    if (!range.IsNonEmpty() || !AModel.Basic_CheckIndex(range))
        return false;
    const float step = GetAWCoefGridStep();
    if (!(step > 0.0f))
        return false;
    // The running x starts at the first symbol's present place and from then on follows the
    // planned widths, not the present ones. Each symbol is therefore rounded from where it will
    // stand once the symbols before it have been changed.
    float x = AModel.Basic_GetSymbol(range.StartIndex)->Pos().X;
    for (int32_t b = range.StartIndex; b <= range.GetEndIndex(); ++b) {
        const TVyx4Symbol *symbol = AModel.Basic_GetSymbol(b);
        // The digit width converts between a width and a coefficient and is the divisor below, so
        // it has to be positive.
        const float digit = symbol->DigitSize().Width;
        if (!(digit > 0.0f))
            return false;
        // For example, with x at 100, a width of 12, a grid step of 10 and a digit width of 5, the
        // end rounds from 112 to 110, the coefficient is (110 - 100) / 5 = 2, and the next symbol
        // starts at 110.
        const float end = Math_RoundToGrid(0.01f, step, x + symbol->AW());
        // Rounding down onto the start would lock nothing, which reads as automatic.
        const float coef = std::max((end - x) / digit, SpacingMinLockedAWCoef);
        if (!std::isfinite(coef))
            return false;
        // Symbols without options of their own start from default ones here, where CanLockAWCoef
        // would refuse them. CanChangeControlOptions then decides whether the symbol can carry
        // them.
        TrecVyx4SymbolControlOptions options;
        if (const TrecVyx4SymbolControlOptions *present = symbol->GetControlOptionsPtr())
            options = *present;
        options.AWCoef.InitializeToLock(coef);
        TrecVyx4ABCTextReplaceItem item;
        if (CanChangeControlOptions(AModel, b, options, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
        // Advances by the coefficient after its lower limit was applied, not to the rounded end.
        // Where the limit took effect the two differ, and the next symbol is rounded from the real
        // place.
        x += coef * digit;
    }
    return true;
}

// Caret form of the grid lock: it works on the caret's line and only while neither a selection nor
// a highlight exists.
bool CanLockAWCoefToGrid_CaretLine(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    const int32_t line = AModel.GetLineIndexOfCaret();
    if (!AModel.Line_CheckIndex(line) || AModel.Line_IsEmpty(line))
        return false;
    return CanLockAWCoefToGrid_Line(AModel, line, TextReplaceItems);
}

// Locks the selected lines to the grid as one plan. Empty lines are passed over, and at least one
// item is needed for success.
bool CanLockAWCoefToGrid_SelectedLines(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                       TrecVyx4Selection &NewSelection)
{
    TextReplaceItems.clear();
    if (!AModel.Highlight_IsEmpty())
        return false;
    TQvRange lines;
    AModel.Selection_GetLineRange(lines);
    if (!AModel.Line_CheckIndex(lines))
        return false;
    // All lines are tested before any is planned, so a single line in a justified paragraph
    // refuses the whole selection and no partly planned set comes out.
    for (int32_t l = lines.StartIndex; l <= lines.GetEndIndex(); ++l)
        if (AModel.ParagraphIsJustifyHorzFromLineIndex(l))
            return false;
    for (int32_t l = lines.StartIndex; l <= lines.GetEndIndex(); ++l) {
        TVyx4ABCTextReplaceItems items;
        // Each line is planned into its own list and joined only on success, so a line refused
        // halfway leaves none of its items in the plan.
        if (!AModel.Line_IsEmpty(l) && CanLockAWCoefToGrid_Line(AModel, l, items))
            Spacing_AppendItems(TextReplaceItems, items);
    }
    if (TextReplaceItems.empty())
        return false;
    AModel.Selection_GetNewSelectionForClear(NewSelection);
    return true;
}

// ---------------------------------------------------------------------------------
// Unlocking

bool CanUnlockAWCoef(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, bool bUnlockRightlineSpacing,
                     TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    // Takes the lock off one symbol and keeps its other options. With bUnlockRightlineSpacing the
    // whole coefficient record is reset to automatic; without it only UnlockAWCoef is applied to
    // the record. The range and barline planners below pass true.
    TextReplaceItem.SetToInvalid();
    const TVyx4Symbol *symbol = AModel.Basic_GetSymbol(ABasicIndex);
    if (!symbol || !symbol->GetControlOptionsPtr())
        return false;
    TrecVyx4SymbolControlOptions options = *symbol->GetControlOptionsPtr();
    if (bUnlockRightlineSpacing)
        options.AWCoef.InitializeToAuto();
    else
        options.AWCoef.UnlockAWCoef();
    return CanChangeControlOptions(AModel, ABasicIndex, options, TextReplaceItem);
}

// Counterpart of CanLockAWCoef_Range with the same result rule: a valid nonempty range gives true
// even if the list stays empty, and symbols that cannot be rewritten are skipped.
bool CanUnlockAWCoef_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange,
                           TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!ARange.IsNonEmpty() || !AModel.Basic_CheckIndex(ARange))
        return false;
    for (int32_t b = ARange.StartIndex; b <= ARange.GetEndIndex(); ++b) {
        TrecVyx4ABCTextReplaceItem item;
        if (CanUnlockAWCoef(AModel, b, true, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return true;
}

// Unlocks everything between the first line's first symbol and the last line's last one as a
// single range. Lines at 30..39 and 40..52 give 30..52. Locking goes line by line to spare each
// line's last symbol; unlocking has no such exception.
bool CanUnlockAWCoef_LineRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ALineRange,
                               TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.Line_CheckIndex(ALineRange))
        return false;
    const TQvRange first = AModel.Line_GetBasicIndexRange(ALineRange.StartIndex);
    const TQvRange last = AModel.Line_GetBasicIndexRange(ALineRange.GetEndIndex());
    if (!first.IsValid() || !last.IsNonEmpty())
        return false;
    return CanUnlockAWCoef_Range(AModel, TQvRange::Create2(first.StartIndex, last.GetEndIndex()), TextReplaceItems);
}

// Unlocks the caret's line by passing it on as a line range of length 1, so both ways in share one
// plan.
bool CanUnlockAWCoef_CaretLine(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    const int32_t line = AModel.GetLineIndexOfCaret();
    if (!AModel.Line_CheckIndex(line) || AModel.Line_IsEmpty(line))
        return false;
    return CanUnlockAWCoef_LineRange(AModel, TQvRange::Create(line, 1), TextReplaceItems);
}

// Unlocks the selected symbols with their right-line spacing. Unlike the locking form, it tests
// only the selection and not the highlight.
bool CanUnlockAWCoef_Selection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                               TrecVyx4Selection &NewSelection)
{
    TextReplaceItems.clear();
    if (AModel.Selection_IsEmpty())
        return false;
    TQvRange range;
    AModel.Selection_GetBasicRange(range);
    if (!CanUnlockAWCoef_Range(AModel, range, TextReplaceItems))
        return false;
    AModel.Selection_GetNewSelectionForClear(NewSelection);
    return true;
}

bool CanUnlockAWCoef_SelectedLines(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                   TrecVyx4Selection &NewSelection)
{
    TextReplaceItems.clear();
    TQvRange lines;
    AModel.Selection_GetLineRange(lines);
    if (!CanUnlockAWCoef_LineRange(AModel, lines, TextReplaceItems))
        return false;
    AModel.Selection_GetNewSelectionForClear(NewSelection);
    return true;
}

// Plans two edits that can meet in the same text: the paragraphs' indent set to 0 and the lines'
// symbols unlocked. They are built in separate lists and merged at the end, with the indent items
// taking precedence. Either one alone is enough for success.
bool CanUnlockAWCoefAndRemoveIndent_LineRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ALineRange,
                                              TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.Line_CheckIndex(ALineRange))
        return false;
    // An indent belongs to a paragraph, so the line range is first turned into the paragraphs it
    // touches.
    const TQvRange paragraphs = AModel.GetParagraphIndexRangeFromLineIndexRange(ALineRange);
    if (!paragraphs.IsNonEmpty())
        return false;
    TVyx4ABCTextReplaceItems indent, unlock;
    // Paragraphs without an indent are left alone: writing 0 into a last paragraph
    // without a Return would add one.
    bool bIndented = false;
    // Values within 0.001 of zero count as no indent, so a rounding remainder does not bring about
    // a rewrite. Negative indents count as well, through the absolute value.
    for (int32_t p = paragraphs.StartIndex; p <= paragraphs.GetEndIndex(); ++p)
        bIndented = bIndented || std::abs(AModel.Paragraph_GetIndentValue(p)) > 0.001f;
    if (bIndented)
        System_CanChangeParagraphOptions_Indent_Range(AModel, paragraphs, 0.0f, indent);
    // The result is not tested: a refused unlock leaves its list empty, and the indent items can
    // still make a plan.
    CanUnlockAWCoef_LineRange(AModel, ALineRange, unlock);
    // An unlocked Return and the indent live in the same options part: the indent's
    // rewrite carries the Return's whole text, so the unlock item of a Return it
    // already covers is left out.
    for (const auto &item : unlock) {
        // Covered means that the item lies wholly inside one indent item. With an indent item at
        // 100 of length 20, an unlock item at 105 of length 6 ends at 111 and is dropped, while
        // one at 130 is kept. Keeping both would rewrite the same stretch of text twice.
        const bool covered = std::any_of(indent.begin(), indent.end(), [&](const TrecVyx4ABCTextReplaceItem &I) {
            return I.TextRange.StartIndex <= item.TextRange.StartIndex &&
                   item.TextRange.StartIndex + item.TextRange.Length <= I.TextRange.StartIndex + I.TextRange.Length;
        });
        if (!covered)
            ABC_TextReplaceItems_Add(indent, item);
    }
    TextReplaceItems = indent;
    return !TextReplaceItems.empty();
}

// Selection form: it needs a nonempty line range and no highlight, and hands back an empty
// selection on success.
bool CanUnlockAWCoefAndRemoveIndent_SelectedLines(const TVyx4SimpleBuffer &AModel,
                                                  TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                  TrecVyx4Selection &NewSelection)
{
    TextReplaceItems.clear();
    if (!AModel.Highlight_IsEmpty())
        return false;
    TQvRange lines;
    AModel.Selection_GetLineRange(lines);
    if (!lines.IsNonEmpty() || !CanUnlockAWCoefAndRemoveIndent_LineRange(AModel, lines, TextReplaceItems))
        return false;
    AModel.Selection_GetEmpty(NewSelection);
    return true;
}

// ---------------------------------------------------------------------------------
// Scaling to widths

bool Layout_AdjustAW(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange, bool bIgnoreLockedAWCoef,
                     TVyx4ABCTextReplaceItems &TextReplaceItems, float AFactor)
{
    // Scales the coefficients of a range and writes each as an explicit value: 2 with a factor of
    // 1.5 is set to 3. The justify and measure planners work out the factor and leave the writing
    // to this function.
    TextReplaceItems.clear();
    if (!AModel.Basic_CheckIndex(ABasicIndexRange) || !Spacing_IsUsableFactor(AFactor))
        return false;
    for (int32_t b = ABasicIndexRange.StartIndex; b <= ABasicIndexRange.GetEndIndex(); ++b) {
        const TVyx4Symbol *symbol = AModel.Basic_GetSymbol(b);
        // Locked symbols keep their width unless the caller asks to ignore the lock. A caller that
        // aims at an exact width has to count these symbols as fixed when it works out the factor.
        if (!bIgnoreLockedAWCoef && symbol->AWCoefIsLocked())
            continue;
        TrecVyx4ABCTextReplaceItem item;
        if (CanChangeAWCoef(AModel, b, nicaAWCoef_SetToValue, symbol->AWCoef() * AFactor, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.empty();
}

// Looks for barlines locked at a coefficient below 0.1 and sets them back to automatic. A barline
// locked at 0.05 is unlocked; one at 0.1 or more, one that is not locked and one without options
// are left alone. No barline found means a refused plan.
bool Layout_UnlockBarlineAW_WhenOverlap_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange,
                                              TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.Basic_CheckIndex(ABasicIndexRange))
        return false;
    for (int32_t b = ABasicIndexRange.StartIndex; b <= ABasicIndexRange.GetEndIndex(); ++b) {
        if (!AModel.Basic_IsBarline(b))
            continue;
        const TrecVyx4SymbolControlOptions *options = AModel.Basic_GetSymbol(b)->GetControlOptionsPtr();
        if (!options || !options->AWCoefIsLocked() || options->AWCoef.AWCoef >= 0.1f)
            continue;
        TrecVyx4ABCTextReplaceItem item;
        if (CanUnlockAWCoef(AModel, b, true, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.empty();
}

// Runs the barline unlock over the range the model derives from the selection, and leaves the
// selection empty on success.
bool Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection(const TVyx4SimpleBuffer &AModel,
                                                         TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                         TrecVyx4Selection &NewSelection)
{
    TextReplaceItems.clear();
    if (!AModel.Highlight_IsEmpty())
        return false;
    if (!Layout_UnlockBarlineAW_WhenOverlap_Range(AModel, AModel.GetBasicIndexRangeFromSelection(true),
                                                  TextReplaceItems))
        return false;
    AModel.Selection_GetEmpty(NewSelection);
    return true;
}

// Scales the flexible part of a line so that the line fills the layout width; the fixed part keeps
// its size. Lines in justified paragraphs are refused.
bool CanAdjustAllSymbolPosAtLineToJustifyLine_Line(const TVyx4SimpleBuffer &AModel, int32_t ALineIndex,
                                                   bool bIgnoreLockedAWCoef, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.Line_CheckIndex(ALineIndex) || AModel.Line_IsEmpty(ALineIndex) ||
        AModel.ParagraphIsJustifyHorzFromLineIndex(ALineIndex))
        return false;
    // The width sums refresh the first symbol's room for a lyric sticking out left of it,
    // the same room every layout gives it: planning changes nothing the model shows.
    auto *self = const_cast<TVyx4SimpleBuffer *>(&AModel);
    const float total = self->Layout_GetTotalWidth(ALineIndex);
    const float fixed = self->Layout_GetFixedWidth(ALineIndex);
    // The flexible width is the divisor below, so a line with next to none is refused; the negated
    // form refuses a NaN too.
    if (!(total - fixed > 0.01f))
        return false;
    // With a total of 500, of which 100 is fixed, and a layout width of 700, the factor is (700 -
    // 100) / (500 - 100) = 1.5: the flexible 400 becomes 600, and with the fixed 100 the line is
    // 700 wide. A fixed part wider than the layout gives a negative factor, which Layout_AdjustAW
    // refuses.
    const float factor = (DocOptions().GetLayoutWidth() - fixed) / (total - fixed);
    return Layout_AdjustAW(AModel, AModel.Line_GetBasicIndexRange_NoReturn(ALineIndex), bIgnoreLockedAWCoef,
                           TextReplaceItems, factor);
}

bool CanAdjustAllSymbolPosAtLineToJustifyLine_Caret(const TVyx4SimpleBuffer &AModel, bool bIgnoreLockedAWCoef,
                                                    TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    return CanAdjustAllSymbolPosAtLineToJustifyLine_Line(AModel, AModel.GetLineIndexOfCaret(), bIgnoreLockedAWCoef,
                                                         TextReplaceItems);
}

// Closes the gap at the line's end by widening one symbol and leaving the others alone. It is the
// one before the last symbol of the line's last measure, so that last symbol moves by the gap.
bool CanAdjustLastSymbolPosAtLineToJustifyLine(const TVyx4SimpleBuffer &AModel, int32_t ALineIndex,
                                               TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    if (!AModel.Line_CheckIndex(ALineIndex) || AModel.Line_IsEmpty(ALineIndex) ||
        AModel.ParagraphIsJustifyHorzFromLineIndex(ALineIndex))
        return false;
    const TQvRange measures = AModel.Line_GetMeasureRange(ALineIndex);
    if (!measures.IsNonEmpty())
        return false;
    const TQvRange last = AModel.Measure_GetBasicIndexRange(measures.GetEndIndex());
    // The measure needs two symbols, or the index taken below would fall into the measure before
    // it.
    if (last.Length < 2 || !AModel.Basic_CheckIndex(last))
        return false;
    // For a measure at 40..45 this is 44. With a width of 20, a gap of 30 and a digit width of 10,
    // its new coefficient is (20 + 30) / 10 = 5.
    const int32_t b = last.GetEndIndex() - 1;
    const TVyx4Symbol *symbol = AModel.Basic_GetSymbol(b);
    const float digit = symbol->DigitSize().Width;
    if (!(digit > 0.0f))
        return false;
    return CanChangeAWCoef(AModel, b, nicaAWCoef_SetToValue,
                           (symbol->AW() + AModel.Layout_GetLineGapX_Line(ALineIndex)) / digit, TextReplaceItem);
}

bool CanAdjustLastSymbolPosAtLineToJustifyLine_Caret(const TVyx4SimpleBuffer &AModel,
                                                     TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    if (!AModel.InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    return CanAdjustLastSymbolPosAtLineToJustifyLine(AModel, AModel.GetLineIndexOfCaret(), TextReplaceItem);
}

// Gives each line of the range the same change of its coefficient sum, so short and long lines
// grow by the same amount and not by the same ratio. The delta is in coefficients, and a closing
// barline keeps its own.
bool CanAdjustLineWidth_Range_Delta(const TVyx4SimpleBuffer &AModel, const TQvRange &ALineRange,
                                    bool bIgnoreLockedAWCoef, float ADelta, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    (void)bIgnoreLockedAWCoef; // a delta spreads over the line's sum, locked or not
    TextReplaceItems.clear();
    if (!AModel.Line_CheckIndex(ALineRange))
        return false;
    for (int32_t l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l) {
        // The walk ends at the first line in a justified paragraph. Items planned for the lines
        // before it stay in the plan, and the lines after it are not reached.
        if (AModel.ParagraphIsJustifyHorzFromLineIndex(l))
            break;
        TVyx4ABCTextReplaceItems items;
        if (CanChangeAWCoef_Line(AModel, l, nicaAWCoef_Delta, ADelta, items))
            Spacing_AppendItems(TextReplaceItems, items);
    }
    return !TextReplaceItems.empty();
}

bool CanAdjustLineWidth_Caret(const TVyx4SimpleBuffer &AModel, bool bIgnoreLockedAWCoef, float ADelta,
                              TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    const int32_t line = AModel.GetLineIndexOfCaret();
    if (!AModel.Line_CheckIndex(line))
        return false;
    return CanAdjustLineWidth_Range_Delta(AModel, TQvRange::Create(line, 1), bIgnoreLockedAWCoef, ADelta,
                                          TextReplaceItems);
}

// Changes the total width of neighbouring measures by ADelta. They must lie on one line, outside a
// justified paragraph. The width is split into a fixed and a flexible part, and only the flexible
// part is scaled to reach the target.
bool CanAdjustMeasureWidth_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &AMeasureRange,
                                 bool bIgnoreLockedAWCoef, float ADelta, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AMeasureRange.IsNonEmpty() || !AModel.Measure_CheckIndex(AMeasureRange) ||
        !AModel.MeasureRange_AtSameLine(AMeasureRange) ||
        AModel.ParagraphIsJustifyHorzFromMeasureIndex(AMeasureRange.StartIndex) || !std::isfinite(ADelta))
        return false;
    const TQvRange basic = AModel.MeasureRange_GetBasicIndexRange(AMeasureRange);
    // The last symbol is left out of the scaling below, so at least one more has to remain.
    if (basic.Length < 2 || !AModel.Basic_CheckIndex(basic))
        return false;
    const float width = AModel.Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(AMeasureRange);
    const float target = width + ADelta;
    // Takes the lock flag so that the fixed part matches what Layout_AdjustAW will leave alone
    // when it gets the same flag.
    const float fixed = AModel.Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth(AMeasureRange, bIgnoreLockedAWCoef);
    // Refused when there is nothing flexible to scale, or when the target would need less room
    // than the fixed part takes.
    if (fixed >= width - 0.01f || fixed >= target - 0.01f)
        return false;
    // A width of 200 with 50 fixed and a delta of 30 gives (230 - 50) / (200 - 50) = 1.2: the
    // flexible 150 becomes 180, and with the fixed 50 that makes 230.
    const float factor = (target - fixed) / (width - fixed);
    // Limits one edit to a tenfold change either way. The negated test also refuses a NaN.
    if (!(factor >= 0.1f && factor <= 10.0f))
        return false;
    // The last symbol is excluded. The result is not tested, because the barline before the
    // measures may still add an item; the list is checked at the end.
    Layout_AdjustAW(AModel, TQvRange::Create(basic.StartIndex, basic.Length - 1), bIgnoreLockedAWCoef, TextReplaceItems,
                    factor);
    // The measure's width counts from the barline before it, whose advance belongs to it.
    const int32_t before = basic.StartIndex - 1;
    // At a line start the symbol before belongs to the previous line and must not be scaled with
    // this one.
    if (before >= 0 && !AModel.Basic_IsLineStart(basic.StartIndex) && AModel.Basic_IsBarline(before)) {
        TVyx4ABCTextReplaceItems items;
        if (Layout_AdjustAW(AModel, TQvRange::Create(before, 1), bIgnoreLockedAWCoef, items, factor))
            Spacing_AppendItems(TextReplaceItems, items);
    }
    return !TextReplaceItems.empty();
}

bool CanAdjustMeasureWidth_Selection(const TVyx4SimpleBuffer &AModel, bool bIgnoreLockedAWCoef, float ADelta,
                                     TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.Highlight_IsEmpty())
        return false;
    TQvRange measures;
    AModel.Selection_GetMeasureRange(measures);
    return CanAdjustMeasureWidth_Range(AModel, measures, bIgnoreLockedAWCoef, ADelta, TextReplaceItems);
}

// Uses the gap left on the last measure's line as the delta, so the given measures take up the
// whole gap while the others on the line keep their widths.
bool CanAdjustMeasuresWidthToJustifyLine_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &AMeasureRange,
                                               bool bIgnoreLockedAWCoef, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AMeasureRange.IsNonEmpty() || !AModel.Measure_CheckIndex(AMeasureRange))
        return false;
    return CanAdjustMeasureWidth_Range(AModel, AMeasureRange, bIgnoreLockedAWCoef,
                                       AModel.Layout_GetLineGapX_Measure(AMeasureRange.GetEndIndex()),
                                       TextReplaceItems);
}

// Selection form of the above; NewSelection is set only when the plan holds.
bool CanAdjustMeasuresWidthToJustifyLine_Selection(const TVyx4SimpleBuffer &AModel, bool bIgnoreLockedAWCoef,
                                                   TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                   TrecVyx4Selection &NewSelection)
{
    TextReplaceItems.clear();
    if (!AModel.Highlight_IsEmpty())
        return false;
    TQvRange measures;
    AModel.Selection_GetMeasureRange(measures);
    if (!AModel.Measure_CheckIndex(measures) ||
        !CanAdjustMeasuresWidthToJustifyLine_Range(AModel, measures, bIgnoreLockedAWCoef, TextReplaceItems))
        return false;
    AModel.Selection_GetNewSelectionForClear(NewSelection);
    return true;
}

// ---------------------------------------------------------------------------------
// Right dot and right lines

namespace {

// Every other symbol of the line at its present width, so a justified line keeps its
// place while one note's inside changes. False when one of them cannot be written.
bool Spacing_LockRestOfLine(const TVyx4SimpleBuffer &M, const TQvRange &ARange, int32_t AExcept,
                            TVyx4ABCTextReplaceItems &AItems)
{
    // Adds to the caller's list without clearing it, since the caller's own item for AExcept is
    // already there. After a false the list may hold some of the symbols, so the caller has to
    // clear it.
    if (!M.Basic_CheckIndex(ARange))
        return false;
    for (int32_t b = ARange.StartIndex; b <= ARange.GetEndIndex(); ++b) {
        if (b == AExcept)
            continue;
        TrecVyx4ABCTextReplaceItem item;
        if (!CanLockAWCoef(M, b, item))
            return false;
        ABC_TextReplaceItems_Add(AItems, item);
    }
    return true;
}

} // namespace

// Moves a note's right dot by one step and writes its spacing and the note's coefficient in a
// single item, since both live in the same options part. With bKeepWidth the dot moves inside an
// unchanged note; otherwise the note grows or shrinks by the same amount as the dot's spacing.
bool CanAdjustRightDotSpacingCoef(const TVyx4SimpleBuffer &AModel, TVyx4InlineChangeAction_AWCoef AAction,
                                  int32_t ABasicIndex, bool bKeepWidth, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    const TVyx4SymbolNote *note = Symbol_As<TVyx4SymbolNote>(AModel.Basic_GetSymbol(ABasicIndex));
    if (!note || !note->SymbolRec.WithRightDot())
        return false;
    const TrecVyx4SymbolControlOptions &options = note->SymbolRec.ControlOptions;
    TRightLineSpacingCoefArray coefs = note->SymbolRec.RightLineSpacing_GetCoefArray();
    // The stored spacing is used only when both the coefficient and the right-line spacing are
    // locked; in the other cases the note's own array supplies the starting value.
    const float old = options.AWCoefIsLocked() && options.RightLineSpacingCoefIsLocked()
                          ? options.AWCoef.RightLineSpacingCoefArray[0]
                          : coefs[0];
    // The step is measured from where the dot stands now, the note's X plus the offset of entry 0,
    // so a grid action relates to the dot and not to the note's start.
    float value =
        old + TVyx4SimpleBuffer::GetAWCoefDeltaForAction(AAction, note->Pos().X + note->GetRighlineOffsetX(0));
    // The dot keeps at least 0.5 of spacing, except when unlocking, where the value is passed on
    // without the limit.
    if (AAction != nicaAWCoef_Unlock)
        value = std::max(value, 0.5f);
    coefs[0] = value;
    const float present = note->AWCoef();
    // With a spacing going from 1.0 to 1.5 and a present coefficient of 2.0, the new one is 2.5,
    // or still 2.0 with bKeepWidth.
    const float width = bKeepWidth ? present : std::max(value - old + present, SpacingMinLockedAWCoef);
    TrecVyx4ABCTextReplaceItem item;
    if (!std::isfinite(width) || !CanChangeAWCoefAndRightlineSpacingCoef(AModel, ABasicIndex, coefs, width, item))
        return false;
    ABC_TextReplaceItems_Add(TextReplaceItems, item);
    const int32_t line = AModel.GetLineIndexFromBasicIndex(ABasicIndex);
    bool bLastBarlineNoJustify = false;
    // The locks are planned only for a line that is justified, because the condition stops before
    // the call on other lines. If one symbol cannot be locked, the note's own item is dropped too:
    // the plan is all or nothing.
    if (AModel.Line_CheckIndex(line) && AModel.Line_IsJustify(line, bLastBarlineNoJustify) &&
        !Spacing_LockRestOfLine(AModel, AModel.Line_GetBasicIndexRange_NoReturn(line), ABasicIndex, TextReplaceItems)) {
        TextReplaceItems.clear();
        return false;
    }
    return true;
}

// Caret form. It refuses a justified paragraph whatever bKeepWidth says, which is stricter than
// the right-line form below.
bool CanAdjustRightDotSpacingCoef_Caret(const TVyx4SimpleBuffer &AModel, TVyx4InlineChangeAction_AWCoef AAction,
                                        bool bKeepWidth, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    const int32_t b = AModel.GetCaretEditPos();
    if (AModel.ParagraphIsJustifyHorzFromLineIndex(AModel.GetLineIndexFromBasicIndex(b)))
        return false;
    return CanAdjustRightDotSpacingCoef(AModel, AAction, b, bKeepWidth, TextReplaceItems);
}

// Covers two cases by index. An index below the note's count of right lines moves that line; one
// at or past the count changes the space after the note. Either way the spacing array and the
// coefficient are written together in one item.
bool CanAdjustRightlineSpacingCoef(const TVyx4SimpleBuffer &AModel, TVyx4InlineChangeAction_AWCoef AAction,
                                   int32_t ABasicIndex, bool bKeepWidth, int32_t ARightlineIndex,
                                   TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    const TVyx4SymbolNote *note = Symbol_As<TVyx4SymbolNote>(AModel.Basic_GetSymbol(ABasicIndex));
    if (!note || ARightlineIndex < 0)
        return false;
    const int32_t count = note->RightlineCount();
    if (count <= 0)
        return false;
    TRightLineSpacingCoefArray coefs = note->SymbolRec.RightLineSpacing_GetCoefArray();
    const float present = note->AWCoef();
    TrecVyx4ABCTextReplaceItem item;
    if (ARightlineIndex < count) {
        const size_t k = size_t(ARightlineIndex);
        const float old = coefs[k];
        // The spacing before a right line does not go below 1: a spacing of 1.3 with a step of
        // -0.5 ends at 1.0 and not at 0.8.
        const float value = std::max(old + TVyx4SimpleBuffer::GetAWCoefDeltaForAction(
                                               AAction, note->Pos().X + note->GetRighlineOffsetX(ARightlineIndex)),
                                     1.0f);
        coefs[k] = value;
        float width = present;
        if (bKeepWidth) {
            // The next line gives back what this one took, so the note keeps its width.
            if (ARightlineIndex + 1 < count)
                coefs[k + 1] = std::max(coefs[k + 1] - (value - old), 1.0f);
        } else {
            // Without bKeepWidth the note takes on the change: a spacing that grows by 0.5 raises
            // a coefficient of 4 to 4.5.
            width = std::max(value - old + present, SpacingMinLockedAWCoef);
        }
        if (!std::isfinite(width) || !CanChangeAWCoefAndRightlineSpacingCoef(AModel, ABasicIndex, coefs, width, item))
            return false;
        ABC_TextReplaceItems_Add(TextReplaceItems, item);
        const int32_t line = AModel.GetLineIndexFromBasicIndex(ABasicIndex);
        bool bLastBarlineNoJustify = false;
        // The rest of the line is locked only when the note keeps its width. The range comes from
        // the line helper, so a closing barline is not locked here, while the right-dot planner
        // includes it.
        if (bKeepWidth && AModel.Line_CheckIndex(line) && AModel.Line_IsJustify(line, bLastBarlineNoJustify) &&
            !Spacing_LockRestOfLine(AModel, _ChangeAWCoef_GetBasicIndexRangeFromLine(AModel, line), ABasicIndex,
                                    TextReplaceItems)) {
            TextReplaceItems.clear();
            return false;
        }
        return true;
    }
    // Past the last right line the note's width is the only thing left to change, which
    // contradicts keeping it.
    if (bKeepWidth)
        return false;
    // Past the last right line: the gap after the note, to the next grid line.
    const float step = AModel.Basic_CheckIndex(ABasicIndex + 1)
                           ? AModel._GetDelta_ForInlineChangeAction_AWCoef(ABasicIndex + 1, AAction)
                           : TVyx4SimpleBuffer::GetAWCoefDeltaForAction(AAction, note->NextSymbolRefPosX());
    // The note must reach at least 1 past its last right line. With that line at offset 4, a
    // present coefficient of 6 and a step of -2 give 4, which is raised to 5.
    const float width = std::max(present + step, note->GetRighlineOffsetCoefX(count - 1) + 1.0f);
    if (!std::isfinite(width) || !CanChangeAWCoefAndRightlineSpacingCoef(AModel, ABasicIndex, coefs, width, item))
        return false;
    ABC_TextReplaceItems_Add(TextReplaceItems, item);
    return true;
}

// Caret form. In a justified paragraph it is allowed only with bKeepWidth, where the planner can
// hold the other symbols in place by locking them.
bool CanAdjustRightlineSpacingCoef_Caret(const TVyx4SimpleBuffer &AModel, TVyx4InlineChangeAction_AWCoef AAction,
                                         bool bKeepWidth, int32_t ARightlineIndex,
                                         TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    const int32_t b = AModel.GetCaretEditPos();
    if (!bKeepWidth && AModel.ParagraphIsJustifyHorzFromLineIndex(AModel.GetLineIndexFromBasicIndex(b)))
        return false;
    return CanAdjustRightlineSpacingCoef(AModel, AAction, b, bKeepWidth, ARightlineIndex, TextReplaceItems);
}

// ---------------------------------------------------------------------------------
// Underline connection

bool GetUnderlineConnectStatus(const TVyx4SimpleBuffer &AModel, int32_t ANoteIndex)
{
    // Tells whether a note's underline is joined to that of the note after it, as the line would
    // be drawn. CanToggleUnderlineConnectType relies on this to pick the opposite state.
    const int32_t line = AModel.GetLineIndexFromBasicIndex(ANoteIndex);
    if (!AModel.Basic_IsNote(ANoteIndex) || !AModel.Line_CheckIndex(line))
        return false;
    const TQvRange range = AModel.Line_GetBasicIndexRange(line);
    if (!AModel.Basic_CheckIndex(range))
        return false;
    // Without automatic beaming every note draws its own underlines.
    if (!DocOptions().bAutoBeam)
        return false;
    // The joins are settled when a line is drawn; settling them here gives the same
    // answer whether or not the line has been drawn since the last build.
    const_cast<TVyx4SimpleBuffer *>(&AModel)->_UnderlineConnect_Update(range);
    TArrayOfTQvRange runs;
    AModel._UnderlineConnect_GetInfoArray_Notes(range, runs);
    // A note is joined to the next when one run holds both. In a run of 10..13, note 12 is joined
    // because 13 is still inside, while note 13 is not, since 14 lies outside.
    return std::any_of(runs.begin(), runs.end(), [ANoteIndex](const TQvRange &R) {
        return R.StartIndex <= ANoteIndex && ANoteIndex + 1 <= R.GetEndIndex();
    });
}

// Writes the join type into the note's options and keeps all its other settings, so a locked width
// survives the change. The type describes the join to the note on the right.
bool CanSetUnderlineConnectType(const TVyx4SimpleBuffer &AModel, int32_t ANoteIndex, TVyx4UnderlineConnectType AType,
                                TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    if (!AModel.Basic_IsNote(ANoteIndex))
        return false;
    const TVyx4Symbol *symbol = AModel.Basic_GetSymbol(ANoteIndex);
    if (!symbol->GetControlOptionsPtr())
        return false;
    TrecVyx4SymbolControlOptions options = *symbol->GetControlOptionsPtr();
    options.UnderlineConnectType = AType;
    return CanChangeControlOptions(AModel, ANoteIndex, options, TextReplaceItem);
}

// Flips the join between a note and the symbol after it. Both must be notes with an underline; at
// the end of the music there is no next symbol and the plan is refused.
bool CanToggleUnderlineConnectType(const TVyx4SimpleBuffer &AModel, int32_t ANoteIndex,
                                   TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    const TVyx4Symbol *note = AModel.Basic_GetSymbol(ANoteIndex);
    const TVyx4Symbol *next = AModel.Basic_GetSymbol(ANoteIndex + 1);
    if (!note || !next || !note->IsNote() || !next->IsNote() || !note->WithUnderline() || !next->WithUnderline())
        return false;
    // The new type goes to the left note of the pair. It is an explicit connect or unconnect,
    // chosen from the state as drawn, so toggling twice does not bring an automatic setting back.
    return CanSetUnderlineConnectType(
        AModel, ANoteIndex, GetUnderlineConnectStatus(AModel, ANoteIndex) ? ulctAlwaysUnconnect : ulctAlwaysConnect,
        TextReplaceItem);
}

// Caret form: the note at the caret is the left one of the pair. Only the selection has to be
// empty; a highlight is not tested.
bool CanToggleUnderlineConnectType_Caret(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    if (!AModel.Selection_IsEmpty())
        return false;
    return CanToggleUnderlineConnectType(AModel, AModel.GetCaretEditPos(), TextReplaceItem);
}
