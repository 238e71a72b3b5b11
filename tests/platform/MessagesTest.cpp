/*
 * Checks the two ways a numbered message with arguments reaches a QObject. A posted message waits
 * in Qt's event queue until processEvents delivers it, while a sent one is delivered inside the
 * call, whose result tells whether the receiver took it. Both ways end in the receiver's event(),
 * which logs what came so that the tests can compare it.
 */
#include "platform/shell/Messages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <memory>
#include <vector>

namespace {

// Records the user messages it receives, handling the numbers it is told to.
class MessagesTest_Receiver : public QObject
{
public:
    std::vector<uint32_t> Received;
    std::vector<intptr_t> WParams;
    std::shared_ptr<int> Payload;
    uint32_t Handles = 0;

protected:
    // Accepting the event is the receiver's answer: with Handles at 1121, sending 1121 returns
    // true and sending 1122 returns false, yet both are logged, since logging comes before the
    // answer.
    bool event(QEvent *AEvent) override
    {
        if (AEvent->type() != plat::shell::UserMessageEvent::EventType())
            return QObject::event(AEvent);
        auto *m = static_cast<plat::shell::UserMessageEvent *>(AEvent);
        Received.push_back(m->Msg);
        WParams.push_back(m->WParam);
        if (const auto *p = std::any_cast<std::shared_ptr<int>>(&m->Payload))
            Payload = *p;
        m->setAccepted(m->Msg == Handles);
        return true;
    }
};

} // namespace

TEST(MessagesTest, PostedMessageArrivesAfterTheSenderReturnsWithItsArguments)
{
    MessagesTest_Receiver r;
    ASSERT_TRUE(plat::shell::PostUserMessage(&r, plat::shell::msg::MyMsg_SetDVGroup, 7, 0,
                                             std::make_shared<int>(42)));
    // Still empty because nothing has run the event queue yet; delivery within the post would fail
    // here.
    EXPECT_TRUE(r.Received.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(r.Received, std::vector<uint32_t>{1122});
    EXPECT_EQ(r.WParams, std::vector<intptr_t>{7});
    ASSERT_TRUE(r.Payload);
    EXPECT_EQ(*r.Payload, 42);
    EXPECT_FALSE(plat::shell::PostUserMessage(nullptr, plat::shell::msg::MyMsg_SetDuration));
}

TEST(MessagesTest, SentMessageIsHandledAtOnceAndTellsWhetherItWasTaken)
{
    MessagesTest_Receiver r;
    r.Handles = plat::shell::msg::MyMsg_SetDuration;
    EXPECT_EQ(plat::shell::msg::MyMsg_SetDuration, 1121u);
    EXPECT_TRUE(plat::shell::SendUserMessage(&r, plat::shell::msg::MyMsg_SetDuration));
    EXPECT_FALSE(plat::shell::SendUserMessage(&r, plat::shell::msg::MyMsg_SetDVGroup));
    EXPECT_EQ(r.Received, (std::vector<uint32_t>{1121, 1122}));
    EXPECT_FALSE(plat::shell::SendUserMessage(nullptr, plat::shell::msg::MyMsg_SetDuration));
}
