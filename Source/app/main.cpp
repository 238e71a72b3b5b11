// The program's main block: the application object, the main window (the only
// auto-created form so far; the tool windows join when they exist) and the message loop
// until the main window closes or the run is ended.
#include "app/KvApplication.h"
#include "app/KvProgram.h"
#include "platform/midi/devices/MidiDevicesInstall.h"
#include "shell/frmVyx4Main.h"

int main(int argc, char **argv)
{
    TKvApplication app(argc, argv);
    // The built-in synthesizer and the sequencer's ports; the sound font loads meanwhile.
    // Only the program installs them: the tests and their child processes play into a
    // recording device.
    plat::winmm::MidiDevices_InstallAndStartLoading();
    std::unique_ptr<TFormVyx4Main> form = KvProgram_CreateMainWindow(app, QApplication::arguments().mid(1));
    return KvProgram_Run(app, std::move(form));
}
