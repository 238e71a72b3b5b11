#include "support/ScoreFixtures.h"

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

} // namespace kvtest
