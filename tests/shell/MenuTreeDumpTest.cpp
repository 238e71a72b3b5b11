// Every menu of the window as the user meets it, in each edit mode and on the text tab:
// the main menu, the five pop-ups, the tool bars' drop-downs and the buttons' own menus,
// item by item with caption, key, enabled, checked and shown states, separators and
// submenus. The goldens (tests/shell/golden/menus-*.txt) hold what the menus showed when
// they were written; a change to how the menus are built must leave them byte-identical.
// Run with KV_UPDATE_GOLDENS=1 to write them anew, and read the diff before committing.
#include "MainWindowFixture.h"

#include "shell/frmVyx4Main.Actions.h"
#include "shell/frmVyx4Main.DropdownMenus.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.ToolButtons.h"
#include "support/PathDump.h"
#include "tools/menus/Vyx4.RecentFiles.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

// One line per item: indent, object name, caption, then the key, the tag, and the states
// that are not the usual ones (disabled, hidden, checkable with its mark).
void MenuTreeDump_Menu(const QMenu *AMenu, int ADepth, QString &AOut, const QList<QAction *> &ARecent)
{
    for (const QAction *a : AMenu->actions()) {
        // The recent files are what earlier tests of the run opened, not the menus' make.
        if (ARecent.contains(a))
            continue;
        AOut += QString(ADepth * 2, QLatin1Char(' '));
        if (a->isSeparator()) {
            AOut += a->isVisible() ? QStringLiteral("-\n") : QStringLiteral("- hidden\n");
            continue;
        }
        AOut += a->objectName() + QStringLiteral(" \"") + a->text() + QLatin1Char('"');
        if (!a->shortcut().isEmpty())
            AOut += QStringLiteral(" key=") + a->shortcut().toString(QKeySequence::PortableText);
        if (a->data().isValid() && a->data().toInt() != 0)
            AOut += QStringLiteral(" tag=") + QString::number(a->data().toInt());
        if (!a->isEnabled())
            AOut += QStringLiteral(" disabled");
        if (!a->isVisible())
            AOut += QStringLiteral(" hidden");
        if (a->isCheckable())
            AOut += a->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
        if (a->actionGroup())
            AOut += QStringLiteral(" radio");
        AOut += QLatin1Char('\n');
        if (a->menu())
            MenuTreeDump_Menu(a->menu(), ADepth + 1, AOut, ARecent);
    }
}

class MenuTreeDumpTest : public kvtest::MainWindowTest
{
protected:
    QString DumpAll()
    {
        QString out;
        const TVyx4RecentFilesMenu *recentMenu = Form->Files().RecentFilesMenu();
        const QList<QAction *> recent = recentMenu ? recentMenu->actions() : QList<QAction *>();
        const auto menu = [&out, &recent](const QString &ATitle, const QMenu *AMenu) {
            out += QStringLiteral("== ") + ATitle + QLatin1Char('\n');
            if (AMenu)
                MenuTreeDump_Menu(AMenu, 1, out, recent);
            else
                out += QStringLiteral("  (none)\n");
        };
        for (QAction *top : Form->Menus().MainMenu()->actions())
            menu(QStringLiteral("main ") + top->objectName() + QStringLiteral(" \"") + top->text() + QLatin1Char('"'),
                 top->menu());
        TFormVyx4Main_Menus &m = Form->Menus();
        menu(QStringLiteral("pop-up standard"), m.PopupMenu_StandardMode());
        menu(QStringLiteral("pop-up extend"), m.PopupMenu_ExtendMode());
        menu(QStringLiteral("pop-up page"), m.PopupMenu_PageMode());
        menu(QStringLiteral("pop-up layout"), m.PopupMenu_LayoutMode());
        menu(QStringLiteral("pop-up text"), m.PopupMenu_ABCText());
        for (const char *name : TFormVyx4Main_DropdownMenus::MenuNames())
            menu(QStringLiteral("drop-down ") + QLatin1String(name),
                 Form->DropdownMenus().MenuByName(QLatin1String(name)));
        menu(QStringLiteral("colours"), m.DropdonwMenu_HighlightedModeGroup());
        menu(QStringLiteral("open button"), m.OpenFileMenu());
        // Every tool button's own menu, as its arrow drops it.
        QList<QToolButton *> buttons = Form->findChildren<QToolButton *>();
        std::sort(buttons.begin(), buttons.end(),
                  [](const QToolButton *A, const QToolButton *B) { return A->objectName() < B->objectName(); });
        for (const QToolButton *b : buttons)
            if (b->menu() && !b->objectName().isEmpty())
                menu(QStringLiteral("button ") + b->objectName() + QStringLiteral(" menu ") + b->menu()->objectName(),
                     b->menu());
        // The recent files name the test's own folder, new for each run.
        out.replace(QDir::toNativeSeparators(Dir.path()), QStringLiteral("<folder>"));
        return out;
    }
};

TEST_F(MenuTreeDumpTest, EveryMenuInEveryEditModeAndOnTheTextTabIsTheGoldenOne)
{
    Load(kvtest::MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")));
    // The modes as the user picks them: the view menu's items.
    const struct
    {
        TVyx4MainAction Mode;
        const char *Golden;
    } modes[] = {
        {maEditMode_Standard, "standard"},
        {maEditMode_Extend, "extend"},
        {maEditMode_Page, "page"},
        {maEditMode_Layout, "layout"},
    };
    for (const auto &c : modes) {
        Form->Actions().Action(c.Mode)->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(kvtest::MatchesGoldenFile(
            QStringLiteral("tests/shell/golden/menus-%1.txt").arg(QLatin1String(c.Golden)), DumpAll()))
            << c.Golden;
    }
    // The text tab, reached by its key, in standard mode.
    Form->Actions().Action(maEditMode_Standard)->trigger();
    SwitchTabWithCtrlTab(Form->ScorePanel);
    QApplication::processEvents();
    ASSERT_EQ(Form->PageControlWorkArea->currentIndex(), TFormVyx4Main::TabIndexABCText);
    EXPECT_TRUE(kvtest::MatchesGoldenFile(QStringLiteral("tests/shell/golden/menus-text-tab.txt"), DumpAll()));
}

} // namespace
