// Long rests: one inside-measure attach text drawn as a bar with a number over it, hung
// on the symbol nearest the middle of what it covers, while the covered symbols hide.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.LongRest.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.ControlOptions.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"
#include "notation/Vyx4.ABC.SymbolText.h"

#include <cmath>

namespace {

// Shorter marks would not read as a bar.
constexpr float LongRest_MinLength = 5.0f;

} // namespace

bool LongRest_CanAdd_CaretOrSelection(const TVyx4SimpleBuffer &AModel, const QString &AText,
                                      TVyx4ABCTextReplaceItems &TextReplaceItems, TrecVyx4Selection &NewSelection,
                                      int32_t AType)
{
    TextReplaceItems.clear();
    NewSelection = AModel.InternalStatus.Selection;
    if (!AModel.Highlight_IsEmpty())
        return false;
    TQvRange range;
    AModel.Selection_GetBasicRange(range);
    if (!range.IsValid() || range.Length <= 0)
        return LongRest_CanAdd_BasicIndex(AModel, AModel.GetCaretEditPos(), AText, TextReplaceItems, AType);
    if (!LongRest_CanAdd_Range_2(AModel, range, AText, TextReplaceItems, AType))
        return false;
    // The covered symbols are hidden now: a selection over them would show nothing.
    AModel.Selection_GetEmpty(NewSelection);
    return true;
}

bool LongRest_CanAdd_BasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, const QString &AText,
                                TVyx4ABCTextReplaceItems &TextReplaceItems, int32_t AType)
{
    TextReplaceItems.clear();
    if (!AModel.Basic_CheckIndex(ABasicIndex))
        return false;
    const int32_t measure = AModel.GetMeasureIndexFromBasicIndex(ABasicIndex);
    if (measure < 0)
        return false;
    return LongRest_CanAdd_Range_2(AModel, AModel.Measure_GetBasicIndexRange_NoBarline(measure), AText,
                                   TextReplaceItems, AType);
}

bool LongRest_CanAdd_Range_2(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange, const QString &AText,
                             TVyx4ABCTextReplaceItems &TextReplaceItems, int32_t AType)
{
    TextReplaceItems.clear();
    if (!AModel.Basic_CheckIndex(ABasicIndexRange) || !AModel.Range_AtSameLine(ABasicIndexRange))
        return false;
    TVyx4Symbol *first = AModel.Basic_GetSymbol(ABasicIndexRange.StartIndex);
    TVyx4Symbol *last = AModel.Basic_GetSymbol(ABasicIndexRange.GetEndIndex());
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
        const TVyx4Symbol *symbol = AModel.Basic_GetSymbol(b);
        if (!symbol)
            return false;
        const float distance = std::fabs(symbol->Pos().X - middle);
        if (anchor < 0 || distance < best) {
            anchor = b;
            best = distance;
        }
    }
    const float offsetX = Size_ToDigitCoefX(middle - AModel.Basic_GetSymbol(anchor)->Pos().X);
    const float length = std::max(right - left, LongRest_MinLength);
    if (!LongRest_CanAdd_NewMethod_2(AModel, anchor, length, AText, offsetX, -0.5f, TextReplaceItems, AType))
        return false;
    // Without the hiding the mark still stands, over the symbols.
    TVyx4ABCTextReplaceItems hide;
    if (CanChangeHideLevel_Range(AModel, ABasicIndexRange, shlAll, hide))
        ABC_TextReplaceItems_AddItems(TextReplaceItems, hide);
    return true;
}

bool LongRest_CanAdd_NewMethod_2(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, float ALength,
                                 const QString &AText, float OffsetCoefX, float OffsetCoefY,
                                 TVyx4ABCTextReplaceItems &TextReplaceItems, int32_t AType)
{
    TextReplaceItems.clear();
    if (!AModel.Basic_CheckIndex(ABasicIndex) || !AModel.Basic_GetSymbol(ABasicIndex) || !std::isfinite(ALength) ||
        !std::isfinite(OffsetCoefX) || !std::isfinite(OffsetCoefY))
        return false;
    TrecVyx4SectionItem_Attachments item;
    item.InitializeToText(QString(), fuAttachText1, 0, 1.0f, 1.0f, TGPPointF(OffsetCoefX, OffsetCoefY));
    // The text is a code, not words: it goes in as it stands, never escaped.
    item.Text.SetABCText(ABC_TextElementText_InsideMeasure(AType, ALength, AText));
    TrecVyx4ABCTextReplaceItem replace;
    if (!CanEditAttachText(AModel, setAdd, ABasicIndex, -1, item, replace))
        return false;
    ABC_TextReplaceItems_Add(TextReplaceItems, replace);
    return true;
}
