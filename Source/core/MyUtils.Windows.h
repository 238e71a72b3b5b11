// TQvMyUtilsWindows: shell helpers (modifier keys, relative-time texts, opening
// documents, the document-type association, clipboard file names, file times, file
// search and file-name validation).
//
// This header is the engine's part. The functions that need a QApplication (message
// boxes, the shell calls that report failures in a box, the printer, the program's
// windows) are declared in core/widgets/MyUtils.Windows.Widgets.h and defined in the
// widget helpers library (kv_core_widgets). TQvMyUtilsWindows is a namespace so that
// both headers add to it.
#pragma once

#include "platform/shell/DateTime.h"
#include "platform/shell/Keyboard.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace TQvMyUtilsWindows {

// --- keyboard
TShiftState GetShiftState();
TShiftState GetShiftStateFromInteger(int32_t ABits);

// --- relative time texts. The overloads with ANow compare with that moment.
QString Time_DisplayDaySpan(TDateTime ATime);
QString Time_DisplayDaySpan(TDateTime ATime, TDateTime ANow);
QString Time_DisplayMinuteSpan(TDateTime ATime);
QString Time_DisplayMinuteSpan(TDateTime ATime, TDateTime ANow);

// --- the desktop shell
// Opens a document, folder or URL with its default program; true when started.
bool MyShellExecute(const QString &FileName, const QString &Params = QString());

// --- the document-type association (freedesktop MIME package and desktop entry).
// Method 2 the current user, 0 and 1 the whole machine.
bool SetFileAssociate(const QString &FileExt, const QString &FileType, const QString &FileDescription,
                      const QString &MIMEType, const QString &ExeName, int Method);
// True only when no association files of ours remain in any place and the user's
// default-application choice is gone.
bool DeleteFileAssociate(const QString &FileExt, const QString &FileType);
bool DeleteRegKey_FileExts(const QString &FileExt);

// --- files
QString GetFileNameFromClipboard();
// The last-write time in local time; false when it cannot be read.
bool GetFileEditTime(const QString &FileName, TDateTime &AEditTime);
// Files under Path (searched recursively, sub-folder files at the place the
// sub-folder is met) whose extension is FileExt, case ignored; ".*" lists all.
QStringList FindFileType(const QString &Path, const QString &FileExt);
bool IsValidFileName(const QString &fileName);

} // namespace TQvMyUtilsWindows

// Lowers every UTF-16 code unit of Text by the amount by which stored link texts were
// raised (EncDec_RaiseCharCodes).
QString EncDec_ShiftCharCodes(const QString &Text);
QString EncDec_RaiseCharCodes(const QString &Text);
