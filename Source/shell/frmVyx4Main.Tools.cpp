#include "shell/frmVyx4Main.Tools.h"

#include "shell/frmVyx4Main.h"
#include "tools/frmHealthCheckup.h"

void TFormVyx4Main_Tools::HealthCheckup_UpdateWindow() { ::HealthCheckup_UpdateWindow(); }

QWidget *TFormVyx4Main_Tools::HealthCheckup_CreateWindow(QWidget *APanel, const QWidget *AUpdateButton)
{
    if (TFormVyx4HealthCheckup *form = HealthCheckupForm())
        return form;
    // Owned by the panel, which the main window owns: it lives as long as the window.
    return HealthCheckup_CreateDocked(APanel, AUpdateButton);
}
