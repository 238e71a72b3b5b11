/*
 * Tests a lock held through a file and a channel that passes framed messages between local sockets
 * in a shared folder. Each test works in a temporary folder of its own, so parallel runs cannot
 * meet. Both ends of the channel live in one thread: a sent frame reaches the receiver's handler
 * through the Qt event loop, which WaitFor runs until a condition holds. The framing is also
 * checked directly on byte arrays, without a socket.
 */
#include "platform/shell/InstanceChannel.h"
#include "platform/shell/InstanceLock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

namespace {

using plat::shell::InstanceChannel;
using plat::shell::InstanceLock;

template<class Pred>
bool WaitFor(Pred APred, int AMs = 3000)
{
    QDeadlineTimer deadline(AMs);
    while (!APred() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asks once more after the loop, so a condition met during the last round of events still
    // counts when the deadline has passed. The predicate therefore runs at least twice and must
    // have no side effects.
    return APred();
}

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstLetsGo)
{
    QTemporaryDir tmp;
    const QString file = tmp.path() + "/instance.lock";
    InstanceLock first, second;
    ASSERT_TRUE(first.TryAcquire(file));
    EXPECT_FALSE(second.TryAcquire(file));
    // Busy separates a lock held by someone else from a file that cannot be created, as in the
    // missing folder below; both make TryAcquire return false.
    EXPECT_TRUE(second.Busy());
    first.Release();
    EXPECT_TRUE(second.TryAcquire(file));
    EXPECT_FALSE(second.Busy());

    InstanceLock nowhere;
    EXPECT_FALSE(nowhere.TryAcquire(tmp.path() + "/no/such/folder/lock"));
    EXPECT_FALSE(nowhere.Busy());
}

TEST(InstanceChannel, FramesAreCheckedBeforeUse)
{
    const QByteArray frame = InstanceChannel::Frame(2, "abc");
    // Four letters, then kind and length as 32-bit little-endian numbers, then the payload: 4 + 4
    // + 4 + 3 = 15 bytes. The explicit size is needed because the literal holds zero bytes.
    EXPECT_EQ(frame, QByteArray("KVIC\x02\0\0\0\x03\0\0\0abc", 15));
    uint32_t kind = 9;
    QByteArray data;
    EXPECT_EQ(InstanceChannel::ParseFrame(frame, 3, kind, data), 15);
    EXPECT_EQ(kind, 2u);
    EXPECT_EQ(data, "abc");
    // Incomplete frames wait for more; bad ones are refused.
    EXPECT_EQ(InstanceChannel::ParseFrame(frame.left(14), 3, kind, data), 0);
    EXPECT_EQ(InstanceChannel::ParseFrame(frame.left(2), 3, kind, data), 0);
    // Four wrong letters are refused at once, although the header is still incomplete; the two
    // correct letters above merely wait.
    EXPECT_EQ(InstanceChannel::ParseFrame(QByteArray("KVIX"), 3, kind, data), -1);
    EXPECT_EQ(InstanceChannel::ParseFrame(InstanceChannel::Frame(4, "x"), 3, kind, data), -1);
    QByteArray huge = InstanceChannel::Frame(0, {});
    huge[11] = char(0x7F); // length far beyond the limit
    // Byte 11 is the top byte of the length, which becomes 0x7F000000. The answer must be -1,
    // since 0 would mean waiting for that much data.
    EXPECT_EQ(InstanceChannel::ParseFrame(huge, 3, kind, data), -1);
    EXPECT_FALSE(InstanceChannel::Send("/nonexistent.sock", 0, QByteArray(int(InstanceChannel::MaxPayload) + 1, 'x')));
}

TEST(InstanceChannel, TwoCopiesExchangeAllKinds)
{
    QTemporaryDir tmp;
    InstanceChannel a(tmp.path(), "1001"), b(tmp.path(), "1002");
    ASSERT_TRUE(a.Listen());
    ASSERT_TRUE(b.Listen());
    std::vector<std::pair<uint32_t, QByteArray>> got;
    b.SetHandler([&got](uint32_t k, const QByteArray &d) { got.emplace_back(k, d); });

    EXPECT_EQ(a.Peers(), QStringList{b.SocketFile()});
    EXPECT_EQ(b.Peers(), QStringList{a.SocketFile()});
    const QByteArray big(64 * 1024, 'z');
    for (uint32_t kind = 0; kind <= 3; ++kind)
        ASSERT_TRUE(InstanceChannel::Send(b.SocketFile(), kind, kind == 3 ? big : QByteArray::number(kind)));
    // The sends return before the handler has seen the frames, so the event loop must run before
    // the results are compared.
    ASSERT_TRUE(WaitFor([&] { return got.size() == 4; }));
    for (uint32_t kind = 0; kind <= 3; ++kind) {
        EXPECT_EQ(got[kind].first, kind);
        EXPECT_EQ(got[kind].second, kind == 3 ? big : QByteArray::number(kind));
    }

    // A kind outside the table and a frame cut short by a hang-up deliver nothing.
    EXPECT_TRUE(InstanceChannel::Send(b.SocketFile(), 7, "bad"));
    {
        QLocalSocket s;
        s.connectToServer(b.SocketFile());
        ASSERT_TRUE(s.waitForConnected(500));
        // The whole frame has 12 + 9 = 21 bytes; 15 leave a valid header and three bytes of the
        // payload.
        s.write(InstanceChannel::Frame(1, "truncated").left(15));
        s.waitForBytesWritten(500);
        s.disconnectFromServer();
    }
    ASSERT_TRUE(InstanceChannel::Send(b.SocketFile(), 0, "after"));
    ASSERT_TRUE(WaitFor([&] { return got.size() == 5; }));
    EXPECT_EQ(got.back().second, "after");
    // The condition never holds, so this runs events for 100 ms and gives a wrongly accepted frame
    // time to show up in the count.
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(got.size(), 5u);
}

TEST(InstanceChannel, StaleSocketsOfEndedProcessesAreRemoved)
{
    QTemporaryDir tmp;
    InstanceChannel self(tmp.path(), "1");
    ASSERT_TRUE(self.Listen());
    // A socket file left behind: nobody listens, and no process has this id.
    const QString stale = tmp.path() + "/2147483000.sock";
    {
        QLocalServer s;
        ASSERT_TRUE(s.listen(stale));
        s.close(); // removes the file: make it again as a plain leftover
    }
    QFile leftover(stale);
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    // Listing the peers is what removes the leftover, so the check that the file is gone has to
    // come after it.
    EXPECT_TRUE(self.Peers().isEmpty());
    EXPECT_FALSE(QFile::exists(stale));
}

} // namespace
