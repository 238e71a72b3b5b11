// The program's main block: the program's own process-wide records, the main window
// (the only auto-created form so far; the tool windows join when they exist) and the
// message loop until the main window closes.
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "model/KvEngineState.h"
#include "platform/midi/devices/MidiDevicesInstall.h"
#include "platform/print/PrinterPrintTarget.h"
#include "shell/frmVyx4Main.Lifecycle.h"
#include "shell/frmVyx4Main.h"

#include <QApplication>
#include <QScreen>

#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvora"));

    // The default zoom follows the screen, which must be known before the options load.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        TrecVyx4ApplicationOptions_General::SetPrimaryScreen(screen->size().width(),
                                                               float(screen->logicalDotsPerInch()));
    // Every process-wide record at its start-up state (catalogues, hints, options).
    KvResetEngineState();
    // Printing goes to the system's printer; tests and exports install targets of their own.
    plat::print::PrintTarget_SetCurrent(std::make_shared<plat::print::PrinterPrintTarget>());
    // The built-in synthesizer and the sequencer's ports; the sound font loads meanwhile.
    plat::winmm::MidiDevices_InstallAndStartLoading();

    std::unique_ptr<TFormVyx4Main> form = MainForm_Create(QApplication::arguments().mid(1));
    form->show();
    // The first document loads at the first activation; without a window manager (a bare
    // X server) nobody else would give the window the focus.
    form->activateWindow();
    const int rc = QApplication::exec();
    form.reset();
    return rc;
}
