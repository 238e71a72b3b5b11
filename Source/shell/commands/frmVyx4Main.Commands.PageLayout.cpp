// The commands of page and layout mode and of the option dialogs.
#include "shell/commands/frmVyx4Main.Commands.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "dialogs/frmEditReturn.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.ControlOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Insert.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.LongRest.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.PageSymbols.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "shell/frmVyx4Main.Mouse.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.Symbol.Return.h"
#include "notation/Vyx4.ABC.SectionOptions.h"
#include "tools/edits/frmVyx4AddInsideMeasureSymbol.h"
#include "tools/edits/frmVyx4EditHideLevel.h"

// Turns page break, paragraph, page symbol, hide level, measure and spacing commands into edits of
// the score's text. Typically a command checks the model and the edit mode, then a planner
// function fills in the text replacements together with the selection or highlight to show
// afterwards. The planner's yes or no travels with them to Apply, ApplyOne or Finish. Dialog
// variants put a form in front of that route, while the quick spacing commands write changed
// option items instead. The drag helpers translate the mouse's drag record into page coordinates
// for the commands that take a position or an area.
bool TFormVyx4Main_Commands::Operation_InsertPageBreak(bool NewValue_bJustifyVert, bool bOnlyCalc)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || (Form.EditMode() != emStandard && Form.EditMode() != emLayout))
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    return Apply(CanInsertSymbol_PageBreak_Caret(*m, NewValue_bJustifyVert, items, selection), bOnlyCalc, aaSelection,
                 items, selection, TrecVyx4Highlight(), false);
}

// Cancelling the dialog leaves the score untouched. The form starts from defaults because a new
// return has no symbol to read, unlike Operation_EditCurrParagraphAttribute, which fills the same
// record from the existing one.
bool TFormVyx4Main_Commands::Operation_InsertReturn_WithDialog()
{
    TrecVyx4FormInfo_EditReturn info;
    info.SetToDefault();
    if (!TVyx4FormEditReturn::Execute(info))
        return false;
    return Operation_EditSymbol_Return(setAdd, -1, info.Value, false);
}

// Acts on the highlighted page symbol and leaves the choice of highlight alone, whereas the
// duplicating twin below gets a new highlight from its planner.
bool TFormVyx4Main_Commands::Operation_Drag_MovingPageSymbol_Highlight(const TrecVyx4PagePos &NewPagePos)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emPage || !m->Highlight_IsPage())
        return false;
    TrecVyx4ABCTextReplaceItem item;
    return ApplyOne(CanChangePageSymbolLocation(*m, m->Highlight_GetPageSymbolIndex(), NewPagePos, item), false, item);
}

bool TFormVyx4Main_Commands::Operation_Drag_DuplicatingPageSymbol_Highlight(const TrecVyx4PagePos &NewPagePos)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emPage)
        return false;
    TrecVyx4ABCTextReplaceItem item;
    TrecVyx4Highlight highlight;
    // Planned before the list is made: a list built among the call's arguments may copy
    // the item before the planner fills it in.
    const bool ok = CanDuplicatePageSymbol_Highlight(*m, NewPagePos, item, highlight);
    return Finish(ok, false, aaHighlight, TVyx4ABCTextReplaceItems{item}, TrecVyx4Selection(), highlight);
}

bool TFormVyx4Main_Commands::Operation_ProcessAttachmentsOfSelectingAreaMode(const TrecVyx4RectAtPage &ASelectingArea)
{
    return RunAttachmentsTool(true, ASelectingArea);
}

bool TFormVyx4Main_Commands::Operation_EditApplicationOptions(int32_t AInitTabIndex)
{
    // The running options, not the document: the view's command does it all, no undo step.
    return Form.ViewCommands().Operation_EditApplicationOptions(AInitTabIndex);
}

// Serves toolbar buttons that act on the note at the caret, so a highlight or a selection rules it
// out. The 0.0f passed on is no width of its own: the direction is carried by the action.
bool TFormVyx4Main_Commands::AdjustRightlineSpacingForToolBarButton(int32_t ARightlineIndex, bool bKeepWidth)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emLayout || !m->Highlight_IsEmpty() || !m->Selection_IsEmpty())
        return false;
    const TVyx4Symbol *note = m->GetSymbolOfCaret();
    if (!note || !note->IsNote())
        return false;
    // Shift is read from the keyboard at the moment of the click, since a button click brings no
    // key state here: plain goes to the next grid value, with Shift to the previous one.
    const TVyx4InlineChangeAction_AWCoef action =
        (TFormVyx4Main_Mouse::KeyboardShiftState() & ssShift) ? nicaAWCoef_SetToPrevGrid : nicaAWCoef_SetToNextGrid;
    // A dotted note's button acts on its dot, whichever button it is.
    if (note->WithRightDot())
        return Operation_AdjustRightDotSpacingCoef(action, 0.0f, bKeepWidth, false);
    // Reached only for notes without a right dot, so ARightlineIndex matters only here. A note
    // with neither dot nor right line falls through to false.
    if (note->WithRightline())
        return Operation_AdjustRightlineSpacingCoef(action, ARightlineIndex, 0.0f, bKeepWidth, false);
    return false;
}

// Edits the return that ends the caret's paragraph. With bOnlyCalc it answers whether that is
// possible without opening the dialog, so it can be used to enable a command.
bool TFormVyx4Main_Commands::Operation_EditCurrParagraphAttribute(bool bOnlyCalc)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || (Form.EditMode() != emStandard && Form.EditMode() != emLayout))
        return false;
    const int32_t index = m->Paragraph_GetReturnBasicIndex(m->GetCaretEditPos());
    // The index may lead to no return symbol, in which case the cast yields null and the command
    // stops before the record is read.
    const auto *ret = Symbol_As<TVyx4SymbolReturn>(m->Basic_GetSymbol(index));
    if (!ret)
        return false;
    TrecVyx4FormInfo_EditReturn info;
    info.EditType = setChange;
    info.Value = *ret->SymbolRecPtr();
    // A trial run with the unchanged values: if even these could not be written, the user is not
    // asked to fill in a dialog for nothing. The real write comes after the dialog, with the last
    // argument false.
    if (!Operation_EditSymbol_Return(setChange, -1, info.Value, true))
        return false;
    if (bOnlyCalc)
        return true;
    if (!TVyx4FormEditReturn::Execute(info))
        return false;
    return Operation_EditSymbol_Return(setChange, -1, info.Value, false);
}

// The dialog opens on the level the selection has now. The write is left to
// Operation_ChangeHideLevel_Selection, which fetches the model and checks the selection again
// after the dialog has closed.
bool TFormVyx4Main_Commands::Operation_EditHideLevel_Selection_WithDialog()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CheckSelectionNotEmpty(true))
        return false;
    TrecVyx4FormInfo_HideLevel info;
    info.SetToDefault();
    info.Value = m->GetHideLevel_Selection();
    if (!TVyx4FormEditHideLevel::Execute(info))
        return false;
    return Operation_ChangeHideLevel_Selection(info.Value);
}

bool TFormVyx4Main_Commands::Operation_ChangeHideLevel_Selection(TVyx4SymbolHideLevel AHideLevel)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CheckSelectionNotEmpty(true))
        return false;
    TQvRange range;
    m->Selection_GetBasicRange(range);
    TVyx4ABCTextReplaceItems items;
    return Finish(CanChangeHideLevel_Range(*m, range, AHideLevel, items), false, aaSelection, items,
                  Form.GetSelection());
}

// The model is tested before the dialog only to avoid opening it in vain; the pointer is not kept,
// because it is fetched anew afterwards.
bool TFormVyx4Main_Commands::Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog()
{
    if (!Form.GetSimpleBuffer() || Form.EditMode() != emStandard || !CheckCaretWithoutSelection(true))
        return false;
    TrecVyx4FormInfo_AddInsideMeasureSymbol info;
    info.SetToDefault();
    if (!TVyx4FormAddInsideMeasureSymbol::Execute(info))
        return false;
    // The dialog ran modally: ask the model of now. Without a selection the planner takes
    // the caret's measure; the type digit makes it a long rest, a free rest or a repeat.
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    return Finish(LongRest_CanAdd_CaretOrSelection(*m, info.AText, items, selection, info.AType), false, aaSelection,
                  items, selection);
}

namespace {

// One quick step of the global spacing, and the fine one.
constexpr float CommandsPageLayout_SpacingStep = 0.9f;
constexpr float CommandsPageLayout_FineSpacingStep = 0.98f;

float CommandsPageLayout_SpacingFactor(bool bNarrow, bool bFine)
{
    const float step = bFine ? CommandsPageLayout_FineSpacingStep : CommandsPageLayout_SpacingStep;
    return bNarrow ? step : 1.0f / step;
}

} // namespace

// Starts from the document's current parameters, so repeated clicks compound: two coarse narrowing
// clicks leave 0.81 of the width. No limit is applied here.
bool TFormVyx4Main_Commands::Operation_QuickAdjustHorzSpacing(bool bNarrow, bool bFine)
{
    const float factor = CommandsPageLayout_SpacingFactor(bNarrow, bFine);
    TrecVyx4ABCParseInfo_OptionItem aw;
    aw.Initialize_HorzSpacing_AW();
    aw.Param_HorzSpacing_AW = DocOptions().Param_HorzSpacing_AW;
    aw.Param_HorzSpacing_AW.RefAWCoef *= factor;
    // With the table in use the table sets every width: it takes the same step, or the
    // button would change a number the layout does not read.
    if (aw.Param_HorzSpacing_AW.bUseAWCoefTable)
        for (float &coef : aw.Param_HorzSpacing_AW.AWCoefTable)
            coef *= factor;
    return WriteOptionItems({aw});
}

// Scales the four gaps by one factor, which keeps their proportions. There is no fine step, hence
// the fixed false.
bool TFormVyx4Main_Commands::Operation_QuickAdjustVertSpacing(bool bNarrow)
{
    const float factor = CommandsPageLayout_SpacingFactor(bNarrow, false);
    TrecVyx4ABCParseInfo_OptionItem item;
    item.Initialize_VertSpacing();
    // A reference into the option item: the scaled gaps land in what WriteOptionItems receives. As
    // a copy, the item would go out unchanged.
    TrecVyx4DocOptionsParam_VertSpacing &v = item.Param_VertSpacing;
    v = DocOptions().Param_VertSpacing;
    v.GapCoef_TitleBlock_Score *= factor;
    v.GapCoef_Score_Lyric *= factor;
    v.GapCoef_Lyric_Lyric *= factor;
    v.GapCoef_Lyric_Score *= factor;
    return WriteOptionItems({item});
}

TrecVyx4PagePos TFormVyx4Main_Commands::DraggedPageSymbolPos() const
{
    // The symbol's location moved by what the drag moved its rectangle, on the page the
    // rectangle's corner ended on.
    TrecVyx4PagePos result;
    // Early exits return this invalid position, so callers can tell a missing target from a real
    // one at the page's origin.
    result.SetToInvalid();
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->Highlight_IsPage() || !Form.ScorePanel)
        return result;
    const TrecVyx4SectionItem_Page *item = m->GetSectionItemPtr_Page(m->Highlight_GetPageSymbolIndex());
    if (!item)
        return result;
    const TrecVyx4DragInfo &drag = Form.Mouse().DragInfo();
    // Only the top left corners are compared. Both are converted to page coordinates before
    // subtracting, so the difference is in page units and not in device pixels.
    const plat::TRect from = drag.GetSymbolRectOfStart();
    const plat::TRect to = drag.GetSymbolRectOfNow();
    TrecVyx4PagePos a, b;
    Form.ScorePanel->DevicePosToPagePos(plat::TPoint{from.Left, from.Top}, a);
    Form.ScorePanel->DevicePosToPagePos(plat::TPoint{to.Left, to.Top}, b);
    if (!a.IsValid() || !b.IsValid())
        return result;
    const TGPPointF start = item->Header.Location.PosAtPage;
    // Across pages the corner's own offset on the new page counts.
    const TGPPointF delta{b.PosAtPage.X - a.PosAtPage.X, b.PosAtPage.Y - a.PosAtPage.Y};
    // With the symbol at (50, 20) and its corner dragged from (48, 18) to (58, 30), the difference
    // is (10, 12) and the result (60, 32). Using the corner itself would shift the symbol by the
    // gap between its location and its rectangle.
    result = TrecVyx4PagePos::Create(b.PageIndex, TGPPointF{start.X + delta.X, start.Y + delta.Y});
    return result;
}

// Converts the rectangle spanned from mouse down to now. Without a model a default rectangle is
// returned.
TrecVyx4RectAtPage TFormVyx4Main_Commands::DraggedSelectingArea() const
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return TrecVyx4RectAtPage();
    return m->DeviceRectToPageRect_ForSelectingArea(Form.Mouse().DragInfo().GetSymbolRectBetweenDownAndNow());
}
