#pragma once

#include <QTemporaryDir>

namespace kvtest {

// What every test program sets up before its Qt application: the headless platform, a
// fresh private program folder ($KELVORA_HOME), an empty installed data folder (a test
// that wants shipped files puts them there or points the folder at the sources) and,
// when the shell has none, a private
// runtime folder (always a fresh one with bFreshRuntimeDir: the shell's tests open
// sockets there). The folders live as long as this object.
class TestEnvironment
{
public:
    explicit TestEnvironment(bool bFreshRuntimeDir = false);
    bool IsValid() const { return FHome.isValid(); }

private:
    QTemporaryDir FHome;
    QTemporaryDir FData;
    QTemporaryDir FRuntime;
};

} // namespace kvtest
