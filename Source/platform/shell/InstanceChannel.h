// Messages between running copies of the program. Each copy listens on a local socket
// "<pid>.sock" in a folder only its user can enter; the other copies are the other
// sockets there. A message is one frame: "KVIC", a 32-bit kind, a 32-bit length and the
// bytes, all little-endian. Receivers check the frame before they use a byte of it and
// never read past its length; sending waits a bounded time and expects no answer, so
// two copies sending to each other at once cannot block each other.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QLocalServer;

namespace plat::shell {

class InstanceChannel
{
public:
    static constexpr uint32_t MaxPayload = 16u * 1024u * 1024u;
    static constexpr int HeaderSize = 12;

    using Handler = std::function<void(uint32_t AKind, const QByteArray &AData)>;

    // AFolder: where the sockets live (empty: RuntimeFolder() + "/ipc"); AName: this
    // copy's socket name without ".sock" (empty: the process id). Kinds above AMaxKind
    // are refused.
    explicit InstanceChannel(const QString &AFolder = QString(), const QString &AName = QString(), uint32_t AMaxKind = 3);
    ~InstanceChannel();
    InstanceChannel(const InstanceChannel &) = delete;
    InstanceChannel &operator=(const InstanceChannel &) = delete;

    // Starts listening (a stale socket file of the same name is replaced).
    bool Listen();
    QString SocketFile() const;
    // Called on the GUI thread for every complete, valid frame received.
    void SetHandler(Handler AHandler) { FHandler = std::move(AHandler); }

    // The sockets of the other copies. A socket that refuses connections and whose
    // process is gone is removed on the way.
    QStringList Peers() const;

    // Sends one frame; false when the peer cannot be reached or the data is too large.
    static bool Send(const QString &APeerSocket, uint32_t AKind, const QByteArray &AData, int AConnectMs = 500,
                     int AWriteMs = 1000);

    static QByteArray Frame(uint32_t AKind, const QByteArray &AData);
    // Reads one frame at the start of ABuffer: the bytes it takes, 0 when more bytes are
    // needed, -1 for a frame that is not valid (wrong magic, kind above AMaxKind, length
    // above MaxPayload).
    static qsizetype ParseFrame(const QByteArray &ABuffer, uint32_t AMaxKind, uint32_t &AKind, QByteArray &AData);

    static QString DefaultFolder();

private:
    void OnNewConnection();

    QString FFolder;
    QString FName;
    uint32_t FMaxKind;
    Handler FHandler;
    std::unique_ptr<QLocalServer> FServer;
};

} // namespace plat::shell
