// Every test program starts the same way: a headless Qt application, a fresh private
// program folder, and the process-wide state at its defaults.
#include <QGuiApplication>
#include <gtest/gtest.h>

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
    return RUN_ALL_TESTS();
}
