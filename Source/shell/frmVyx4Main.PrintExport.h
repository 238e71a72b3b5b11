// The main window's print, page set-up, export and part-extraction commands: printing
// through the print dialog, the paper of the document, the exports to image files, PDF, a
// word-processor document and a MIDI file, and the extraction of one part of a multi-part
// score into its own document.
#pragma once

#include "shell/KvMainConcern.h"

#include <QString>

class QObject;

class TFormVyx4Main_PrintExport : public KvMainConcern
{
public:
    using KvMainConcern::KvMainConcern;

    // All pages, the caret's page or a page range to the printer; false when refused,
    // cancelled or when the print job failed.
    bool Operation_Print();
    // The paper dialog; on OK the chosen paper goes into the document.
    void Operation_SetupPaper();
    // Every page to image files of the chosen format and resolution.
    void Operation_ExportAllPagesToImageFile2();
    // The image save dialog: the chosen file name, empty on cancel. AFormat is the format
    // index (0-based); bTransparentPNG tells whether the transparent PNG type was chosen.
    QString ShowExportToImageFileDialog(const QString &InitFileName, int AFormat, bool &bTransparentPNG);
    // Keeps the image save dialog's default extension in step with the chosen type.
    void OnExportToImageFileDialogTypeChange(QObject *Sender);
    void Operation_ExportToPdf();
    void Operation_ExportToWordDoc();
    void Operation_ExportToMidi();
    // One part of the selected lines extracted; true when the text changed.
    bool Operation_ExtractParts_Method2();
};
