// What the tool windows' tests share: a message target that records what is posted to
// it, installed as the dialog host's target for the test's lifetime.
#pragma once

#include "gui/KvDialogHost.h"
#include "platform/shell/Messages.h"

#include <QCoreApplication>
#include <QObject>

#include <cstdint>
#include <vector>

namespace kvtest {

class ToolWindowRecorder : public QObject, public KvDialogHost
{
public:
    struct Posted
    {
        uint32_t Msg;
        intptr_t WParam;
        intptr_t LParam;
        bool operator==(const Posted &) const = default;
    };
    std::vector<Posted> Messages;
    QWidget *Parent = nullptr;

    ToolWindowRecorder() : FInstalled(this) {}

    QWidget *ParentWindow() const override { return Parent; }
    TVyx4SimpleBuffer *CurrentModel() const override { return nullptr; }
    QObject *MessageTarget() const override { return const_cast<ToolWindowRecorder *>(this); }

    // Delivers what was posted and hands it over, emptying the record.
    std::vector<Posted> Take()
    {
        QCoreApplication::sendPostedEvents(this);
        std::vector<Posted> taken;
        taken.swap(Messages);
        return taken;
    }

    bool event(QEvent *AEvent) override
    {
        if (AEvent->type() != plat::shell::UserMessageEvent::EventType())
            return QObject::event(AEvent);
        const auto *m = static_cast<plat::shell::UserMessageEvent *>(AEvent);
        Messages.push_back({m->Msg, m->WParam, m->LParam});
        return true;
    }

private:
    KvScopedDialogHost FInstalled;
};

} // namespace kvtest
