// Horizontal spacing edits: the advance-width coefficients of ranges, lines and measures
// locked, unlocked, scaled and snapped to the grid, a long note's right dot and right
// lines moved, and the underline connection set. Every item is one rewrite of a symbol's
// control-options part (Planners.ControlOptions.cpp writes them).
//
// A scale is a quotient of widths that may be nothing (a range of zero coefficients, a
// line whose width is all fixed): such a plan is refused, since "nan" in the text would
// not read back.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/MyUtils.Math.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "symbols/Vyx4.Symbol.Note.Symbol.h"
#include "textformat/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <cmath>

namespace {

// The narrowest locked coefficient: 0 would read back as automatic.
constexpr float SpacingMinLockedAWCoef = 0.01f;

void Spacing_AppendItems(TVyx4ABCTextReplaceItems &ATo, const TVyx4ABCTextReplaceItems &AFrom)
{
    for (const auto &item : AFrom)
        ABC_TextReplaceItems_Add(ATo, item);
}

bool Spacing_IsUsableFactor(float AFactor)
{
    return std::isfinite(AFactor) && AFactor > 0.0f;
}

} // namespace

TQvRange TVyx4SimpleBuffer::_ChangeAWCoef_GetBasicIndexRangeFromLine(int32_t ALineIndex) const
{
    if (!Line_CheckIndex(ALineIndex) || Line_IsEmpty(ALineIndex))
        return TQvRange::Invalid();
    const TQvRange range = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (!Basic_CheckIndex(range))
        return TQvRange::Invalid();
    int32_t last = range.GetEndIndex();
    if (Basic_IsBarline(last) && last > range.StartIndex)
        --last;
    return TQvRange::Create2(range.StartIndex, last);
}

// ---------------------------------------------------------------------------------
// Ranges as a whole

bool TVyx4SimpleBuffer::CanChangeAWCoef_Range_Zoom(const TQvRange &ARange, float AFactor,
                                                   TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ARange) || !Spacing_IsUsableFactor(AFactor))
        return false;
    for (int32_t b = ARange.StartIndex; b <= ARange.GetEndIndex(); ++b) {
        TrecVyx4ABCTextReplaceItem item;
        if (CanChangeAWCoef(b, nicaAWCoef_Zoom, AFactor, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.empty();
}

bool TVyx4SimpleBuffer::CanChangeAWCoef_Range_SetValue(const TQvRange &ARange, float AValue,
                                                       TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ARange))
        return false;
    // Symbols that all stand at one X have no sum to scale.
    const float sum = _GetAWCoefSum(ARange);
    if (!(sum >= SpacingMinLockedAWCoef))
        return false;
    return CanChangeAWCoef_Range_Zoom(ARange, AValue / sum, TextReplaceItems);
}

bool TVyx4SimpleBuffer::CanChangeAWCoef_Range_Delta(const TQvRange &ARange, float ADelta,
                                                    TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ARange))
        return false;
    return CanChangeAWCoef_Range_SetValue(ARange, _GetAWCoefSum(ARange) + ADelta, TextReplaceItems);
}

bool TVyx4SimpleBuffer::CanChangeAWCoef_Range(const TQvRange &ARange, TVyx4InlineChangeAction_AWCoef AAction,
                                              float AValue, TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ARange))
        return false;
    const int32_t last = ARange.GetEndIndex();
    switch (AAction) {
    case nicaAWCoef_SetToValue: return CanChangeAWCoef_Range_SetValue(ARange, AValue, TextReplaceItems);
    case nicaAWCoef_Zoom: return CanChangeAWCoef_Range_Zoom(ARange, AValue, TextReplaceItems);
    case nicaAWCoef_Delta: return CanChangeAWCoef_Range_Delta(ARange, AValue, TextReplaceItems);
    case nicaAWCoef_SetToNextGrid:
    case nicaAWCoef_SetToPrevGrid:
    case nicaAWCoef_Increase_Small:
    case nicaAWCoef_Increase_Large:
    case nicaAWCoef_Decrease_Small:
    case nicaAWCoef_Decrease_Large:
        // The step is measured where the range ends: at the symbol after it.
        if (!Basic_CheckIndex(last + 1) || Basic_IsReturn(last) || !Line_IsAtSameLine_FromBasicIndex(last, last + 1))
            return false;
        return CanChangeAWCoef_Range_Delta(ARange, _GetDelta_ForInlineChangeAction_AWCoef(last + 1, AAction),
                                           TextReplaceItems);
    default: return false;
    }
}

bool TVyx4SimpleBuffer::CanChangeAWCoef_Line(int32_t ALineIndex, TVyx4InlineChangeAction_AWCoef AAction, float AValue,
                                             TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    return CanChangeAWCoef_Range(_ChangeAWCoef_GetBasicIndexRangeFromLine(ALineIndex), AAction, AValue,
                                 TextReplaceItems);
}

// ---------------------------------------------------------------------------------
// Locking

bool TVyx4SimpleBuffer::CanLockAWCoef(int32_t ABasicIndex, TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TVyx4Symbol *symbol = Basic_GetSymbol(ABasicIndex);
    if (!symbol || !symbol->GetControlOptionsPtr())
        return false;
    TrecVyx4SymbolControlOptions options = *symbol->GetControlOptionsPtr();
    options.AWCoef.InitializeToLock(std::max(symbol->AWCoef(), SpacingMinLockedAWCoef));
    return CanChangeControlOptions(ABasicIndex, options, TextReplaceItem);
}

bool TVyx4SimpleBuffer::CanLockAWCoef_Range(const TQvRange &ARange, TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!ARange.IsNonEmpty() || !Basic_CheckIndex(ARange))
        return false;
    for (int32_t b = ARange.StartIndex; b <= ARange.GetEndIndex(); ++b) {
        TrecVyx4ABCTextReplaceItem item;
        if (CanLockAWCoef(b, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return true;
}

bool TVyx4SimpleBuffer::CanLockAWCoef_Line(int32_t ALineIndex, TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineIndex) || Line_IsEmpty(ALineIndex))
        return false;
    const TQvRange range = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    // The last symbol's width reaches only the Return or the line's end: it stays free.
    if (range.Length < 2)
        return false;
    return CanLockAWCoef_Range(TQvRange::Create(range.StartIndex, range.Length - 1), TextReplaceItems);
}

bool TVyx4SimpleBuffer::CanLockAWCoef_LineRange(const TQvRange &ALineRange,
                                                TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineRange))
        return false;
    for (int32_t l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l) {
        TVyx4ABCTextReplaceItems items;
        if (CanLockAWCoef_Line(l, items))
            Spacing_AppendItems(TextReplaceItems, items);
    }
    return !TextReplaceItems.empty();
}

bool TVyx4SimpleBuffer::CanLockAWCoef_Selection(TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                TrecVyx4Selection &NewSelection) const
{
    TextReplaceItems.clear();
    if (!Highlight_IsEmpty() || Selection_IsEmpty())
        return false;
    TQvRange range;
    Selection_GetBasicRange(range);
    if (!CanLockAWCoef_Range(range, TextReplaceItems))
        return false;
    Selection_GetNewSelectionForClear(NewSelection);
    return true;
}

bool TVyx4SimpleBuffer::CanLockAWCoef_SelectedLines(TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                    TrecVyx4Selection &NewSelection) const
{
    TextReplaceItems.clear();
    if (!Highlight_IsEmpty())
        return false;
    TQvRange lines;
    Selection_GetLineRange(lines);
    if (!CanLockAWCoef_LineRange(lines, TextReplaceItems))
        return false;
    Selection_GetNewSelectionForClear(NewSelection);
    return true;
}

bool TVyx4SimpleBuffer::CanLockAWCoefToGrid_Line(int32_t ALineIndex, TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineIndex) || ParagraphIsJustifyHorzFromLineIndex(ALineIndex))
        return false;
    const TQvRange range = Line_GetBasicIndexRange(ALineIndex);
    if (!range.IsNonEmpty() || !Basic_CheckIndex(range))
        return false;
    const float step = GetAWCoefGridStep();
    if (!(step > 0.0f))
        return false;
    float x = Basic_GetSymbol(range.StartIndex)->Pos().X;
    for (int32_t b = range.StartIndex; b <= range.GetEndIndex(); ++b) {
        const TVyx4Symbol *symbol = Basic_GetSymbol(b);
        const float digit = symbol->DigitSize().Width;
        if (!(digit > 0.0f))
            return false;
        const float end = Math_RoundToGrid(0.01f, step, x + symbol->AW());
        // Rounding down onto the start would lock nothing, which reads as automatic.
        const float coef = std::max((end - x) / digit, SpacingMinLockedAWCoef);
        if (!std::isfinite(coef))
            return false;
        TrecVyx4SymbolControlOptions options;
        if (const TrecVyx4SymbolControlOptions *present = symbol->GetControlOptionsPtr())
            options = *present;
        options.AWCoef.InitializeToLock(coef);
        TrecVyx4ABCTextReplaceItem item;
        if (CanChangeControlOptions(b, options, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
        x += coef * digit;
    }
    return true;
}

bool TVyx4SimpleBuffer::CanLockAWCoefToGrid_CaretLine(TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    const int32_t line = GetLineIndexOfCaret();
    if (!Line_CheckIndex(line) || Line_IsEmpty(line))
        return false;
    return CanLockAWCoefToGrid_Line(line, TextReplaceItems);
}

bool TVyx4SimpleBuffer::CanLockAWCoefToGrid_SelectedLines(TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                          TrecVyx4Selection &NewSelection) const
{
    TextReplaceItems.clear();
    if (!Highlight_IsEmpty())
        return false;
    TQvRange lines;
    Selection_GetLineRange(lines);
    if (!Line_CheckIndex(lines))
        return false;
    for (int32_t l = lines.StartIndex; l <= lines.GetEndIndex(); ++l)
        if (ParagraphIsJustifyHorzFromLineIndex(l))
            return false;
    for (int32_t l = lines.StartIndex; l <= lines.GetEndIndex(); ++l) {
        TVyx4ABCTextReplaceItems items;
        if (!Line_IsEmpty(l) && CanLockAWCoefToGrid_Line(l, items))
            Spacing_AppendItems(TextReplaceItems, items);
    }
    if (TextReplaceItems.empty())
        return false;
    Selection_GetNewSelectionForClear(NewSelection);
    return true;
}

// ---------------------------------------------------------------------------------
// Unlocking

bool TVyx4SimpleBuffer::CanUnlockAWCoef(int32_t ABasicIndex, bool bUnlockRightlineSpacing,
                                        TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TVyx4Symbol *symbol = Basic_GetSymbol(ABasicIndex);
    if (!symbol || !symbol->GetControlOptionsPtr())
        return false;
    TrecVyx4SymbolControlOptions options = *symbol->GetControlOptionsPtr();
    if (bUnlockRightlineSpacing)
        options.AWCoef.InitializeToAuto();
    else
        options.AWCoef.UnlockAWCoef();
    return CanChangeControlOptions(ABasicIndex, options, TextReplaceItem);
}

bool TVyx4SimpleBuffer::CanUnlockAWCoef_Range(const TQvRange &ARange, TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!ARange.IsNonEmpty() || !Basic_CheckIndex(ARange))
        return false;
    for (int32_t b = ARange.StartIndex; b <= ARange.GetEndIndex(); ++b) {
        TrecVyx4ABCTextReplaceItem item;
        if (CanUnlockAWCoef(b, true, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return true;
}

bool TVyx4SimpleBuffer::CanUnlockAWCoef_LineRange(const TQvRange &ALineRange,
                                                  TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineRange))
        return false;
    const TQvRange first = Line_GetBasicIndexRange(ALineRange.StartIndex);
    const TQvRange last = Line_GetBasicIndexRange(ALineRange.GetEndIndex());
    if (!first.IsValid() || !last.IsNonEmpty())
        return false;
    return CanUnlockAWCoef_Range(TQvRange::Create2(first.StartIndex, last.GetEndIndex()), TextReplaceItems);
}

bool TVyx4SimpleBuffer::CanUnlockAWCoef_CaretLine(TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    const int32_t line = GetLineIndexOfCaret();
    if (!Line_CheckIndex(line) || Line_IsEmpty(line))
        return false;
    return CanUnlockAWCoef_LineRange(TQvRange::Create(line, 1), TextReplaceItems);
}

bool TVyx4SimpleBuffer::CanUnlockAWCoef_Selection(TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                  TrecVyx4Selection &NewSelection) const
{
    TextReplaceItems.clear();
    if (Selection_IsEmpty())
        return false;
    TQvRange range;
    Selection_GetBasicRange(range);
    if (!CanUnlockAWCoef_Range(range, TextReplaceItems))
        return false;
    Selection_GetNewSelectionForClear(NewSelection);
    return true;
}

bool TVyx4SimpleBuffer::CanUnlockAWCoef_SelectedLines(TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                      TrecVyx4Selection &NewSelection) const
{
    TextReplaceItems.clear();
    TQvRange lines;
    Selection_GetLineRange(lines);
    if (!CanUnlockAWCoef_LineRange(lines, TextReplaceItems))
        return false;
    Selection_GetNewSelectionForClear(NewSelection);
    return true;
}

bool TVyx4SimpleBuffer::CanUnlockAWCoefAndRemoveIndent_LineRange(const TQvRange &ALineRange,
                                                                 TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineRange))
        return false;
    const TQvRange paragraphs = GetParagraphIndexRangeFromLineIndexRange(ALineRange);
    if (!paragraphs.IsNonEmpty())
        return false;
    TVyx4ABCTextReplaceItems indent, unlock;
    // Paragraphs without an indent are left alone: writing 0 into a last paragraph
    // without a Return would add one.
    bool bIndented = false;
    for (int32_t p = paragraphs.StartIndex; p <= paragraphs.GetEndIndex(); ++p)
        bIndented = bIndented || std::abs(Paragraph_GetIndentValue(p)) > 0.001f;
    if (bIndented)
        System_CanChangeParagraphOptions_Indent_Range(paragraphs, 0.0f, indent);
    CanUnlockAWCoef_LineRange(ALineRange, unlock);
    // An unlocked Return and the indent live in the same options part: the indent's
    // rewrite carries the Return's whole text, so the unlock item of a Return it
    // already covers is left out.
    for (const auto &item : unlock) {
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

bool TVyx4SimpleBuffer::CanUnlockAWCoefAndRemoveIndent_SelectedLines(TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                                     TrecVyx4Selection &NewSelection) const
{
    TextReplaceItems.clear();
    if (!Highlight_IsEmpty())
        return false;
    TQvRange lines;
    Selection_GetLineRange(lines);
    if (!lines.IsNonEmpty() || !CanUnlockAWCoefAndRemoveIndent_LineRange(lines, TextReplaceItems))
        return false;
    Selection_GetEmpty(NewSelection);
    return true;
}

// ---------------------------------------------------------------------------------
// Scaling to widths

bool TVyx4SimpleBuffer::Layout_AdjustAW(const TQvRange &ABasicIndexRange, bool bIgnoreLockedAWCoef,
                                        TVyx4ABCTextReplaceItems &TextReplaceItems, float AFactor) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange) || !Spacing_IsUsableFactor(AFactor))
        return false;
    for (int32_t b = ABasicIndexRange.StartIndex; b <= ABasicIndexRange.GetEndIndex(); ++b) {
        const TVyx4Symbol *symbol = Basic_GetSymbol(b);
        if (!bIgnoreLockedAWCoef && symbol->AWCoefIsLocked())
            continue;
        TrecVyx4ABCTextReplaceItem item;
        if (CanChangeAWCoef(b, nicaAWCoef_SetToValue, symbol->AWCoef() * AFactor, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.empty();
}

bool TVyx4SimpleBuffer::Layout_UnlockBarlineAW_WhenOverlap_Range(const TQvRange &ABasicIndexRange,
                                                                 TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange))
        return false;
    for (int32_t b = ABasicIndexRange.StartIndex; b <= ABasicIndexRange.GetEndIndex(); ++b) {
        if (!Basic_IsBarline(b))
            continue;
        const TrecVyx4SymbolControlOptions *options = Basic_GetSymbol(b)->GetControlOptionsPtr();
        if (!options || !options->AWCoefIsLocked() || options->AWCoef.AWCoef >= 0.1f)
            continue;
        TrecVyx4ABCTextReplaceItem item;
        if (CanUnlockAWCoef(b, true, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.empty();
}

bool TVyx4SimpleBuffer::Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection(TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                                            TrecVyx4Selection &NewSelection) const
{
    TextReplaceItems.clear();
    if (!Highlight_IsEmpty())
        return false;
    if (!Layout_UnlockBarlineAW_WhenOverlap_Range(GetBasicIndexRangeFromSelection(true), TextReplaceItems))
        return false;
    Selection_GetEmpty(NewSelection);
    return true;
}

bool TVyx4SimpleBuffer::CanAdjustAllSymbolPosAtLineToJustifyLine_Line(int32_t ALineIndex, bool bIgnoreLockedAWCoef,
                                                                      TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineIndex) || Line_IsEmpty(ALineIndex) || ParagraphIsJustifyHorzFromLineIndex(ALineIndex))
        return false;
    // The width sums refresh the first symbol's room for a lyric sticking out left of it,
    // the same room every layout gives it: planning changes nothing the model shows.
    auto *self = const_cast<TVyx4SimpleBuffer *>(this);
    const float total = self->Layout_GetTotalWidth(ALineIndex);
    const float fixed = self->Layout_GetFixedWidth(ALineIndex);
    if (!(total - fixed > 0.01f))
        return false;
    const float factor = (DocOptions().GetLayoutWidth() - fixed) / (total - fixed);
    return Layout_AdjustAW(Line_GetBasicIndexRange_NoReturn(ALineIndex), bIgnoreLockedAWCoef, TextReplaceItems, factor);
}

bool TVyx4SimpleBuffer::CanAdjustAllSymbolPosAtLineToJustifyLine_Caret(bool bIgnoreLockedAWCoef,
                                                                       TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    return CanAdjustAllSymbolPosAtLineToJustifyLine_Line(GetLineIndexOfCaret(), bIgnoreLockedAWCoef, TextReplaceItems);
}

bool TVyx4SimpleBuffer::CanAdjustLastSymbolPosAtLineToJustifyLine(int32_t ALineIndex,
                                                                  TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Line_CheckIndex(ALineIndex) || Line_IsEmpty(ALineIndex) || ParagraphIsJustifyHorzFromLineIndex(ALineIndex))
        return false;
    const TQvRange measures = Line_GetMeasureRange(ALineIndex);
    if (!measures.IsNonEmpty())
        return false;
    const TQvRange last = Measure_GetBasicIndexRange(measures.GetEndIndex());
    if (last.Length < 2 || !Basic_CheckIndex(last))
        return false;
    const int32_t b = last.GetEndIndex() - 1;
    const TVyx4Symbol *symbol = Basic_GetSymbol(b);
    const float digit = symbol->DigitSize().Width;
    if (!(digit > 0.0f))
        return false;
    return CanChangeAWCoef(b, nicaAWCoef_SetToValue, (symbol->AW() + Layout_GetLineGapX_Line(ALineIndex)) / digit,
                           TextReplaceItem);
}

bool TVyx4SimpleBuffer::CanAdjustLastSymbolPosAtLineToJustifyLine_Caret(TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    return CanAdjustLastSymbolPosAtLineToJustifyLine(GetLineIndexOfCaret(), TextReplaceItem);
}

bool TVyx4SimpleBuffer::CanAdjustLineWidth_Range_Delta(const TQvRange &ALineRange, bool bIgnoreLockedAWCoef,
                                                       float ADelta, TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    (void)bIgnoreLockedAWCoef; // a delta spreads over the line's sum, locked or not
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineRange))
        return false;
    for (int32_t l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l) {
        if (ParagraphIsJustifyHorzFromLineIndex(l))
            break;
        TVyx4ABCTextReplaceItems items;
        if (CanChangeAWCoef_Line(l, nicaAWCoef_Delta, ADelta, items))
            Spacing_AppendItems(TextReplaceItems, items);
    }
    return !TextReplaceItems.empty();
}

bool TVyx4SimpleBuffer::CanAdjustLineWidth_Caret(bool bIgnoreLockedAWCoef, float ADelta,
                                                 TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    const int32_t line = GetLineIndexOfCaret();
    if (!Line_CheckIndex(line))
        return false;
    return CanAdjustLineWidth_Range_Delta(TQvRange::Create(line, 1), bIgnoreLockedAWCoef, ADelta, TextReplaceItems);
}

bool TVyx4SimpleBuffer::CanAdjustMeasureWidth_Range(const TQvRange &AMeasureRange, bool bIgnoreLockedAWCoef,
                                                    float ADelta, TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!AMeasureRange.IsNonEmpty() || !Measure_CheckIndex(AMeasureRange) || !MeasureRange_AtSameLine(AMeasureRange) ||
        ParagraphIsJustifyHorzFromMeasureIndex(AMeasureRange.StartIndex) || !std::isfinite(ADelta))
        return false;
    const TQvRange basic = MeasureRange_GetBasicIndexRange(AMeasureRange);
    if (basic.Length < 2 || !Basic_CheckIndex(basic))
        return false;
    const float width = Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(AMeasureRange);
    const float target = width + ADelta;
    const float fixed = Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth(AMeasureRange, bIgnoreLockedAWCoef);
    if (fixed >= width - 0.01f || fixed >= target - 0.01f)
        return false;
    const float factor = (target - fixed) / (width - fixed);
    if (!(factor >= 0.1f && factor <= 10.0f))
        return false;
    Layout_AdjustAW(TQvRange::Create(basic.StartIndex, basic.Length - 1), bIgnoreLockedAWCoef, TextReplaceItems,
                    factor);
    // The measure's width counts from the barline before it, whose advance belongs to it.
    const int32_t before = basic.StartIndex - 1;
    if (before >= 0 && !Basic_IsLineStart(basic.StartIndex) && Basic_IsBarline(before)) {
        TVyx4ABCTextReplaceItems items;
        if (Layout_AdjustAW(TQvRange::Create(before, 1), bIgnoreLockedAWCoef, items, factor))
            Spacing_AppendItems(TextReplaceItems, items);
    }
    return !TextReplaceItems.empty();
}

bool TVyx4SimpleBuffer::CanAdjustMeasureWidth_Selection(bool bIgnoreLockedAWCoef, float ADelta,
                                                        TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Highlight_IsEmpty())
        return false;
    TQvRange measures;
    Selection_GetMeasureRange(measures);
    return CanAdjustMeasureWidth_Range(measures, bIgnoreLockedAWCoef, ADelta, TextReplaceItems);
}

bool TVyx4SimpleBuffer::CanAdjustMeasuresWidthToJustifyLine_Range(const TQvRange &AMeasureRange,
                                                                  bool bIgnoreLockedAWCoef,
                                                                  TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!AMeasureRange.IsNonEmpty() || !Measure_CheckIndex(AMeasureRange))
        return false;
    return CanAdjustMeasureWidth_Range(AMeasureRange, bIgnoreLockedAWCoef,
                                       Layout_GetLineGapX_Measure(AMeasureRange.GetEndIndex()), TextReplaceItems);
}

bool TVyx4SimpleBuffer::CanAdjustMeasuresWidthToJustifyLine_Selection(bool bIgnoreLockedAWCoef,
                                                                      TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                                      TrecVyx4Selection &NewSelection) const
{
    TextReplaceItems.clear();
    if (!Highlight_IsEmpty())
        return false;
    TQvRange measures;
    Selection_GetMeasureRange(measures);
    if (!Measure_CheckIndex(measures) ||
        !CanAdjustMeasuresWidthToJustifyLine_Range(measures, bIgnoreLockedAWCoef, TextReplaceItems))
        return false;
    Selection_GetNewSelectionForClear(NewSelection);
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
    if (!M.Basic_CheckIndex(ARange))
        return false;
    for (int32_t b = ARange.StartIndex; b <= ARange.GetEndIndex(); ++b) {
        if (b == AExcept)
            continue;
        TrecVyx4ABCTextReplaceItem item;
        if (!M.CanLockAWCoef(b, item))
            return false;
        ABC_TextReplaceItems_Add(AItems, item);
    }
    return true;
}

} // namespace

bool TVyx4SimpleBuffer::CanAdjustRightDotSpacingCoef(TVyx4InlineChangeAction_AWCoef AAction, int32_t ABasicIndex,
                                                     bool bKeepWidth, TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TVyx4SymbolNote *note = Symbol_As<TVyx4SymbolNote>(Basic_GetSymbol(ABasicIndex));
    if (!note || !note->SymbolRec.WithRightDot())
        return false;
    const TrecVyx4SymbolControlOptions &options = note->SymbolRec.ControlOptions;
    TRightLineSpacingCoefArray coefs = note->SymbolRec.RightLineSpacing_GetCoefArray();
    const float old = options.AWCoefIsLocked() && options.RightLineSpacingCoefIsLocked()
                          ? options.AWCoef.RightLineSpacingCoefArray[0]
                          : coefs[0];
    float value = old + GetAWCoefDeltaForAction(AAction, note->Pos().X + note->GetRighlineOffsetX(0));
    if (AAction != nicaAWCoef_Unlock)
        value = std::max(value, 0.5f);
    coefs[0] = value;
    const float present = note->AWCoef();
    const float width = bKeepWidth ? present : std::max(value - old + present, SpacingMinLockedAWCoef);
    TrecVyx4ABCTextReplaceItem item;
    if (!std::isfinite(width) || !CanChangeAWCoefAndRightlineSpacingCoef(ABasicIndex, coefs, width, item))
        return false;
    ABC_TextReplaceItems_Add(TextReplaceItems, item);
    const int32_t line = GetLineIndexFromBasicIndex(ABasicIndex);
    bool bLastBarlineNoJustify = false;
    if (Line_CheckIndex(line) && Line_IsJustify(line, bLastBarlineNoJustify) &&
        !Spacing_LockRestOfLine(*this, Line_GetBasicIndexRange_NoReturn(line), ABasicIndex, TextReplaceItems)) {
        TextReplaceItems.clear();
        return false;
    }
    return true;
}

bool TVyx4SimpleBuffer::CanAdjustRightDotSpacingCoef_Caret(TVyx4InlineChangeAction_AWCoef AAction, bool bKeepWidth,
                                                           TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    const int32_t b = GetCaretEditPos();
    if (ParagraphIsJustifyHorzFromLineIndex(GetLineIndexFromBasicIndex(b)))
        return false;
    return CanAdjustRightDotSpacingCoef(AAction, b, bKeepWidth, TextReplaceItems);
}

bool TVyx4SimpleBuffer::CanAdjustRightlineSpacingCoef(TVyx4InlineChangeAction_AWCoef AAction, int32_t ABasicIndex,
                                                      bool bKeepWidth, int32_t ARightlineIndex,
                                                      TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TVyx4SymbolNote *note = Symbol_As<TVyx4SymbolNote>(Basic_GetSymbol(ABasicIndex));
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
        const float value =
            std::max(old + GetAWCoefDeltaForAction(AAction, note->Pos().X + note->GetRighlineOffsetX(ARightlineIndex)),
                     1.0f);
        coefs[k] = value;
        float width = present;
        if (bKeepWidth) {
            // The next line gives back what this one took, so the note keeps its width.
            if (ARightlineIndex + 1 < count)
                coefs[k + 1] = std::max(coefs[k + 1] - (value - old), 1.0f);
        } else {
            width = std::max(value - old + present, SpacingMinLockedAWCoef);
        }
        if (!std::isfinite(width) || !CanChangeAWCoefAndRightlineSpacingCoef(ABasicIndex, coefs, width, item))
            return false;
        ABC_TextReplaceItems_Add(TextReplaceItems, item);
        const int32_t line = GetLineIndexFromBasicIndex(ABasicIndex);
        bool bLastBarlineNoJustify = false;
        if (bKeepWidth && Line_CheckIndex(line) && Line_IsJustify(line, bLastBarlineNoJustify) &&
            !Spacing_LockRestOfLine(*this, _ChangeAWCoef_GetBasicIndexRangeFromLine(line), ABasicIndex,
                                    TextReplaceItems)) {
            TextReplaceItems.clear();
            return false;
        }
        return true;
    }
    if (bKeepWidth)
        return false;
    // Past the last right line: the gap after the note, to the next grid line.
    const float step = Basic_CheckIndex(ABasicIndex + 1) ? _GetDelta_ForInlineChangeAction_AWCoef(ABasicIndex + 1, AAction)
                                                         : GetAWCoefDeltaForAction(AAction, note->NextSymbolRefPosX());
    const float width = std::max(present + step, note->GetRighlineOffsetCoefX(count - 1) + 1.0f);
    if (!std::isfinite(width) || !CanChangeAWCoefAndRightlineSpacingCoef(ABasicIndex, coefs, width, item))
        return false;
    ABC_TextReplaceItems_Add(TextReplaceItems, item);
    return true;
}

bool TVyx4SimpleBuffer::CanAdjustRightlineSpacingCoef_Caret(TVyx4InlineChangeAction_AWCoef AAction, bool bKeepWidth,
                                                            int32_t ARightlineIndex,
                                                            TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    const int32_t b = GetCaretEditPos();
    if (!bKeepWidth && ParagraphIsJustifyHorzFromLineIndex(GetLineIndexFromBasicIndex(b)))
        return false;
    return CanAdjustRightlineSpacingCoef(AAction, b, bKeepWidth, ARightlineIndex, TextReplaceItems);
}

// ---------------------------------------------------------------------------------
// Underline connection

bool TVyx4SimpleBuffer::GetUnderlineConnectStatus(int32_t ANoteIndex) const
{
    const int32_t line = GetLineIndexFromBasicIndex(ANoteIndex);
    if (!Basic_IsNote(ANoteIndex) || !Line_CheckIndex(line))
        return false;
    const TQvRange range = Line_GetBasicIndexRange(line);
    if (!Basic_CheckIndex(range))
        return false;
    // Without automatic beaming every note draws its own underlines.
    if (!DocOptions().bAutoBeam)
        return false;
    // The joins are settled when a line is drawn; settling them here gives the same
    // answer whether or not the line has been drawn since the last build.
    const_cast<TVyx4SimpleBuffer *>(this)->_UnderlineConnect_Update(range);
    TArrayOfTQvRange runs;
    _UnderlineConnect_GetInfoArray_Notes(range, runs);
    return std::any_of(runs.begin(), runs.end(), [ANoteIndex](const TQvRange &R) {
        return R.StartIndex <= ANoteIndex && ANoteIndex + 1 <= R.GetEndIndex();
    });
}

bool TVyx4SimpleBuffer::CanSetUnderlineConnectType(int32_t ANoteIndex, TVyx4UnderlineConnectType AType,
                                                   TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Basic_IsNote(ANoteIndex))
        return false;
    const TVyx4Symbol *symbol = Basic_GetSymbol(ANoteIndex);
    if (!symbol->GetControlOptionsPtr())
        return false;
    TrecVyx4SymbolControlOptions options = *symbol->GetControlOptionsPtr();
    options.UnderlineConnectType = AType;
    return CanChangeControlOptions(ANoteIndex, options, TextReplaceItem);
}

bool TVyx4SimpleBuffer::CanToggleUnderlineConnectType(int32_t ANoteIndex, TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TVyx4Symbol *note = Basic_GetSymbol(ANoteIndex);
    const TVyx4Symbol *next = Basic_GetSymbol(ANoteIndex + 1);
    if (!note || !next || !note->IsNote() || !next->IsNote() || !note->WithUnderline() || !next->WithUnderline())
        return false;
    return CanSetUnderlineConnectType(ANoteIndex,
                                      GetUnderlineConnectStatus(ANoteIndex) ? ulctAlwaysUnconnect : ulctAlwaysConnect,
                                      TextReplaceItem);
}

bool TVyx4SimpleBuffer::CanToggleUnderlineConnectType_Caret(TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Selection_IsEmpty())
        return false;
    return CanToggleUnderlineConnectType(GetCaretEditPos(), TextReplaceItem);
}
