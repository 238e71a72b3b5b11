// The GUI's seams, tested without the main window: the pop-up seam, the not-built
// report, the dialog host and the once-per-key filter.
#include "gui/KvDialogHost.h"
#include "gui/KvKeyOnceFilter.h"
#include "gui/KvNotBuilt.h"
#include "gui/KvPopupSeam.h"
#include "support/shell/ShellHarness.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Counts the key presses and posted events an object receives.
class GuiSeams_Spy : public QObject
{
public:
    int Keys = 0;
    std::vector<int> Events;

protected:
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::KeyPress)
            ++Keys;
        return false;
    }
    bool event(QEvent *AEvent) override
    {
        if (AEvent->type() >= QEvent::User) {
            Events.push_back(int(AEvent->type()));
            return true;
        }
        return QObject::event(AEvent);
    }
};

class GuiSeams_FixtureHost : public KvDialogHost
{
public:
    QWidget *Parent = nullptr;
    QObject *Target = nullptr;
    QWidget *ParentWindow() const override { return Parent; }
    TVyx4SimpleBuffer *CurrentModel() const override { return nullptr; }
    QObject *MessageTarget() const override { return Target; }
};

class GuiSeamsPopupTest : public ::testing::Test
{
protected:
    void TearDown() override { KvSetPopupRunner(nullptr); }

    // Shows the menu with a runner that picks APick; counts the triggers of each action.
    QAction *Pick(QAction *APick)
    {
        KvSetPopupRunner([APick](QMenu &, const QPoint &) { return APick; });
        return KvPopupMenu(Menu, QPoint(10, 10));
    }
    int TriggersOf(QAction *AAction)
    {
        int n = 0;
        for (QAction *a : Triggered)
            n += a == AAction;
        return n;
    }
    QAction *Add(QMenu &AMenu, const QString &AText)
    {
        QAction *a = AMenu.addAction(AText);
        QObject::connect(a, &QAction::triggered, [this, a] { Triggered.push_back(a); });
        return a;
    }

    QMenu Menu;
    std::vector<QAction *> Triggered;
};

} // namespace

TEST_F(GuiSeamsPopupTest, TheRunnersChoiceIsTriggeredOnceAndReturned)
{
    QAction *first = Add(Menu, QStringLiteral("一"));
    QAction *second = Add(Menu, QStringLiteral("二"));
    QMenu *sub = Menu.addMenu(QStringLiteral("更多"));
    QAction *inSub = Add(*sub, QStringLiteral("三"));

    EXPECT_EQ(Pick(second), second);
    EXPECT_EQ(Pick(inSub), inSub);
    EXPECT_EQ(TriggersOf(first), 0);
    EXPECT_EQ(TriggersOf(second), 1);
    EXPECT_EQ(TriggersOf(inSub), 1);
}

TEST_F(GuiSeamsPopupTest, NothingIsChosenThatAClickCouldNotChoose)
{
    QAction *disabled = Add(Menu, QStringLiteral("灰"));
    disabled->setEnabled(false);
    QAction *hidden = Add(Menu, QStringLiteral("藏"));
    hidden->setVisible(false);
    QMenu other;
    QAction *foreign = Add(other, QStringLiteral("别的"));
    QMenu *sub = Menu.addMenu(QStringLiteral("子"));
    QAction *subEntry = sub->menuAction();

    EXPECT_EQ(Pick(nullptr), nullptr); // closed without a choice
    EXPECT_EQ(Pick(disabled), nullptr);
    EXPECT_EQ(Pick(hidden), nullptr);
    EXPECT_EQ(Pick(foreign), nullptr);
    EXPECT_EQ(Pick(subEntry), nullptr);
    EXPECT_TRUE(Triggered.empty());
}

class GuiSeamsNotBuiltTest : public kvtest::ShellTest
{
};

// A report tells the user, names the command and reaches a recorder; with a report
// expected the tests' guard stays quiet.
TEST_F(GuiSeamsNotBuiltTest, AReportTellsTheUserAndReachesTheRecorder)
{
    const KvExpectNotBuilt expected;
    std::vector<QString> names;
    KvSetNotBuiltRecorder([&names](const QString &AName) { names.push_back(AName); });
    ExpectMessageBox(true, QStringLiteral("“拍号…”这项功能还没有完成"));
    KvReportNotBuilt(QStringLiteral("拍号…"));
    KvSetNotBuiltRecorder(nullptr);
    ExpectMessageBox(true, QStringLiteral("“之后”"));
    KvReportNotBuilt(QStringLiteral("之后"));
    EXPECT_EQ(names, std::vector<QString>{QStringLiteral("拍号…")});
    ASSERT_EQ(MessageBoxes.size(), 2u);
    EXPECT_EQ(MessageBoxes[0].Kind, mbkOK);
}

// Without a report expected, the guard the tests' main installs hears it.
TEST_F(GuiSeamsNotBuiltTest, AnUnexpectedReportReachesTheGuard)
{
    std::vector<QString> heard;
    KvSetNotBuiltGuard([&heard](const QString &AName) { heard.push_back(AName); });
    ExpectMessageBox(true);
    KvReportNotBuilt(QStringLiteral("Operation_A"));
    {
        const KvExpectNotBuilt expected;
        ExpectMessageBox(true);
        KvReportNotBuilt(QStringLiteral("Operation_B"));
    }
    KvSetNotBuiltGuard([](const QString &ACommand) {
        ADD_FAILURE() << "a command is not built: " << ACommand.toStdString();
    });
    EXPECT_EQ(heard, std::vector<QString>{QStringLiteral("Operation_A")});
}

TEST(GuiSeamsDialogHostTest, WithoutAHostDialogsGetNothingAndPostsAreDropped)
{
    ASSERT_EQ(KvGetDialogHost(), nullptr);
    EXPECT_EQ(KvDialogParent(), nullptr);
    EXPECT_EQ(KvCurrentModel(), nullptr);
    // The event is deleted, not leaked (the leak checker of the sanitizer build sees it).
    EXPECT_FALSE(KvPostToHost(new QEvent(QEvent::Type(QEvent::User + 1))));
}

TEST(GuiSeamsDialogHostTest, AnInstalledHostAnswersAndGetsPostsAfterTheCallerReturns)
{
    QWidget parent;
    GuiSeams_Spy target;
    GuiSeams_FixtureHost host;
    host.Parent = &parent;
    host.Target = &target;
    {
        const KvScopedDialogHost installed(&host);
        EXPECT_EQ(KvGetDialogHost(), &host);
        EXPECT_EQ(KvDialogParent(), &parent);
        EXPECT_TRUE(KvPostToHost(new QEvent(QEvent::Type(QEvent::User + 2))));
        EXPECT_TRUE(target.Events.empty()); // posted, not sent
        QCoreApplication::processEvents();
        EXPECT_EQ(target.Events, std::vector<int>{QEvent::User + 2});

        // A host of its own inside puts this one back when it ends.
        GuiSeams_FixtureHost inner;
        {
            const KvScopedDialogHost innerInstalled(&inner);
            EXPECT_EQ(KvDialogParent(), nullptr);
            EXPECT_FALSE(KvPostToHost(new QEvent(QEvent::Type(QEvent::User + 3))));
        }
        EXPECT_EQ(KvGetDialogHost(), &host);
    }
    EXPECT_EQ(KvGetDialogHost(), nullptr);
}

namespace {

// A window with a widget two levels down that has the focus: a key press to it that no
// control takes travels up to the window.
class GuiSeamsKeyFilterTest : public ::testing::Test
{
protected:
    GuiSeamsKeyFilterTest()
    {
        Middle = new QWidget(&Window);
        Inner = new QWidget(Middle);
        Window.installEventFilter(&WindowSpy);
    }

    // Sends one press to the widget, as the application delivers it.
    void Press(QWidget *AReceiver, int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        QKeyEvent key(QEvent::KeyPress, AKey, AModifiers);
        QApplication::sendEvent(AReceiver, &key);
    }

    QWidget Window;
    QWidget *Middle;
    QWidget *Inner;
    GuiSeams_Spy WindowSpy;
};

} // namespace

TEST_F(GuiSeamsKeyFilterTest, AKeyNoControlTakesReachesTheHandlerOnceOnItsWayUp)
{
    std::vector<QWidget *> receivers;
    KvKeyOnceFilter filter(Window, [&receivers](QWidget &AReceiver, QKeyEvent &) {
        receivers.push_back(&AReceiver);
        return false;
    });
    Press(Inner, Qt::Key_A);
    EXPECT_EQ(receivers, std::vector<QWidget *>{Inner});
    EXPECT_EQ(WindowSpy.Keys, 1); // it did travel up to the window
    // A second press is a new press, also when the event object is at the same place.
    Press(Inner, Qt::Key_A);
    Press(Middle, Qt::Key_B, Qt::ShiftModifier);
    EXPECT_EQ(receivers, (std::vector<QWidget *>{Inner, Inner, Middle}));
}

// A handler that opens a dialog of its own (which previews its keys too) and leaves the
// key untaken: the dialog's filter, put before this one while the key is on its way,
// must not make the key reach the handler a second time.
TEST_F(GuiSeamsKeyFilterTest, AKeyWhoseHandlerOpensADialogReachesItOnce)
{
    int calls = 0;
    KvKeyOnceFilter filter(Window, [&calls](QWidget &, QKeyEvent &) {
        ++calls;
        QWidget dialog;
        const KvKeyOnceFilter dialogKeys(dialog, [](QWidget &, QKeyEvent &) { return false; });
        return false;
    });
    Press(Inner, Qt::Key_F2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(WindowSpy.Keys, 1);
    Press(Inner, Qt::Key_F2);
    EXPECT_EQ(calls, 2);
}

TEST_F(GuiSeamsKeyFilterTest, ATakenKeyReachesNoControlAndOtherWindowsAreNotWatched)
{
    int calls = 0;
    KvKeyOnceFilter filter(Window, [&calls](QWidget &, QKeyEvent &AKey) {
        ++calls;
        return AKey.key() == Qt::Key_F1;
    });
    Press(Inner, Qt::Key_F1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(WindowSpy.Keys, 0);

    QWidget otherWindow;
    QWidget *otherChild = new QWidget(&otherWindow);
    Press(otherChild, Qt::Key_F1);
    EXPECT_EQ(calls, 1);
}

TEST_F(GuiSeamsKeyFilterTest, TheFilterIsGoneWithItsObject)
{
    int calls = 0;
    {
        KvKeyOnceFilter filter(Window, [&calls](QWidget &, QKeyEvent &) { return ++calls > 0; });
        Press(Inner, Qt::Key_A);
    }
    Press(Inner, Qt::Key_A);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(WindowSpy.Keys, 1);
}
