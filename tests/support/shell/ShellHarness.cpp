#include "support/shell/ShellHarness.h"

#include <QApplication>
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
}

} // namespace kvtest
