// The word-processor document of the export: the steps of the old automation interface
// (open, version, new document, text, line feed, page break, save, exit) over the
// program's own .docx writer, so no word processor needs to be installed. Every call
// answers whether it succeeded; calls before OpenApplication fail.
#pragma once

#include <QByteArray>
#include <QString>

class TQvMyUtilsWord
{
public:
    TQvMyUtilsWord() = delete;

    // The build the writer answers: a version that writes ".docx".
    static constexpr const char *WriterBuild = "16.0";

    static bool OpenApplication(QString &ExceptionMsg);
    // Version: the build text; bIsDocx: its number before the first "." is an integer above 11.
    static bool GetVersion(bool &bIsDocx, QString &Version);
    // Whether a build text stands for a version that writes ".docx".
    static bool BuildIsDocx(const QString &ABuild);
    static bool NewDoc();
    static bool AddText(const QString &AText);
    static bool LineFeed();
    static bool AddLineText(const QString &AText);
    static bool AddPageBreak();
    // The paper of the document (mm) and a PNG picture shown at AWidthMm x AHeightMm.
    static bool SetPageSize(float AWidthMm, float AHeightMm);
    static bool AddPicture(const QByteArray &APng, float AWidthMm, float AHeightMm);
    // Writes the document; false with LastError() set when it cannot be written.
    static bool SaveDoc(const QString &AFileName);
    static bool ExitApplication();
    static const QString &LastError();
};
