#include "platform/shell/InstanceLock.h"

#include <QDir>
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

namespace {

InstanceLock &InstanceLock_OfProgram()
{
    static InstanceLock lock;
    return lock;
}

} // namespace

bool IsOtherInstanceRunning()
{
    InstanceLock &lock = InstanceLock_OfProgram();
    if (lock.Held())
        return false;
    return !lock.TryAcquire(RuntimeFolder() + QStringLiteral("/instance.lock")) && lock.Busy();
}

void ReleaseProgramInstanceLock()
{
    InstanceLock_OfProgram().Release();
}

} // namespace plat::shell
