// The folder in which every data file of the program lives (options, usage record,
// demo, template, image and userdoc folders). It always ends with "/".
#pragma once

#include <QString>

namespace plat::shell {

// Resolved in this order: the environment variable KELVORA_HOME (tests, CI, portable
// set-ups); the executable's folder when it is writable and holds "demo" (a build tree
// or a portable copy); else the per-user data folder ~/.local/share/Kelvora/, created
// when missing.
QString ProgramFolder();

} // namespace plat::shell
