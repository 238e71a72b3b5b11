#pragma once
// Score texts that tests read from tests/fixtures/ (UTF-16LE with a byte-order mark, as
// the program stores documents), and the developer tools built next to the tests.
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace kvtest {

QString FixturePath(const QString &AName);
// The decoded text of a fixture; the test fails when it cannot be read.
QString LoadScoreFixture(const QString &AName);
// The path of a developer tool built with the tests (devtools/<name>.cpp), in build/devtools/.
QString ToolPath(const QString &AName);

// What a dump tool printed: its exit code (-1 when it did not finish in time, -2 when
// it crashed) and the JSON object on its standard output.
struct ToolJsonResult
{
    int ExitCode = -1;
    QJsonObject Root;
};
ToolJsonResult RunJsonTool(const QString &AName, const QStringList &AArgs);

} // namespace kvtest
