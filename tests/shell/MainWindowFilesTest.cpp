// Loading documents into the main window and the default file name.
#include "MainWindowFixture.h"
#include "tools/menus/Vyx4.RecentFiles.h"

#include "core/Vyx4.Basic.Common.h"

#include "notation/Vyx4.ABC.Common.h"

#include <QDir>

namespace {

using kvtest::MainWindowDoc;

class MainWindowFilesTest : public kvtest::MainWindowTest
{
};

TEST_F(MainWindowFilesTest, ALoadStartsAFreshRingInStandardModeWithTheCaretAtTheStart)
{
    // A two-page document comes first, so that the second load, with one page, differs from it in
    // layout as well as in text.
    Load(MainWindowDoc(kvtest::MainWindowTwoPageVoice()), QStringLiteral("first.vyxabc"));
    // Edits, a selection and another mode, all of which the next load forgets.
    AppendNotes(QStringLiteral("5"));
    AppendNotes(QStringLiteral("6"));
    Form->ViewCommands().Operation_SetEditMode(emLayout);
    Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(3, true));
    Form->Redraw_Fast(false);
    // The old ring's address is kept only for the comparison below; it is not to be followed once
    // the next load has run.
    const TVyx4UndoRedoBuffer *oldRing = Form->FUndoRedoBuffer.get();

    const QString second = Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")), QStringLiteral("second.vyxabc"));
    ASSERT_NE(Form->FUndoRedoBuffer, nullptr);
    EXPECT_NE(Form->FUndoRedoBuffer.get(), oldRing);
    EXPECT_EQ(Form->FUndoRedoBuffer->MaxUndo(), 30);
    // The old ring held three snapshots, one from the load and one for each appended note. The new
    // one holds only the document as loaded, so there is nothing to undo into.
    EXPECT_EQ(Form->FUndoRedoBuffer->Count(), 1);
    EXPECT_EQ(Form->FUndoRedoBuffer->CurrentItem()->ABCText, Text());
    EXPECT_EQ(Form->EditMode(), emStandard);
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
    EXPECT_EQ(Form->GetCaretPos().BasicIndex, 0);
    EXPECT_FALSE(Form->GetCaretPos().bRight);
    EXPECT_TRUE(Form->ScorePanel->ShowCaret());
    EXPECT_EQ(Form->FileNameOpened, second);
    EXPECT_FALSE(Form->Document().Modified());
    // The folder of the loaded file is remembered as an absolute path that ends in a slash.
    EXPECT_EQ(ViewStatus().FileLocationInfo.Path_Vyxabc, QDir(Dir.path()).absolutePath() + u'/');
}

TEST_F(MainWindowFilesTest, ALoadResetsThePlayOptions)
{
    // The flag is flipped away from its present value before the load. As it has only two values,
    // differing from the chosen one afterwards means that it is back where it was.
    PlayOptions().bWithMetronome = !PlayOptions().bWithMetronome;
    const bool chosen = PlayOptions().bWithMetronome;
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    EXPECT_NE(PlayOptions().bWithMetronome, chosen);
}

TEST_F(MainWindowFilesTest, FontsTheComputerLacksAreNamedWithTheirUsageInOneMessage)
{
    // The message is announced before the load, because it comes up while LoadFile is running.
    ExpectMessageBox(true, QStringLiteral("此文档中的下列字体在本机当中不存在："));
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |"), QString(), QStringLiteral("Title = KvNoSuchFamily, 7.00")));
    ASSERT_EQ(MessageBoxes.size(), 1u);
    // One line each, every line ended by a break.
    QStringList lines = MessageBoxes[0].Text.split(QStringLiteral("\r\n"));
    // Splitting a text that ends in a break leaves an empty last piece: "a\r\nb\r\n" gives "a",
    // "b" and an empty string. It is checked and dropped, so the indexes below count real lines.
    ASSERT_EQ(lines.last(), QString());
    lines.removeLast();
    // Five is the least: the heading, an empty line, one font, an empty line and the closing
    // sentence. More fonts may be missing on the computer that runs the test, so the end is
    // reached by counting from the back.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[1], QString());
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("KvNoSuchFamily, 用于: "))) << lines[2].toStdString();
    EXPECT_EQ(lines[lines.size() - 2], QString());
    EXPECT_EQ(lines.last(), QStringLiteral("上述字体已被替换为默认字体：Arial"));
    // Replacing the fonts is part of the load and leaves no undo step of its own.
    EXPECT_EQ(Form->FUndoRedoBuffer->Count(), 1);
}

TEST_F(MainWindowFilesTest, AMissingFileGivesFalseAndChangesNothing)
{
    const QString path = Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    // The edit makes the shown text differ from the file and gives the ring a second snapshot, so
    // a reload or a fresh ring would be noticed.
    AppendNotes(QStringLiteral("5"));
    const QString text = Text();
    const TVyx4UndoRedoBuffer *ring = Form->FUndoRedoBuffer.get();
    // A load that succeeds resets the play options, so a value set here and still found at the end
    // shows that the failed one stopped before that.
    PlayOptions().PartIndexOfSolo = 2;
    const QString missing = Dir.filePath(QStringLiteral("nothing-here.vyxabc"));
    ExpectMessageBox(true, QStringLiteral("文件不存在"));
    EXPECT_FALSE(Form->Files().LoadFile(missing, QString(), false));
    ASSERT_EQ(MessageBoxes.size(), 1u);
    EXPECT_TRUE(MessageBoxes[0].Text.contains(missing));
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(Form->FileNameOpened, path);
    EXPECT_EQ(Form->FUndoRedoBuffer.get(), ring);
    EXPECT_EQ(ring->Count(), 2);
    EXPECT_EQ(PlayOptions().PartIndexOfSolo, 2);
}

TEST_F(MainWindowFilesTest, AnUnreadableFileChangesNothingAndKeepsTheTick)
{
    const QString good = Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")), QStringLiteral("good.vyxabc"));
    // A folder under a document's name exists but cannot be read as a file.
    const QString path = Dir.filePath(QStringLiteral("folder.vyxabc"));
    ASSERT_TRUE(QDir().mkdir(path));
    TVyx4RecentFilesMenu *recent = Form->Files().RecentFilesMenu();
    ASSERT_NE(recent, nullptr);
    // Counts the ticked items of the menu as it is at the moment of the call, so the same lambda
    // serves before and after the failed load.
    const auto checkedRecentItems = [recent] {
        int n = 0;
        for (const QAction *a : recent->actions())
            n += a->isChecked() ? 1 : 0;
        return n;
    };
    ASSERT_EQ(checkedRecentItems(), 1) << "the open document's item is ticked";
    const QString text = Text();
    ExpectMessageBox(true, QStringLiteral("打开文件失败!"));
    // The name exists, so this fails at a later point than a missing file does, when the content
    // is read. The tick, the name and the text must still belong to the good document.
    EXPECT_FALSE(Form->Files().LoadFile(path, QString(), false));
    EXPECT_EQ(checkedRecentItems(), 1);
    EXPECT_EQ(Form->FileNameOpened, good) << "the next save writes the document that is shown";
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(Form->FUndoRedoBuffer->Count(), 1);
}

TEST_F(MainWindowFilesTest, AFileWithoutTheHeaderIsNotShown)
{
    const QString good = Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    const QString text = Text();
    // The file is only written here, as the Load helper would fail the test when the load is
    // refused.
    const QString path = WriteDoc(QStringLiteral("plain.vyxabc"), QStringLiteral("just some text\r1 2 3"));
    ExpectMessageBox(true, QStringLiteral("不是Kelvora乐谱文本"));
    EXPECT_FALSE(Form->Files().LoadFile(path, QString(), false));
    EXPECT_EQ(Form->FileNameOpened, good);
    EXPECT_EQ(Text(), text);
    ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
}

TEST_F(MainWindowFilesTest, WithoutANameANewDocumentIsMade)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    // With both the name and the template empty, the call still succeeds and starts from the
    // built-in empty document.
    EXPECT_TRUE(Form->Files().LoadFile(QString(), QString(), false));
    EXPECT_TRUE(Form->FileNameOpened.isEmpty());
    // The empty document is made with other line breaks than the window keeps, so it has to be
    // adjusted before the two texts can be equal.
    EXPECT_EQ(Text(), ABC_AdjustLineBreak(TVyx4ABCBuffer::CreateEmptyDoc()));
    EXPECT_FALSE(Form->Document().Modified());
    EXPECT_EQ(Form->FUndoRedoBuffer->Count(), 1);
}

TEST_F(MainWindowFilesTest, TheDefaultFileNameComesFromTheFileElseTheTitle)
{
    // The name has a dot inside, so only the last extension may be taken off: song.v1.vyxabc
    // becomes song.v1 and then song.v1.pdf. An empty extension leaves the bare name.
    const QString path = Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")), QStringLiteral("song.v1.vyxabc"));
    EXPECT_EQ(Form->Files().AutoGetFileName(QStringLiteral(".pdf")), Dir.filePath(QStringLiteral("song.v1.pdf")));
    EXPECT_EQ(Form->Files().AutoGetFileName(QString()), Dir.filePath(QStringLiteral("song.v1")));

    Form->Files().LoadFile(QString(), QString(), false);
    // Without a file and a title a fixed name is used, and without a folder in front of it, unlike
    // the names above.
    EXPECT_EQ(Form->Files().AutoGetFileName(QStringLiteral(".mid")), QStringLiteral("新建文档.mid"));

    // A new document from a template that carries a title keeps the title.
    const QString titled = kvtest::WithSectionLines(MainWindowDoc(QStringLiteral("1 2 |")), QStringLiteral(".Title"),
                                                    {QString::fromUtf8("Title = 春")});
    const QString templ = WriteDoc(QStringLiteral("t.@vyxabc"), titled);
    Form->Files().LoadFile(QString(), templ, true);
    // The template's own name, t, plays no part in the result: the document counts as unnamed, and
    // its title is used.
    EXPECT_EQ(Form->Files().AutoGetFileName(QStringLiteral(".png")), QStringLiteral("春.png"));
}

} // namespace
