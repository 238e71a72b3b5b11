/*
 * Tells whether another copy of the program works on the same program folder, by means of an flock
 * on a file named after that folder. IsOtherInstanceRunning derives the file name, then tries the
 * lock through one process-wide InstanceLock that keeps it until it is released or the process
 * ends.
 */
#include "platform/shell/InstanceLock.h"

#include "platform/shell/ProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace plat::shell {

InstanceLock::~InstanceLock()
{
    Release();
}

bool InstanceLock::TryAcquire(const QString &ALockFile)
{
    Release();
    FBusy = false;
    const QByteArray name = QFile::encodeName(ALockFile);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may overwrite it. EWOULDBLOCK alone means another
        // holder; other errors leave Busy false.
        FBusy = errno == EWOULDBLOCK;
        ::close(fd);
        return false;
    }
    FFd = fd;
    return true;
}

void InstanceLock::Release()
{
    if (FFd >= 0) {
        ::flock(FFd, LOCK_UN);
        ::close(FFd);
        FFd = -1;
    }
}

QString RuntimeFolder()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QDir(base).exists())
        base = QDir::tempPath() + QStringLiteral("/kelvora-") + QString::number(::getuid());
    const QString folder = base + QStringLiteral("/kelvora");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

QString ProgramInstanceLockFile(const QString &AProgramFolder)
{
    // The same folder reached through a link or written another way is the same folder.
    const QFileInfo info(AProgramFolder);
    // canonicalFilePath is empty for a folder that does not exist, so the cleaned absolute path
    // stands in.
    QString path = info.canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(info.absoluteFilePath());
    // The first 16 hex digits, 64 bits of the hash, give a short name without path separators.
    const QByteArray key = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return RuntimeFolder() + QStringLiteral("/instance-") + QString::fromLatin1(key) + QStringLiteral(".lock");
}

namespace {

struct InstanceLock_Program
{
    InstanceLock Lock;
    QString File; // the file Lock holds
};

InstanceLock_Program &InstanceLock_OfProgram()
{
    static InstanceLock_Program lock;
    return lock;
}

} // namespace

bool IsOtherInstanceRunning()
{
    InstanceLock_Program &program = InstanceLock_OfProgram();
    const QString file = ProgramInstanceLockFile(ProgramFolder());
    // Without this test a repeated call would drop the lock inside TryAcquire, and another copy
    // could take it in between.
    if (program.Lock.Held() && program.File == file)
        return false;
    program.File = file;
    return !program.Lock.TryAcquire(file) && program.Lock.Busy();
}

void ReleaseProgramInstanceLock()
{
    InstanceLock_OfProgram().Lock.Release();
}

} // namespace plat::shell
