// The main window with each of its top menus open, the operation panel on either side.
#include "KvDialogShot.h"

#include "controls/Vyx4.Component.ScorePanel.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.OperationPanel.h"
#include "shell/frmVyx4Main.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>

namespace {

// Owns the window it drew: a picture of it with the menu drawn where it opens.
class SamplesMainMenu_Picture : public QLabel
{
public:
    explicit SamplesMainMenu_Picture(std::unique_ptr<TFormVyx4Main> AForm) : FForm(std::move(AForm)) {}

private:
    std::unique_ptr<TFormVyx4Main> FForm;
};

// The window as a user sees it after the first start: the practice song on its pages. (An
// offscreen window is never activated, and only an activated one opens a document and lays
// out its pages on a resize.)
std::unique_ptr<TFormVyx4Main> SamplesMainMenu_Window()
{
    const bool wasActivated = MainForm_FirstActivated();
    MainForm_FirstActivated() = true;
    auto form = std::make_unique<TFormVyx4Main>();
    form->resize(1266, 760);
    form->show();
    QApplication::processEvents();
    form->Files().LoadFile(KvDialogShot_PracticeSong(), QString(), false);
    QApplication::processEvents();
    MainForm_FirstActivated() = wasActivated;
    return form;
}

std::unique_ptr<QWidget> SamplesMainMenu_WithMenuOpen(int ATopIndex)
{
    std::unique_ptr<TFormVyx4Main> form = SamplesMainMenu_Window();
    QMenuBar *bar = form->Menus().MainMenu();
    QAction *top = bar->actions().value(ATopIndex);
    QMenu *menu = top ? top->menu() : nullptr;
    if (!menu)
        return nullptr;
    const QRect at = bar->actionGeometry(top);
    const QPoint local = bar->mapTo(form.get(), at.bottomLeft());
    menu->popup(form->mapToGlobal(local));
    QApplication::processEvents();
    QPixmap shot = form->grab();
    {
        QPainter p(&shot);
        p.drawPixmap(local, menu->grab());
    }
    menu->hide();
    auto picture = std::make_unique<SamplesMainMenu_Picture>(std::move(form));
    picture->setPixmap(shot);
    picture->resize(shot.size() / shot.devicePixelRatio());
    return picture;
}

std::unique_ptr<QWidget> SamplesMainMenu_WithPanel(bool bRight)
{
    std::unique_ptr<TFormVyx4Main> form = SamplesMainMenu_Window();
    form->OperationPanel().ShowOperationPanel(true);
    if (bRight)
        form->OperationPanel().MoveOperationPanelToRight();
    QApplication::processEvents();
    const QPixmap shot = form->grab();
    auto picture = std::make_unique<SamplesMainMenu_Picture>(std::move(form));
    picture->setPixmap(shot);
    picture->resize(shot.size() / shot.devicePixelRatio());
    return picture;
}

} // namespace

KV_DIALOGSHOT_SAMPLE(MainMenuFile, "main-menu-file", "the main window with its file menu open")
{
    return SamplesMainMenu_WithMenuOpen(0);
}

KV_DIALOGSHOT_SAMPLE(MainMenuEdit, "main-menu-edit", "the main window with its edit menu open")
{
    return SamplesMainMenu_WithMenuOpen(1);
}

KV_DIALOGSHOT_SAMPLE(MainMenuView, "main-menu-view", "the main window with its view menu open")
{
    return SamplesMainMenu_WithMenuOpen(2);
}

KV_DIALOGSHOT_SAMPLE(MainMenuTools, "main-menu-tools", "the main window with its tools menu open")
{
    return SamplesMainMenu_WithMenuOpen(3);
}

KV_DIALOGSHOT_SAMPLE(MainMenuHelp, "main-menu-help", "the main window with its help menu open")
{
    return SamplesMainMenu_WithMenuOpen(4);
}

KV_DIALOGSHOT_SAMPLE(OperationPanelLeft, "operation-panel-left", "the operation panel on the left of the work area")
{
    return SamplesMainMenu_WithPanel(false);
}

KV_DIALOGSHOT_SAMPLE(OperationPanelRight, "operation-panel-right", "the operation panel on the right of the work area")
{
    return SamplesMainMenu_WithPanel(true);
}
