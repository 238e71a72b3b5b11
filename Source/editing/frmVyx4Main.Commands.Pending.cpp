// Commands the main menu reaches that belong to no other share.
#include "editing/frmVyx4Main.Commands.h"

#include "shell/frmVyx4Main.OperationPanel.h"
#include "shell/frmVyx4Main.h"

// The panel shown on its health checkup, the rules checked again.
bool TFormVyx4Main_Commands::Operation_HealthCheckup()
{
    Form.OperationPanel().ShowOperationPanel(true);
    Form.OperationPanel().ExpandHealthCheckupPanel();
    return true;
}
