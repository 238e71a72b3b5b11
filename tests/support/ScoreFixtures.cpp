/*
 * Builds paths from folders fixed at compile time, and uses them to read score texts and to run
 * tools that print JSON.
 */
#include "support/ScoreFixtures.h"

#include <QJsonDocument>
#include <QProcess>

#include "core/KvTextFile.h"

#include <gtest/gtest.h>

namespace kvtest {

QString FixturePath(const QString &AName)
{
    return QStringLiteral(KV_SOURCE_DIR) + QStringLiteral("/tests/fixtures/") + AName;
}

QString LoadScoreFixture(const QString &AName)
{
    QString text;
    EXPECT_TRUE(KvReadTextFile(FixturePath(AName), text)) << AName.toStdString();
    return text;
}

QString ToolPath(const QString &AName)
{
    return QStringLiteral(KV_DEVTOOLS_DIR) + QLatin1Char('/') + AName;
}

ToolJsonResult RunJsonTool(const QString &AName, const QStringList &AArgs)
{
    ToolJsonResult r;
    QProcess p;
    p.start(ToolPath(AName), AArgs);
    // A tool that cannot be started also ends here, with the exit code still -1.
    if (!p.waitForFinished(60000))
        return r;
    r.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    // Output that does not parse as a JSON object leaves Root empty.
    r.Root = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    return r;
}

} // namespace kvtest
