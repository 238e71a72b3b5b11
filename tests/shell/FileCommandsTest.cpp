// The file commands of the main window: open (dialog, drop, demo song, recent file), the
// new documents, and the checks before print and export.
#include "shell/MainWindowFixture.h"

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "gui/KvDialogSeam.h"
#include "gui/KvNotBuilt.h"
#include "platform/shell/ProgramFolder.h"
#include "shell/frmVyx4Main.Files.h"
#include "support/shell/DialogScript.h"
#include "tools/menus/Vyx4.RecentFiles.h"
#include "dialogs/frmOperationHint.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace kvtest {
namespace {

// Runs the main window's file commands against documents written into the fixture's folder, with
// scripted answers standing in for the file dialog, the modal dialogs and the message boxes. A
// test loads a starting document, prepares the answers, calls the command and then compares the
// text, the modified flag, the opened file name or the boxes shown. The answers must be in place
// before the command, because it asks for them while it runs. The installed handlers and the
// application options are shared beyond one test, so they are put back afterwards.
class FileCommandsTest : public MainWindowTest
{
protected:
    // The asker captures this and the modal runners capture locals of a test body, so a handler
    // left installed would let a later dialog call into objects that are gone.
    void TearDown() override
    {
        KvSetFileNameAsker({});
        KvSetModalRunner({});
        MainWindowTest::TearDown();
    }
    // The open dialog answers AName and records what it was asked.
    void AnswerOpenDialog(const QString &AName)
    {
        // AName is captured by value because callers pass temporaries. A second call replaces the
        // answer but does not empty Asked, so Asked[0] stays the first request of the test.
        KvSetFileNameAsker([this, AName](QWidget *, const KvFileDialogRequest &ARequest) {
            Asked.push_back(ARequest);
            return AName;
        });
    }
    std::vector<KvFileDialogRequest> Asked;
};

TEST_F(FileCommandsTest, OpenAsksForAFileInTheLastFolderAndKeepsItsFolderCutTo250)
{
    // A folder far longer than the options keep.
    QString deep = Dir.path();
    // Each turn adds a slash and 40 equal letters, 41 characters. From a start of 20 characters,
    // seven turns give 307 and end the loop. The length is split over several folders because file
    // systems limit a single name.
    for (int i = 0; deep.size() < 300; ++i)
        deep += QStringLiteral("/") + QString(40, QChar(u'a' + i));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString path = WriteDoc(QDir(Dir.path()).relativeFilePath(deep) + QStringLiteral("/deep.vyxabc"),
                                  MainWindowDoc(QStringLiteral("1 2 |")));
    // A known starting folder, so that the request recorded in Asked can be compared with it.
    ViewStatus().FileLocationInfo.Path_Vyxabc = Dir.path() + u'/';

    AnswerOpenDialog(path);
    EXPECT_TRUE(Form->Files().Operation_OpenFile());
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Folder, Dir.path() + u'/') << "the dialog starts in the last document folder";
    EXPECT_FALSE(Asked[0].bSave);
    EXPECT_EQ(Form->FileNameOpened, path);
    // deep has at least 300 characters, so left(250) always cuts: the final slash is lost and what
    // is kept is a plain prefix of the path.
    EXPECT_EQ(ViewStatus().FileLocationInfo.Path_Vyxabc, (deep + u'/').left(250));

    // An empty name is how the asker reports that the user cancelled.
    AnswerOpenDialog(QString());
    EXPECT_FALSE(Form->Files().Operation_OpenFile()) << "a cancelled dialog";
    EXPECT_EQ(Form->FileNameOpened, path);
}

TEST_F(FileCommandsTest, ABlankNewDocumentIsModifiedOnlyWithAChangedTitle)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 |")));
    TrecVyx4FormInfo_NewFile info;
    info.SetToDefault();
    EXPECT_TRUE(Form->Files().Operation_NewFile_Apply(info));
    EXPECT_FALSE(Form->Document().Modified());
    EXPECT_TRUE(Form->FileNameOpened.isEmpty());
    EXPECT_FALSE(Text().contains(QStringLiteral("1 2 3")));

    info.Blank_PaperSetup.Width = 250.0f;
    info.Blank_TitleSetup.ABCTextArray[tbitTitle] = CharArray1_FromString(QStringLiteral("新歌"));
    // Set by hand, since no dialog runs here to notice the edited title.
    info.bTitleChanged = true;
    EXPECT_TRUE(Form->Files().Operation_NewFile_Apply(info));
    EXPECT_TRUE(Form->Document().Modified());
    EXPECT_EQ(Model().GetTitleText(), QStringLiteral("新歌"));
    EXPECT_FLOAT_EQ(DocOptions().Param_Paper.Width, 250.0f) << Text().toStdString();
    EXPECT_EQ(Form->FUndoRedoBuffer->Count(), 2) << "the load's snapshot and one for the set-up";
}

TEST_F(FileCommandsTest, NewFromATemplateOrAnotherDocument)
{
    // The voice and the Digit setting below mark the source file: the voice tells whether its
    // music came over, the setting whether its options did.
    const QString voice = QStringLiteral("5 6 7 |");
    const QString other = WriteDoc(QStringLiteral("other.vyxabc"), MainWindowDoc(voice, QStringLiteral("Digit = 4.00")));
    Load(MainWindowDoc(QStringLiteral("1 |")));

    struct Case
    {
        const char *what;
        int32_t choice;
        QString file;
        bool bResult;
        // Read only for rows that succeed; a failing row leaves the loop body before this is
        // compared.
        bool bVoiceKept;
    };
    const Case cases[] = {
        {"a template: its text unchanged", 1, other, true, true},
        {"another document: emptied to its settings", 2, other, true, false},
        {"a missing template", 1, Dir.filePath(QStringLiteral("gone.vyxabc")), false, false},
        {"a missing other document", 2, Dir.filePath(QStringLiteral("gone.vyxabc")), false, false},
    };
    for (const Case &c : cases) {
        // Loaded afresh in each round, as the failing rows look for "1 |" to show that nothing was
        // replaced; after a successful round that text would be gone.
        Load(MainWindowDoc(QStringLiteral("1 |")));
        TrecVyx4FormInfo_NewFile info;
        info.SetToDefault();
        // The choice also decides which name field receives the file: 1 fills Template_FileName, 2
        // fills Another_FileName.
        info.Choice = c.choice;
        (c.choice == 1 ? info.Template_FileName : info.Another_FileName) = c.file;
        EXPECT_EQ(Form->Files().Operation_NewFile_Apply(info), c.bResult) << c.what;
        if (!c.bResult) {
            EXPECT_TRUE(Text().contains(QStringLiteral("1 |"))) << c.what << ": nothing changed";
            continue;
        }
        EXPECT_TRUE(Form->Document().Modified()) << c.what;
        EXPECT_TRUE(Form->FileNameOpened.isEmpty()) << c.what;
        EXPECT_EQ(Text().contains(voice), c.bVoiceKept) << c.what;
        EXPECT_TRUE(Text().contains(QStringLiteral("Digit = 4.00"))) << c.what << ": the settings stay";
    }
}

TEST_F(FileCommandsTest, TheNewDocumentCommandActsOnItsDialog)
{
    Load(MainWindowDoc(QStringLiteral("1 |")));
    kvtest::DialogRunner runner;
    // Queued first because the dialog opens inside Operation_NewFile, which returns only after it
    // has been answered.
    runner.Expect(QStringLiteral("TVyx4FormNewFile")).Cancel();
    EXPECT_FALSE(Form->Files().Operation_NewFile());
    EXPECT_TRUE(Text().contains(QStringLiteral("1 |")));
    // No template is installed: a blank document, unmodified as its title was not edited.
    runner.Expect(QStringLiteral("TVyx4FormNewFile")).OK();
    EXPECT_TRUE(Form->Files().Operation_NewFile());
    EXPECT_FALSE(Text().contains(QStringLiteral("1 |")));
    EXPECT_FALSE(Form->Document().Modified());
    EXPECT_TRUE(Form->FileNameOpened.isEmpty());
}

TEST_F(FileCommandsTest, AMissingDemoSongOrMidiFileIsNamed)
{
    const QString demo = DemoDoc_MakeFileName(QStringLiteral("没有这首歌"));
    ExpectMessageBox(true, QStringLiteral("没有找到文件:\r\n") + demo);
    Form->Files().LoadDemoFile(QStringLiteral("没有这首歌"));
    ExpectMessageBox(true, QStringLiteral("文件不存在：\r\n") + plat::shell::InstalledDataFolder_File(QStringLiteral("demo/export/测试.mid")));
    Form->Files().TestMidiFile();
    // Two boxes for two commands: neither failure is reported twice.
    EXPECT_EQ(MessageBoxes.size(), 2u);
}

TEST_F(FileCommandsTest, OfTheDroppedFilesOnlyTheFirstDocumentOpens)
{
    const QString a = WriteDoc(QStringLiteral("a.vyxabc"), MainWindowDoc(QStringLiteral("1 1 |")));
    const QString b = WriteDoc(QStringLiteral("b.vyxabc"), MainWindowDoc(QStringLiteral("2 2 |")));
    // The upper-case extension checks that a document is recognised whatever the case of its
    // suffix.
    const QString upper = WriteDoc(QStringLiteral("C.VYXABC"), MainWindowDoc(QStringLiteral("3 3 |")));
    const QString txt = WriteDoc(QStringLiteral("d.txt"), MainWindowDoc(QStringLiteral("4 4 |")));
    Load(MainWindowDoc(QStringLiteral("7 |")), QStringLiteral("start.vyxabc"));
    const QString start = Form->FileNameOpened;

    struct Case
    {
        QStringList dropped;
        QString opened;
    };
    // The rows build on each other: opened is the file open after the drop, so the empty drop in
    // the last row expects the file of the third row to be still there.
    const Case cases[] = {
        {{txt, a}, start}, // the first is no document: nothing, not even the second
        {{a, b}, a},
        {{upper}, upper},
        {{}, upper},
    };
    Form->Files().AcceptDropsOnWorkArea();
    for (const Case &c : cases) {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString &f : c.dropped)
            urls << QUrl::fromLocalFile(f);
        mime.setUrls(urls);
        // As a drag arrives: the enter chooses the target that the drop then reaches.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers before it returns, so the events and the mime data they point to can
        // live on the stack of this round.
        QCoreApplication::sendEvent(Form->PageControlWorkArea, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Form->PageControlWorkArea, &drop);
        EXPECT_EQ(Form->FileNameOpened, c.opened) << c.dropped.join(u',').toStdString();
    }
}

TEST_F(FileCommandsTest, ADropAsksAboutAModifiedDocument)
{
    const QString a = WriteDoc(QStringLiteral("a.vyxabc"), MainWindowDoc(QStringLiteral("1 1 |")));
    Load(MainWindowDoc(QStringLiteral("7 |")), QStringLiteral("start.vyxabc"));
    Form->Document().SetModified(true);
    int asked = 0;
    // Rejected answers the question about the modified document, so the dropped file must not
    // replace it. The counter proves that the question was asked, and asked once.
    KvSetModalRunner([&asked](QDialog &) {
        ++asked;
        return int(QDialog::Rejected);
    });
    Form->Files().WMDropFiles({a});
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Form->FileNameOpened.endsWith(QStringLiteral("start.vyxabc")));
}

TEST_F(FileCommandsTest, ExportChecksStopAtTheFirstFalse)
{
    // A reference into the application's options, so the writes below reach every later test until
    // saved is copied back. The one ASSERT comes before the first write, so its early return
    // cannot skip the restore.
    TVyx4OperationHintShowModeArray &modes = ApplicationOptions().OperationHintShowModeArray;
    const TVyx4OperationHintShowModeArray saved = modes;
    // An empty document: the first check stops, no hint is asked.
    Load(MainWindowDoc(QString()));
    ASSERT_TRUE(Model().IsEmpty_All());
    ExpectMessageBox(true, QStringLiteral("文档是空的."));
    EXPECT_FALSE(Form->Files().CheckBeforeExport());
    // Shows that the later check was not reached, which the false result alone would not tell.
    EXPECT_FALSE(OperationHint_WasShown(ofhtCheckIfModifiedWhenExport));
    EXPECT_EQ(MessageBoxes.size(), 1u);

    // A modified document with the hint set to never: its stored default decides.
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    Form->Document().SetModified(true);
    modes[ofhtCheckIfModifiedWhenExport] = ohosmNever;
    modes[ofhtCheckJustifyHorzAllWhenExport] = ohosmNever;
    // Compared with the stored default instead of a fixed value, so the test still holds if that
    // default changes.
    EXPECT_EQ(Form->Files().CheckSavedBeforeExport(),
              OperationHint_GetDataPtr(ofhtCheckIfModifiedWhenExport)->DefaultModalResult);
    EXPECT_FALSE(OperationHint_WasShown(ofhtCheckIfModifiedWhenExport));
    // Reads as "if the default is true, the check passes"; with a false default either result is
    // accepted.
    EXPECT_TRUE(Form->Files().CheckJustifiedBeforeExport() ||
                !OperationHint_GetDataPtr(ofhtCheckJustifyHorzAllWhenExport)->DefaultModalResult);
    Form->Document().SetModified(false);
    EXPECT_TRUE(Form->Files().CheckSavedBeforeExport()) << "a saved document passes without a hint";
    modes = saved;
}

TEST_F(FileCommandsTest, PanMovesTheViewWithoutACompile)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    // Kept only for its address: a compile would put another buffer in its place.
    const TVyx4SimpleBuffer *before = Form->GetSimpleBuffer();
    const TGPPointF at = Form->ScorePanel->GetTransformInfo().Location;
    EXPECT_TRUE(Form->Files().Operation_Pan(TGPPointF{5.0f, -3.0f}));
    const TGPPointF moved = Form->ScorePanel->GetTransformInfo().Location;
    // Asks for a change in X, not for a certain distance.
    EXPECT_NE(moved.X, at.X);
    EXPECT_EQ(Form->GetSimpleBuffer(), before) << "no new model";
}

TEST_F(FileCommandsTest, LoadedDocumentsJoinTheRecentFilesAndTheirItemsOpenThem)
{
    const QString a = Load(MainWindowDoc(QStringLiteral("1 |")), QStringLiteral("ra.vyxabc"));
    const QString b = Load(MainWindowDoc(QStringLiteral("2 |")), QStringLiteral("rb.vyxabc"));
    // Good only until the next document joins the list, which replaces the menu object. After the
    // trigger below it must be fetched again.
    TVyx4RecentFilesMenu *menu = Form->Files().RecentFilesMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetIndexByFileName(b), 0);
    EXPECT_EQ(menu->GetIndexByFileName(a), 1);
    // The newest file stands at 0, so item 1 is ra; opening it moves ra to 0 and rb to 1.
    menu->actions().at(1)->trigger();
    EXPECT_EQ(Form->FileNameOpened, a);
    EXPECT_EQ(Form->Files().RecentFilesMenu()->GetIndexByFileName(a), 0) << "a new object after every add";

    // The file goes but its menu item stays, so the click meets a path that no longer exists and
    // the open document must remain.
    ASSERT_TRUE(QFile::remove(b));
    ExpectMessageBox(true, QStringLiteral("文件不存在：") + b);
    Form->Files().OnRecentFilesItemClick(Form->Files().RecentFilesMenu()->GetIndexByFileName(b));
    EXPECT_EQ(Form->FileNameOpened, a);
}


TEST_F(FileCommandsTest, AnIllScoreAsksBeforeExportAndTheAnswerDecides)
{
    TVyx4OperationHintShowModeArray &modes = ApplicationOptions().OperationHintShowModeArray;
    const TVyx4OperationHintShowModeArray saved = modes;
    modes[ofhtCheckHealthWhenExport] = ohosmAlways;
    // A measure of three and a half beats in 4/4 is a big error: 50 points.
    Load(MainWindowDoc(QStringLiteral("1. 2 3 | 5 6 7 1' | 1 2 3 4 | 5 6 7 1' | 1 2 3 4 | $(True)")));
    QString shown;
    int answer = QDialog::Rejected;
    // Captures by reference, so changing answer later changes the reply without installing a new
    // runner.
    KvSetModalRunner([&](QDialog &d) {
        // Another kind of dialog would get the same answer but leave shown untouched.
        if (auto *hint = dynamic_cast<TVyx4FormOperationHint *>(&d))
            shown = hint->memHint->toPlainText();
        return answer;
    });
    EXPECT_FALSE(Form->Files().CheckRulesBeforeExport());
    EXPECT_TRUE(shown.contains(QStringLiteral("疾病指数: 50"))) << qPrintable(shown);
    // The same score is checked again with only the answer changed, so the result follows the user
    // and not the score.
    answer = QDialog::Accepted;
    EXPECT_TRUE(Form->Files().CheckRulesBeforeExport());

    // A healthy score passes without the hint.
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' | 1 2 3 4 | 5 6 7 1' | 1 2 3 4 | $(True)")));
    // The text of the ill score would otherwise still be here. As answer is still Accepted, a true
    // result alone would not prove that the hint was skipped.
    shown.clear();
    EXPECT_TRUE(Form->Files().CheckRulesBeforeExport());
    EXPECT_TRUE(shown.isEmpty());
    KvSetModalRunner({});
    modes = saved;
}

} // namespace
} // namespace kvtest
