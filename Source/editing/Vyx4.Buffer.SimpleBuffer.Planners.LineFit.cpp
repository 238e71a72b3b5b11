// Widths fitted to lines: symbols squeezed so that a stretch of a paragraph fits one line
// of the layout width, and the barlines of a line spread evenly over its width. Every
// coefficient written is locked, so the next layout keeps what was planned; the scales are
// quotients of widths and a plan whose scale is nothing or absurd is refused.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.LineFit.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Spacing.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

bool LineFit_IsUsableScale(float AFactor) { return std::isfinite(AFactor) && AFactor >= 0.1f && AFactor <= 10.0f; }

// Room (mm) for the coefficients' rounding in the text: the squeezed line never breaks again.
constexpr float LineFitMargin = 1.0f;

} // namespace

bool CanMakeIntoSingleLine_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange,
                                 TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (ABasicIndexRange.IsInvalidOrEmpty() || !AModel.Basic_CheckIndex(ABasicIndexRange))
        return false;
    int32_t last = ABasicIndexRange.GetEndIndex();
    if (AModel.Basic_IsReturn(last))
        --last;
    if (last < ABasicIndexRange.StartIndex)
        return false;
    // Lines break between measures: the line takes the whole of the last measure, and it
    // starts where the range's first line does.
    const int32_t firstLine = AModel.GetLineIndexFromBasicIndex(ABasicIndexRange.StartIndex);
    const int32_t start = AModel.Line_GetFirstBasicIndex(firstLine);
    const int32_t end = AModel.Measure_GetLastBasicIndex(AModel.GetMeasureIndexFromBasicIndex(last));
    if (start < 0 || end <= start || AModel.GetLineIndexFromBasicIndex(end) == firstLine)
        return false;
    for (int32_t b = start; b < end; ++b)
        if (AModel.Basic_IsReturn(b))
            return false; // one line never crosses a paragraph's end
    // Planning measures the widths as every layout does: it changes nothing shown.
    auto *self = const_cast<TVyx4SimpleBuffer *>(&AModel);
    const TQvRange range = TQvRange::Create2(start, end);
    const float total = self->_GetTotalWidth_Range(range);
    const float fixed = self->_GetTotalFixedWidth_Range(range, true);
    if (!(total - fixed > 0.01f))
        return false;
    const float factor = (DocOptions().GetLayoutWidth() - LineFitMargin - fixed) / (total - fixed);
    if (!LineFit_IsUsableScale(factor) || factor >= 1.0f)
        return false;
    return Layout_AdjustAW(AModel, TQvRange::Create2(start, end - 1), true, TextReplaceItems, factor);
}

bool CanMakeIntoSingleLine_Selection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                     TrecVyx4Selection &NewSelection)
{
    TextReplaceItems.clear();
    NewSelection = AModel.InternalStatus.Selection;
    if (AModel.InternalStatus.Selection.IsEmpty() || !AModel.InternalStatus.Highlight.IsEmpty())
        return false;
    TQvRange range;
    AModel.Selection_GetBasicRange(range);
    return CanMakeIntoSingleLine_Range(AModel, range, TextReplaceItems);
}

bool CanMakeParagraphsIntoSingleLine_LineRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ALineRange,
                                               TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (ALineRange.IsInvalidOrEmpty() || !AModel.Line_CheckIndex(ALineRange))
        return false;
    const int32_t first = AModel.GetParagraphIndexFromLineIndex(ALineRange.StartIndex);
    const int32_t last = AModel.GetParagraphIndexFromLineIndex(ALineRange.GetEndIndex());
    if (first < 0 || last < first)
        return false;
    for (int32_t p = first; p <= last; ++p) {
        TVyx4ABCTextReplaceItems items;
        if (CanMakeIntoSingleLine_Range(AModel, AModel.Paragraph_GetBasicIndexRange(p), items))
            ABC_TextReplaceItems_AddItems(TextReplaceItems, items);
    }
    return !TextReplaceItems.empty();
}

bool CanMakeParagraphsIntoSingleLine_SelectedLines(const TVyx4SimpleBuffer &AModel,
                                                   TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                   TrecVyx4Selection &NewSelection)
{
    TextReplaceItems.clear();
    NewSelection = AModel.InternalStatus.Selection;
    if (!AModel.InternalStatus.Highlight.IsEmpty())
        return false;
    TQvRange lines;
    AModel.Selection_GetLineRange(lines);
    return CanMakeParagraphsIntoSingleLine_LineRange(AModel, lines, TextReplaceItems);
}

bool CanScatterBarlines_KeepWidth_LineRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ALineRange,
                                            TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (ALineRange.IsInvalidOrEmpty() || !AModel.Line_CheckIndex(ALineRange))
        return false;
    for (int32_t line = ALineRange.StartIndex; line <= ALineRange.GetEndIndex(); ++line) {
        const TQvRange measures = AModel.Line_GetMeasureRange(line);
        const TQvRange symbols = AModel.Line_GetBasicIndexRange_NoReturn(line);
        if (measures.IsInvalidOrEmpty() || measures.Length < 2 || symbols.IsInvalidOrEmpty())
            continue;
        // The stretches between the line's start, each barline and the line's end: each
        // stretch is the advance widths from its first symbol up to (not with) its last.
        std::vector<std::pair<int32_t, int32_t>> stretches;
        int32_t from = symbols.StartIndex;
        for (int32_t m = measures.StartIndex; m <= measures.GetEndIndex(); ++m) {
            const int32_t to = m == measures.GetEndIndex()
                                   ? symbols.GetEndIndex()
                                   : std::min(AModel.Measure_GetLastBasicIndex(m), symbols.GetEndIndex());
            if (to > from)
                stretches.emplace_back(from, to);
            from = std::max(from, to);
        }
        if (stretches.size() < 2)
            continue;
        std::vector<float> widths;
        float sum = 0;
        for (const auto &[a, b] : stretches) {
            float w = 0;
            for (int32_t i = a; i < b; ++i)
                w += AModel.Basic_GetSymbol(i)->AW();
            widths.push_back(w);
            sum += w;
        }
        const float target = sum / float(stretches.size());
        TVyx4ABCTextReplaceItems lineItems;
        bool bUsable = true;
        for (size_t k = 0; k < stretches.size() && bUsable; ++k) {
            const float factor = widths[k] > 0.01f ? target / widths[k] : 0.0f;
            TVyx4ABCTextReplaceItems items;
            bUsable = LineFit_IsUsableScale(factor) &&
                      Layout_AdjustAW(AModel, TQvRange::Create2(stretches[k].first, stretches[k].second - 1), true,
                                      items, factor);
            ABC_TextReplaceItems_AddItems(lineItems, items);
        }
        if (bUsable)
            ABC_TextReplaceItems_AddItems(TextReplaceItems, lineItems);
    }
    return !TextReplaceItems.empty();
}
