// The parts of TQvMyUtilsWindows that need widgets: message boxes, messages after
// failed shell calls, the printer and the list of top-level windows.
#include "core/widgets/MyUtils.Windows.Widgets.h"

#include "platform/print/PrinterSetup.h"
#include "platform/shell/Shell.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrinter>
#include <QWidget>

namespace {

// A function-local static is built on the first call, so a handler can be set even while other
// globals are still being constructed. The reference lets SetMessageBoxHandler write the same
// object that ShowBox reads.
TQvMessageBoxHandler &Handler()
{
    static TQvMessageBoxHandler handler;
    return handler;
}

// The program's texts break lines with CR LF; the box shows them as lines.
QString DisplayText(QString AText)
{
    // The pair goes first: replacing the single CR before it would turn one CR LF into two line
    // breaks.
    AText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    AText.replace(u'\r', u'\n');
    return AText;
}

// The common path of the message boxes here. A handler is asked first, before the application
// check, so it also answers without a QApplication, and it gets title and text unchanged: CR LF
// still inside, an empty title still empty.
bool ShowBox(TQvMessageBoxKind AKind, const QString &ATitle, const QString &AText)
{
    if (auto &h = Handler())
        return h(AKind, ATitle, AText);
    // Without a widget application no box can be built, so the answer is the same as for Cancel or
    // No.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(ATitle.isEmpty() ? QApplication::applicationDisplayName() : ATitle);
    box.setText(DisplayText(AText));
    // The default format guesses, and would render text that looks like markup instead of showing
    // it literally.
    box.setTextFormat(Qt::PlainText);
    switch (AKind) {
    case mbkOK:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case mbkOKCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case mbkYesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    }
    // Closing a box that has only the Ok button counts as pressing it, so mbkOK still gives true.
    const int r = box.exec();
    return r == QMessageBox::Ok || r == QMessageBox::Yes;
}

// Each entry ends with CR LF, the last one too: {"a", "b"} gives "a\r\nb\r\n", and an empty list
// gives an empty text.
QString Lines(const QStringList &AList)
{
    QString text;
    for (const QString &s : AList)
        text += s + QStringLiteral("\r\n");
    return text;
}

} // namespace

void TQvMyUtilsWindows::SetMessageBoxHandler(TQvMessageBoxHandler AHandler)
{
    Handler() = std::move(AHandler);
}

bool TQvMyUtilsWindows::MyOkCancelBox(const QString &sMsg, const QString &sTitle)
{
    return ShowBox(mbkOKCancel, sTitle, sMsg);
}

bool TQvMyUtilsWindows::MyYesNoBox(const QString &sMsg, const QString &sTitle)
{
    return ShowBox(mbkYesNo, sTitle, sMsg);
}

void TQvMyUtilsWindows::MyMessageBox_OK(const QString &sMsg, const QString &sTitle)
{
    ShowBox(mbkOK, sTitle, sMsg);
}

void TQvMyUtilsWindows::MyMultilineMessageBox_OK(const QString &sTitle, const QStringList &strList)
{
    ShowBox(mbkOK, sTitle, Lines(strList));
}

bool TQvMyUtilsWindows::MyMultilineMessageBox_YesNo(const QString &sTitle, const QStringList &strList)
{
    return ShowBox(mbkYesNo, sTitle, Lines(strList));
}

// bShowMessage only decides whether a failure is explained; the result is false either way.
bool TQvMyUtilsWindows::MyShellExec_CharMap(bool bShowMessage)
{
    if (plat::shell::Shell_StartCharMap())
        return true;
    if (bShowMessage)
        ShowBox(mbkOK, QString(),
                QStringLiteral("本机没有安装字符映射程序。\r\n\r\n"
                               "请先安装 gucharmap、gnome-characters 或 kcharselect 当中的一个，再使用此功能。"));
    return false;
}

bool TQvMyUtilsWindows::MyShellExec_EudcEdit(bool bShowMessage)
{
    // There is no private-character editor on this platform: say so, not that one is missing.
    if (bShowMessage)
        ShowBox(mbkOK, QString(),
                QStringLiteral("本系统没有造字程序，无法自造字符。\r\n\r\n"
                               "需要特殊字符时，可用「字符映射程序…」在已安装的字体中查找，复制后粘贴到文字中。"));
    return false;
}

// False means that the user declined the warning or that the shell could not open the address.
// Unlike the folder call below, a failed opening shows no message here.
bool TQvMyUtilsWindows::MyVisitURL(const QString &AUrl, bool bWith360Warning)
{
    if (bWith360Warning) {
        const QString text = QStringLiteral("即将通过默认浏览器访问下列网址：") + QStringLiteral("\r\n") + AUrl
                             + QStringLiteral("\r\n\r\n")
                             + QStringLiteral("这是官方网页或者其他正规网页，请放心访问。如果被360等安全软件误报为可疑操作，请选择允许或者信任。");
        if (!ShowBox(mbkOKCancel, QStringLiteral("警告"), text))
            return false;
    }
    return plat::shell::Shell_OpenUrl(AUrl);
}

// Opens the folder itself. An empty path, a missing one or the path of a file ends in the second
// message; a folder that the shell cannot open ends in the first.
bool TQvMyUtilsWindows::OpenExeplorerAndSelectFolder(const QString &APath, bool bShowErrorMessage)
{
    if (!APath.isEmpty() && QFileInfo(APath).isDir()) {
        if (plat::shell::Shell_OpenFolder(APath))
            return true;
        if (bShowErrorMessage)
            ShowBox(mbkOK, QString(),
                    QStringLiteral("打开文件夹失败，原因可能是本机没有安装文件管理器，或者没有设置打开文件夹的默认程序：")
                        + QStringLiteral("\r\n") + APath);
        return false;
    }
    if (bShowErrorMessage)
        ShowBox(mbkOK, QString(), QStringLiteral("文件夹不存在：") + QStringLiteral("\r\n") + APath);
    return false;
}

bool TQvMyUtilsWindows::SetPrinterPaperSize(float PaperWidth, float PaperHeight)
{
    return SetPrinterPaperSize(plat::print::Printer(), PaperWidth, PaperHeight);
}

// Turns the size into a paper description first, then applies that to the printer; the result is
// that of the second step.
bool TQvMyUtilsWindows::SetPrinterPaperSize(QPrinter &APrinter, float PaperWidth, float PaperHeight)
{
    return plat::print::PrinterPaper_Apply(APrinter, plat::print::PrinterPaper_FromSize(PaperWidth, PaperHeight));
}

// The pointers stay owned by the application and dangle once a window is deleted, so use the list
// at once. Hidden windows can be in it too.
std::vector<QWidget *> TQvMyUtilsWindows::GetAllWindowHandle(const QString &AClassName)
{
    std::vector<QWidget *> result;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return result;
    // className() is a plain char string, so the name is converted once before the loop. The match
    // is exact: a subclass with its own meta-object is not found under its base's name, and a
    // class without Q_OBJECT reports its nearest base that has one.
    const QByteArray name = AClassName.toLatin1();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isWindow() && name == w->metaObject()->className())
            result.push_back(w);
    return result;
}
