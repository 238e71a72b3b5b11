#include "shell/frmVyx4Main.Menus.h"

#include "shell/frmVyx4Main.h"

void TFormVyx4Main_Menus::UpdatePopMenu()
{
    // the popup menus of the edit modes and the text tab join here
}

void TFormVyx4Main_Menus::SetChecked_mnuPopABCText_SynHighlight(bool)
{
    // the text tab's popup menu joins here
}

void TFormVyx4Main_Menus::RecentFilesMenu_UncheckAll()
{
    // the recent-files menus join here
}

void TFormVyx4Main_Menus::SetShortCut()
{
    // the shortcut table joins with the main menu
}

void TFormVyx4Main_Menus::CreateRunTimeMenus()
{
    // the run-time menus join with the main menu
}

void TFormVyx4Main_Menus::SetMenuItemCheckedFromReferences()
{
    // the view menu joins here
}

void TFormVyx4Main_Menus::UpdateHMI_HighlightedMode()
{
    // the coloured-display item joins here
}
