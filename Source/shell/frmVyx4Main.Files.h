// The main window's document files: loading a document (every open and new command ends
// here) and the default file name of exports and the page footer.
#pragma once

#include "core/Vyx4.Basic.DocOptions.h"
#include "platform/gp/GpTypes.h"
#include "shell/KvMainConcern.h"
#include "notation/Vyx4.TitleBlock.h"
#include "tools/files/frmVyx4NewFile.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QObject;
class TVyx4RecentFilesMenu;

class TFormVyx4Main_Files : public KvMainConcern
{
public:
    explicit TFormVyx4Main_Files(TFormVyx4Main &AForm);
    ~TFormVyx4Main_Files();

    // Why a file cannot be opened as a document.
    enum TDocumentFileFault { dffNone, dffNotFound, dffNoPermission, dffUnreadable, dffEmpty, dffNotScoreText };
    // A document is a readable, non-empty text (UTF-16 with its byte-order mark, UTF-8 or
    // GB18030) whose first line carries "VYX-ABC". A zero character does not stop a
    // document from opening (LoadFile replaces it and says so); in a text without the mark
    // it tells why the text is none (binary data, UTF-16 without its byte-order mark), and
    // AWhere, when given, gets where the first one stands.
    static TDocumentFileFault CheckDocumentFile(const QString &AFileName, QString *AWhere = nullptr);
    // "打开文件失败!", the reason (with AWhere) and the file's name.
    static QString DocumentFileFaultText(TDocumentFileFault AFault, const QString &AFileName,
                                         const QString &AWhere = QString());
    // What stands in a document for each zero character of its file.
    static QChar ZeroCharacterReplacement() { return QChar(0xFFFD); }

    // Loads FileName, or without one makes a new document (from FileName_Template when
    // that exists: unchanged with bSaveAs, else emptied to its settings). When FileName is
    // no document the message says why and names it, and false is returned with nothing
    // changed: the document, its name, its modified mark, its undo ring and the recent
    // files stay as they were.
    bool LoadFile(const QString &FileName, const QString &FileName_Template, bool bSaveAs);
    // The open file's path without its extension, else the score's title, else
    // "新建文档"; then ExtName.
    QString AutoGetFileName(const QString &ExtName) const;
    // The file joins the recent-files list (never the recovery copy), and the list's
    // menu object is made anew.
    void RecentFiles_Add(const QString &FileName);
    // A new menu object that reads the list file as it stands.
    void RecreateRecentFilesMenu();
    // The open document's item is the one ticked (none for an unnamed document).
    void RecentFiles_TickOpenDocument();
    TVyx4RecentFilesMenu *RecentFilesMenu() const { return FRecentFilesMenu.get(); }
    // Opens the entry's document ("文件不存在：" when it has gone).
    void OnRecentFilesItemClick(int32_t MenuItemIndex);
    // Opens demo document AItemIndex (its index among the documents, separators not
    // counted; "文件不存在：" when it is missing).
    void OnDemoSongsItemClick(int32_t AItemIndex);

    // --- opening and new documents
    // False when the open document may not be left or nothing was loaded. Without a name
    // the open dialog asks for one.
    bool Operation_OpenFile(const QString &NewFile = QString());
    // The open dialog: the chosen name, empty when cancelled; its folder becomes the last
    // document folder.
    QString ShowOpenVyxFileDialog();
    bool Operation_NewFile();
    // The new-document dialog's answer acted on: a template loaded unchanged, another
    // document emptied to its settings (false when the file is missing), or a blank
    // document with the chosen paper and title block, modified only when the title changed.
    bool Operation_NewFile_Apply(const TrecVyx4FormInfo_NewFile &Info);
    bool Operation_NewFileFromTemplate();
    // The demo song of that caption; "没有找到文件:" when it is missing.
    void LoadDemoFile(const QString &ADemoFileName);
    // The dropped files: the first, when it is a document, is opened.
    void WMDropFiles(const QStringList &AFileNames);
    // Drops on the work area reach WMDropFiles.
    void AcceptDropsOnWorkArea();

    // --- before print and export: not empty, the rules, saved, justified; the first
    // false stops.
    bool CheckBeforeExport();
    bool CheckNotEmptyBeforeExport();
    bool CheckRulesBeforeExport();
    bool CheckSavedBeforeExport();
    bool CheckJustifiedBeforeExport();

    // Moves the score view by the offset (mm) and repaints it without a compile.
    bool Operation_Pan(const TGPPointF &LocationOffset);
    // The demonstration MIDI file of the demo content, opened by the desktop.
    void TestMidiFile();
    static QString TestMidiFile_FileName();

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
    // Where a file dialog starts: ARemembered when it is a folder, else the document's own
    // folder, else the program's "userdoc", else the home folder; ends in "/".
    QString DialogStartFolder(const QString &ARemembered) const;
    // The remembered folders of the options become the working ones.
    void CopyFileLocationInfoFromOptions();

    // The copy of the autosave file that is opened after an abnormal end.
    static QString AutoSaveForOpen_FileName();
    static bool IsAutoSaveForOpenFile(const QString &FileName);

private:
    std::unique_ptr<TVyx4RecentFilesMenu> FRecentFilesMenu;
    std::unique_ptr<QObject> FDropFilter;

    void ShowMissingFonts();
    void StoreDocumentFolder(const QString &AFileName);
};
