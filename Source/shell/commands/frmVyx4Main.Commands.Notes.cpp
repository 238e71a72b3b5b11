// The commands that change notes already in the score (octave, accidental, duration,
// pitch, transposition, underlines and their connection, the rhythm pattern of the notes
// just typed, grace notes and chords) and the long rest.
#include "shell/commands/frmVyx4Main.Commands.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.DVGroup.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Insert.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.LongRest.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Notes.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Transpose.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Spacing.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.SymbolEdit.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Underlines.h"
#include "model/Vyx4.DVGroup.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"
#include "notation/Vyx4.TitleBlock.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "tools/menus/Vyx4.Component.PopupMenu_SetDVGroup.h"
#include "tools/menus/Vyx4.Component.PopupMenu_SetDuration.h"
#include "tools/edits/frmVyx4SelectPitches.h"
#include "tools/edits/frmVyx4SetUnderlineGroup.h"
#include "tools/edits/frmVyx4SetupRewriteAccidentalAttr.h"
#include "tools/edits/frmVyx4Transpose.h"
#include "tools/edits/frmVyx4ZoomDuration.h"


#include <algorithm>
#include <functional>

// Changes notes in the score by planning replacements of its ABC text. A planner function decides
// whether a change is possible and fills in the replacements; Finish then keeps the present state,
// while Apply can set the selection the planner returns. Dialog commands gather parameters first
// and pass them to a step without a dialog, several of which share ApplyToSelectionOrAll.
// TypedNoteCount is shared state: the rhythm pattern commands read it, and duration changes,
// underline toggles and finished pattern choices set it back to zero. The two pop-up menus can
// outlive the call that opens them and apply their choice through a callback.
bool TFormVyx4Main_Commands::ApplyOne(bool bPlanned, bool bOnlyCalc, const TrecVyx4ABCTextReplaceItem &AItem)
{
    // The item goes along even when bPlanned is false: the flag, not the length of the list, says
    // whether there is a plan.
    return Finish(bPlanned, bOnlyCalc, aaKeep, TVyx4ABCTextReplaceItems{AItem});
}

// ---------------------------------------------------------------------------------
// Octave, accidental, articulation, pitch

bool TFormVyx4Main_Commands::Operation_ChangeNote_Octave(bool bDecrease)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    // The selection's notes first: the caret's note only when nothing is selected.
    TVyx4ABCTextReplaceItems items;
    if (CanChangeNote_Octave_Selection(*m, bDecrease, items))
        return Finish(true, false, aaKeep, items);
    TrecVyx4ABCTextReplaceItem item;
    // ApplyOne takes the item by reference, so it sees what the planner wrote during the
    // evaluation of the first argument.
    return ApplyOne(CanChangeNote_Octave_Caret(*m, bDecrease, item), false, item);
}

bool TFormVyx4Main_Commands::Operation_ChangeNote_ToggleAccidental_CaretOrSelection()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TVyx4ABCTextReplaceItems items;
    // The test of m must stand first, since the planner call dereferences it.
    return m && Finish(CanChangeNote_ToggleAccidental_CaretOrSelection(*m, items), false, aaKeep, items);
}

// Unlike the toggle above, this one insists on standard mode and can be asked with bOnlyCalc
// whether the accidental could be set.
bool TFormVyx4Main_Commands::Operation_ChangeNote_SetAccidental_CaretOrSelection(TVyx4Accidental NewValue,
                                                                                 bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TVyx4ABCTextReplaceItems items;
    return m && Form.EditMode() == emStandard &&
           Finish(CanChangeNote_SetAccidental_CaretOrSelection(*m, NewValue, items), bOnlyCalc, aaKeep, items);
}

bool TFormVyx4Main_Commands::Operation_ChangeNote_ToggleArticulation()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TrecVyx4ABCTextReplaceItem item;
    // The refusal is explained to the user: the caret has to stand to the right of the note
    // concerned.
    if (!CanChangeNote_ToggleArticulation_Caret(*m, item)) {
        ShowOperationFailedHint(QStringLiteral("欲给某个音符添加或删除技法记号，需要先将光标定位到该音符的右侧."));
        return false;
    }
    return ApplyOne(true, false, item);
}

// The planner returns the selection that fits the changed text, and aaSelection has it set after
// the edit.
bool TFormVyx4Main_Commands::Operation_ChangeNote_Pitch_Selection(const TrecVyx4Pitch &NewPitch)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    return m && Apply(CanChangeNote_Pitch_Selection(*m, NewPitch, items, selection), false, aaSelection, items,
                      selection, TrecVyx4Highlight(), false);
}

// ---------------------------------------------------------------------------------
// Durations

bool TFormVyx4Main_Commands::Operation_ChangeNote_SetDuration_Caret(TVyx4Duration NewDuration)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TrecVyx4ABCTextReplaceItem item;
    // Each test guards the next, so the planner runs with a buffer and a caret that has passed its
    // check.
    const bool bOk = m && CheckCaretWithoutSelection(false) &&
                     ApplyOne(CanChangeNote_SetDuration_Caret(*m, NewDuration, item), false, item);
    // A changed duration ends the group of typed notes, granted or not.
    TypedNoteCount() = 0;
    return bOk;
}

bool TFormVyx4Main_Commands::Operation_ChangeNote_SetDuration_CaretOrSelection(TVyx4Duration NewDuration)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TVyx4ABCTextReplaceItems items;
    const bool bOk = m && Form.EditMode() == emStandard &&
                     Finish(CanChangeNote_SetDuration_CaretOrSelection(*m, NewDuration, items), false, aaKeep, items);
    // Cleared even when the mode or the planner refused, as in the caret variant.
    TypedNoteCount() = 0;
    return bOk;
}

// Steps the duration of the caret's note and sets it through the caret command, which also ends
// the group of typed notes. When the caret is not at a note, the method returns earlier and the
// count stays.
bool TFormVyx4Main_Commands::Operation_ChangeNote_ToggleDuration_Caret(bool bPrev, bool bDetail)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    const TVyx4Symbol *symbol = m->GetSymbolOfCaret();
    if (!symbol || !symbol->IsNote())
        return false;
    // The step is taken on a copy; the symbol itself changes through the planned text.
    TVyx4Duration duration = symbol->GetDuration();
    Duration_Step(duration, bPrev, bDetail);
    return Operation_ChangeNote_SetDuration_Caret(duration);
}

// The shared body of the dot and right line toggles, which differ just in the function passed as
// ACycle.
bool TFormVyx4Main_Commands::ToggleDuration_CaretOrSelection(void (*ACycle)(TVyx4Duration &))
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    // Every note of the selection takes the value that follows the first one's.
    TVyx4Duration duration = sd4th;
    const TQvRange range = m->GetBasicIndexRangeFromSelection(false);
    if (range.IsValid() && range.Length > 0) {
        // The range must begin with a note: a selection whose first symbol is something else is
        // refused even if notes follow.
        const TVyx4Symbol *first = m->Basic_GetSymbol(range.StartIndex);
        if (!first || !first->IsNote())
            return false;
        duration = first->GetDuration();
    }
    ACycle(duration);
    // One value goes to the whole selection, so notes of different lengths end up equal instead of
    // each being cycled on its own.
    return Operation_ChangeNote_SetDuration_CaretOrSelection(duration);
}

bool TFormVyx4Main_Commands::Operation_ChangeNote_ToggleRightDot_CaretOrSelection()
{
    return ToggleDuration_CaretOrSelection(&Duration_CycleDots);
}

bool TFormVyx4Main_Commands::Operation_ChangeNote_ToggleRightline_CaretOrSelection()
{
    return ToggleDuration_CaretOrSelection(&Duration_CycleRightLines);
}

// ---------------------------------------------------------------------------------
// Transposition by a step or a semitone

bool TFormVyx4Main_Commands::Operation_Transpose_CaretOrSelection_WithoutDialog(int32_t Offset, bool bSemitone)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    // Without a selection only the caret's note moves, never the whole document.
    if (!Apply(CanTranspose_CaretOrSelection(*m, Offset, bSemitone, items, selection, false), false, aaSelection, items,
               selection, TrecVyx4Highlight(), false))
        return false;
    // Comes after Apply, so the caret's note is heard as transposed; a refused step has already
    // returned and plays nothing.
    PreviewNote_PlayAtCaret();
    return true;
}

// ---------------------------------------------------------------------------------
// Underlines

bool TFormVyx4Main_Commands::Operation_SetUnderline_CaretOrSelection(int32_t Count)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    // The tests run from left to right, so the planner is reached with a buffer and in standard
    // mode.
    return m && Form.EditMode() == emStandard &&
           Apply(CanSetUnderline_CaretOrSelection(*m, Count, items, selection), false, aaSelection, items, selection,
                 TrecVyx4Highlight(), false);
}

// Makes no mode test of its own; Operation_ToggleUnderline_CaretOrSelection makes it before
// calling here.
bool TFormVyx4Main_Commands::Operation_ChangeNote_ToggleUnderline_Caret(bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TrecVyx4ABCTextReplaceItem item;
    return m && ApplyOne(CanChangeNote_ToggleUnderline_Caret(*m, item), bOnlyCalc, item);
}

bool TFormVyx4Main_Commands::Operation_ToggleUnderline_Selection(bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    // The planner supplies the selection to show afterwards, which the caret variant, with its
    // single item, has no need of.
    return m && Form.EditMode() == emStandard &&
           Apply(CanToggleUnderline_Selection(*m, items, selection), bOnlyCalc, aaSelection, items, selection,
                 TrecVyx4Highlight(), false);
}

bool TFormVyx4Main_Commands::Operation_ToggleUnderline_CaretOrSelection(bool bOnlyCalc)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    const bool bOk = m->Selection_IsEmpty() ? Operation_ChangeNote_ToggleUnderline_Caret(bOnlyCalc)
                                            : Operation_ToggleUnderline_Selection(bOnlyCalc);
    // A mere query must leave the count alone, because the rhythm pattern commands still depend on
    // it.
    if (!bOnlyCalc)
        TypedNoteCount() = 0;
    return bOk;
}

bool TFormVyx4Main_Commands::Operation_ToggleUnderlineConnect_Caret()
{
    // This check has to come first: the buffer is dereferenced below without a null test of its
    // own.
    if (!CheckCaretWithoutSelection(true))
        return false;
    TrecVyx4ABCTextReplaceItem item;
    return ApplyOne(CanToggleUnderlineConnectType_Caret(*Form.GetSimpleBuffer(), item), false, item);
}

bool TFormVyx4Main_Commands::Operation_SetUnderlineConnectType(TVyx4UnderlineConnectType NewValue, bool bOnlyCalc)
{
    // The selection check also stands in for a null test of the buffer, which is used directly
    // below.
    if (!CheckSelectionNotEmpty(!bOnlyCalc))
        return false;
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TQvRange range;
    m->Selection_GetBasicRange(range);
    TVyx4ABCTextReplaceItems items;
    // A range with start 4 and length 3 visits the symbols 4, 5 and 6. Symbols that are not notes,
    // and notes the planner refuses, are passed over without stopping the rest.
    if (range.IsValid())
        for (int32_t b = range.StartIndex; b < range.StartIndex + range.Length; ++b) {
            TrecVyx4ABCTextReplaceItem item;
            if (m->Basic_IsNote(b) && CanSetUnderlineConnectType(*m, b, NewValue, item))
                ABC_TextReplaceItems_Add(items, item);
        }
    // One accepted note is enough for success; with none the list is empty and the command counts
    // as refused.
    return Finish(!items.empty(), bOnlyCalc, aaKeep, items);
}

// ---------------------------------------------------------------------------------
// The rhythm pattern of the notes just typed

bool TFormVyx4Main_Commands::Operation_ToggleDVGroup_Caret()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    bool bBarlineInsertted = false;
    // The planner works out the selection to show, and aaSelection applies it.
    return Apply(CanToggleDVGroup_Caret(*m, items, selection, bBarlineInsertted), false, aaSelection, items, selection,
                 TrecVyx4Highlight(), true);
}

bool TFormVyx4Main_Commands::Operation_ToggleDVGroup_Selection()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TVyx4ABCTextReplaceItems items;
    // Here the planner returns no selection, so the present one is kept.
    return m && Form.EditMode() == emStandard &&
           Apply(CanToggleDVGroup_Selection(*m, items), false, aaKeep, items, TrecVyx4Selection(), TrecVyx4Highlight(),
                 true);
}

// With the menu option off, the pattern is toggled straight away. With it on, a single note gets
// the duration menu and other cases get the pattern menu.
bool TFormVyx4Main_Commands::Operation_ToggleDVGroup_CaretOrSelction()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    if (!ApplicationOptions().General.bPopupMenuForDVGroupShortCutKey) {
        const bool bOk = m->Selection_IsEmpty() ? Operation_ToggleDVGroup_Caret() : Operation_ToggleDVGroup_Selection();
        // Cleared on this path alone; on the menu paths the called methods look after the count,
        // as a pending choice may still need it.
        TypedNoteCount() = 0;
        return bOk;
    }
    // One note alone has no pattern to choose: its duration is what the user may want.
    TQvRange range;
    m->Selection_GetBasicRange(range);
    // The selection is tested before the range, so the length counts just when something is
    // selected.
    const bool bOneNoteSelected = !m->Selection_IsEmpty() && range.Length == 1 && m->Basic_IsNote(range.StartIndex);
    // The count must be exactly 1: after two typed notes the pattern menu is the right one.
    const bool bOneNoteTyped = m->Selection_IsEmpty() && TypedNoteCount() == 1 && m->CaretPos_IsNote();
    if (bOneNoteSelected || bOneNoteTyped) {
        CreateAndPopupMenuForSetDuration_FromCaretOrSelection();
        return true;
    }
    return PopupDVGroupMenu();
}

void TFormVyx4Main_Commands::CreateAndPopupMenuForSetDuration_FromCaretOrSelection()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TQvRange range;
    if (m)
        m->Selection_GetBasicRange(range);
    // The first selected symbol, or the symbol at the caret, or -1 without a buffer.
    const int32_t index = m && !m->Selection_IsEmpty() ? range.StartIndex : (m ? m->GetCaretEditPos() : -1);
    // Gives null for a symbol that is not a note, and then no menu opens.
    const auto *note = m ? Symbol_As<TVyx4SymbolNote>(m->Basic_GetSymbol(index)) : nullptr;
    if (note) {
        // Made anew each time; the one before goes once this one is up.
        if (FDurationMenu)
            FDurationMenu->deleteLater();
        // The callback runs when the user chooses and goes through the ordinary duration command,
        // which looks up the buffer and selection at that moment.
        auto *menu = new TVyxPopmenu_SetDuration(&Form, note->GetPitches(), [this](TVyx4Duration ADuration) {
            Operation_ChangeNote_SetDuration_CaretOrSelection(ADuration);
        });
        FDurationMenu = menu;
        menu->Popup(CommandMenuPopPos());
    }
    // Cleared without waiting for a choice; the pattern menu cannot do this, because its choice
    // plans on the typed notes.
    TypedNoteCount() = 0;
}

// Offers the rhythm patterns that fit the typed notes or the selection. Returns true when a menu
// was put up, and false when there was nothing to offer.
bool TFormVyx4Main_Commands::PopupDVGroupMenu()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const TVyx4DVGroupItems *catalogue = m ? m->GetDVGroupItems() : nullptr;
    std::vector<int32_t> patterns;
    // The two lists run in parallel: entry i of the menu shows texts[i], and patterns[i] is that
    // pattern's index in the catalogue. Without a buffer or catalogue the list is empty, which
    // leads into the branch below.
    const QStringList texts =
        catalogue ? m->GetABCTextArrayForDVGroup_CaretOrSelection(ViewStatus().bAllNotesMustBe4th,
                                                                  ViewStatus().bStartAtFullBeat, patterns)
                  : QStringList();
    // Lists of unequal length are treated like no pattern at all, since a click could then be
    // matched to the wrong catalogue entry.
    if (texts.isEmpty() || patterns.size() != size_t(texts.size())) {
        // No pattern fits: a note typed alone into a full measure still gets its barline.
        if (m && m->Selection_IsEmpty() && ApplicationOptions().General.bAutoInsertBarline) {
            const TVyx4Symbol *left = m->Basic_GetSymbol(m->GetCaretEditPos());
            // Duration commands set the count to 0, so a note that was just lengthened is
            // recognised by its right line instead.
            const bool bLengthened = left && left->IsNote() && Duration_WithRightLine(left->GetDuration());
            TVyx4ABCTextReplaceItems items;
            TrecVyx4Selection selection;
            // A count of 1 qualifies, and so does 0 with a lengthened note at the caret; a count
            // of 2 does not. The planner is asked last and decides whether a barline belongs
            // there.
            if ((TypedNoteCount() == 1 || (TypedNoteCount() == 0 && bLengthened)) &&
                CanAutoInsertBarline_Caret(*m, items, selection))
                ApplyPlan_Selection(items, selection, false);
        }
        TypedNoteCount() = 0;
        // False even when a barline was inserted, because the answer concerns the menu.
        return false;
    }
    // Made anew each time; the one before goes once this one is up. The patterns are
    // drawn under the meter of the caret's measure when its beat is not a quarter.
    if (FDVGroupMenu)
        FDVGroupMenu->deleteLater();
    // The buffer is known to exist here, since without it the list of texts would have been empty.
    // The callback holds its own copy of the pattern list, because the menu can stay open after
    // this method has returned.
    auto *menu = new TVyxPopmenu_SetDVGroup(&Form, texts, SetDVGroupMenu_MeterPrefix(m->GetUCDV(m->GetCaretEditPos())),
                                            [this, patterns](int AItem) { PopupMenuForDVGroupClick(patterns, AItem); });
    // The choice plans on the typed notes: their count starts afresh only once the choice
    // is applied or the menu closes without one.
    menu->Fproc_OnCloseWithoutChoice = [] { TypedNoteCount() = 0; };
    FDVGroupMenu = menu;
    menu->Popup(CommandMenuPopPos());
    // A menu that did not come up, or has gone again without a choice, would leave the count
    // standing. When a choice was made, the click handler has dealt with the count already.
    if (!menu->isVisible() && !menu->Chosen())
        TypedNoteCount() = 0;
    return true;
}

// The menu's entry number is translated through APatterns: with the patterns 3 and 8, entry 1 sets
// catalogue item 8. Buffer and catalogue are looked up anew, because the choice comes some time
// after the menu was built.
void TFormVyx4Main_Commands::PopupMenuForDVGroupClick(const std::vector<int32_t> &APatterns, int AItem)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    if (m && m->GetDVGroupItems() && AItem >= 0 && size_t(AItem) < APatterns.size() &&
        CanSetDVGroup_CaretOrSelection(*m, m->GetDVGroupItems()->GetItem(APatterns[size_t(AItem)]), items, selection))
        ApplyPlan_Selection(items, selection, false);
    // The group of typed notes ends here even if the planner refused the pattern.
    TypedNoteCount() = 0;
}

// ---------------------------------------------------------------------------------
// Grace notes and chords through the pitch selection dialog

bool TFormVyx4Main_Commands::Operation_SetPitchesOfLeftGrace_Caret_WithDialog()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard || !m->Selection_IsEmpty())
        return false;
    const TVyx4Symbol *symbol = m->GetSymbolOfCaret();
    // Tested before the dialog opens, so the user learns at once where the caret must stand for a
    // grace note.
    if (!symbol || !symbol->IsNote()) {
        ShowOperationFailedHint(QStringList{
            QStringLiteral("光标左侧不是音符."), QString(),
            QStringLiteral("倚音依附于主音. 所以添加倚音时先把光标定位到主音的右侧，再按F2.")});
        return false;
    }
    const auto *note = static_cast<const TVyx4SymbolNote *>(symbol);
    TrecVyx4FormInfo_SelectPitches info;
    info.SetToDefault();
    info.Mode = spmLeftGrace;
    // The first pitch stands for the note as a whole, also when it is a chord; a note without
    // pitches leaves the default.
    info.MainPitch = note->GetPitches().empty() ? TrecVyx4Pitch() : note->GetPitches().front();
    // Old and new pitches start out equal, so the dialog begins with the grace notes the note
    // already has.
    info.OldPitches = note->GetGracePitches();
    info.NewPitches = note->GetGracePitches();
    // The apply step runs just when the dialog was confirmed; a cancelled dialog leaves the score
    // as it was.
    return TVyx4FormSelectPitches::Execute(info) && Operation_SetPitchesOfLeftGrace_Caret(info.NewPitches);
}

// Presets no existing pitches, unlike the left grace and chord dialogs: the selection starts from
// the defaults and the result goes to the planner that adds a right grace.
bool TFormVyx4Main_Commands::Operation_SetPitchesOfRightGrace_Caret_WithDialog()
{
    // Must precede the lines below, which use the buffer without testing it.
    if (!CheckCaretWithoutSelection(true))
        return false;
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const auto *note = Symbol_As<TVyx4SymbolNote>(m->Basic_GetSymbol(m->GetCaretEditPos()));
    if (!note)
        return false;
    TrecVyx4FormInfo_SelectPitches info;
    info.SetToDefault();
    info.Mode = spmRightGrace;
    info.MainPitch = note->GetPitches().empty() ? TrecVyx4Pitch() : note->GetPitches().front();
    return TVyx4FormSelectPitches::Execute(info) && Operation_SetPitchesOfRightGrace_Caret(info.NewPitches);
}

bool TFormVyx4Main_Commands::Operation_SetPitchesOfChord_Caret_WithDialog()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard || !m->Selection_IsEmpty())
        return false;
    if (!m->Basic_IsNote(m->GetCaretEditPos())) {
        ShowOperationFailedHint(QStringList{QStringLiteral("光标左侧不是音符."), QString(),
                                            QStringLiteral("添加和弦时先把光标定位到主音的右侧，再按F3.")});
        return false;
    }
    const auto *note = Symbol_As<TVyx4SymbolNote>(m->Basic_GetSymbol(m->GetCaretEditPos()));
    if (!note)
        return false;
    TrecVyx4FormInfo_SelectPitches info;
    info.SetToDefault();
    info.Mode = spmChord;
    // The main pitch is the front of the same list that is preset below: for a chord of three
    // notes the dialog gets all three, with the first as the main one.
    info.MainPitch = note->GetPitches().empty() ? TrecVyx4Pitch() : note->GetPitches().front();
    info.OldPitches = note->GetPitches();
    info.NewPitches = note->GetPitches();
    return TVyx4FormSelectPitches::Execute(info) && Operation_SetPitchesOfChord_Caret(info.NewPitches);
}

// ---------------------------------------------------------------------------------
// The selection's edits through their parameter dialogs

bool TFormVyx4Main_Commands::Operation_SetUnderlineGroup_Selection_WithDialog()
{
    // The apply step would take the whole document when nothing is selected, so this check is what
    // confines the command to a selection.
    if (!CheckSelectionNotEmpty(true))
        return false;
    TrecVyx4FormInfo_SetUnderlineGroup info;
    info.SetToDefault();
    return TFormVyx4SetUnderlineGroup::Execute(info) && Operation_SetUnderlineGroup_Selection(info.AUnderlineGroup);
}

bool TFormVyx4Main_Commands::Operation_Transpose_Selection_WithDialog_Semitone()
{
    // Tested before the dialog, so the user does not fill in parameters for a command that the
    // mode would refuse afterwards.
    if (Form.EditMode() != emStandard) {
        ShowStandardModeRequired();
        return false;
    }
    TrecVyx4FormInfo_Transpose info;
    info.SetToDefault();
    // The score's key is shown as the old one; without a buffer the default stays, and the apply
    // step refuses later.
    if (const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer())
        info.OldKey = m->GetInitKey();
    // An offset of 0 ends the command quietly, without the message the apply step might give for
    // it.
    return TVyx4FormTranspose::Execute(info) && info.Offset != 0 && Operation_Transpose_Selection_Semitone(info.Offset);
}

bool TFormVyx4Main_Commands::Operation_RewriteAccidental_Selection_WithDialog()
{
    if (Form.EditMode() != emStandard) {
        ShowStandardModeRequired();
        return false;
    }
    TrecVyx4RewriteAccidentAttr info;
    info.SetToDefault();
    // No selection is demanded here: the apply step falls back on the whole document.
    return TVyx4FormSetupRewriteAccidentalAttr::Execute(info) && Operation_RewriteAccidental_Selection(info);
}

bool TFormVyx4Main_Commands::Operation_ZoomDuration_Selection_WithDialog()
{
    if (Form.EditMode() != emStandard) {
        ShowStandardModeRequired();
        return false;
    }
    uint8_t info = 0;
    TVyx4FormZoomDuration::InitInfo(info);
    // The dialog's result is reduced to a flag: Decrease means halving, another value the opposite
    // direction.
    return TVyx4FormZoomDuration::Execute(info) &&
           Operation_ZoomDuration_Selection(info == TVyx4FormZoomDuration::Decrease);
}

// ---------------------------------------------------------------------------------
// The apply steps of the parameter dialogs

bool TFormVyx4Main_Commands::ApplyToSelectionOrAll(
    const std::function<bool(const TVyx4SimpleBuffer &, const TQvRange &, TVyx4ABCTextReplaceItems &)> &APlan)
{
    // The common frame of the underline group, zoom and accidental steps. It needs standard mode
    // and an empty highlight, and the planner passed in gets the selected range or, without a
    // selection, the whole document.
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard || !m->Highlight_IsEmpty())
        return false;
    TVyx4ABCTextReplaceItems items;
    return Finish(APlan(*m, m->GetBasicIndexRangeFromSelection(true), items), false, aaKeep, items);
}

bool TFormVyx4Main_Commands::Operation_SetUnderlineGroup_Selection(const std::vector<int32_t> &AUnderlineGroup)
{
    // Capturing by reference is enough, because the function is called before
    // ApplyToSelectionOrAll returns and is not kept.
    return ApplyToSelectionOrAll([&](const TVyx4SimpleBuffer &M, const TQvRange &R, TVyx4ABCTextReplaceItems &I) {
        return CanSetUnderlineGroup_Range(M, R, AUnderlineGroup, I);
    });
}

bool TFormVyx4Main_Commands::Operation_ZoomDuration_Selection(bool bHalve)
{
    // bHalve is the one value the planner needs besides the range; mode and highlight are tested
    // in the shared frame.
    return ApplyToSelectionOrAll([&](const TVyx4SimpleBuffer &M, const TQvRange &R, TVyx4ABCTextReplaceItems &I) {
        return CanZoomDuration_Range(M, R, bHalve, I);
    });
}

bool TFormVyx4Main_Commands::Operation_RewriteAccidental_Selection(const TrecVyx4RewriteAccidentAttr &AAttr)
{
    // The settings are read through the captured reference while the caller's record still exists.
    return ApplyToSelectionOrAll([&](const TVyx4SimpleBuffer &M, const TQvRange &R, TVyx4ABCTextReplaceItems &I) {
        return CanRewriteAccidental_Range(M, R, AAttr, I);
    });
}

namespace {

// "第2、5小节": the bars of the notes, each named once, in order.
QString Transpose_BarsOf(const TVyx4SimpleBuffer &M, const std::vector<int32_t> &ANotes)
{
    // Notes in the bars 2, 2 and 5 give 第2小节、第5小节: the bars are joined with the text between two
    // numbers, and the outer pattern adds the beginning and the end.
    QStringList bars;
    for (const int32_t i : ANotes) {
        const QString bar = M.GetBarNumberOfMeasure(M.GetMeasureIndexFromBasicIndex(i));
        // Keeps the first mention of a bar, so the order follows the notes.
        if (!bars.contains(bar))
            bars << bar;
    }
    return QStringLiteral("第%1小节").arg(bars.join(QStringLiteral("小节、第")));
}

// What the notation cannot keep of the sound, said before anything changes: true when there
// is nothing to say or the user goes on.
bool Transpose_AskAboutWhatSoundsOtherwise(const TVyx4SimpleBuffer &M, const TrecVyx4KeepSoundTransposePlan &APlan)
{
    if (APlan.OrnamentsChanged.empty() && APlan.ArcsChanged.empty())
        return true;
    // The message is put together from the lists that are not empty, so a transposition that
    // affects just arcs says nothing of ornaments.
    QStringList lines{QStringLiteral("移调后，以下地方的声音将与原来不同："), QString()};
    if (!APlan.OrnamentsChanged.empty())
        lines << QStringLiteral("%1的颤音或波音：新调中的唱名写不出原来的上方辅助音（3和7的辅助音高半音，其他唱名高一个全音），辅助音将会改变。")
                     .arg(Transpose_BarsOf(M, APlan.OrnamentsChanged));
    if (!APlan.ArcsChanged.empty())
        lines << QStringLiteral("%1的连线：音符在新调中的写法将改变连线的奏法（连音线与延音线互换，或相邻两音不再连奏）。")
                     .arg(Transpose_BarsOf(M, APlan.ArcsChanged));
    lines << QString() << QStringLiteral("是否继续移调？");
    // The user's answer is the return value: a no makes the caller stop before anything is
    // applied.
    return TQvMyUtilsWindows::MyMultilineMessageBox_YesNo(QStringLiteral("询问"), lines);
}

} // namespace

// Plans the whole transposition first and then either asks and applies, or explains the refusal.
// The plan carries a result code, the replacements, the place of a problem and the two lists for
// the question.
bool TFormVyx4Main_Commands::Operation_Transpose_Selection_Semitone(int32_t AOffset)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard || !m->Highlight_IsEmpty())
        return false;
    // The selection, or without one the whole document: every note keeps the pitch it
    // sounds, the key moving the other way, all in one undo step.
    TrecVyx4Selection selection;
    // Taken before the text changes and handed to Apply, so the same selection can be shown
    // afterwards.
    m->Selection_Get(selection);
    const TrecVyx4KeepSoundTransposePlan plan =
        PlanTranspose_KeepSound(*m, m->GetBasicIndexRangeFromSelection(true), AOffset);
    if (plan.Result == kstOK) {
        // Must come before Apply; a no leaves the score untouched and returns without a refusal
        // hint.
        if (!Transpose_AskAboutWhatSoundsOtherwise(*m, plan))
            return false;
        return Apply(true, false, aaSelection, plan.Items, selection, TrecVyx4Highlight(), false);
    }
    // Where a refusal names a symbol: its bar number and, for a note, how it is written.
    QString where;
    // Not every refusal points to a symbol. When the index does not check out, the text stays
    // empty and the messages below use a general wording.
    if (m->Basic_CheckIndex(plan.Where)) {
        where = QStringLiteral("第%1小节").arg(m->GetBarNumberOfMeasure(m->GetMeasureIndexFromBasicIndex(plan.Where)));
        // For a note in bar 4 this adds the note's written form to the bar number; for other
        // symbols the bar alone is named.
        if (const auto *note = Symbol_As<TVyx4SymbolNote>(m->Basic_GetSymbol(plan.Where)))
            where += QStringLiteral("的音符“%1”").arg(Pitches_ToABCText_Chord(note->GetPitches()));
    }
    QString refusal;
    switch (plan.Result) {
    // Successful plans have returned above, so this case is not reached and just completes the
    // list.
    case kstOK: break;
    case kstNoNote: refusal = QStringLiteral("所选范围内没有音符。"); break;
    case kstNothingToMove:
        // The offset is named in the message, because such a shift changes neither the key nor a
        // note.
        refusal = QStringLiteral("移调%1个半音不改变调号，也不改变任何音符，无需移调。").arg(AOffset);
        break;
    case kstOutOfRange:
        // With no place known, the sentence speaks of some note instead of naming a bar.
        refusal = QStringLiteral("移调后%1超出了可以书写的音域，无法移调。").arg(where.isEmpty() ? QStringLiteral("有音符") : where);
        break;
    case kstTitleKeyFull: refusal = QStringLiteral("标题的调号拍号文字太长，写不下新的调号，无法移调。"); break;
    case kstKeyMarkRefused: refusal = QStringLiteral("无法在音符上添加转调文字，无法移调。"); break;
    case kstKeyTextFixed:
        refusal = QStringLiteral("%1的转调写法无法改写，无法在保持绝对音高不变的情况下移调。").arg(where.isEmpty() ? QStringLiteral("有一处") : where);
        break;
    }
    ShowOperationFailedHint(refusal);
    return false;
}

// Replaces the pitches of the note at the caret's edit position with the given list; the chord
// dialog ends here after it is confirmed.
bool TFormVyx4Main_Commands::Operation_SetPitchesOfChord_Caret(const TVyx4Pitches &ANewPitches)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // Repeats the caret test although the dialog command has made its own, so the step also holds
    // when called directly.
    if (!m || !CheckCaretWithoutSelection(false))
        return false;
    TrecVyx4ABCTextReplaceItem item;
    return ApplyOne(CanChangeNote_Pitches(*m, m->GetCaretEditPos(), ANewPitches, item), false, item);
}

// The counterpart for the grace notes before the note; the dialog command presets the present
// ones, so the list passed in describes the complete new set.
bool TFormVyx4Main_Commands::Operation_SetPitchesOfLeftGrace_Caret(const TVyx4Pitches &ANewPitches)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CheckCaretWithoutSelection(false))
        return false;
    TrecVyx4ABCTextReplaceItem item;
    return ApplyOne(CanSetPitchesOfLeftGrace(*m, m->GetCaretEditPos(), ANewPitches, item), false, item);
}

// Takes the same path as the other two pitch steps, with a planner that adds a grace after the
// note at the caret.
bool TFormVyx4Main_Commands::Operation_SetPitchesOfRightGrace_Caret(const TVyx4Pitches &ANewPitches)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CheckCaretWithoutSelection(false))
        return false;
    TrecVyx4ABCTextReplaceItem item;
    return ApplyOne(CanAddRightGrace(*m, m->GetCaretEditPos(), ANewPitches, item), false, item);
}

// ---------------------------------------------------------------------------------
// The long rest

bool TFormVyx4Main_Commands::Operation_AddLongRest_CaretOrSelection()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    // The planner itself decides between caret and selection, and a refusal is silent. It also
    // returns the selection to show, which goes along when the plan is applied.
    if (!LongRest_CanAdd_CaretOrSelection(*m, QStringLiteral("4"), items, selection))
        return false;
    ApplyPlan_Selection(items, selection, false);
    return true;
}
