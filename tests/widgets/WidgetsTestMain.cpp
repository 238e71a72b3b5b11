// The widget helpers' tests need a QApplication; otherwise they start like every test
// program (support/TestMain.cpp).
#include <QApplication>
#include <gtest/gtest.h>

#include "support/GlobalState.h"
#include "support/TestEnvironment.h"

int main(int argc, char **argv)
{
    kvtest::TestEnvironment environment;
    if (!environment.IsValid())
        return 2;

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    kvtest::ResetGlobalState();
    return RUN_ALL_TESTS();
}
