#include "shell/frmVyx4Main.Files.h"

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.FileLocationInfo.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "platform/shell/ProgramFolder.h"
#include "gui/KvDialogSeam.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.StatusBar.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "shell/frmVyx4Main.h"
#include "textformat/Vyx4.ABC.Buffer.h"
#include "textformat/Vyx4.ABC.SectionFonts.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

bool TFormVyx4Main_Files::LoadFile(const QString &FileName, const QString &FileName_Template, bool bSaveAs)
{
    // A name of no file changes nothing at all, the play options included.
    if (!FileName.isEmpty() && !QFileInfo::exists(FileName))
        return false;
    PlayOptions().SetToDefaultFromApplicationOptions();
    TQvABCSynRichEdit *editor = Form.ABCSynRichEdit;
    bool bUnreadable = false;
    if (!FileName.isEmpty()) {
        if (!editor->LoadFile(FileName, QString(), false)) {
            // A file that exists but could not be read leaves the control empty: the
            // document must not keep the file's name, or a save would empty the file.
            bUnreadable = editor->LastLoadResult() == asrlrReadError;
            TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("打开文件失败!"), QString());
        }
        MusicFont().CachedTextPathArray_ClearAll();
        MusicFont().CachedCoreCharPathArray_Clear();
        ViewStatus().bNewFileVersion = editor->IsNewVyxFileVersion();
        if (!bUnreadable) {
            RecentFiles_Add(FileName);
            QString folder = QFileInfo(FileName).absolutePath();
            if (!folder.endsWith(u'/'))
                folder += u'/';
            ViewStatus().FileLocationInfo.Path_Vyxabc = folder.left(TrecVyx4FileLocationInfo::MaxPathLength);
        }
        Form.Redraw(false);
    } else {
        editor->LoadFile(QString(), FileName_Template, bSaveAs);
        MusicFont().CachedTextPathArray_ClearAll();
        MusicFont().CachedCoreCharPathArray_Clear();
        ViewStatus().bNewFileVersion = editor->IsNewVyxFileVersion();
        Form.Redraw(false);
        Form.Menus().RecentFilesMenu_UncheckAll();
    }

    if (Form.PageControlIsABCText())
        editor->setFocus(Qt::OtherFocusReason);
    else
        Form.ScorePanel->MySetFocus();

    Form.ViewCommands().Operation_SetEditMode(emStandard);
    Form.SetupCaretPos(TrecVyx4CaretPos_Index::Create(0, false), true, false);
    Form.ScorePanel->SetShowCaret(Form.GetCaretShow());

    Form.FUndoRedoBuffer = std::make_unique<TVyx4UndoRedoBuffer>(
        TFormVyx4Main::UndoRedoSlotCount,
        [this](TVyx4UndoRedoBuffer *s, const TrecVyx4UndoRedoItem *i) { Form.UndoRedoEventHandler(s, i); });
    Form.FUndoRedoBuffer->Clear();
    Form.UndoRedo_AddItem();

    Form.FileNameOpened = bUnreadable ? QString() : FileName;
    Form.StatusBar().UpdateFormCaption();

    ShowMissingFonts();
    return true;
}

void TFormVyx4Main_Files::ShowMissingFonts()
{
    const TVyx4ABCBuffer *doc = Form.ABCSynRichEdit->ABCBuffer();
    if (!doc || doc->FontsCheckInfoArray.empty())
        return;
    QStringList lines;
    lines << QStringLiteral("此文档中的下列字体在本机当中不存在：") << QString();
    for (const TVyx4ABCBuffer::TrecVyx4FontCheckInfoItem &item : doc->FontsCheckInfoArray)
        lines << QStringLiteral("%1, 用于: %2").arg(item.FamilyName, ABC_GetFontUsageDisplayName(item.FontUsage));
    lines << QString() << QStringLiteral("上述字体已被替换为默认字体：Arial");
    TQvMyUtilsWindows::MyMultilineMessageBox_OK(QString(), lines);
}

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
        name = m ? m->GetTitleText() : QString();
        if (name.isEmpty())
            name = QStringLiteral("新建文档");
    }
    return name + ExtName;
}

void TFormVyx4Main_Files::RecentFiles_Add(const QString &)
{
    // the recent-files list and its menus join here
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

QString FormVyx4MainFiles_FolderOf(const QString &AFileName)
{
    QString folder = QFileInfo(AFileName).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace

QString TFormVyx4Main_Files::AutoSaveForOpen_FileName()
{
    return plat::shell::ProgramFolder_File(QStringLiteral("AutoSaveForOpen.vyxabc"));
}

bool TFormVyx4Main_Files::IsAutoSaveForOpenFile(const QString &FileName)
{
    return !FileName.isEmpty() && FileName.compare(AutoSaveForOpen_FileName(), Qt::CaseInsensitive) == 0;
}

bool TFormVyx4Main_Files::CheckIfOpenFileIsModified()
{
    if (!Form.ABCSynRichEdit || !Form.ABCSynRichEdit->Modified())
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
        if (Form.ABCSynRichEdit->SaveFile(name, true))
            return true;
        TQvMyUtilsWindows::MyMessageBox_OK(FormVyx4MainFiles_SaveFailedText(), QString());
        return false;
    }
    const bool bSaved = Operation_SaveAs();
    RecentFiles_Add(Form.FileNameOpened);
    return bSaved;
}

bool TFormVyx4Main_Files::Operation_SaveAs(const QString &InitFileName)
{
    const QString proposed = InitFileName.isEmpty() ? AutoGetFileName(QString()) : InitFileName;
    QString folder = ViewStatus().FileLocationInfo.Path_Vyxabc;
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    const QString chosen = ShowSaveAsVyxFileDialog(folder + QFileInfo(proposed).fileName());
    if (chosen.isEmpty())
        return false;
    if (QFileInfo(chosen).fileName().compare(QStringLiteral("AutoSaveForOpen.vyxabc"), Qt::CaseInsensitive) == 0) {
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("您要保存的文件名称刚好跟自动保存的文件名称重名。\r\n"
                                                          "请换个文件名称重新保存."),
                                           QString());
        return false;
    }
    if (!Form.ABCSynRichEdit->SaveFile(chosen, true)) {
        TQvMyUtilsWindows::MyMessageBox_OK(FormVyx4MainFiles_SaveFailedText(), QString());
        return false;
    }
    Form.FileNameOpened = chosen;
    RecentFiles_Add(chosen);
    Form.StatusBar().UpdateFormCaption();
    ViewStatus().FileLocationInfo.Path_Vyxabc =
        FormVyx4MainFiles_FolderOf(chosen).left(TrecVyx4FileLocationInfo::MaxPathLength);
    return true;
}

QString TFormVyx4Main_Files::ShowSaveAsVyxFileDialog(const QString &InitFileName)
{
    KvFileDialogRequest request;
    request.bSave = true;
    request.Caption = QStringLiteral("文档另存为");
    request.Filter = QStringLiteral("Kelvora文档 (*.vyxabc)");
    const QFileInfo init(InitFileName);
    request.Folder = InitFileName.contains(u'/') ? FormVyx4MainFiles_FolderOf(InitFileName)
                                                 : plat::shell::ProgramFolder_File(QStringLiteral("userdoc/"));
    request.FileName = init.fileName();
    QString chosen = KvAskFileName(&Form, request);
    if (chosen.isEmpty())
        return QString();
    // The dialog's default extension: a name without one gets the document's.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".vyxabc");
    ViewStatus().FileLocationInfo.Path_Vyxabc =
        FormVyx4MainFiles_FolderOf(chosen).left(TrecVyx4FileLocationInfo::MaxPathLength);
    return chosen;
}

void TFormVyx4Main_Files::CopyFileLocationInfoFromOptions()
{
    ViewStatus().FileLocationInfo = ApplicationOptions().FileLocationInfo;
}
