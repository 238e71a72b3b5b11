#include "shell/frmVyx4Main.PrintExport.h"

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.FileLocationInfo.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Delete.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Systems.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.SinglePart.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "gui/KvDialogSeam.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/imagefile/ImageFileWriter.h"
#include "platform/print/ImagePrintTarget.h"
#include "platform/print/PdfPrintTarget.h"
#include "platform/print/PrinterSetup.h"
#include "platform/shell/Shell.h"
#include "playback/MidiFile.h"
#include "playback/MyUtils.Melody.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "tools/export/MyUtils.Word.h"
#include "tools/edits/frmExtractParts.h"
#include "tools/options/frmVyx4SetupPaper.h"
#include "dialogs/frmOperationHint.h"
#include "tools/export/frmSelectFormatAndResForExportImage.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStringList>

#include <utility>
#include <vector>

namespace {

// The folder part of a name, ending in "/"; empty when the name has none.
QString PrintExport_FolderOf(const QString &AFileName)
{
    if (!AFileName.contains(u'/'))
        return {};
    QString folder = QFileInfo(AFileName).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// The folder of a chosen file, kept as an export's remembered folder.
QString PrintExport_StoredFolder(const QString &AFileName)
{
    return PrintExport_FolderOf(AFileName).left(TrecVyx4FileLocationInfo::MaxPathLength);
}


const QStringList &PrintExport_ImageFilters()
{
    static const QStringList filters{
        QStringLiteral("png文件 (*.png)"), QStringLiteral("透明png文件 (*.png)"), QStringLiteral("gif文件 (*.gif)"),
        QStringLiteral("jpg文件 (*.jpg)"), QStringLiteral("bmp文件 (*.bmp)"),     QStringLiteral("tif文件 (*.tif)")};
    return filters;
}

// A name typed without an extension gets the dialog's default one (the asker of the tests
// answers without the dialog).
QString PrintExport_WithDefaultExt(const QString &AFileName, const QString &AExt)
{
    if (AFileName.isEmpty() || !QFileInfo(AFileName).suffix().isEmpty())
        return AFileName;
    return AFileName + u'.' + AExt;
}

// Nothing of the window is drawn while the job runs.
class TPrintExportDrawLock
{
public:
    explicit TPrintExportDrawLock(QWidget &AWidget) : FWidget(AWidget), FWas(AWidget.updatesEnabled())
    {
        FWidget.setUpdatesEnabled(false);
    }
    ~TPrintExportDrawLock() { FWidget.setUpdatesEnabled(FWas); }
    TPrintExportDrawLock(const TPrintExportDrawLock &) = delete;
    TPrintExportDrawLock &operator=(const TPrintExportDrawLock &) = delete;

private:
    QWidget &FWidget;
    bool FWas;
};

} // namespace

QString TFormVyx4Main_PrintExport::ImageDefaultExtOfFilterIndex(int AFilterIndex)
{
    static const char *const exts[] = {"png", "png", "gif", "jpg", "bmp", "tif"};
    if (AFilterIndex < 1 || AFilterIndex > ImageFormatCount)
        return QStringLiteral("png");
    return QLatin1String(exts[AFilterIndex - 1]);
}

void TFormVyx4Main_PrintExport::ShowExportFailed(const QString &AFileName)
{
    TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("导出文件失败！\r\n\r\n") + AFileName, QString());
}

// ---------------------------------------------------------------------------------
// Printing

bool TFormVyx4Main_PrintExport::Operation_Print()
{
    if (!OperationHint_Show(ofhtPrint_Before, QString()) || !Form.Files().CheckBeforeExport())
        return false;
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    const int32_t pages = m->GetPagesCount();
    QPrinter &printer = plat::print::Printer();
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(1, pages);
    QPrintDialog dialog(&printer, &Form);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection);
    dialog.setMinMax(1, pages);
    dialog.setFromTo(1, pages);
    if (KvExecModal(dialog) != QDialog::Accepted)
        return false;

    TQvRange range = TQvRange::Create(0, pages);
    switch (dialog.printRange()) {
    case QAbstractPrintDialog::Selection: range = TQvRange::Create(m->GetPageIndexOfCaret(), 1); break;
    case QAbstractPrintDialog::PageRange:
        range = TQvRange::Create2(dialog.fromPage() - 1, dialog.toPage() - 1);
        break;
    default: break;
    }
    bool ok = false;
    {
        const TPrintExportDrawLock lock(Form);
        ok = m->Draw_AllSymbols_ToPrinter(range, Form.FileNameOpened);
    }
    if (!ok) {
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("无法完成打印作业。"), QString());
        return false;
    }
    return true;
}

void TFormVyx4Main_PrintExport::Operation_SetupPaper()
{
    const TrecVyx4DocOptionsParam_Paper current = DocOptions().Param_Paper;
    TVyx4FormEditOptions_SetupPaper info;
    info.SetToDefault();
    info.Value = current;
    if (!TVyx4FormSetupPaper::Execute(info))
        return;
    const TrecVyx4DocOptionsParam_Paper &p = info.Value;
    // The same paper changes nothing: no text change, no undo step.
    if (p.Width == current.Width && p.Height == current.Height && p.MarginLeft == current.MarginLeft &&
        p.MarginRight == current.MarginRight && p.MarginTop == current.MarginTop && p.MarginBottom == current.MarginBottom)
        return;
    const TVyx4ABCBuffer *doc = Form.ABCSynRichEdit ? Form.Document().ABCBuffer() : nullptr;
    if (!doc)
        return;
    // As the new-document command writes its paper: the paper item of the options section.
    TrecVyx4ABCParseInfo_OptionItem paper;
    paper.ItemType = soitPaper;
    paper.Param_Paper = p;
    const TrecVyx4ABCTextReplaceItem item = doc->SectionOptions_EditItem(paper);
    if (item.IsInvalid())
        return;
    Form.Commands().ApplyPlan({item}, TFormVyx4Main_Commands::aaKeep, TrecVyx4Selection(), TrecVyx4Highlight(), false);
}

// ---------------------------------------------------------------------------------
// Image files

void TFormVyx4Main_PrintExport::Operation_ExportAllPagesToImageFile2()
{
    if (!OperationHint_Show(ofhtExportToImage_Before, QString()) || !Form.Files().CheckBeforeExport())
        return;
    TrecVyx4FormInfo_SelectFormatAndResForExportImage info;
    TVyx4FormSelectFormatAndResForExportImage::InitInfo(info);
    info.Resolution.PageSize = DocOptions().Param_Paper.GetSize();
    if (!TVyx4FormSelectFormatAndResForExportImage::Execute(info))
        return;
    const float dpi = TVyx4FormSelectFormatAndResForExportImage::ResolutionToDPI(info.Resolution);
    const QString init = ViewStatus().FileLocationInfo.Path_Image +
                         QFileInfo(Form.Files().AutoGetFileName(QString())).fileName();
    bool bTransparent = false;
    const QString chosen = ShowExportToImageFileDialog(init, info.FileFormat, bTransparent);
    if (chosen.isEmpty())
        return;
    QStringList written;
    if (ExportAllPagesToImageFiles(chosen, bTransparent ? 1 : info.FileFormat, dpi, bTransparent, &written))
        ShowAfterExport(ofhtExportToImage_After, written);
}

QString TFormVyx4Main_PrintExport::ShowExportToImageFileDialog(const QString &InitFileName, int AFormat,
                                                               bool &bTransparentPNG)
{
    bTransparentPNG = false;
    const QStringList &filters = PrintExport_ImageFilters();
    KvFileDialogRequest request;
    request.bSave = true;
    request.ObjectName = QStringLiteral("ExportToImageFileDialog");
    request.Caption = QStringLiteral("输出到图像文件");
    request.Folder = Form.Files().DialogStartFolder(PrintExport_FolderOf(InitFileName));
    request.FileName = QFileInfo(InitFileName).fileName();
    request.Filter = filters.join(QStringLiteral(";;"));
    const int filterIndex = AFormat + 1;
    if (filterIndex >= 1 && filterIndex <= ImageFormatCount)
        request.SelectedFilter = filters[filterIndex - 1];
    for (int i = 1; i <= ImageFormatCount; ++i)
        request.DefaultSuffixes.append(ImageDefaultExtOfFilterIndex(i));
    QString selected = request.SelectedFilter;
    request.pSelectedFilter = &selected;
    const QString answer = KvAskFileName(&Form, request);
    if (answer.isEmpty())
        return {};
    const int chosenIndex = int(filters.indexOf(selected)) + 1;
    bTransparentPNG = chosenIndex == 2;
    const QString chosen = PrintExport_WithDefaultExt(answer, ImageDefaultExtOfFilterIndex(chosenIndex));
    ViewStatus().FileLocationInfo.Path_Image = PrintExport_StoredFolder(chosen);
    return chosen;
}

void TFormVyx4Main_PrintExport::OnExportToImageFileDialogTypeChange(QObject *Sender)
{
    auto *dialog = qobject_cast<QFileDialog *>(Sender);
    if (!dialog || dialog->acceptMode() != QFileDialog::AcceptSave ||
        dialog->objectName() != u"ExportToImageFileDialog")
        return;
    const int index = int(dialog->nameFilters().indexOf(dialog->selectedNameFilter())) + 1;
    dialog->setDefaultSuffix(ImageDefaultExtOfFilterIndex(index));
}

bool TFormVyx4Main_PrintExport::ExportAllPagesToImageFiles(const QString &AFileName, int AFormatIndex, float ADpi,
                                                           bool bTransparentPNG, QStringList *AWritten)
{
    using namespace plat::imagefile;
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || AFileName.isEmpty())
        return false;
    ImageFileFormat format = ImageFileFormat::Png;
    if (!ImageFileFormat_FromExtension(QFileInfo(AFileName).suffix(), format))
        ImageFileFormat_FromExtension(ImageDefaultExtOfFilterIndex(AFormatIndex + 1), format);
    const bool bTransparent = bTransparentPNG && format == ImageFileFormat::Png;

    std::vector<std::pair<QString, QByteArray>> files;
    plat::print::ImagePrintTarget target(ADpi, bTransparent, [&](const QImage &APage, int APageIndex) {
        QByteArray bytes = ImageFile_Encode(APage, format, bTransparent);
        if (bytes.isEmpty())
            return false;
        files.emplace_back(ImageFile_PageFileName(AFileName, APageIndex), std::move(bytes));
        return true;
    });
    bool ok = false;
    {
        const TPrintExportDrawLock lock(Form);
        ok = m->Draw_AllSymbols_ToPrinter(target, TQvRange::Create(0, m->GetPagesCount()), Form.FileNameOpened,
                                          bTransparent);
    }
    QString failed;
    if (ok)
        ok = ImageFile_WriteAll(files, failed);
    if (!ok)
        ShowExportFailed(failed.isEmpty() ? AFileName : failed);
    else if (AWritten)
        for (const auto &file : files)
            AWritten->append(file.first);
    return ok;
}

// ---------------------------------------------------------------------------------
// PDF

void TFormVyx4Main_PrintExport::Operation_ExportToPdf()
{
    if (!OperationHint_Show(ofhtExportToPdf_Before, QString()) || !Form.Files().CheckBeforeExport())
        return;
    KvFileDialogRequest request;
    request.bSave = true;
    request.Caption = QStringLiteral("输出到PDF文件");
    request.Folder = Form.Files().DialogStartFolder(ViewStatus().FileLocationInfo.Path_Pdf);
    request.FileName = QFileInfo(Form.Files().AutoGetFileName(QStringLiteral(".pdf"))).fileName();
    request.Filter = QStringLiteral("pdf文件(*.pdf)");
    request.DefaultSuffixes = {QStringLiteral("pdf")};
    const QString chosen = PrintExport_WithDefaultExt(KvAskFileName(&Form, request), QStringLiteral("pdf"));
    if (chosen.isEmpty())
        return;
    ViewStatus().FileLocationInfo.Path_Pdf = PrintExport_StoredFolder(chosen);
    if (ExportToPdfFile(chosen))
        ShowAfterExport(ofhtExportToPdf_After, {chosen});
}

bool TFormVyx4Main_PrintExport::ExportToPdfFile(const QString &AFileName)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || AFileName.isEmpty())
        return false;
    plat::print::PdfPrintTarget target(AFileName);
    bool ok = false;
    {
        const TPrintExportDrawLock lock(Form);
        ok = m->Draw_AllSymbols_ToPrinter(target, TQvRange::Create(0, m->GetPagesCount()), Form.FileNameOpened);
    }
    if (!ok)
        ShowExportFailed(AFileName);
    return ok;
}

// ---------------------------------------------------------------------------------
// Word-processor document

namespace {

QString PrintExport_WordFailedText(const QString &AError)
{
    return QStringLiteral("导出Word文档失败！错误消息是：") + AError +
           QStringLiteral("\r\n\r\n原因可能是目标文件夹没有写入权限，或者磁盘空间不足.\r\n\r\n"
                          "建议换一个文件夹重新导出.");
}

} // namespace

void TFormVyx4Main_PrintExport::Operation_ExportToWordDoc()
{
    if (!OperationHint_Show(ofhtExportToWord_Before, QString()) || !Form.Files().CheckBeforeExport())
        return;
    QString error;
    if (!TQvMyUtilsWord::OpenApplication(error)) {
        TQvMyUtilsWindows::MyMessageBox_OK(PrintExport_WordFailedText(error), QString());
        return;
    }
    bool bDocx = false;
    QString version;
    TQvMyUtilsWord::GetVersion(bDocx, version);
    const QString ext = bDocx ? QStringLiteral(".docx") : QStringLiteral(".doc");
    KvFileDialogRequest request;
    request.bSave = true;
    request.Caption = QStringLiteral("输出到Word文档");
    request.Folder = Form.Files().DialogStartFolder(ViewStatus().FileLocationInfo.Path_Pdf);
    request.FileName = QFileInfo(Form.Files().AutoGetFileName(ext)).fileName();
    request.Filter = QStringLiteral("Word文件(*%1)").arg(ext);
    request.DefaultSuffixes = {ext.mid(1)};
    const QString chosen = PrintExport_WithDefaultExt(KvAskFileName(&Form, request), ext.mid(1));
    if (chosen.isEmpty()) {
        TQvMyUtilsWord::ExitApplication();
        return;
    }
    ViewStatus().FileLocationInfo.Path_Pdf = PrintExport_StoredFolder(chosen);
    if (ExportToWordFile(chosen))
        ShowAfterExport(ofhtExportToWord_After, {chosen});
}

bool TFormVyx4Main_PrintExport::ExportToWordFile(const QString &AFileName)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    QString error;
    if (!m || AFileName.isEmpty() || !TQvMyUtilsWord::OpenApplication(error) || !TQvMyUtilsWord::NewDoc())
        return false;
    const float width = DocOptions().Param_Paper.Width;
    const float height = DocOptions().Param_Paper.Height;
    TQvMyUtilsWord::SetPageSize(width, height);
    // Every page a picture of the paper at 300 dpi, a page break before each next one.
    plat::print::ImagePrintTarget target(300.0f, false, [&](const QImage &APage, int APageIndex) {
        const QByteArray png = plat::imagefile::ImageFile_Encode(APage, plat::imagefile::ImageFileFormat::Png, false);
        if (png.isEmpty())
            return false;
        if (APageIndex > 0) {
            TQvMyUtilsWord::AddPageBreak();
            TQvMyUtilsWord::LineFeed();
        }
        return TQvMyUtilsWord::AddPicture(png, width, height);
    });
    bool ok = false;
    {
        const TPrintExportDrawLock lock(Form);
        ok = m->Draw_AllSymbols_ToPrinter(target, TQvRange::Create(0, m->GetPagesCount()), Form.FileNameOpened);
    }
    if (!ok) {
        TQvMyUtilsWord::ExitApplication();
        ShowExportFailed(AFileName);
        return false;
    }
    TQvMyUtilsWord::LineFeed();
    ok = TQvMyUtilsWord::SaveDoc(AFileName);
    if (!ok)
        TQvMyUtilsWindows::MyMessageBox_OK(PrintExport_WordFailedText(TQvMyUtilsWord::LastError()), QString());
    TQvMyUtilsWord::ExitApplication();
    return ok;
}

// ---------------------------------------------------------------------------------
// MIDI

void TFormVyx4Main_PrintExport::Operation_ExportToMidi()
{
    if (!OperationHint_Show(ofhtExportToMidi_Before, QString()) || !Form.Files().CheckSavedBeforeExport())
        return;
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return;
    QString name = QFileInfo(Form.Files().AutoGetFileName(QString())).fileName();
    if (m->SectionInfo_GetCount() > 1)
        name += QStringLiteral(" - 第%1首.mid").arg(m->GetSongOfCaret() + 1);
    KvFileDialogRequest request;
    request.bSave = true;
    request.Caption = QStringLiteral("输出到MIDI文件");
    request.Folder = Form.Files().DialogStartFolder(ViewStatus().FileLocationInfo.Path_Midi);
    request.FileName = name;
    request.Filter = QStringLiteral("mid文件(*.mid)");
    request.DefaultSuffixes = {QStringLiteral("mid")};
    const QString chosen = PrintExport_WithDefaultExt(KvAskFileName(&Form, request), QStringLiteral("mid"));
    if (chosen.isEmpty())
        return;
    ViewStatus().FileLocationInfo.Path_Midi = PrintExport_StoredFolder(chosen);
    if (ExportToMidiFile(chosen))
        ShowAfterExport(ofhtExportToMidi_After, {chosen});
}

namespace {

// Names the exported files: they are saved, only the folder did not open.
QString PrintExport_OpenFolderFailedMessage(const QStringList &AFiles)
{
    return QStringLiteral("打开文件夹失败，原因可能是本机没有安装文件管理器，或者没有设置打开文件夹的默认程序.\r\n\r\n"
                          "导出的文件已经保存好了：\r\n%1\r\n\r\n"
                          "解决办法：安装一个文件管理器(例如 nautilus、dolphin、thunar 或 pcmanfm)即可.")
        .arg(AFiles.join(QStringLiteral("\r\n")));
}

} // namespace

void TFormVyx4Main_PrintExport::ShowAfterExport(TVyx4OperationHintType AKind, const QStringList &AFiles)
{
    if (AFiles.isEmpty() || ApplicationOptions().General.bNoFolderWhenExport)
        return;
    // The folder opens through the desktop's file manager (no command line is made of the
    // name); a hint switched off answers yes, as its question is the folder.
    if (!OperationHint_Show(AKind, AFiles.join(QStringLiteral("\r\n"))))
        return;
    const QString folder = QFileInfo(AFiles.first()).absolutePath();
    if (!plat::shell::Shell_OpenFolder(folder))
        TQvMyUtilsWindows::MyMessageBox_OK(PrintExport_OpenFolderFailedMessage(AFiles), QString());
}

bool TFormVyx4Main_PrintExport::ExportToMidiFile(const QString &AFileName)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TVyx4Melody *melody = Melody().get();
    if (!m || !melody || AFileName.isEmpty())
        return false;
    // The song goes into a buffer of the export's own: a song that plays goes on.
    TMidiBuffer buffer;
    bool built = false;
    {
        const TVyx4Melody::TBuildInto into(*melody, buffer);
        built = Melody_MakeBuffer_FromSongOfCaret(*m);
    }
    bool ok = false;
    if (built) {
        buffer.Update();
        const QByteArray bytes = buffer.ToStandardMidiFile();
        QSaveFile file(AFileName);
        ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    }
    if (!ok)
        ShowExportFailed(AFileName);
    return ok;
}

// ---------------------------------------------------------------------------------
// Part extraction

bool TFormVyx4Main_PrintExport::Operation_ExtractParts_Method2()
{
    if (Form.EditMode() != emStandard) {
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("此操作要求必须在标准模式下进行."), QString());
        return false;
    }
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    const TQvRange basic = Form.GetSelection().GetBasicIndexRange();
    const TQvRange lines = basic.IsInvalidOrEmpty() ? TQvRange::Create(0, m->GetLinesCount())
                                                    : m->GetLineRangeFromBasicIndexRange(basic);
    TrecFormInfo_ExtractParts info;
    info.SetToDefault();
    info.PartsCount = m->GetPartsCountFormLineRange(lines);
    if (!info.CheckPartsCount()) {
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("必须是多声部谱才能提取分谱."), QString());
        return false;
    }
    if (!TFormExtractParts::Execute(info) || info.PartIndexToExtract < 0)
        return false;
    TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("即将开始分谱提取操作. \r\n要提取的是第%1声部.\r\n"
                                                      "此操作可能较为费时. 需耐心等待. 操作完成时会有提示.")
                                           .arg(info.PartIndexToExtract + 1),
                                       QString());
    TrecVyx4Selection start;
    start.InitializeToEmpty(0, true);
    Form.SetSelection(start);

    const std::vector<int32_t> parts = info.GetPartsToDelete();
    if (parts.empty())
        return false;
    TArrayOfTQvRange toDelete;
    Form.GetSimpleBuffer()->ExtractParts_GetLineRangeArrayToDelete(lines, parts, toDelete, info.bDeleteEmptyLine);

    // Each planner reads the model the one before left; the changes make one undo step.
    bool bChanged = false;
    const auto apply = [this, &bChanged](auto APlan) {
        const TVyx4SimpleBuffer *model = Form.GetSimpleBuffer();
        TVyx4ABCTextReplaceItems items;
        if (!model || !APlan(*model, items) || items.empty())
            return;
        Form.Commands().ApplyPlan(items, TFormVyx4Main_Commands::aaKeep, TrecVyx4Selection(), TrecVyx4Highlight(),
                                  false, false);
        bChanged = true;
    };
    apply([&](const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems) {
        return DeleteAllSolidLines_LineRange(AModel, lines, AItems);
    });
    apply([&](const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems) {
        return DeleteAllBraces_LineRange(AModel, lines, AItems);
    });
    // From the last range to the first, so that the earlier ones keep their lines.
    for (auto it = toDelete.rbegin(); it != toDelete.rend(); ++it) {
        const TQvRange range = *it;
        apply([range](const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems) {
            // The last part's lines take the score's closing Return with them: the part
            // kept ends the score, and no empty line stays after it.
            return DeleteLines_Range(AModel, range, AItems, false);
        });
    }
    if (bChanged)
        Form.UndoRedo_AddItem();

    const QString part = QString::number(info.PartIndexToExtract + 1);
    if (OperationHint_Show(ofhtAfterExtractPart, part)) {
        const QFileInfo opened(Form.FileNameOpened);
        const QString folder = Form.FileNameOpened.isEmpty() ? QString() : PrintExport_FolderOf(opened.absoluteFilePath());
        const QString stem = Form.FileNameOpened.isEmpty() ? Form.Files().AutoGetFileName(QString()) : opened.completeBaseName();
        Form.Files().Operation_SaveAs(QStringLiteral("%1%2_第%3声部.vyxabc").arg(folder, stem, part));
    }
    return bChanged;
}
