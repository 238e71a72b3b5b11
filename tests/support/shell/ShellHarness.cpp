#include "support/shell/ShellHarness.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace kvtest {

namespace {

bool UnexpectedBoxOutsideFixture(TQvMessageBoxKind, const QString &ATitle, const QString &AText)
{
    ADD_FAILURE() << "unexpected message box \"" << ATitle.toStdString() << "\": " << AText.toStdString();
    return false;
}

// A key press sent to a widget makes its modifiers the keys the application takes as held,
// until the next key press: Shift+F1 sent by one case would make a later case's click a
// Shift-click. After each case a press of no key with no modifier lets them go.
void ReleaseHeldModifiers()
{
    if (QGuiApplication::keyboardModifiers() == Qt::NoModifier)
        return;
    QWidget receiver;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
    QApplication::sendEvent(&receiver, &press);
    if (QGuiApplication::keyboardModifiers() != Qt::NoModifier)
        ADD_FAILURE() << "the keyboard modifiers a case left held stay held";
}

class ShellTestGuards_Listener : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo &) override { ReleaseHeldModifiers(); }
};

} // namespace

void ShellTest::SetUp()
{
    GlobalStateTest::SetUp();
    TQvMyUtilsWindows::SetMessageBoxHandler(
        [this](TQvMessageBoxKind k, const QString &t, const QString &x) { return Answer(k, t, x); });
}

void ShellTest::TearDown()
{
    TQvMyUtilsWindows::SetMessageBoxHandler(UnexpectedBoxOutsideFixture);
    for (const Expected &e : FExpected)
        ADD_FAILURE() << "expected message box not shown: " << e.TextPart.toStdString();
    FExpected.clear();
    GlobalStateTest::TearDown();
}

void ShellTest::ExpectMessageBox(bool AAnswer, const QString &ATextPart)
{
    FExpected.push_back({AAnswer, ATextPart});
}

bool ShellTest::Answer(TQvMessageBoxKind AKind, const QString &ATitle, const QString &AText)
{
    MessageBoxes.push_back({AKind, ATitle, AText});
    if (FExpected.empty()) {
        ADD_FAILURE() << "unexpected message box \"" << ATitle.toStdString() << "\": " << AText.toStdString();
        return false;
    }
    const Expected e = FExpected.front();
    FExpected.pop_front();
    EXPECT_TRUE(e.TextPart.isEmpty() || AText.contains(e.TextPart))
        << "message box text \"" << AText.toStdString() << "\" lacks \"" << e.TextPart.toStdString() << "\"";
    return e.Answer;
}

void InstallShellTestGuards()
{
    TQvMyUtilsWindows::SetMessageBoxHandler(UnexpectedBoxOutsideFixture);
    // A modal window runs its own event loop, in which this timer still fires.
    auto *guard = new QTimer(qApp);
    guard->setInterval(250);
    QObject::connect(guard, &QTimer::timeout, [] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a modal window was left open: " << w->metaObject()->className() << " \""
                          << w->windowTitle().toStdString() << "\"";
            w->close();
        }
    });
    guard->start();
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShellTestGuards_Listener);
}

} // namespace kvtest
