/*
 * Carries numbered messages to a QObject as one registered Qt event type, either queued as a heap
 * event that Qt deletes or delivered at once from the stack, with the accepted flag as the answer.
 */
#include "platform/shell/Messages.h"

#include <QCoreApplication>

#include <utility>

namespace plat::shell {

UserMessageEvent::UserMessageEvent(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam, std::any APayload)
    : QEvent(EventType()), Msg(AMsg), WParam(AWParam), LParam(ALParam), Payload(std::move(APayload))
{
}

QEvent::Type UserMessageEvent::EventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

bool PostUserMessage(QObject *ATarget, uint32_t AMsg, intptr_t AWParam, intptr_t ALParam, std::any APayload)
{
    if (!ATarget)
        return false;
    QCoreApplication::postEvent(ATarget, new UserMessageEvent(AMsg, AWParam, ALParam, std::move(APayload)));
    return true;
}

bool SendUserMessage(QObject *ATarget, uint32_t AMsg, intptr_t AWParam, intptr_t ALParam, std::any APayload)
{
    if (!ATarget)
        return false;
    UserMessageEvent e(AMsg, AWParam, ALParam, std::move(APayload));
    // A QEvent starts out accepted; with the flag cleared first, true comes back only if delivery
    // accepts it.
    e.setAccepted(false);
    QCoreApplication::sendEvent(ATarget, &e);
    return e.isAccepted();
}

} // namespace plat::shell
