#pragma once

#include <QTemporaryDir>

namespace kvtest {

// What every test program sets up before its Qt application: the headless platform, a
// fresh private program folder ($KELVORA_HOME) and, when the shell has none, a private
// runtime folder. The folders live as long as this object.
class TestEnvironment
{
public:
    TestEnvironment();
    bool IsValid() const { return FHome.isValid(); }

private:
    QTemporaryDir FHome;
    QTemporaryDir FRuntime;
};

} // namespace kvtest
