// Save and Save As of the main window: the names they refuse, a failed write, and where
// a saved document's name and folder go.
#include "core/Vyx4.Basic.Common.h"
#include "shell/LifecycleFixture.h"
#include "shell/frmVyx4Main.Files.h"

#include <QDir>
#include <QFileInfo>

namespace kvtest {
namespace {

// Calls Operation_SaveFile and Operation_SaveAs on a started window whose document has an unsaved
// edit, and checks the returned bool against both the file on disk and the form's FileNameOpened
// and Modified. The tests set FileNameOpened directly and answer the file dialog through
// KvSetFileNameAsker. A message box has to be announced with ExpectMessageBox before the call that
// brings it up.
class SaveCommandsTest : public MainWindowLifeTest
{
protected:
    void SetUp() override
    {
        MainWindowLifeTest::SetUp();
        // Without an options file the start would count as a first run, so the file has to be
        // there before Start.
        WriteOptionsFile();
        Start({});
        // The edit sets Modified; the checks that a refused or failed save leaves it set would
        // otherwise prove nothing.
        AppendToDocument(QStringLiteral("5 6 |"));
    }
    TFormVyx4Main_Files &Files() { return Form->Files(); }
};

TEST_F(SaveCommandsTest, SaveRefusesRecoveryCopyAndDemoSongs)
{
    struct Case
    {
        QString Name;
        QString Message;
    };
    // The upper-case row shows that the recovery copy's name is compared without regard to case.
    // Its message is a fragment, which is enough, because an expected text need only occur in the
    // box's text.
    const Case cases[] = {
        {TFormVyx4Main_Files::AutoSaveForOpen_FileName(), QStringLiteral("本文件是自动保存的文件，不可直接保存，必须改名另存.")},
        {TFormVyx4Main_Files::AutoSaveForOpen_FileName().toUpper(), QStringLiteral("本文件是自动保存的文件")},
        {DemoDoc_MakeFileName(DemoDoc_List().value(1)), QStringLiteral("软件自带的示范曲和练习曲不可保存(可另存).")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        Form->FileNameOpened = c.Name;
        ExpectMessageBox(true, c.Message);
        EXPECT_FALSE(Files().Operation_SaveFile());
        EXPECT_FALSE(QFileInfo::exists(c.Name));
        EXPECT_TRUE(Form->Document().Modified());
    }
}

TEST_F(SaveCommandsTest, SaveWritesNamedDocumentAndClearsModified)
{
    const QString path = Dir.filePath(QStringLiteral("named.vyxabc"));
    Form->FileNameOpened = path;
    EXPECT_TRUE(Files().Operation_SaveFile());
    EXPECT_EQ(ReadDoc(path), FileBytes(Form->Document().GetLinesText()));
    EXPECT_FALSE(Form->Document().Modified());
}

TEST_F(SaveCommandsTest, FailedWriteKeepsModified)
{
    // The folder is not created, so the write fails: saving does not make missing folders.
    const QString path = Dir.filePath(QStringLiteral("no-such-folder/doc.vyxabc"));
    Form->FileNameOpened = path;
    ExpectMessageBox(true, QStringLiteral("文件保存失败！"));
    EXPECT_FALSE(Files().Operation_SaveFile());
    EXPECT_TRUE(Form->Document().Modified());
    EXPECT_EQ(Form->FileNameOpened, path);

    // Save As to such a place changes nothing either.
    KvSetFileNameAsker([&](QWidget *, const KvFileDialogRequest &) { return path; });
    ExpectMessageBox(true, QStringLiteral("文件保存失败！"));
    // The asker returns the same path the form already holds. Only with the name cleared first can
    // the last check tell whether Save As took it over.
    Form->FileNameOpened.clear();
    EXPECT_FALSE(Files().Operation_SaveAs());
    EXPECT_TRUE(Form->Document().Modified());
    EXPECT_TRUE(Form->FileNameOpened.isEmpty());
}

TEST_F(SaveCommandsTest, SaveAsRefusesRecoveryCopyNameInAnyFolderAndCase)
{
    for (const QString &name : {QStringLiteral("AutoSaveForOpen.vyxabc"), QStringLiteral("autosaveforopen.VYXABC")}) {
        SCOPED_TRACE(name.toStdString());
        const QString chosen = Dir.filePath(name);
        KvSetFileNameAsker([&](QWidget *, const KvFileDialogRequest &) { return chosen; });
        ExpectMessageBox(true, QStringLiteral("您要保存的文件名称刚好跟自动保存的文件名称重名。"));
        EXPECT_FALSE(Files().Operation_SaveAs());
        EXPECT_FALSE(QFileInfo::exists(chosen));
        EXPECT_TRUE(Form->FileNameOpened.isEmpty());
    }
}

// The dialog proposes the document's name in the last document folder; the chosen name
// becomes the document's and its folder the last one.
TEST_F(SaveCommandsTest, SaveAsProposesNameAndRemembersFolder)
{
    const QString first = Dir.filePath(QStringLiteral("one.vyxabc"));
    Form->FileNameOpened = first;
    ViewStatus().FileLocationInfo.Path_Vyxabc = Dir.path() + QStringLiteral("/");
    // The folder must exist before the save, which would fail without it.
    QDir(Dir.path()).mkdir(QStringLiteral("sub"));
    const QString chosen = Dir.filePath(QStringLiteral("sub/two.vyxabc"));
    KvFileDialogRequest asked;
    KvSetFileNameAsker([&](QWidget *, const KvFileDialogRequest &r) {
        // The request is copied because the asker gets it by reference and the checks run after
        // Save As has returned.
        asked = r;
        return chosen;
    });
    EXPECT_TRUE(Files().Operation_SaveAs());
    EXPECT_TRUE(asked.bSave);
    // The name is proposed without its extension: one.vyxabc becomes one.
    EXPECT_EQ(asked.FileName, QStringLiteral("one"));
    // absolutePath drops the trailing slash, so both spellings of the folder compare equal.
    EXPECT_EQ(QDir(asked.Folder).absolutePath(), QDir(Dir.path()).absolutePath());
    EXPECT_EQ(Form->FileNameOpened, chosen);
    EXPECT_EQ(ViewStatus().FileLocationInfo.Path_Vyxabc, Dir.filePath(QStringLiteral("sub/")));
    EXPECT_FALSE(Form->Document().Modified());
    EXPECT_EQ(ReadDoc(chosen), FileBytes(Form->Document().GetLinesText()));
}

TEST_F(SaveCommandsTest, SaveOfUnnamedDocumentGoesThroughSaveAs)
{
    // An empty name stands for a cancelled dialog: the save reports false and the document stays
    // modified, so the same command can be tried again below with a name.
    KvSetFileNameAsker([](QWidget *, const KvFileDialogRequest &) { return QString(); });
    EXPECT_FALSE(Files().Operation_SaveFile());
    EXPECT_TRUE(Form->Document().Modified());
    const QString chosen = Dir.filePath(QStringLiteral("x.vyxabc"));
    KvSetFileNameAsker([&](QWidget *, const KvFileDialogRequest &) { return chosen; });
    EXPECT_TRUE(Files().Operation_SaveFile());
    EXPECT_EQ(Form->FileNameOpened, chosen);
}

} // namespace
} // namespace kvtest
