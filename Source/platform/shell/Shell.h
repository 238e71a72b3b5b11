// Starting documents, folders, web pages and helper programs through the desktop.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace plat::shell {

// Opens a document, folder or URL with the desktop's default program. AParams are
// passed only when AFileName is itself an executable program. True when a launcher
// was started (it does not tell whether the program later succeeds).
bool Shell_Open(const QString &AFileName, const QString &AParams = QString());

// Opens a local document with the desktop's viewer for its type through xdg-open. False,
// with nothing started, when the file does not exist, xdg-open is not installed or no
// program is set for the file's type (xdg-mime names none): xdg-open would only tell that
// by its exit status, after the call has returned.
bool Shell_OpenDocument(const QString &AFileName);

// Opens a web address (a scheme-less text is taken as http).
bool Shell_OpenUrl(const QString &AUrl);

// Opens the folder in the desktop's file manager. False, with nothing started, when the
// folder does not exist, xdg-open is not installed or no program is set for folders (the
// look-up of Shell_OpenDocument).
bool Shell_OpenFolder(const QString &AFolder);

// Starts the first installed character map (gucharmap, gnome-characters, kcharselect).
bool Shell_StartCharMap();

// Tests replace the desktop's opener; an empty function restores it.
void Shell_SetOpenUrlHandler(std::function<bool(const QUrl &)> AHandler);
// Tests replace the detached program starter; an empty function restores it.
void Shell_SetStartProgramHandler(std::function<bool(const QString &, const QStringList &)> AHandler);

} // namespace plat::shell
