// File names that a file manager put on the clipboard (copy or cut of files).
#pragma once

#include <QString>
#include <QStringList>

class QMimeData;

namespace plat::shell {

// The local files named in AData: its URL list (text/uri-list), else GNOME's and
// MATE's copied-files lists ("copy\nfile://..."). Non-local URLs are skipped.
QStringList ClipboardFiles_FromMimeData(const QMimeData *AData);

// The first local file on the system clipboard, empty when there is none (also when
// no GUI application runs).
QString ClipboardFiles_First();

} // namespace plat::shell
