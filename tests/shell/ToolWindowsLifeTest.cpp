// The tool windows with the main window. The floating tool window: restored from the
// options at the first activation, shown and hidden by F12 (also pressed in the floating
// window itself, whose keys go to the main window), the menu check following it, and its
// state saved at close. The start-work window at start-up and the choice acted on.
#include "core/Vyx4.Basic.Common.Demo.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "shell/LifecycleFixture.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.Lifecycle.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.Messages.h"
#include "shell/frmVyx4Main.Tools.h"
#include "shell/frmVyx4Main.h"
#include "support/shell/DialogScript.h"
#include "tools/windows/frmVyx4FloatTool.h"
#include "tools/windows/frmVyx4QuickStart.h"
#include "tools/windows/frmVyx4TaoDiTool.h"

#include <QDir>
#include <QLabel>

#include <QAction>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>

namespace kvtest {
namespace {

class FloatToolWindowTest : public MainWindowLifeTest
{
protected:
    // As the program starts: the main window, then the floating window, then the activation.
    void StartWithFloatTool(const QStringList &AArguments)
    {
        Form = MainForm_Create(AArguments);
        TFormVyx4Main *f = Form.get();
        FloatTool = FloatTool_Create(f);
        FloatTool->KeySink = [f](uint16_t AKey, TShiftState AShift) { f->Messages().MySendKey(AKey, AShift); };
        Form->show();
        Form->activateWindow();
        QApplication::processEvents();
        ASSERT_TRUE(MainForm_FirstActivated());
    }
    bool MenuChecked() { return Form->Menus().MenuItem("mnuShowFloatToolWindow")->isChecked(); }
    TVyx4FormFloatTool *FloatTool = nullptr;
};

TEST_F(FloatToolWindowTest, RestoredFromTheOptionsAndSavedAtClose)
{
    TrecVyx4ApplicationOptions_WindowsPosAndSize &layout = ApplicationOptions().General.LastWindowsState;
    layout.bShowStartWorkWindowWhenStartup = false;
    layout.LastStatus_FloatToolForm.bShow = false;
    layout.LastStatus_FloatToolForm.Pos = TPoint{40, 50};
    WriteOptionsFile();
    StartWithFloatTool({});
    EXPECT_TRUE(Form->Lifecycle().FloatToolWindowExists());
    EXPECT_FALSE(Form->Lifecycle().FloatToolWindowVisible());
    EXPECT_EQ(FloatTool->pos(), QPoint(40, 50));
    EXPECT_FALSE(MenuChecked());

    // F12 in the main window shows it on the page of the edit mode; pressed in the
    // floating window it reaches the main window's keys and hides it again.
    Form->SetEditMode(emExtend);
    Form->Messages().MySendKey(plat::shell::vk::VK_F12, 0);
    EXPECT_TRUE(FloatTool->isVisible());
    EXPECT_EQ(FloatTool->PageControlEditMode->currentIndex(), 1);
    EXPECT_TRUE(MenuChecked());
    FloatTool->move(70, 80);
    QToolButton *button = FloatTool->MoveButton(1, 1);
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    QApplication::sendEvent(button, &f12);
    EXPECT_FALSE(FloatTool->isVisible());
    QApplication::processEvents(); // +299 unchecks the menu item
    EXPECT_FALSE(MenuChecked());

    Form->Tools().Operation_ShowFloatTool(true);
    EXPECT_TRUE(MenuChecked());
    ASSERT_TRUE(Form->Lifecycle().FormCloseQuery());
    EXPECT_TRUE(layout.LastStatus_FloatToolForm.bShow);
    EXPECT_EQ(layout.LastStatus_FloatToolForm.Pos.X, 70);
    EXPECT_EQ(layout.LastStatus_FloatToolForm.Pos.Y, 80);
    EXPECT_EQ(layout.LastStatus_MainForm.Size.cx, Form->width());
    // The options file holds it for the next start.
    ApplicationOptions().SetToDefault(true);
    ApplicationOptions().LoadFromFile();
    EXPECT_TRUE(ApplicationOptions().General.LastWindowsState.LastStatus_FloatToolForm.bShow);
    EXPECT_EQ(ApplicationOptions().General.LastWindowsState.LastStatus_FloatToolForm.Pos.X, 70);
}

TEST_F(FloatToolWindowTest, WithoutTheKeptLayoutTheWindowIsShown)
{
    TrecVyx4ApplicationOptions_WindowsPosAndSize &layout = ApplicationOptions().General.LastWindowsState;
    layout.bShowStartWorkWindowWhenStartup = false;
    layout.bKeepLastWindowPosAndSizeWhenStartup = false;
    layout.LastStatus_FloatToolForm.bShow = false;
    WriteOptionsFile();
    StartWithFloatTool({});
    EXPECT_TRUE(FloatTool->isVisible());
    EXPECT_TRUE(MenuChecked());
}

TEST_F(FloatToolWindowTest, WithoutTheWindowNothingOfTheLayoutIsSaved)
{
    ApplicationOptions().General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
    WriteOptionsFile();
    Start({});
    EXPECT_FALSE(Form->Lifecycle().FloatToolWindowExists());
    Form->Tools().Operation_ToggleFloatTool(); // nothing to show
    EXPECT_FALSE(MenuChecked());
    const TPoint before = ApplicationOptions().General.LastWindowsState.LastStatus_MainForm.Pos;
    Form->move(33, 44);
    ASSERT_TRUE(Form->Lifecycle().FormCloseQuery());
    EXPECT_EQ(ApplicationOptions().General.LastWindowsState.LastStatus_MainForm.Pos.X, before.X);
}

TEST_F(FloatToolWindowTest, TheStartWorkWindowOpensTheChosenDemoSong)
{
    const QString demo = DemoDoc_GetFileName(1);
    QDir().mkpath(QFileInfo(demo).path());
    WriteDocTo(demo, MainWindowDoc(QStringLiteral("1 2 3 |")));
    ApplicationOptions().General.LastWindowsState.bShowStartWorkWindowWhenStartup = true;
    WriteOptionsFile();
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormStartWork")).Inspect([](QDialog &d) {
        ClickLabelLink(DialogControlAs<QLabel>(d, QStringLiteral("lblDemo1")));
    });
    Start({});
    EXPECT_EQ(runner.Shown.size(), 1u);
    EXPECT_EQ(Form->FileNameOpened, demo);
    // A document named on the command line: no start-work window.
    Stop();
    const QString a = WriteDoc(QStringLiteral("a.vyxabc"), MainWindowDoc(QStringLiteral("1 |")));
    Start({a});
    EXPECT_EQ(runner.Shown.size(), 1u);
}

TEST_F(FloatToolWindowTest, TheQuickStartCommandShowsOneWindowAndTheCloseFreesIt)
{
    WriteOptionsFile();
    Start({});
    Form->Tools().Operation_QuickStart();
    TFormVyx4QuickStart *form = QuickStartForm();
    ASSERT_NE(form, nullptr);
    Form->Tools().Operation_QuickStart();
    EXPECT_EQ(QuickStartForm(), form);
    Stop();
    EXPECT_EQ(QuickStartForm(), nullptr);
}

// The special-text buttons of the floating window are drawn in the fonts of the document
// loaded: a document naming another font for "特殊文字3" gets new pictures there, and the
// next one without it the old ones again.
TEST_F(FloatToolWindowTest, TheSpecialTextButtonsFollowTheLoadedDocumentsFonts)
{
    ApplicationOptions().General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
    WriteOptionsFile();
    StartWithFloatTool({});
    const auto picture = [this](int AK) {
        return FloatTool->ExternalImage(AK, 'W' - TVyx4FormFloatTool::ExternalFirstCode);
    };
    const QImage plain3 = picture(0);
    const QImage plain4 = picture(1);
    const qint64 icon = FloatTool->ExternalButton(0, 'W' - TVyx4FormFloatTool::ExternalFirstCode)->icon().cacheKey();
    const QString mono = WriteDoc(QStringLiteral("mono.vyxabc"),
                                  MainWindowDoc(QStringLiteral("1 2 |"), QString(),
                                                QStringLiteral("AttachText3 = DejaVu Sans Mono, 8")));
    ASSERT_TRUE(Form->Files().LoadFile(mono, QString(), true));
    EXPECT_NE(picture(0), plain3);
    EXPECT_EQ(picture(1), plain4);
    EXPECT_NE(FloatTool->ExternalButton(0, 'W' - TVyx4FormFloatTool::ExternalFirstCode)->icon().cacheKey(), icon)
        << "the button shows the new picture";
    const QString plainDoc = WriteDoc(QStringLiteral("plain.vyxabc"), MainWindowDoc(QStringLiteral("3 4 |")));
    ASSERT_TRUE(Form->Files().LoadFile(plainDoc, QString(), true));
    EXPECT_EQ(picture(0), plain3);
}

// File → 退出 with the quick-start, the floating and the ocarina windows on screen and the
// save question answered "不保存": every window goes with the main window, so none is left
// to keep the event loop running.
TEST_F(FloatToolWindowTest, QuittingClosesEveryToolWindowWhateverIsOpen)
{
    TrecVyx4ApplicationOptions_WindowsPosAndSize &layout = ApplicationOptions().General.LastWindowsState;
    layout.bShowStartWorkWindowWhenStartup = false;
    layout.LastStatus_FloatToolForm.bShow = true;
    WriteOptionsFile();
    StartWithFloatTool({});
    TaoDiTool_Create(Form.get());
    Form->Menus().MenuItem("mnuShowQuickStartWindow")->trigger();
    Form->Menus().MenuItem("mnuShowTaoDiToolWindow")->trigger();
    QApplication::processEvents();
    ASSERT_NE(QuickStartForm(), nullptr);
    EXPECT_TRUE(QuickStartForm()->isVisible());
    EXPECT_TRUE(FloatTool->isVisible());
    EXPECT_TRUE(TaoDiToolForm() && TaoDiToolForm()->isVisible());
    AppendToDocument(QStringLiteral(" 7"));
    AnswerSaveQuestion(QStringLiteral("不保存"));

    Form->Menus().MenuItem("mnuExit")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(SaveQuestions, 1);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(QuickStartForm(), nullptr);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className() << " " << w->objectName().toStdString();
}

} // namespace
} // namespace kvtest
