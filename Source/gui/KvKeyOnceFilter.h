// A window's key preview: an application event filter that hands every key press meant
// for a widget of one window to a handler before any control sees it, once per press.
// A key press the focused control leaves unused travels on to its parents, and the
// filter sees it again for each: the handler runs only for its first receiver. When
// the handler takes the key (returns true) no control gets it. The main window's key
// router is built on it; dialogs that preview their keys use it too.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QEvent;
class QKeyEvent;
class QWidget;

class KvKeyOnceFilter : public QObject
{
public:
    // True: the key is taken and reaches no control.
    using THandler = std::function<bool(QWidget &AReceiver, QKeyEvent &AKey)>;

    // Installs itself on the application; removed again when destroyed.
    KvKeyOnceFilter(QWidget &AWindow, THandler AHandler);
    ~KvKeyOnceFilter() override;
    KvKeyOnceFilter(const KvKeyOnceFilter &) = delete;
    KvKeyOnceFilter &operator=(const KvKeyOnceFilter &) = delete;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    QWidget &FWindow;
    THandler FHandler;
    struct TLastKey
    {
        const QEvent *Event = nullptr;
        quint64 Timestamp = 0;
        int Key = 0;
        int Modifiers = 0;
    };
    TLastKey FLast;
    struct TRepeat
    {
        const QEvent *Event = nullptr;
        const QObject *Receiver = nullptr;
    };
    TRepeat FRepeat;
    QPointer<QWidget> FLastReceiver;
};
