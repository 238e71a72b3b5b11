// The shell's and the main window's tests need a QApplication, a fresh private program
// folder and runtime folder, and guards that keep a message box or dialog from waiting
// for a click.
#include "app/KvApplication.h"
#include <gtest/gtest.h>

#include "document/Vyx4.Document.h"
#include "gui/KvNotBuilt.h"
#include "support/GlobalState.h"
#include "support/TestEnvironment.h"
#include "support/shell/ShellHarness.h"

int main(int argc, char **argv)
{
    kvtest::TestEnvironment environment(true);
    if (!environment.IsValid())
        return 2;

    // The program's application object: an exception that escapes a handler reaches the
    // handler a test installs.
    TKvApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    kvtest::ResetGlobalState();
    kvtest::InstallShellTestGuards();
    // A command that reports itself not built fails the test, unless the test expects it.
    KvSetNotBuiltGuard([](const QString &ACommand) {
        ADD_FAILURE() << "a command is not built: " << ACommand.toStdString();
    });
    // A plan the document refuses (its items overlap) fails the test, unless it expects one.
    TVyx4Document::SetPlanRefusedGuard(
        [](const QString &AWhat) { ADD_FAILURE() << "the document refused a plan: " << AWhat.toStdString(); });
    return RUN_ALL_TESTS();
}
