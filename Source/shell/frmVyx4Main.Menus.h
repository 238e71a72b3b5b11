// The main window's menus: the main menu, the run-time menus and the popup menus of the
// edit modes and the text tab. The menus are not built yet: the core and the other
// concerns already call the members through which they will be kept in step.
#pragma once

#include "shell/KvMainConcern.h"

class QMenu;

class TFormVyx4Main_Menus : public KvMainConcern
{
public:
    using KvMainConcern::KvMainConcern;

    // The popup menu of the current edit mode and tab: the view's slot takes the mode's
    // menu (the text tab's editor has its own).
    void UpdatePopMenu();
    // The view shows no popup menu (a right drag pans instead).
    void ClearPopMenu();
    // What a right click on the view shows now; nullptr for nothing.
    QMenu *PaintBoxPopupMenu() const { return FPaintBoxPopupMenu; }
    // The popup menus of the edit modes, made on first use; their items come with the
    // main menu.
    QMenu *PopupMenu_StandardMode();
    QMenu *PopupMenu_ExtendMode();
    QMenu *PopupMenu_PageMode();
    QMenu *PopupMenu_LayoutMode();
    // The text tab's item "语法高亮" is checked exactly while the text is coloured.
    void SetChecked_mnuPopABCText_SynHighlight(bool Value);
    // No item of the recent-files menus carries a check mark.
    void RecentFilesMenu_UncheckAll();

    // --- set up at start-up
    // The keyboard shortcuts of the menu items.
    void SetShortCut();
    // The demo-songs, colour-group, open-file and recent-files menus made at run time.
    void CreateRunTimeMenus();
    // The view menu's check marks from the display options.
    void SetMenuItemCheckedFromReferences();
    // The coloured-display item is checked exactly in the coloured mode.
    void UpdateHMI_HighlightedMode();

private:
    QMenu *FPaintBoxPopupMenu = nullptr;
    QMenu *FPopupMenus[4] = {};

    QMenu *ModePopupMenu(int AIndex, const char *AName);
};
