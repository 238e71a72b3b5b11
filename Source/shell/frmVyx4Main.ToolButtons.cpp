#include "shell/frmVyx4Main.ToolButtons.h"

#include "shell/frmVyx4Main.h"

void TFormVyx4Main_ToolButtons::UpdateButtonStatus_tbtnJustifyHorzAll()
{
    // the tool bars join here
}
