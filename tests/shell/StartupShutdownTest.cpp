// The main window's life as the program's main block drives it: made with the program's
// arguments, shown and activated offscreen, then closed.
#include "app/KvApplication.h"
#include "app/KvProgram.h"
#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.UsageInfo.h"
#include "platform/shell/FileAssociation.h"
#include "platform/shell/InstanceLock.h"
#include "platform/shell/ProgramFolder.h"
#include "gui/KvDialogSeam.h"
#include "playback/MyUtils.Melody.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.Lifecycle.h"
#include "shell/frmVyx4Main.StatusBar.h"
#include "shell/frmVyx4Main.h"
#include "shell/LifecycleFixture.h"
#include "support/ScoreFixtures.h"
#include "support/shell/DialogScript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace kvtest {
namespace {

class StartupShutdownTest : public MainWindowLifeTest
{
};

// No options file: the first run. Without the practice song a new document opens, and
// neither the first-run message nor the start-work window comes.
TEST_F(StartupShutdownTest, FirstRunWithoutPracticeSongOpensNewDocumentQuietly)
{
    Start({});
    EXPECT_TRUE(Form->Lifecycle().bFirstRun);
    EXPECT_TRUE(Form->FileNameOpened.isEmpty());
    ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
    EXPECT_FALSE(Form->Document().Modified());
    EXPECT_FALSE(Form->Lifecycle().ShowStartWorkWindowIfNeeded(true));
    EXPECT_TRUE(MessageBoxes.empty());
    // The load does not write the options file: the next start is still a first run.
    EXPECT_FALSE(TrecVyx4ApplicationOptions::ApplicationOptionsFileExists());
}

TEST_F(StartupShutdownTest, FirstRunOpensPracticeSongAndSaysSo)
{
    const QString practice = DemoDoc_MakeFileName(DemoDoc_List().value(0));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(practice).absolutePath()));
    WriteDocTo(practice, MainWindowDoc(QStringLiteral("1 2 3 |")));
    ExpectMessageBox(true, QStringLiteral("发现这是您第一次运行本软件"));
    // The command line does not count on the first run.
    Start({WriteDoc(QStringLiteral("a.vyxabc"), MainWindowDoc(QStringLiteral("5 5 |")))});
    EXPECT_EQ(Form->FileNameOpened, practice);
}

// Later runs: the last argument that names an existing document wins; other names,
// missing files and other extensions are ignored.
TEST_F(StartupShutdownTest, CommandLineOpensLastExistingDocument)
{
    WriteOptionsFile();
    const QString a = WriteDoc(QStringLiteral("a.vyxabc"), MainWindowDoc(QStringLiteral("1 1 |")));
    const QString b = WriteDoc(QStringLiteral("b.VyxAbc"), MainWindowDoc(QStringLiteral("2 2 |")));
    const QString text = WriteDoc(QStringLiteral("c.txt"), MainWindowDoc(QStringLiteral("3 3 |")));
    Start({a, b, Dir.filePath(QStringLiteral("missing.vyxabc")), text});
    EXPECT_FALSE(Form->Lifecycle().bFirstRun);
    EXPECT_EQ(Form->FileNameOpened, b);
    EXPECT_TRUE(Form->Document().GetLinesText().contains(QStringLiteral("2 2 |")));
}

TEST_F(StartupShutdownTest, NoUsableArgumentGivesUnnamedEmptyDocument)
{
    WriteOptionsFile();
    Start({QStringLiteral("--flag"), Dir.filePath(QStringLiteral("gone.vyxabc"))});
    EXPECT_TRUE(Form->FileNameOpened.isEmpty());
    ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
    EXPECT_FALSE(Form->Document().Modified());
    // Nothing was opened: the start-work window is due when the options ask for it.
    ApplicationOptions().General.LastWindowsState.bShowStartWorkWindowWhenStartup = true;
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormStartWork")).Press(QStringLiteral("btnClose"));
    EXPECT_TRUE(Form->Lifecycle().ShowStartWorkWindowIfNeeded(true));
    EXPECT_FALSE(Form->Lifecycle().ShowStartWorkWindowIfNeeded(false));
    ApplicationOptions().General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
    EXPECT_FALSE(Form->Lifecycle().ShowStartWorkWindowIfNeeded(true));
}

TEST_F(StartupShutdownTest, MarkerLivesFromActivationToAcceptedClose)
{
    WriteOptionsFile();
    ASSERT_FALSE(LogFile_Exists());
    Start({});
    EXPECT_TRUE(LogFile_Exists());
    EXPECT_TRUE(Form->close());
    EXPECT_FALSE(LogFile_Exists());
}

// The exit of a window built as the program builds it, every concern and tool window with
// it, with the text tab shown: the close, then the window's end. Its tab widget goes
// without reporting a change of tab to the half-destroyed window, and nothing of it stays
// behind: no window of its own, no message target of the melody player. (Under the address
// sanitizer this is the test of a clean end.)
TEST_F(StartupShutdownTest, TheExitOfAWindowBuiltAsTheProgramBuildsItLeavesNothingBehind)
{
    auto *app = dynamic_cast<TKvApplication *>(qApp);
    ASSERT_NE(app, nullptr);
    // The program's start resolves its folder anew from the environment.
    struct HomeEnv
    {
        QByteArray Saved = qgetenv("KELVORA_HOME");
        explicit HomeEnv(const QString &AHome) { qputenv("KELVORA_HOME", (AHome + u'/').toLocal8Bit()); }
        ~HomeEnv() { qputenv("KELVORA_HOME", Saved); }
    } home(Home.path());
    WriteOptionsFile();
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    const QString doc = WriteDoc(QStringLiteral("a.vyxabc"), MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")));
    Form = KvProgram_CreateMainWindow(*app, {doc});
    QApplication::processEvents();
    ASSERT_TRUE(MainForm_FirstActivated());
    ASSERT_EQ(Form->FileNameOpened, doc);
    EXPECT_EQ(Melody_MessageTarget(), Form.get());
    QTest::keyClick(Form->ScorePanel, Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_TRUE(Form->PageControlIsABCText());
    int tabChanges = 0;
    QObject::connect(Form->PageControlWorkArea, &QTabWidget::currentChanged, [&tabChanges] { ++tabChanges; });

    EXPECT_TRUE(Form->close());
    app->SetExceptionHandler({});
    app->SetTerminateTarget(nullptr);
    Form.reset();
    QApplication::processEvents();
    EXPECT_EQ(tabChanges, 0);
    EXPECT_EQ(Melody_MessageTarget(), nullptr);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_TRUE(before.contains(w)) << "left behind: " << w->objectName().toStdString() << " "
                                        << w->metaObject()->className();
    EXPECT_TRUE(MessageBoxes.empty());
}

// Without the floating tool window no layout is kept, but the options file is written,
// so that the next start opens the document it is given.
TEST_F(StartupShutdownTest, AcceptedCloseEndsFirstRun)
{
    Start({});
    ASSERT_TRUE(Form->Lifecycle().bFirstRun);
    ApplicationOptions().General.LastWindowsState.LastStatus_MainForm.Pos = TPoint{3, 4};
    EXPECT_TRUE(Form->close());
    EXPECT_TRUE(TrecVyx4ApplicationOptions::ApplicationOptionsFileExists());
    Stop();

    const QString a = WriteDoc(QStringLiteral("a.vyxabc"), MainWindowDoc(QStringLiteral("1 1 |")));
    Start({a});
    EXPECT_FALSE(Form->Lifecycle().bFirstRun);
    EXPECT_EQ(Form->FileNameOpened, a);
    EXPECT_EQ(ApplicationOptions().General.LastWindowsState.LastStatus_MainForm.Pos, (TPoint{3, 4}));
}

// A modified document at close: the three answers of the save question.
TEST_F(StartupShutdownTest, CloseOfModifiedDocumentAsksToSave)
{
    struct Case
    {
        const char *Button;
        bool bCloses;
        bool bWritten;
    };
    const Case cases[] = {{"取消", false, false}, {"不保存", true, false}, {"保存", true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Button);
        WriteOptionsFile();
        const QString original = MainWindowDoc(QStringLiteral("1 2 |"));
        const QString path = WriteDoc(QStringLiteral("doc.vyxabc"), original);
        Start({path});
        ASSERT_EQ(Form->FileNameOpened, path);
        AppendToDocument(QStringLiteral(" 7"));
        const QString edited = Form->Document().GetLinesText();

        AnswerSaveQuestion(QString::fromUtf8(c.Button));
        EXPECT_EQ(Form->close(), c.bCloses);
        EXPECT_EQ(SaveQuestions, 1);
        EXPECT_EQ(LogFile_Exists(), !c.bCloses);
        EXPECT_EQ(ReadDoc(path), FileBytes(c.bWritten ? edited : original));
        Stop();
    }
}

TEST_F(StartupShutdownTest, SavingUnnamedDocumentAtCloseAsksForName)
{
    WriteOptionsFile();
    Start({});
    AppendToDocument(QStringLiteral("3 4 |"));
    AnswerSaveQuestion(QStringLiteral("保存"));
    const QString target = Dir.filePath(QStringLiteral("named"));
    int asked = 0;
    KvSetFileNameAsker([&](QWidget *, const KvFileDialogRequest &r) {
        ++asked;
        EXPECT_TRUE(r.bSave);
        EXPECT_EQ(r.Caption, QStringLiteral("文档另存为"));
        return target;
    });
    EXPECT_TRUE(Form->close());
    EXPECT_EQ(asked, 1);
    // The dialog's default extension is added to a name without one.
    EXPECT_EQ(ReadDoc(target + QStringLiteral(".vyxabc")), FileBytes(Form->Document().GetLinesText()));
    EXPECT_EQ(Form->FileNameOpened, target + QStringLiteral(".vyxabc"));
    EXPECT_FALSE(LogFile_Exists());
}

TEST_F(StartupShutdownTest, CancellingSaveDialogAtCloseKeepsWindow)
{
    WriteOptionsFile();
    Start({});
    AppendToDocument(QStringLiteral("3 4 |"));
    AnswerSaveQuestion(QStringLiteral("保存"));
    KvSetFileNameAsker([](QWidget *, const KvFileDialogRequest &) { return QString(); });
    EXPECT_FALSE(Form->close());
    EXPECT_TRUE(LogFile_Exists());
    EXPECT_TRUE(Form->Document().Modified());
}

// A second copy: the first copy's marker means no abnormal end; the warning comes and
// the marker is written again.
TEST_F(StartupShutdownTest, SecondCopyWarnsAndRewritesMarker)
{
    WriteOptionsFile();
    plat::shell::InstanceLock first;
    ASSERT_TRUE(first.TryAcquire(plat::shell::ProgramInstanceLockFile(ProgramFolder())));
    {
        QFile marker(LogFile_FileName());
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.write("left by the first copy");
    }
    ExpectMessageBox(true, QStringLiteral("警告：检测到已经有Kelvora程序在运行！"));
    Start({});
    EXPECT_TRUE(Form->Lifecycle().FbOtherVYXRunningWhenFormActive);
    ASSERT_EQ(MessageBoxes.size(), 1u);
    const QStringList warning = MainForm_OtherInstanceWarning();
    ASSERT_EQ(warning.size(), 7);
    EXPECT_EQ(warning.value(6), QStringLiteral("注意：不要两个Kelvora程序都打开同一个文档！"));
    EXPECT_TRUE(MessageBoxes[0].Text.startsWith(warning.join(QStringLiteral("\r\n"))));
    QFile marker(LogFile_FileName());
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    EXPECT_EQ(marker.readAll(), QByteArray("\xFF\xFE", 2));
    EXPECT_TRUE(Form->FileNameOpened.isEmpty());
}

// A copy running on another program folder ($KELVORA_HOME elsewhere) shares no file with
// this one: no warning, and its own marker (there is none here) says nothing. A copy on the
// same folder reached through a link is the same folder: the warning comes.
TEST_F(StartupShutdownTest, OnlyACopyOnTheSameProgramFolderWarns)
{
    WriteOptionsFile();
    QTemporaryDir otherHome;
    ASSERT_TRUE(otherHome.isValid());
    plat::shell::InstanceLock other;
    ASSERT_TRUE(other.TryAcquire(plat::shell::ProgramInstanceLockFile(otherHome.path() + u'/')));
    const QString a = WriteDoc(QStringLiteral("a.vyxabc"), MainWindowDoc(QStringLiteral("1 1 |")));
    Start({a});
    EXPECT_FALSE(Form->Lifecycle().FbOtherVYXRunningWhenFormActive);
    EXPECT_EQ(Form->FileNameOpened, a);
    EXPECT_TRUE(MessageBoxes.empty());
    Stop();
    plat::shell::ReleaseProgramInstanceLock();

    const QString link = otherHome.filePath(QStringLiteral("home-link"));
    ASSERT_TRUE(QFile::link(Home.path(), link));
    plat::shell::InstanceLock same;
    ASSERT_TRUE(same.TryAcquire(plat::shell::ProgramInstanceLockFile(link)));
    ExpectMessageBox(true, QStringLiteral("警告：检测到已经有Kelvora程序在运行！"));
    Start({a});
    EXPECT_TRUE(Form->Lifecycle().FbOtherVYXRunningWhenFormActive);
    EXPECT_EQ(MessageBoxes.size(), 1u);
}

// A damaged options file (of another size than the record's, random bytes of its size, one
// field out of its range): the start goes on with the defaults and says so once, the
// damaged file is kept beside, and the start is no first run (the file was there). The
// close writes the defaults; the next start is quiet.
TEST_F(StartupShutdownTest, ADamagedOptionsFileIsKeptBesideAndToldOnce)
{
    TrecVyx4ApplicationOptions saved;
    saved.SetToDefault(true);
    saved.General.bAutoInsertBarline = true;
    const QByteArray good = saved.ToBytes();
    QByteArray random(TrecVyx4ApplicationOptions::RecordSize, '\0');
    QRandomGenerator generator(7);
    for (char &c : random)
        c = char(generator.bounded(256));
    QByteArray greyPage = good;
    greyPage[2740 + 3] = char(0x40); // the page's background colour at a quarter of its alpha
    const struct
    {
        const char *What;
        QByteArray Bytes;
    } cases[] = {{"short", good.left(5000)}, {"random bytes", random}, {"grey page", greyPage}};
    const QString kept = TrecVyx4ApplicationOptions::FileName() + QStringLiteral(".bad");
    const QString a = WriteDoc(QStringLiteral("a.vyxabc"), MainWindowDoc(QStringLiteral("1 1 |")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        {
            QFile f(TrecVyx4ApplicationOptions::FileName());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.Bytes);
        }
        MessageBoxes.clear();
        ExpectMessageBox(true, QStringLiteral("使用缺省的程序选项"));
        Start({a});
        ASSERT_EQ(MessageBoxes.size(), 1u);
        EXPECT_TRUE(MessageBoxes[0].Text.contains(kept)) << MessageBoxes[0].Text.toStdString();
        EXPECT_FALSE(Form->Lifecycle().bFirstRun);
        EXPECT_EQ(Form->FileNameOpened, a);
        EXPECT_FALSE(ApplicationOptions().General.bAutoInsertBarline);
        EXPECT_EQ(ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_BackGnd(), 0xFFFFFFFFu);
        EXPECT_EQ(ReadDoc(kept), c.Bytes);

        EXPECT_TRUE(Form->close());
        Stop();
        EXPECT_EQ(QFileInfo(TrecVyx4ApplicationOptions::FileName()).size(), TrecVyx4ApplicationOptions::RecordSize);
        MessageBoxes.clear();
        Start({a});
        EXPECT_TRUE(MessageBoxes.empty());
        EXPECT_EQ(Form->FileNameOpened, a);
        EXPECT_EQ(ReadDoc(kept), c.Bytes);
        EXPECT_TRUE(Form->close());
        Stop();
    }
}

// Options a user changed through the options dialog (every kind of value it writes, at
// the ends of their ranges) are saved and read back by the next start without a word.
TEST_F(StartupShutdownTest, OptionsSavedThroughTheDialogLoadAtTheNextStart)
{
    WriteOptionsFile();
    const QString a = WriteDoc(QStringLiteral("a.vyxabc"), MainWindowDoc(QStringLiteral("1 1 |")));
    Start({a});
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditApplicationOptions"))
            .Set(QStringLiteral("cbImeMode"), 6)
            .Set(QStringLiteral("cbViewScale"), 0)
            .Set(QStringLiteral("cbOperationHint"), 3)
            .Set(QStringLiteral("cbBackGnd"), 5)
            .Set(QStringLiteral("cbForeGnd"), 9)
            .Set(QStringLiteral("rdgColorGroup"), 3)
            .Set(QStringLiteral("chkWaterMark"), true)
            .Set(QStringLiteral("edtWaterMarkText"), QStringLiteral("样稿\t草稿"))
            .Set(QStringLiteral("cbWaterMarkColor"), 3)
            .Set(QStringLiteral("spnWaterMarkAlpha"), 0)
            .Set(QStringLiteral("cbSignMarkerPos"), 8)
            .Set(QStringLiteral("chkBkImage"), true)
            .Set(QStringLiteral("cbBkImagePos"), 10)
            .Set(QStringLiteral("spnTransparency"), 0)
            .Set(QStringLiteral("chkUseTransparentColor"), true)
            .Set(QStringLiteral("cbTransparentColor"), 7)
            .Set(QStringLiteral("rdgBraceStyle"), 2)
            .Set(QStringLiteral("edtPath_Midi"), Dir.path() + u'/')
            .Set(QStringLiteral("spnScaleForTempo"), 50)
            .Set(QStringLiteral("spnScaleForKeyAndMeter"), 120)
            .Step(QStringLiteral("udGapForTitleBlock"), true, 25)
            .Set(QStringLiteral("chkAutoInsertBarline"), true)
            .OK();
        QTest::keyClick(Form->ScorePanel, Qt::Key_F12, Qt::AltModifier);
        ASSERT_EQ(runner.Shown.size(), 1u);
    }
    const QByteArray chosen = ApplicationOptions().ToBytes();
    ASSERT_EQ(ReadDoc(TrecVyx4ApplicationOptions::FileName()), chosen) << "the dialog's OK saves the options";
    EXPECT_EQ(ApplicationOptions().General.GapForTitleBlock, 10.0f);
    EXPECT_EQ(ApplicationOptions().Page.WaterMark.Color >> 24, 0u);
    EXPECT_TRUE(Form->close());
    Stop();

    ApplicationOptions().SetToDefault(true);
    MessageBoxes.clear();
    Start({a});
    EXPECT_TRUE(MessageBoxes.empty()) << MessageBoxes.front().Text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(TrecVyx4ApplicationOptions::FileName() + QStringLiteral(".bad")));
    EXPECT_EQ(ApplicationOptions().ImeModeWhenStartup.Value, 6);
    EXPECT_EQ(ApplicationOptions().General.ScaleForTempo, 0.5f);
    EXPECT_TRUE(ApplicationOptions().General.bAutoInsertBarline);
    EXPECT_EQ(ApplicationOptions().Page.Color.HighlightedMode_GetGourpIndex(), 3);
    EXPECT_EQ(ApplicationOptions().FileLocationInfo.Path_Midi, Dir.path() + u'/');
}

// The window started without a document shows the empty document's status: no bar, no
// line, no symbol, and no caret place (its voice is one empty paragraph). A note typed
// makes them count; its undo brings the empty status back.
TEST_F(StartupShutdownTest, TheEmptyDocumentsStatusBarCountsNothing)
{
    WriteOptionsFile();
    Start({});
    ASSERT_TRUE(Form->FileNameOpened.isEmpty());
    const TFormVyx4Main_StatusBar &bar = Form->StatusBar();
    EXPECT_EQ(bar.PanelText(4), QStringLiteral("共0小节,1页,0行,0个符号"));
    EXPECT_EQ(bar.PanelText(3), QStringLiteral("第-小节, 第-页,第-行,第-列"));

    Form->ScorePanel->setFocus();
    QTest::keyClick(Form->ScorePanel, Qt::Key_5);
    EXPECT_TRUE(bar.PanelText(4).startsWith(QStringLiteral("共1小节,1页,1行,"))) << bar.PanelText(4).toStdString();
    EXPECT_TRUE(bar.PanelText(3).startsWith(QStringLiteral("第1小节, 第1页,第1行,"))) << bar.PanelText(3).toStdString();
    QTest::keyClick(Form->ScorePanel, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bar.PanelText(4), QStringLiteral("共0小节,1页,0行,0个符号"));
    EXPECT_EQ(bar.PanelText(3), QStringLiteral("第-小节, 第-页,第-行,第-列"));
}

// A marker left by a run that did not end through the close: with no autosave copy to
// recover, the start goes on with the document it is given, quietly.
TEST_F(StartupShutdownTest, LeftoverMarkerWithoutAutosaveStartsNormally)
{
    WriteOptionsFile();
    {
        QFile marker(LogFile_FileName());
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.write("left behind");
    }
    const QString a = WriteDoc(QStringLiteral("a.vyxabc"), MainWindowDoc(QStringLiteral("1 1 |")));
    Start({a});
    EXPECT_FALSE(Form->Lifecycle().FbOtherVYXRunningWhenFormActive);
    EXPECT_EQ(Form->FileNameOpened, a);
    QFile marker(LogFile_FileName());
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    EXPECT_EQ(marker.readAll(), QByteArray("\xFF\xFE", 2));
}

TEST_F(StartupShutdownTest, OptionsFailingTheirCheckAreReset)
{
    TrecVyx4ApplicationOptions bad;
    bad.SetToDefault(true);
    bad.General.bShowHint = false;
    bad.Page.Color.NonHighlightedMode_SetColor_ForeGnd(bad.Page.Color.NonHighlightedMode_GetColor_BackGnd());
    QFile f(TrecVyx4ApplicationOptions::FileName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bad.ToBytes());
    f.close();

    ExpectMessageBox(true, QStringLiteral("读取程序选项出现错误，已经将程序选项恢复为缺省值."));
    // The defaults show the start-work window.
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormStartWork")).Press(QStringLiteral("btnClose"));
    Start({});
    EXPECT_TRUE(ApplicationOptions().General.bShowHint);
    EXPECT_NE(ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd(),
              ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_BackGnd());
}

TEST_F(StartupShutdownTest, WindowWidthAndSavedRectangle)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    struct Case
    {
        QRect Saved;
        bool bApplied;
    };
    const Case cases[] = {
        {QRect(10, 20, 400, 300), true},
        {QRect(-5, 20, 400, 300), false},                              // off the left edge
        {QRect(screen.width() - 100, 20, 400, 300), false},            // off the right edge
        {QRect(10, screen.height() - 50, 400, 300), false},            // off the bottom
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Saved.x());
        TrecVyx4ApplicationOptions_LastStatus_MainForm &last =
            ApplicationOptions().General.LastWindowsState.LastStatus_MainForm;
        last.Pos = TPoint{c.Saved.x(), c.Saved.y()};
        last.Size = TrecVyx4ApplicationOptions_Size{c.Saved.width(), c.Saved.height()};
        WriteOptionsFile();
        Start({});
        if (c.bApplied) {
            EXPECT_EQ(Form->geometry(), c.Saved);
        } else {
            EXPECT_EQ(Form->width(), std::min(screen.width(), 1266));
            EXPECT_NE(Form->geometry().topLeft(), c.Saved.topLeft());
        }
        Stop();
        ApplicationOptions().SetToDefault(true);
        ApplicationOptions().General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
    }
}

TEST_F(StartupShutdownTest, SecondActivationRepeatsNothing)
{
    WriteOptionsFile();
    const QString a = WriteDoc(QStringLiteral("a.vyxabc"), MainWindowDoc(QStringLiteral("1 1 |")));
    Start({a});
    QTimer *timer = Form->Lifecycle().tmrGeneral;
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    Form->Document().SetModified(true);
    ASSERT_TRUE(LogFile_Delete());

    Form->Lifecycle().FormActivate();
    // And once more through the window system.
    auto other = std::make_unique<QWidget>();
    other->show();
    other->activateWindow();
    QCoreApplication::processEvents();
    Form->activateWindow();
    QCoreApplication::processEvents();

    EXPECT_EQ(Form->Lifecycle().tmrGeneral, timer);
    EXPECT_EQ(Form->FileNameOpened, a);
    EXPECT_TRUE(Form->Document().Modified());
    EXPECT_FALSE(LogFile_Exists());
    Form->Document().SetModified(false);
}

TEST_F(StartupShutdownTest, FavouriteKeys)
{
    WriteOptionsFile();
    Start({});
    TFormVyx4Main_Lifecycle &life = Form->Lifecycle();
    const QString order = QStringLiteral("1234567890QWERTYUIOPASDFGHJKLZXCVBNM");
    for (int i = 0; i < order.size(); ++i)
        EXPECT_EQ(life.FavoriteKey_IndexOfKey(order[i].unicode()), i) << order[i].toLatin1();
    for (const int key : {0, int('a'), int(' '), int(Qt::Key_F1), 0x60, -1})
        EXPECT_EQ(life.FavoriteKey_IndexOfKey(key), -1) << key;
    EXPECT_TRUE(life.FavoriteKey_SetText('Q', QStringLiteral("\"text\"")));
    EXPECT_EQ(life.FavoriteKeyItemArray[10].ABCText, QStringLiteral("\"text\""));
    EXPECT_FALSE(life.FavoriteKey_SetText('q', QStringLiteral("x")));
    // No attach symbol at that index, or a key without a slot: nothing stored.
    EXPECT_FALSE(life.FavoriteKey_StoreAttachText('W', ssShift, 0));
    EXPECT_FALSE(life.FavoriteKey_StoreAttachText('W', ssShift, -1));
    EXPECT_FALSE(life.FavoriteKey_StoreHighlightedAttachText('W', ssShift));
}

// Shift and a key store the attachment's item line of the score text under that key;
// an attachment of another family, other modifiers or a key without a slot store nothing.
TEST_F(StartupShutdownTest, FavouriteKeyStoresAttachmentText)
{
    WriteOptionsFile();
    const QString item = QStringLiteral("FangZi@1,1(-2.89,0.00) = Full, 20, 1.");
    const QString path = WriteDoc(QStringLiteral("a.vyxabc"),
                                  MainWindowDoc(QStringLiteral("{DunYin}1 2 | 3 4 |")).replace(
                                      QStringLiteral(".Attachments\r"), QStringLiteral(".Attachments\r") + item + u'\r'));
    Start({path});
    TVyx4SimpleBuffer *m = Form->GetSimpleBuffer();
    ASSERT_NE(m, nullptr);
    int32_t attachments = -1;
    int32_t other = -1;
    for (int32_t i = 0; i < m->Attach_GetCount(); ++i)
        (m->Attach_IsAttachments(i) ? attachments : other) = i;
    ASSERT_GE(attachments, 0);
    ASSERT_GE(other, 0);
    TFormVyx4Main_Lifecycle &life = Form->Lifecycle();
    EXPECT_FALSE(life.FavoriteKey_StoreAttachText('A', ssShift, other));
    EXPECT_FALSE(life.FavoriteKey_StoreAttachText('A', TShiftState(ssShift | ssCtrl), attachments));
    EXPECT_FALSE(life.FavoriteKey_StoreAttachText('A', 0, attachments));
    EXPECT_FALSE(life.FavoriteKey_StoreAttachText(Qt::Key_F2, ssShift, attachments));
    EXPECT_TRUE(life.FavoriteKeyItemArray[size_t(life.FavoriteKey_IndexOfKey('A'))].ABCText.isEmpty());
    EXPECT_TRUE(life.FavoriteKey_StoreAttachText('A', ssShift, attachments));
    EXPECT_EQ(life.FavoriteKeyItemArray[size_t(life.FavoriteKey_IndexOfKey('A'))].ABCText, item);
}

// The input method at start-up: only "don't care" and "open" leave it on; an unknown
// value keeps the score view's own setting.
TEST_F(StartupShutdownTest, InputMethodModeAtStartup)
{
    TQvScorePanel probe(nullptr, nullptr);
    const bool bDefault = probe.testAttribute(Qt::WA_InputMethodEnabled);
    // 0 is the dialog's "Ignore"; a value past its last item makes the file damaged (the
    // options tests), and the default (2, closed) stands.
    const std::pair<int32_t, bool> cases[] = {{1, true}, {2, false}, {3, false}, {4, false},
                                              {5, true}, {6, false}, {0, bDefault}};
    for (const auto &[mode, bEnabled] : cases) {
        SCOPED_TRACE(mode);
        ApplicationOptions().ImeModeWhenStartup.Value = mode;
        WriteOptionsFile();
        Start({});
        EXPECT_EQ(Form->ScorePanel->testAttribute(Qt::WA_InputMethodEnabled), bEnabled);
        Stop();
    }
}

// The association for the user and for the machine, both pointed at private folders.
TEST_F(StartupShutdownTest, RegisterDocumentTypeReportsItsCode)
{
    WriteOptionsFile();
    Start({});
    TFormVyx4Main_Lifecycle &life = Form->Lifecycle();
    life.AssociationFolder_User = Dir.filePath(QStringLiteral("user"));
    life.AssociationFolder_Machine = Dir.filePath(QStringLiteral("machine"));
    life.AssociationMimeAppsList = Dir.filePath(QStringLiteral("mimeapps.list"));
    ExpectMessageBox(true, QStringLiteral("关联vyxabc文件操作完成(11)."));
    EXPECT_EQ(life.RegisterDocumentType(), 1 + 2 + 8);
    EXPECT_TRUE(QFileInfo::exists(plat::shell::FileAssociation_DesktopFile(life.AssociationFolder_User,
                                                                             QStringLiteral("vyxabcfile"))));
    EXPECT_TRUE(QFileInfo::exists(plat::shell::FileAssociation_MimePackageFile(life.AssociationFolder_Machine,
                                                                                 QStringLiteral(".vyxabc"))));
}

TEST_F(StartupShutdownTest, RegisterDocumentTypeReportsFailure)
{
    WriteOptionsFile();
    Start({});
    TFormVyx4Main_Lifecycle &life = Form->Lifecycle();
    // The user's desktop entry is a folder that holds a file: it can neither be removed
    // nor written. The machine's place lies under a plain file.
    life.AssociationFolder_User = Dir.filePath(QStringLiteral("user"));
    const QString entry =
        plat::shell::FileAssociation_DesktopFile(life.AssociationFolder_User, QStringLiteral("vyxabcfile"));
    ASSERT_TRUE(QDir().mkpath(entry));
    WriteDocTo(entry + QStringLiteral("/keep"), QStringLiteral("x"));
    const QString plain = WriteDoc(QStringLiteral("plain"), QStringLiteral("x"));
    life.AssociationFolder_Machine = plain + QStringLiteral("/share");
    life.AssociationMimeAppsList = Dir.filePath(QStringLiteral("mimeapps.list"));
    ExpectMessageBox(true, QStringLiteral("关联vyxabc文件操作失败."));
    EXPECT_EQ(life.RegisterDocumentType(), 0);
}

// The options file that the start-up check and the README's screenshot put into a fresh
// program folder, so that the start is no first run: the defaults, with no folders
// remembered. KV_UPDATE_GOLDENS=1 writes it anew.
TEST(StartupOptionsFixture, HoldsUsableDefaults)
{
    const QString path = FixturePath(QStringLiteral("VyxOptions-default.cfg"));
    if (qEnvironmentVariableIntValue("KV_UPDATE_GOLDENS") == 1) {
        TrecVyx4ApplicationOptions defaults;
        defaults.SetToDefault(true);
        defaults.FileLocationInfo = TrecVyx4FileLocationInfo();
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(defaults.ToBytes());
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TrecVyx4ApplicationOptions read;
    ASSERT_TRUE(read.FromBytes(f.readAll()));
    EXPECT_TRUE(read.CheckError(false));
}

// A window started as the program starts shows its document's pages: white paper with the
// music on it.
TEST_F(StartupShutdownTest, TheStartedWindowDrawsItsDocumentsPages)
{
    WriteOptionsFile();
    const QString a = WriteDoc(QStringLiteral("a.vyxabc"), MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")));
    Start({a});
    Form->resize(1000, 800);
    QApplication::processEvents();
    Form->ScorePanel->repaint();
    ExpectFirstPageDrawnOnWhitePaper(*Form, QStringLiteral("started-score.png"));
}

} // namespace
} // namespace kvtest
