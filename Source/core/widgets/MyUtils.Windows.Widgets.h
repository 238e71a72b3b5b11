// TQvMyUtilsWindows, the widget part: message boxes, the shell calls that report a
// failure in a message box, the printer's paper and the program's top-level windows.
// They need a QApplication and are defined in the widget helpers library
// (kv_core_widgets); only the GUI includes this header.
#pragma once

#include "core/MyUtils.Windows.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QPrinter;
class QWidget;

// Which buttons a message box offers.
enum TQvMessageBoxKind : uint8_t { mbkOK, mbkOKCancel, mbkYesNo };

// Answers a message box instead of showing it (tests): returns true for OK or Yes.
using TQvMessageBoxHandler = std::function<bool(TQvMessageBoxKind AKind, const QString &ATitle, const QString &AText)>;

namespace TQvMyUtilsWindows {

// --- message boxes. True for OK or Yes.
bool MyOkCancelBox(const QString &sMsg, const QString &sTitle);
bool MyYesNoBox(const QString &sMsg, const QString &sTitle);
void MyMessageBox_OK(const QString &sMsg, const QString &sTitle);
void MyMultilineMessageBox_OK(const QString &sTitle, const QStringList &strList);
bool MyMultilineMessageBox_YesNo(const QString &sTitle, const QStringList &strList);
// Replaces the real boxes (tests); an empty handler restores them.
void SetMessageBoxHandler(TQvMessageBoxHandler AHandler);

// --- the desktop shell, reporting a failure in a message box when asked
bool MyShellExec_CharMap(bool bShowMessage);
bool MyShellExec_EudcEdit(bool bShowMessage);
bool MyVisitURL(const QString &AUrl, bool bWith360Warning);
bool OpenExeplorerAndSelectFolder(const QString &APath, bool bShowErrorMessage);

// --- the printer: the current printer's paper for a page size in mm.
bool SetPrinterPaperSize(float PaperWidth, float PaperHeight);
bool SetPrinterPaperSize(QPrinter &APrinter, float PaperWidth, float PaperHeight);

// --- the program's own top-level windows of a class (the class name of their
// meta-object), in the application's order.
std::vector<QWidget *> GetAllWindowHandle(const QString &AClassName);

} // namespace TQvMyUtilsWindows
