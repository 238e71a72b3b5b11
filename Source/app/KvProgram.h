// The program's start over the main window: what main does before the message loop, shared
// with the tests that run the program as a child process.
#pragma once

#include <QStringList>

#include <memory>

class TFormVyx4Main;
class TKvApplication;

// The program's name and version (the project's) as the application reports them.
void KvProgram_SetApplicationInfo();

// Process-wide records at their start-up state, printing to the system's printer, the main
// window made with the arguments (without the program's own name), shown and activated;
// escaped exceptions go to its handler and SIGTERM/SIGINT to it as the terminate message.
std::unique_ptr<TFormVyx4Main> KvProgram_CreateMainWindow(TKvApplication &AApp, const QStringList &AArguments);

// The message loop until the main window closes or the run is ended; the window goes
// afterwards. The exit code.
int KvProgram_Run(TKvApplication &AApp, std::unique_ptr<TFormVyx4Main> AForm);
