// Every test program starts the same way: a headless Qt application, a fresh private
// program folder, and the process-wide state at its defaults.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/GlobalState.h"

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    // Qt wants a private runtime folder; a headless CI shell often has none.
    QTemporaryDir runtime;
    if (!std::getenv("XDG_RUNTIME_DIR") && runtime.isValid())
        setenv("XDG_RUNTIME_DIR", runtime.path().toUtf8().constData(), 1);
    QByteArray homePath = (home.path() + "/").toUtf8();
    setenv("KELVORA_HOME", homePath.constData(), 1);

    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    kvtest::ResetGlobalState();
    return RUN_ALL_TESTS();
}
