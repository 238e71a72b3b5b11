// The commands the main menu reaches before they are built: each names itself as not
// built (the program stays silent) and does nothing.
#include "editing/frmVyx4Main.Commands.h"

#include "gui/KvNotBuilt.h"
#include "shell/frmVyx4Main.OperationPanel.h"
#include "shell/frmVyx4Main.h"

namespace {

bool CommandsPending_NotBuilt(const char *AMember)
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::") + QLatin1String(AMember));
    return false;
}

} // namespace

bool TFormVyx4Main_Commands::Operation_ProcessAttachmentsOfSelectionMode()
{
    return CommandsPending_NotBuilt("Operation_ProcessAttachmentsOfSelectionMode");
}

// The one built already: the panel shown on its health checkup, the rules checked again.
bool TFormVyx4Main_Commands::Operation_HealthCheckup()
{
    Form.OperationPanel().ShowOperationPanel(true);
    Form.OperationPanel().ExpandHealthCheckupPanel();
    return true;
}

// --- the tool bars' commands

bool TFormVyx4Main_Commands::Operation_ScatterBarlines_KeepWidth_SelectedLines()
{
    return CommandsPending_NotBuilt("Operation_ScatterBarlines_KeepWidth_SelectedLines");
}
