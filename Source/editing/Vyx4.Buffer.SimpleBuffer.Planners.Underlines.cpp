// Underlines, which are the duration suffix of a note's text, and the ocarina fingering
// charts hanging on notes as attach texts: deleted, recoloured, moved or resized.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "symbols/Vyx4.Symbol.Note.Symbol.h"
#include "textformat/Vyx4.ABC.Buffer.h"

#include <algorithm>

namespace {

// The note's duration suffix rewritten; false for anything but a note.
bool Underline_PlanDuration(const TVyx4SimpleBuffer &M, int32_t ABasicIndex, TVyx4Duration ADuration,
                            TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    const TVyx4Symbol *symbol = M.Basic_GetSymbol(ABasicIndex);
    if (!symbol || !symbol->IsNote())
        return false;
    const TQvRange range = M.GetABCTextRangeForNote_Duration(symbol);
    if (!range.IsValid())
        return false;
    AItem.Initialize(range, Duration_ToABCText(ADuration));
    return true;
}

bool Underline_PlanRange(const TVyx4SimpleBuffer &M, const TQvRange &ARange, TVyx4Duration ADuration,
                         TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    if (!M.Basic_CheckIndex(ARange))
        return false;
    for (int32_t b = ARange.StartIndex; b <= ARange.GetEndIndex(); ++b) {
        TrecVyx4ABCTextReplaceItem item;
        if (Underline_PlanDuration(M, b, ADuration, item))
            ABC_TextReplaceItems_Add(AItems, item);
    }
    return !AItems.empty();
}

// The fingering charts on a basic symbol, in attach order.
std::vector<int32_t> TaoDi_ChartsOf(const TVyx4SimpleBuffer &M, int32_t ABasicIndex)
{
    std::vector<int32_t> charts;
    const TVyx4Symbol *symbol = M.Basic_GetSymbol(ABasicIndex);
    if (!symbol)
        return charts;
    std::vector<int32_t> all;
    symbol->CalcInfo.AttachmentsInfo().GetAllAttachIndexArray(all);
    std::sort(all.begin(), all.end());
    for (int32_t a : all)
        if (M.Attach_IsAttachText_TaoDi(a))
            charts.push_back(a);
    return charts;
}

// The selection forms: nothing highlighted, the selected range or the whole score.
bool TaoDi_SelectionRange(const TVyx4SimpleBuffer &M, TQvRange &ARange)
{
    if (!M.Highlight_IsEmpty())
        return false;
    ARange = M.GetBasicIndexRangeFromSelection(true);
    return M.Basic_CheckIndex(ARange);
}

} // namespace

bool TVyx4SimpleBuffer::CanToggleUnderline_Range(const TQvRange &ABasicIndexRange,
                                                 TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange))
        return false;
    // One duration shared by every note, the first symbol being one of them; else none.
    TVyx4Duration common = sdNone;
    if (const TVyx4Symbol *first = Basic_GetSymbol(ABasicIndexRange.StartIndex); first->IsNote()) {
        common = first->GetDuration();
        for (int32_t b = ABasicIndexRange.StartIndex + 1; b <= ABasicIndexRange.GetEndIndex(); ++b)
            if (Basic_IsNote(b) && Basic_GetSymbol(b)->GetDuration() != common) {
                common = sdNone;
                break;
            }
    }
    Duration_HalvePlain(common);
    return Underline_PlanRange(*this, ABasicIndexRange, common, TextReplaceItems);
}

bool TVyx4SimpleBuffer::CanToggleUnderline_Selection(TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                     TrecVyx4Selection &NewSelection) const
{
    TextReplaceItems.clear();
    if (Selection_IsEmpty() || !CanToggleUnderline_Range(InternalStatus.Selection.GetBasicIndexRange(), TextReplaceItems))
        return false;
    NewSelection = InternalStatus.Selection;
    return true;
}

bool TVyx4SimpleBuffer::CanSetUnderline_Range(const TQvRange &ABasicIndexRange, int32_t AUnderlineCount,
                                              TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    return Underline_PlanRange(*this, ABasicIndexRange, Duration_FromUnderlineCount(AUnderlineCount), TextReplaceItems);
}

bool TVyx4SimpleBuffer::CanSetUnderline_CaretOrSelection(int32_t AUnderlineCount,
                                                         TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                         TrecVyx4Selection &NewSelection) const
{
    Selection_GetEmpty(NewSelection);
    return CanSetUnderline_Range(GetBasicIndexRangeFromSelection(false), AUnderlineCount, TextReplaceItems);
}

bool TVyx4SimpleBuffer::CanChangeNote_ToggleUnderline_Caret(TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const int32_t b = GetCaretEditPos();
    if (!Selection_IsEmpty() || !Basic_IsNote(b))
        return false;
    TVyx4Duration duration = Basic_GetSymbol(b)->GetDuration();
    Duration_CycleUnderlines(duration);
    return Underline_PlanDuration(*this, b, duration, TextReplaceItem);
}

// ---------------------------------------------------------------------------------
// Ocarina fingering charts

bool TVyx4SimpleBuffer::CanDeleteTaoDi_FromBasicIndex(int32_t ABasicIndex, TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    for (int32_t a : TaoDi_ChartsOf(*this, ABasicIndex)) {
        TVyx4ABCTextReplaceItems items;
        if (CanDeleteAttachSymbol(a, items))
            ABC_TextReplaceItems_AddItems(TextReplaceItems, items);
    }
    return !TextReplaceItems.empty();
}

bool TVyx4SimpleBuffer::CanDeleteTaoDi_FromRange(const TQvRange &ABasicIndexRange,
                                                 TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange))
        return false;
    for (int32_t b = ABasicIndexRange.StartIndex; b <= ABasicIndexRange.GetEndIndex(); ++b) {
        TVyx4ABCTextReplaceItems items;
        if (CanDeleteTaoDi_FromBasicIndex(b, items))
            ABC_TextReplaceItems_AddItems(TextReplaceItems, items);
    }
    return !TextReplaceItems.empty();
}

bool TVyx4SimpleBuffer::CanDeleteTaoDi_FromSelection(TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                     TrecVyx4Selection &NewSelection) const
{
    TextReplaceItems.clear();
    TQvRange range;
    if (!TaoDi_SelectionRange(*this, range) || !CanDeleteTaoDi_FromRange(range, TextReplaceItems))
        return false;
    NewSelection = InternalStatus.Selection;
    return true;
}

bool TVyx4SimpleBuffer::CanChangeTaoDiColor_FromBasicIndex(int32_t ABasicIndex, TGPColor AColor,
                                                           TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    for (int32_t a : TaoDi_ChartsOf(*this, ABasicIndex))
        if (CanChangeColor_AttachText(a, AColor, TextReplaceItem))
            return true;
    TextReplaceItem.SetToInvalid();
    return false;
}

bool TVyx4SimpleBuffer::CanChangeTaoDiColor_FromRange(const TQvRange &ABasicIndexRange, TGPColor AColor,
                                                      TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange))
        return false;
    for (int32_t b = ABasicIndexRange.StartIndex; b <= ABasicIndexRange.GetEndIndex(); ++b) {
        TrecVyx4ABCTextReplaceItem item;
        if (CanChangeTaoDiColor_FromBasicIndex(b, AColor, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.empty();
}

bool TVyx4SimpleBuffer::CanChangeTaoDiColor_FromSelection(TGPColor AColor, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                          TrecVyx4Selection &NewSelection) const
{
    TextReplaceItems.clear();
    TQvRange range;
    if (!TaoDi_SelectionRange(*this, range) || !CanChangeTaoDiColor_FromRange(range, AColor, TextReplaceItems))
        return false;
    NewSelection = InternalStatus.Selection;
    return true;
}

bool TVyx4SimpleBuffer::CanChangeTaoDi_FromBasicIndex(int32_t ABasicIndex, TVyx4InlineChangeAction AAction,
                                                      TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    for (int32_t a : TaoDi_ChartsOf(*this, ABasicIndex)) {
        TrecVyx4ABCTextReplaceItem item;
        if (CanInlineEditAttachText(a, AAction, item)) {
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
            return true;
        }
    }
    return false;
}

bool TVyx4SimpleBuffer::CanChangeTaoDi_FromRange(const TQvRange &ABasicIndexRange, TVyx4InlineChangeAction AAction,
                                                 TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange))
        return false;
    for (int32_t b = ABasicIndexRange.StartIndex; b <= ABasicIndexRange.GetEndIndex(); ++b) {
        TVyx4ABCTextReplaceItems items;
        if (CanChangeTaoDi_FromBasicIndex(b, AAction, items))
            ABC_TextReplaceItems_AddItems(TextReplaceItems, items);
    }
    return !TextReplaceItems.empty();
}

bool TVyx4SimpleBuffer::CanChangeTaoDi_FromSelection(TVyx4InlineChangeAction AAction,
                                                     TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                     TrecVyx4Selection &NewSelection) const
{
    TextReplaceItems.clear();
    TQvRange range;
    if (!TaoDi_SelectionRange(*this, range) || !CanChangeTaoDi_FromRange(range, AAction, TextReplaceItems))
        return false;
    NewSelection = InternalStatus.Selection;
    return true;
}
