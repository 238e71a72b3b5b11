/*
 * Lets running copies of the program find each other and pass framed messages over local sockets
 * in one folder. Listen opens this copy's socket, and each connection it accepts gathers bytes in
 * its own buffer until ParseFrame can cut whole frames off the front for the handler. On the other
 * side, Peers lists the sockets that answer, and Send opens a short-lived connection to one of
 * them for a single frame. Frame and ParseFrame are the two halves of the wire format and must
 * change together.
 */
#include "platform/shell/InstanceChannel.h"

#include "platform/shell/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>

#include <unistd.h>

namespace plat::shell {

namespace {

constexpr char kMagic[4] = {'K', 'V', 'I', 'C'};

// The bytes go through uint8_t because char may be signed, and a byte of 0x80 or more would then
// spread its sign bit. Example: 2C 01 00 00 gives 44 + 256 = 300.
uint32_t ReadU32(const char *p)
{
    const auto *u = reinterpret_cast<const uint8_t *>(p);
    return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
}

void AppendU32(QByteArray &AOut, uint32_t AValue)
{
    for (int i = 0; i < 4; ++i)
        AOut.append(char(uint8_t(AValue >> (8 * i))));
}

// Signal 0 delivers nothing and just tests whether the process exists. ESRCH alone counts as gone,
// since EPERM means a live process of another user. A name that is not a positive process id
// returns false, so Peers leaves such a socket file in place.
bool ProcessIsGone(const QString &AName)
{
    bool ok = false;
    const qint64 pid = AName.toLongLong(&ok);
    if (!ok || pid <= 0 || pid > INT32_MAX)
        return false;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

QString InstanceChannel::DefaultFolder()
{
    const QString folder = RuntimeFolder() + QStringLiteral("/ipc");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

InstanceChannel::InstanceChannel(const QString &AFolder, const QString &AName, uint32_t AMaxKind)
    : FFolder(AFolder.isEmpty() ? DefaultFolder() : AFolder),
      FName(AName.isEmpty() ? QString::number(::getpid()) : AName),
      FMaxKind(AMaxKind)
{
}

InstanceChannel::~InstanceChannel()
{
    if (FServer) {
        FServer->close();
        FServer.reset();
    }
}

QString InstanceChannel::SocketFile() const
{
    return FFolder + u'/' + FName + QStringLiteral(".sock");
}

bool InstanceChannel::Listen()
{
    QDir().mkpath(FFolder);
    FServer = std::make_unique<QLocalServer>();
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    FServer->setMaxPendingConnections(16);
    // A socket file left behind by a crashed process would make listen fail, so it is removed
    // first.
    QLocalServer::removeServer(SocketFile());
    if (!FServer->listen(SocketFile())) {
        FServer.reset();
        return false;
    }
    QObject::connect(FServer.get(), &QLocalServer::newConnection, FServer.get(), [this] { OnNewConnection(); });
    return true;
}

void InstanceChannel::OnNewConnection()
{
    while (QLocalSocket *socket = FServer->nextPendingConnection()) {
        // One readyRead may bring part of a frame or several frames, so the bytes must outlive the
        // call. The lambda shares ownership of the buffer, which lasts as long as the connection.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            for (;;) {
                uint32_t kind = 0;
                QByteArray data;
                const qsizetype used = ParseFrame(*buffer, FMaxKind, kind, data);
                if (used == 0)
                    return; // wait for the rest; a frame cut short by a hang-up is dropped
                // After a bad frame there is no way to tell where the next one starts, so the
                // whole connection is dropped.
                if (used < 0) {
                    buffer->clear();
                    socket->abort();
                    return;
                }
                buffer->remove(0, used);
                if (FHandler)
                    FHandler(kind, data);
            }
        });
    }
}

QStringList InstanceChannel::Peers() const
{
    QStringList peers;
    const QString own = SocketFile();
    const QFileInfoList entries = QDir(FFolder).entryInfoList({QStringLiteral("*.sock")}, QDir::System | QDir::Files,
                                                              QDir::Name);
    for (const QFileInfo &info : entries) {
        const QString path = info.absoluteFilePath();
        // Both sides are made absolute so that this copy's own socket is recognised even when
        // FFolder is relative.
        if (path == QFileInfo(own).absoluteFilePath())
            continue;
        QLocalSocket probe;
        probe.connectToServer(path);
        // The probe connects and hangs up without sending, which the peer sees as a connection
        // with no frame. A live process that does not accept within 200 ms is left out of the
        // list, but its file stays.
        if (probe.waitForConnected(200)) {
            probe.abort();
            peers << path;
        } else if (ProcessIsGone(info.completeBaseName())) {
            QFile::remove(path);
        }
    }
    return peers;
}

QByteArray InstanceChannel::Frame(uint32_t AKind, const QByteArray &AData)
{
    QByteArray out(kMagic, 4);
    AppendU32(out, AKind);
    AppendU32(out, uint32_t(AData.size()));
    out += AData;
    return out;
}

// AKind and AData are written only when a whole frame is there. Example: a 5-byte payload makes a
// 17-byte frame, so 14 bytes in the buffer return 0, while 20 bytes return 17 and leave 3 for the
// next frame.
qsizetype InstanceChannel::ParseFrame(const QByteArray &ABuffer, uint32_t AMaxKind, uint32_t &AKind, QByteArray &AData)
{
    const qsizetype have = ABuffer.size();
    // Comparing just the bytes that have arrived refuses a wrong start before the full header is
    // in.
    const qsizetype check = std::min<qsizetype>(have, 4);
    if (std::memcmp(ABuffer.constData(), kMagic, size_t(check)) != 0)
        return -1;
    if (have < HeaderSize)
        return 0;
    const uint32_t kind = ReadU32(ABuffer.constData() + 4);
    const uint32_t length = ReadU32(ABuffer.constData() + 8);
    // The length is checked before waiting for the payload, otherwise a bad header could make the
    // buffer grow towards 4 GB.
    if (kind > AMaxKind || length > MaxPayload)
        return -1;
    if (have - HeaderSize < qsizetype(length))
        return 0;
    AKind = kind;
    AData = ABuffer.mid(HeaderSize, qsizetype(length));
    return HeaderSize + qsizetype(length);
}

bool InstanceChannel::Send(const QString &APeerSocket, uint32_t AKind, const QByteArray &AData, int AConnectMs,
                           int AWriteMs)
{
    if (AData.size() > qsizetype(MaxPayload))
        return false;
    QLocalSocket socket;
    socket.connectToServer(APeerSocket);
    if (!socket.waitForConnected(AConnectMs))
        return false;
    const QByteArray frame = Frame(AKind, AData);
    if (socket.write(frame) != frame.size())
        return false;
    // write may only queue the bytes, and the socket is destroyed on return, so the queue is
    // drained first. AWriteMs limits each wait, not the whole transfer.
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(AWriteMs))
            return false;
    socket.disconnectFromServer();
    return true;
}

} // namespace plat::shell
