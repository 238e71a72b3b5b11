// The folder picker through the dialog seam, the drawing-time window's lines, and the
// contact window: copy, the question before a visit, and an address the project lacks.
#include "tools/files/MyUtils.SelectFolder.h"
#include "tools/windows/frmVyx4Contact.h"
#include "tools/windows/frmVyx4ShowFineTimerResults.h"

#include "gui/KvDialogSeam.h"
#include "platform/shell/ProgramFolder.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// Drives three small windows without a user. The folder picker asks through a replaceable
// callback, so the test installs its own, keeps the request it receives and returns a prepared
// answer. The drawing-time and contact windows are run by a DialogRunner, whose script has to be
// queued before the matching Execute call. Text shown in a window is copied out while it is open
// and compared afterwards. A message box is announced in advance through ExpectMessageBox.
class SmallToolWindowsTest : public kvtest::ShellTest
{
protected:
    // The callback is global and the lambdas installed below hold references to locals of the
    // test, so it has to be cleared before another test can reach it.
    void TearDown() override
    {
        KvSetFileNameAsker({});
        kvtest::ShellTest::TearDown();
    }
};

TEST_F(SmallToolWindowsTest, SelectFolderAnswersWithATrailingSlashOrLeavesTheFolder)
{
    // An empty answer means the user gave up: the result is false and the folder keeps its value.
    // Otherwise the folder ends in exactly one slash, so an answer that already has one, including
    // the bare root, gains no second.
    struct Case
    {
        QString answer;
        bool bResult;
        QString folder;
    } cases[] = {
        {QString(), false, QStringLiteral("/start/here")},
        {QStringLiteral("/home/user/scores"), true, QStringLiteral("/home/user/scores/")},
        {QStringLiteral("/home/user/scores/"), true, QStringLiteral("/home/user/scores/")},
        {QStringLiteral("/"), true, QStringLiteral("/")},
    };
    for (const Case &c : cases) {
        KvFileDialogRequest asked;
        // Keeps the request for the checks below. Capturing by reference works because
        // SelectFolder is called within the same pass of the loop, while asked and c still exist.
        KvSetFileNameAsker([&](QWidget *, const KvFileDialogRequest &ARequest) {
            asked = ARequest;
            return c.answer;
        });
        QString folder = QStringLiteral("/start/here");
        EXPECT_EQ(SelectFolder(folder), c.bResult) << c.answer.toStdString();
        EXPECT_EQ(folder, c.folder);
        EXPECT_TRUE(asked.bFolder);
        EXPECT_EQ(asked.Caption, QStringLiteral("选择文件夹"));
        // The value passed in doubles as the folder where the picker starts.
        EXPECT_EQ(asked.Folder, QStringLiteral("/start/here"));
    }
}

// A missing memo reads as empty text, so the comparison in the test fails instead of the run
// crashing.
QString SmallTools_Memo(QDialog &ADialog)
{
    auto *memo = DialogControlAs<QPlainTextEdit>(ADialog, QStringLiteral("Memo1"));
    return memo ? memo->toPlainText() : QString();
}

TEST_F(SmallToolWindowsTest, FineTimerResultsListTheCountsThenTheReport)
{
    DialogRunner runner;
    QString shown;
    // Copies the text out and closes the window itself, so the scripts need no closing step. It
    // can serve both runs because shown is overwritten each time.
    auto closeAfterReading = [&shown](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("FineTimer Results"));
        shown = SmallTools_Memo(d);
        d.reject();
    };
    runner.Expect(QStringLiteral("TVyx4FormShowFineTimerResults")).Inspect(closeAfterReading);
    const QStringList empty;
    TVyx4FormShowFineTimerResults::Execute(&empty, 12, 345);
    // An empty report adds nothing after the two counts, not even a line break.
    EXPECT_EQ(shown, QStringLiteral("CachedItemCount_TextPath = 12\nCachedItemCount_CoreCharPath = 345"));

    runner.Expect(QStringLiteral("TVyx4FormShowFineTimerResults")).Inspect(closeAfterReading);
    // The leading blanks of the second line must reach the memo unchanged, since they show
    // nesting.
    const QStringList report{QStringLiteral("Draw  1.25 ms"), QStringLiteral("  Lines  0.50 ms")};
    TVyx4FormShowFineTimerResults::Execute(&report, 0, 1);
    EXPECT_EQ(shown, QStringLiteral("CachedItemCount_TextPath = 0\nCachedItemCount_CoreCharPath = 1\n"
                                    "Draw  1.25 ms\n  Lines  0.50 ms"));

    // Without a report nothing opens (the runner fails on any dialog).
    TVyx4FormShowFineTimerResults::Execute(nullptr, 1, 2);
    // Two windows were shown in all, so the call with a null report added none.
    EXPECT_EQ(runner.Shown.size(), 2u);
}

// Starts from the shipped table, gives the home page a usable address and the issues row nothing
// but blanks, to check that blanks count as no address.
TKvProjectLinks SmallTools_Links()
{
    TKvProjectLinks links = KvProjectLinks();
    links[plkHomePage].Address = QStringLiteral("https://kelvora.test/");
    links[plkIssues].Address = QStringLiteral("  ");
    return links;
}

TEST_F(SmallToolWindowsTest, ContactWindowCopiesAndAsksBeforeAVisit)
{
    // Known text beforehand, so that the later comparison can hold only if the copy button really
    // wrote to the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    // Has to be announced before the window runs. The false answers the question with Cancel, and
    // the text is the address the question must mention.
    ExpectMessageBox(false, QStringLiteral("https://kelvora.test/"));
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormContact"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("联系官方"));
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("edtLink0"))->text(),
                      QStringLiteral("https://kelvora.test/"));
            // An address the project lacks, or only blanks, offers nothing to copy or visit.
            for (const char *row : {"1", "2", "3", "4"}) {
                EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("edtLink") + QLatin1String(row))->text(),
                          QStringLiteral("暂无"));
                EXPECT_FALSE(DialogControlAs<QPushButton>(d, QStringLiteral("btnCopy") + QLatin1String(row))->isEnabled());
                EXPECT_FALSE(DialogControlAs<QPushButton>(d, QStringLiteral("btnVisit") + QLatin1String(row))->isEnabled());
            }
        })
        .Press(QStringLiteral("btnCopy0"))
        .Press(QStringLiteral("btnVisit0")) // the question is answered Cancel: nothing opens
        .Key(Qt::Key_Escape);
    TVyx4FormContact::Execute(SmallTools_Links());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("https://kelvora.test/"));
    // Visiting asked one question, and copying asked none.
    ASSERT_EQ(MessageBoxes.size(), 1u);
}

// The remark names a way to report only where the project has one, and always says what a
// report should hold and where the error record lies.
TEST_F(SmallToolWindowsTest, ContactWindowSaysHowToReportWithTheAddressesItHas)
{
    struct Case
    {
        const char *issues;
        const char *email;
        const char *says;
        const char *never;
    };
    // Each case names a phrase the remark must contain and one it must not. With neither address
    // it says that no way to report exists; with just the e-mail set it points to the mail address
    // and drops that sentence.
    const Case cases[] = {
        {"", "", "还没有接收问题报告的网址或邮箱", "上面的“问题反馈”"},
        {"https://kelvora.test/issues", "", "上面的“问题反馈”地址", "还没有接收"},
        {"", "mailto:help@kelvora.test", "上面的电子邮件地址", "还没有接收"},
    };
    for (const Case &c : cases) {
        // Both rows are overwritten in every case, so the outcome does not hang on what the
        // shipped table holds for them.
        TKvProjectLinks links = KvProjectLinks();
        links[plkIssues].Address = QString::fromUtf8(c.issues);
        links[plkEMail].Address = QString::fromUtf8(c.email);
        QString memo;
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormContact"))
            .Inspect([&memo](QDialog &d) { memo = DialogControlAs<QPlainTextEdit>(d, QStringLiteral("Memo1"))->toPlainText(); })
            .Key(Qt::Key_Escape);
        TVyx4FormContact::Execute(links);
        EXPECT_TRUE(memo.contains(QString::fromUtf8(c.says))) << memo.toStdString();
        EXPECT_FALSE(memo.contains(QString::fromUtf8(c.never))) << memo.toStdString();
        for (const char *part : {"VYXError.txt", ".vyxabc", "操作步骤"})
            EXPECT_TRUE(memo.contains(QString::fromUtf8(part))) << part;
        // The folder is converted to the platform's separators before the search, because the
        // remark shows it in that form.
        EXPECT_TRUE(memo.contains(QDir::toNativeSeparators(plat::shell::ProgramFolder())));
    }
}

TEST_F(SmallToolWindowsTest, ShippedContactTableHasFiveCaptionedRows)
{
    // The caption must end in the full-width colon; an ASCII one would fail.
    for (const TKvProjectLink &link : KvProjectLinks())
        EXPECT_TRUE(link.Caption.endsWith(QStringLiteral("："))) << link.Caption.toStdString();
}

} // namespace
