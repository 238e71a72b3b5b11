#pragma once
// What the tests of the shell and of the main window's commands share: the global-state
// fixture answers message boxes through the program's own handler with a recorder.
// A test says which boxes it expects and how they are answered; any other box fails
// the test and is answered No/Cancel, so it never waits for a click.
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "support/GlobalState.h"

#include <QString>

#include <deque>
#include <vector>

namespace kvtest {

struct RecordedMessageBox
{
    TQvMessageBoxKind Kind = mbkOK;
    QString Title;
    QString Text;
};

class ShellTest : public GlobalStateTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The next box is expected and answered with AAnswer (true: OK or Yes). With a text,
    // the box's text must contain it.
    void ExpectMessageBox(bool AAnswer, const QString &ATextPart = QString());

    // Every box shown so far, in order, expected or not.
    std::vector<RecordedMessageBox> MessageBoxes;

private:
    struct Expected
    {
        bool Answer;
        QString TextPart;
    };
    std::deque<Expected> FExpected;

    bool Answer(TQvMessageBoxKind AKind, const QString &ATitle, const QString &AText);
};

// Installs the handler used outside the fixture (every box fails the test), a guard
// that closes any modal window a test opens by other means, failing the test, and lets go
// after each case of the keyboard modifiers its key events left held. Called once by the
// shell tests' main.
void InstallShellTestGuards();

} // namespace kvtest
