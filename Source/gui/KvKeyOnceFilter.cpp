#include "gui/KvKeyOnceFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

KvKeyOnceFilter::KvKeyOnceFilter(QWidget &AWindow, THandler AHandler) : FWindow(AWindow), FHandler(std::move(AHandler))
{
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
    if (!FHandler || !FHandler(*receiver, *key))
        return false;
    key->accept();
    return true;
}
