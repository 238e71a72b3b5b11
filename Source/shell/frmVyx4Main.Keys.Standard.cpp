// The keys of standard mode: caret moves, the clipboard, note keys and note edits, the
// basic symbols, and the mode's own table.
#include "shell/frmVyx4Main.Keys.h"

#include "core/Vyx4.HMI.Keyboard.h"
#include "shell/commands/frmVyx4Main.Clipboard.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "platform/shell/Messages.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.ToolButtons.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "shell/frmVyx4Main.h"

using namespace plat::shell::vk;

namespace {

// The meters of Ctrl with a digit: index by digit, 0/0 for a digit without one.
constexpr int32_t KeysStandard_MeterOfDigit[10][2] = {{0, 4}, {1, 4}, {2, 4}, {3, 4},  {4, 4},
                                                      {3, 8}, {6, 8}, {12, 8}, {0, 0}, {9, 8}};

} // namespace

// Sends a standard-mode key through four handlers in a fixed order, caret moves, clipboard, note
// edits and symbols, and then through the mode's own switch. Each step runs only while Handled is
// false, so an earlier handler hides later rows for the same key and modifiers. A handler may also
// run a command and still leave Handled false, and then the remaining steps see the key as well.
// The note edits themselves begin with the note keys, which either change the selected notes or
// insert at the caret.
void TFormVyx4Main_Keys::DoKeyDown_StandardMode(uint16_t Key, TShiftState Shift, bool &Handled)
{
    Handled = false;
    DoKeyDown_StandardMode_CaretMove(Key, Shift, Handled);
    if (!Handled)
        DoKeyDown_StandardMode_Clipboard(Key, Shift, Handled);
    // Note edits come before the symbols, so a key that Keyboard_KeyToPitch accepts as a pitch is
    // used as a note and does not reach the rows below.
    if (!Handled)
        DoKeyDown_StandardMode_NoteEdit(Key, Shift, Handled);
    if (!Handled)
        DoKeyDown_StandardMode_Symbols(Key, Shift, Handled);
    if (Handled)
        return;
    const bool bNone = Shift == 0;
    TFormVyx4Main_Commands &cmd = Form.Commands();
    switch (Key) {
    case VK_BACK:
        // The key counts as handled whatever the command did, so nothing after this handler acts
        // on the same Backspace.
        if (bNone) {
            Row();
            Form.Commands().Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce();
            Handled = true;
        }
        break;
    case VK_DELETE:
        // Just the plain key is served here; Shift+Delete was offered to the clipboard handler as
        // a cut.
        if (bNone) {
            Row();
            Form.Commands().Operation_Delete_StandardMode(false);
            Handled = true;
        }
        break;
    case VK_RETURN:
        if (bNone) {
            Row();
            Form.Commands().Operation_InsertSymbol_Return();
            Handled = true;
        } else if (Shift == ssCtrl)
            Handled = RowH([&] { return cmd.Operation_InsertPageBreak(false, false); });
        else if (Shift == ssAlt)
            Handled = RowH([&] { return cmd.Operation_EditCurrParagraphAttribute(false); });
        break;
    case VK_LEFT:
    case VK_RIGHT:
        // The plain and Shift forms belong to the caret moves and the Ctrl forms to the note
        // durations, which leaves Alt for the width steps. As in layout mode, Left decreases and
        // Right increases.
        if (Shift == ssAlt) {
            Row();
            Form.Commands().Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(
                Form.ToolButtons().IsKeepWidthMode(), false, Key == VK_LEFT, false);
            Handled = true;
        }
        break;
    case 'A':
        if (Shift == ssCtrl)
            Handled = RowH([&] { return cmd.Operation_SelectAll(); });
        break;
    case 'H':
        if (Shift == ssCtrl)
            Handled = RowH([&] { return cmd.Operation_ToggleHideLevel_Selection(); });
        else if (Shift == (ssCtrl | ssShift))
            Handled = RowH([&] { return cmd.Operation_EditHideLevel_Selection_WithDialog(); });
        break;
    case 'K':
    case 'L':
    case VK_OEM_1:
        // The three keys set one value: K gives ulctAlwaysConnect, L gives ulctAlwaysUnconnect and
        // VK_OEM_1, the remaining case, gives ulctAuto.
        if (Shift == (ssAlt | ssShift)) {
            Row();
            Form.Commands().Operation_SetUnderlineConnectType(
                Key == 'K' ? ulctAlwaysConnect : Key == 'L' ? ulctAlwaysUnconnect : ulctAuto, false);
            Handled = true;
        }
        break;
    case 'U':
        if (Shift == ssCtrl) {
            Row();
            Form.Commands().Operation_ToggleUnderlineConnect_Caret();
            Handled = true;
        }
        break;
    case 'V':
        // Shift+V comes this far only if the note keys did not read it as a pitch.
        if (Shift == ssShift)
            Handled = RowH([&] { return cmd.Operation_AddAttachOften_HuanQi_Caret(false); });
        break;
    case 'Y':
        // Handled takes the command's own answer, so the key stays free if the command reports
        // false. In layout mode the same key is left unhandled in both cases.
        if (Shift == ssCtrl && Row())
            Handled = Form.Commands().Operation_DeleteReturnOfCaretLine();
        break;
    case VK_F11:
        // Ctrl pastes from the clipboard, Alt converts the selection and Ctrl+Shift opens the
        // symbol edit; the plain key has no row in this switch.
        if (Shift == ssCtrl) {
            Row();
            Form.Clipboard().Operation_PasteAsAttachBranch();
            Handled = true;
        }
        else if (Shift == ssAlt)
            Handled = RowH([&] { return cmd.Operation_ConvertSelectionToAttachBranch(); });
        else if (Shift == (ssCtrl | ssShift))
            Handled = RowH([&] { return cmd.Operation_AddAttachBranch_WithinSymbolEdit(); });
        break;
    case VK_F12:
        if (Shift == ssCtrl) {
            Row();
            Form.Commands().Operation_CalcKeyAndTempo();
            Handled = true;
        }
        break;
    case VK_OEM_COMMA:
    case VK_OEM_PERIOD:
    case VK_OEM_2:
        // The key picks the level: VK_OEM_COMMA gives shlNone, VK_OEM_PERIOD gives shlAll and
        // VK_OEM_2 gives shlDurationExclude.
        if (Shift == (ssAlt | ssShift))
            Handled = RowH([&] {
                return cmd.Operation_ChangeHideLevel_Selection(Key == VK_OEM_COMMA    ? shlNone
                                                               : Key == VK_OEM_PERIOD ? shlAll
                                                                                      : shlDurationExclude);
            });
        break;
    case VK_OEM_4:
    case VK_OEM_6:
        Handled = BracketKey(Key, Shift, false);
        break;
    default:
        break;
    }
}

// Works like the caret table of layout mode but takes fewer keys, because several arrow
// combinations edit notes in this mode. The direction is worked out first, and mdNone leaves the
// key to the next handlers.
void TFormVyx4Main_Keys::DoKeyDown_StandardMode_CaretMove(uint16_t Key, TShiftState Shift, bool &Handled)
{
    Handled = false;
    const bool bPlain = Shift == 0 || Shift == ssShift;
    const bool bCtrl = Shift == ssCtrl || Shift == (ssCtrl | ssShift);
    TVyx4MoveDirection dir = mdNone;
    switch (Key) {
    // The page keys move the caret only without modifiers; with Shift or Ctrl they give mdNone.
    case VK_PRIOR: dir = Shift == 0 ? mdPrevPage : mdNone; break;
    case VK_NEXT: dir = Shift == 0 ? mdNextPage : mdNone; break;
    case VK_HOME: dir = bPlain ? mdLineStart : bCtrl ? mdDocStart : mdNone; break;
    case VK_END: dir = bPlain ? mdLineEnd : bCtrl ? mdDocEnd : mdNone; break;
    // Ctrl+Left and Ctrl+Right must give mdNone here, or the duration rows of the note edits would
    // not see them. Alt+Left and Alt+Right pass on to the width steps in the same way.
    case VK_LEFT: dir = bPlain ? mdLeft : mdNone; break;
    case VK_RIGHT: dir = bPlain ? mdRight : mdNone; break;
    // Ctrl+Up and Ctrl+Down are left free for transposing.
    case VK_UP: dir = bPlain ? mdUp : mdNone; break;
    case VK_DOWN: dir = bPlain ? mdDown : mdNone; break;
    default: break;
    }
    if (dir == mdNone)
        return;
    Row();
    // A move that MoveCaret refuses leaves the key to the later handlers, whereas layout mode
    // keeps the key in that case.
    Handled = MoveCaret(dir, Shift);
}

// Each command has two key pairs, the letter with Ctrl and the older Insert or Delete form.
// Handled takes the command's result, so a copy, cut or paste that reports false lets the key go
// on to the note edits.
void TFormVyx4Main_Keys::DoKeyDown_StandardMode_Clipboard(uint16_t Key, TShiftState Shift, bool &Handled)
{
    Handled = false;
    if ((Key == 'C' && Shift == ssCtrl) || (Key == VK_INSERT && Shift == ssCtrl))
        Handled = RowResult([this] { return Form.Clipboard().Operation_ClipBoard_StandardMode_Copy(); });
    else if ((Key == 'V' && Shift == ssCtrl) || (Key == VK_INSERT && Shift == ssShift))
        Handled = RowResult([this] { return Form.Commands().Operation_ClipBoard_StandardMode_Paste(); });
    else if ((Key == 'X' && Shift == ssCtrl) || (Key == VK_DELETE && Shift == ssShift))
        Handled = RowResult([this] { return Form.Clipboard().Operation_ClipBoard_StandardMode_Cut(); });
}

// Tries three uses of the key in order: a new pitch for the selected notes, a rest, and a note at
// the caret. The last of them depends on the quick status. A key that is neither a pitch nor a
// rest leaves Handled false.
void TFormVyx4Main_Keys::DoKeyDown_NoteKeys(uint16_t Key, TShiftState Shift, bool &Handled)
{
    Handled = false;
    TrecVyx4Pitch pitch;
    // Fills pitch from the key and its modifiers. A key that stands for no note is recognised
    // below by IsValid() being false.
    Keyboard_KeyToPitch(Key, Shift, pitch);
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // Changing the selected notes needs notes selected; without a selection it cannot succeed.
    if (pitch.IsValid() && m && !m->Selection_IsEmpty() && Row() &&
        Form.Commands().Operation_ChangeNote_Pitch_Selection(pitch)) {
        // Reached only when the command in the condition has changed the selection. If it answers
        // false, the same pitch goes on to the code below and is entered there.
        Handled = true;
        return;
    }
    // The rest is tested before the validity check because it builds its own pitch and does not
    // need the one from the key. It is inserted whatever the quick status is.
    if ((Key == '0' || Key == 'K') && Shift == 0) {
        Row();
        TrecVyx4Pitch rest;
        rest.Initialize_ToRest();
        Form.Commands().Operation_InsertSymbol_SingleNote(rest, sd4th);
        Handled = true;
        return;
    }
    if (!pitch.IsValid())
        return;
    Row();
    // Grace and chord status change an existing note by adding or removing the pitch; the normal
    // status inserts a new note with sd4th, as the rest above does.
    switch (Form.FQuickStatus) {
    case TFormVyx4Main::gsGrace: Form.Commands().Operation_ChangeNote_AddOrRemoveGracePitch(pitch); break;
    case TFormVyx4Main::gsChord: Form.Commands().Operation_ChangeNote_AddOrRemoveChordPitch(pitch); break;
    case TFormVyx4Main::qsNormal: Form.Commands().Operation_InsertSymbol_SingleNote(pitch, sd4th); break;
    }
    // A valid pitch key is used up here even if its command did nothing, so it cannot also trigger
    // a symbol or an edit row.
    Handled = true;
}

// Gives the note keys the first chance, and they also set the initial value of Handled. The switch
// then serves the editing keys. Where a row runs Row() inside its condition, the command is
// skipped if Row() answers false, and the key may still match a later row.
void TFormVyx4Main_Keys::DoKeyDown_StandardMode_NoteEdit(uint16_t Key, TShiftState Shift, bool &Handled)
{
    DoKeyDown_NoteKeys(Key, Shift, Handled);
    if (Handled)
        return;
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // F2, F3 and F7 choose between two commands by this flag: one for a selection, one for the
    // caret. Without a buffer it is false.
    const bool bSelection = m && !m->Selection_IsEmpty();
    const bool bNone = Shift == 0;
    TFormVyx4Main_Commands &cmd = Form.Commands();
    switch (Key) {
    case VK_TAB:
    case VK_CAPITAL:
    case VK_SPACE:
    case VK_NUMLOCK:
        // With a modifier these four keys do nothing here and stay unhandled.
        if (!bNone)
            break;
        // The group shortcut is tested first, so Tab or Caps Lock posts the group message if it is
        // that shortcut and the duration message otherwise. Of the remaining keys, Space or Num
        // Lock sets the note input count back to 0.
        Row();
        // Posted: the pop-up menu or the toggle runs once this key's handling is over.
        if (IsDVGroupShortCutKey(Key))
            plat::shell::PostUserMessage(&Form, plat::shell::msg::MyMsg_SetDVGroup);
        else if (Key == VK_TAB || Key == VK_CAPITAL)
            plat::shell::PostUserMessage(&Form, plat::shell::msg::MyMsg_SetDuration);
        else
            NoteInputCount() = 0;
        Handled = true;
        break;
    case VK_LEFT:
    case VK_RIGHT:
        // Ctrl+Left passes (true, false) and Ctrl+Shift+Right passes (false, true).
        if ((Shift == ssCtrl || Shift == (ssCtrl | ssShift)) && Row()) {
            // Left takes the previous value; with Shift through every value, else the common ones.
            Form.Commands().Operation_ChangeNote_ToggleDuration_Caret(Key == VK_LEFT, Shift != ssCtrl);
            Handled = true;
        }
        break;
    case VK_UP:
    case VK_DOWN:
        // Ctrl+Up passes (1, false) and Ctrl+Shift+Down passes (-1, true).
        if ((Shift == ssCtrl || Shift == (ssCtrl | ssShift)) && Row()) {
            // By a step; with Shift by a semitone.
            Form.Commands().Operation_Transpose_CaretOrSelection_WithoutDialog(Key == VK_UP ? 1 : -1, Shift != ssCtrl);
            Handled = true;
        }
        break;
    case '0': case '1': case '2': case '3': case '4':
        // The digit is the argument itself: Alt+2 passes 2 and Alt+0 passes 0. The digits 5 to 9
        // have no row. Shift+3, the # key on a US keyboard, is the one digit here with another
        // meaning.
        if (Shift == ssAlt && Row()) {
            Form.Commands().Operation_SetUnderline_CaretOrSelection(int32_t(Key - '0'));
            Handled = true;
        } else if (Key == '3' && Shift == ssShift && Row()) {
            Form.Commands().Operation_ChangeNote_ToggleAccidental_CaretOrSelection();
            Handled = true;
        }
        break;
    case 'L':
    case VK_OEM_MINUS:
        // Plain L gets here only if the note keys left it. With Shift the two keys run the same
        // underline command as plain VK_OEM_2 below.
        if (bNone && Row()) {
            Form.Commands().Operation_ChangeNote_ToggleRightline_CaretOrSelection();
            Handled = true;
        } else if (Shift == ssShift && Row()) {
            Form.Commands().Operation_ToggleUnderline_CaretOrSelection(false);
            Handled = true;
        }
        break;
    case VK_SUBTRACT:
        // Runs the command of plain VK_OEM_MINUS, but Handled follows its result instead of being
        // set to true.
        if (bNone && Row())
            Handled = Form.Commands().Operation_ChangeNote_ToggleRightline_CaretOrSelection();
        break;
    case VK_DIVIDE:
        if (bNone) {
            // The same command as for VK_OEM_1 and VK_OEM_5 below; there the key is kept in any
            // case, here only if the command reports success.
            Row();
            Handled = Form.Commands().Operation_InsertOrToggleBarline_Style();
        }
        break;
    case VK_F2:
        // Plain F2 is for the left grace and Shift+F2 for the right one. With a selection the
        // selected notes are converted; without one a dialog asks for the pitches at the caret.
        if (bNone && bSelection)
            Handled = RowH([&] { return cmd.Operation_ConvertSelectionToLeftGrace(); });
        else if (bNone && Row()) {
            Form.Commands().Operation_SetPitchesOfLeftGrace_Caret_WithDialog();
            Handled = true;
        } else if (Shift == ssShift && bSelection)
            Handled = RowH([&] { return cmd.Operation_ConvertSelectionToRightGrace(); });
        else if (Shift == ssShift && Row()) {
            Form.Commands().Operation_SetPitchesOfRightGrace_Caret_WithDialog();
            Handled = true;
        }
        break;
    case VK_F3:
        // Follows the pattern of F2 for chords, but has no Shift form.
        if (bNone && bSelection)
            Handled = RowH([&] { return cmd.Operation_ConvertSelectionToChord(); });
        else if (bNone && Row()) {
            Form.Commands().Operation_SetPitchesOfChord_Caret_WithDialog();
            Handled = true;
        }
        break;
    case VK_F7:
        // Both the plain and the Alt form depend on the selection. Alt+F7 with a selection runs
        // the brace action, and without one it opens the extend dialog that plain F7 opens in
        // extend mode.
        if (bNone && bSelection)
            Handled = RowH([this] { return Form.Menus().mnuPopStandard_MultiPartsClick(); });
        else if (bNone && Row()) {
            Form.Commands().Operation_ChangeNote_ToggleArticulation();
            Handled = true;
        }
        // The Alt rows leave the key unhandled.
        else if (Shift == ssAlt && bSelection)
            RowAction(maDropdownMenu_Brace_IndentThenBraceThenAlignLines);
        else if (Shift == ssAlt)
            RowResult([&] { return cmd.Operation_AddAttachExtend_CaretOrHighlight_WithDialog(); });
        else if (Shift == (ssCtrl | ssAlt) || Shift == (ssCtrl | ssAlt | ssShift))
            RowAction(maDropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines);
        else if (Shift == (ssAlt | ssShift))
            RowResult([&] { return cmd.Operation_System_RestoreToSinglePart_SelectedLines(true); });
        break;
    case VK_F8:
        // The plain row is the one that can set Handled; the Shift, Alt and Ctrl+Shift rows drop
        // the result of their call.
        if (bNone)
            Handled = RowH([&] { return cmd.Operation_AddLyricVerse_CaretOrHighlight_WithDialog(); });
        // The modifier rows leave the key unhandled.
        else if (Shift == ssShift)
            RowResult([&] { return cmd.Operation_ChangeToToDrum_CaretOrSelection(); });
        else if (Shift == ssAlt)
            RowH([this] { Form.ViewCommands().SelectLyricLockMode(); });
        else if (Shift == (ssCtrl | ssShift))
            RowResult([&] { return cmd.Operation_MergeAllLyricVerses(); });
        break;
    case VK_OEM_PERIOD:
        if (bNone && Row()) {
            Form.Commands().Operation_ChangeNote_ToggleRightDot_CaretOrSelection();
            Handled = true;
        } else if (Shift == ssShift) {
            Row();
            // MoveCaret gets 0 and not the pressed Shift, because Shift belongs to the typed
            // character here. The key therefore moves like a plain Right arrow.
            MoveCaret(mdRight, 0);
            Handled = true;
        }
        break;
    case VK_OEM_3:
        // Shift is passed on as the argument, so the plain and the shifted key ask for opposite
        // octave changes. The result decides whether the key counts as handled.
        if ((bNone || Shift == ssShift) && Row())
            Handled = Form.Commands().Operation_ChangeNote_Octave(Shift == ssShift);
        break;
    case VK_OEM_1:
    case VK_OEM_5:
        if (bNone) {
            Row();
            Form.Commands().Operation_InsertOrToggleBarline_Style();
            Handled = true;
        }
        break;
    case VK_OEM_COMMA:
        // Plain comma works on the arc backwards, while plain F4 among the symbol keys works on it
        // forwards.
        if (bNone) {
            Row();
            Form.Commands().Operation_AddOrRemoveArc_Backward(false, false);
            Handled = true;
        }
        else if (Shift == ssShift) {
            Row();
            // The counterpart of Shift with VK_OEM_PERIOD: a plain Left move with the pressed
            // Shift left out.
            MoveCaret(mdLeft, 0);
            Handled = true;
        }
        break;
    case VK_OEM_2:
        // Plain toggles the underline and Shift deletes the arc at the caret.
        if (bNone && Row()) {
            Form.Commands().Operation_ToggleUnderline_CaretOrSelection(false);
            Handled = true;
        } else if (Shift == ssShift && Row()) {
            Form.Commands().Operation_DeleteArc_Caret();
            Handled = true;
        }
        break;
    default:
        break;
    }
}

// Digits are dealt with first, as accompaniment markers and meters, and both blocks return. The
// switch then serves the letters and F-keys, most of which open a dialog.
void TFormVyx4Main_Keys::DoKeyDown_StandardMode_Symbols(uint16_t Key, TShiftState Shift, bool &Handled)
{
    Handled = false;
    TFormVyx4Main_Commands &cmd = Form.Commands();
    // On a US keyboard these are the round brackets: Shift+9 passes false for the opening marker
    // and Shift+0 passes true for the closing one.
    if ((Key == '9' || Key == '0') && Shift == ssShift) {
        Row();
        Handled = cmd.Operation_InsertSymbol_AccompMarker(Key == '0');
        return;
    }
    if (Key >= '0' && Key <= '9' && (Shift == ssCtrl || Shift == (ssCtrl | ssShift))) {
        const int digit = Key - '0';
        // Plain Ctrl reads the pair from the table: Ctrl+6 gives 6/8, Ctrl+7 gives 12/8, Ctrl+5
        // gives 3/8 and Ctrl+0 gives 0/4.
        int32_t fenZi = KeysStandard_MeterOfDigit[digit][0], fenMu = KeysStandard_MeterOfDigit[digit][1];
        // With Shift as well the table's pair is replaced and just two digits count: 1 gives 12/8
        // and 3 gives 3/8. The others get a lower number of 0.
        if (Shift != ssCtrl) {
            fenZi = digit == 1 ? 12 : 3;
            fenMu = digit == 1 || digit == 3 ? 8 : 0;
        }
        // A lower number of 0 means that the digit has no meter, as with Ctrl+8 or Ctrl+Shift+2.
        // Leaving here keeps such a pair away from Create and the key unhandled.
        if (fenMu == 0)
            return;
        Row();
        Handled = cmd.Operation_InsertSymbol_Meter(TrecVyx4Meter::Create(fenZi, fenMu));
        return;
    }
    // Writes the answer of RowH into the caller's Handled, so the rows below need no assignment of
    // their own.
    const auto row = [this, &Handled](auto &&ARun) { Handled = RowH(ARun); };
    const TShiftState keys = Shift;
    switch (Key) {
    case 'B':
        // Ctrl+B numbers the bars of the selection through a dialog; Ctrl+Shift+B works at the
        // caret without one.
        if (keys == ssCtrl)
            row([&] { return cmd.Operation_AddBarNumber_Selection_WithDialog(); });
        else if (keys == (ssCtrl | ssShift))
            row([&] { return cmd.Operation_AddBarNumber_Caret(); });
        break;
    case 'T': case 'W': case 'F': case 'D':
        if (keys == ssCtrl)
            row([&] { return cmd.Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(cmd.AttachTextPageOfKey(Key)); });
        break;
    case 'I':
        if (keys == ssCtrl)
            row([&] { return cmd.Operation_InsertBarline_WithDialog(); });
        break;
    case 'J':
        if (keys == ssCtrl)
            row([&] { return cmd.Operation_AddTempoChange_CaretOrHighlight_WithDialog(); });
        break;
    case 'K':
        if (keys == ssCtrl)
            row([&] { return cmd.Operation_AddKeyChange_CaretOrHighlight_WithDialog(); });
        break;
    case 'L':
        if (keys == ssCtrl)
            row([&] { return cmd.Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog(); });
        break;
    case 'M':
        // In layout mode Ctrl+M changes the paragraph indent instead, so the meaning of this key
        // depends on the mode.
        if (keys == ssCtrl)
            row([&] { return cmd.Operation_InsertMeter_WithDialog(); });
        break;
    case 'Q':
        // On the dialog's page the tool bar's simple item opens too.
        if (keys == ssCtrl)
            row([&] { return cmd.Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(8); });
        break;
    case 'R':
        if (keys == ssCtrl)
            row([&] { return cmd.Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog(); });
        break;
    case VK_F4:
        // Plain, Shift and Ctrl+Shift each have their own command. The four Alt combinations share
        // one, and LineSymbolStyleOfShift turns the modifiers into the line style.
        if (keys == 0)
            row([&] { return cmd.Operation_AddOrRemoveArc_Forward(false, false); });
        else if (keys == ssShift)
            row([&] { return cmd.Operation_AddOrRemoveTupletArc(); });
        else if (keys == (ssCtrl | ssShift))
            row([&] { return cmd.Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse(); });
        // X servers keep Ctrl+Alt with an F-key for switching consoles: with Shift too the
        // full arc's key arrives.
        else if (keys == ssAlt || keys == (ssAlt | ssShift) || keys == (ssCtrl | ssAlt) ||
                 keys == (ssCtrl | ssAlt | ssShift))
            row([&] { return cmd.Operation_AddAttachArc_CaretOrSelection(cmd.LineSymbolStyleOfShift(keys)); });
        break;
    case VK_F5:
        if (keys == 0)
            row([&] { return cmd.Operation_InsertText_WithDialog(); });
        else if (keys == ssShift)
            row([&] {
                // The text left of the caret.
                const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
                // Without a buffer the row answers false and the command is not called, since &&
                // stops at the null pointer.
                return m && cmd.Operation_DblClick_Text(m->GetCaretLeftPos());
            });
        else if (keys == ssAlt)
            row([&] { return cmd.Operation_AddAttachText_CaretOrHighlight_WithDialog(); });
        break;
    case VK_F6:
        // Plain F6 adds or removes, while the modifier forms add an attached symbol in the style
        // given by the modifiers. Ctrl+Alt+Shift is not in the list, unlike for F4.
        if (keys == 0)
            row([&] { return cmd.Operation_AddOrRemoveFangZi(false); });
        else if (keys == ssAlt || keys == (ssAlt | ssShift) || keys == ssShift || keys == (ssCtrl | ssAlt))
            row([&] { return cmd.Operation_AddAttachFangZi_CaretOrSelection(cmd.LineSymbolStyleOfShift(keys)); });
        break;
    default:
        break;
    }
}
