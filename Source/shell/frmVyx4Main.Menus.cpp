#include "shell/frmVyx4Main.Menus.h"

#include "shell/frmVyx4Main.h"

#include <QMenu>

QMenu *TFormVyx4Main_Menus::ModePopupMenu(int AIndex, const char *AName)
{
    if (!FPopupMenus[AIndex]) {
        FPopupMenus[AIndex] = new QMenu(&Form);
        FPopupMenus[AIndex]->setObjectName(QLatin1String(AName));
    }
    return FPopupMenus[AIndex];
}

QMenu *TFormVyx4Main_Menus::PopupMenu_StandardMode()
{
    return ModePopupMenu(0, "PopupMenu_StandardMode");
}

QMenu *TFormVyx4Main_Menus::PopupMenu_ExtendMode()
{
    return ModePopupMenu(1, "PopupMenu_ExtendMode");
}

QMenu *TFormVyx4Main_Menus::PopupMenu_PageMode()
{
    return ModePopupMenu(2, "PopupMenu_PageMode");
}

QMenu *TFormVyx4Main_Menus::PopupMenu_LayoutMode()
{
    return ModePopupMenu(3, "PopupMenu_LayoutMode");
}

void TFormVyx4Main_Menus::UpdatePopMenu()
{
    // The text tab's editor keeps its own popup menu.
    if (Form.PageControlIsABCText()) {
        FPaintBoxPopupMenu = nullptr;
        return;
    }
    switch (Form.EditMode()) {
    case emStandard: FPaintBoxPopupMenu = PopupMenu_StandardMode(); break;
    case emExtend: FPaintBoxPopupMenu = PopupMenu_ExtendMode(); break;
    case emPage: FPaintBoxPopupMenu = PopupMenu_PageMode(); break;
    case emLayout: FPaintBoxPopupMenu = PopupMenu_LayoutMode(); break;
    }
}

void TFormVyx4Main_Menus::ClearPopMenu()
{
    FPaintBoxPopupMenu = nullptr;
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
