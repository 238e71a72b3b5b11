// TQvMyUtilsWindows: shell and window helpers (modifier keys, relative-time texts,
// message boxes, opening documents and web pages, the printer's paper, the
// document-type association, clipboard file names, file times, file search and
// file-name validation).
//
// The functions marked [widgets] need a QApplication and are defined in the widget
// helpers library (kv_core_widgets); the engine must not call them.
#pragma once

#include "platform/shell/DateTime.h"
#include "platform/shell/Keyboard.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPrinter;
class QWidget;

// Which buttons a message box offers.
enum TQvMessageBoxKind : uint8_t { mbkOK, mbkOKCancel, mbkYesNo };

// Answers a message box instead of showing it (tests): returns true for OK or Yes.
using TQvMessageBoxHandler = std::function<bool(TQvMessageBoxKind AKind, const QString &ATitle, const QString &AText)>;

struct TQvMyUtilsWindows
{
    // --- keyboard
    static TShiftState GetShiftState();
    static TShiftState GetShiftStateFromInteger(int32_t ABits);

    // --- relative time texts. The overloads with ANow compare with that moment.
    static QString Time_DisplayDaySpan(TDateTime ATime);
    static QString Time_DisplayDaySpan(TDateTime ATime, TDateTime ANow);
    static QString Time_DisplayMinuteSpan(TDateTime ATime);
    static QString Time_DisplayMinuteSpan(TDateTime ATime, TDateTime ANow);

    // --- message boxes [widgets]. True for OK or Yes.
    static bool MyOkCancelBox(const QString &sMsg, const QString &sTitle);
    static bool MyYesNoBox(const QString &sMsg, const QString &sTitle);
    static void MyMessageBox_OK(const QString &sMsg, const QString &sTitle);
    static void MyMultilineMessageBox_OK(const QString &sTitle, const QStringList &strList);
    static bool MyMultilineMessageBox_YesNo(const QString &sTitle, const QStringList &strList);
    // Replaces the real boxes (tests); an empty handler restores them.
    static void SetMessageBoxHandler(TQvMessageBoxHandler AHandler);

    // --- the desktop shell
    // Opens a document, folder or URL with its default program; true when started.
    static bool MyShellExecute(const QString &FileName, const QString &Params = QString());
    static bool MyShellExec_CharMap(bool bShowMessage);  // [widgets]
    static bool MyShellExec_EudcEdit(bool bShowMessage); // [widgets]
    static bool MyVisitURL(const QString &AUrl, bool bWith360Warning);                   // [widgets]
    static bool OpenExeplorerAndSelectFolder(const QString &APath, bool bShowErrorMessage); // [widgets]

    // --- the printer [widgets]: the current printer's paper for a page size in mm.
    static bool SetPrinterPaperSize(float PaperWidth, float PaperHeight);
    static bool SetPrinterPaperSize(QPrinter &APrinter, float PaperWidth, float PaperHeight);

    // --- the program's own top-level windows of a class (the class name of their
    // meta-object), in the application's order [widgets].
    static std::vector<QWidget *> GetAllWindowHandle(const QString &AClassName);

    // --- the document-type association (freedesktop MIME package and desktop entry).
    // Method 2 the current user, 0 and 1 the whole machine.
    static bool SetFileAssociate(const QString &FileExt, const QString &FileType, const QString &FileDescription,
                                 const QString &MIMEType, const QString &ExeName, int Method);
    // True only when no association files of ours remain in any place and the user's
    // default-application choice is gone.
    static bool DeleteFileAssociate(const QString &FileExt, const QString &FileType);
    static bool DeleteRegKey_FileExts(const QString &FileExt);

    // --- files
    static QString GetFileNameFromClipboard();
    // The last-write time in local time; false when it cannot be read.
    static bool GetFileEditTime(const QString &FileName, TDateTime &AEditTime);
    // Files under Path (searched recursively, sub-folder files at the place the
    // sub-folder is met) whose extension is FileExt, case ignored; ".*" lists all.
    static QStringList FindFileType(const QString &Path, const QString &FileExt);
    static bool IsValidFileName(const QString &fileName);
};

// Lowers every UTF-16 code unit of Text by the amount by which stored link texts were
// raised (EncDec_RaiseCharCodes).
QString EncDec_ShiftCharCodes(const QString &Text);
QString EncDec_RaiseCharCodes(const QString &Text);
