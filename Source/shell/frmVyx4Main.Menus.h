// The main window's menus: the main menu (frmVyx4Main.Menus.MainMenu.cpp), the run-time
// menus (frmVyx4Main.Menus.RunTime.cpp) and the popup menus of the edit modes and the
// text tab. Every item of the main menu and the pop-ups is a row of the action table, named
// by its id; the menus only arrange those actions and carry the few clicks that do more
// than forward.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "platform/shell/Keyboard.h"
#include "shell/KvMainConcern.h"

#include <QString>

#include <QPoint>

#include <cstdint>
#include <span>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;

// The action table's ids (frmVyx4Main.Actions.h).
enum TVyx4MainAction : uint16_t;

// The main menu's submenus.
enum TVyx4MainSubMenu : uint8_t {
    msFile,
    msRecentFiles,
    msTemplate,
    msExport,
    msEdit,
    msView,
    msEditMode,
    msViewScale,
    msShowAuxInfo,
    msHighlightedModeGroup,
    msTools,
    msHelp,
    msTutorial,
    msDemoSongs,
    msCount
};

// One shortcut of a menu item: the item and the key as the menus show it.
struct TrecVyx4MenuShortCut
{
    TVyx4MainAction Item;
    const char *Key;
};

// One display-option item with a check mark and the caption it shows.
struct TrecVyx4MenuCheckItem
{
    TVyx4MainAction Item;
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
    // The popup menus of the edit modes and the text tab's editor, made on first use
    // (frmVyx4Main.Menus.Popup.cpp); their items are rows of the action table.
    QMenu *PopupMenu_StandardMode();
    QMenu *PopupMenu_ExtendMode();
    QMenu *PopupMenu_PageMode();
    QMenu *PopupMenu_LayoutMode();
    QMenu *PopupMenu_ABCText();
    // The text tab's editor shows PopupMenu_ABCText in place of its own context menu.
    void AttachABCTextPopupMenu();
    // The text tab's item "语法高亮" is checked exactly while the text is coloured.
    void SetChecked_mnuPopABCText_SynHighlight(bool Value);

    // --- popup items that do more than forward
    // In standard and layout mode, the brace menu of the standard-mode multi-part button
    // drops down; in the other modes nothing.
    bool mnuPopStandard_MultiPartsClick();
    // Drops down the menu of that tool button under it, as its arrow does; false when the
    // button or its menu is missing.
    bool DropdownToolButtonMenu(const QString &AButtonName);
    // The punctuation items: their Tag is the punctuation (0 removes it).
    bool mnuPopExtend_Lyric_AddBiaoDianClick(int32_t ATag);
    // The score tab; its change of tab compiles the text, once.
    bool mnuPopABCText_ViewScoreClick();
    // The editor's own copy and paste: a paste into the read-only coloured text does
    // nothing, as typing does.
    bool mnuPopABCText_CopyClick();
    bool mnuPopABCText_PasteClick();
    // The part-name list as a menu at the highlighted part name.
    bool PartNameList_CreateAndPopupMenu_Highlight();
    // The part names of the application options as a menu at the screen point; a click
    // sets the highlighted part name. False, and no menu, without names.
    bool CreateAndPopupMenuForPartNameList(const QPoint &AScreenPos);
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
    // them), so no key is registered with Qt here.
    void SetShortCut();
    static std::span<const TrecVyx4MenuShortCut> ShortCutTable();
    // The menu item of that objectName, made as a stand-in when there is none. For tests
    // that name an item as a dump shows it: the window reaches its items by id.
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

    // --- the main menu
    // The menu bar with its five menus, made once with the window; the items are the
    // action table's actions. Keys are shown, never registered with Qt.
    void CreateMainMenu();
    QMenuBar *MainMenu() const { return FMainMenu; }
    // That submenu; nullptr before the main menu is made.
    QMenu *SubMenu(TVyx4MainSubMenu ASubMenu) const;
    // The submenu of that objectName (mnuRecentFiles, mnuDemoSongs ...); nullptr when none.
    // For tests: the window reaches its submenus by id.
    QMenu *SubMenu(const char *AName) const;
    // A key no key handler took: the main menu's enabled item of that key runs, hidden
    // items included. True when one ran.
    bool RunMainMenuItemOfKey(uint16_t AVk, TShiftState AShift);
    // Alt with the underlined letter of a main-menu title ("文件(&F)"): that menu opens, as
    // a click on its title opens it. True when one opened.
    bool OpenMainMenuOfMnemonic(uint16_t AVk, TShiftState AShift);
    // The key of a menu item's shortcut as the key handlers see keys; false for none.
    static bool KeyOfShortCut(const QAction *AItem, uint16_t &AVk, TShiftState &AShift);

    // --- clicks that do more than forward
    // The first file named on the system clipboard, when it is a document.
    bool mnuOpenFileFromWindowsClipboardClick();
    // A new document from a template the chooser gives (no name, the template's text).
    bool mnuTemplate_NewFileClick();
    // The template's settings over the open document's, after a warning: one undo step.
    bool mnuTemplate_ApplyClick();
    // The template file's settings (".Options", ".Fonts", the title's line positions)
    // over the open document's, as one undo step; false when it cannot be read.
    bool ApplyTemplateFile(const QString &ATemplateFileName);
    // The document text written as a template file.
    bool mnuTemplate_SaveAsClick();
    // The spacing favourites of the hidden edit-menu items.
    bool mnuSetHorzSpacingFavoriteClick(int32_t AFavorite);
    bool mnuSetVertSpacingFavoriteClick(int32_t AFavorite);
    // The window stays on top of others while the item is checked.
    bool mnuAlwaysTopClick();
    // A timed redraw; Ctrl alone shows the cursor diagnostics, Shift alone the timer's.
    bool mnuRedrawClick();
    // The same with the keys held given: Shift alone reports the redraw's timing and the
    // music font's two path caches in the fine-timer window.
    bool mnuRedrawClick_Shift(TShiftState AShift);
    // The tutorial document of that Tag; a Tag outside 0..9 does nothing.
    bool mnuTutorialClick(int32_t ATag);
    static QString TutorialBaseName(int32_t ATag);
    // "help/<base name>.pdf" in the program folder, opened by the shell.
    bool LoadHelpFile(const QString &AHelpFileName);
    bool mnuWhatsNewClick();
    // The program's name and version.
    bool mnuAboutClick();
    static QString AboutText();
    // The operation panel shown or hidden, its menu check with it.
    bool mnuShowOperationPanelClick();
    bool OperationPanelVisible() const;
    // The operation panel shown on its operating instructions.
    bool mnuShowOperatingInstructionClick();

    // The web pages of the help menu: their items are disabled while there is no address.
    enum TWebPage : uint8_t { wpVideo, wpTutorialVideo1, wpTutorialVideo2, wpCount };
    static QString WebPageAddress(TWebPage APage);
    static void SetWebPageAddress(TWebPage APage, const QString &AAddress);
    bool mnuVisitWebPageClick(TWebPage APage);

    // --- run-time menus
    // The coloured-display menu (radio items, Tag -1 for none, 0 .. 3 for the groups).
    QMenu *DropdonwMenu_HighlightedModeGroup();
    void AttachHighlightedModeGroupMenu();
    void CreateDemoSongsMenu();
    void mnuDemoSongsClick(const QString &ACaption);
    // The open button's drop-down: the open items, then the recent files.
    QMenu *CreateOpenFileMenu();
    QMenu *OpenFileMenu() const { return FMenu_OpenFile; }
    // The recent-files submenu and the open button's menu take the items of the
    // recent-files menu object the files made anew.
    void RecreateRecentFilesMenu_Items();

private:
    QMenuBar *FMainMenu = nullptr;
    QMenu *FSubMenus[msCount] = {};
    QMenu *FHighlightedModeGroup = nullptr;
    QActionGroup *FHighlightedModeGroupItems = nullptr;
    QMenu *FMenu_DemoSongs = nullptr;
    QMenu *FMenu_OpenFile = nullptr;
    QMenu *FPaintBoxPopupMenu = nullptr;
    QMenu *FPopupMenuForPartNameList = nullptr; // rebuilt for each showing
    QMenu *FPopupMenus[5] = {};
    bool FbABCTextPopupMenuAttached = false;

    QMenu *PopupMenu(int AIndex);
};
