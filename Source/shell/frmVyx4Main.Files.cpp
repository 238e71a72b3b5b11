/*
 * Loads, saves and checks the main window's score documents, and runs the tests made before an
 * export. Open commands first settle unsaved changes through CheckIfOpenFileIsModified, then pick
 * a name and end in LoadFile, which resets the view, the caret and the undo ring.
 * Form.FileNameOpened is the shared state: it is empty for an unnamed document, and it decides
 * where a save goes, which recent entry is ticked and which name an export proposes. The folder
 * last used is kept in ViewStatus().FileLocationInfo, where the file dialogs look for their start.
 */
#include "shell/frmVyx4Main.Files.h"

#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.Common.Positions.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.FileLocationInfo.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "platform/shell/ProgramFolder.h"
#include "gui/KvDialogSeam.h"
#include "shell/frmVyx4Main.Tools.h"
#include "tools/menus/Vyx4.RecentFiles.h"
#include "dialogs/frmOperationHint.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.StatusBar.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SectionFonts.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QTabWidget>
#include <QUrl>
#include <QPushButton>
#include <QStringList>

namespace {

// The mark every document's first line carries.
const QString &FormVyx4MainFiles_HeaderMark()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QString s = QStringLiteral("VYX-ABC");
    return s;
}

// The zero characters of a text: how many, and the line and column (from 1, as the text
// tab counts them: CR LF, CR and LF each end a line) of the first.
struct FormVyx4MainFiles_Zeros
{
    // Count 0 means that no zero character was found; Line and Column are then 0 too, while real
    // positions start at 1.
    qsizetype Count = 0;
    qsizetype Line = 0;
    qsizetype Column = 0;
};

FormVyx4MainFiles_Zeros FormVyx4MainFiles_FindZeros(const QString &AText)
{
    FormVyx4MainFiles_Zeros z;
    const qsizetype first = AText.indexOf(QChar(u'\0'));
    if (first < 0)
        return z;
    z.Count = AText.count(QChar(u'\0'));
    qsizetype line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < first; ++i) {
        const QChar c = AText[i];
        // A CR is counted here unless an LF follows it before the zero, so a CR LF pair adds one
        // line and not two. The LF then sets lineStart, which puts the start of the line behind
        // the whole pair.
        if (c == u'\n' || (c == u'\r' && !(i + 1 < first && AText[i + 1] == u'\n'))) {
            ++line;
            lineStart = i + 1;
        }
    }
    z.Line = line;
    z.Column = first - lineStart + 1;
    return z;
}

QString FormVyx4MainFiles_ZerosWhere(const FormVyx4MainFiles_Zeros &AZeros)
{
    return QStringLiteral("第%1行第%2列").arg(AZeros.Line).arg(AZeros.Column);
}

} // namespace

// Tests run from the cheapest to the dearest: existence, kind, opening, reading, content, mark.
// The whole file is read and decoded, and the result is thrown away; LoadFile has the document
// read it again once this returns dffNone.
TFormVyx4Main_Files::TDocumentFileFault TFormVyx4Main_Files::CheckDocumentFile(const QString &AFileName,
                                                                              QString *AWhere)
{
    // Cleared before the first return, so a position left in the caller's string by an earlier
    // check cannot turn up in the message for another fault.
    if (AWhere)
        AWhere->clear();
    const QFileInfo info(AFileName);
    if (AFileName.isEmpty() || !info.exists())
        return dffNotFound;
    // A folder exists too, so it passes the test above and is stopped here before an open is
    // tried.
    if (!info.isFile())
        return dffUnreadable;
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly))
        return f.error() == QFileDevice::PermissionsError || !info.isReadable() ? dffNoPermission : dffUnreadable;
    const QByteArray bytes = f.readAll();
    // readAll returns whatever it got before a failure, so the error state has to be asked; the
    // bytes alone would not show that the text is cut short.
    if (f.error() != QFileDevice::NoError)
        return dffUnreadable;
    if (bytes.isEmpty())
        return dffEmpty;
    // Text that holds nothing but blanks and line ends counts as empty as well. The trimmed copy
    // serves this test alone: the mark is looked for in the untrimmed text, so a blank line above
    // the mark makes the file no document.
    const QString text = KvDecodeTextBytes(bytes);
    if (text.trimmed().isEmpty())
        return dffEmpty;
    // Finds the end of the first line, whichever line end is used: for "VYX-ABC 1" followed by CR
    // LF it stops at 9. A text without a line end is one line as a whole. The mark may stand
    // anywhere within that line.
    qsizetype lineEnd = 0;
    while (lineEnd < text.size() && text[lineEnd] != u'\r' && text[lineEnd] != u'\n')
        ++lineEnd;
    if (!text.left(lineEnd).contains(FormVyx4MainFiles_HeaderMark())) {
        // Zero characters without the mark: the bytes are a program's data, or UTF-16
        // without its byte-order mark; the first one is named as the reason.
        const FormVyx4MainFiles_Zeros zeros = FormVyx4MainFiles_FindZeros(text);
        if (AWhere && zeros.Count > 0)
            *AWhere = FormVyx4MainFiles_ZerosWhere(zeros);
        return dffNotScoreText;
    }
    return dffNone;
}

// Turns a fault into the full message. dffNone gives an empty string, so callers test the fault
// before they show anything. AWhere changes the wording for dffNotScoreText alone.
QString TFormVyx4Main_Files::DocumentFileFaultText(TDocumentFileFault AFault, const QString &AFileName,
                                                   const QString &AWhere)
{
    QString why;
    switch (AFault) {
    case dffNone: return QString();
    case dffNotFound: why = QStringLiteral("文件不存在"); break;
    case dffNoPermission: why = QStringLiteral("没有读取此文件的权限"); break;
    case dffUnreadable: why = QStringLiteral("此文件无法读取"); break;
    case dffEmpty: why = QStringLiteral("文件是空的"); break;
    case dffNotScoreText:
        why = AWhere.isEmpty()
                  ? QStringLiteral("此文件不是Kelvora乐谱文本（第一行没有“VYX-ABC”标记）")
                  : QStringLiteral("此文件不是Kelvora乐谱文本（第一行没有“VYX-ABC”标记；%1是零字符NUL，"
                                   "此文件可能是程序数据，或没有字节顺序标记的UTF-16文本）")
                        .arg(AWhere);
        break;
    }
    // Both values go in through one arg call: a file name that itself contains "%1" or "%2" is
    // then put in as it is and not filled in again.
    return QStringLiteral("打开文件失败!\r\n\r\n%1：\r\n%2\r\n\r\n正在编辑的文档没有任何改变。").arg(why, AFileName);
}

// A non-empty FileName opens that file under its own name; an empty one makes an unnamed document,
// and only then do FileName_Template and bSaveAs have an effect. Unsaved changes are not asked
// about here: callers must have called CheckIfOpenFileIsModified before, or the open document is
// replaced without a question.
bool TFormVyx4Main_Files::LoadFile(const QString &FileName, const QString &FileName_Template, bool bSaveAs)
{
    TQvABCSynRichEdit *editor = Form.ABCSynRichEdit;
    TVyx4Document &doc = Form.Document();
    FormVyx4MainFiles_Zeros zeros;
    if (!FileName.isEmpty()) {
        // A file that is no document leaves everything as it was: the open document, its
        // name (the target of the next save), its undo ring and the recent files. Shown
        // and saved, its bytes would be lost as UTF-16 text.
        QString where;
        const TDocumentFileFault fault = CheckDocumentFile(FileName, &where);
        if (fault != dffNone) {
            TQvMyUtilsWindows::MyMessageBox_OK(DocumentFileFaultText(fault, FileName, where), QString());
            return false;
        }
        // Taken before the load, since a load that fails may already have replaced the text.
        // Together with the modified mark this is what the failure branch puts back.
        const QString oldText = doc.GetLinesText();
        const bool bOldModified = doc.Modified();
        // The editor's selection events wait while the document loads.
        editor->DisableChangeEvent();
        const bool bLoaded = doc.LoadFile(FileName, QString(), false);
        // Stands before the test of bLoaded so that the events are switched on again after a
        // failed load too.
        editor->EnableChangeEvent();
        if (!bLoaded) {
            // The file changed between the check and the read: the document comes back.
            doc.SetLinesText(oldText);
            // Set after the text, so the mark ends as it was before the load whatever setting the
            // text does to it.
            doc.SetModified(bOldModified);
            Form.Redraw(false);
            TQvMyUtilsWindows::MyMessageBox_OK(DocumentFileFaultText(dffUnreadable, FileName), QString());
            return false;
        }
        // A zero character is no text and shows as nothing: it becomes a visible mark the
        // user can find and mend, the rest of the text stays as the file holds it, and the
        // document counts as changed, as its text is no longer the file's.
        zeros = FormVyx4MainFiles_FindZeros(doc.GetLinesText());
        if (zeros.Count > 0) {
            QString text = doc.GetLinesText();
            text.replace(QChar(u'\0'), ZeroCharacterReplacement());
            doc.SetLinesText(text);
            // With the mark set, leaving the document brings up the save question even if the user
            // has typed nothing.
            doc.SetModified(true);
        }
        PlayOptions().SetToDefaultFromApplicationOptions();
        // Both caches are emptied before Redraw, so the new document is not drawn from paths kept
        // for the one before.
        MusicFont().CachedTextPathArray_ClearAll();
        MusicFont().CachedCoreCharPathArray_Clear();
        ViewStatus().bNewFileVersion = doc.IsNewVyxFileVersion();
        // Must be set before RecentFiles_Add, which rebuilds the menu and ticks the entry that
        // matches this name.
        Form.FileNameOpened = FileName;
        RecentFiles_Add(FileName);
        StoreDocumentFolder(FileName);
        Form.Redraw(false);
    } else {
        PlayOptions().SetToDefaultFromApplicationOptions();
        editor->DisableChangeEvent();
        doc.LoadFile(QString(), FileName_Template, bSaveAs);
        editor->EnableChangeEvent();
        MusicFont().CachedTextPathArray_ClearAll();
        MusicFont().CachedCoreCharPathArray_Clear();
        ViewStatus().bNewFileVersion = doc.IsNewVyxFileVersion();
        // Without a name the next save goes through Save As, so a template or the document used as
        // a pattern is not overwritten by a plain save.
        Form.FileNameOpened.clear();
        Form.Redraw(false);
        Form.Menus().RecentFilesMenu_UncheckAll();
    }

    // The keyboard focus goes to the side the user is looking at: the text editor when its tab is
    // shown, else the score.
    if (Form.PageControlIsABCText())
        editor->setFocus(Qt::OtherFocusReason);
    else
        Form.ScorePanel->MySetFocus();

    // Edit mode and caret start afresh, because a caret position from the former document need not
    // exist in this one.
    Form.ViewCommands().Operation_SetEditMode(emStandard);
    Form.SetupCaretPos(TrecVyx4CaretPos_Index::Create(0, false), true, false);
    Form.ScorePanel->SetShowCaret(Form.GetCaretShow());

    // A new ring replaces the old one, so undo cannot lead back into the former document. It is
    // made after the load, and the entry added next is the state that undo can return to, with
    // zero characters already replaced.
    Form.FUndoRedoBuffer = std::make_unique<TVyx4UndoRedoBuffer>(
        TFormVyx4Main::UndoRedoSlotCount,
        [this](TVyx4UndoRedoBuffer *s, const TrecVyx4UndoRedoItem *i) { Form.UndoRedoEventHandler(s, i); });
    Form.FUndoRedoBuffer->Clear();
    Form.UndoRedo_AddItem();

    Form.StatusBar().UpdateFormCaption();

    // Count stays 0 for a new document, so this message belongs to opened files. It comes after
    // the document is on screen, where the replaced characters can be looked up at the line and
    // column named.
    if (zeros.Count > 0)
        TQvMyUtilsWindows::MyMessageBox_OK(
            QStringLiteral("此文件中有%1个零字符（NUL），文本中不能有这种字符，已替换为“%2”；第一个在%3。\r\n%4\r\n\r\n"
                           "文件本身没有改变；保存时写入的是替换后的文本。")
                .arg(zeros.Count)
                .arg(ZeroCharacterReplacement())
                .arg(FormVyx4MainFiles_ZerosWhere(zeros), FileName),
            QString());
    ShowMissingFonts();
    // The special-text buttons of the floating tool window draw in this document's fonts.
    Form.Tools().Operation_UpdateExternalSymbolOfFloatToolWindowWhenAttachTextFontChanged();
    // The health checkup window, when open, shows the new document's findings.
    Form.Tools().HealthCheckup_UpdateWindow();
    // A lyric lock chosen for the document before does not carry over to this one.
    Form.ViewCommands().SetLyricLockMode(int32_t(llmAuto));
    return true;
}

// Lists each font the document asks for that was not found, with its use. Nothing is shown without
// a parsed buffer or when the list is empty.
void TFormVyx4Main_Files::ShowMissingFonts()
{
    const TVyx4ABCBuffer *doc = Form.Document().ABCBuffer();
    if (!doc || doc->FontsCheckInfoArray.empty())
        return;
    QStringList lines;
    lines << QStringLiteral("此文档中的下列字体在本机当中不存在：") << QString();
    for (const TVyx4ABCBuffer::TrecVyx4FontCheckInfoItem &item : doc->FontsCheckInfoArray)
        lines << QStringLiteral("%1, 用于: %2").arg(item.FamilyName, ABC_GetFontUsageDisplayName(item.FontUsage));
    lines << QString() << QStringLiteral("上述字体已被替换为默认字体：Arial");
    TQvMyUtilsWindows::MyMultilineMessageBox_OK(QString(), lines);
}

// For an open "/a/song.v2.vyxabc" and ExtName ".pdf" the suffix is "vyxabc", so 6 + 1 characters
// go and "/a/song.v2.pdf" results. A named document thus keeps its folder in the result, while an
// unnamed one gives a bare name.
QString TFormVyx4Main_Files::AutoGetFileName(const QString &ExtName) const
{
    QString name;
    if (!Form.FileNameOpened.isEmpty()) {
        const QFileInfo info(Form.FileNameOpened);
        const QString suffix = info.suffix();
        name = Form.FileNameOpened;
        // Only the last extension goes; a name without one is kept whole.
        if (!suffix.isEmpty())
            name.chop(suffix.size() + 1);
    } else {
        const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
        // A "/" of the title would make folders of the name.
        name = m ? m->GetTitleText().replace(u'/', u'_') : QString();
        if (name.isEmpty())
            name = QStringLiteral("新建文档");
    }
    return name + ExtName;
}

void TFormVyx4Main_Files::RecentFiles_Add(const QString &FileName)
{
    // The recovery copy is overwritten by the next recovery: it is no document to return to.
    if (IsAutoSaveForOpenFile(FileName))
        return;
    if (!FRecentFilesMenu)
        RecreateRecentFilesMenu();
    // The entry is added through the present object, then a fresh object is made so that menu and
    // list agree; hence one must exist first, even on the first call.
    FRecentFilesMenu->Add(FileName);
    RecreateRecentFilesMenu();
}

void TFormVyx4Main_Files::RecreateRecentFilesMenu()
{
    FRecentFilesMenu = std::make_unique<TVyx4RecentFilesMenu>(
        plat::shell::ProgramFolder(), [this](int32_t AIndex) { OnRecentFilesItemClick(AIndex); });
    // The new object shows the list unticked: the open document's entry gets its tick back.
    RecentFiles_TickOpenDocument();
    Form.Menus().RecreateRecentFilesMenu_Items();
}

// Matches by name, not by a remembered index, because adding a file can move the entries. An
// unnamed document passes -1, which leaves no entry ticked.
void TFormVyx4Main_Files::RecentFiles_TickOpenDocument()
{
    if (FRecentFilesMenu)
        FRecentFilesMenu->CheckedMenuItemByMenuItemIndex(
            Form.FileNameOpened.isEmpty() ? -1 : FRecentFilesMenu->GetIndexByFileName(Form.FileNameOpened));
}

void TFormVyx4Main_Files::OnRecentFilesItemClick(int32_t MenuItemIndex)
{
    if (!FRecentFilesMenu)
        return;
    // The name is copied out before opening: a successful LoadFile replaces the menu object
    // through RecentFiles_Add, and after that the index may stand for another entry.
    const QString name = FRecentFilesMenu->GetFileNameByMenuItemIndex(MenuItemIndex);
    if (name.isEmpty())
        return;
    if (!QFileInfo::exists(name))
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("文件不存在：%1").arg(name), QString());
    else
        Operation_OpenFile(name);
    // A clicked item ticks itself: the tick belongs to the open document, whether the file
    // opened or not.
    RecentFiles_TickOpenDocument();
}

// Goes through Operation_OpenFile, so unsaved changes are asked about as with any other file. The
// demo song becomes the open document under its own name, and Operation_SaveFile then refuses to
// write it.
void TFormVyx4Main_Files::OnDemoSongsItemClick(int32_t AItemIndex)
{
    const QString name = DemoDoc_GetFileName(AItemIndex);
    if (name.isEmpty() || !QFileInfo::exists(name)) {
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("文件不存在：%1").arg(name), QString());
        return;
    }
    Operation_OpenFile(name);
}

// ---------------------------------------------------------------------------------
// Saving

namespace {

const QString &FormVyx4MainFiles_SaveFailedText()
{
    static const QString text =
        QStringLiteral("文件保存失败！\r\n\r\n原因可能是文件只读，或者没有写入权限.\r\n\r\n建议另存.");
    return text;
}

// The slash is added only when missing, because the root folder already comes back as "/":
// "/a/b.vyxabc" gives "/a/", "/b.vyxabc" gives "/". A relative name is resolved against the
// working folder.
QString FormVyx4MainFiles_FolderOf(const QString &AFileName)
{
    QString folder = QFileInfo(AFileName).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace

TFormVyx4Main_Files::TFormVyx4Main_Files(TFormVyx4Main &AForm) : KvMainConcern(AForm) {}

// Defined here and not in the header, where TVyx4RecentFilesMenu is merely declared: the
// unique_ptr needs the complete type to delete it.
TFormVyx4Main_Files::~TFormVyx4Main_Files() = default;

// The folder is cut to MaxPathLength. DialogStartFolder checks that the remembered folder exists,
// so a cut path that names no folder is passed over there.
void TFormVyx4Main_Files::StoreDocumentFolder(const QString &AFileName)
{
    ViewStatus().FileLocationInfo.Path_Vyxabc =
        FormVyx4MainFiles_FolderOf(AFileName).left(TrecVyx4FileLocationInfo::MaxPathLength);
}

QString TFormVyx4Main_Files::AutoSaveForOpen_FileName()
{
    return plat::shell::ProgramFolder_File(QStringLiteral("AutoSaveForOpen.vyxabc"));
}

// Letter case is ignored, so another spelling of the recovery copy's path in upper or lower case
// is recognised as well. An empty name, that of an unnamed document, is not the recovery copy.
bool TFormVyx4Main_Files::IsAutoSaveForOpenFile(const QString &FileName)
{
    return !FileName.isEmpty() && FileName.compare(AutoSaveForOpen_FileName(), Qt::CaseInsensitive) == 0;
}

// Callers go on only with true. Choosing to save returns the result of the save, so a failed write
// or a cancelled Save As also keeps the document open and its changes unlost.
bool TFormVyx4Main_Files::CheckIfOpenFileIsModified()
{
    if (!Form.Document().Modified())
        return true;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("警告"), QStringLiteral("文件已修改。是否保存？"),
                    QMessageBox::NoButton, &Form);
    QPushButton *yes = box.addButton(QStringLiteral("保存"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("不保存"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    KvExecModal(box);
    const QAbstractButton *clicked = box.clickedButton();
    if (clicked == yes)
        return Operation_SaveFile();
    // Closing the box any other way than with a button counts as cancelling.
    return clicked == no;
}

// The refusals come before any write: the recovery copy and demo songs have a name, and would
// otherwise be written by the branch for named documents.
bool TFormVyx4Main_Files::Operation_SaveFile()
{
    const QString name = Form.FileNameOpened;
    if (IsAutoSaveForOpenFile(name)) {
        TQvMyUtilsWindows::MyMessageBox_OK(
            QStringLiteral("本文件是自动保存的文件，不可直接保存，必须改名另存.\r\n"
                           "改名另存的操作方法是：点击菜单“文件-->另存为”。或者直接按快捷键Ctrl+Shift+S"),
            QString());
        return false;
    }
    if (DemoDoc_IsDemoFile(name)) {
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("软件自带的示范曲和练习曲不可保存(可另存)."), QString());
        return false;
    }
    if (!name.isEmpty()) {
        if (Form.Document().SaveFile(name, true))
            return true;
        TQvMyUtilsWindows::MyMessageBox_OK(FormVyx4MainFiles_SaveFailedText(), QString());
        return false;
    }
    const bool bSaved = Operation_SaveAs();
    RecentFiles_Add(Form.FileNameOpened);
    return bSaved;
}

// The remembered folder wins over the document's own: with "/a/song.vyxabc" open and "/b/"
// remembered, "/b/song" is proposed. The name, the recent files and the caption change only after
// the write has succeeded, so a failed save leaves the document tied to its former file.
bool TFormVyx4Main_Files::Operation_SaveAs(const QString &InitFileName)
{
    const QString proposed = InitFileName.isEmpty() ? AutoGetFileName(QString()) : InitFileName;
    QString folder = ViewStatus().FileLocationInfo.Path_Vyxabc;
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    const QString chosen = ShowSaveAsVyxFileDialog(folder + QFileInfo(proposed).fileName());
    if (chosen.isEmpty())
        return false;
    // Compares the bare file name, so the recovery copy's name is refused in any folder, not just
    // in the program's.
    if (QFileInfo(chosen).fileName().compare(QStringLiteral("AutoSaveForOpen.vyxabc"), Qt::CaseInsensitive) == 0) {
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("您要保存的文件名称刚好跟自动保存的文件名称重名。\r\n"
                                                          "请换个文件名称重新保存."),
                                           QString());
        return false;
    }
    if (!Form.Document().SaveFile(chosen, true)) {
        TQvMyUtilsWindows::MyMessageBox_OK(FormVyx4MainFiles_SaveFailedText(), QString());
        return false;
    }
    Form.FileNameOpened = chosen;
    RecentFiles_Add(chosen);
    Form.StatusBar().UpdateFormCaption();
    StoreDocumentFolder(chosen);
    return true;
}

QString TFormVyx4Main_Files::ShowSaveAsVyxFileDialog(const QString &InitFileName)
{
    KvFileDialogRequest request;
    request.bSave = true;
    request.Caption = QStringLiteral("文档另存为");
    request.Filter = QStringLiteral("Kelvora文档 (*.vyxabc)");
    const QFileInfo init(InitFileName);
    // A name without a slash has no folder of its own, and FolderOf would give the working folder
    // for it; the empty string sends DialogStartFolder on to its other choices instead.
    request.Folder = DialogStartFolder(InitFileName.contains(u'/') ? FormVyx4MainFiles_FolderOf(InitFileName) : QString());
    request.FileName = init.fileName();
    QString chosen = KvAskFileName(&Form, request);
    if (chosen.isEmpty())
        return QString();
    // The dialog's default extension: a name without one gets the document's.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".vyxabc");
    // Stored as soon as a name is chosen, so the folder is remembered even when the save that
    // follows is refused or fails.
    StoreDocumentFolder(chosen);
    return chosen;
}

QString TFormVyx4Main_Files::DialogStartFolder(const QString &ARemembered) const
{
    // Never the working folder a file dialog falls back to: the remembered folder, else
    // the document's own (not the shipped demo folder nor the recovery copy's), else the
    // document folder of the program, else the home folder.
    const auto existing = [](const QString &AFolder) {
        return !AFolder.isEmpty() && QFileInfo(AFolder).isDir();
    };
    if (existing(ARemembered))
        return ARemembered.endsWith(u'/') ? ARemembered : ARemembered + u'/';
    const QString doc = Form.FileNameOpened;
    // With a demo song or the recovery copy open, the search therefore moves on to "userdoc".
    if (!doc.isEmpty() && !IsAutoSaveForOpenFile(doc) && !DemoDoc_IsDemoFile(doc) &&
        existing(FormVyx4MainFiles_FolderOf(doc)))
        return FormVyx4MainFiles_FolderOf(doc);
    const QString userDoc = plat::shell::ProgramFolder_File(QStringLiteral("userdoc/"));
    if (existing(userDoc))
        return userDoc;
    return QDir::homePath() + u'/';
}

// The whole record is replaced, so a document folder remembered since the last copy gives way to
// the one in the options.
void TFormVyx4Main_Files::CopyFileLocationInfoFromOptions()
{
    ViewStatus().FileLocationInfo = ApplicationOptions().FileLocationInfo;
}

// ---------------------------------------------------------------------------------
// Opening and new documents

QString TFormVyx4Main_Files::ShowOpenVyxFileDialog()
{
    KvFileDialogRequest request;
    request.bSave = false;
    request.Caption = QStringLiteral("打开文档");
    request.Filter = QStringLiteral("Kelvora文档 (*.vyxabc)");
    request.Folder = DialogStartFolder(ViewStatus().FileLocationInfo.Path_Vyxabc);
    const QString chosen = KvAskFileName(&Form, request);
    if (!chosen.isEmpty())
        StoreDocumentFolder(chosen);
    return chosen;
}

// The unsaved changes are settled before the dialog appears; cancelling there means no file is
// asked for. The editor is tested here because LoadFile uses it without a test of its own.
bool TFormVyx4Main_Files::Operation_OpenFile(const QString &NewFile)
{
    if (!Form.ABCSynRichEdit || !CheckIfOpenFileIsModified())
        return false;
    const QString name = NewFile.isEmpty() ? ShowOpenVyxFileDialog() : NewFile;
    if (name.isEmpty())
        return false;
    return LoadFile(name, QString(), true);
}

bool TFormVyx4Main_Files::Operation_NewFile()
{
    if (!CheckIfOpenFileIsModified())
        return false;
    TrecVyx4FormInfo_NewFile info;
    info.SetToDefault();
    if (!TVyx4FormNewFile::Execute(info))
        return false;
    return Operation_NewFile_Apply(info);
}

// Does not ask about unsaved changes itself: Operation_NewFile has done so before showing the
// dialog, and another caller must do the same.
bool TFormVyx4Main_Files::Operation_NewFile_Apply(const TrecVyx4FormInfo_NewFile &Info)
{
    if (Info.Choice == 1 || Info.Choice == 2) {
        // Choice 1 loads the template as it stands, choice 2 takes another document and keeps its
        // settings only. Existence is tested here since LoadFile does not check a template before
        // it replaces the open document.
        const QString &file = Info.Choice == 1 ? Info.Template_FileName : Info.Another_FileName;
        if (file.isEmpty() || !QFileInfo::exists(file))
            return false;
        return LoadFile(QString(), file, Info.Choice == 1);
    }
    LoadFile(QString(), QString(), true);
    const TVyx4ABCBuffer *doc = Form.Document().ABCBuffer();
    if (!doc)
        return false;
    TrecVyx4ABCParseInfo_OptionItem paper;
    paper.ItemType = soitPaper;
    paper.Param_Paper = Info.Blank_PaperSetup;
    TVyx4ABCTextReplaceItems items;
    // Both edits are worked out against the same unchanged blank text and applied in one
    // ReplaceText call; applying the first alone would shift the text that the second was made
    // for. Edits marked invalid are dropped beforehand.
    items.push_back(doc->SectionOptions_EditItem(paper));
    items.push_back(doc->SectionTitle_EditTitleBlock(Info.Blank_TitleSetup));
    std::erase_if(items, [](const TrecVyx4ABCTextReplaceItem &AItem) { return AItem.IsInvalid(); });
    Form.Document().ReplaceText(items);
    // Has to follow ReplaceText to have the last word: a blank document with just another paper
    // can be closed without a save question, one with a changed title cannot.
    Form.Document().SetModified(Info.bTitleChanged);
    Form.Redraw(false);
    // LoadFile has already recorded the bare blank document, so this adds the state with paper and
    // title as a further entry.
    Form.UndoRedo_AddItem();
    return true;
}

// The chosen file serves as a template and leaves the new document unnamed, yet its folder is
// remembered like that of an opened file.
bool TFormVyx4Main_Files::Operation_NewFileFromTemplate()
{
    if (!CheckIfOpenFileIsModified())
        return false;
    const QString name = ShowOpenVyxFileDialog();
    if (name.isEmpty())
        return false;
    LoadFile(QString(), name, true);
    return true;
}

// A missing song is reported before unsaved changes are asked about, so the user is not made to
// save for a file that cannot be opened.
void TFormVyx4Main_Files::LoadDemoFile(const QString &ADemoFileName)
{
    const QString name = DemoDoc_MakeFileName(ADemoFileName);
    if (!QFileInfo::exists(name)) {
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("没有找到文件:\r\n%1").arg(name), QString());
        return;
    }
    if (CheckIfOpenFileIsModified())
        LoadFile(name, QString(), true);
}

void TFormVyx4Main_Files::WMDropFiles(const QStringList &AFileNames)
{
    if (AFileNames.isEmpty())
        return;
    // Only the first file counts, as far as a drop's name is kept.
    const QString name = AFileNames.front().left(255);
    // A first file with another extension is ignored without a message, and the files behind it
    // are not tried in its place.
    if (name.endsWith(QStringLiteral(".vyxabc"), Qt::CaseInsensitive))
        Operation_OpenFile(name);
}

namespace {

// Files dropped on the work area, as local paths.
class FormVyx4MainFiles_DropFilter : public QObject
{
public:
    explicit FormVyx4MainFiles_DropFilter(TFormVyx4Main_Files &AFiles) : FFiles(AFiles) {}

    // Returning true keeps the event from the watched widget. Drags that carry no URLs, and other
    // kinds of event, go on to the base class.
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::DragEnter || AEvent->type() == QEvent::DragMove) {
            // The cast holds for all three kinds of event, as Qt derives its drag enter and drag
            // move events from QDropEvent. The drag has to be accepted here, or Qt sends no drop.
            auto *e = static_cast<QDropEvent *>(AEvent);
            if (e->mimeData() && e->mimeData()->hasUrls()) {
                e->acceptProposedAction();
                return true;
            }
        } else if (AEvent->type() == QEvent::Drop) {
            auto *e = static_cast<QDropEvent *>(AEvent);
            QStringList names;
            if (e->mimeData())
                for (const QUrl &url : e->mimeData()->urls())
                    if (url.isLocalFile())
                        names << url.toLocalFile();
            e->acceptProposedAction();
            // URLs that are not local files have been left out, so the list may be empty;
            // WMDropFiles then does nothing.
            FFiles.WMDropFiles(names);
            return true;
        }
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    // The filter is owned by the object it refers to, through FDropFilter, so the reference holds
    // for as long as the filter exists.
    TFormVyx4Main_Files &FFiles;
};

} // namespace

// Can be called again without installing a second filter. When the work area does not exist yet
// nothing is stored, so a later call can still do the work.
void TFormVyx4Main_Files::AcceptDropsOnWorkArea()
{
    if (FDropFilter || !Form.PageControlWorkArea)
        return;
    Form.PageControlWorkArea->setAcceptDrops(true);
    FDropFilter = std::make_unique<FormVyx4MainFiles_DropFilter>(*this);
    Form.PageControlWorkArea->installEventFilter(FDropFilter.get());
}

// ---------------------------------------------------------------------------------
// Before print and export

bool TFormVyx4Main_Files::CheckBeforeExport()
{
    // The order matters: the emptiness test rules out a missing buffer, which the rules and
    // justification tests let pass. Up to three hints can follow one another, and declining one
    // skips the rest.
    return CheckNotEmptyBeforeExport() && CheckRulesBeforeExport() && CheckSavedBeforeExport() &&
           CheckJustifiedBeforeExport();
}

bool TFormVyx4Main_Files::CheckNotEmptyBeforeExport()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || m->IsEmpty_All()) {
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("文档是空的."), QString());
        return false;
    }
    return true;
}

bool TFormVyx4Main_Files::CheckRulesBeforeExport()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    QString sResult;
    if (!m || m->RulesCheck_Full(sResult))
        return true;
    // The person may export a score with findings; the hint says how ill it is.
    return OperationHint_Show(ofhtCheckHealthWhenExport, sResult);
}

// Nothing is saved here; the hint's answer decides whether the export goes on with the changes
// unsaved.
bool TFormVyx4Main_Files::CheckSavedBeforeExport()
{
    if (!Form.Document().Modified())
        return true;
    return OperationHint_Show(ofhtCheckIfModifiedWhenExport, QString());
}

bool TFormVyx4Main_Files::CheckJustifiedBeforeExport()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    bool bAll = true;
    // Stops at the first paragraph that is not justified. A missing buffer or a score without
    // paragraphs counts as justified, so no hint appears.
    if (m)
        for (int32_t i = 0; i < m->GetParagraphsCount() && bAll; ++i)
            bAll = m->Paragraph_GetJustifyHorz(i);
    if (bAll)
        return true;
    return OperationHint_Show(ofhtCheckJustifyHorzAllWhenExport, QString());
}

bool TFormVyx4Main_Files::Operation_Pan(const TGPPointF &LocationOffset)
{
    // Works on a copy of the panel's transform, so the move takes effect when it is set back. Each
    // offset adds to the present position; update then queues a repaint.
    TrecVyx4GraphicsTransformInfo transform = Form.ScorePanel->GetTransformInfo();
    GraphicsTransformInfo_Offset(transform, LocationOffset);
    Form.ScorePanel->SetTransformInfo(transform);
    Form.ScorePanel->update();
    return true;
}

QString TFormVyx4Main_Files::TestMidiFile_FileName()
{
    return plat::shell::InstalledDataFolder_File(QStringLiteral("demo/export/测试.mid"));
}

void TFormVyx4Main_Files::TestMidiFile()
{
    const QString name = TestMidiFile_FileName();
    if (QFileInfo::exists(name))
        TQvMyUtilsWindows::MyShellExecute(name);
    else
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("文件不存在：\r\n") + name, QString());
}
