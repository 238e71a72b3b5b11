// The general timer's writes, the exception report, the terminate message and the
// recovery of the autosave copy after a run that was killed.
#include "shell/LifecycleFixture.h"

#include "AutoSaveChildTexts.h"
#include "app/KvApplication.h"
#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.DocOptions.UsageInfo.h"
#include "platform/shell/Messages.h"
#include "shell/frmVyx4Main.AutoSave.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.Lifecycle.h"
#include "tools/menus/Vyx4.RecentFiles.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtEndian>

#include <csignal>
#include <stdexcept>

namespace kvtest {
namespace {

// Each test drives the form's own handlers on a real window and then checks the files left in the
// program folder. Boxes and questions are answered by the base fixture from expectations set
// beforehand, so an expectation always has to come before the call that opens the box.
class AutoSaveTest : public MainWindowLifeTest
{
protected:
    void SetUp() override
    {
        MainWindowLifeTest::SetUp();
        // The count belongs to the class, not to one form, so it outlives a test. Without this
        // reset, which exception counts as the first would depend on the tests that ran before.
        TFormVyx4Main_AutoSave::ExceptionCount() = 0;
    }
    void TearDown() override
    {
        // The application object outlives the test, while the handler and the target set by some
        // tests hold a raw pointer to the form. Both are cleared before the base class tears down,
        // so that no late exception or signal reaches a form that is gone.
        if (auto *app = dynamic_cast<TKvApplication *>(qApp)) {
            app->SetExceptionHandler({});
            app->SetTerminateTarget(nullptr);
        }
        MainWindowLifeTest::TearDown();
    }

    // A named document, the window started on it, ends recorded instead of run.
    void StartOn(const QString &AVoice)
    {
        WriteOptionsFile();
        DocPath = WriteDoc(QStringLiteral("song.vyxabc"), MainWindowDoc(AVoice));
        Start({DocPath});
        ASSERT_EQ(Form->FileNameOpened, DocPath);
        // The hook belongs to the form's AutoSave object, so it can only be replaced once Start
        // has made the form. Counting instead of quitting lets a test go on and look at the files
        // after a path that would end the run.
        Form->AutoSave().QuitApplication = [this] { ++Quits; };
    }
    // Calls the timer's handler directly, so 113 ticks need no real time. The wait at the end
    // matters because a write may still be under way when the handler returns, and the tests read
    // the files straight afterwards.
    void Tick(int ACount)
    {
        for (int i = 0; i < ACount; ++i)
            Form->Lifecycle().tmrGeneralTimer();
        Form->AutoSave().WaitForWrites();
    }
    static QString Home_File(const QString &AName) { return plat::shell::ProgramFolder_File(AName); }
    // Reads the minutes back from disk as a little-endian 32-bit number. A file of any size other
    // than one whole record gives -1, which also keeps the read at byte 8 from running over short
    // data.
    static int32_t UsageMinutesInFile()
    {
        const QByteArray bytes = ReadDoc(UsageInfo_FileName());
        return bytes.size() == TrecVyx4UsageInfo::RecordSize ? qFromLittleEndian<int32_t>(bytes.constData() + 8) : -1;
    }
    QString Text() const { return Form->Document().GetLinesText(); }

    QString DocPath;
    int Quits = 0;
};

TEST_F(AutoSaveTest, TicksWriteTheAutosaveEvery113AndAMinuteEvery60)
{
    StartOn(QStringLiteral("1 2 3 $"));
    const QString autoSave = TFormVyx4Main_AutoSave::AutoSave_FileName();
    // The starting value is kept so that the checks are on differences, whatever the usage record
    // held before the test.
    const int32_t minutes = UsageInfo().RunMinutes;

    // The counts below add up: 59, then 1 makes 60, then 52 makes 112, then 1 makes 113. Each
    // boundary is checked on both sides.
    Tick(59);
    EXPECT_FALSE(QFileInfo::exists(autoSave));
    EXPECT_EQ(UsageInfo().RunMinutes, minutes);
    Tick(1); // 60
    EXPECT_EQ(UsageMinutesInFile(), minutes + 1) << "the minute is written at byte 8";
    Tick(52); // 112
    EXPECT_FALSE(QFileInfo::exists(autoSave)) << "112 ticks write no autosave";

    Tick(1); // 113: a document that is not modified is copied and stays not modified
    EXPECT_EQ(ReadDoc(autoSave), FileBytes(Text())) << "byte for byte as a save writes it";
    EXPECT_FALSE(Form->Document().Modified());
    EXPECT_EQ(ReadDoc(DocPath), FileBytes(MainWindowDoc(QStringLiteral("1 2 3 $")))) << "the document is untouched";

    // A modified document is copied as it stands and stays modified.
    AppendToDocument(QStringLiteral(" 5 6"));
    // 113 is prime and does not divide 60, so 6780 is the first tick at which both jobs fall due.
    // Setting the counter skips thousands of ticks. The minutes in between are skipped too, which
    // is why the file ends at two more than the start and not at 113 more.
    Form->Lifecycle().TimerCount = 6779;
    Tick(1); // 6780 = 60 x 113: both
    EXPECT_EQ(ReadDoc(autoSave), FileBytes(Text()));
    EXPECT_TRUE(Text().contains(QStringLiteral(" 5 6")));
    EXPECT_TRUE(Form->Document().Modified());
    EXPECT_EQ(UsageMinutesInFile(), minutes + 2);
}

TEST_F(AutoSaveTest, WritesAreTakenInTheOrderTheyCame)
{
    // The texts grow from 0 to 1950 notes (39 x 50), so an earlier copy that landed last would
    // show as a shorter file.
    StartOn(QStringLiteral("1 $"));
    // Many copies handed over at once: the last one handed over is the one that stays.
    for (int i = 0; i < 40; ++i) {
        Form->Document().SetLinesText(MainWindowDoc(QString(i * 50, u'1') + QStringLiteral(" $")));
        Form->AutoSave().AutoSaveToFile();
    }
    Form->AutoSave().WaitForWrites();
    EXPECT_EQ(ReadDoc(TFormVyx4Main_AutoSave::AutoSave_FileName()), FileBytes(Text()));
}

TEST_F(AutoSaveTest, TheFirstExceptionWritesTheReportAndKeepsTheDocumentModified)
{
    StartOn(QStringLiteral("1 2 $"));
    AppendToDocument(QStringLiteral(" 3"));
    // Taken before the exception, so the saved copy is compared with what was typed and not with
    // anything the report might have changed.
    const QString typed = Text();

    // The box opens inside AppExceptionEvent, which returns only after it has been answered.
    ExpectMessageBox(true, QStringLiteral("发生如下异常：\r\nlist index out of bounds\r\n\r\n出错的消息已被保存为") +
                               Home_File(QStringLiteral("VYXError.txt")));
    Form->AutoSave().AppExceptionEvent(QStringLiteral("list index out of bounds"), QStringLiteral("at frame 1"));
    ASSERT_EQ(MessageBoxes.size(), 1u);
    const QString &msg = MessageBoxes[0].Text;
    EXPECT_TRUE(msg.contains(QStringLiteral("出错的文档已被保存为") + Home_File(QStringLiteral("VYXError.vyxabc"))));
    EXPECT_TRUE(msg.contains(QStringLiteral("程序窗体图像已被保存为") + Home_File(QStringLiteral("VYXError.bmp"))));
    EXPECT_TRUE(msg.endsWith(QStringLiteral("以便排查问题."))) << "no closing paragraph without an access violation";
    EXPECT_EQ(Quits, 0);

    // The text report is UTF-16 little-endian with a byte order mark: the message, an empty line,
    // then the stack, with CR LF line ends.
    EXPECT_EQ(ReadDoc(Home_File(QStringLiteral("VYXError.txt"))),
              KvEncodeUtf16LEWithBOM(QStringLiteral("list index out of bounds\r\n\r\nat frame 1\r\n")));
    EXPECT_EQ(ReadDoc(Home_File(QStringLiteral("VYXError.vyxabc"))), FileBytes(typed));
    // An image that is missing or cannot be read loads as a null QImage of width 0, so this checks
    // for a readable picture and not just for a file.
    EXPECT_TRUE(QImage(Home_File(QStringLiteral("VYXError.bmp"))).width() > 0);

    // The report is a copy: what was typed is still unsaved, and the close asks.
    EXPECT_TRUE(Form->Document().Modified());
    // Cancel is the answer that keeps the window open: close() gives false and the running marker
    // stays in place.
    AnswerSaveQuestion(QStringLiteral("取消"));
    EXPECT_FALSE(Form->close());
    EXPECT_EQ(SaveQuestions, 1);
    EXPECT_TRUE(LogFile_Exists());
}

TEST_F(AutoSaveTest, LaterExceptionsShowTheStandardBoxAndAccessViolationsEndTheRun)
{
    StartOn(QStringLiteral("1 $"));
    ExpectMessageBox(true, QStringLiteral("发生如下异常"));
    Form->AutoSave().AppExceptionEvent(QStringLiteral("first"));
    // The first report is removed so that a file found after the second exception could only have
    // come from the second one.
    ASSERT_TRUE(QFile::remove(Home_File(QStringLiteral("VYXError.txt"))));

    ExpectMessageBox(true);
    Form->AutoSave().AppExceptionEvent(QStringLiteral("second"));
    ASSERT_EQ(MessageBoxes.size(), 2u);
    EXPECT_EQ(MessageBoxes[1].Text, QStringLiteral("second")) << "only the standard box";
    EXPECT_FALSE(QFileInfo::exists(Home_File(QStringLiteral("VYXError.txt"))));
    EXPECT_EQ(Quits, 0);

    // Any access violation reports again, adds the closing paragraph and ends the run
    // without the close: the marker stays.
    ExpectMessageBox(true, QStringLiteral("程序即将关闭.\r\n\r\n关闭之后，您可以重启软件"));
    Form->AutoSave().AppExceptionEvent(QStringLiteral("Access violation at address 0000"));
    EXPECT_TRUE(QFileInfo::exists(Home_File(QStringLiteral("VYXError.txt"))));
    EXPECT_EQ(Quits, 1);
    EXPECT_TRUE(LogFile_Exists());
    // The count rises with every exception, including the second one, which wrote no report.
    EXPECT_EQ(TFormVyx4Main_AutoSave::ExceptionCount(), 3);

    // The letter case counts.
    ExpectMessageBox(true);
    // With a small "a" the message is treated like any other later exception, so Quits stays at
    // the 1 counted above.
    Form->AutoSave().AppExceptionEvent(QStringLiteral("access violation"));
    EXPECT_EQ(Quits, 1);
}

TEST_F(AutoSaveTest, AReportFileThatCannotBeWrittenStillGivesTheMessage)
{
    StartOn(QStringLiteral("1 $"));
    // A folder standing under the file's name makes opening it for writing fail whatever rights
    // the test runs with. Two of the three report files are blocked this way; the document copy
    // between them is not.
    ASSERT_TRUE(QDir().mkpath(Home_File(QStringLiteral("VYXError.txt"))));
    ASSERT_TRUE(QDir().mkpath(Home_File(QStringLiteral("VYXError.bmp"))));
    ExpectMessageBox(true, QStringLiteral("发生如下异常：\r\nboom"));
    Form->AutoSave().AppExceptionEvent(QStringLiteral("boom"));
    EXPECT_EQ(MessageBoxes.size(), 1u);
    EXPECT_TRUE(QFileInfo(Home_File(QStringLiteral("VYXError.txt"))).isDir());
    EXPECT_TRUE(QFileInfo::exists(Home_File(QStringLiteral("VYXError.vyxabc")))) << "the other files are still written";
}

// An object whose handler throws, as a fault in the program would.
class AutoSaveTest_Thrower : public QObject
{
public:
    // Only QEvent::User throws; every other event goes on to QObject, so the object can be created
    // and destroyed normally.
    bool event(QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::User)
            throw std::runtime_error("thrown by a handler");
        return QObject::event(AEvent);
    }
};

TEST_F(AutoSaveTest, AnExceptionThatEscapesAHandlerReachesTheReport)
{
    auto *app = dynamic_cast<TKvApplication *>(qApp);
    ASSERT_NE(app, nullptr) << "the shell tests run on the program's application object";
    StartOn(QStringLiteral("1 $"));
    TFormVyx4Main *form = Form.get();
    // The same connection from application to form is made here by hand. The handler stays on the
    // application until TearDown empties it.
    app->SetExceptionHandler([form](const QString &AMessage, const QString &AStack) {
        form->AutoSave().AppExceptionEvent(AMessage, AStack);
    });
    AutoSaveTest_Thrower thrower;
    ExpectMessageBox(true, QStringLiteral("发生如下异常：\r\nthrown by a handler"));
    // The event is posted, not sent by a direct call to event(), so that it is delivered through
    // the application object, where the exception can be caught. The queue owns the posted event
    // and deletes it.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(MessageBoxes.size(), 1u);
    EXPECT_EQ(TFormVyx4Main_AutoSave::ExceptionCount(), 1) << "the program goes on";
}

TEST_F(AutoSaveTest, TheTerminateMessageWritesWhatWasTypedAndEndsWithoutTheQuestion)
{
    StartOn(QStringLiteral("1 2 $"));
    AppendToDocument(QStringLiteral(" 7 7"));
    // Neither Tick nor WaitForWrites is called in this test, so the autosave must have been
    // written by the message itself and be complete by the time the quit is asked for.
    plat::shell::PostUserMessage(Form.get(), plat::shell::msg::MyMsg_Terminate);
    QCoreApplication::processEvents();
    EXPECT_EQ(Quits, 1);
    EXPECT_EQ(SaveQuestions, 0);
    EXPECT_EQ(ReadDoc(TFormVyx4Main_AutoSave::AutoSave_FileName()), FileBytes(Text()))
        << "written at once, not the copy of the last 113th tick";
    EXPECT_TRUE(LogFile_Exists());
}

TEST_F(AutoSaveTest, SigtermBecomesTheTerminateMessage)
{
    auto *app = dynamic_cast<TKvApplication *>(qApp);
    ASSERT_NE(app, nullptr);
    StartOn(QStringLiteral("1 $"));
    app->SetTerminateTarget(Form.get());
    AppendToDocument(QStringLiteral(" 3"));
    // The default action of SIGTERM ends the process, so getting past this line at all already
    // needs a handler in place.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    QElapsedTimer waited;
    waited.start();
    // The quit comes through the event loop some time after the signal, so events are processed
    // until it is counted. Five seconds is the limit, after which the check below fails instead of
    // the test hanging.
    while (Quits == 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(Quits, 1);
    EXPECT_EQ(ReadDoc(TFormVyx4Main_AutoSave::AutoSave_FileName()), FileBytes(Text()));
}

TEST_F(AutoSaveTest, OpeningTheAutosaveCopyAsksAboutUnsavedChangesFirst)
{
    StartOn(QStringLiteral("1 2 $"));
    // The 113th tick writes the autosave before " 4" is typed, so the two texts can be told apart
    // later.
    Tick(113);
    AppendToDocument(QStringLiteral(" 4"));
    const QString typed = Text();

    // Cancel must stop the opening before anything changes: the text, the open file name and the
    // unsaved edit all stay.
    AnswerSaveQuestion(QStringLiteral("取消"));
    EXPECT_FALSE(Form->AutoSave().mnuOpenAutoSaveFileClick());
    EXPECT_EQ(SaveQuestions, 1);
    EXPECT_EQ(Text(), typed);
    EXPECT_EQ(Form->FileNameOpened, DocPath);

    AnswerSaveQuestion(QStringLiteral("不保存"));
    // What opens is the AutoSaveForOpen copy, not the autosave file itself, and it holds the text
    // from the 113th tick, without " 4".
    EXPECT_TRUE(Form->AutoSave().mnuOpenAutoSaveFileClick());
    EXPECT_EQ(Form->FileNameOpened, TFormVyx4Main_Files::AutoSaveForOpen_FileName());
    EXPECT_FALSE(Text().contains(QStringLiteral(" 4")));
}

TEST_F(AutoSaveTest, AMarkerWithoutAnAutosaveStartsAsUsualAndSilently)
{
    WriteOptionsFile();
    // Creating the marker by hand imitates a run that ended without its close. With no autosave to
    // recover, the document given at the start opens and no recovery copy is made.
    ASSERT_TRUE(LogFile_Create());
    const QString doc = WriteDoc(QStringLiteral("song.vyxabc"), MainWindowDoc(QStringLiteral("2 $")));
    Start({doc});
    EXPECT_EQ(Form->FileNameOpened, doc);
    EXPECT_TRUE(MessageBoxes.empty());
    EXPECT_FALSE(QFileInfo::exists(TFormVyx4Main_Files::AutoSaveForOpen_FileName()));
}

// A run killed between the autosave's write and its rename leaves the write's temporary
// beside the copy. The next start removes the old ones and leaves what another running copy
// may be writing now, the copy itself and files of other names.
TEST_F(AutoSaveTest, TheStartRemovesTheTemporariesAKilledWriteLeft)
{
    WriteOptionsFile();
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-3600);
    // A file is removed only if it passes every test: a name the program writes, a suffix of
    // exactly six characters, and enough age. The rows break one condition each: "q7W8e9" is new,
    // "bak12" has five characters, "1234567" has seven, and "Other.vyxabc" is a foreign name.
    const struct
    {
        const char *Name;
        bool bOld;
        bool bStays;
    } rows[] = {
        {"AutoSave.~vyxabc.a1B2c3", true, false},
        {"VyxUsageInfo.cfg.Zz9Yy8", true, false},
        {"AutoSave.~vyxabc.q7W8e9", false, true}, // another copy's write in flight
        {"AutoSave.~vyxabc", true, true},
        {"AutoSave.~vyxabc.bak12", true, true},
        {"AutoSave.~vyxabc.1234567", true, true},
        {"Other.vyxabc.a1B2c3", true, true},
    };
    for (const auto &row : rows) {
        const QString path = Home_File(QString::fromLatin1(row.Name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << row.Name;
        f.write("x");
        f.close();
        if (row.bOld) {
            // The file is closed after the write and opened again, so that no later flush moves
            // the time forward. ReadWrite keeps the content, and setFileTime needs an open file.
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(old.toLocalTime(), QFileDevice::FileModificationTime)) << row.Name;
            f.close();
        }
    }
    Start({});
    for (const auto &row : rows)
        EXPECT_EQ(QFileInfo::exists(Home_File(QString::fromLatin1(row.Name))), row.bStays) << row.Name;
    // What a write leaves behind now is a whole file only.
    Form->AutoSave().AutoSaveToFile();
    Form->AutoSave().WaitForWrites();
    // The pattern asks for a dot after the full name, so the autosave itself is not listed, only
    // what carries a further suffix.
    QStringList left = QDir(QFileInfo(TFormVyx4Main_AutoSave::AutoSave_FileName()).absolutePath())
                           .entryList({QStringLiteral("AutoSave.~vyxabc.*")}, QDir::Files);
    // Sorted so that the comparison does not depend on the order in which the folder is listed.
    left.sort();
    // These are the three suffixed rows that had to stay. A temporary left by the write just made
    // would appear as a fourth.
    EXPECT_EQ(left, QStringList({QStringLiteral("AutoSave.~vyxabc.1234567"), QStringLiteral("AutoSave.~vyxabc.bak12"),
                                 QStringLiteral("AutoSave.~vyxabc.q7W8e9")}))
        << left.join(u',').toStdString();
}

TEST_F(AutoSaveTest, CursorInfoNamesTheRightSidesAndTheHighlight)
{
    StartOn(QStringLiteral("1 2 3 $"));
    TrecVyx4Selection s;
    // The start and the end differ in both index and side, so swapped fields would show in the
    // text.
    s.Initialize(TrecVyx4CaretPos_Index::Create(0, false), TrecVyx4CaretPos_Index::Create(2, true));
    Form->SetSelection(s);
    TrecVyx4Highlight h;
    h.Initialize(1, -1, -1);
    Form->SetHighlight(h);
    EXPECT_EQ(Form->AutoSave().Test_CursorInfoText(),
              QStringLiteral("CaretStart=0,False,CaretEnd=2,True\r\nBasic=1,Attach=-1,Page=-1"));
}

// ---------------------------------------------------------------------------------
// The program killed

class AutoSaveKillTest : public AutoSaveTest
{
protected:
    // Runs the child program as a separate process, because a kill has to hit a real one. Without
    // AHome the child shares the program folder of this test, and so its marker and autosave.
    void StartChild(QProcess &AChild, const QStringList &AArgs, const QString &AHome = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KELVORA_HOME"), (AHome.isEmpty() ? Home.path() : AHome) + u'/');
        // A runtime folder of its own keeps the child and this process from finding each other as
        // running copies, unless a test points this process there too.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        AChild.setProcessEnvironment(env);
        // Errors of the child go straight to the test's output, while standard output stays
        // readable for WaitForLine.
        AChild.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        AChild.start(QStringLiteral(KV_AUTOSAVE_CHILD), AArgs);
        ASSERT_TRUE(AChild.waitForStarted(10000));
    }
    // Gathers the output, because the text may arrive split over several reads, and looks for it
    // anywhere in what has come so far. It gives false as soon as the child has ended without it,
    // or after a minute.
    static bool WaitForLine(QProcess &AChild, const QByteArray &ALine)
    {
        QElapsedTimer waited;
        waited.start();
        QByteArray out;
        while (waited.elapsed() < 60000) {
            if (AChild.waitForReadyRead(200))
                out += AChild.readAllStandardOutput();
            if (out.contains(ALine))
                return true;
            if (AChild.state() == QProcess::NotRunning)
                return false;
        }
        return false;
    }
    static void Kill(QProcess &AChild)
    {
        // On Unix kill() sends SIGKILL, which cannot be handled: no close, no clean-up, files left
        // as they were. The wait makes sure the process is gone before the files are read.
        AChild.kill();
        AChild.waitForFinished(10000);
    }
    QTemporaryDir Runtime;
};

TEST_F(AutoSaveKillTest, AKilledRunIsRecoveredAtTheNextStart)
{
    WriteOptionsFile();
    const QString song = WriteDoc(QStringLiteral("song.vyxabc"), MainWindowDoc(QStringLiteral("1 $")));
    QProcess child;
    StartChild(child, {QStringLiteral("type"), song});
    ASSERT_TRUE(WaitForLine(child, "READY")) << "the child did not type and write";
    Kill(child);
    ASSERT_TRUE(LogFile_Exists()) << "a killed run leaves the marker";

    // The next start, given another document, opens the recovery copy instead.
    const QString other = WriteDoc(QStringLiteral("other.vyxabc"), MainWindowDoc(QStringLiteral("3 3 $")));
    ExpectMessageBox(true, QStringLiteral("发现程序上次运行时异常退出，已经自动加载了自动保存的文件。\r\n\r\n此文件的保存时间是："));
    Start({other});
    const QString copy = TFormVyx4Main_Files::AutoSaveForOpen_FileName();
    EXPECT_EQ(Form->FileNameOpened, copy);
    // The document was started as "1 $"; the 5, 6 and 7 exist only in the autosave the child
    // wrote.
    EXPECT_EQ(Form->Document().GetLinesText(), MainWindowDoc(QStringLiteral("1567 $")))
        << "the notes typed before the kill are back";
    ASSERT_FALSE(MessageBoxes.empty());
    EXPECT_TRUE(MessageBoxes[0].Text.contains(QStringLiteral("此文件的文件名称：AutoSaveForOpen.vyxabc")));
    // The wording depends on how long ago the autosave was written, so both the "just now" and the
    // "minutes" form are accepted on a slow machine.
    EXPECT_TRUE(MessageBoxes[0].Text.contains(QStringLiteral("刚刚")) ||
                MessageBoxes[0].Text.contains(QStringLiteral("分钟")))
        << MessageBoxes[0].Text.toStdString();
    EXPECT_EQ(QFileInfo(copy).lastModified(), QFileInfo(TFormVyx4Main_AutoSave::AutoSave_FileName()).lastModified())
        << "the copy keeps the autosave's write time";

    // The copy is refused by Save and stays out of the recent files.
    ExpectMessageBox(true, QStringLiteral("本文件是自动保存的文件，不可直接保存"));
    EXPECT_FALSE(Form->Files().Operation_SaveFile());
    ASSERT_NE(Form->Files().RecentFilesMenu(), nullptr);
    // -1 means the name is not in the list.
    EXPECT_EQ(Form->Files().RecentFilesMenu()->GetIndexByFileName(copy), -1);
}

// A running copy with a program folder of its own ($KELVORA_HOME elsewhere) shares no file
// with this one: this start gives no second-copy warning. A copy on the same folder does.
TEST_F(AutoSaveKillTest, OnlyACopyRunningOnTheSameProgramFolderIsWarnedOf)
{
    // This process looks for other copies where the child runs.
    struct RuntimeEnv
    {
        // The initialiser runs before the constructor's body, so the old value is kept before it
        // is replaced. The destructor puts it back even when a failed ASSERT leaves the test
        // early.
        QByteArray Saved = qgetenv("XDG_RUNTIME_DIR");
        explicit RuntimeEnv(const QString &ADir) { qputenv("XDG_RUNTIME_DIR", ADir.toLocal8Bit()); }
        ~RuntimeEnv() { qputenv("XDG_RUNTIME_DIR", Saved); }
    } runtime(Runtime.path());
    WriteOptionsFile();
    const QString song = WriteDoc(QStringLiteral("song.vyxabc"), MainWindowDoc(QStringLiteral("1 $")));
    QTemporaryDir otherHome;
    ASSERT_TRUE(otherHome.isValid());
    {
        QProcess child;
        // The child has another program folder but the same runtime folder, so this process can
        // find it and must tell it apart by the folder.
        StartChild(child, {QStringLiteral("type"), song}, otherHome.path());
        ASSERT_TRUE(WaitForLine(child, "READY")) << "the child did not start";
        Start({song});
        EXPECT_FALSE(Form->Lifecycle().FbOtherVYXRunningWhenFormActive);
        EXPECT_TRUE(MessageBoxes.empty());
        EXPECT_EQ(Form->FileNameOpened, song);
        Stop();
        Kill(child);
    }
    // This process has already started once. The lock is given up so that the next child, and not
    // this process, is the copy already running.
    plat::shell::ReleaseProgramInstanceLock();
    // A marker still in the folder would make the child's start look like one after a killed run.
    LogFile_Delete();
    QProcess child;
    StartChild(child, {QStringLiteral("type"), song});
    ASSERT_TRUE(WaitForLine(child, "READY")) << "the child did not start";
    ExpectMessageBox(true, QStringLiteral("警告：检测到已经有Kelvora程序在运行！"));
    Start({song});
    EXPECT_TRUE(Form->Lifecycle().FbOtherVYXRunningWhenFormActive);
    // One box only: the marker of the child that is still running must not bring the recovery
    // message as well.
    EXPECT_EQ(MessageBoxes.size(), 1u);
    Stop();
    Kill(child);
}

TEST_F(AutoSaveKillTest, AKillWhileTheAutosaveIsRewrittenLeavesAWholeText)
{
    const QString autoSave = TFormVyx4Main_AutoSave::AutoSave_FileName();
    // A fixed seed gives the same series of delays in every run of the test.
    QRandomGenerator random(51);
    for (int kill = 0; kill < 6; ++kill) {
        QProcess child;
        StartChild(child, {QStringLiteral("rewrite")});
        ASSERT_TRUE(WaitForLine(child, "WRITING"));
        // The delay is 10 to 199 ms, since the upper bound is excluded, so the kills fall at
        // different points of the rewriting.
        QThread::msleep(random.bounded(10, 200));
        Kill(child);

        const QString text = KvDecodeTextBytes(ReadDoc(autoSave));
        const qsizetype at = text.lastIndexOf(QStringLiteral("end "));
        ASSERT_GE(at, 0) << "kill " << kill << ": a cut text";
        // The text ends with its round number: from "end 37" the four characters of "end " are
        // skipped and 37 is read.
        const int round = text.mid(at + 4).trimmed().toInt();
        // Which round survived does not matter. The whole text is built again from its number and
        // compared byte for byte, so a cut file or a mixture of two rounds fails.
        EXPECT_EQ(ReadDoc(autoSave), FileBytes(AutoSaveChildText(round))) << "kill " << kill << ": not whole";
    }
}

} // namespace
} // namespace kvtest
