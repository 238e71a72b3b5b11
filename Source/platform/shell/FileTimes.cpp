/*
 * Reads a file's last-write time, copies a file together with that time, and replaces a file's
 * contents in one step. The three functions keep no state between calls and report failure through
 * their bool result.
 */
#include "platform/shell/FileTimes.h"

#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace plat::shell {

bool GetFileWriteTime(const QString &AFileName, TDateTime &AValue)
{
    if (AFileName.isEmpty())
        return false;
    const QFileInfo info(AFileName);
    if (!info.exists() || !info.isFile())
        return false;
    const QDateTime t = info.lastModified();
    if (!t.isValid())
        return false;
    AValue = DateTime_FromQDateTime(t);
    return true;
}

bool CopyFileKeepWriteTime(const QString &ASource, const QString &ADest)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path src = ASource.toStdU16String();
    const fs::path dst = ADest.toStdU16String();
    if (!fs::is_regular_file(src, ec))
        return false;
    if (!fs::copy_file(src, dst, fs::copy_options::overwrite_existing, ec))
        return false;
    // The copy gets a fresh write time, so the source's is read and set afterwards. A failure from
    // here on returns false with ADest already replaced.
    const auto when = fs::last_write_time(src, ec);
    if (ec)
        return false;
    fs::last_write_time(dst, when, ec);
    return !ec;
}

bool SaveFileAtomically(const QString &AFileName, const QByteArray &ABytes)
{
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write returns before commit, so the target keeps its old contents.
    if (file.write(ABytes) != ABytes.size()) {
        file.cancelWriting();
        return false;
    }
    // commit() flushes the temporary file to disk before it renames it.
    return file.commit();
}

} // namespace plat::shell
