// The menus built while the window runs: the demo songs, the recent files (and the open
// button's menu that repeats them), and the coloured-display menu.
#include "shell/frmVyx4Main.Menus.h"

#include "core/Vyx4.Basic.Common.Demo.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "shell/frmVyx4Main.Actions.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.ToolButtons.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "shell/frmVyx4Main.h"
#include "tools/menus/Vyx4.RecentFiles.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

// One row of the coloured-display menu: Name becomes the action's object name and Tag its data,
// which is also the number passed to HighlightedMode_SetGroup.
struct TrecRunTimeColourItem
{
    const char *Name;
    const char16_t *Caption;
    int Tag;
};

// Tags must stay within what UpdateHMI_HighlightedMode accepts, -1 to 3. A row with tag 4 would
// appear in the menu but never get its check mark from there until that upper bound is raised too.
constexpr TrecRunTimeColourItem RunTimeMenus_ColourItems[] = {
    {"DropdonwMenu_HighlightedModeGroup_None", u"原装素颜", -1},
    {"DropdonwMenu_HighlightedModeGroup_1", u"碧海蓝天", 0},
    {"DropdonwMenu_HighlightedModeGroup_2", u"绿水青山", 1},
    {"DropdonwMenu_HighlightedModeGroup_3", u"粉色佳人", 2},
    {"DropdonwMenu_HighlightedModeGroup_4", u"浓妆艳抹", 3},
};

// Moves the items of a menu made from a caption list into ADest (which then owns them).
void RunTimeMenus_MoveItems(QMenu *ASrc, QMenu *ADest)
{
    if (!ASrc || !ADest)
        return;
    // Each action gets its new parent before the source menu goes, because deleting a QObject
    // deletes its children. actions() returns a list by value, so the loop does not depend on what
    // happens to the menus.
    for (QAction *a : ASrc->actions()) {
        a->setParent(ADest);
        ADest->addAction(a);
    }
    delete ASrc;
}

} // namespace

QMenu *TFormVyx4Main_Menus::DropdonwMenu_HighlightedModeGroup()
{
    // Built on first request and then reused, so every caller shares one menu and one set of
    // actions. The form is its parent and deletes it.
    if (FHighlightedModeGroup)
        return FHighlightedModeGroup;
    FHighlightedModeGroup = new QMenu(&Form);
    FHighlightedModeGroup->setObjectName(QStringLiteral("DropdonwMenu_HighlightedModeGroup"));
    FHighlightedModeGroupItems = new QActionGroup(FHighlightedModeGroup);
    FHighlightedModeGroupItems->setExclusive(true);
    for (const TrecRunTimeColourItem &row : RunTimeMenus_ColourItems) {
        auto *a = new QAction(QString::fromUtf16(row.Caption), FHighlightedModeGroup);
        a->setObjectName(QLatin1String(row.Name));
        a->setData(row.Tag);
        a->setCheckable(true);
        FHighlightedModeGroupItems->addAction(a);
        FHighlightedModeGroup->addAction(a);
        if (row.Tag < 0)
            FHighlightedModeGroup->addSeparator();
        const int tag = row.Tag;
        // The action is also the context object, so the connection ends with it. The lambda
        // carries its own copy of the tag.
        QObject::connect(a, &QAction::triggered, a, [this, tag] { Form.ViewCommands().HighlightedMode_SetGroup(tag); });
    }
    // Must follow the loop, since it looks for the action to check among those already in the
    // group.
    UpdateHMI_HighlightedMode();
    return FHighlightedModeGroup;
}

void TFormVyx4Main_Menus::AttachHighlightedModeGroupMenu()
{
    QMenu *dest = SubMenu(msHighlightedModeGroup);
    if (!dest || !dest->actions().isEmpty())
        return;
    // The same action objects are shown here, not copies, so a check mark set once shows in both
    // menus. The emptiness test above keeps a second call from adding them again.
    dest->addActions(DropdonwMenu_HighlightedModeGroup()->actions());
}

void TFormVyx4Main_Menus::UpdateHMI_HighlightedMode()
{
    if (!FHighlightedModeGroup)
        return;
    // -1 is the tag of the first row, used when the mode is off or the stored index is out of
    // range: an index of 2 checks the row with tag 2, an index of 7 falls back to -1.
    int group = -1;
    if (ViewStatus().bHighlightedMode) {
        group = ApplicationOptions().Page.Color.HighlightedMode_GetGourpIndex();
        if (group < 0 || group > 3)
            group = -1;
    }
    // Checking one action is enough, as the exclusive group unchecks the one before.
    for (QAction *a : FHighlightedModeGroupItems->actions())
        if (a->data().toInt() == group)
            a->setChecked(true);
    Form.ToolButtons().UpdateButton_tbtnHighlightedMode();
}

void TFormVyx4Main_Menus::CreateDemoSongsMenu()
{
    QMenu *dest = SubMenu(msDemoSongs);
    // The field doubles as the "already built" mark and is set only once the submenu exists, so a
    // call made too early can be repeated.
    if (FMenu_DemoSongs || !dest)
        return;
    FMenu_DemoSongs = dest;
    // The item's visible text is what identifies the demo to load, so changing a caption changes
    // what LoadDemoFile receives.
    RunTimeMenus_MoveItems(TQvMyUtilsVCL::CreateMenuFromStringArray(
                               DemoDoc_List(), [this](QAction *ASender) { mnuDemoSongsClick(ASender->text()); }),
                           dest);
}

void TFormVyx4Main_Menus::mnuDemoSongsClick(const QString &ACaption)
{
    Form.Files().LoadDemoFile(ACaption);
}

QMenu *TFormVyx4Main_Menus::CreateOpenFileMenu()
{
    // Only makes the empty menu; RecreateRecentFilesMenu_Items puts the items in.
    if (!FMenu_OpenFile) {
        FMenu_OpenFile = new QMenu(&Form);
        FMenu_OpenFile->setObjectName(QStringLiteral("FMenu_OpenFile"));
    }
    return FMenu_OpenFile;
}

void TFormVyx4Main_Menus::RecreateRecentFilesMenu_Items()
{
    TVyx4RecentFilesMenu *recent = Form.Files().RecentFilesMenu();
    const QList<QAction *> items = recent ? recent->actions() : QList<QAction *>();
    if (QMenu *sub = SubMenu(msRecentFiles)) {
        // QMenu::clear deletes only actions that the menu owns and that no other widget shows;
        // others are just taken out. The list was fetched beforehand and its actions are shared by
        // both menus.
        sub->clear();
        sub->addActions(items);
    }
    QMenu *open = CreateOpenFileMenu();
    open->clear();
    open->addAction(Form.Actions().Action(maOpenFile));
    open->addAction(Form.Actions().Action(maOpenFileFromWindowsClipboard));
    // This separator belongs to the menu, so the next clear removes it and rebuilding does not
    // pile separators up.
    open->addSeparator();
    open->addActions(items);
}

void TFormVyx4Main_Menus::RecentFilesMenu_UncheckAll()
{
    if (TVyx4RecentFilesMenu *recent = Form.Files().RecentFilesMenu())
        recent->CheckedMenuItemByMenuItemIndex(-1);
}
