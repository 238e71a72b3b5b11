// The program folder: every data file of the program (options, usage record, demo,
// template, image and userdoc folders) lives in it. It always ends in "/".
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
//  3. AUserDataFolder (~/.local/share/Kelvora), created when missing and seeded with
//     whatever of "demo", "help", "template" and "image" it lacks from AInstallDataFolder
//     (<prefix>/share/kelvora), plus an empty "userdoc".
// The result ends in "/"; empty only when no folder could be made.
QString ProgramFolder_ResolveFrom(const QString &AKelvoraHome, const QString &AExeFolder,
                                  const QString &AUserDataFolder, const QString &AInstallDataFolder);

// The same with the real environment: $KELVORA_HOME, the executable's folder,
// $XDG_DATA_HOME/Kelvora and <exe>/../share/kelvora.
QString ProgramFolder_Resolve();

// Folder + name joined with "/" (the program's own relative names use "/" as well).
QString ProgramFolder_File(const QString &ARelativeName);

} // namespace plat::shell

using plat::shell::ProgramFolder;
