#include "shell/KvMainKeyRouter.h"

#include "platform/shell/Keyboard.h"
#include "shell/frmVyx4Main.Keys.h"
#include "shell/frmVyx4Main.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

KvMainKeyRouter::KvMainKeyRouter(TFormVyx4Main &AForm) : Form(AForm)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

KvMainKeyRouter::~KvMainKeyRouter()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool KvMainKeyRouter::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() != QEvent::KeyPress || !AWatched->isWidgetType())
        return false;
    auto *receiver = static_cast<QWidget *>(AWatched);
    if (receiver->window() != &Form)
        return false;
    auto *key = static_cast<QKeyEvent *>(AEvent);
    const LastKey now{AEvent, key->timestamp(), key->key(), int(key->modifiers())};
    const bool bSameEvent = now.Event == FLast.Event && now.Timestamp == FLast.Timestamp && now.Key == FLast.Key &&
                            now.Modifiers == FLast.Modifiers;
    if (bSameEvent && FLastReceiver && receiver != FLastReceiver && receiver->isAncestorOf(FLastReceiver))
        return false;
    FLast = now;
    FLastReceiver = receiver;

    uint16_t vk = TQvABCSynRichEdit::VirtualKeyOf(key->key());
    if (vk == 0)
        return false;
    Form.Keys().FormKeyDown(vk, plat::shell::ShiftStateFromModifiers(key->modifiers()));
    if (vk != 0)
        return false;
    key->accept();
    return true;
}
