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

private:
    void ShowMissingFonts();
};
