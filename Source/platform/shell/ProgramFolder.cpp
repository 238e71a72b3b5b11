#include "platform/shell/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace plat::shell {

namespace {

QString WithTrailingSlash(const QString &APath)
{
    QString s = QDir(APath).absolutePath();
    if (!s.endsWith(QLatin1Char('/')))
        s += QLatin1Char('/');
    return s;
}

} // namespace

QString ProgramFolder()
{
    const QString home = qEnvironmentVariable("KELVORA_HOME");
    if (!home.isEmpty())
        return WithTrailingSlash(home);

    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        const QFileInfo info(exeDir);
        if (info.isDir() && info.isWritable() && QFileInfo(exeDir + QStringLiteral("/demo")).isDir())
            return WithTrailingSlash(exeDir);
    }

    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    const QString folder = data + QStringLiteral("/Kelvora");
    QDir().mkpath(folder);
    return WithTrailingSlash(folder);
}

} // namespace plat::shell
