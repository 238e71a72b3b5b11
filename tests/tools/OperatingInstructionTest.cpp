// The operating instructions: the parse of the text into chapters and items, the window's
// list and stepping, and its search and go-to dialogs with their positions.
#include "tools/windows/frmOperatingInstruction.h"
#include "tools/windows/frmOperatingInstruction_Search.h"

#include "ToolWindowRecorder.h"
#include "core/KvTextFile.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;
using kvtest::ToolWindowRecorder;

const char *const Instruction_Stars = "********************************************************";
const char *const Instruction_Dashes = "-------------------------";

// Lines of a text: "* title" a chapter, "- caption" an item, anything else a body line.
QString Instruction_Text(std::initializer_list<const char *> ALines)
{
    // The list is expanded by prefix: "* A" becomes three lines, the star frame, "A" and the star
    // frame again, and "- a1" does the same with dashes. A bare "- " therefore yields a frame
    // around an empty caption.
    QStringList out;
    for (const char *line : ALines) {
        const QString s = QString::fromUtf8(line);
        if (s.startsWith(QLatin1String("* ")))
            out << QString::fromLatin1(Instruction_Stars) << s.mid(2) << QString::fromLatin1(Instruction_Stars);
        else if (s.startsWith(QLatin1String("- ")))
            out << QString::fromLatin1(Instruction_Dashes) << s.mid(2) << QString::fromLatin1(Instruction_Dashes);
        else
            out << s;
    }
    // The join leaves no line end after the last line, so a case that appends raw lines has to
    // begin them with its own "\r\n".
    return out.join(QStringLiteral("\r\n"));
}

// Three chapters; the third's first item answers a question on grace notes.
QString Instruction_Fixture()
{
    // The chapters hold two, one and two items, so the valid numbers are 0101, 0102, 0201, 0301
    // and 0302. "Ctrl" stands in the bodies of 0101, 0102 and 0301; the stepping, go-to and search
    // tests count on this layout.
    return Instruction_Text({"* 常见问题", "- 如何新建文档？", "点击新建。", "", "也可以按Ctrl+N。", "- 如何保存？",
                             "按Ctrl+S。", "* 乐理基础", "- 什么是拍号？", "拍号表示每小节的拍数。", "* 基础概念",
                             "- 倚音怎么输入？", "按住Ctrl点击音符按钮。", "- 和弦", "按住Alt。"});
}

// Points the instructions at a file in a temporary directory for the length of a test. A test
// writes its text first and then constructs the window, which fills its list while being
// constructed.
class OperatingInstructionTest : public kvtest::ShellTest
{
protected:
    void SetUp() override
    {
        kvtest::ShellTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
        // The setter hands back the name it replaces, kept here so that TearDown can restore it.
        // The setting lives outside the test object and would otherwise carry over into later
        // tests.
        FOldFile = OperatingInstruction_SetFileName(FDir.filePath(QStringLiteral("instructions.txt")));
    }
    void TearDown() override
    {
        OperatingInstruction_SetFileName(FOldFile);
        kvtest::ShellTest::TearDown();
    }
    void WriteText(const QString &AText)
    {
        // The file is closed when this local goes out of scope, so the text is on disk before the
        // caller constructs a window. A failed assertion leaves this helper but does not end the
        // calling test.
        QFile file(OperatingInstruction_FileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(KvEncodeUtf16LEWithBOM(AText));
    }
    // Collects the messages the window posts; Take returns them and starts afresh. Its Parent
    // stands in for the main window in the position test.
    ToolWindowRecorder Recorder;

private:
    // Removes the directory and the written file on destruction, which comes after TearDown has
    // switched the file name back.
    QTemporaryDir FDir;
    QString FOldFile;
};

TEST(CategoryItemsTest, TheTextParsesIntoChaptersAndItems)
{
    struct Case
    {
        const char *Name;
        QString Text;
        // "title: caption|caption" per chapter
        QStringList Expected;
    };
    // With a blank title no new chapter opens, so the items that follow join the chapter before:
    // b1 ends up under A. The two cases with appended lines stop short of a closing frame, and
    // what was parsed before them stays.
    const Case cases[] = {
        {"two chapters",
         Instruction_Text({"* A", "- a1", "x", "- a2", "y", "* B", "- b1", "z"}),
         {"A: a1|a2", "B: b1"}},
        {"a body of blank lines is dropped", Instruction_Text({"* A", "- a1", "", "  ", "- a2", "y"}), {"A: a2"}},
        {"an item without a caption is dropped", Instruction_Text({"* A", "- ", "x", "- a2", "y"}), {"A: a2"}},
        {"items before any chapter are dropped", Instruction_Text({"- a0", "x", "* A", "- a1", "y"}), {"A: a1"}},
        {"a blank title drops the chapter", Instruction_Text({"* A", "- a1", "x", "*  ", "- b1", "y"}), {"A: a1|b1"}},
        {"a heading without its closing line is lost",
         Instruction_Text({"* A", "- a1", "x"}) + QStringLiteral("\r\n***\r\nB"),
         {"A: a1"}},
        {"an item line two lines from the end ends the text",
         Instruction_Text({"* A", "- a1", "x"}) + QStringLiteral("\r\n---\r\nnext"),
         {"A: a1"}},
        {"no text", QString(), {}},
    };
    for (const Case &c : cases) {
        // A fresh object for each case, so no chapters remain from the case before.
        TCategoryItems items;
        items.Parse(KvSplitTextLines(c.Text));
        QStringList got;
        for (const TCategoryItem_Level1 &chapter : items.Items) {
            QStringList captions;
            for (const TCategoryItem_Level2 &item : chapter.Items)
                captions << item.Caption;
            // Only titles and captions are compared here; how bodies are put together is checked
            // in the next test.
            got << chapter.Title + QStringLiteral(": ") + captions.join(QLatin1Char('|'));
        }
        EXPECT_EQ(got, c.Expected) << c.Name;
    }
}

TEST(CategoryItemsTest, EachBodyLineIsAParagraphAndCaptionsAreNumbered)
{
    TCategoryItems items;
    items.Parse(KvSplitTextLines(Instruction_Text(
        {"* A", "- a1", "one", "two", "", "three", "- a2", "x", "", "", "y", "* B", "- b1", "y", "* C", "- c1", "z"})));
    ASSERT_EQ(items.GetItemsCount(), 3);
    // Every line its own paragraph; a blank line still leaves a single empty line, and
    // two leave two.
    EXPECT_EQ(items.Items[0].Items[0].Text, QStringLiteral("one\r\n\r\ntwo\r\n\r\nthree"));
    // Three line ends in a row: the first closes "x", the other two are the two blank lines of the
    // source.
    EXPECT_EQ(items.Items[0].Items[1].Text, QStringLiteral("x\r\n\r\n\r\ny"));
    EXPECT_EQ(items.GetTitle(0), QStringLiteral("01 A"));
    // Indexes count from 0 and the printed numbers from 1, two digits for each half: chapter 2,
    // item 0 gives "0301".
    EXPECT_EQ(items.GetCaption(2, 0, true), QStringLiteral("0301: c1"));
    EXPECT_EQ(items.GetCaption(2, 0, false), QStringLiteral("c1"));
    EXPECT_EQ(items.GetText(1, 0, true), QStringLiteral("0201: b1\r\n\r\ny"));
    // One past the last chapter, a negative chapter, one past the last item of chapter 0, a
    // negative item, and the chapter index that the go-to number 9901 yields. All give empty
    // strings, so callers may pass an unchecked position.
    for (auto [cat, item] : {std::pair{3, 0}, {-1, 0}, {0, 2}, {0, -1}, {98, 0}}) {
        EXPECT_TRUE(items.GetCaption(cat, item, true).isEmpty()) << cat << "," << item;
        EXPECT_TRUE(items.GetText(cat, item, true).isEmpty()) << cat << "," << item;
    }
    // A chapter index out of range gives a chapter without items.
    EXPECT_TRUE(items.GetItem(3).Items.empty());
    // Case counts; the body counts as well as the caption.
    EXPECT_EQ(items.Search(QStringLiteral("three")), (std::vector<TIdPair>{{0, 0}}));
    EXPECT_EQ(items.Search(QStringLiteral("b1")), (std::vector<TIdPair>{{1, 0}}));
    EXPECT_TRUE(items.Search(QStringLiteral("THREE")).empty());
    // Finds a1, b1 and c1. The item a2 is numbered 0102 but is not among them, which shows that
    // the printed number is not searched.
    EXPECT_EQ(items.Search(QStringLiteral("1")).size(), 3u);
}

TEST(CategoryItemsTest, AGoToNumberIsTwoPositiveHalves)
{
    struct Case
    {
        const char *Value;
        bool bOK;
        // "0312" splits into 03 and 12, and each half less one gives 2 and 11. A zero half refuses
        // the whole number, and a refusal leaves both outputs at 0, not at -1.
        int Cat, Item;
    } cases[] = {{"0101", true, 0, 0},  {"0312", true, 2, 11},  {"9901", true, 98, 0},
                 {"0000", false, 0, 0}, {"0100", false, 0, 0},  {"0001", false, 0, 0},
                 {"123", false, 0, 0},  {"12345", false, 0, 0}, {"", false, 0, 0}};
    for (const Case &c : cases) {
        TrecVyx4FormInfo_OperatingInstruction_GoTo info;
        info.Value = QString::fromLatin1(c.Value);
        // Starting from a value no case expects proves that both outputs are written even when the
        // number is refused.
        int cat = -5;
        int item = -5;
        EXPECT_EQ(info.ToIntegerPair(cat, item), c.bOK) << c.Value;
        EXPECT_EQ(cat, c.Cat) << c.Value;
        EXPECT_EQ(item, c.Item) << c.Value;
    }
}

TEST_F(OperatingInstructionTest, TheWindowListsTheChaptersAndStepsThroughTheItems)
{
    WriteText(Instruction_Fixture());
    TVyx4FormOperatingInstruction form;
    ASSERT_EQ(form.CategoryButtons->topLevelItemCount(), 3);
    EXPECT_EQ(form.CategoryButtons->topLevelItem(0)->text(0), QStringLiteral("01 常见问题"));
    EXPECT_EQ(form.CategoryButtons->topLevelItem(2)->child(0)->text(0), QStringLiteral("0301: 倚音怎么输入？"));
    EXPECT_FALSE(form.CategoryButtons->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(form.RemarkText().isEmpty());

    // Nothing shown: both buttons show the first item.
    form.sbtnPrevItem->click();
    // The pane's text has single "\n" line ends where the parsed text has "\r\n".
    EXPECT_EQ(form.RemarkText(), QStringLiteral("0101: 如何新建文档？\n\n点击新建。\n\n也可以按Ctrl+N。"));
    form.sbtnPrevItem->click();
    EXPECT_EQ(form.FCurrID_Cat, 0);
    EXPECT_EQ(form.FCurrID_Item, 0);
    // Starts from 0101. Next crosses into the following chapter after the last item of one, and
    // the repeated last pair shows that it stays on 0302.
    const std::pair<int, int> forward[] = {{0, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 1}};
    for (auto [cat, item] : forward) {
        form.sbtnNextItem->click();
        EXPECT_EQ(std::pair(form.FCurrID_Cat, form.FCurrID_Item), std::pair(cat, item));
    }
    // Going back enters the previous chapter at its last item: from 0201 to 0102, not 0101.
    const std::pair<int, int> back[] = {{2, 0}, {1, 0}, {0, 1}};
    for (auto [cat, item] : back) {
        form.sbtnPrevItem->click();
        EXPECT_EQ(std::pair(form.FCurrID_Cat, form.FCurrID_Item), std::pair(cat, item));
    }
    // A click on an item of the list shows it; a chapter shows nothing new.
    QTreeWidgetItem *item = form.CategoryButtons->topLevelItem(1)->child(0);
    emit form.CategoryButtons->itemClicked(item, 0);
    EXPECT_TRUE(form.RemarkText().startsWith(QStringLiteral("0201: 什么是拍号？")));
    emit form.CategoryButtons->itemClicked(form.CategoryButtons->topLevelItem(2), 0);
    EXPECT_EQ(form.FCurrID_Cat, 1);

    form.show();
    // Throws away what was recorded so far, so that the comparison below sees just the messages
    // posted by hiding.
    Recorder.Take();
    form.hide();
    EXPECT_EQ(Recorder.Take(),
              (std::vector<ToolWindowRecorder::Posted>{{plat::shell::msg::MyWM_OperatingInstructionFormHide, 0, 0}}));
}

TEST_F(OperatingInstructionTest, WithoutChaptersThePaneNamesTheMissingFile)
{
    // An empty file and a text without frames both parse to no chapters, and the window treats
    // them as it would a missing file.
    for (const QString &text : {QString(), QStringLiteral("只有正文\r\n没有章节")}) {
        WriteText(text);
        TVyx4FormOperatingInstruction form;
        // The message carries a fixed name, not the path the fixture has set.
        EXPECT_EQ(form.RemarkText(), QStringLiteral("没有找到文件：VyxOperatingInstruction.txt"));
        form.sbtnNextItem->click();
        form.sbtnSearch->click(); // no dialog without chapters
        EXPECT_EQ(form.RemarkText(), QStringLiteral("没有找到文件：VyxOperatingInstruction.txt"));
    }
    OperatingInstruction_SetFileName(QStringLiteral("/nonexistent/instructions.txt"));
    EXPECT_TRUE(OperatingInstruction_LoadStrings().isEmpty());
}

TEST_F(OperatingInstructionTest, GoToShowsTheItemOrNothing)
{
    WriteText(Instruction_Fixture());
    TVyx4FormOperatingInstruction form;
    struct Case
    {
        const char *Value;
        int Cat, Item;
        const char *Starts;
    } cases[] = {
        {"0302", 2, 1, "0302: 和弦"},
        {"0000", 2, 1, "0302: 和弦"}, // accepted by the dialog, not a number: nothing changes
        {"9901", 98, 0, ""},          // beyond the chapters: an empty pane
    };
    // One window serves all cases, so the position carries over: the refused "0000" is checked
    // against the 0302 reached before it.
    for (const Case &c : cases) {
        DialogRunner runner;
        // The script has to be in place before the click that opens the dialog.
        runner.Expect(QStringLiteral("TVyx4FormOperatingInstruction_GoTo"))
            .Inspect([](QDialog &d) {
                // The box opens with 0101 each time, whatever item the window is showing.
                EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledIndex"))->text(), QStringLiteral("0101"));
            })
            .Set(QStringLiteral("ledIndex"), QString::fromLatin1(c.Value))
            .OK();
        form.sbtnGoto->click();
        EXPECT_EQ(std::pair(form.FCurrID_Cat, form.FCurrID_Item), std::pair(c.Cat, c.Item)) << c.Value;
        EXPECT_TRUE(form.RemarkText().startsWith(QString::fromUtf8(c.Starts))) << c.Value;
        // Every string starts with an empty one, so the check above proves nothing for this case
        // and the pane is tested for emptiness separately.
        if (!*c.Starts) {
            EXPECT_TRUE(form.RemarkText().isEmpty());
        }
    }
    // Three digits are refused with the message and the dialog stays; Cancel changes nothing.
    DialogRunner runner;
    ExpectMessageBox(true, QStringLiteral("序号必须是4位整数."));
    runner.Expect(QStringLiteral("TVyx4FormOperatingInstruction_GoTo"))
        .Set(QStringLiteral("ledIndex"), QStringLiteral("123"))
        .OK()
        .Inspect([](QDialog &d) { EXPECT_TRUE(d.isVisible()); })
        .Key(Qt::Key_Escape);
    form.sbtnGoto->click();
    // Still the chapter index left by 9901, the last case of the loop.
    EXPECT_EQ(form.FCurrID_Cat, 98);
}

TEST_F(OperatingInstructionTest, SearchListsTheItemsFoundAndShowsEachInTheWindow)
{
    WriteText(Instruction_Fixture());
    TVyx4FormOperatingInstruction form;
    {
        // An empty keyword cannot be confirmed; the suggestions are offered.
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormOperatingInstruction_InputKeyword"))
            .Inspect([](QDialog &d) {
                auto *box = DialogControlAs<QComboBox>(d, QStringLiteral("cbbKeyword"));
                ASSERT_EQ(box->count(), 7);
                EXPECT_EQ(box->itemText(0), QStringLiteral("临时声部"));
                EXPECT_EQ(box->itemText(6), QStringLiteral("和弦"));
                EXPECT_TRUE(box->currentText().isEmpty());
            })
            .OK()
            .Inspect([](QDialog &d) { EXPECT_TRUE(d.isVisible()); })
            .Cancel();
        form.sbtnSearch->click();
    }
    {
        // "Ctrl" stands in bodies only: the items are listed by their captions.
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormOperatingInstruction_InputKeyword"))
            .Set(QStringLiteral("cbbKeyword"), QStringLiteral("Ctrl"))
            .OK();
        // Confirming the keyword opens this second dialog within the same click, so both scripts
        // are queued beforehand.
        runner.Expect(QStringLiteral("TVyx4FormOperatingInstruction_ViewSearchResults"))
            .Inspect([](QDialog &d) {
                EXPECT_EQ(DialogControlAs<QLabel>(d, QStringLiteral("lblKeyword"))->text(),
                          QStringLiteral("您搜索的关键词是：Ctrl"));
                auto *list = DialogControlAs<QListWidget>(d, QStringLiteral("lbSearchResults"));
                ASSERT_EQ(list->count(), 3);
                EXPECT_EQ(list->item(0)->text(), QStringLiteral("0101: 如何新建文档？"));
                EXPECT_EQ(list->item(1)->text(), QStringLiteral("0102: 如何保存？"));
                EXPECT_EQ(list->item(2)->text(), QStringLiteral("0301: 倚音怎么输入？"));
            })
            .Press(QStringLiteral("btnNext"))
            .Press(QStringLiteral("btnNext"))
            .Inspect([&form](QDialog &) { EXPECT_EQ(std::pair(form.FCurrID_Cat, form.FCurrID_Item), std::pair(0, 1)); })
            .Press(QStringLiteral("btnNext"))
            .Press(QStringLiteral("btnNext")) // stays on the last
            .Inspect([&form](QDialog &) { EXPECT_EQ(std::pair(form.FCurrID_Cat, form.FCurrID_Item), std::pair(2, 0)); })
            .Press(QStringLiteral("btnPrev"))
            .Inspect([&form](QDialog &) { EXPECT_EQ(std::pair(form.FCurrID_Cat, form.FCurrID_Item), std::pair(0, 1)); })
            .OK();
        form.sbtnSearch->click();
        // The results outlive the dialog, and GotoSearchResults below still works on these three,
        // with 0 to 2 as valid indexes.
        EXPECT_EQ(form.SearchResults_IdPair.size(), 3u);
    }
    // A result outside the results does nothing.
    form.GotoSearchResults(3);
    form.GotoSearchResults(-1);
    EXPECT_EQ(std::pair(form.FCurrID_Cat, form.FCurrID_Item), std::pair(0, 1));
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormOperatingInstruction_InputKeyword"))
            .Set(QStringLiteral("cbbKeyword"), QStringLiteral("长休止"))
            .OK();
        // Without a hit a message box takes the place of the results dialog, so no script is
        // queued for one.
        ExpectMessageBox(true, QStringLiteral("您搜索的关键词是：长休止\r\n\r\n哇，竟然没有找到相关内容！"));
        form.sbtnSearch->click();
    }
}

TEST_F(OperatingInstructionTest, DialogsStandBesideTheWindow)
{
    WriteText(Instruction_Fixture());
    QWidget main;
    main.setGeometry(0, 0, 800, 600);
    Recorder.Parent = &main;
    TVyx4FormOperatingInstruction form;
    form.move(300, 100);
    // At least 100 pixels right of the main window's left: on the window's left.
    EXPECT_EQ(form.DialogPos(266, 123), QPoint(300 - 266 - 30, 100 + 533 / 2 - 123 / 2));
    // One pixel short of the limit, so the dialog goes to the right, past the window's width of
    // 265: x is 99 + 265 + 30 = 394.
    form.move(99, 100);
    EXPECT_EQ(form.DialogPos(239, 117), QPoint(99 + 265 + 30, 100 + 533 / 2 - 117 / 2));
    // The limit itself counts as far enough. The result, -180, is negative and is not pulled back
    // to the main window's edge.
    form.move(100, 40);
    EXPECT_EQ(form.DialogPos(250, 457).x(), 100 - 250 - 30);
}

} // namespace
