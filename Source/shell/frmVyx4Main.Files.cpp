#include "shell/frmVyx4Main.Files.h"

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.DocOptions.FileLocationInfo.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.StatusBar.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "shell/frmVyx4Main.h"
#include "textformat/Vyx4.ABC.Buffer.h"
#include "textformat/Vyx4.ABC.SectionFonts.h"

#include <QFileInfo>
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
