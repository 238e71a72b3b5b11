// Underlines, which are the duration suffix of a note's text, and the ocarina fingering
// charts hanging on notes as attach texts: deleted, recoloured, moved or resized.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Underlines.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.AttachText.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.InPlace.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>

namespace {

// The note's duration suffix rewritten; false for anything but a note.
bool Underline_PlanDuration(const TVyx4SimpleBuffer &M, int32_t ABasicIndex, TVyx4Duration ADuration,
                            TrecVyx4ABCTextReplaceItem &AItem)
{
    // Invalidated before anything is checked, so every refusal below leaves the caller an invalid
    // item rather than one from an earlier call.
    AItem.SetToInvalid();
    const TVyx4Symbol *symbol = M.Basic_GetSymbol(ABasicIndex);
    if (!symbol || !symbol->IsNote())
        return false;
    // This range covers the duration suffix alone, so the replacement leaves the rest of the
    // note's text as it was. Without a valid range there is nowhere to write, and the note is
    // refused.
    const TQvRange range = M.GetABCTextRangeForNote_Duration(symbol);
    if (!range.IsValid())
        return false;
    AItem.Initialize(range, Duration_ToABCText(ADuration));
    return true;
}

// Plans the same duration for every note of the range, whatever each one has now. Symbols that are
// not notes are passed over without failing the plan, so a range of note, other symbol, note can
// yield two items. False means an invalid range or one in which no note could be rewritten, and
// the list is then empty.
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
    // An index with no symbol gives an empty list, so the callers' loops simply do nothing and
    // report false.
    std::vector<int32_t> charts;
    const TVyx4Symbol *symbol = M.Basic_GetSymbol(ABasicIndex);
    if (!symbol)
        return charts;
    std::vector<int32_t> all;
    symbol->CalcInfo.AttachmentsInfo().GetAllAttachIndexArray(all);
    // Sorting fixes the order the charts are tried in. The colour and inline-change planners stop
    // at the first chart that accepts the edit, so this order decides which one they change when a
    // note carries several.
    std::sort(all.begin(), all.end());
    for (int32_t a : all)
        if (M.Attach_IsAttachText_TaoDi(a))
            charts.push_back(a);
    return charts;
}

// The selection forms: nothing highlighted, the selected range or the whole score.
bool TaoDi_SelectionRange(const TVyx4SimpleBuffer &M, TQvRange &ARange)
{
    // A highlight blocks every selection form of the chart commands, even when a range is selected
    // as well.
    if (!M.Highlight_IsEmpty())
        return false;
    ARange = M.GetBasicIndexRangeFromSelection(true);
    return M.Basic_CheckIndex(ARange);
}

} // namespace

// The whole range ends up with one duration, worked out once and then written to each note, rather
// than each note being toggled from its own state.
bool CanToggleUnderline_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange,
                              TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.Basic_CheckIndex(ABasicIndexRange))
        return false;
    // One duration shared by every note, the first symbol being one of them; else none.
    TVyx4Duration common = sdNone;
    // When the range starts on something other than a note, no comparison is made and the common
    // duration stays sdNone, even if all the notes after it agree.
    if (const TVyx4Symbol *first = AModel.Basic_GetSymbol(ABasicIndexRange.StartIndex); first->IsNote()) {
        common = first->GetDuration();
        // Later symbols that are not notes are ignored here, so they cannot spoil a match. For
        // three notes of durations A, A and B, the third differs, the common duration falls back
        // to sdNone and the scan stops.
        for (int32_t b = ABasicIndexRange.StartIndex + 1; b <= ABasicIndexRange.GetEndIndex(); ++b)
            if (AModel.Basic_IsNote(b) && AModel.Basic_GetSymbol(b)->GetDuration() != common) {
                common = sdNone;
                break;
            }
    }
    // Changes the local value in place. The result is what every note receives, including when the
    // notes disagreed and the starting value is sdNone.
    Duration_HalvePlain(common);
    return Underline_PlanRange(AModel, ABasicIndexRange, common, TextReplaceItems);
}

bool CanToggleUnderline_Selection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                  TrecVyx4Selection &NewSelection)
{
    // Cleared here too because an empty selection returns before the range form gets to clear the
    // list.
    TextReplaceItems.clear();
    if (AModel.Selection_IsEmpty() ||
        !CanToggleUnderline_Range(AModel, AModel.InternalStatus.Selection.GetBasicIndexRange(), TextReplaceItems))
        return false;
    // Set only on success. The selection is carried over unchanged, so the same notes remain
    // selected after the edit.
    NewSelection = AModel.InternalStatus.Selection;
    return true;
}

bool CanSetUnderline_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange, int32_t AUnderlineCount,
                           TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    return Underline_PlanRange(AModel, ABasicIndexRange, Duration_FromUnderlineCount(AUnderlineCount),
                               TextReplaceItems);
}

bool CanSetUnderline_CaretOrSelection(const TVyx4SimpleBuffer &AModel, int32_t AUnderlineCount,
                                      TVyx4ABCTextReplaceItems &TextReplaceItems, TrecVyx4Selection &NewSelection)
{
    // Unlike the toggle on a selection, this form asks for an empty selection afterwards, and it
    // fills NewSelection before planning, so the value is written even when the result is false.
    AModel.Selection_GetEmpty(NewSelection);
    return CanSetUnderline_Range(AModel, AModel.GetBasicIndexRangeFromSelection(false), AUnderlineCount,
                                 TextReplaceItems);
}

// Works on the single note at the caret and refuses while anything is selected. The step starts
// from that note's own duration and goes through Duration_CycleUnderlines, not the halving used
// for ranges.
bool CanChangeNote_ToggleUnderline_Caret(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    const int32_t b = AModel.GetCaretEditPos();
    if (!AModel.Selection_IsEmpty() || !AModel.Basic_IsNote(b))
        return false;
    // A local copy is cycled; the model is const and changes only when the planned text item is
    // applied.
    TVyx4Duration duration = AModel.Basic_GetSymbol(b)->GetDuration();
    Duration_CycleUnderlines(duration);
    return Underline_PlanDuration(AModel, b, duration, TextReplaceItem);
}

// ---------------------------------------------------------------------------------
// Ocarina fingering charts

bool CanDeleteTaoDi_FromBasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                   TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    // Deletion takes in every chart on the note, while recolouring and inline changes stop after
    // one. A chart that cannot be deleted is skipped, and the result is true if at least one gave
    // items.
    TextReplaceItems.clear();
    for (int32_t a : TaoDi_ChartsOf(AModel, ABasicIndex)) {
        TVyx4ABCTextReplaceItems items;
        if (CanDeleteAttachSymbol(AModel, a, items))
            ABC_TextReplaceItems_AddItems(TextReplaceItems, items);
    }
    return !TextReplaceItems.empty();
}

bool CanDeleteTaoDi_FromRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange,
                              TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.Basic_CheckIndex(ABasicIndexRange))
        return false;
    for (int32_t b = ABasicIndexRange.StartIndex; b <= ABasicIndexRange.GetEndIndex(); ++b) {
        // A separate list for each symbol is required: the call below clears its output first, so
        // passing TextReplaceItems directly would drop the items gathered from earlier symbols.
        TVyx4ABCTextReplaceItems items;
        if (CanDeleteTaoDi_FromBasicIndex(AModel, b, items))
            ABC_TextReplaceItems_AddItems(TextReplaceItems, items);
    }
    return !TextReplaceItems.empty();
}

bool CanDeleteTaoDi_FromSelection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                  TrecVyx4Selection &NewSelection)
{
    // The selection check can fail before the range form runs, so the list is emptied here to keep
    // a refusal from returning old items.
    TextReplaceItems.clear();
    TQvRange range;
    if (!TaoDi_SelectionRange(AModel, range) || !CanDeleteTaoDi_FromRange(AModel, range, TextReplaceItems))
        return false;
    NewSelection = AModel.InternalStatus.Selection;
    return true;
}

// Yields a single item, for the first chart in attach order that accepts the colour; further
// charts on the same note keep theirs.
bool CanChangeTaoDiColor_FromBasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TGPColor AColor,
                                        TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    for (int32_t a : TaoDi_ChartsOf(AModel, ABasicIndex))
        if (CanChangeColor_AttachText(AModel, a, AColor, TextReplaceItem))
            return true;
    // Reset again because a refused attempt in the loop may have left something in the item.
    TextReplaceItem.SetToInvalid();
    return false;
}

bool CanChangeTaoDiColor_FromRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange, TGPColor AColor,
                                   TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.Basic_CheckIndex(ABasicIndexRange))
        return false;
    // Each symbol adds at most one item, so three notes with two charts each give no more than
    // three recoloured charts.
    for (int32_t b = ABasicIndexRange.StartIndex; b <= ABasicIndexRange.GetEndIndex(); ++b) {
        TrecVyx4ABCTextReplaceItem item;
        if (CanChangeTaoDiColor_FromBasicIndex(AModel, b, AColor, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.empty();
}

bool CanChangeTaoDiColor_FromSelection(const TVyx4SimpleBuffer &AModel, TGPColor AColor,
                                       TVyx4ABCTextReplaceItems &TextReplaceItems, TrecVyx4Selection &NewSelection)
{
    TextReplaceItems.clear();
    TQvRange range;
    if (!TaoDi_SelectionRange(AModel, range) || !CanChangeTaoDiColor_FromRange(AModel, range, AColor, TextReplaceItems))
        return false;
    NewSelection = AModel.InternalStatus.Selection;
    return true;
}

// The list form matches the deletion planner, but it never holds more than one item: the first
// chart that accepts the action ends the search.
bool CanChangeTaoDi_FromBasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                   TVyx4InlineChangeAction AAction, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    for (int32_t a : TaoDi_ChartsOf(AModel, ABasicIndex)) {
        TrecVyx4ABCTextReplaceItem item;
        if (CanInlineEditAttachText(AModel, a, AAction, item)) {
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
            return true;
        }
    }
    return false;
}

bool CanChangeTaoDi_FromRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange,
                              TVyx4InlineChangeAction AAction, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.Basic_CheckIndex(ABasicIndexRange))
        return false;
    for (int32_t b = ABasicIndexRange.StartIndex; b <= ABasicIndexRange.GetEndIndex(); ++b) {
        // Kept apart from the result for the same reason as in deletion: the call for one symbol
        // empties the list it is given.
        TVyx4ABCTextReplaceItems items;
        if (CanChangeTaoDi_FromBasicIndex(AModel, b, AAction, items))
            ABC_TextReplaceItems_AddItems(TextReplaceItems, items);
    }
    return !TextReplaceItems.empty();
}

// The action is applied to each selected note separately, so notes without a chart, or whose
// charts refuse it, do not stop the others. NewSelection is left untouched on failure.
bool CanChangeTaoDi_FromSelection(const TVyx4SimpleBuffer &AModel, TVyx4InlineChangeAction AAction,
                                  TVyx4ABCTextReplaceItems &TextReplaceItems, TrecVyx4Selection &NewSelection)
{
    TextReplaceItems.clear();
    TQvRange range;
    if (!TaoDi_SelectionRange(AModel, range) || !CanChangeTaoDi_FromRange(AModel, range, AAction, TextReplaceItems))
        return false;
    NewSelection = AModel.InternalStatus.Selection;
    return true;
}
