// The start-work window: the document rows (recent files, the demo documents numbered by
// their index), what each link answers, the achievements and the tips.
#include "tools/windows/frmVyx4StartWork.h"

#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.Common.Demo.h"
#include "core/Vyx4.Basic.DocOptions.UsageInfo.h"
#include "platform/shell/ProgramFolder.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"
#include "tools/menus/Vyx4.RecentFiles.h"
#include "tools/windows/frmOperatingInstruction.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// Fixture that sends the start-work window to a folder of its own. The program folder, the
// installed data folder and the name of the instructions file are settings shared by the whole
// process, so SetUp keeps the old values and TearDown puts them back. A test either runs the
// window through Run with a script or builds the form directly and reads its controls.
class StartWorkTest : public kvtest::ShellTest
{
protected:
    void SetUp() override
    {
        kvtest::ShellTest::SetUp();
        ASSERT_TRUE(Dir.isValid());
        FOldFolder = plat::shell::ProgramFolder();
        plat::shell::ProgramFolder_Set(Dir.path());
        // The demonstration songs come from the installed data folder.
        FOldData = plat::shell::InstalledDataFolder();
        plat::shell::InstalledDataFolder_Set(Dir.path());
        FOldInstructions = OperatingInstruction_SetFileName(Dir.filePath(QStringLiteral("instructions.txt")));
    }
    void TearDown() override
    {
        // The tips test installs a lambda that holds a reference to one of its locals. It has to
        // go before a later form asks for a random number.
        TVyx4FormStartWork::SetRandomSource({});
        OperatingInstruction_SetFileName(FOldInstructions);
        plat::shell::ProgramFolder_Set(FOldFolder);
        plat::shell::InstalledDataFolder_Set(FOldData);
        kvtest::ShellTest::TearDown();
    }
    // Writes a file below the test folder and returns its full path. Missing parent folders are
    // made first, so a name such as "songs/春天.vyxabc" works, and an existing file is cut to
    // nothing, which lets the tips test replace its instructions.
    QString WriteFile(const QString &AName, const QString &AText)
    {
        const QString path = Dir.filePath(AName);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(KvEncodeUtf16LEWithBOM(AText));
        return path;
    }
    // Runs the window with the recent files; AScript acts in it.
    bool Run(const QStringList &ARecent, std::function<void(QDialog &)> AScript, TVyx4FormInfo_StartWork &AInfo)
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormStartWork")).Inspect(std::move(AScript));
        TVyx4FormStartWork::InitInfo(AInfo);
        // Just the address of the list is stored. Callers pass a temporary list that dies with the
        // statement calling Run, so afterwards they may read ReturnValue but not RecentFiles.
        AInfo.RecentFiles = &ARecent;
        return TVyx4FormStartWork::Execute(AInfo);
    }
    // A click on the link's text, as the user does it.
    static void Activate(QDialog &ADialog, const QString &AName)
    {
        QLabel *label = DialogControlAs<QLabel>(ADialog, AName);
        ASSERT_NE(label, nullptr) << AName.toStdString();
        kvtest::ClickLabelLink(label);
    }
    QTemporaryDir Dir;

private:
    QString FOldFolder;
    QString FOldData;
    QString FOldInstructions;
};

TEST_F(StartWorkTest, RecentFilesAndDemoDocumentsAreRowsNumberedByTheirIndex)
{
    const QString existing = WriteFile(QStringLiteral("songs/春天.vyxabc"), QStringLiteral("x"));
    const QString missing = Dir.filePath(QStringLiteral("songs/gone.vyxabc"));
    // One demonstration song is installed: the first after the second separator.
    const int demoIndex = DemoDoc_ListIndexToDemoIndex(9);
    // Separators get no demo index: two of them stand before list position 9, so 9 - 2 = 7. Below,
    // this 7 names the label lblDemo7 and comes back in ReturnValue.
    ASSERT_EQ(demoIndex, 7);
    WriteFile(QStringLiteral("demo/") + DemoDoc_List()[9] + QStringLiteral(".vyxabc"), QStringLiteral("x"));

    TVyx4FormInfo_StartWork info;
    const bool bOK = Run(
        {existing, missing},
        [&](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QLabel>(d, QStringLiteral("lblRecentNo0"))->text(), QStringLiteral("#01"));
            auto *link = DialogControlAs<QLabel>(d, QStringLiteral("lblRecent0"));
            const QString caption = TVyx4RecentFilesMenu::GetMenuItemCaptionFromFileName(existing, true, true);
            EXPECT_TRUE(link->isEnabled());
            EXPECT_EQ(link->toolTip(), caption);
            // The link target is the label's own name. The caption is escaped because a file name
            // may hold characters such as & that HTML would read as markup.
            EXPECT_EQ(link->text(), QStringLiteral("<a href=\"lblRecent0\">%1</a>").arg(caption.toHtmlEscaped()));
            // A file that is gone: a disabled row with its full path.
            auto *gone = DialogControlAs<QLabel>(d, QStringLiteral("lblRecent1"));
            EXPECT_FALSE(gone->isEnabled());
            EXPECT_EQ(gone->text(), missing);
            EXPECT_EQ(gone->toolTip(), missing);
            EXPECT_EQ(DialogControlAs<QLabel>(d, QStringLiteral("lblRecentNo1"))->text(), QStringLiteral("#02"));
            // The separators take no row and no number.
            const QStringList &demos = DemoDoc_List();
            int rows = 0;
            for (int li = 0; li < demos.size(); ++li) {
                const int a = DemoDoc_ListIndexToDemoIndex(li);
                if (a < 0)
                    continue;
                ++rows;
                auto *number = DialogControlAs<QLabel>(d, QStringLiteral("lblDemoNo%1").arg(a));
                // The index counts from 0 and the shown number from 1, padded to two digits: a = 7
                // gives "#08".
                EXPECT_EQ(number->text(), QStringLiteral("#%1").arg(a + 1, 2, 10, QLatin1Char('0')));
                auto *row = DialogControlAs<QLabel>(d, QStringLiteral("lblDemo%1").arg(a));
                EXPECT_EQ(row->isEnabled(), a == demoIndex) << a;
                EXPECT_EQ(row->toolTip(), DemoDoc_GetFileName(a));
                EXPECT_TRUE(row->text().contains(demos[li] + QStringLiteral(".vyxabc")));
            }
            EXPECT_EQ(rows, demos.size() - demos.count(QStringLiteral("---")));
            // Row tops step by 23 pixels with one empty step before the heading.
            EXPECT_EQ(gone->y() - link->y(), TVyx4FormStartWork::RowStep);
            // Steps 0 and 1 hold the two recent files and step 2 is empty, so the heading stands
            // at 3 * 23 = 69 and the first demo row at 4 * 23 = 92.
            EXPECT_EQ(DialogControlAs<QLabel>(d, QStringLiteral("lblDemoSongs"))->y(), 3 * TVyx4FormStartWork::RowStep);
            EXPECT_EQ(DialogControlAs<QLabel>(d, QStringLiteral("lblDemo0"))->y(), 4 * TVyx4FormStartWork::RowStep);
            Activate(d, QStringLiteral("lblDemo7"));
        },
        info);
    EXPECT_TRUE(bOK);
    // The extra parentheses keep the comma inside the braces from splitting the macro argument.
    // The answer is demo index 7, not list position 9.
    EXPECT_EQ(info.ReturnValue, (TVyx4FormInfo_StartWork_ReturnValue{fiswrvtDemoSongs, 7}));
}

TEST_F(StartWorkTest, EachWayOutAnswersItsChoice)
{
    const QString existing = WriteFile(QStringLiteral("a.vyxabc"), QStringLiteral("x"));
    struct Case
    {
        const char *Name;
        std::function<void(QDialog &)> Act;
        // What Execute returns. It is true for the Close button as well, so true does not mean
        // that something was chosen; the caller has to look at ReturnValue.
        bool bOK;
        TVyx4FormInfo_StartWork_ReturnValue Expected;
    };
    const Case cases[] = {
        {"recent file", [](QDialog &d) { Activate(d, QStringLiteral("lblRecent0")); }, true, {fiswrvtRecentFiles, 0}},
        {"new", [](QDialog &d) { Activate(d, QStringLiteral("lblNewFile")); }, true, {fiswrvtNew, 0}},
        {"open", [](QDialog &d) { Activate(d, QStringLiteral("lblOpenFile")); }, true, {fiswrvtOpen, 0}},
        {"close",
         [](QDialog &d) { DialogControlAs<QPushButton>(d, QStringLiteral("btnClose"))->click(); },
         true,
         {fiswrvtNone, 0}},
        {"close box", [](QDialog &d) { d.reject(); }, false, {fiswrvtNone, 0}},
    };
    for (const Case &c : cases) {
        TVyx4FormInfo_StartWork info;
        info.ReturnValue = {fiswrvtOpen, 9};
        EXPECT_EQ(Run({existing}, c.Act, info), c.bOK) << c.Name;
        EXPECT_EQ(info.ReturnValue, c.Expected) << c.Name;
    }
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormStartWork")).Key(key);
        TVyx4FormInfo_StartWork info;
        TVyx4FormStartWork::InitInfo(info);
        // Set after InitInfo, so the {fiswrvtNone, 0} expected below has to be written by Execute
        // itself.
        info.ReturnValue = {fiswrvtOpen, 9};
        EXPECT_TRUE(TVyx4FormStartWork::Execute(info)) << key;
        EXPECT_EQ(info.ReturnValue, (TVyx4FormInfo_StartWork_ReturnValue{fiswrvtNone, 0})) << key;
    }
}

// Every link is drawn in the blue of links; a row that is no link (a file that is gone) is
// not, and a click on it chooses nothing.
TEST_F(StartWorkTest, LinksAreDrawnAsLinksAndOnlyLinksAnswerAClick)
{
    const QString existing = WriteFile(QStringLiteral("b.vyxabc"), QStringLiteral("x"));
    const QString missing = Dir.filePath(QStringLiteral("gone.vyxabc"));
    TVyx4FormInfo_StartWork info;
    const bool bOK = Run(
        {missing, existing},
        [](QDialog &d) {
            for (const char *name : {"lblNewFile", "lblOpenFile", "lblRecent1"}) {
                auto *link = DialogControlAs<QLabel>(d, QString::fromLatin1(name));
                EXPECT_GT(kvtest::LinkColouredPixels(link), 10) << name;
                EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor) << name;
            }
            auto *gone = DialogControlAs<QLabel>(d, QStringLiteral("lblRecent0"));
            EXPECT_EQ(kvtest::LinkColouredPixels(gone), 0);
            kvtest::ClickLabelLink(gone);
            // The click on the dead row must leave the window open; the click on a real link then
            // ends it.
            EXPECT_TRUE(d.isVisible());
            Activate(d, QStringLiteral("lblRecent1"));
        },
        info);
    EXPECT_TRUE(bOK);
    // Index 1, not 0: the missing file comes first in the list and still counts when rows are
    // numbered.
    EXPECT_EQ(info.ReturnValue, (TVyx4FormInfo_StartWork_ReturnValue{fiswrvtRecentFiles, 1}));
}

// Minutes become hours with one decimal: 95 / 60 = 1.58 shows as 1.6, and 6000 / 60 as 100.0. The
// count is shown as plain digits, without a thousands separator.
TEST_F(StartWorkTest, AchievementsComeFromTheUsageRecord)
{
    struct Case
    {
        int Minutes, Notes;
        const char *Time, *Count;
    } cases[] = {{0, 0, "0.0小时", "0次"}, {95, 1234, "1.6小时", "1234次"}, {6000, 7, "100.0小时", "7次"}};
    for (const Case &c : cases) {
        UsageInfo().RunMinutes = c.Minutes;
        UsageInfo().NoteCount = c.Notes;
        TVyx4FormStartWork form;
        form.ShowAchievements();
        EXPECT_EQ(form.lblTotalRunTime->text(), QString::fromUtf8(c.Time));
        EXPECT_EQ(form.lblTotalNoteCount->text(), QString::fromUtf8(c.Count));
        EXPECT_FALSE(form.lblFirstStartupTime->text().isEmpty());
        EXPECT_FALSE(form.imgIntegral->pixmap().isNull());
    }
    EXPECT_EQ(TVyx4FormStartWork().Timer1->interval(), 3000);
    // The score in blue, centred; the caption in grey at the top left.
    const QImage image =
        TVyx4FormStartWork::IntegralImage(QStringLiteral("积分:"), QStringLiteral("88"), QSize(110, 56));
    bool blue = false;
    // The search covers x 40 to 69 and y 20 to 39, around the centre (55, 28) of the 110 x 56
    // image, and stops at the first hit. White has too much red and grey has equal channels, so
    // neither can pass for blue.
    for (int y = 20; y < 40 && !blue; ++y)
        for (int x = 40; x < 70 && !blue; ++x)
            blue = qBlue(image.pixel(x, y)) > 200 && qRed(image.pixel(x, y)) < 100;
    EXPECT_TRUE(blue);
}

TEST_F(StartWorkTest, TipsAreItemCaptionsWithTheirFirstParagraph)
{
    struct Case
    {
        const char *Name;
        QStringList Lines;
        std::vector<TrecVyx4RangeOfTips> Expected;
    };
    const QString stars = QStringLiteral("*****");
    const QString dashes = QStringLiteral("-----");
    // A caption block with nothing after it gives no range, but one followed by a blank line
    // counts with its three lines alone. Headings between rows of stars are no items.
    const Case cases[] = {
        {"an item with two paragraphs",
         {stars, "A", stars, dashes, "a1", dashes, "x", "y", "", "z", dashes, "a2", dashes, "w", ""},
         {{3, 5}, {10, 4}}},
        {"an item reaching the last line", {dashes, "a1", dashes, "x", "y"}, {{0, 5}}},
        {"an item without body runs off the end", {dashes, "a1", dashes}, {}},
        {"a blank line right after the caption block", {dashes, "a1", dashes, "", "x"}, {{0, 3}}},
        {"text outside items", {"x", "", stars, "A", stars, "y"}, {}},
        {"nothing", {}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TVyx4FormStartWork::TipRanges(c.Lines), c.Expected) << c.Name;

    WriteFile(QStringLiteral("instructions.txt"),
              QStringList{stars, "常见问题", stars, dashes, "如何新建？", dashes, "点击新建。", "", "更多。", dashes,
                          "如何保存？", dashes, "按Ctrl+S。", ""}
                  .join(QStringLiteral("\r\n")));
    int bound = 0;
    // The form asks the source for an index below the bound. A fixed 1 picks the second item, and
    // the recorded bound tells how many items were found.
    TVyx4FormStartWork::SetRandomSource([&bound](int ABound) {
        bound = ABound;
        return 1;
    });
    // The constructor reads the instructions and picks the tip, so the file and the random source
    // have to be ready before this line.
    TVyx4FormStartWork form;
    EXPECT_EQ(bound, 2);
    EXPECT_EQ(form.memTips->toPlainText(),
              dashes + QStringLiteral("\n如何保存？\n") + dashes + QStringLiteral("\n按Ctrl+S。"));
    // A text without items leaves the memo empty.
    WriteFile(QStringLiteral("instructions.txt"), QStringLiteral("只有正文\r\n"));
    // A new form is needed, as the first one took its tip while it was built. The source still
    // answers 1 here, although there is no item to pick.
    TVyx4FormStartWork empty;
    EXPECT_TRUE(empty.memTips->toPlainText().isEmpty());
}

} // namespace
