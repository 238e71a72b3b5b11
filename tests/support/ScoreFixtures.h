#pragma once
// Score texts that tests read from tests/fixtures/ (UTF-16LE with a byte-order mark, as
// the program stores documents), and the developer tools built next to the tests.
#include <QString>

namespace kvtest {

QString FixturePath(const QString &AName);
// The decoded text of a fixture; the test fails when it cannot be read.
QString LoadScoreFixture(const QString &AName);
// The path of a developer tool built with the tests (devtools/<name>.cpp), in build/devtools/.
QString ToolPath(const QString &AName);

} // namespace kvtest
