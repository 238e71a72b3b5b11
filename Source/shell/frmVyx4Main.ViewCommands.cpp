/*
 * Carries out the commands that change how the score is shown. They change state held elsewhere
 * (the form's edit mode, the score panel's transform, the shared ViewStatus, the application
 * options, the undo ring) and then bring the menus, tool bars, status bar and picture into line
 * with it. A change of display aids needs Form.Redraw_Fast, which repaints the model there is; a
 * change of colours or of the tab goes through Form.Redraw, which compiles as well. The class
 * itself stores just the lyric lock number.
 */
#include "shell/frmVyx4Main.ViewCommands.h"

#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.StatusBar.h"
#include "shell/frmVyx4Main.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "shell/frmVyx4Main.Files.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "shell/frmVyx4Main.Actions.h"
#include "shell/frmVyx4Main.ToolButtons.h"
#include "tools/windows/frmVyx4DocInfo.h"
#include "tools/options/frmVyx4EditApplicationOptions.h"
#include "tools/windows/frmVyx4TaoDiTool.h"
#include "tools/edits/frmVyx5SelectLyricLockMode.h"

#include <cmath>

#include <QCursor>
#include <QTabWidget>

// ---------------------------------------------------------------------------------
// Edit mode

bool TFormVyx4Main_ViewCommands::Operation_SetEditMode(TVyx4EditMode AEditMode)
{
    // In-place editing ends before the mode changes. Form.SetEditMode returns at once when the
    // mode is already the current one, so without the redraw here choosing the same mode again
    // would end the editing but leave its indicator on the picture.
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (m && m->WithinSymbolEdit_GetEnable()) {
        m->WithinSymbolEdit_Disable();
        Form.Redraw_Fast(false);
    }
    Form.SetEditMode(AEditMode);
    // the popup menu, tool bars and floating tool page join here (the action table keeps
    // the mode items' check marks)
    Form.Menus().UpdatePopMenu();
    Form.ToolButtons().UpdateModeButtonsAndBars(AEditMode);
    Form.StatusBar().UpdateStatusBar_EditMode();
    return true;
}

bool TFormVyx4Main_ViewCommands::Operation_ToggleEditMode()
{
    switch (Form.EditMode()) {
    case emStandard:
        return Operation_SetEditMode(emExtend);
    case emExtend:
        return Operation_SetEditMode(emPage);
    case emPage:
        return Operation_SetEditMode(emLayout);
    default:
        return Operation_SetEditMode(emStandard);
    }
}

bool TFormVyx4Main_ViewCommands::Operation_ToggleEditMode_StandardAndExtend()
{
    return Operation_SetEditMode(Form.EditMode() == emStandard ? emExtend : emStandard);
}

// ---------------------------------------------------------------------------------
// Zoom and view position

bool TFormVyx4Main_ViewCommands::Operation_SetViewScaleLevel(TVyx4ViewScaleLevel Value)
{
    Form.ScorePanel->SetViewScaleLevel(Value);
    UpdateHMI_ViewScale();
    return true;
}

bool TFormVyx4Main_ViewCommands::Operation_Zoom(bool bOut)
{
    // The step starts from the view's real factor, not from a stored level, so it also works after
    // Operation_ZoomAtCenter has left the view between two levels.
    TVyx4ViewScaleLevel level = vslPercent100;
    const float factor = Form.ScorePanel->GetViewScale();
    if (bOut)
        ViewScaleLevel_ZoomOutFromFactor(level, factor);
    else
        ViewScaleLevel_ZoomInFromFactor(level, factor);
    return Operation_SetViewScaleLevel(level);
}

bool TFormVyx4Main_ViewCommands::Operation_ZoomAtCenter(bool bOut)
{
    TQvScorePanel *view = Form.ScorePanel;
    // The pointer is read at the moment of the call and converted twice: screen to paint box, then
    // paint box to view position. Outside the box it still gives a point, with coordinates below
    // zero or past the edge.
    const QPoint client = view->PaintBox->mapFromGlobal(QCursor::pos());
    const TGPPointF at = view->DevicePosToViewPos(TPoint{client.x(), client.y()});
    view->SetTransformInfo_ZoomAtCenterPt2(at, bOut);
    view->Redraw(0);
    UpdateHMI_ViewScale();
    return true;
}

bool TFormVyx4Main_ViewCommands::Operation_SetViewLocation(const TGPPointF &NewLocation_LT)
{
    Form.ScorePanel->SetTransformInfo_Location(NewLocation_LT);
    Form.ScorePanel->Redraw(0);
    return true;
}

void TFormVyx4Main_ViewCommands::UpdateHMI_ViewScale()
{
    UpdateViewScale_Menu();
    Form.StatusBar().UpdateStatusBar_ViewScale();
}

void TFormVyx4Main_ViewCommands::UpdateTransformInfo(const TrecVyx4GraphicsTransformInfo &)
{
    // Nothing follows the view's transform yet.
}

void TFormVyx4Main_ViewCommands::UpdateViewScale_Menu()
{
    // The scale items are checked by the level the view shows.
    Form.Actions().UpdateActions();
}

int TFormVyx4Main_ViewCommands::ViewScaleLevelOfFactor(float AFactor)
{
    // The walk by ordinal needs the enumerators from vslPercent25 to vslPercent500 to be
    // consecutive. For a level of factor 1.0, a view at 1.005 is 0.005 away and matches, while one
    // at 1.03 does not; a free zoom can therefore end at -1, with no level shown.
    for (int level = vslPercent25; level <= vslPercent500; ++level)
        if (std::fabs(ViewScaleLevel_ToFactor(TVyx4ViewScaleLevel(level)) - AFactor) < 0.01f)
            return level;
    return -1;
}

int TFormVyx4Main_ViewCommands::ViewScaleLevelShown() const
{
    // The action table is made before the score panel, so the level may be asked for while there
    // is no panel; the answer is then -1.
    return Form.ScorePanel ? ViewScaleLevelOfFactor(Form.ScorePanel->GetViewScale()) : -1;
}

// ---------------------------------------------------------------------------------
// Display aids

bool TFormVyx4Main_ViewCommands::Operation_ToggleAuxInfo(bool TrecVyx4AuxInfo::*AFlag)
{
    // The reference reaches the shared record itself; on a copy the inversion would be lost. The
    // pointer to member picks the flag, so the named toggles below share this one body.
    TrecVyx4AuxInfo &aux = ViewStatus().AuxInfo;
    aux.*AFlag = !(aux.*AFlag);
    Form.Actions().UpdateActions();
    Form.Redraw_Fast(false);
    return true;
}

bool TFormVyx4Main_ViewCommands::Operation_ToggleAuxInfo_ShowBarNumber()
{
    return Operation_ToggleAuxInfo(&TrecVyx4AuxInfo::bShowBarNumber);
}

bool TFormVyx4Main_ViewCommands::Operation_ToggleAuxInfo_ShowLineNumber()
{
    return Operation_ToggleAuxInfo(&TrecVyx4AuxInfo::bShowLineNumber);
}

bool TFormVyx4Main_ViewCommands::Operation_ToggleAuxInfo_ShowPageNumber()
{
    return Operation_ToggleAuxInfo(&TrecVyx4AuxInfo::bShowPageNumber);
}

bool TFormVyx4Main_ViewCommands::Operation_ToggleAuxInfo_ShowRulesCheckLyricMarker()
{
    return Operation_ToggleAuxInfo(&TrecVyx4AuxInfo::bShowRulesCheckLyricMarker);
}

bool TFormVyx4Main_ViewCommands::Operation_ToggleAuxInfo_ShowGrid()
{
    return Operation_ToggleAuxInfo(&TrecVyx4AuxInfo::bShowGrid);
}

bool TFormVyx4Main_ViewCommands::Operation_ToggleAuxInfo_ShowPageMarginMarker()
{
    return Operation_ToggleAuxInfo(&TrecVyx4AuxInfo::bShowPageMarginMarker);
}

bool TFormVyx4Main_ViewCommands::Operation_ToggleAuxInfo_ShowHidedSymbol()
{
    return Operation_ToggleAuxInfo(&TrecVyx4AuxInfo::bShowHidedSymbol);
}

bool TFormVyx4Main_ViewCommands::Operation_ToggleAuxInfo_ShowSymbolAttachIndicator()
{
    return Operation_ToggleAuxInfo(&TrecVyx4AuxInfo::bShowSymbolAttachIndicator);
}

bool TFormVyx4Main_ViewCommands::Operation_ToggleAuxInfo_ShowAWCoefLockedMarker()
{
    return Operation_ToggleAuxInfo(&TrecVyx4AuxInfo::bShowAWCoefLockedMarker);
}

bool TFormVyx4Main_ViewCommands::Operation_ToggleAuxInfo_ShowReturnSymbol()
{
    return Operation_ToggleAuxInfo(&TrecVyx4AuxInfo::bShowReturnSymbol);
}

bool TFormVyx4Main_ViewCommands::Operation_ToggleAuxInfo_ShowLyricVerseStart()
{
    return Operation_ToggleAuxInfo(&TrecVyx4AuxInfo::bShowLyricVerseStart);
}

bool TFormVyx4Main_ViewCommands::Operation_ToggleAuxInfo_ShowAttachmentsSymbol()
{
    return Operation_ToggleAuxInfo(&TrecVyx4AuxInfo::bShowAttachmentsSymbol);
}

bool TFormVyx4Main_ViewCommands::Operation_ToggleAuxInfo_ShowPageSymbol()
{
    return Operation_ToggleAuxInfo(&TrecVyx4AuxInfo::bShowPageSymbol);
}

bool TFormVyx4Main_ViewCommands::Operation_SetAuxInfoVisibleToAll()
{
    AuxInfoVisible_SetAll(ViewStatus().AuxInfo);
    Form.Actions().UpdateActions();
    Form.Redraw_Fast(false);
    return true;
}

bool TFormVyx4Main_ViewCommands::Operation_SetAuxInfoVisibleToDefault()
{
    AuxInfoVisible_SetToDefault(ViewStatus().AuxInfo);
    Form.ToolButtons().SetDown_tbtnShowAuxInfo(true);
    Form.Actions().UpdateActions();
    Form.Redraw_Fast(false);
    return true;
}

bool TFormVyx4Main_ViewCommands::Operation_SetAuxInfoVisibleToNone()
{
    AuxInfoVisible_SetNone(ViewStatus().AuxInfo);
    Form.ToolButtons().SetDown_tbtnShowAuxInfo(false);
    Form.Actions().UpdateActions();
    Form.Redraw_Fast(false);
    return true;
}

bool TFormVyx4Main_ViewCommands::AuxInfoIsShowed()
{
    // This list must name each flag that has a toggle. With one left out and only that aid on, the
    // answer would be false, and Operation_ToggleAuxInfoVisible_NoneOrDefault would set the
    // defaults instead of hiding it.
    const TrecVyx4AuxInfo &a = ViewStatus().AuxInfo;
    return a.bShowBarNumber || a.bShowLineNumber || a.bShowPageNumber || a.bShowRulesCheckLyricMarker ||
           a.bShowGrid || a.bShowPageMarginMarker || a.bShowHidedSymbol || a.bShowSymbolAttachIndicator ||
           a.bShowAWCoefLockedMarker || a.bShowReturnSymbol || a.bShowLyricVerseStart ||
           a.bShowAttachmentsSymbol || a.bShowPageSymbol;
}

bool TFormVyx4Main_ViewCommands::Operation_ToggleAuxInfoVisible_NoneOrDefault()
{
    // The earlier choice is not remembered: with just the grid on, the first call hides it and the
    // second sets the defaults, whatever was on before.
    if (AuxInfoIsShowed())
        Operation_SetAuxInfoVisibleToNone();
    else
        Operation_SetAuxInfoVisibleToDefault();
    return true;
}

// ---------------------------------------------------------------------------------
// Tool windows

bool TFormVyx4Main_ViewCommands::Operation_ShowTaoDiTool(bool bShow)
{
    // The window is made at start-up; before that (or in a bare test window) there is
    // nothing to show.
    if (TVyx4FormTaoDiTool *w = TaoDiToolForm())
        w->setVisible(bShow);
    Form.Actions().UpdateActions();
    return true;
}

bool TFormVyx4Main_ViewCommands::TaoDiToolWindowVisible() const
{
    const TVyx4FormTaoDiTool *w = TaoDiToolForm();
    return w && w->isVisible();
}

bool TFormVyx4Main_ViewCommands::Operation_ToggleTaoDiTool()
{
    // A window that does not exist counts as hidden; the toggle then asks to show it, which merely
    // refreshes the items and still returns true.
    return Operation_ShowTaoDiTool(!TaoDiToolWindowVisible());
}

bool TFormVyx4Main_ViewCommands::Operation_SetAdjustAWFloatWindowVisible(bool bVisible)
{
    // The advance-width window is not built yet, so it never exists.
    (void)bVisible;
    return false;
}

bool TFormVyx4Main_ViewCommands::Operation_ToggleShowAdjustAWFloatWindow()
{
    if (Form.EditMode() != emLayout)
        return false;
    bool &wanted = ViewStatus().bShowAdjustAWWindow;
    wanted = !wanted;
    return Operation_SetAdjustAWFloatWindowVisible(wanted);
}

bool TFormVyx4Main_ViewCommands::Operation_ShowDocInfo()
{
    // With no model the dialog still opens, on the info as constructed. The result is the dialog's
    // own and does not tell whether there was a document.
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TrecVyx4FormInfo_DocInfo info;
    if (m)
        m->GetDocInfo(info.Value);
    return TVyx4FormDocInfo::Execute(info);
}

bool TFormVyx4Main_ViewCommands::Operation_SpeedEntry()
{
    if (Form.EditMode() != emStandard) {
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("此功能必须在标准模式下操作！"), QString());
        return false;
    }
    Form.Commands().SpeedEntry();
    return true;
}

// ---------------------------------------------------------------------------------
// Tabs and the text tab

void TFormVyx4Main_ViewCommands::PageControlWorkAreaChange()
{
    // Form.Redraw asks which tab is current and sets Compiled to true for the text tab and to
    // false for the score, so going back to the score also ends free typing in the text.
    if (PageControlIsScore()) {
        Form.ScorePanel->MySetFocus();
        Form.Menus().UpdatePopMenu();
        Form.Redraw(false);
        return;
    }
    Form.ABCSynRichEdit->setFocus(Qt::OtherFocusReason);
    Form.Menus().UpdatePopMenu();
    Form.Redraw(false);
    // Fetched after the redraw, since compiling may have put a new model in place and an earlier
    // pointer would then be stale.
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return;
    TQvRange range = TQvRange::Invalid();
    // The range follows what the mode marks: the selection in standard mode, the highlight in
    // extend and page mode. Layout mode can have either, so the highlight goes first and the
    // selection is the fallback.
    switch (Form.EditMode()) {
    case emStandard:
        m->Selection_GetABCTextRange(range);
        break;
    case emLayout:
        if (m->Highlight_IsEmpty())
            m->Selection_GetABCTextRange(range);
        else
            m->Highlight_GetABCTextRange(range);
        break;
    default:
        m->Highlight_GetABCTextRange(range);
        break;
    }
    Form.ABCSynRichEdit->SetSelection(range);
}

bool TFormVyx4Main_ViewCommands::PageControlIsScore() const
{
    return Form.PageControlWorkArea->currentIndex() == TFormVyx4Main::TabIndexScore;
}

bool TFormVyx4Main_ViewCommands::Operation_ToggleABCSynHighlight()
{
    // Turning the colours back on after typing compiles the typed text, and SetCompiled then
    // stores it as an undo step if it differs from the current one.
    Form.SetCompiled(!Form.GetCompiled());
    return true;
}

bool TFormVyx4Main_ViewCommands::Operation_Redraw()
{
    Form.Redraw(false);
    return true;
}

// ---------------------------------------------------------------------------------
// Undo and redo

// The window's undo and redo always land outside in-place editing: a snapshot taken while
// a branch was edited in place would otherwise bring back a state in which the window takes
// none of its own keys (no save, no further undo) until Esc. The in-place window's own undo
// steps the ring itself and stays in editing.
void TFormVyx4Main_ViewCommands::LeaveInPlaceEditingAfterUndo()
{
    // This has to follow the ring's step, not precede it: UndoRedo_Execute puts the stored
    // in-place state back into the model, and that restored state is what is switched off here.
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (m && m->WithinSymbolEdit_GetEnable()) {
        m->WithinSymbolEdit_Disable();
        Form.Redraw_Fast(false);
    }
}

bool TFormVyx4Main_ViewCommands::Operation_Undo()
{
    // Before the ring exists no step is taken, yet the result is true; it does not tell whether
    // anything was undone.
    if (Form.FUndoRedoBuffer)
        Form.FUndoRedoBuffer->Undo();
    LeaveInPlaceEditingAfterUndo();
    return true;
}

bool TFormVyx4Main_ViewCommands::Operation_Redo()
{
    if (Form.FUndoRedoBuffer)
        Form.FUndoRedoBuffer->Redo();
    LeaveInPlaceEditingAfterUndo();
    return true;
}

// ---------------------------------------------------------------------------------
// The coloured display and the lyric lock

void TFormVyx4Main_ViewCommands::HighlightedMode_SetGroup(int32_t AGroupIndex)
{
    // -1, or a value equal to HighlightedModeColorGroupCount, switches the display off without
    // touching the stored group, so HighlightedMode_Toggle later brings the same colours back.
    if (AGroupIndex < 0 || AGroupIndex >= HighlightedModeColorGroupCount) {
        ViewStatus().bHighlightedMode = false;
    } else {
        ViewStatus().bHighlightedMode = true;
        ApplicationOptions().Page.Color.HighlightedMode_SetGroupIndex(AGroupIndex);
    }
    HighlightedMode_Update();
}

void TFormVyx4Main_ViewCommands::HighlightedMode_Toggle()
{
    ViewStatus().bHighlightedMode = !ViewStatus().bHighlightedMode;
    HighlightedMode_Update();
}

void TFormVyx4Main_ViewCommands::HighlightedMode_Update()
{
    // The background image is remade explicitly because DoRedraw does so just when the paper size
    // has changed, and a change of colours leaves the size as it was. It comes before the redraw
    // so that the picture is drawn on the new image.
    if (Form.ScorePanel)
        Form.ScorePanel->UpdatePageBkGndImage();
    Form.Menus().UpdateHMI_HighlightedMode();
    Form.Redraw(false);
}

bool TFormVyx4Main_ViewCommands::Operation_EditApplicationOptions(int32_t AInitTabIndex)
{
    // The dialog reports no more than whether it was accepted, not which option changed, so
    // everything that depends on the options is refreshed after it.
    if (!TVyx4FormEditApplicationOptions::Execute(AInitTabIndex))
        return false;
    Form.Files().CopyFileLocationInfoFromOptions();
    HighlightedMode_Update();
    return true;
}

QString TFormVyx4Main_ViewCommands::LyricLockModeCaption(int32_t AMode)
{
    switch (AMode) {
    case 0: return QStringLiteral("歌词自动锁定");
    case 1: return QStringLiteral("歌词始终锁定");
    case 2: return QStringLiteral("歌词始终不锁定");
    default: return QStringLiteral("歌词锁定未知");
    }
}

void TFormVyx4Main_ViewCommands::SetLyricLockMode(int32_t AMode)
{
    // The raw number is kept and captioned even when it names no mode, while ViewStatus keeps its
    // last valid one. So -1 shows the unknown caption, and the mode set before it stays in force.
    FLyricLockMode = AMode;
    TVyx4LyricLockMode mode = llmAuto;
    if (EnumFromOrd(AMode, mode))
        ViewStatus().LyricLockMode = mode;
    Form.StatusBar().SetPanelText(1, LyricLockModeCaption(AMode));
}

void TFormVyx4Main_ViewCommands::SelectLyricLockMode()
{
    TrecVyx4FormInfo_SelectLyricLockMode info;
    info.SetToDefault();
    TVyx4LyricLockMode mode = llmAuto;
    if (EnumFromOrd(FLyricLockMode, mode))
        info.Value = mode;
    // The chosen mode is the one later inserts and deletes follow, shown on the status bar.
    if (TVyx5FormSelectLyricLockMode::Execute(info))
        SetLyricLockMode(int32_t(info.Value));
}
