#include "gui/KvKeyOnceFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace {
// Counts the filters ever made, so a handler can be seen to have made one.
quint64 KeyOnceFilter_Made = 0;
} // namespace

KvKeyOnceFilter::KvKeyOnceFilter(QWidget &AWindow, THandler AHandler) : FWindow(AWindow), FHandler(std::move(AHandler))
{
    ++KeyOnceFilter_Made;
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

KvKeyOnceFilter::~KvKeyOnceFilter()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool KvKeyOnceFilter::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // The application walks its filters by position, and a filter installed goes first:
    // when the handler opened a dialog that previews its keys, this filter stood one
    // place further on when the handler returned, and the same delivery comes here again
    // at once. That second call is no new press.
    const bool bRepeat = FRepeat.Event == AEvent && FRepeat.Receiver == AWatched;
    FRepeat = {};
    if (bRepeat)
        return false;
    if (AEvent->type() != QEvent::KeyPress || !AWatched->isWidgetType())
        return false;
    auto *receiver = static_cast<QWidget *>(AWatched);
    if (receiver->window() != &FWindow)
        return false;
    auto *key = static_cast<QKeyEvent *>(AEvent);
    // The same event object may be reused for a later press, so the press is told by its
    // time stamp, key and modifiers too, and its travel by the receivers being ancestors.
    const TLastKey now{AEvent, key->timestamp(), key->key(), int(key->modifiers())};
    const bool bSameEvent = now.Event == FLast.Event && now.Timestamp == FLast.Timestamp && now.Key == FLast.Key &&
                            now.Modifiers == FLast.Modifiers;
    if (bSameEvent && FLastReceiver && receiver != FLastReceiver && receiver->isAncestorOf(FLastReceiver))
        return false;
    FLast = now;
    FLastReceiver = receiver;
    if (!FHandler)
        return false;
    const quint64 made = KeyOnceFilter_Made;
    if (!FHandler(*receiver, *key)) {
        if (made != KeyOnceFilter_Made)
            FRepeat = {AEvent, AWatched};
        return false;
    }
    key->accept();
    return true;
}
