/*
 * Finds the two base folders and puts them in front of relative names. Each folder sits in a
 * function-local static that is filled by the first read, by an explicit set or by a reset; later
 * reads return that value without looking at the disk or the environment again. The choice itself
 * is made by functions that take their candidate folders as parameters, so it can run without
 * touching the stored values.
 */
#include "platform/shell/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace plat::shell {

namespace {

// An unset optional means not resolved yet, which differs from a stored empty string: a failed
// resolve is kept, not retried on each call.
std::optional<QString> &Storage()
{
    static std::optional<QString> folder;
    return folder;
}

std::optional<QString> &InstalledStorage()
{
    static std::optional<QString> folder;
    return folder;
}

QString WithSlash(QString AFolder)
{
    // An empty folder stays empty, since a lone "/" would name the file system root.
    if (!AFolder.isEmpty() && !AFolder.endsWith(u'/'))
        AFolder += u'/';
    return AFolder;
}

QString ExecutableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object the path comes from the kernel's link to the running binary;
    // dropping the last section turns /opt/k/bin/app into /opt/k/bin.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

} // namespace

QString ProgramFolder_ResolveFrom(const QString &AKelvoraHome, const QString &AExeFolder,
                                  const QString &AUserDataFolder)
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
    // mkpath also succeeds for a folder that already exists, so this fails only without a
    // candidate or when it can't be made.
    if (AUserDataFolder.isEmpty() || !QDir().mkpath(AUserDataFolder))
        return QString();
    QDir().mkpath(AUserDataFolder + QStringLiteral("/userdoc"));
    return WithSlash(QDir(AUserDataFolder).absolutePath());
}

QString ProgramFolder_Resolve()
{
    const QString home = qEnvironmentVariable("KELVORA_HOME");
    const QString exe = ExecutableFolder();
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                             + QStringLiteral("/Kelvora");
    return ProgramFolder_ResolveFrom(home, exe, userData);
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

QString InstalledDataFolder_ResolveFrom(const QString &AExeFolder)
{
    if (AExeFolder.isEmpty())
        return QString();
    if (QFileInfo(AExeFolder + QStringLiteral("/demo")).isDir())
        return WithSlash(QDir(AExeFolder).absolutePath());
    // absolutePath folds the "..", so /usr/bin gives /usr/share/kelvora/, whether or not that
    // folder exists.
    return WithSlash(QDir(AExeFolder + QStringLiteral("/../share/kelvora")).absolutePath());
}

const QString &InstalledDataFolder()
{
    auto &folder = InstalledStorage();
    if (!folder)
        folder = InstalledDataFolder_ResolveFrom(ExecutableFolder());
    return *folder;
}

void InstalledDataFolder_Set(const QString &AFolder)
{
    InstalledStorage() = WithSlash(AFolder);
}

void InstalledDataFolder_Reset()
{
    InstalledStorage() = InstalledDataFolder_ResolveFrom(ExecutableFolder());
}

QString InstalledDataFolder_File(const QString &ARelativeName)
{
    return InstalledDataFolder() + ARelativeName;
}

} // namespace plat::shell
