// The main window's print, page set-up, export and part-extraction commands: printing
// through the print dialog, the paper of the document, the exports to image files, PDF, a
// word-processor document and a MIDI file, and the extraction of one part of a multi-part
// score into its own document. Every page goes through the model's printing onto a print
// target, so no highlight, caret or view aid reaches a file; every file is written beside
// its place and put there only when the whole job succeeded.
#pragma once

#include "shell/KvMainConcern.h"

#include "core/OperationHint.Data.h"

#include <QString>
#include <QStringList>

class QObject;

class TFormVyx4Main_PrintExport : public KvMainConcern
{
public:
    using KvMainConcern::KvMainConcern;

    // The image save dialog's types, in the order of the format dialog's choices.
    static constexpr int ImageFormatCount = 6;
    // "png", "png", "gif", "jpg", "bmp", "tif" for filter index 1..6 (1-based, as the
    // dialog counts them); "png" for any other.
    static QString ImageDefaultExtOfFilterIndex(int AFilterIndex);

    // All pages, the caret's page or a page range to the printer; false when refused,
    // cancelled or when the print job failed ("无法完成打印作业。").
    bool Operation_Print();
    // The paper dialog; on OK the chosen paper goes into the document.
    void Operation_SetupPaper();
    // Every page to image files of the chosen format and resolution.
    void Operation_ExportAllPagesToImageFile2();
    // The image save dialog: the chosen file name, empty on cancel. AFormat is the format
    // index (0-based); bTransparentPNG tells whether the transparent PNG type was chosen.
    QString ShowExportToImageFileDialog(const QString &InitFileName, int AFormat, bool &bTransparentPNG);
    // Keeps the image save dialog's default extension in step with the chosen type (a
    // QFileDialog named "ExportToImageFileDialog"; any other sender is left alone).
    void OnExportToImageFileDialogTypeChange(QObject *Sender);
    void Operation_ExportToPdf();
    void Operation_ExportToWordDoc();
    void Operation_ExportToMidi();
    // One part of the selected lines extracted; true when the text changed.
    bool Operation_ExtractParts_Method2();

    // --- the writing of the exports, after their dialogs. Each shows "导出文件失败！" with
    // the name and answers false when the file cannot be made; earlier files stay as they
    // were.
    // Page 1 to AFileName, page n >= 2 to its name with "_n" before the extension. The
    // extension picks the format ("jpeg" and "tiff" count); another takes AFormatIndex's
    // type. Only a PNG can be transparent.
    // AWritten, when given, gets the names of the files written.
    bool ExportAllPagesToImageFiles(const QString &AFileName, int AFormatIndex, float ADpi, bool bTransparentPNG,
                                    QStringList *AWritten = nullptr);
    bool ExportToPdfFile(const QString &AFileName);
    // Every page as a 300 dpi picture of the paper, one a page, in a .docx document;
    // a document that cannot be written shows the word-processor failure message.
    bool ExportToWordFile(const QString &AFileName);
    // The caret's song, as it plays with the current play options, as a Standard MIDI File.
    bool ExportToMidiFile(const QString &AFileName);

    // After a written export: the hint AKind names the files and offers to open their
    // folder in the file manager; the option that exports open no folder skips both.
    static void ShowAfterExport(TVyx4OperationHintType AKind, const QStringList &AFiles);

private:
    void ShowExportFailed(const QString &AFileName);
};
