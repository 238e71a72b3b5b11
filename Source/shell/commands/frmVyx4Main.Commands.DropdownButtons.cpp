// The duration and rhythm-pattern menus dropped under the standard-mode command buttons.
#include "shell/commands/frmVyx4Main.Commands.h"

#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.h"

// While FMenuButton is set, the menu drops from that button; otherwise the caret or selection
// gives the place. Both methods below set it around a single call and null it afterwards, so a
// later call without a button does not reuse it.
QPoint TFormVyx4Main_Commands::CommandMenuPopPos() const
{
    if (FMenuButton)
        return TFormVyx4Main_Menus::GetPopPosForPopupMenu_FromButton(FMenuButton);
    return Form.Menus().GetPopPosForPopupMenu_FromCaretOrSelection();
}

void TFormVyx4Main_Commands::CreateAndPopupMenuForSetDuration_FromButton(QWidget *AButton)
{
    FMenuButton = AButton;
    CreateAndPopupMenuForSetDuration_FromCaretOrSelection();
    FMenuButton = nullptr;
}

bool TFormVyx4Main_Commands::CreateAndPopupMenuForSetDVGroup_FromButton(QWidget *AButton)
{
    FMenuButton = AButton;
    const bool bShown = PopupDVGroupMenu();
    FMenuButton = nullptr;
    return bShown;
}
