#include "shell/frmVyx4Main.PrintExport.h"

#include "gui/KvNotBuilt.h"

bool TFormVyx4Main_PrintExport::Operation_Print()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_Print"));
    return false;
}

void TFormVyx4Main_PrintExport::Operation_SetupPaper()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_SetupPaper"));
}

void TFormVyx4Main_PrintExport::Operation_ExportAllPagesToImageFile2()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ExportAllPagesToImageFile2"));
}

QString TFormVyx4Main_PrintExport::ShowExportToImageFileDialog(const QString &, int, bool &bTransparentPNG)
{
    bTransparentPNG = false;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::ShowExportToImageFileDialog"));
    return {};
}

void TFormVyx4Main_PrintExport::OnExportToImageFileDialogTypeChange(QObject *)
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::OnExportToImageFileDialogTypeChange"));
}

void TFormVyx4Main_PrintExport::Operation_ExportToPdf()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ExportToPdf"));
}

void TFormVyx4Main_PrintExport::Operation_ExportToWordDoc()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ExportToWordDoc"));
}

void TFormVyx4Main_PrintExport::Operation_ExportToMidi()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ExportToMidi"));
}

bool TFormVyx4Main_PrintExport::Operation_ExtractParts_Method2()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ExtractParts_Method2"));
    return false;
}
