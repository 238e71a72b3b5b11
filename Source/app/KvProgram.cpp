#include "app/KvProgram.h"

#include "app/KvApplication.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "model/KvEngineState.h"
#include "platform/print/PrinterPrintTarget.h"
#include "shell/frmVyx4Main.AutoSave.h"
#include "shell/frmVyx4Main.Lifecycle.h"
#include "shell/frmVyx4Main.Messages.h"
#include "shell/frmVyx4Main.h"
#include "tools/windows/DataModule_ImageList.h"
#include "tools/windows/frmVyx4FloatTool.h"
#include "tools/windows/frmVyx4TaoDiTool.h"

#include <QBuffer>
#include <QImageReader>
#include <QScreen>

#include <future>

namespace {

std::future<void> &KvProgram_ImagePluginsLoaded()
{
    static std::future<void> loaded;
    return loaded;
}

// The first image read from a file (the menu bar's own arrow is among the first) loads every
// image format plugin, with the libraries they need, to ask each whether it reads the
// format. A read of nothing on a thread of its own does it while the window is built; the
// plugins end up in the main thread as if it had loaded them.
void KvProgram_StartLoadingImagePlugins()
{
    KvProgram_ImagePluginsLoaded() = std::async(std::launch::async, [] {
        QBuffer nothing;
        nothing.open(QIODevice::ReadOnly);
        QImageReader reader(&nothing, QByteArrayLiteral("png"));
        (void)reader.canRead();
    });
}

} // namespace

void KvProgram_SetApplicationInfo()
{
    QApplication::setApplicationName(QStringLiteral("Kelvora"));
    QApplication::setApplicationVersion(QStringLiteral(KV_VERSION));
}

std::unique_ptr<TFormVyx4Main> KvProgram_CreateMainWindow(TKvApplication &AApp, const QStringList &AArguments)
{
    KvProgram_SetApplicationInfo();
    KvProgram_StartLoadingImagePlugins();

    // The default zoom follows the screen, which must be known before the options load.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        TrecVyx4ApplicationOptions_General::SetPrimaryScreen(screen->size().width(),
                                                               float(screen->logicalDotsPerInch()));
    // Every process-wide record at its start-up state (catalogues, hints, options).
    KvResetEngineState();
    // Printing goes to the system's printer; tests and exports install targets of their own.
    plat::print::PrintTarget_SetCurrent(std::make_shared<plat::print::PrinterPrintTarget>());

    // The forms in their order: the image lists the windows draw their buttons from, the
    // main window, the floating tool window (hidden until the first activation restores it),
    // the ocarina tool window (hidden until the main window shows it).
    if (!DataModule_ImageList())
        new TDataModule_ImageList(&AApp);
    std::unique_ptr<TFormVyx4Main> form = MainForm_Create(AArguments);
    TFormVyx4Main *f = form.get();
    TVyx4FormFloatTool *floatTool = FloatTool_Create(f);
    floatTool->KeySink = [f](uint16_t AKey, TShiftState AShift) { f->Messages().MySendKey(AKey, AShift); };
    TaoDiTool_Create(f);
    AApp.SetExceptionHandler(
        [f](const QString &AMessage, const QString &AStack) { f->AutoSave().AppExceptionEvent(AMessage, AStack); });
    AApp.SetTerminateTarget(f);
    form->show();
    // The first document loads at the first activation; without a window manager (a bare
    // X server) nobody else would give the window the focus.
    form->activateWindow();
    return form;
}

int KvProgram_Run(TKvApplication &AApp, std::unique_ptr<TFormVyx4Main> AForm)
{
    const int rc = QApplication::exec();
    if (KvProgram_ImagePluginsLoaded().valid())
        KvProgram_ImagePluginsLoaded().wait();
    AApp.SetTerminateTarget(nullptr);
    AApp.SetExceptionHandler({});
    AForm.reset();
    return rc;
}
