/*
 * Routes each key press of the main window to a command. A press runs through FormKeyDown, which
 * tries in-place editing first, then the keys common to the score and text tabs, then the handler
 * of the current edit mode, and stops at the first stage that takes the key. Handlers report two
 * separate things: Handled decides whether the chain goes on, while Row() only notes that some
 * table entry met the key. Zeroing Key keeps it from the controls, so the text tab's editor gets
 * just the keys that come back unchanged. Typed characters and key releases have entry points of
 * their own.
 */
#include "shell/frmVyx4Main.Keys.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "shell/frmVyx4Main.Actions.h"
#include "shell/frmVyx4Main.Tools.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.ABC.Common.h"
#include "dialogs/frmOperationHint.h"

#include <QElapsedTimer>
#include <QSignalBlocker>
#include <QTabWidget>

using namespace plat::shell::vk;

namespace {

// The time of the previous typed character, for the score tab's hint about CJK text.
QElapsedTimer &FormKeys_CharClock()
{
    // One clock lives for the whole program run and is invalid until its first start.
    static QElapsedTimer clock;
    return clock;
}

// Characters closer together than this are one burst (an input method's commit, a held
// key): the hint shows once for it.
constexpr qint64 FormKeys_CharBurstMs = 100;

} // namespace

// Row() comes before the command, so the match is recorded even when the action answers false.
bool TFormVyx4Main_Keys::RowAction(TVyx4MainAction AId)
{
    Row();
    return Form.Actions().Run(AId);
}

bool TFormVyx4Main_Keys::BracketKey(uint16_t Key, TShiftState Shift, bool bLayoutMode)
{
    TFormVyx4Main_Commands &c = Form.Commands();
    // Anything but VK_OEM_4 counts as the widening bracket, so the caller must have checked that
    // Key is one of the two.
    const bool bNarrow = Key == VK_OEM_4;
    // The whole modifier set must match. A bracket without modifiers ends in the default and
    // returns false without recording a match.
    switch (Shift) {
    case ssShift: return RowH([&] { return c.Operation_AdjustParagraphGap(bNarrow, true); });
    case ssAlt: return RowH([&] { return c.Operation_QuickAdjustHorzSpacing(bNarrow, false); });
    case ssAlt | ssShift: return RowH([&] { return c.Operation_QuickAdjustVertSpacing(bNarrow); });
    case ssCtrl: return RowH([&] { return c.Operation_ZoomFontSize_Note(bNarrow); });
    case ssCtrl | ssShift: return RowH([&] { return c.Operation_ZoomFontSize_Lyric(bNarrow); });
    case ssCtrl | ssAlt: return RowH([&] { return c.Operation_ZoomFontSize_TitleBlock(bNarrow); });
    case ssCtrl | ssAlt | ssShift:
        // Same command as Alt with its last argument true instead of false; outside layout mode
        // these modifiers change the note font.
        if (bLayoutMode)
            return RowH([&] { return c.Operation_QuickAdjustHorzSpacing(bNarrow, true); });
        return RowH([&] { return c.Operation_ZoomFontSize_Note_LockPos(bNarrow); });
    default: return false;
    }
}

bool TFormVyx4Main_Keys::IsDVGroupShortCutKey(uint16_t AKey)
{
    if (AKey == VK_NUMLOCK)
        return true;
    // The option is read on every call, so a change applies from the next key. With Tab chosen,
    // Space answers false, and the other way round.
    return AKey == (ApplicationOptions().General.KeyDefine.bToggleDVGroupIsTAB ? VK_TAB : VK_SPACE);
}

void TFormVyx4Main_Keys::FormKeyDown(uint16_t &Key, TShiftState Shift)
{
    // Cleared for each press, so LastKeyMatchedARow never answers for an earlier key.
    FbRowMatched = false;
    const bool bScoreTab = !Form.PageControlIsABCText();
    if (bScoreTab)
        Form.ScorePanel->MySetFocus();
    bool handled = false;
    // In-place editing belongs to the score view: the text tab keeps its typing and its
    // own keys while it is on.
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // The buffer may be null; then the in-place stage is skipped and the later stages still run.
    if (bScoreTab && m && m->WithinSymbolEdit_GetEnable()) {
        // Every key belongs to the branch, those the in-place table leaves out too: none
        // may run a main-menu item (Ctrl+Z would undo behind the in-place edit's back).
        Row();
        DoKeyDown_WithinSymbolEdit(Key, Shift, handled);
        Key = 0;
        return;
    }
    DoKeyDown_Common(Key, Shift, handled);
    if (handled) {
        Key = 0;
        return;
    }
    // In the text tab a key left over here keeps its value and goes on to the editor.
    if (!bScoreTab)
        return;
    // The common handler knows F12 only plain or with Alt, so this combination arrives here
    // unhandled, and it works the same in every edit mode.
    if (Key == VK_F12 && Shift == (ssCtrl | ssShift)) {
        Row();
        Form.ViewCommands().HighlightedMode_Toggle();
        Key = 0;
        return;
    }
    switch (Form.EditMode()) {
    case emStandard:
        // When the condition below fails, the quick status stays as it was, but the key is still
        // consumed at the end.
        if ((Key == 'I' || Key == 'O') && Shift == 0) {
            Row();
            // The prefix needs a note at the caret and nothing selected.
            if (m && m->Selection_IsEmpty() && m->CaretPos_IsNote())
                Form.FQuickStatus = Key == 'I' ? TFormVyx4Main::gsGrace : TFormVyx4Main::gsChord;
        } else {
            DoKeyDown_StandardMode(Key, Shift, handled);
            Form.FQuickStatus = TFormVyx4Main::qsNormal;
        }
        break;
    case emExtend: DoKeyDown_ExtendMode(Key, Shift, handled); break;
    case emPage: DoKeyDown_PageMode(Key, Shift, handled); break;
    case emLayout: DoKeyDown_LayoutMode(Key, Shift, handled); break;
    }
    // The mode handler's answer is not consulted: in the score tab the key ends here either way.
    Key = 0;
}

void TFormVyx4Main_Keys::FormKeyPress(QChar &Key)
{
    QElapsedTimer &clock = FormKeys_CharClock();
    // Before the first character the clock is invalid, so that character is never part of a burst.
    const bool bBurst = clock.isValid() && clock.elapsed() < FormKeys_CharBurstMs;
    // Restarted by every character, also in the text tab, so the gap is measured from the previous
    // character and not from the start of the burst. With characters at 0, 60 and 120 ms the third
    // is still in the burst, being 60 ms after the second.
    clock.start();
    // The text tab's editor gets every character, however fast they come.
    if (Form.PageControlIsABCText())
        return;
    if (Form.EditMode() == emStandard && !bBurst && ABC_IsCJKChar(Key.unicode()))
        OperationHint_Show(ofhtChineseCharEntered, QString(Key));
    Key = QChar();
}

void TFormVyx4Main_Keys::FormKeyUp(uint16_t, TShiftState)
{
    Form.Commands().PreviewNote_AllOff(true);
}

bool TFormVyx4Main_Keys::MoveCaret(TVyx4MoveDirection ADirection, TShiftState Shift)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TrecVyx4CaretPos_Index pos;
    // On success pos receives the target position; on failure the caret and the selection stay
    // untouched.
    if (!m->CanMoveCaret(Form.GetCaretPos(), ADirection, pos))
        return false;
    // Shift is tested as a single bit, so Ctrl+Shift extends the selection as well.
    Form.SetupCaretPos(pos, true, (Shift & ssShift) != 0);
    return true;
}

void TFormVyx4Main_Keys::DoKeyDown_WithinSymbolEdit(uint16_t Key, TShiftState Shift, bool &Handled)
{
    // Every key belongs to the branch while it is edited in place; a key with a modifier
    // the in-place table does not list does nothing.
    Handled = true;
    TFormVyx4Main_Commands &c = Form.Commands();
    // Other bits that Shift may carry are dropped, so the equality tests below see these three
    // modifiers alone.
    const TShiftState keys = Shift & (ssShift | ssAlt | ssCtrl);
    const bool bPlain = keys == 0;
    // Notes typed in place are quarters without accidental.
    const auto note = [&c](int32_t ADigit, int32_t AOctave) {
        c.WithinSymbolEdit_InsertNote(ADigit, AOctave, 0, sd4th);
    };
    // Letter key codes equal the uppercase characters, so the index in a row gives the scale digit
    // and the row gives the octave: E is index 2 of the top row and becomes digit 3, octave 1; M
    // becomes digit 7, octave -1.
    static constexpr char highRow[] = "QWERTYU", middleRow[] = "ASDFGHJ", lowRow[] = "ZXCVBNM";
    for (int32_t i = 0; i < 7; ++i) {
        // The comma runs Row() for its effect, then returns the void call, which ends the handler.
        if (Key == uint16_t(highRow[i]) && bPlain)
            return Row(), note(i + 1, 1);
        if (Key == uint16_t(middleRow[i]) && bPlain)
            return Row(), note(i + 1, 0);
        if (Key == uint16_t(lowRow[i]) && bPlain)
            return Row(), note(i + 1, -1);
    }
    // Plain X has already returned from the loop as digit 2, octave -1, so only X with a modifier
    // gets this far.
    if (Key == 'X')
        return Row(), note(8, 0); // with any modifier the drum note
    // The common handler does not run during in-place editing, so saving needs its own entry here.
    if (Key == 'S' && keys == ssCtrl) {
        // Saving writes the branch as typed so far; in-place editing goes on.
        Row();
        Form.Actions().Run(maSaveFile);
        return;
    }
    // Digits with a modifier fall through to the switch, which is how Shift+3 reaches its own
    // case.
    if (Key >= '1' && Key <= '7' && bPlain)
        return Row(), note(Key - '0', 0);
    switch (Key) {
    // The argument is true for Backspace and false for Delete.
    case VK_BACK:
    case VK_DELETE:
        if (bPlain)
            Row(), c.WithinSymbolEdit_DeleteSymbol(Key == VK_BACK);
        return;
    // Modifiers are not looked at, so Ctrl+Tab also opens this menu during in-place editing
    // instead of switching tabs.
    case VK_TAB: Row(); c.WithinSymbolEdit_PopupMenuForSetDuration(nullptr); return;
    // Both keys make the same call; nothing here tells leaving with Esc from leaving with Enter.
    case VK_RETURN:
    case VK_ESCAPE:
        if (bPlain)
            Row(), c.WithinSymbolEdit_SetEnabled(false);
        return;
    case VK_SPACE:
        if (bPlain || keys == ssShift)
            Row(), c.WithinSymbolEdit_AdjustSymbolSpacing(keys == ssShift, false, false);
        return;
    case VK_HOME:
        if (bPlain)
            Row(), c.WithinSymbolEdit_MoveToHome();
        return;
    case VK_END:
        if (bPlain)
            Row(), c.WithinSymbolEdit_MoveToEnd();
        return;
    // Plain arrows move, Ctrl changes the duration and Alt the spacing; other combinations are
    // swallowed without effect.
    case VK_LEFT:
    case VK_RIGHT: {
        const bool bLeft = Key == VK_LEFT;
        if (bPlain)
            Row(), bLeft ? c.WithinSymbolEdit_MoveToPrev() : c.WithinSymbolEdit_MoveToNext();
        else if (keys == ssCtrl)
            Row(), c.WithinSymbolEdit_ToggleDuration(bLeft, false);
        else if (keys == ssAlt)
            Row(), c.WithinSymbolEdit_AdjustSymbolSpacing(bLeft, true, false);
        return;
    }
    case VK_UP:
    case VK_DOWN: {
        const int32_t offset = Key == VK_UP ? 1 : -1;
        // Ctrl+Shift makes the same call as the plain key. Shift alone sets the fourth argument,
        // and Ctrl alone clears the third.
        if (bPlain || keys == ssShift || keys == (ssCtrl | ssShift))
            Row(), c.AttachBranch_Transpose(false, offset, true, keys == ssShift, false);
        else if (keys == ssCtrl)
            Row(), c.AttachBranch_Transpose(false, offset, false, false, false);
        return;
    }
    case '0':
    case 'K':
        if (bPlain)
            Row(), note(0, 0);
        else if (keys == ssShift)
            Row(), c.WithinSymbolEdit_InsertAccompMarker(true);
        return;
    case '3':
        if (keys == ssShift)
            Row(), c.WithinSymbolEdit_ToggleAccidental();
        return;
    // The digit test above stops at 7, so 8 needs a case; it enters the same note as X with a
    // modifier.
    case '8':
        if (bPlain)
            Row(), note(8, 0);
        return;
    case '9':
        if (keys == ssShift)
            Row(), c.WithinSymbolEdit_InsertAccompMarker(false);
        return;
    case 'L':
    case VK_OEM_MINUS:
        if (bPlain)
            Row(), c.WithinSymbolEdit_ToggleRightline();
        else if (keys == ssShift)
            Row(), c.WithinSymbolEdit_ToggleUnderline();
        return;
    case VK_F4:
        if (bPlain)
            Row(), c.WithinSymbolEdit_AddOrExtendArc();
        return;
    // Neither key checks its modifiers, so shifted and unshifted presses both insert a barline.
    case VK_OEM_1:
    case VK_OEM_5: Row(); c.WithinSymbolEdit_InsertBarline(); return;
    case VK_OEM_PERIOD:
        if (bPlain)
            Row(), c.WithinSymbolEdit_ToggleRightDot();
        return;
    case VK_OEM_2:
        if (bPlain)
            Row(), c.WithinSymbolEdit_ToggleUnderline();
        return;
    case VK_OEM_3:
        if (bPlain || keys == ssShift)
            Row(), c.WithinSymbolEdit_ChangeOctave(keys == ssShift);
        return;
    default: return;
    }
}

bool TFormVyx4Main_Keys::DoKeyDown_Common_ABCText(uint16_t Key, TShiftState Shift)
{
    if (Key == VK_F1 && Shift == 0) {
        Row();
        // Passes the opposite of the current compiled state, so pressing F1 again asks for the
        // other one.
        Form.DoRedraw(!Form.GetCompiled(), false);
        return true;
    }
    // Returns true even when the text is compiled or no lines are selected, so this combination
    // never reaches the editor.
    if (Key == VK_OEM_2 && Shift == ssCtrl) {
        Row();
        if (!Form.GetCompiled()) {
            TQvABCSynRichEdit *editor = Form.ABCSynRichEdit;
            const TQvRange lines = RichEdit_GetSelectedLineRange(editor);
            if (lines.IsNonEmpty())
                Form.Document().ToggleDoubleSlash(lines);
        }
        return true;
    }
    return false;
}

void TFormVyx4Main_Keys::SwitchTab()
{
    {
        // setCurrentIndex would otherwise emit its change signal and the handler could run twice.
        // The inner scope ends the block before the explicit call, so signals work again while the
        // handler runs.
        const QSignalBlocker block(Form.PageControlWorkArea);
        Form.PageControlWorkArea->setCurrentIndex(Form.PageControlIsABCText() ? TFormVyx4Main::TabIndexScore
                                                                              : TFormVyx4Main::TabIndexABCText);
    }
    Form.ViewCommands().PageControlWorkAreaChange();
}

void TFormVyx4Main_Keys::DoKeyDown_Common(uint16_t Key, TShiftState Shift, bool &Handled)
{
    Handled = false;
    // Tested before the tabs part ways, so it switches in both directions.
    if (Key == VK_TAB && Shift == ssCtrl) {
        Row();
        SwitchTab();
        Handled = true;
        return;
    }
    if (Form.PageControlIsABCText()) {
        // Every other key of the text tab goes to the editor.
        Handled = DoKeyDown_Common_ABCText(Key, Shift);
        return;
    }
    TFormVyx4Main_Actions &act = Form.Actions();
    // The action's own answer is ignored: once a row matches, the key counts as handled and the
    // mode handler does not see it.
    const auto runAction = [&](TVyx4MainAction AId) {
        act.Run(AId);
        Handled = Row();
    };
    // A key whose modifiers match no row leaves Handled false and passes on to the mode handler,
    // as S without Ctrl does.
    switch (Key) {
    // Handled stays false, so after silencing the preview notes Esc still reaches the mode
    // handler.
    case VK_ESCAPE:
        Row();
        Form.Commands().PreviewNote_AllOff(false);
        break;
    case 'S':
        if (Shift == ssCtrl)
            runAction(maSaveFile);
        break;
    case 'Z':
        if (Shift == ssCtrl)
            runAction(maUndo);
        else if (Shift == (ssCtrl | ssShift))
            runAction(maRedo);
        break;
    case VK_F1:
        if (Shift == 0)
            runAction(maToggleEditMode_StandardAndExtend);
        else if (Shift == ssShift)
            runAction(maToggleEditMode);
        else if (Shift == ssCtrl)
            runAction(maEditMode_Standard);
        break;
    case VK_F2:
    case VK_F3:
    case VK_F4:
        // Together with Ctrl+F1 above, Ctrl+F1 to Ctrl+F4 select standard, extend, page and layout
        // mode directly.
        if (Shift == ssCtrl)
            runAction(Key == VK_F2 ? maEditMode_Extend : Key == VK_F3 ? maEditMode_Page : maEditMode_Layout);
        break;
    case VK_F9:
        if (Shift == 0) {
            Row();
            Form.ViewCommands().Operation_ToggleAuxInfoVisible_NoneOrDefault();
            Handled = true;
        }
        else if (Shift == ssCtrl)
            Handled = RowH([this] { return Form.Commands().Operation_Play(); });
        break;
    case VK_F10:
        // Plain F10 acts on all paragraphs, Shift+F10 on the selection; other modifiers leave the
        // key to the mode handler.
        if (Shift == 0 || Shift == ssShift) {
            Row();
            if (Shift == 0)
                Form.Commands().Operation_ToggleParagraphJustifyHorz_All();
            else
                Form.Commands().Operation_ToggleParagraphJustifyHorz_Selection();
            Handled = true;
        }
        break;
    case VK_F11:
        // Left unhandled: page mode adds the title block as a page symbol for the same key.
        if (Shift == 0)
            RowResult([this] { return Form.Commands().Operation_EditTitleBlock(-1); });
        else if (Shift == ssShift)
            RowResult([this] { return Form.Commands().Operation_AddTitleBlockAsPageSymbol(); });
        break;
    case VK_F12:
        if (Shift == 0) {
            Handled = Row();
            Form.Tools().Operation_ToggleFloatTool();
        } else if (Shift == ssAlt)
            runAction(maApplicationOptions);
        break;
    case VK_OEM_PLUS:
    case VK_OEM_MINUS:
        // Without Ctrl, both keys stay free for the mode handlers.
        if (Shift == ssCtrl)
            runAction(Key == VK_OEM_MINUS ? maZoomOut : maZoomIn);
        break;
    default:
        break;
    }
}
