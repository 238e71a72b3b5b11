/*
 * Checks the widget helpers for message boxes, opening links and folders, finding windows and
 * setting paper size. The fixture tests swap in handlers that record each box and URL and return a
 * preset answer, so nothing appears on screen and the text can be compared exactly. The remaining
 * tests run without those handlers, against a real QMessageBox, real top-level widgets and a
 * QPrinter, and so need a running QApplication.
 */
#include "core/widgets/MyUtils.Windows.Widgets.h"

#include "platform/shell/Shell.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

struct Box
{
    TQvMessageBoxKind kind;
    QString title, text;
};

class MessageBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda reads answer when a box is requested, so a test can change the reply between
        // two calls.
        TQvMyUtilsWindows::SetMessageBoxHandler([this](TQvMessageBoxKind k, const QString &t, const QString &x) {
            boxes.push_back({k, t, x});
            return answer;
        });
        plat::shell::Shell_SetOpenUrlHandler([this](const QUrl &u) { opened << u; return true; });
    }
    void TearDown() override
    {
        // Both handlers capture this, and the fixture object is destroyed after its test, so
        // leaving them installed would let later tests call into a dead object.
        TQvMyUtilsWindows::SetMessageBoxHandler(nullptr);
        plat::shell::Shell_SetOpenUrlHandler(nullptr);
    }
    std::vector<Box> boxes;
    bool answer = true;
    QList<QUrl> opened;
};

TEST_F(MessageBoxTest, MultilineTextsAndAnswers)
{
    answer = false;
    EXPECT_FALSE(TQvMyUtilsWindows::MyMultilineMessageBox_YesNo(QStringLiteral("警告"), {QStringLiteral("同名文件名已经存在，是否覆盖？")}));
    answer = true;
    EXPECT_TRUE(TQvMyUtilsWindows::MyOkCancelBox("m", "t"));
    TQvMyUtilsWindows::MyMultilineMessageBox_OK("t", {"a", "b"});
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].kind, mbkYesNo);
    EXPECT_EQ(boxes[0].text, QStringLiteral("同名文件名已经存在，是否覆盖？\r\n"));
    EXPECT_EQ(boxes[1].kind, mbkOKCancel);
    EXPECT_EQ(boxes[2].kind, mbkOK);
    // Each line gets its own \r\n, the last one included: {"a", "b"} becomes "a\r\nb\r\n".
    EXPECT_EQ(boxes[2].text, "a\r\nb\r\n");
}

TEST_F(MessageBoxTest, VisitUrlAsksFirstAndOpensOnlyOnOk)
{
    answer = false;
    EXPECT_FALSE(TQvMyUtilsWindows::MyVisitURL("https://example.org", true));
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("警告"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("即将通过默认浏览器访问下列网址：\r\nhttps://example.org\r\n\r\n"
                                            "这是官方网页或者其他正规网页，请放心访问。如果被360等安全软件误报为可疑操作，请选择允许或者信任。"));
    answer = true;
    EXPECT_TRUE(TQvMyUtilsWindows::MyVisitURL("https://example.org", true));
    EXPECT_TRUE(TQvMyUtilsWindows::MyVisitURL("https://example.org/2", false));
    // The refused call opened nothing; the confirmed one and the one passing false opened one URL
    // each. Only the two calls passing true asked, hence two boxes.
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(MessageBoxTest, FailuresTellTheUser)
{
    EXPECT_FALSE(TQvMyUtilsWindows::MyShellExec_EudcEdit(true));
    EXPECT_FALSE(TQvMyUtilsWindows::OpenExeplorerAndSelectFolder("/no/such/folder", true));
    EXPECT_FALSE(TQvMyUtilsWindows::OpenExeplorerAndSelectFolder("/no/such/folder", false));
    // Three calls fail but only two boxes appear, because the last one passes false and reports
    // the missing folder through its return value alone.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("本系统没有造字程序")));
    EXPECT_EQ(boxes[1].text, QStringLiteral("文件夹不存在：\r\n/no/such/folder"));

    QTemporaryDir tmp;
    EXPECT_TRUE(TQvMyUtilsWindows::OpenExeplorerAndSelectFolder(tmp.path(), true));
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(tmp.path())});
}

TEST(MessageBox, RealBoxAnswersWithTheButtonPressed)
{
    for (QMessageBox::StandardButton press : {QMessageBox::Yes, QMessageBox::No}) {
        // Must be queued before the call below, which blocks until the box closes; the box's own
        // event loop then fires the timer and clicks the button.
        QTimer::singleShot(0, [press] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            EXPECT_EQ(box->text(), "line 1\nline 2");
            box->button(press)->click();
        });
        EXPECT_EQ(TQvMyUtilsWindows::MyYesNoBox("line 1\r\nline 2", "title"), press == QMessageBox::Yes);
    }
}

TEST(Windows, TopLevelWindowsOfAClassAndThePrintersPaper)
{
    // The windows are found without being shown, and the plain QWidget must not be counted.
    QMainWindow main1, main2;
    QWidget other;
    auto found = TQvMyUtilsWindows::GetAllWindowHandle("QMainWindow");
    EXPECT_EQ(found.size(), 2u);
    EXPECT_TRUE(TQvMyUtilsWindows::GetAllWindowHandle("TFormVyx4Main").empty());

    QTemporaryDir tmp;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(tmp.path() + "/p.pdf");
    // Width comes first, in millimetres: 420 x 297 is A3 (297 x 420) turned sideways, so both size
    // and orientation are checked.
    ASSERT_TRUE(TQvMyUtilsWindows::SetPrinterPaperSize(printer, 420, 297));
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A3);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

} // namespace
