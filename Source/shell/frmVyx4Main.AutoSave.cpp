#include "shell/frmVyx4Main.AutoSave.h"

#include "core/KvTextFile.h"
#include "core/MyUtils.Windows.h"
#include "core/Vyx4.Basic.DocOptions.UsageInfo.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "platform/shell/FileTimes.h"
#include "platform/shell/ProgramFolder.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.StatusBar.h"
#include "shell/frmVyx4Main.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QRunnable>
#include <QStringList>
#include <QThreadPool>

#include <exception>

namespace {

// The report's files are written one by one, each on its own: one that fails (a full
// disk, a folder in its place) keeps neither the others nor the message from coming.
template <typename F> bool FormAutoSave_Guarded(F &&AWrite)
{
    try {
        return AWrite();
    } catch (...) {
        return false;
    }
}

// Lines as a text file holds them: every line ended by CR LF, the break at the very end
// not making an empty last line.
QByteArray FormAutoSave_LinesFileBytes(const QString &AText)
{
    QStringList lines = AText.split(QStringLiteral("\r\n"));
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    QString out;
    for (const QString &line : lines)
        out += line + QStringLiteral("\r\n");
    return KvEncodeUtf16LEWithBOM(out);
}

} // namespace

TFormVyx4Main_AutoSave::TFormVyx4Main_AutoSave(TFormVyx4Main &AForm)
    : KvMainConcern(AForm), FWriter(std::make_unique<QThreadPool>())
{
    // One thread takes the copies in the order they came: the newest copy is written last.
    FWriter->setMaxThreadCount(1);
    FWriter->setExpiryTimeout(5000);
    (void)RemoveStaleTemporaries();
}

TFormVyx4Main_AutoSave::~TFormVyx4Main_AutoSave()
{
    // A copy handed over is written before the window goes.
    WaitForWrites();
}

QString TFormVyx4Main_AutoSave::AutoSave_FileName()
{
    return plat::shell::ProgramFolder_File(QStringLiteral("AutoSave.~vyxabc"));
}

bool TFormVyx4Main_AutoSave::WriteDocumentCopy(const QString &AText, const QString &AFileName)
{
    return plat::shell::SaveFileAtomically(AFileName, TVyx4Document::ABCTextToFileBytes(AText));
}

int TFormVyx4Main_AutoSave::RemoveStaleTemporaries()
{
    int removed = 0;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QString &target : {AutoSave_FileName(), UsageInfo_FileName()}) {
        const QFileInfo targetInfo(target);
        const QDir folder = targetInfo.absoluteDir();
        // The atomic write's temporary: the target's name, a dot and six characters.
        const QString pattern = targetInfo.fileName() + QStringLiteral(".??????");
        for (const QFileInfo &temp : folder.entryInfoList({pattern}, QDir::Files | QDir::Hidden | QDir::System)) {
            if (temp.lastModified().toUTC().secsTo(now) < StaleTemporaryAge)
                continue;
            if (QFile::remove(temp.absoluteFilePath()))
                ++removed;
        }
    }
    return removed;
}

void TFormVyx4Main_AutoSave::OnGeneralTimerTick(int32_t ATimerCount)
{
    if (ATimerCount % AutoSaveTicks == 0)
        AutoSaveToFile();
    if (ATimerCount % UsageTicks == 0) {
        UsageInfo_IncTimerCount();
        const TrecVyx4UsageInfo copy = UsageInfo();
        const QString name = UsageInfo_FileName();
        FWriter->start([copy, name] { (void)UsageInfo_SaveToFile(copy, name); });
    }
}

void TFormVyx4Main_AutoSave::AutoSaveToFile()
{
    if (!Form.ABCSynRichEdit)
        return;
    // The text is taken here, on the GUI thread; the writer only encodes and writes it.
    const QString text = Form.Document().GetLinesText();
    const QString name = AutoSave_FileName();
    FWriter->start([text, name] { (void)WriteDocumentCopy(text, name); });
}

void TFormVyx4Main_AutoSave::WaitForWrites()
{
    FWriter->waitForDone();
}

// ---------------------------------------------------------------------------------
// Recovery

bool TFormVyx4Main_AutoSave::OpenAutoSaveFile()
{
    const QString autoSave = AutoSave_FileName();
    if (!QFileInfo::exists(autoSave))
        return false;
    // The copy keeps the autosave's write time, so its age is that of the last autosave.
    const QString copy = TFormVyx4Main_Files::AutoSaveForOpen_FileName();
    (void)plat::shell::CopyFileKeepWriteTime(autoSave, copy);
    Form.Files().LoadFile(copy, QString(), true);
    return true;
}

QString TFormVyx4Main_AutoSave::AutoSaveRecoveredMessage(const QString &AAgeText)
{
    return QStringLiteral("发现程序上次运行时异常退出，已经自动加载了自动保存的文件。\r\n\r\n此文件的保存时间是：") +
           AAgeText + QStringLiteral("\r\n") + QStringLiteral("此文件的文件名称：") +
           QStringLiteral("AutoSaveForOpen.vyxabc") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("如果觉得此文件有用，请立即改名另存一下再继续编辑！\r\n") +
           QStringLiteral("改名另存的操作方法是：点击菜单“文件-->另存为”，或者，直接按快捷键Ctrl+Shift+S");
}

void TFormVyx4Main_AutoSave::ShowAutoSaveRecoveredMessage()
{
    TDateTime written = 0.0;
    QString age;
    if (TQvMyUtilsWindows::GetFileEditTime(TFormVyx4Main_Files::AutoSaveForOpen_FileName(), written))
        age = TQvMyUtilsWindows::Time_DisplayMinuteSpan(written);
    TQvMyUtilsWindows::MyMessageBox_OK(AutoSaveRecoveredMessage(age), QString());
}

bool TFormVyx4Main_AutoSave::mnuOpenAutoSaveFileClick()
{
    // Opening the copy replaces the document: unsaved changes are asked about first.
    if (!Form.Files().CheckIfOpenFileIsModified())
        return false;
    return OpenAutoSaveFile();
}

// ---------------------------------------------------------------------------------
// Exceptions

int32_t &TFormVyx4Main_AutoSave::ExceptionCount()
{
    static int32_t count = 0;
    return count;
}

QString TFormVyx4Main_AutoSave::ExceptionReportMessage(const QString &AMessage, const QString &ATextFile,
                                                       const QString &ADocFile, const QString &AImageFile,
                                                       bool bAccessViolation)
{
    QString text = QStringLiteral("发生如下异常：\r\n%1\r\n\r\n出错的消息已被保存为%2.\r\n出错的文档已被保存为%3.\r\n"
                                  "程序窗体图像已被保存为%4.\r\n\r\n建议您将上述3个文件发送给软件作者并说明情况，以便排查问题.")
                       .arg(AMessage, ATextFile, ADocFile, AImageFile);
    if (bAccessViolation)
        text += QStringLiteral("\r\n\r\n") + QStringLiteral("程序即将关闭.\r\n\r\n") +
                QStringLiteral("关闭之后，您可以重启软件，点击菜单“文件-->打开自动保存的文件”即可恢复在两三分钟之前的备份. "
                               "另存一下即可.");
    return text;
}

void TFormVyx4Main_AutoSave::AppExceptionEvent(const QString &AMessage, const QString &AStackText)
{
    const bool bAccessViolation = AMessage.startsWith(QStringLiteral("Access violation"));
    const bool bReport = bAccessViolation || ExceptionCount() == 0;
    ++ExceptionCount();
    if (!bReport) {
        TQvMyUtilsWindows::MyMessageBox_OK(AMessage, QString());
        return;
    }
    const QString textFile = plat::shell::ProgramFolder_File(QStringLiteral("VYXError.txt"));
    const QString docFile = plat::shell::ProgramFolder_File(QStringLiteral("VYXError.vyxabc"));
    const QString imageFile = plat::shell::ProgramFolder_File(QStringLiteral("VYXError.bmp"));
    FormAutoSave_Guarded([&] {
        return plat::shell::SaveFileAtomically(
            textFile, FormAutoSave_LinesFileBytes(AMessage + QStringLiteral("\r\n\r\n") + AStackText));
    });
    // A copy of the document, not a save of it: the document keeps its modified mark, so
    // that the close still asks to save what the user typed.
    if (Form.ABCSynRichEdit) {
        const QString text = Form.Document().GetLinesText();
        FormAutoSave_Guarded([&] { return WriteDocumentCopy(text, docFile); });
    }
    FormAutoSave_Guarded([&] { return Form.grab().save(imageFile, "BMP"); });
    FormAutoSave_Guarded([&] {
        TQvMyUtilsWindows::MyMessageBox_OK(
            ExceptionReportMessage(AMessage, textFile, docFile, imageFile, bAccessViolation), QString());
        return true;
    });
    if (bAccessViolation)
        Quit();
}

// ---------------------------------------------------------------------------------
// The end asked for from outside

void TFormVyx4Main_AutoSave::TerminateRequested()
{
    AutoSaveToFile();
    WaitForWrites();
    Quit();
}

void TFormVyx4Main_AutoSave::Quit()
{
    FbQuitRequested = true;
    // The event loop ends without closing the window: no close question, and the marker
    // stays for the next start.
    if (QuitApplication)
        QuitApplication();
    else
        QCoreApplication::exit(0);
}

// ---------------------------------------------------------------------------------
// Diagnostics

QString TFormVyx4Main_AutoSave::Test_CursorInfoText() const
{
    const TrecVyx4Selection s = Form.GetSelection();
    const TrecVyx4Highlight h = Form.GetHighlight();
    const auto flag = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    const QString caret = QStringLiteral("CaretStart=%1,%2,CaretEnd=%3,%4")
                              .arg(s.CaretPos_Start.BasicIndex)
                              .arg(flag(s.CaretPos_Start.bRight))
                              .arg(s.CaretPos_End.BasicIndex)
                              .arg(flag(s.CaretPos_End.bRight));
    const QString highlight =
        QStringLiteral("Basic=%1,Attach=%2,Page=%3").arg(h.BasicIndex).arg(h.AttachIndex).arg(h.PageSymbolIndex);
    return caret + QStringLiteral("\r\n") + highlight;
}

void TFormVyx4Main_AutoSave::Test_ShowCursorInfo()
{
    TQvMyUtilsWindows::MyMessageBox_OK(Test_CursorInfoText(), QString());
}
