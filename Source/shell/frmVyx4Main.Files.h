// The main window's document files: loading a document (every open and new command ends
// here) and the default file name of exports and the page footer.
#pragma once

#include <QString>

class TFormVyx4Main;

class TFormVyx4Main_Files
{
public:
    explicit TFormVyx4Main_Files(TFormVyx4Main &AForm) : Form(AForm) {}
    TFormVyx4Main_Files(const TFormVyx4Main_Files &) = delete;
    TFormVyx4Main_Files &operator=(const TFormVyx4Main_Files &) = delete;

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
    TFormVyx4Main &Form;

    void ShowMissingFonts();
};
