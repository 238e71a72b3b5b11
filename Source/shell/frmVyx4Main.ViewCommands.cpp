#include "shell/frmVyx4Main.ViewCommands.h"

#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.StatusBar.h"
#include "shell/frmVyx4Main.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "gui/KvNotBuilt.h"
#include "shell/frmVyx4Main.Files.h"
#include "tools/frmVyx4EditApplicationOptions.h"

#include <QCursor>
#include <QTabWidget>

// ---------------------------------------------------------------------------------
// Edit mode

bool TFormVyx4Main_ViewCommands::Operation_SetEditMode(TVyx4EditMode AEditMode)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (m && m->WithinSymbolEdit_GetEnable()) {
        m->WithinSymbolEdit_Disable();
        Form.Redraw_Fast(false);
    }
    Form.SetEditMode(AEditMode);
    // the popup menu, tool bars and floating tool page join here (the action table keeps
    // the mode items' check marks)
    Form.Menus().UpdatePopMenu();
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
    // the scale items of the view menu join here
}

// ---------------------------------------------------------------------------------
// Tabs and the text tab

void TFormVyx4Main_ViewCommands::PageControlWorkAreaChange()
{
    if (PageControlIsScore()) {
        Form.ScorePanel->MySetFocus();
        Form.Menus().UpdatePopMenu();
        Form.Redraw(false);
        return;
    }
    Form.ABCSynRichEdit->setFocus(Qt::OtherFocusReason);
    Form.Menus().UpdatePopMenu();
    Form.Redraw(false);
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return;
    TQvRange range = TQvRange::Invalid();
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

bool TFormVyx4Main_ViewCommands::Operation_Undo()
{
    if (Form.FUndoRedoBuffer)
        Form.FUndoRedoBuffer->Undo();
    return true;
}

bool TFormVyx4Main_ViewCommands::Operation_Redo()
{
    if (Form.FUndoRedoBuffer)
        Form.FUndoRedoBuffer->Redo();
    return true;
}

// ---------------------------------------------------------------------------------
// The coloured display and the lyric lock

void TFormVyx4Main_ViewCommands::HighlightedMode_SetGroup(int32_t AGroupIndex)
{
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
    if (Form.ScorePanel)
        Form.ScorePanel->UpdatePageBkGndImage();
    Form.Menus().UpdateHMI_HighlightedMode();
    Form.Redraw(false);
}

bool TFormVyx4Main_ViewCommands::Operation_EditApplicationOptions(int32_t AInitTabIndex)
{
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
    FLyricLockMode = AMode;
    TVyx4LyricLockMode mode = llmAuto;
    if (EnumFromOrd(AMode, mode))
        ViewStatus().LyricLockMode = mode;
    // the status bar's panel 1 shows LyricLockModeCaption once the panels are built
}

void TFormVyx4Main_ViewCommands::SelectLyricLockMode()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::SelectLyricLockMode"));
}
