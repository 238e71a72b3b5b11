// The keys of extend mode: the general keys, the keys of a highlighted basic symbol and
// those of a highlighted attach symbol.
#include "shell/frmVyx4Main.Keys.h"

#include "shell/commands/frmVyx4Main.Clipboard.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "shell/frmVyx4Main.Lifecycle.h"
#include "shell/frmVyx4Main.h"

using namespace plat::shell::vk;

// Offers an extend-mode key to three handlers in turn: the general keys, then those for a basic
// symbol or an empty highlight, then those for an attach symbol. Each handler clears Handled on
// entry, and the next one runs only while Handled is still false, so the order decides who gets a
// shared key such as Delete. The second and third read the highlight from the buffer and accept
// opposite states of it. What the third does not take goes on to the handler by kind. Modifiers
// are compared as exact sets, so an extra modifier makes a row miss.
void TFormVyx4Main_Keys::DoKeyDown_ExtendMode(uint16_t Key, TShiftState Shift, bool &Handled)
{
    DoKeyDown_ExtendMode_General(Key, Shift, Handled);
    if (!Handled)
        DoKeyDown_ExtendMode_BasicSymbol(Key, Shift, Handled);
    if (!Handled)
        DoKeyDown_ExtendMode_AttachSymbol(Key, Shift, Handled);
}

// Tab and Ctrl+Shift+F4 return at once with the answer of RowH. A Delete that removed nothing
// falls through to the favourite test, which it cannot pass, and so leaves with Handled false.
void TFormVyx4Main_Keys::DoKeyDown_ExtendMode_General(uint16_t Key, TShiftState Shift, bool &Handled)
{
    Handled = false;
    if (Key == VK_DELETE && Shift == 0) {
        // Unhandled when nothing was deleted: the later handlers see the key as well.
        Row();
        Handled = Form.Commands().Operation_Delete_ExtendMode();
        if (Handled)
            return;
    } else if (Key == VK_TAB && Shift == 0) {
        Handled = RowH([this] { return Form.Commands().Operation_ToggleHighlight_ExtendMode(false); });
        return;
    } else if (Key == VK_F4 && Shift == (ssCtrl | ssShift)) {
        Handled = RowH([this] { return Form.Commands().Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse(); });
        return;
    }
    // Shift with a letter or digit stores the highlighted attach text as that key's
    // favourite.
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // Letter and digit keys have the codes of their upper-case characters, so the ranges work
    // without Shift being looked at. The keypad digits have other codes and are no favourite keys.
    const bool bFavouriteKey = (Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9');
    // m is tested before it is used because there may be no buffer. A store that reports false
    // leaves the key to the later handlers.
    if (bFavouriteKey && Shift == ssShift && m && m->Highlight_IsAttachments())
        Handled = RowResult([&] { return Form.Lifecycle().FavoriteKey_StoreHighlightedAttachText(Key, Shift); });
}

// Rows that need a note, a barline or another kind of symbol ask m for it themselves. A key whose
// modifiers match no row breaks out of the switch with Handled still false.
void TFormVyx4Main_Keys::DoKeyDown_ExtendMode_BasicSymbol(uint16_t Key, TShiftState Shift, bool &Handled)
{
    Handled = false;
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // An empty highlight passes too, so the rows without a test of their own also run when nothing
    // is highlighted.
    if (!m || !(m->Highlight_IsEmpty() || m->Highlight_IsBasic()))
        return;
    const bool bCtrlShift = Shift == (ssCtrl | ssShift);
    TFormVyx4Main_Commands &cmd = Form.Commands();
    TFormVyx4Main_Clipboard &clip = Form.Clipboard();
    // Handled is captured by reference, so the answer of RowH reaches the caller's flag. A row
    // that must leave the key unhandled has to bypass this helper.
    const auto row = [this, &Handled](auto &&ARun) { Handled = RowH(ARun); };
    switch (Key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        // Plain Up and Down have no row here, while Ctrl+Shift takes all four arrows.
        if (Shift == 0 && (Key == VK_LEFT || Key == VK_RIGHT))
            row([&] { return cmd.Operation_MoveHighlight_BasicSymbol(Key == VK_LEFT); });
        else if (bCtrlShift)
            row([&] {
                // The first argument is the axis, the second the direction towards Up or Left:
                // Ctrl+Shift+Up gives (true, true), Ctrl+Shift+Left (false, true) and
                // Ctrl+Shift+Right (false, false).
                const bool bVert = Key == VK_UP || Key == VK_DOWN;
                return cmd.Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight(bVert, Key == VK_UP || Key == VK_LEFT,
                                                                                 true);
            });
        break;
    case VK_DELETE:
        // Plain Delete has already been offered to the general handler, so just the Ctrl+Shift
        // form is left to serve.
        if (bCtrlShift)
            row([&] { return cmd.Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight(); });
        break;
    case 'C':
        if (bCtrlShift)
            row([&] { return clip.Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy(); });
        break;
    case 'V':
        if (bCtrlShift)
            row([&] { return clip.Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste(); });
        break;
    case 'X':
        if (bCtrlShift)
            row([&] { return clip.Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut(); });
        break;
    case 'T': case 'W': case 'F': case 'D':
        // The four letters share one command; the key itself selects the dialog page through
        // AttachTextPageOfKey.
        if (Shift == ssCtrl)
            row([&] { return cmd.Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(cmd.AttachTextPageOfKey(Key)); });
        break;
    case 'E':
        if (Shift == ssCtrl)
            row([&] { return cmd.Operation_AddAttachBrace_CaretOrHighlight_WithDialog(); });
        break;
    case 'J':
        if (Shift == ssCtrl)
            row([&] { return cmd.Operation_AddTempoChange_CaretOrHighlight_WithDialog(); });
        break;
    case 'K':
        if (Shift == ssCtrl)
            row([&] { return cmd.Operation_AddKeyChange_CaretOrHighlight_WithDialog(); });
        break;
    case 'L':
        if (Shift == ssCtrl)
            row([&] { return cmd.Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog(); });
        break;
    case 'M':
        if (Shift == ssCtrl)
            row([&] { return cmd.Operation_HideAndAddExtendSymbol_Highlight_WithDialog(); });
        break;
    case 'Q':
        if (Shift == ssCtrl)
            row([&] { return cmd.Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(8); });
        break;
    case 'Y':
        if (Shift == ssCtrl)
            row([&] { return cmd.Operation_HideAndConvertToAttachBranch_Highlight(); });
        break;
    case 'H':
        // Ctrl+H needs no particular symbol, but Ctrl+Alt+H does nothing unless a note is
        // highlighted.
        if (Shift == ssCtrl)
            row([&] { return cmd.Operation_ToggleHideLevel_Highlight(); });
        else if (Shift == (ssCtrl | ssAlt) && m->Highlight_IsNote())
            row([&] { return cmd.Operation_AddGuZhengSymbol_Highlight_WithDialog(); });
        break;
    case 'B': case 'G': case 'P':
        // One guard serves the three letters: without exactly Ctrl and a highlighted note none of
        // them is taken.
        if (Shift != ssCtrl || !m->Highlight_IsNote())
            break;
        if (Key == 'B')
            row([&] { return cmd.Operation_AddHorzWaveline_Highlight(); });
        else if (Key == 'G')
            row([&] { return cmd.Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog(); });
        else
            row([&] { return cmd.Operation_AddVertWaveline_Highlight(); });
        break;
    case 'I':
        if (Shift == ssCtrl && (m->Highlight_IsNote() || m->Highlight_IsBarline()))
            row([&] { return cmd.Operation_AddVertLine_Highlight(); });
        break;
    case VK_F4:
        // Ctrl+Shift+F4 does not get here, because the general handler returned it with its own
        // row. The Alt forms share one command and differ in the line style derived from Shift.
        if (Shift == 0)
            row([&] { return cmd.Operation_AddOrRemoveArc_Forward(false, false); });
        else if (Shift == ssAlt || Shift == (ssAlt | ssShift) || Shift == (ssCtrl | ssAlt) ||
                 Shift == (ssCtrl | ssAlt | ssShift))
            row([&] { return cmd.Operation_AddAttachArc_Highlight(cmd.LineSymbolStyleOfShift(Shift), false); });
        break;
    case VK_F5:
        if (Shift == 0)
            row([&] { return cmd.Operation_AddAttachText_CaretOrHighlight_WithDialog(); });
        else if (Shift == ssShift)
            row([&] { return cmd.Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(0); });
        break;
    case VK_F6:
        // Shift alone is accepted here but not for F4, and Ctrl+Alt+Shift is accepted for F4 but
        // not here.
        if (Shift == ssShift || Shift == (ssCtrl | ssAlt) || Shift == ssAlt || Shift == (ssAlt | ssShift))
            row([&] { return cmd.Operation_AddAttachFangZi_Highlight(afztFangZi, cmd.LineSymbolStyleOfShift(Shift)); });
        break;
    case VK_F7:
        // The result is dropped instead of being stored in Handled, so callers still see the key
        // as free after the command has run.
        if (Shift == 0) // not handled
            RowResult([&] { return cmd.Operation_AddAttachExtend_CaretOrHighlight_WithDialog(); });
        break;
    case VK_F8:
        if (Shift == 0 && m->Highlight_IsNote())
            row([&] { return cmd.Operation_AddLyricVerse_CaretOrHighlight_WithDialog(); });
        break;
    case VK_RETURN:
        if (Shift != 0)
            break;
        // The first matching kind wins, so the order matters if a symbol answers to more than one
        // test. A highlight of none of these kinds leaves Enter unhandled.
        if (m->Highlight_IsText())
            Handled = RowResult([&] { return cmd.EditHighlight_Text(); });
        else if (m->Highlight_IsNote())
            Handled = RowResult([&] { return cmd.EditHighlight_Note(); });
        else if (m->Highlight_IsBarline())
            Handled = RowResult([&] { return cmd.EditHighlight_Barline(); });
        else if (m->Highlight_IsAccompMarker())
            Handled = RowResult([&] { return cmd.EditHighlight_AccompMarker(); });
        else if (m->Highlight_IsReturn())
            Handled = RowResult([&] { return cmd.EditHighlight_Return(); });
        break;
    case VK_OEM_5:
        // No command runs for this key on a barline; Handled just takes the answer of Row().
        if (Shift == 0 && m->Highlight_IsBarline())
            Handled = Row();
        break;
    default:
        break;
    }
}

// Enter, the arrows and the page keys are served here before the keys by kind, and each of those
// branches returns. A kind's own row for such a key is therefore reached only when the test here
// fails, as with Shift+Enter.
void TFormVyx4Main_Keys::DoKeyDown_ExtendMode_AttachSymbol(uint16_t Key, TShiftState Shift, bool &Handled)
{
    Handled = false;
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // Leaves out what the basic-symbol handler accepts, and page symbols as well.
    if (!m || m->Highlight_IsEmpty() || m->Highlight_IsBasic() || m->Highlight_IsPage())
        return;
    if (Key == VK_RETURN && Shift == 0) {
        Handled = RowH([this] { return Form.Commands().EditHighlight_AttachSymbol(); });
        return;
    }
    // The arrow codes run from VK_LEFT to VK_DOWN without a gap, so two comparisons cover the four
    // keys.
    const bool bArrow = Key >= VK_LEFT && Key <= VK_DOWN;
    // Returns even if the edit reports false, so arrows reach the handler by kind only when
    // Highlight_IsAttachments() is false.
    if (bArrow && m->Highlight_IsAttachments()) {
        Handled = RowResult([&] { return Form.Commands().Operation_InlineEditAttachments_Highlight(Key, Shift); });
        return;
    }
    // PageUp steps the highlighted attachment's content down, PageDown up, by its kind.
    if ((Key == VK_PRIOR || Key == VK_NEXT) && Shift == 0 && m->Highlight_IsAttachments()) {
        Handled = RowH([&] { return Form.Commands().Operation_StepAttachments_Highlight(Key == VK_PRIOR); });
        return;
    }
    // The keys of each attach-symbol kind (arcs, volta brackets, lyrics, braces, branches).
    DoKeyDown_ExtendMode_ByKind(Key, Shift, Handled);
}
