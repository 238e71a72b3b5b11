// The two folders of the program's files, each ending in "/":
//  - the program folder holds the user's own files (options, usage record, the marker of
//    a running copy, autosave, recent files, the user's templates, "userdoc");
//  - the installed data folder holds what ships with the program (demo songs, templates,
//    page pictures, help). It is found where the program is installed or built, whatever
//    $KELVORA_HOME says, so that a private program folder never hides the shipped files.
#pragma once

#include <QString>

namespace plat::shell {

// The process-wide program folder. Resolved on first use when nobody set it.
const QString &ProgramFolder();

// Sets it (start-up, tests); a missing trailing "/" is added.
void ProgramFolder_Set(const QString &AFolder);

// Resolves it anew from the environment and the executable's place and sets it.
void ProgramFolder_Reset();

// Where the folder comes from, in order:
//  1. AKelvoraHome when not empty ($KELVORA_HOME: tests, CI, a chosen place);
//  2. AExeFolder when it is writable and holds "demo" or "template" (a build tree or a
//     portable copy);
//  3. AUserDataFolder (~/.local/share/Kelvora), created when missing, with an empty
//     "userdoc".
// The result ends in "/"; empty only when no folder could be made.
QString ProgramFolder_ResolveFrom(const QString &AKelvoraHome, const QString &AExeFolder,
                                  const QString &AUserDataFolder);

// The same with the real environment: $KELVORA_HOME, the executable's folder and
// $XDG_DATA_HOME/Kelvora.
QString ProgramFolder_Resolve();

// Folder + name joined with "/" (the program's own relative names use "/" as well).
QString ProgramFolder_File(const QString &ARelativeName);

// The process-wide installed data folder. Resolved on first use when nobody set it.
const QString &InstalledDataFolder();
// Sets it (tests); a missing trailing "/" is added.
void InstalledDataFolder_Set(const QString &AFolder);
// Resolves it anew from the executable's place and sets it.
void InstalledDataFolder_Reset();
// AExeFolder when it holds "demo" (the build folder, a portable copy), else the
// "share/kelvora" folder of the prefix the executable is installed under
// (<prefix>/bin/kelvora: <prefix>/share/kelvora/).
QString InstalledDataFolder_ResolveFrom(const QString &AExeFolder);
// Folder + name.
QString InstalledDataFolder_File(const QString &ARelativeName);

} // namespace plat::shell

using plat::shell::ProgramFolder;
