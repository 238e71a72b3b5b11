// The dialogs of printing and the exports: the image format and resolution, part
// extraction, the zither ornament, the print dialog and the image save dialog.
#include "KvDialogShot.h"

#include "tools/edits/frmAddGuZhengHuaZhiSymbol.h"
#include "tools/edits/frmExtractParts.h"
#include "tools/export/frmSelectFormatAndResForExportImage.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

// Builds the dialogs of printing, part extraction and image export, each filled with fixed data
// and returned without being shown. The application's own forms follow one path: an info value is
// initialised, adjusted if needed, then handed to SetHMIFromInfo. The two Qt dialogs are set up
// through their own setters instead.
KV_DIALOGSHOT_SAMPLE(ExportImageFormat, "TVyx4FormSelectFormatAndResForExportImage",
                     "the image export's format and resolution on A4")
{
    auto form = std::make_unique<TVyx4FormSelectFormatAndResForExportImage>();
    TrecVyx4FormInfo_SelectFormatAndResForExportImage info;
    TVyx4FormSelectFormatAndResForExportImage::InitInfo(info);
    form->SetHMIFromInfo(info);
    return form;
}

KV_DIALOGSHOT_SAMPLE(ExtractParts, "TFormExtractParts", "part extraction of a three-part score")
{
    auto form = std::make_unique<TFormExtractParts>();
    TrecFormInfo_ExtractParts info;
    info.SetToDefault();
    // Set after SetToDefault, which could otherwise overwrite it, and before the form reads the
    // record.
    info.PartsCount = 3;
    form->SetHMIFromInfo(info);
    return form;
}

KV_DIALOGSHOT_SAMPLE(GuZhengHuaZhi, "TVyx5FormAddGuZhengHuaZhiSymbol", "the zither ornament, on the beat")
{
    auto form = std::make_unique<TVyx5FormAddGuZhengHuaZhiSymbol>();
    uint8_t info = 0;
    TVyx5FormAddGuZhengHuaZhiSymbol::InitInfo(info);
    form->SetHMIFromInfo(info);
    return form;
}

KV_DIALOGSHOT_SAMPLE(PrintDialog, "QPrintDialog", "the print dialog with page range and selection, 5 pages")
{
    // Static because the dialog keeps a pointer to the printer without owning it, and the dialog
    // outlives this function.
    static QPrinter printer;
    auto dialog = std::make_unique<QPrintDialog>(&printer);
    dialog->setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection);
    dialog->setMinMax(1, 5);
    dialog->setFromTo(1, 5);
    return dialog;
}

KV_DIALOGSHOT_SAMPLE(ExportImageSave, "ExportToImageFileDialog", "the image save dialog on the transparent PNG type")
{
    auto dialog = std::make_unique<QFileDialog>(nullptr, QStringLiteral("输出到图像文件"), QDir::tempPath(),
                                                QStringLiteral("png文件 (*.png);;透明png文件 (*.png);;gif文件 (*.gif);;"
                                                               "jpg文件 (*.jpg);;bmp文件 (*.bmp);;tif文件 (*.tif)"));
    dialog->setObjectName(QStringLiteral("ExportToImageFileDialog"));
    // A native dialog would be drawn by the platform, outside the Qt widget that is returned here.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // Two types share *.png, so the text must match its entry in the filter list exactly.
    dialog->selectNameFilter(QStringLiteral("透明png文件 (*.png)"));
    dialog->setDefaultSuffix(QStringLiteral("png"));
    dialog->selectFile(QStringLiteral("新建文档"));
    return dialog;
}
