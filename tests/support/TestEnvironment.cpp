#include "support/TestEnvironment.h"

#include "platform/shell/ProgramFolder.h"

#include <cstdlib>

namespace kvtest {

TestEnvironment::TestEnvironment(bool bFreshRuntimeDir)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt wants a private runtime folder; a headless CI shell often has none.
    if ((bFreshRuntimeDir || !std::getenv("XDG_RUNTIME_DIR")) && FRuntime.isValid())
        setenv("XDG_RUNTIME_DIR", FRuntime.path().toUtf8().constData(), 1);
    if (FHome.isValid())
        setenv("KELVORA_HOME", (FHome.path() + "/").toUtf8().constData(), 1);
    // The store of what font faces give is the user's cache: the tests neither read nor
    // write it (those of the store name a folder of their own).
    setenv("KELVORA_FACE_STORE", "", 1);
    if (FData.isValid())
        plat::shell::InstalledDataFolder_Set(FData.path());
}

} // namespace kvtest
