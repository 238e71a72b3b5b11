// The main window's document files: loading a document (every open and new command ends
// here) and the default file name of exports and the page footer.
#pragma once

#include "shell/KvMainConcern.h"

#include <QString>

class TFormVyx4Main_Files : public KvMainConcern
{
public:
    using KvMainConcern::KvMainConcern;

    // Loads FileName, or without one makes a new document (from FileName_Template when
    // that exists: unchanged with bSaveAs, else emptied to its settings). False, with
    // nothing changed, when FileName names no file. A document that could not be read
    // stays unnamed, so that no save writes the empty text over the file.
    bool LoadFile(const QString &FileName, const QString &FileName_Template, bool bSaveAs);
    // The open file's path without its extension, else the score's title, else
    // "新建文档"; then ExtName.
    QString AutoGetFileName(const QString &ExtName) const;
    // The file joins the recent-files list.
    void RecentFiles_Add(const QString &FileName);

    // --- saving
    // True when the document may be left: not modified, or the user saved it (and the
    // save succeeded) or chose not to save. False when the user cancelled.
    bool CheckIfOpenFileIsModified();
    // Writes the document to its own name; an unnamed one goes through Save As. The
    // recovery copy and the demo songs are never overwritten.
    bool Operation_SaveFile();
    // Asks for a name (InitFileName proposed, else the document's own) and writes there.
    bool Operation_SaveAs(const QString &InitFileName = QString());
    // The save dialog: the chosen name (with the document extension added when it has
    // none), empty when cancelled. The chosen folder becomes the last document folder.
    QString ShowSaveAsVyxFileDialog(const QString &InitFileName);
    // The remembered folders of the options become the working ones.
    void CopyFileLocationInfoFromOptions();

    // The copy of the autosave file that is opened after an abnormal end.
    static QString AutoSaveForOpen_FileName();
    static bool IsAutoSaveForOpenFile(const QString &FileName);

private:
    void ShowMissingFonts();
};
