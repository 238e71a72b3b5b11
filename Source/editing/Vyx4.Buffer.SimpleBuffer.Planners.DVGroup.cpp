// Rhythm patterns: the durations of a group of notes toggled to the catalogue's next
// pattern of the same size, or set to a pattern chosen from the menu. Only each note's
// duration suffix is rewritten, so " 1_2_ $ " under a quarter beat toggles to
// " 1_.2__ $ " with pitches, graces, arcs and options as they were.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.DVGroup.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Insert.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.Buffer.h"

bool CanToggleOrSetDVGroup_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange, bool bSetDVGroup,
                                 bool bAllNotesMustBe4th, bool bStartAtFullBeat,
                                 const TrecVyx4DVGroupItem &NewDVGroupItemForSet, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    // The all-quarter flag steers only the caret's search for its notes; a range given
    // here is taken as it is.
    (void)bAllNotesMustBe4th;
    const TVyx4DVGroupItems *catalogue = AModel.GetDVGroupItems();
    if (!catalogue || ABasicIndexRange.IsInvalidOrEmpty() || !AModel.Basic_CheckIndex(ABasicIndexRange))
        return false;
    int32_t itemIndex = -1;
    std::vector<int32_t> items;
    std::vector<TVyx4Pitches> pitches;
    TVyx4DurationArray durations;
    TVyx4UCDV unit = dvgiuc4th;
    if (!AModel.GetDVGroupInfo_Range(ABasicIndexRange, itemIndex, items, pitches, durations, unit, bStartAtFullBeat))
        return false;
    int32_t oldIndex = -1, newIndex = -1;
    if (!catalogue->Toggle(unit, durations, true, true, oldIndex, newIndex) || newIndex < 0)
        return false;
    TrecVyx4DVGroupItem pattern = catalogue->GetItem(newIndex);
    if (bSetDVGroup) {
        if (NewDVGroupItemForSet.GetNoteCount() != ABasicIndexRange.Length)
            return false;
        pattern = NewDVGroupItemForSet;
    }
    const TVyx4DurationArray next = pattern.ToDurationArray();
    if (int32_t(next.size()) != ABasicIndexRange.Length)
        return false;
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i) {
        const TVyx4Symbol *note = AModel.Basic_GetSymbol(i);
        const TQvRange range =
            AModel.Basic_IsNote(i) ? AModel.GetABCTextRangeForNote_Duration(note) : TQvRange::Invalid();
        if (!range.IsValid()) {
            AItems.clear();
            return false;
        }
        TrecVyx4ABCTextReplaceItem item;
        item.Initialize(range, Duration_ToABCText(next[size_t(i - ABasicIndexRange.StartIndex)]));
        // A quarter written without a duration stays so: no item, rather than one that
        // inserts nothing.
        ABC_TextReplaceItems_Add(AItems, item);
    }
    return true;
}

bool CanToggleDVGroup_Caret(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems,
                            TrecVyx4Selection &NewSelection, bool &bBarlineInsertted)
{
    AItems.clear();
    bBarlineInsertted = false;
    AModel.Selection_Get(NewSelection);
    if (AModel.Basic_IsEmpty() || !AModel.Selection_IsEmpty())
        return false;
    const int32_t note = AModel.GetCaretLeftPos();
    const auto *symbol = Symbol_As<TVyx4SymbolNote>(AModel.Basic_GetSymbol(note));
    if (!symbol)
        return false;
    // Right after a note that filled its measure the key means "next measure": the
    // barline the note would have brought goes in instead of a new rhythm.
    if (ApplicationOptions().General.bAutoInsertBarline) {
        TVyx4ABCTextReplaceItems barline;
        TrecVyx4Selection selection;
        if (CanAutoInsertBarline_Caret(AModel, barline, selection) &&
            (NoteInputCount() == 1 || (NoteInputCount() == 0 && symbol->SymbolRec.WithRightline()))) {
            AItems = barline;
            NewSelection = selection;
            bBarlineInsertted = true;
            return true;
        }
    }
    const TrecVyx4ViewStatus &view = ViewStatus();
    const TQvRange range = AModel.GetNoteRangeForDVGroup_from(note, view.bAllNotesMustBe4th, view.bStartAtFullBeat);
    if (!CanToggleOrSetDVGroup_Range(AModel, range, false, view.bAllNotesMustBe4th, view.bStartAtFullBeat,
                                     TrecVyx4DVGroupItem(), AItems))
        return false;
    AModel.Selection_Get(NewSelection);
    return true;
}

bool CanToggleDVGroup_Selection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    if (AModel.Basic_IsEmpty() || AModel.Selection_IsEmpty())
        return false;
    TQvRange range;
    AModel.Selection_GetBasicRange(range);
    return CanToggleOrSetDVGroup_Range(AModel, range, false, ViewStatus().bAllNotesMustBe4th, false,
                                       TrecVyx4DVGroupItem(), AItems);
}

bool CanSetDVGroup_CaretOrSelection(const TVyx4SimpleBuffer &AModel, const TrecVyx4DVGroupItem &NewDVGroupItemForSet,
                                    TVyx4ABCTextReplaceItems &AItems, TrecVyx4Selection &NewSelection)
{
    AItems.clear();
    AModel.Selection_Get(NewSelection);
    const TrecVyx4ViewStatus &view = ViewStatus();
    const bool bStartAtFullBeat = view.bStartAtFullBeat && AModel.Selection_IsEmpty();
    const TQvRange range = AModel.GetNoteRangeForDVGroup_CaretOrSelection(view.bAllNotesMustBe4th, bStartAtFullBeat);
    if (range.IsInvalidOrEmpty())
        return false;
    if (!CanToggleOrSetDVGroup_Range(AModel, range, true, view.bAllNotesMustBe4th, bStartAtFullBeat,
                                     NewDVGroupItemForSet, AItems))
        return false;
    AModel.Selection_GetNewSelectionForClear(NewSelection);
    return true;
}
