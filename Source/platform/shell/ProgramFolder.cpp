#include "platform/shell/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace plat::shell {

namespace {

std::optional<QString> &Storage()
{
    static std::optional<QString> folder;
    return folder;
}

QString WithSlash(QString AFolder)
{
    if (!AFolder.isEmpty() && !AFolder.endsWith(u'/'))
        AFolder += u'/';
    return AFolder;
}

// Copies the files of ASource that ADest lacks; existing files (the user's own
// changes) are never overwritten.
void CopyMissingTree(const QString &ASource, const QString &ADest)
{
    QDir src(ASource);
    if (!src.exists())
        return;
    QDir().mkpath(ADest);
    QDirIterator it(ASource, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = ADest + u'/' + src.relativeFilePath(from);
        const QFileInfo info = it.fileInfo();
        if (info.isDir())
            QDir().mkpath(to);
        else if (!QFileInfo::exists(to)) {
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::copy(from, to);
            // Installed data is read-only; the copy belongs to the user.
            QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner | QFile::ReadOwner);
        }
    }
}

QString ExecutableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

} // namespace

QString ProgramFolder_ResolveFrom(const QString &AKelvoraHome, const QString &AExeFolder,
                                  const QString &AUserDataFolder, const QString &AInstallDataFolder)
{
    if (!AKelvoraHome.isEmpty()) {
        QDir().mkpath(AKelvoraHome);
        return WithSlash(QDir(AKelvoraHome).absolutePath());
    }
    if (!AExeFolder.isEmpty()) {
        const QFileInfo exe(AExeFolder);
        // The build tree carries the shipped data folders beside the program; a portable
        // copy carries at least one of them too.
        if (exe.isDir() && exe.isWritable()) {
            for (const char *sub : {"demo", "template"})
                if (QFileInfo(AExeFolder + u'/' + QLatin1String(sub)).isDir())
                    return WithSlash(exe.absoluteFilePath());
        }
    }
    if (AUserDataFolder.isEmpty() || !QDir().mkpath(AUserDataFolder))
        return QString();
    if (!AInstallDataFolder.isEmpty()) {
        for (const char *sub : {"demo", "help", "template", "image"})
            CopyMissingTree(AInstallDataFolder + u'/' + QLatin1String(sub),
                            AUserDataFolder + u'/' + QLatin1String(sub));
    }
    QDir().mkpath(AUserDataFolder + QStringLiteral("/userdoc"));
    return WithSlash(QDir(AUserDataFolder).absolutePath());
}

QString ProgramFolder_Resolve()
{
    const QString home = qEnvironmentVariable("KELVORA_HOME");
    const QString exe = ExecutableFolder();
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                             + QStringLiteral("/Kelvora");
    const QString install = exe.isEmpty() ? QString() : QDir(exe + QStringLiteral("/../share/kelvora")).absolutePath();
    return ProgramFolder_ResolveFrom(home, exe, userData, install);
}

const QString &ProgramFolder()
{
    auto &folder = Storage();
    if (!folder)
        folder = ProgramFolder_Resolve();
    return *folder;
}

void ProgramFolder_Set(const QString &AFolder)
{
    Storage() = WithSlash(AFolder);
}

void ProgramFolder_Reset()
{
    Storage() = ProgramFolder_Resolve();
}

QString ProgramFolder_File(const QString &ARelativeName)
{
    return ProgramFolder() + ARelativeName;
}

} // namespace plat::shell
