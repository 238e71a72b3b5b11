// The main window's key preview: an application event filter that hands every key press
// meant for a widget of the main window to the window's key handler before any control
// sees it, and keeps the key from the control when the handler took it (set it to 0).
// Keys the handler knows no virtual-key code for go straight on.
#pragma once

#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;
class TFormVyx4Main;

class KvMainKeyRouter : public QObject
{
public:
    // Installs itself on the application; removed again when destroyed.
    explicit KvMainKeyRouter(TFormVyx4Main &AForm);
    ~KvMainKeyRouter() override;
    KvMainKeyRouter(const KvMainKeyRouter &) = delete;
    KvMainKeyRouter &operator=(const KvMainKeyRouter &) = delete;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    TFormVyx4Main &Form;
    // A key press the focused control leaves unused travels on to its parents, and the
    // filter sees it again for each: the handler runs only for its first receiver.
    struct LastKey
    {
        const QEvent *Event = nullptr;
        quint64 Timestamp = 0;
        int Key = 0;
        int Modifiers = 0;
    };
    LastKey FLast;
    QPointer<QWidget> FLastReceiver;
};
