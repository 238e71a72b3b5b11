#include "app/KvApplication.h"

#include "controls/KvPasteGuard.h"
#include "platform/shell/Messages.h"

#include <QLibraryInfo>
#include <QSocketNotifier>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The self-pipe: a signal handler may only write a byte; the GUI thread reads it.
int KvApplication_SignalPipe[2] = {-1, -1};

extern "C" void KvApplication_OnSignal(int ASignal)
{
    const unsigned char byte = static_cast<unsigned char>(ASignal);
    if (KvApplication_SignalPipe[1] >= 0)
        (void)!::write(KvApplication_SignalPipe[1], &byte, 1);
}

void KvApplication_SetSignalAction(void (*AHandler)(int))
{
    struct sigaction action = {};
    action.sa_handler = AHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// Qt's Chinese, less the font styles: Qt reads a style back from its name, and the Chinese
// "粗斜体" reads as neither bold nor italic, so the font dialog would hand back a bold
// italic face as a plain one. The style names stay English.
class KvApplication_QtTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;
    QString translate(const char *AContext, const char *ASourceText, const char *ADisambiguation,
                      int AN) const override
    {
        if (qstrcmp(AContext, "QFontDatabase") == 0)
            return QString();
        return QTranslator::translate(AContext, ASourceText, ADisambiguation, AN);
    }
};

} // namespace

TKvApplication::TKvApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // Every text control of every window and dialog, the tests' too.
    KvPasteGuard_Install(*this);
    InstallQtTranslations();
}

bool TKvApplication::InstallQtTranslations()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    // The interface is Chinese whatever the system's language is.
    auto translator = std::make_unique<KvApplication_QtTranslator>(app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator.get()))
        return false;
    translator.release(); // owned by the application from now on
    return true;
}

TKvApplication::~TKvApplication()
{
    SetTerminateTarget(nullptr);
}

QString TKvApplication::ExceptionMessage(const std::exception_ptr &AException)
{
    try {
        std::rethrow_exception(AException);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

bool TKvApplication::notify(QObject *AReceiver, QEvent *AEvent)
{
    try {
        return QApplication::notify(AReceiver, AEvent);
    } catch (...) {
        const QString message = ExceptionMessage(std::current_exception());
        // An exception thrown by the handler itself (its message box runs an event loop)
        // is not handed to it again.
        if (!FExceptionHandler || FbInHandler) {
            std::fprintf(stderr, "Kelvora: unhandled exception: %s\n", message.toLocal8Bit().constData());
            return false;
        }
        FbInHandler = true;
        try {
            FExceptionHandler(message, QString());
        } catch (...) {
            std::fprintf(stderr, "Kelvora: the exception handler failed: %s\n", message.toLocal8Bit().constData());
        }
        FbInHandler = false;
        return false;
    }
}

void TKvApplication::SetTerminateTarget(QObject *ATarget)
{
    FTerminateTarget = ATarget;
    if (!ATarget) {
        if (FSignalNotifier) {
            KvApplication_SetSignalAction(SIG_DFL);
            FSignalNotifier.reset();
            ::close(KvApplication_SignalPipe[0]);
            ::close(KvApplication_SignalPipe[1]);
            KvApplication_SignalPipe[0] = KvApplication_SignalPipe[1] = -1;
        }
        return;
    }
    if (FSignalNotifier)
        return;
    if (::pipe2(KvApplication_SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        KvApplication_SignalPipe[0] = KvApplication_SignalPipe[1] = -1;
        return;
    }
    FSignalNotifier = std::make_unique<QSocketNotifier>(KvApplication_SignalPipe[0], QSocketNotifier::Read);
    QObject::connect(FSignalNotifier.get(), &QSocketNotifier::activated, this, [this] { OnSignalPipe(); });
    KvApplication_SetSignalAction(&KvApplication_OnSignal);
}

void TKvApplication::OnSignalPipe()
{
    unsigned char bytes[16];
    bool bAny = false;
    while (::read(KvApplication_SignalPipe[0], bytes, sizeof bytes) > 0)
        bAny = true;
    if (bAny && FTerminateTarget)
        plat::shell::PostUserMessage(FTerminateTarget, plat::shell::msg::MyMsg_Terminate);
}
