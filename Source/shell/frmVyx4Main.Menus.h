// The main window's menus: the main menu, the run-time menus and the popup menus of the
// edit modes and the text tab. The menus are not built yet: the core and the other
// concerns already call the members through which they will be kept in step.
#pragma once

#include "shell/KvMainConcern.h"

#include <QPoint>

#include <cstdint>
#include <span>

class QAction;
class QMenu;
class QWidget;

// One shortcut of a menu item: the item's objectName and the key as the menus show it.
struct TrecVyx4MenuShortCut
{
    const char *Name;
    const char *Key;
};

// One display-option item with a check mark and the caption it shows.
struct TrecVyx4MenuCheckItem
{
    const char *Name;
    const char16_t *Caption;
};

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

    // --- where run-time popup menus open (screen points)
    // The button's bottom-left corner; (0, 0) without a button.
    static QPoint GetPopPosForPopupMenu_FromButton(const QWidget *AButton);
    // The caret, or the first selection rectangle's top-right corner, 4 pixels right.
    QPoint GetPopPosForPopupMenu_FromCaretOrSelection() const;
    // The top left of the model's in-place edit cursor.
    QPoint GetPopPosForPopupMenu_FromCaretOrSelection_WithinSymbolEdit() const;

    // --- set up at start-up
    // The keyboard shortcuts of the menu items. They only label the items: the same keys
    // reach the key handlers first, and several items share a key (Qt would fire none of
    // them), so no key is registered with Qt here. Items of menus not built yet are
    // stand-in actions of the form with the item's name.
    void SetShortCut();
    static std::span<const TrecVyx4MenuShortCut> ShortCutTable();
    // The menu item of that name, made as a stand-in when there is none yet.
    QAction *MenuItem(const char *AName);
    // The hint windows: font size 16 on sky blue.
    static void SetHintFont();
    static constexpr int HintFontSize = 16;
    // The demo-songs, colour-group, open-file and recent-files menus made at run time.
    void CreateRunTimeMenus();
    // The view menu's check marks from the display options.
    void SetMenuItemCheckedFromReferences();
    static std::span<const TrecVyx4MenuCheckItem> CheckItemTable();
    // The coloured-display item is checked exactly in the coloured mode.
    void UpdateHMI_HighlightedMode();

private:
    QMenu *FPaintBoxPopupMenu = nullptr;
    QMenu *FPopupMenus[4] = {};

    QMenu *ModePopupMenu(int AIndex, const char *AName);
};
