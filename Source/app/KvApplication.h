// The program's application object: what escapes an event handler as an exception reaches
// one handler instead of ending the program, SIGTERM or SIGINT become the terminate
// message of the main window, delivered on the GUI thread, and a paste from a clipboard
// without text never reaches a text control (controls/KvPasteGuard.h). Qt's own dialogs and
// standard buttons speak the interface's Chinese.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QSocketNotifier;

class TKvApplication : public QApplication
{
public:
    // The exception's message and its stack text (empty: C++ gives none).
    using TExceptionHandler = std::function<void(const QString &AMessage, const QString &AStackText)>;

    TKvApplication(int &argc, char **argv);
    ~TKvApplication() override;

    bool notify(QObject *AReceiver, QEvent *AEvent) override;

    // Qt's translations of its own dialogs and standard buttons (file and print dialogs,
    // 确定 / 取消 / 是 / 否 …), from Qt's translations folder. False, and English buttons,
    // when they are not installed: the program runs on without them.
    static bool InstallQtTranslations();

    // Without a handler an escaped exception is dropped after a line on stderr.
    void SetExceptionHandler(TExceptionHandler AHandler) { FExceptionHandler = std::move(AHandler); }
    // What an exception that escaped a handler says.
    static QString ExceptionMessage(const std::exception_ptr &AException);

    // SIGTERM and SIGINT post the terminate message (1115) to ATarget from now on; a null
    // target gives the signals back their default action.
    void SetTerminateTarget(QObject *ATarget);

private:
    TExceptionHandler FExceptionHandler;
    QPointer<QObject> FTerminateTarget;
    std::unique_ptr<QSocketNotifier> FSignalNotifier;
    bool FbInHandler = false;

    void OnSignalPipe();
};
