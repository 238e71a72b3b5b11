// Opening a file that is no document, by every road a user takes (File → 打开, a drop on the
// work area, a recent-files item, the command line): the open document stays exactly as it
// was, the message says why and names the file, and the failed file is neither the next
// save's target nor a recent file. Texts that are documents open in every encoding they
// come in.
#include "shell/LifecycleFixture.h"

#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.DocOptions.UsageInfo.h"
#include "gui/KvDialogSeam.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.Menus.h"
#include "notation/Vyx4.ABC.Common.h"
#include "tools/menus/Vyx4.RecentFiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QStringEncoder>
#include <QUrl>

#include <unistd.h>

namespace kvtest {
namespace {

// The kinds of files that are no document, and the reason the message gives.
enum class BadKind { Missing, NoPermission, Empty, OnlyByteOrderMark, Binary, TextWithoutHeader,
                     GbkWithoutHeader, Utf16WithoutMark, Folder };

struct BadCase
{
    BadKind Kind;
    const char *Name;
    QString Reason;
};

const std::vector<BadCase> &BadCases()
{
    static const std::vector<BadCase> cases = {
        {BadKind::Missing, "missing", QStringLiteral("文件不存在")},
        {BadKind::NoPermission, "no-permission", QStringLiteral("没有读取此文件的权限")},
        {BadKind::Empty, "empty", QStringLiteral("文件是空的")},
        {BadKind::OnlyByteOrderMark, "only-bom", QStringLiteral("文件是空的")},
        {BadKind::Binary, "binary", QStringLiteral("不是Kelvora乐谱文本")},
        {BadKind::TextWithoutHeader, "no-header", QStringLiteral("不是Kelvora乐谱文本")},
        {BadKind::GbkWithoutHeader, "gbk-no-header", QStringLiteral("不是Kelvora乐谱文本")},
        {BadKind::Utf16WithoutMark, "utf16-no-bom", QStringLiteral("不是Kelvora乐谱文本")},
        {BadKind::Folder, "folder", QStringLiteral("此文件无法读取")},
    };
    return cases;
}

// A program's data: every byte value, zeros included.
QByteArray BinaryBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 200 * 1024; ++i)
        bytes.append(char((i * 37 + i / 256) & 0xFF));
    return bytes;
}

QByteArray ReadBytes(const QString &APath)
{
    QFile f(APath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString &APath, const QByteArray &ABytes)
{
    QFile f(APath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(ABytes);
}

// Makes APath a file of that kind (whatever was there goes).
void MakeBad(BadKind AKind, const QString &APath)
{
    QFile::setPermissions(APath, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(APath);
    QDir(APath).removeRecursively();
    switch (AKind) {
    case BadKind::Missing: break;
    case BadKind::NoPermission:
        WriteBytes(APath, TVyx4Document::ABCTextToFileBytes(MainWindowDoc(QStringLiteral("3 3 |"))));
        QFile::setPermissions(APath, QFileDevice::Permissions());
        break;
    case BadKind::Empty: WriteBytes(APath, QByteArray()); break;
    case BadKind::OnlyByteOrderMark: WriteBytes(APath, QByteArray("\xFF\xFE", 2)); break;
    case BadKind::Binary: WriteBytes(APath, BinaryBytes()); break;
    case BadKind::TextWithoutHeader:
        WriteBytes(APath, TVyx4Document::ABCTextToFileBytes(QStringLiteral("just some text\r1 2 3")));
        break;
    case BadKind::GbkWithoutHeader: {
        QStringEncoder gbk("GB18030");
        WriteBytes(APath, gbk.encode(QStringLiteral("我的歌\r\n1 2 3 4 |\r\n")));
        break;
    }
    case BadKind::Utf16WithoutMark:
        WriteBytes(APath, TVyx4Document::ABCTextToFileBytes(MainWindowDoc(QStringLiteral("3 3 |"))).mid(2));
        break;
    case BadKind::Folder: ASSERT_TRUE(QDir().mkpath(APath)); break;
    }
}

// A user without the power to read every file: root reads files without permission.
bool CanLackPermission() { return ::geteuid() != 0; }

class OpenFailureTest : public MainWindowTest
{
protected:
    void TearDown() override
    {
        KvSetFileNameAsker({});
        KvSetModalRunner({});
        for (const BadCase &c : BadCases())
            QFile::setPermissions(BadPath(c), QFile::ReadOwner | QFile::WriteOwner);
        MainWindowTest::TearDown();
    }

    QString BadPath(const BadCase &ACase) const { return Dir.filePath(QLatin1String(ACase.Name) + ".vyxabc"); }

    // What a failed open must leave as it was.
    struct State
    {
        QString Text;
        QString FileName;
        bool bModified = false;
        const TVyx4UndoRedoBuffer *Ring = nullptr;
        int32_t UndoSteps = 0;
        QString Caption;
        QStringList Recent;
        int32_t CheckedRecent = -1;
    };
    State Now() const
    {
        State s;
        s.Text = Text();
        s.FileName = Form->FileNameOpened;
        s.bModified = Form->Document().Modified();
        s.Ring = Form->FUndoRedoBuffer.get();
        s.UndoSteps = s.Ring ? s.Ring->Count() : -1;
        s.Caption = Form->windowTitle();
        if (const TVyx4RecentFilesMenu *recent = Form->Files().RecentFilesMenu()) {
            s.Recent = recent->FilesList();
            const QList<QAction *> items = recent->actions();
            for (int i = 0; i < items.size(); ++i)
                if (items[i]->isChecked())
                    s.CheckedRecent = i;
        }
        return s;
    }
    static void ExpectSame(const State &ABefore, const State &AAfter)
    {
        EXPECT_EQ(AAfter.Text, ABefore.Text);
        EXPECT_EQ(AAfter.FileName, ABefore.FileName);
        EXPECT_EQ(AAfter.bModified, ABefore.bModified);
        EXPECT_EQ(AAfter.Ring, ABefore.Ring) << "the undo ring was made anew";
        EXPECT_EQ(AAfter.UndoSteps, ABefore.UndoSteps);
        EXPECT_EQ(AAfter.Caption, ABefore.Caption);
        EXPECT_EQ(AAfter.Recent, ABefore.Recent);
        EXPECT_EQ(AAfter.CheckedRecent, ABefore.CheckedRecent);
    }

    // The song with an edit, modified or saved; its recent item ticked.
    QString OpenSong(bool bModified)
    {
        const QString song = Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")), QStringLiteral("song.vyxabc"));
        AppendNotes(QStringLiteral("5"));
        Form->Document().SetModified(bModified);
        return song;
    }

    // The save question before leaving a modified document is answered "不保存".
    void AnswerDoNotSave()
    {
        KvSetModalRunner([](QDialog &ADialog) {
            auto *box = qobject_cast<QMessageBox *>(&ADialog);
            EXPECT_NE(box, nullptr);
            if (!box)
                return int(QDialog::Rejected);
            for (QAbstractButton *b : box->buttons())
                if (b->text() == QStringLiteral("不保存")) {
                    b->click();
                    break;
                }
            return ADialog.result();
        });
    }

    void OpenThroughTheFileMenu(const QString &APath)
    {
        KvSetFileNameAsker([APath](QWidget *, const KvFileDialogRequest &) { return APath; });
        QAction *open = Form->Menus().MenuItem("mnuOpenFile");
        ASSERT_NE(open, nullptr);
        open->trigger();
    }

    void DropOnTheWorkArea(const QString &APath)
    {
        Form->Files().AcceptDropsOnWorkArea();
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(APath)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Form->PageControlWorkArea, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Form->PageControlWorkArea, &drop);
    }

    // The message of the failure: its reason and the file's name.
    void ExpectFailureMessage(const BadCase &ACase)
    {
        ExpectMessageBox(true, ACase.Reason);
        FFailedNames.push_back(BadPath(ACase));
    }
    void CheckFailureMessageNamesTheFile(size_t ABoxesBefore)
    {
        ASSERT_EQ(MessageBoxes.size(), ABoxesBefore + 1);
        EXPECT_TRUE(MessageBoxes.back().Text.contains(FFailedNames.back())) << MessageBoxes.back().Text.toStdString();
    }
    QStringList FFailedNames;
};

TEST_F(OpenFailureTest, TheFileMenuLeavesTheDocumentAsItWasWhateverTheFileLacks)
{
    for (const bool bModified : {false, true}) {
        for (const BadCase &c : BadCases()) {
            if (c.Kind == BadKind::NoPermission && !CanLackPermission())
                continue;
            SCOPED_TRACE(std::string(c.Name) + (bModified ? ", modified" : ", saved"));
            OpenSong(bModified);
            MakeBad(c.Kind, BadPath(c));
            const QByteArray badBytes = ReadBytes(BadPath(c));
            const State before = Now();
            if (bModified)
                AnswerDoNotSave();
            const size_t boxes = MessageBoxes.size();
            ExpectFailureMessage(c);
            OpenThroughTheFileMenu(BadPath(c));
            CheckFailureMessageNamesTheFile(boxes);
            ExpectSame(before, Now());
            EXPECT_EQ(Form->Files().RecentFilesMenu()->GetIndexByFileName(BadPath(c)), -1);
            if (c.Kind != BadKind::NoPermission) {
                EXPECT_EQ(ReadBytes(BadPath(c)), badBytes);
            }
            KvSetModalRunner({});
        }
    }
}

// The song stays the save target: Ctrl+S writes it, and the file that failed is untouched.
TEST_F(OpenFailureTest, AfterABinaryFileCtrlSWritesTheSongAndLeavesTheBinaryAlone)
{
    const QString song = OpenSong(true);
    const BadCase &binary = BadCases()[4];
    ASSERT_EQ(binary.Kind, BadKind::Binary);
    MakeBad(binary.Kind, BadPath(binary));
    const QByteArray badBytes = ReadBytes(BadPath(binary));
    AnswerDoNotSave();
    ExpectFailureMessage(binary);
    OpenThroughTheFileMenu(BadPath(binary));
    KvSetModalRunner({});
    EXPECT_EQ(Form->FileNameOpened, song);
    EXPECT_TRUE(Form->Document().Modified());
    const QString text = Text();

    Form->PageControlWorkArea->setCurrentIndex(TFormVyx4Main::TabIndexScore);
    Key(Form->ScorePanel, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Form->Document().Modified());
    EXPECT_EQ(ReadBytes(song), TVyx4Document::ABCTextToFileBytes(text));
    EXPECT_EQ(ReadBytes(BadPath(binary)), badBytes) << "the binary file was written";
}

TEST_F(OpenFailureTest, ADroppedFileThatIsNoDocumentChangesNothing)
{
    for (const BadCase &c : BadCases()) {
        if (c.Kind == BadKind::NoPermission && !CanLackPermission())
            continue;
        SCOPED_TRACE(c.Name);
        OpenSong(false);
        MakeBad(c.Kind, BadPath(c));
        const State before = Now();
        const size_t boxes = MessageBoxes.size();
        ExpectFailureMessage(c);
        DropOnTheWorkArea(BadPath(c));
        CheckFailureMessageNamesTheFile(boxes);
        ExpectSame(before, Now());
    }
}

// A recent file that has become no document since: the list keeps it where it was.
TEST_F(OpenFailureTest, ARecentFileThatIsNoDocumentAnyMoreChangesNothing)
{
    for (const BadCase &c : BadCases()) {
        if (c.Kind == BadKind::NoPermission && !CanLackPermission())
            continue;
        SCOPED_TRACE(c.Name);
        MakeBad(BadKind::Missing, BadPath(c));
        WriteDoc(QLatin1String(c.Name) + ".vyxabc", MainWindowDoc(QStringLiteral("2 2 |")));
        ASSERT_TRUE(Form->Files().LoadFile(BadPath(c), QString(), false));
        OpenSong(false);
        MakeBad(c.Kind, BadPath(c));
        const State before = Now();
        const int32_t item = Form->Files().RecentFilesMenu()->GetIndexByFileName(BadPath(c));
        ASSERT_EQ(item, 1);
        const size_t boxes = MessageBoxes.size();
        ExpectFailureMessage(c);
        Form->Files().RecentFilesMenu()->actions().at(item)->trigger();
        CheckFailureMessageNamesTheFile(boxes);
        ExpectSame(before, Now());
    }
}

// The recent-files submenu ticks the open document, and only it.
TEST_F(OpenFailureTest, TheRecentFilesTickTheOpenDocument)
{
    const auto ticked = [this] {
        QStringList names;
        const TVyx4RecentFilesMenu *recent = Form->Files().RecentFilesMenu();
        for (QAction *a : recent->actions())
            if (a->isChecked())
                names << recent->GetFileNameByMenuItemIndex(a->data().toInt());
        return names;
    };
    const QString a = Load(MainWindowDoc(QStringLiteral("1 |")), QStringLiteral("a.vyxabc"));
    EXPECT_EQ(ticked(), QStringList{a});
    const QString b = WriteDoc(QStringLiteral("b.vyxabc"), MainWindowDoc(QStringLiteral("2 |")));
    OpenThroughTheFileMenu(b);
    EXPECT_EQ(ticked(), QStringList{b});
    // An item of the menu opens its document and ticks it.
    Form->Files().RecentFilesMenu()->actions().at(1)->trigger();
    EXPECT_EQ(Form->FileNameOpened, a);
    EXPECT_EQ(ticked(), QStringList{a});
    // A failed open keeps the tick where it was.
    const BadCase &empty = BadCases()[2];
    MakeBad(empty.Kind, BadPath(empty));
    ExpectFailureMessage(empty);
    OpenThroughTheFileMenu(BadPath(empty));
    EXPECT_EQ(ticked(), QStringList{a});
    // Saved under a new name: the new name is ticked.
    const QString c = Dir.filePath(QStringLiteral("c.vyxabc"));
    KvSetFileNameAsker([c](QWidget *, const KvFileDialogRequest &) { return c; });
    ASSERT_TRUE(Form->Files().Operation_SaveAs());
    EXPECT_EQ(ticked(), QStringList{c});
    // A new document has no file: nothing is ticked.
    Form->Files().LoadFile(QString(), QString(), true);
    EXPECT_TRUE(ticked().isEmpty());
}

// Documents open in every encoding a text editor may have given them.
TEST_F(OpenFailureTest, DocumentsOpenInUtf16Utf8AndGbk)
{
    const QString doc = kvtest::WithSectionLines(MainWindowDoc(QStringLiteral("1 2 3 4 |")), QStringLiteral(".Title"),
                                                 {QStringLiteral("Title = 茉莉花")});
    QString crlf = doc;
    crlf.replace(u'\r', QStringLiteral("\r\n"));
    QStringEncoder gbk("GB18030");
    struct Case
    {
        const char *Name;
        QByteArray Bytes;
    };
    const Case cases[] = {
        {"utf16", TVyx4Document::ABCTextToFileBytes(doc)},
        {"utf8", crlf.toUtf8()},
        {"utf8-bom", QByteArray("\xEF\xBB\xBF") + crlf.toUtf8()},
        {"gbk", gbk.encode(crlf)},
        {"lf-only", doc.toUtf8().replace('\r', '\n')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Dir.filePath(QLatin1String(c.Name) + ".vyxabc");
        WriteBytes(path, c.Bytes);
        OpenThroughTheFileMenu(path);
        EXPECT_EQ(Form->FileNameOpened, path);
        EXPECT_TRUE(Text().contains(QStringLiteral("茉莉花")));
        ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
        EXPECT_EQ(Form->Files().RecentFilesMenu()->GetIndexByFileName(path), 0);
    }
}

// A document with a stray zero character (a broken copy, a tool that wrote one byte too
// many): it opens with the character replaced by a mark the user can see, the message
// says how many there were and where the first stood, and the document counts as changed;
// nothing else of its text changes. Saved, it opens again quietly.
TEST_F(OpenFailureTest, ADocumentWithAZeroCharacterOpensWithTheCharacterReplaced)
{
    const QString doc = MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |"));
    const qsizetype at = doc.indexOf(QStringLiteral("3 4 |"));
    ASSERT_GT(at, 0);
    QString withZero = doc;
    withZero.insert(at, QChar(u'\0'));
    const qsizetype line = doc.left(at).count(u'\r') + 1;
    const qsizetype column = at - (doc.lastIndexOf(u'\r', at - 1) + 1) + 1;
    QString expected = doc;
    expected.insert(at, TFormVyx4Main_Files::ZeroCharacterReplacement());
    // A file's lines all end with a break.
    QString crlf = withZero + u'\r';
    crlf.replace(u'\r', QStringLiteral("\r\n"));
    struct Case
    {
        const char *Name;
        QByteArray Bytes;
    };
    const Case cases[] = {
        {"utf16", TVyx4Document::ABCTextToFileBytes(withZero)},
        {"utf8", crlf.toUtf8()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        OpenSong(false);
        const QString path = Dir.filePath(QStringLiteral("zero-%1.vyxabc").arg(QLatin1String(c.Name)));
        WriteBytes(path, c.Bytes);
        const size_t boxes = MessageBoxes.size();
        ExpectMessageBox(true, QStringLiteral("第%1行第%2列").arg(line).arg(column));
        OpenThroughTheFileMenu(path);
        ASSERT_EQ(MessageBoxes.size(), boxes + 1);
        EXPECT_TRUE(MessageBoxes.back().Text.contains(QStringLiteral("1个零字符"))) << MessageBoxes.back().Text.toStdString();
        EXPECT_TRUE(MessageBoxes.back().Text.contains(path));
        EXPECT_EQ(Form->FileNameOpened, path);
        EXPECT_EQ(Text(), expected);
        EXPECT_TRUE(Form->Document().Modified());
        ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
        EXPECT_EQ(Form->Files().RecentFilesMenu()->GetIndexByFileName(path), 0);
        EXPECT_EQ(ReadBytes(path), c.Bytes) << "opening wrote the file";

        // Ctrl+S writes the mended text; it opens again as it was saved, without a word.
        Form->PageControlWorkArea->setCurrentIndex(TFormVyx4Main::TabIndexScore);
        Key(Form->ScorePanel, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(Form->Document().Modified());
        EXPECT_EQ(ReadBytes(path), TVyx4Document::ABCTextToFileBytes(expected));
        OpenSong(false);
        OpenThroughTheFileMenu(path);
        EXPECT_EQ(MessageBoxes.size(), boxes + 1);
        EXPECT_EQ(Text(), expected);
        EXPECT_FALSE(Form->Document().Modified());
    }
}

// A text without the header whose bytes hold zeros is refused, and the message names the
// first zero as the reason: UTF-16 without its byte-order mark has one after its first
// letter.
TEST_F(OpenFailureTest, ARefusedTextWithZerosSaysWhereTheFirstStands)
{
    OpenSong(false);
    const BadCase &utf16 = BadCases()[7];
    ASSERT_EQ(utf16.Kind, BadKind::Utf16WithoutMark);
    MakeBad(utf16.Kind, BadPath(utf16));
    const State before = Now();
    ExpectMessageBox(true, QStringLiteral("第1行第2列是零字符"));
    OpenThroughTheFileMenu(BadPath(utf16));
    ASSERT_FALSE(MessageBoxes.empty());
    EXPECT_TRUE(MessageBoxes.back().Text.contains(QStringLiteral("不是Kelvora乐谱文本")));
    ExpectSame(before, Now());
}

class OpenFailureStartTest : public MainWindowLifeTest
{
};

// The command line opens a document with a zero character as File → 打开 does.
TEST_F(OpenFailureStartTest, ACommandLineDocumentWithAZeroCharacterOpensAndSaysSo)
{
    WriteOptionsFile();
    QString withZero = MainWindowDoc(QStringLiteral("1 2 3 4 |"));
    withZero.insert(withZero.indexOf(QStringLiteral(".Words")), QChar(u'\0'));
    const QString path = WriteDoc(QStringLiteral("zero.vyxabc"), withZero);
    ExpectMessageBox(true, QStringLiteral("1个零字符"));
    Start({path});
    ASSERT_EQ(MessageBoxes.size(), 1u);
    EXPECT_EQ(Form->FileNameOpened, path);
    QString expected = withZero;
    expected.replace(QChar(u'\0'), TFormVyx4Main_Files::ZeroCharacterReplacement());
    EXPECT_EQ(Form->Document().GetLinesText(), expected);
    EXPECT_TRUE(Form->Document().Modified());
}

// A file given on the command line that is no document: the message names it and the window
// starts on the empty document, unnamed; the recent files stay as they were.
TEST_F(OpenFailureStartTest, ACommandLineFileThatIsNoDocumentStartsOnTheEmptyDocument)
{
    WriteOptionsFile();
    for (const BadCase &c : BadCases()) {
        // A name that is not there is passed over, as every argument that names no file.
        if (c.Kind == BadKind::Missing || c.Kind == BadKind::Folder ||
            (c.Kind == BadKind::NoPermission && !CanLackPermission()))
            continue;
        SCOPED_TRACE(c.Name);
        const QString path = Dir.filePath(QLatin1String(c.Name) + ".vyxabc");
        MakeBad(c.Kind, path);
        ExpectMessageBox(true, c.Reason);
        Start({path});
        ASSERT_FALSE(MessageBoxes.empty());
        EXPECT_TRUE(MessageBoxes.back().Text.contains(path));
        EXPECT_TRUE(Form->FileNameOpened.isEmpty());
        EXPECT_EQ(Form->Document().GetLinesText(), ABC_AdjustLineBreak(TVyx4ABCBuffer::CreateEmptyDoc()));
        EXPECT_FALSE(Form->Document().Modified());
        ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
        ASSERT_NE(Form->Files().RecentFilesMenu(), nullptr);
        EXPECT_EQ(Form->Files().RecentFilesMenu()->Count(), 0);
        Stop();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// The first-run message tells of a practice song only when one really opened.
TEST_F(OpenFailureStartTest, TheFirstRunMessageComesOnlyWithThePracticeSong)
{
    // The practice song is there but empty: its failure is told, the first run is not.
    const QString practice = DemoDoc_MakeFileName(DemoDoc_List().value(0));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(practice).absolutePath()));
    WriteBytes(practice, QByteArray());
    ExpectMessageBox(true, QStringLiteral("文件是空的"));
    Start({});
    EXPECT_TRUE(Form->Lifecycle().bFirstRun);
    EXPECT_TRUE(Form->FileNameOpened.isEmpty());
    ASSERT_EQ(MessageBoxes.size(), 1u);
    Stop();

    // A first run that finds the last run's marker recovers the autosave: the recovery is
    // told, no practice song is claimed.
    MessageBoxes.clear();
    WriteDocTo(practice, MainWindowDoc(QStringLiteral("1 2 3 |")));
    ASSERT_TRUE(LogFile_Create());
    WriteDocTo(plat::shell::ProgramFolder_File(QStringLiteral("AutoSave.~vyxabc")),
               MainWindowDoc(QStringLiteral("6 6 |")));
    ASSERT_FALSE(TrecVyx4ApplicationOptions::ApplicationOptionsFileExists());
    ExpectMessageBox(true, QStringLiteral("发现程序上次运行时异常退出"));
    Start({});
    EXPECT_TRUE(Form->Lifecycle().bFirstRun);
    EXPECT_TRUE(Form->Document().GetLinesText().contains(QStringLiteral("6 6 |")));
    EXPECT_EQ(MessageBoxes.size(), 1u) << "a practice song was claimed";
}

} // namespace
} // namespace kvtest
