#include "shell/frmVyx4Main.ToolButtons.h"

#include "shell/frmVyx4Main.h"

#include <QToolBar>
#include <QToolButton>

QToolButton *TFormVyx4Main_ToolButtons::Button(const QString &AName) const
{
    return AName.isEmpty() ? nullptr : Form.findChild<QToolButton *>(AName);
}

QToolBar *TFormVyx4Main_ToolButtons::ToolBar(const QString &AName) const
{
    return AName.isEmpty() ? nullptr : Form.findChild<QToolBar *>(AName);
}

void TFormVyx4Main_ToolButtons::UpdateButtonStatus_tbtnJustifyHorzAll()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return;
    bool bAll = true;
    for (int32_t i = 0; i < m->GetParagraphsCount() && bAll; ++i)
        bAll = m->Paragraph_GetJustifyHorz(i);
    FbJustifyHorzAll = bAll;
}

// The tool bars are not built yet: these keep their place for them.
void TFormVyx4Main_ToolButtons::SetDown_tbtnShowAuxInfo(bool) {}

void TFormVyx4Main_ToolButtons::SetDown_tbtnShowOperationPanel(bool) {}

void TFormVyx4Main_ToolButtons::UpdateButton_tbtnHighlightedMode() {}

void TFormVyx4Main_ToolButtons::UpdateModeButtonsAndBars(TVyx4EditMode) {}
