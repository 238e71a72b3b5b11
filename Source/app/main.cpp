// The program's main block: the application object, the forms made at start-up (the
// image lists, the main window and the floating tool window) and the message loop until
// the main window closes or the run is ended.
#include "app/KvApplication.h"
#include "app/KvProgram.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "platform/midi/devices/MidiDevicesInstall.h"
#include "playback/MyUtils.Melody.h"
#include "shell/frmVyx4Main.h"

int main(int argc, char **argv)
{
    TKvApplication app(argc, argv);
    // The built-in synthesizer and the sequencer's ports; the sound font loads once the
    // window has shown its pages. Only the program installs them: the tests and their
    // child processes play into a recording device.
    plat::winmm::MidiDevices_Install();
    // The melody player's advice on a MIDI output that cannot be opened is shown to the
    // user; elsewhere (tests, their child processes) it is only recorded.
    Melody_SetAdviceProc([](const QString &AText) { TQvMyUtilsWindows::MyMessageBox_OK(AText, QString()); });
    std::unique_ptr<TFormVyx4Main> form = KvProgram_CreateMainWindow(app, QApplication::arguments().mid(1));
    const int rc = KvProgram_Run(app, std::move(form));
    // A sound font still loading: its load is stopped and the process waits for the
    // loading thread rather than end under it.
    plat::winmm::MidiDevices_WaitForLoading();
    return rc;
}
