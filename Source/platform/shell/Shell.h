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

// Opens a web address (a scheme-less text is taken as http).
bool Shell_OpenUrl(const QString &AUrl);

// Opens the folder in the file manager.
bool Shell_OpenFolder(const QString &AFolder);

// Starts the first installed character map (gucharmap, gnome-characters, kcharselect).
bool Shell_StartCharMap();

// Tests replace the desktop's opener; an empty function restores it.
void Shell_SetOpenUrlHandler(std::function<bool(const QUrl &)> AHandler);
// Tests replace the detached program starter; an empty function restores it.
void Shell_SetStartProgramHandler(std::function<bool(const QString &, const QStringList &)> AHandler);

} // namespace plat::shell
