// The keys of page mode and layout mode.
#include "shell/frmVyx4Main.Keys.h"

#include "shell/commands/frmVyx4Main.Commands.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.ToolButtons.h"
#include "shell/frmVyx4Main.h"

using namespace plat::shell::vk;

// Turns keys into commands for page mode and layout mode. Page mode first serves the plain keys
// that need no highlight, then those that act on a highlighted page symbol. Layout mode splits on
// the highlight: with one, the arrows edit the attachment through a table of modifiers; without
// one, the caret moves are tried first and a switch of line, measure and paragraph commands
// follows. Handled goes back to the caller, and some rows run their command yet leave it false on
// purpose of the row's own note, so the two outcomes must be kept apart.
void TFormVyx4Main_Keys::DoKeyDown_PageMode(uint16_t Key, TShiftState Shift, bool &Handled)
{
    Handled = false;
    if (Shift == 0) {
        if (Key == VK_TAB) {
            Handled = RowH([this] { return Form.Commands().Operation_ToggleHighlight_PageMode(false); });
            return;
        }
        // F5 and the other two plain keys return here, before the highlight is looked at, so they
        // work with any highlight or none.
        if (Key == VK_F5) {
            Handled = RowH([this] { return Form.Commands().Operation_AddMemo_WithDialog(); });
            return;
        }
        if (Key == VK_F11) {
            // The common keys already opened the title block for the same key.
            Handled = RowH([this] { return Form.Commands().Operation_AddTitleBlockAsPageSymbol(); });
            return;
        }
    }
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // From here on the keys act on the highlighted page symbol; without a buffer or such a symbol
    // they stay unhandled.
    if (!m || !m->Highlight_IsPage())
        return;
    // The key counts as handled whatever the delete command answers, unlike Delete in extend mode,
    // which passes on when nothing was deleted.
    if (Key == VK_DELETE && Shift == 0) {
        Row();
        Form.Commands().Operation_Delete_PageMode();
        Handled = true;
    }
    else if (Key == VK_RETURN && Shift == 0)
        Handled = RowResult([this] { return Form.Commands().EditHighlight_PageSymbol(); });
    else if (Key >= VK_LEFT && Key <= VK_DOWN)
        Handled = RowH([&] { return Form.Commands().Operation_InlineEditPageSymbol_Key(Key, Shift); });
}

// With a highlight the key goes to the highlight handler alone and the caret table is skipped,
// even if that handler takes nothing. A missing buffer is treated like an empty highlight and goes
// on to the caret keys.
void TFormVyx4Main_Keys::DoKeyDown_LayoutMode(uint16_t Key, TShiftState Shift, bool &Handled)
{
    Handled = false;
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (m && !m->Highlight_IsEmpty()) {
        DoKeyDown_LayoutMode_Highlight(Key, Shift, Handled);
        return;
    }
    // Caret moves come first, so plain, Shift and Ctrl forms of Left and Right are used up here
    // and the switch below gets them with other modifiers.
    DoKeyDown_LayoutMode_CaretMove(Key, Shift, Handled);
    if (Handled)
        return;
    const bool bNone = Shift == 0;
    TFormVyx4Main_Commands &cmd = Form.Commands();
    const auto row = [this, &Handled](auto &&ARun) { Handled = RowH(ARun); };
    // The keep-width steps of the caret's symbol (Space, Alt+arrows) or of its measure's
    // closing barline (F5).
    const auto adjustToGrid = [&](bool bBarline, bool bDecrease) {
        // The keep-width state is read at the moment of the key press. Alt+Left and Shift+Space
        // both arrive as (false, true) and so make the same call; Shift+F5 arrives as (true,
        // true).
        row([&, bBarline, bDecrease] {
            return cmd.Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(Form.ToolButtons().IsKeepWidthMode(), bBarline,
                                                                          bDecrease, false);
        });
    };
    switch (Key) {
    case VK_BACK:
        // Shift+Backspace runs the same command as plain F2, and Shift+Enter the same as Shift+F2,
        // so a change to one of a pair should be made to both.
        if (bNone)
            row([&] { return cmd.Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce(); });
        else if (Shift == ssShift)
            row([&] { return cmd.Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod(true); });
        break;
    case VK_RETURN:
        if (bNone)
            row([&] { return cmd.Operation_InsertSymbol_Return(); });
        else if (Shift == ssShift)
            row([&] { return cmd.Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod(true); });
        else if (Shift == ssCtrl)
            row([&] { return cmd.Operation_InsertPageBreak(false, false); });
        else if (Shift == ssAlt)
            row([&] { return cmd.Operation_EditCurrParagraphAttribute(false); });
        break;
    case VK_SPACE:
        if (bNone || Shift == ssShift)
            adjustToGrid(false, Shift == ssShift);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        // Left gives the decreasing step and Right the increasing one.
        if (Shift == ssAlt)
            adjustToGrid(false, Key == VK_LEFT);
        break;
    case VK_DELETE:
        if (bNone)
            row([&] { return cmd.Operation_Delete_LayoutMode(false); });
        break;
    case 'Y':
        // The result is dropped, so Handled stays false even if the line's return was deleted.
        // Standard mode passes the result of this command on.
        if (Shift == ssCtrl) // not handled
            RowResult([&] { return cmd.Operation_DeleteReturnOfCaretLine(); });
        break;
    case VK_F2:
        if (bNone)
            row([&] { return cmd.Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod(true); });
        else if (Shift == ssShift)
            row([&] { return cmd.Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod(true); });
        else if (Shift == ssAlt)
            row([&] { return cmd.Operation_MakeIntoPagraphToSingleLine_SelectedLines(); });
        break;
    case VK_F3:
        if (bNone)
            row([&] { return cmd.Operation_UnlockAWCoefAndRemoveIndent_SelectedLines(); });
        else if (Shift == ssShift)
            row([&] { return cmd.Operation_UnlockAWCoef_SelectedLines(false); });
        else if (Shift == ssAlt)
            row([&] { return cmd.Operation_UnlockAWCoef_Selection(false); });
        break;
    case VK_F4:
        // The plain and Alt rows report through Handled; the Shift row runs its command and leaves
        // the key free.
        if (bNone)
            row([&] { return cmd.Operation_JustifySelectedLines_AdjustAllSymbol(false, false); });
        else if (Shift == ssAlt)
            row([&] { return cmd.Operation_JustifyCaretLine_AdjustSelectedMeasures(false, false); });
        else if (Shift == ssShift) // not handled
            RowResult([&] { return cmd.Operation_JustifyCaretLine_AdjustLastSymbol(false); });
        break;
    case VK_F5:
        if (bNone || Shift == ssShift)
            adjustToGrid(true, Shift == ssShift);
        break;
    case VK_F6:
        // Shift is passed on as the first argument: plain F6 gives false, Shift+F6 gives true.
        if (bNone || Shift == ssShift)
            row([&] { return cmd.Operation_AdjustLineWidth_Delta_SelectedLines(Shift == ssShift, false, false); });
        break;
    case VK_F7:
        // Plain F7 opens a tool button's menu, named by a string whose spelling the compiler
        // cannot check. The modifier rows run actions directly, and Ctrl+Alt does the same with or
        // without Shift.
        if (bNone)
            row([this] {
                return Form.Menus().DropdownToolButtonMenu(QStringLiteral("tbtnModeLayout_Buttons1_AlignLinesAndAddBrace"));
            });
        else if (Shift == ssAlt)
            row([this] { return RowAction(maDropdownMenu_Brace_IndentThenBraceThenAlignLines); });
        else if (Shift == (ssCtrl | ssAlt) || Shift == (ssCtrl | ssAlt | ssShift))
            row([this] { return RowAction(maDropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines); });
        else if (Shift == (ssAlt | ssShift))
            row([this] { return RowAction(maDropdownMenu_Brace_RestoreToSinglePart); });
        break;
    case VK_F8:
        if (bNone) // not handled
            RowResult([&] { return cmd.Operation_ScatterBarlines_KeepWidth_SelectedLines(); });
        else if (Shift == ssAlt)
            row([this] {
                // As a click on the line-lock button: the button goes up or down, then its
                // click tells what the pressed state means.
                TFormVyx4Main_ToolButtons &buttons = Form.ToolButtons();
                // The state has to flip before the click handler is called, since that handler
                // works from the new state. The same state is what the Space, Alt+arrow and F5
                // rows pass to their command.
                buttons.SetKeepWidthMode(!buttons.IsKeepWidthMode());
                buttons.tbtnModeLayout_Buttons2_KeepWidthClick();
            });
        break;
    case VK_OEM_4:
    case VK_OEM_6:
        // The last argument tells BracketKey which mode is asking: true here, false from standard
        // mode.
        Handled = BracketKey(Key, Shift, true);
        break;
    default:
        break;
    }
}

// Translates the key into a direction and makes one move at the end; mdNone means that the key is
// not a caret key. The M rows set paragraph indents and leave through their own return.
void TFormVyx4Main_Keys::DoKeyDown_LayoutMode_CaretMove(uint16_t Key, TShiftState Shift, bool &Handled)
{
    Handled = false;
    const bool bPlain = Shift == 0 || Shift == ssShift;
    const bool bCtrl = Shift == ssCtrl || Shift == (ssCtrl | ssShift);
    TVyx4MoveDirection dir = mdNone;
    switch (Key) {
    // The page keys ignore the modifiers here, so Ctrl+PageUp also gives mdPrevPage; standard mode
    // accepts them plain only.
    case VK_PRIOR: dir = mdPrevPage; break;
    case VK_NEXT: dir = mdNextPage; break;
    // Ctrl+Shift+Home is not plain but counts as Ctrl and gives mdDocStart, while Alt+Home matches
    // neither and gives mdNone.
    case VK_HOME: dir = bPlain ? mdLineStart : bCtrl ? mdDocStart : mdNone; break;
    case VK_END: dir = bPlain ? mdLineEnd : bCtrl ? mdDocEnd : mdNone; break;
    // Ctrl+Left and Ctrl+Right go by measure here; in standard mode these keys change note
    // durations.
    case VK_LEFT: dir = bPlain ? mdLeft : bCtrl ? mdPrevMeasure : mdNone; break;
    case VK_RIGHT: dir = bPlain ? mdRight : bCtrl ? mdNextMeasure : mdNone; break;
    case VK_UP: dir = bPlain ? mdUp : mdNone; break;
    case VK_DOWN: dir = bPlain ? mdDown : mdNone; break;
    case 'M':
        if (Shift == ssCtrl || Shift == (ssCtrl | ssShift)) {
            Row();
            // The first argument is false for Ctrl+M and true for Ctrl+Shift+M.
            Form.Commands().Operation_AdjustParagraphIndent_Grid(Shift != ssCtrl, false, false);
            Handled = true;
        } else if (Shift == (ssCtrl | ssAlt)) {
            Row();
            Form.Commands().Operation_RemoveParagraphIndent();
            Handled = true;
        }
        else if (Shift == ssAlt)
            // The dialog of the pop-up item "设定选区段落缩进…".
            Handled = RowH([this] { return Form.Commands().Operation_AdjustParagraphIndent_Grid(false, false, true); });
        // Leaves for every form of M, so a combination without a row ends with Handled false.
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

// Picks one action from a table of six modifier rows and four arrow columns and hands it to the
// command.
void TFormVyx4Main_Keys::DoKeyDown_LayoutMode_Highlight(uint16_t Key, TShiftState Shift, bool &Handled)
{
    Handled = false;
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // The range test also protects the table: past this point the column can only be 0 to 3.
    if (!m || !m->Highlight_IsAttachments() || Key < VK_LEFT || Key > VK_DOWN)
        return;
    // Layout mode's own table: Alt mirrors (Left) and turns a quarter (Right) instead of
    // the small turns of extend mode; Alt+Shift turns nothing.
    static constexpr TVyx4InlineChangeAction byModifiers[6][4] = {
        // Left, Up, Right, Down
        {aticaMoveLeft_Small, aticaMoveUp_Small, aticaMoveRight_Small, aticaMoveDown_Small},
        {aticaMoveLeft_Large, aticaMoveUp_Large, aticaMoveRight_Large, aticaMoveDown_Large},
        {aticaMirror, aticaSizeXY_Enlarge_Small, aticaRotate_Clockwise_Large, aticaSizeXY_Narrow_Small},
        {aticaNone, aticaSizeXY_Enlarge_Large, aticaNone, aticaSizeXY_Narrow_Large},
        {aticaSizeX_Narrow_Small, aticaSizeY_Narrow_Small, aticaSizeX_Enlarge_Small, aticaSizeY_Enlarge_Small},
        {aticaSizeX_Narrow_Large, aticaSizeY_Narrow_Large, aticaSizeX_Enlarge_Large, aticaSizeY_Enlarge_Large},
    };
    // Bits of Shift other than these three are masked off, so they cannot make a row miss.
    const TShiftState keys = Shift & (ssShift | ssAlt | ssCtrl);
    // The six sets that have a table row get its index. Ctrl+Alt, with or without Shift, has none
    // and gives -1.
    const int row = keys == 0                      ? 0
                    : keys == ssShift              ? 1
                    : keys == ssAlt                ? 2
                    : keys == (ssAlt | ssShift)    ? 3
                    : keys == ssCtrl               ? 4
                    : keys == (ssCtrl | ssShift)   ? 5
                                                   : -1;
    const int column = Key - VK_LEFT; // VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN are consecutive
    // The row is tested before it is used as an index. Alt+Right gives row 2, column 2, which is
    // aticaRotate_Clockwise_Large; Ctrl+Alt+Right gives aticaNone.
    const TVyx4InlineChangeAction action = row < 0 ? aticaNone : byModifiers[row][column];
    // aticaNone is sent to the command like the other actions, so an arrow without a meaning still
    // goes through RowH.
    Handled = RowH([&] { return Form.Commands().Operation_InlineEditAttachments_Highlight_Action(action); });
}
