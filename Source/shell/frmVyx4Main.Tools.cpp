/*
 * Shows, hides and creates the main window's tool windows by calling the functions that manage
 * them. The two docked windows are looked up first and created only when there is none, so asking
 * again gives the same one. The floating window is not created here, so the methods that use it
 * accept its absence. Its menu item follows it from two directions: the show command sets the
 * check, and the window's own report of being hidden clears it.
 */
#include "shell/frmVyx4Main.Tools.h"

#include "shell/frmVyx4Main.Actions.h"
#include "shell/frmVyx4Main.h"
#include "tools/windows/frmHealthCheckup.h"
#include "tools/windows/frmOperatingInstruction.h"
#include "tools/windows/frmVyx4FloatTool.h"
#include "tools/windows/frmVyx4QuickStart.h"

#include <QAction>
#include <QTabWidget>

// The leading :: picks the free function; without it the member would call itself without end.
void TFormVyx4Main_Tools::HealthCheckup_UpdateWindow() { ::HealthCheckup_UpdateWindow(); }

QWidget *TFormVyx4Main_Tools::HealthCheckup_CreateWindow(QWidget *APanel, const QWidget *AUpdateButton)
{
    if (TFormVyx4HealthCheckup *form = HealthCheckupForm())
        return form;
    // Owned by the panel, which the main window owns: it lives as long as the window.
    return HealthCheckup_CreateDocked(APanel, AUpdateButton);
}

void TFormVyx4Main_Tools::ShowFloatToolWindow(bool bShow)
{
    TVyx4FormFloatTool *form = FloatToolForm();
    if (!form)
        return;
    if (!bShow) {
        form->hide();
        return;
    }
    form->show();
    form->raise();
    // The page index is the mode's ordinal, so the pages must stand in the order of TVyx4EditMode.
    form->PageControlEditMode->setCurrentIndex(int(Form.EditMode()));
}

void TFormVyx4Main_Tools::Operation_ShowFloatTool(bool bShow)
{
    ShowFloatToolWindow(bShow);
    if (QAction *item = Form.Actions().Action(maShowFloatToolWindow))
        item->setChecked(bShow && FloatToolForm());
}

void TFormVyx4Main_Tools::Operation_ToggleFloatTool()
{
    // A missing window counts as hidden: the toggle then asks to show it, and the item stays
    // unchecked.
    const TVyx4FormFloatTool *form = FloatToolForm();
    Operation_ShowFloatTool(!(form && form->isVisible()));
}

void TFormVyx4Main_Tools::FloatToolFormHidden()
{
    if (QAction *item = Form.Actions().Action(maShowFloatToolWindow))
        item->setChecked(false);
}

void TFormVyx4Main_Tools::Operation_UpdateExternalSymbolOfFloatToolWindowWhenAttachTextFontChanged()
{
    if (TVyx4FormFloatTool *form = FloatToolForm())
        form->UpdateExtendSymbolButtons_External();
}

void TFormVyx4Main_Tools::ShowQuickStartWindow(bool bNewStatus)
{
    if (bNewStatus)
        QuickStart_Show();
    else
        QuickStart_Free();
}

void TFormVyx4Main_Tools::Operation_QuickStart()
{
    if (!QuickStart_IsShowing())
        ShowQuickStartWindow(true);
}

QWidget *TFormVyx4Main_Tools::OperatingInstruction_CreateWindow(QWidget *APanel)
{
    if (TVyx4FormOperatingInstruction *form = OperatingInstructionForm())
        return form;
    return OperatingInstruction_CreateDocked(APanel);
}
