// The main window's key preview. Every key meant for a widget of the main window comes
// here once, before any control:
// - in the score tab each key press passes the key filter (a swallowed auto-repeat
//   reaches nothing), goes to Keys().FormKeyDown and its text (or an input method's
//   commit) to FormKeyPress, and never reaches a control; the tab takes every shortcut
//   override, so that no menu shortcut pre-empts the key handlers;
// - in the text tab a key press goes to FormKeyDown and on to the editor unless it was
//   taken; only the text tab's own keys (F1, Ctrl+/, Ctrl+Tab) are taken from shortcuts;
// - a release that is not an auto-repeat goes to FormKeyUp;
// - a key no handler row met (score tab) or the editor left unused (text tab) runs the
//   main menu's item of that key.
#pragma once

#include "gui/KvKeyOnceFilter.h"

#include <QPointer>

class TFormVyx4Main;

class KvMainKeyRouter : public KvKeyOnceFilter
{
public:
    explicit KvMainKeyRouter(TFormVyx4Main &AForm);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    TFormVyx4Main &FForm;
    // The release being handed on to the parents of its receiver, handled once.
    const QEvent *FLastRelease = nullptr;
    quint64 FLastReleaseTime = 0;
    QPointer<QWidget> FLastReleaseReceiver;
    // The last press the text tab's editor left unused, handed to the main menu once.
    const QEvent *FLastUnused = nullptr;
    quint64 FLastUnusedTime = 0;

    bool KeyPress(QKeyEvent &AKey);
    bool KeyRelease(QWidget &AReceiver, QKeyEvent &AKey);
    // Characters typed, handed to FormKeyPress one by one.
    void TypeChars(const QString &AText);
};
