// Every test program starts the same way: a headless Qt application, a fresh private
// program folder, and the process-wide state at its defaults.
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "document/Vyx4.Document.h"
#include "support/GlobalState.h"
#include "support/TestEnvironment.h"

int main(int argc, char **argv)
{
    kvtest::TestEnvironment environment;
    if (!environment.IsValid())
        return 2;

    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    kvtest::ResetGlobalState();
    // A plan the document refuses (its items overlap) fails the test, unless it expects one.
    TVyx4Document::SetPlanRefusedGuard(
        [](const QString &AWhat) { ADD_FAILURE() << "the document refused a plan: " << AWhat.toStdString(); });
    return RUN_ALL_TESTS();
}
