// The keys of page mode and layout mode.
#include "shell/frmVyx4Main.Keys.h"

#include "editing/frmVyx4Main.Commands.h"
#include "shell/frmVyx4Main.ToolButtons.h"
#include "shell/frmVyx4Main.h"

#include <cstring>

void TFormVyx4Main_Keys::DoKeyDown_PageMode(uint16_t Key, TShiftState Shift, bool &Handled)
{
    Handled = false;
    if (Shift == 0) {
        if (Key == VK_TAB) {
            Handled = RowH(Key, Shift, "Operation_ToggleHighlight_PageMode");
            return;
        }
        if (Key == VK_F5) {
            Handled = RowH(Key, Shift, "Operation_AddMemo_WithDialog");
            return;
        }
        if (Key == VK_F11) {
            // The common keys already opened the title block for the same key.
            Handled = RowH(Key, Shift, "Operation_AddTitleBlockAsPageSymbol");
            return;
        }
    }
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->Highlight_IsPage())
        return;
    if (Key == VK_DELETE && Shift == 0) {
        Row();
        Form.Commands().Operation_Delete_PageMode();
        Handled = true;
    }
    else if (Key == VK_RETURN && Shift == 0)
        Handled = RowResult(Key, Shift, "EditHighlight_PageSymbol");
    else if (Key >= VK_LEFT && Key <= VK_DOWN)
        Handled = RowH(Key, Shift, "Operation_InlineEditPageSymbol");
}

void TFormVyx4Main_Keys::DoKeyDown_LayoutMode(uint16_t Key, TShiftState Shift, bool &Handled)
{
    Handled = false;
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (m && !m->Highlight_IsEmpty()) {
        DoKeyDown_LayoutMode_Highlight(Key, Shift, Handled);
        return;
    }
    DoKeyDown_LayoutMode_CaretMove(Key, Shift, Handled);
    if (Handled)
        return;
    const bool bNone = Shift == 0;
    const char *op = nullptr;
    switch (Key) {
    case VK_BACK:
        op = bNone              ? "Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce"
             : Shift == ssShift ? "Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod"
                                : nullptr;
        break;
    case VK_RETURN:
        if (bNone) {
            Row();
            Form.Commands().Operation_InsertSymbol_Return();
            Handled = true;
            return;
        }
        op = Shift == ssShift  ? "Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod"
             : Shift == ssCtrl ? "Operation_InsertPageBreak"
             : Shift == ssAlt  ? "Operation_EditCurrParagraphAttribute"
                               : nullptr;
        break;
    case VK_SPACE:
        if (bNone || Shift == ssShift)
            op = "Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline";
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (Shift == ssAlt)
            op = "Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline";
        break;
    case VK_DELETE:
        if (bNone) {
            Row();
            Form.Commands().Operation_Delete_LayoutMode(false);
            Handled = true;
        }
        return;
    case 'Y':
        if (Shift == ssCtrl && Row())
            Form.Commands().Operation_DeleteReturnOfCaretLine(); // not handled
        return;
    case VK_F2:
        op = bNone              ? "Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod"
             : Shift == ssShift ? "Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod"
             : Shift == ssAlt   ? "Operation_MakeIntoPagraphToSingleLine_SelectedLines"
                                : nullptr;
        break;
    case VK_F3:
        op = bNone              ? "Operation_UnlockAWCoefAndRemoveIndent_SelectedLines"
             : Shift == ssShift ? "Operation_UnlockAWCoef_SelectedLines"
             : Shift == ssAlt   ? "Operation_UnlockAWCoef_Selection"
                                : nullptr;
        break;
    case VK_F4:
        if (Shift == ssShift) {
            RowResult(Key, Shift, "Operation_JustifyCaretLine_AdjustLastSymbol"); // not handled
            return;
        }
        op = bNone            ? "Operation_JustifySelectedLines_AdjustAllSymbol"
             : Shift == ssAlt ? "Operation_JustifyCaretLine_AdjustSelectedMeasures"
                              : nullptr;
        break;
    case VK_F5:
        if (bNone || Shift == ssShift)
            op = "Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline";
        break;
    case VK_F6:
        if (bNone || Shift == ssShift)
            op = "Operation_AdjustLineWidth_Delta_SelectedLines";
        break;
    case VK_F7:
        op = bNone                         ? "DropdownMenu_AlignLinesAndAddBrace"
             : Shift == ssAlt              ? "DropdownMenu_Brace_IndentThenBraceThenAlignLines"
             : Shift == (ssCtrl | ssAlt)   ? "DropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines"
             : Shift == (ssAlt | ssShift)  ? "DropdownMenu_Brace_RestoreToSinglePart"
                                           : nullptr;
        break;
    case VK_F8:
        if (bNone) {
            RowResult(Key, Shift, "Operation_ScatterBarlines_KeepWidth_SelectedLines"); // not handled
            return;
        }
        op = Shift == ssAlt ? "ToggleKeepWidth" : nullptr;
        break;
    case VK_OEM_4:
    case VK_OEM_6:
        op = BracketKeyOperation(Shift, "Operation_QuickAdjustHorzSpacing");
        break;
    default:
        break;
    }
    if (op && DoKeyDown_LayoutMode_Command(op, Key, Shift))
        Handled = true;
    else if (op)
        Handled = RowH(Key, Shift, op);
}

bool TFormVyx4Main_Keys::DoKeyDown_LayoutMode_Command(const char *AOperation, uint16_t Key, TShiftState Shift)
{
    const auto is = [AOperation](const char *AName) { return std::strcmp(AOperation, AName) == 0; };
    TFormVyx4Main_Commands &cmd = Form.Commands();
    const bool bShift = Shift == ssShift;
    if (is("Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce")) {
        Row();
        cmd.Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce();
    } else if (is("Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline")) {
        Row();
        // Space and Alt+arrows move the caret's symbol, F5 its measure's closing barline.
        const bool bDecrease = Key == VK_LEFT || bShift;
        cmd.Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(Form.ToolButtons().IsKeepWidthMode(), Key == VK_F5,
                                                               bDecrease, false);
    } else if (is("Operation_UnlockAWCoefAndRemoveIndent_SelectedLines")) {
        Row();
        cmd.Operation_UnlockAWCoefAndRemoveIndent_SelectedLines();
    } else if (is("Operation_UnlockAWCoef_SelectedLines")) {
        Row();
        cmd.Operation_UnlockAWCoef_SelectedLines(false);
    } else if (is("Operation_UnlockAWCoef_Selection")) {
        Row();
        cmd.Operation_UnlockAWCoef_Selection(false);
    } else if (is("Operation_JustifySelectedLines_AdjustAllSymbol")) {
        Row();
        cmd.Operation_JustifySelectedLines_AdjustAllSymbol(false, false);
    } else if (is("Operation_JustifyCaretLine_AdjustSelectedMeasures")) {
        Row();
        cmd.Operation_JustifyCaretLine_AdjustSelectedMeasures(false, false);
    } else if (is("Operation_AdjustLineWidth_Delta_SelectedLines")) {
        Row();
        cmd.Operation_AdjustLineWidth_Delta_SelectedLines(bShift, false, false);
    } else {
        return false;
    }
    return true;
}

void TFormVyx4Main_Keys::DoKeyDown_LayoutMode_CaretMove(uint16_t Key, TShiftState Shift, bool &Handled)
{
    Handled = false;
    const bool bPlain = Shift == 0 || Shift == ssShift;
    const bool bCtrl = Shift == ssCtrl || Shift == (ssCtrl | ssShift);
    TVyx4MoveDirection dir = mdNone;
    switch (Key) {
    case VK_PRIOR: dir = mdPrevPage; break;
    case VK_NEXT: dir = mdNextPage; break;
    case VK_HOME: dir = bPlain ? mdLineStart : bCtrl ? mdDocStart : mdNone; break;
    case VK_END: dir = bPlain ? mdLineEnd : bCtrl ? mdDocEnd : mdNone; break;
    case VK_LEFT: dir = bPlain ? mdLeft : bCtrl ? mdPrevMeasure : mdNone; break;
    case VK_RIGHT: dir = bPlain ? mdRight : bCtrl ? mdNextMeasure : mdNone; break;
    case VK_UP: dir = bPlain ? mdUp : mdNone; break;
    case VK_DOWN: dir = bPlain ? mdDown : mdNone; break;
    case 'M':
        if (Shift == ssCtrl || Shift == (ssCtrl | ssShift)) {
            Row();
            Form.Commands().Operation_AdjustParagraphIndent_Grid(Shift != ssCtrl, false, false);
            Handled = true;
        } else if (Shift == (ssCtrl | ssAlt)) {
            Row();
            Form.Commands().Operation_RemoveParagraphIndent();
            Handled = true;
        }
        else if (Shift == ssAlt)
            Handled = RowH(Key, Shift, "mnuPopLayout_ParagraphIndent_ModifyClick");
        return;
    default: break;
    }
    if (dir == mdNone)
        return;
    // Layout mode keeps the key even where the caret cannot go.
    Row();
    MoveCaret(dir, Shift);
    Handled = true;
}

void TFormVyx4Main_Keys::DoKeyDown_LayoutMode_Highlight(uint16_t Key, TShiftState Shift, bool &Handled)
{
    Handled = false;
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (m && m->Highlight_IsAttachments() && Key >= VK_LEFT && Key <= VK_DOWN)
        Handled = RowH(Key, Shift, "Operation_InlineEditAttachments_Highlight");
}
