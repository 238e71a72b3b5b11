// Long rests: one inside-measure attach text drawn as a bar with a number over it, hung
// on the symbol nearest the middle of what it covers, while the covered symbols hide.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "symbols/Vyx4.Symbol.Common.Symbol.h"
#include "textformat/Vyx4.ABC.Buffer.h"
#include "textformat/Vyx4.ABC.SectionAttachments.h"
#include "textformat/Vyx4.ABC.SymbolText.h"

#include <cmath>

namespace {

// Shorter marks would not read as a bar.
constexpr float LongRest_MinLength = 5.0f;

} // namespace

bool TVyx4SimpleBuffer::LongRest_CanAdd_CaretOrSelection(const QString &AText, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                         TrecVyx4Selection &NewSelection, int32_t AType) const
{
    TextReplaceItems.clear();
    NewSelection = InternalStatus.Selection;
    if (!Highlight_IsEmpty())
        return false;
    TQvRange range;
    Selection_GetBasicRange(range);
    if (!range.IsValid() || range.Length <= 0)
        return LongRest_CanAdd_BasicIndex(GetCaretEditPos(), AText, TextReplaceItems, AType);
    if (!LongRest_CanAdd_Range_2(range, AText, TextReplaceItems, AType))
        return false;
    // The covered symbols are hidden now: a selection over them would show nothing.
    Selection_GetEmpty(NewSelection);
    return true;
}

bool TVyx4SimpleBuffer::LongRest_CanAdd_BasicIndex(int32_t ABasicIndex, const QString &AText,
                                                   TVyx4ABCTextReplaceItems &TextReplaceItems, int32_t AType) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndex))
        return false;
    const int32_t measure = GetMeasureIndexFromBasicIndex(ABasicIndex);
    if (measure < 0)
        return false;
    return LongRest_CanAdd_Range_2(Measure_GetBasicIndexRange_NoBarline(measure), AText, TextReplaceItems, AType);
}

bool TVyx4SimpleBuffer::LongRest_CanAdd_Range_2(const TQvRange &ABasicIndexRange, const QString &AText,
                                                TVyx4ABCTextReplaceItems &TextReplaceItems, int32_t AType) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange) || !Range_AtSameLine(ABasicIndexRange))
        return false;
    TVyx4Symbol *first = Basic_GetSymbol(ABasicIndexRange.StartIndex);
    TVyx4Symbol *last = Basic_GetSymbol(ABasicIndexRange.GetEndIndex());
    if (!first || !last)
        return false;
    const float left = first->BoundsWithPos().X;
    const TGPRectF lastBounds = last->BoundsWithPos();
    const float right = lastBounds.X + lastBounds.Width;
    const float middle = (left + right) / 2.0f;
    // The symbol whose position is nearest the middle; the earlier one on a tie.
    int32_t anchor = -1;
    float best = 0.0f;
    for (int32_t b = ABasicIndexRange.StartIndex; b <= ABasicIndexRange.GetEndIndex(); ++b) {
        const TVyx4Symbol *symbol = Basic_GetSymbol(b);
        if (!symbol)
            return false;
        const float distance = std::fabs(symbol->Pos().X - middle);
        if (anchor < 0 || distance < best) {
            anchor = b;
            best = distance;
        }
    }
    const float offsetX = Size_ToDigitCoefX(middle - Basic_GetSymbol(anchor)->Pos().X);
    const float length = std::max(right - left, LongRest_MinLength);
    if (!LongRest_CanAdd_NewMethod_2(anchor, length, AText, offsetX, -0.5f, TextReplaceItems, AType))
        return false;
    // Without the hiding the mark still stands, over the symbols.
    TVyx4ABCTextReplaceItems hide;
    if (CanChangeHideLevel_Range(ABasicIndexRange, shlAll, hide))
        ABC_TextReplaceItems_AddItems(TextReplaceItems, hide);
    return true;
}

bool TVyx4SimpleBuffer::LongRest_CanAdd_NewMethod_2(int32_t ABasicIndex, float ALength, const QString &AText,
                                                    float OffsetCoefX, float OffsetCoefY,
                                                    TVyx4ABCTextReplaceItems &TextReplaceItems, int32_t AType) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndex) || !Basic_GetSymbol(ABasicIndex) || !std::isfinite(ALength) ||
        !std::isfinite(OffsetCoefX) || !std::isfinite(OffsetCoefY))
        return false;
    TrecVyx4SectionItem_Attachments item;
    item.InitializeToText(QString(), fuAttachText1, 0, 1.0f, 1.0f, TGPPointF(OffsetCoefX, OffsetCoefY));
    // The text is a code, not words: it goes in as it stands, never escaped.
    item.Text.SetABCText(ABC_TextElementText_InsideMeasure(AType, ALength, AText));
    TrecVyx4ABCTextReplaceItem replace;
    if (!CanEditAttachText(setAdd, ABasicIndex, -1, item, replace))
        return false;
    ABC_TextReplaceItems_Add(TextReplaceItems, replace);
    return true;
}
