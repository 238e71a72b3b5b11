/*
 * Holds one pointer to the installed host and forwards requests to it, looking it up afresh on
 * each call, so a swapped host takes effect at once.
 */
#include "gui/KvDialogHost.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace {

KvDialogHost *&DialogHost_Current()
{
    // The pointer does not own the host: whoever installs one must take it down before destroying
    // it.
    static KvDialogHost *host = nullptr;
    return host;
}

} // namespace

KvDialogHost *KvGetDialogHost()
{
    return DialogHost_Current();
}

KvDialogHost *KvSetDialogHost(KvDialogHost *AHost)
{
    KvDialogHost *previous = DialogHost_Current();
    DialogHost_Current() = AHost;
    return previous;
}

QWidget *KvDialogParent()
{
    const KvDialogHost *host = KvGetDialogHost();
    return host ? host->ParentWindow() : nullptr;
}

TVyx4SimpleBuffer *KvCurrentModel()
{
    const KvDialogHost *host = KvGetDialogHost();
    return host ? host->CurrentModel() : nullptr;
}

bool KvPostToHost(QEvent *AEvent)
{
    const KvDialogHost *host = KvGetDialogHost();
    QObject *target = host ? host->MessageTarget() : nullptr;
    if (!target || !AEvent) {
        // Ownership passes on both paths, so the event must come from new; deleting a null one
        // does nothing.
        delete AEvent;
        return false;
    }
    QCoreApplication::postEvent(target, AEvent);
    return true;
}

void KvRedrawMainWindow()
{
    if (KvDialogHost *host = KvGetDialogHost())
        host->RedrawMainWindow();
}
