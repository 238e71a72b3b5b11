// The shipped operating instructions: the text compiled into the program parses into its
// 23 chapters with every item framed in the text kept, each item opens with a tip the start
// page can show, the search suggestions all find items, and the go-to numbers stay two
// digits. The window and its dialogs are tested on small texts of their own elsewhere.
#include "tools/windows/frmOperatingInstruction.h"
#include "tools/windows/frmOperatingInstruction_Search.h"
#include "tools/windows/frmVyx4StartWork.h"

#include "core/KvTextFile.h"
#include "support/shell/ShellHarness.h"

#include <QComboBox>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QStringList &HelpText_Lines()
{
    static const QStringList lines = OperatingInstruction_LoadStrings();
    return lines;
}

const TCategoryItems &HelpText_Parsed()
{
    static const TCategoryItems items = [] {
        TCategoryItems parsed;
        parsed.Parse(HelpText_Lines());
        return parsed;
    }();
    return items;
}

// The frames of the text: the chapter titles, and how many item frames each chapter holds.
struct HelpTextFrames
{
    QStringList Titles;
    std::vector<int> Items;
};

HelpTextFrames HelpText_Frames(const QStringList &ALines)
{
    HelpTextFrames frames;
    for (int i = 0; i < ALines.size(); ++i) {
        if (ALines[i].startsWith(QLatin1String("***")) && i + 1 < ALines.size()) {
            frames.Titles << ALines[i + 1];
            frames.Items.push_back(0);
            i += 2;
        } else if (ALines[i].startsWith(QLatin1String("---")) && !frames.Items.empty()) {
            ++frames.Items.back();
            i += 2;
        }
    }
    return frames;
}

TEST(OperatingInstructionTextTest, TheResourceIsUtf8WithAByteOrderMarkAndReadsBack)
{
    QFile file(OperatingInstruction_FileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << OperatingInstruction_FileName().toStdString();
    const QByteArray bytes = file.readAll();
    ASSERT_GT(bytes.size(), 3);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(HelpText_Lines().isEmpty());
    EXPECT_NE(HelpText_Lines().first().front(), QChar(0xFEFF)) << "the mark is not part of the text";
}

TEST(OperatingInstructionTextTest, ParsesIntoTheTwentyThreeChaptersWithEveryFramedItem)
{
    const QStringList titles = {
        QStringLiteral("常见问题"), QStringLiteral("乐理基础"), QStringLiteral("基础概念"),
        QStringLiteral("文档、导出、打印"), QStringLiteral("标题(词曲作者、调号拍号)"),
        QStringLiteral("音符、休止符、散板、锣鼓经"), QStringLiteral("和弦、和弦名称(和弦标记)"),
        QStringLiteral("倚音(前倚音、后倚音)"), QStringLiteral("装饰音(波音、颤音、顿音等)"),
        QStringLiteral("小节、小节线、小节序号"), QStringLiteral("拍号、换拍"),
        QStringLiteral("弧线(连线、圆滑线、连音线)"), QStringLiteral("房子(跳房子)、各种反复记号"),
        QStringLiteral("歌词(调整位置、一音多字、前缀)"), QStringLiteral("力度、速度、表情、转调"),
        QStringLiteral("备注、说明文字、页码、谱字混排"), QStringLiteral("伴奏(过门、间奏)"),
        QStringLiteral("排版(分行、行距、小节线对齐等)"),
        QStringLiteral("演奏符号、指法符号、器乐谱(古筝谱、笛子谱等)"),
        QStringLiteral("多声部谱(合唱谱、合奏谱、总谱、钢琴谱、古筝谱)"), QStringLiteral("辅助信息、错误检查"),
        QStringLiteral("播放、导出MIDI"), QStringLiteral("其他")};
    const TCategoryItems &parsed = HelpText_Parsed();
    const HelpTextFrames frames = HelpText_Frames(HelpText_Lines());
    ASSERT_EQ(parsed.GetItemsCount(), int(titles.size()));
    ASSERT_EQ(frames.Titles, titles) << "the text's own chapter frames";
    int total = 0;
    for (int i = 0; i < parsed.GetItemsCount(); ++i) {
        const TCategoryItem_Level1 chapter = parsed.GetItem(i);
        EXPECT_EQ(chapter.Title, titles[i]);
        EXPECT_EQ(chapter.GetItemsCount(), frames.Items[size_t(i)]) << "an item was dropped in " << titles[i].toStdString();
        EXPECT_GT(chapter.GetItemsCount(), 0) << titles[i].toStdString();
        EXPECT_LE(chapter.GetItemsCount(), 99) << "the go-to number has two digits for the item";
        total += chapter.GetItemsCount();
    }
    EXPECT_EQ(parsed.GetTitle(2), QStringLiteral("03 基础概念"));
    EXPECT_TRUE(parsed.GetCaption(2, 0, true).startsWith(QStringLiteral("0301: ")));
    RecordProperty("items", total);
}

TEST(OperatingInstructionTextTest, EveryLineFollowsTheFormThePaneAndTheTipsNeed)
{
    const QStringList &lines = HelpText_Lines();
    const QString stars(56, QLatin1Char('*'));
    const QString dashes(25, QLatin1Char('-'));
    QStringList captions;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        SCOPED_TRACE(QStringLiteral("line %1: %2").arg(i + 1).arg(line).toStdString());
        // Only frames begin as the parser's markers do; a body line that did would open a
        // chapter or an item of its own.
        if (line.startsWith(QLatin1String("***")) || line.startsWith(QLatin1String("---"))) {
            EXPECT_TRUE(line == stars || line == dashes);
            ASSERT_LT(i + 2, lines.size());
            EXPECT_EQ(lines[i + 2], line) << "a frame closes as it opens";
            EXPECT_FALSE(lines[i + 1].trimmed().isEmpty());
            if (line == dashes) {
                captions << lines[i + 1];
                // The tip: the item's first paragraph, right under the frame and ended by
                // a blank line.
                ASSERT_LT(i + 4, lines.size());
                EXPECT_FALSE(lines[i + 3].trimmed().isEmpty()) << "the tip follows the frame at once";
                EXPECT_TRUE(lines[i + 4].trimmed().isEmpty()) << "a blank line ends the tip";
            }
            i += 2;
            continue;
        }
        EXPECT_EQ(line, line.trimmed()) << "no stray spaces";
        EXPECT_FALSE(line.contains(QLatin1Char('\t')));
    }
    EXPECT_EQ(captions.removeDuplicates(), 0) << "every question is asked once";
}

TEST(OperatingInstructionTextTest, EveryItemHasTheTipTheStartPageShows)
{
    const QStringList &lines = HelpText_Lines();
    const std::vector<TrecVyx4RangeOfTips> tips = TVyx4FormStartWork::TipRanges(lines);
    const HelpTextFrames frames = HelpText_Frames(lines);
    int items = 0;
    for (int n : frames.Items)
        items += n;
    ASSERT_EQ(int(tips.size()), items) << "one tip per item frame";
    for (const TrecVyx4RangeOfTips &tip : tips) {
        ASSERT_GE(tip.Len, 4) << "a tip holds its caption frame and at least one line";
        ASSERT_LE(tip.Start + tip.Len, lines.size());
        EXPECT_TRUE(lines[tip.Start].startsWith(QLatin1String("---")));
        for (int i = tip.Start + 3; i < tip.Start + tip.Len; ++i)
            EXPECT_FALSE(lines[i].trimmed().isEmpty());
    }
}

TEST(OperatingInstructionTextTest, TheSuggestedKeywordsEachFindItems)
{
    // The suggestions as the keyword dialog offers them.
    TVyx4FormOperatingInstruction_InputKeyword dialog;
    auto *box = dialog.findChild<QComboBox *>(QStringLiteral("cbbKeyword"));
    ASSERT_TRUE(box);
    ASSERT_EQ(box->count(), 7);
    for (int i = 0; i < box->count(); ++i) {
        const QString keyword = box->itemText(i);
        const std::vector<TIdPair> found = HelpText_Parsed().Search(keyword);
        EXPECT_GE(found.size(), 2u) << keyword.toStdString();
        // Found by a question about it, not only in passing.
        const bool bAsked = std::any_of(found.begin(), found.end(), [&](const TIdPair &APair) {
            return HelpText_Parsed().GetCaption(APair.Cat, APair.Item, false).contains(keyword);
        });
        EXPECT_TRUE(bAsked) << keyword.toStdString();
    }
}

} // namespace
