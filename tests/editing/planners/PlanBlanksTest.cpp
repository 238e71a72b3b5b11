// A deletion widened by the blank or the line break it would leave behind: only a whole
// word takes a blank, only a separator is taken, and a widened range never meets another
// item of its plan (the plan rules hold after it as before).
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Blanks.h"
#include "support/PlanRules.h"

#include <gtest/gtest.h>

namespace {

// Items written as "start+length" (a deletion) or "start+0=text" (an insertion) or
// "start+length=text" (a replacement).
TVyx4ABCTextReplaceItems PlanBlanks_Items(const QStringList &AItems)
{
    // The part before the equals sign is the range and the part after it the new text. For example
    // 3+1=_ replaces one character at 3, and 4+0=x inserts before 4.
    TVyx4ABCTextReplaceItems items;
    for (const QString &s : AItems) {
        const QString range = s.section(u'=', 0, 0);
        TrecVyx4ABCTextReplaceItem item;
        // Without an equals sign the text is an empty QString, which makes the item a deletion.
        item.Initialize(TQvRange::Create(range.section(u'+', 0, 0).toInt(), range.section(u'+', 1, 1).toInt()),
                        s.contains(u'=') ? s.section(u'=', 1) : QString());
        items.push_back(item);
    }
    return items;
}

QString PlanBlanks_Applied(const QString &AText, const TVyx4ABCTextReplaceItems &AItems)
{
    // Works on a copy, so the case's own text stays as the plan rules were checked against.
    QString text = AText;
    ABC_TextReplaceItems_Apply(text, AItems);
    return text;
}

} // namespace

TEST(PlanBlanksTest, AWholeWordTakesOneBlankBesideIt)
{
    // In "1 2 3" the item 2+1 grows to 2+2 and leaves "1 3". In "1 2" there is nothing behind the
    // word, so the blank at 1 goes instead. In "1 2 3" followed by a return, the two deletions
    // together must cover characters 1 to 4; which item takes which blank is not checked, just the
    // text left over.
    struct Case
    {
        const char *What, *Text;
        QStringList Items;
        const char *After;
    } cases[] = {
        {"between two words: the blank after", "1 2 3", {"2+1"}, "1 3"},
        {"at the line's end: the blank before", "1 2\r3", {"2+1"}, "1\r3"},
        {"at the line's start: the blank after", "1\r2 3", {"2+1"}, "1\r3"},
        {"alone on its line: nothing", "1\r2\r3", {"2+1"}, "1\r\r3"},
        {"at the text's end", "1 2", {"2+1"}, "1"},
        {"glued to the word before", "12 3", {"1+1"}, "1 3"},
        {"glued to the word after", "1 23", {"2+1"}, "1 3"},
        {"two words, each takes its own", "1 2 3 4", {"2+1", "4+1"}, "1 4"},
        {"the last two words of a line", "1 2 3\r", {"2+1", "4+1"}, "1\r"},
        {"the blank after another item's: the one before goes", "1 2 3", {"2+1", "3+1=_"}, "1_3"},
        {"both blanks other items': none goes", "1 2 3", {"2+1", "3+1=_", "1+1=y"}, "1y_3"},
        {"an insertion at the widened edge stays outside", "1 2 3", {"2+1", "4+0=x"}, "1 x3"},
        {"an insertion right after it: the blank before goes", "1 2 3", {"2+1", "3+0=x"}, "1x 3"},
        {"a tab is a blank", "1\t2\t3", {"2+1"}, "1\t3"},
        {"a replacement is not widened", "1 2 3", {"2+1=9"}, "1 9 3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        const QString text = QString::fromUtf8(c.Text);
        TVyx4ABCTextReplaceItems items = PlanBlanks_Items(c.Items);
        // The hand-written items must keep the plan rules themselves, or a broken case would look
        // like a failure of the widening.
        ASSERT_TRUE(kvtest::PlanRangeErrors(text, items).isEmpty());
        PlanBlanks_DeleteWordsWithOneBlank(text, items);
        // Checked again because widening moves range edges, and two neighbours could now claim the
        // same blank.
        EXPECT_TRUE(kvtest::PlanRangeErrors(text, items).isEmpty()) << kvtest::PlanRangeErrors(text, items).join(u' ').toStdString();
        EXPECT_EQ(PlanBlanks_Applied(text, items).toStdString(), c.After);
    }
}

TEST(PlanBlanksTest, ALineEmptiedTakesItsLineBreak)
{
    // A line that becomes empty takes the break behind it: "aa" at 0+2 grows to 0+3. The text's
    // last line has none, so it takes the one before. When two last lines go, the break between
    // them belongs to the first, and the one after "a" stays. An insertion on the line means it is
    // not empty, so its break stays too.
    struct Case
    {
        const char *What, *Text;
        QStringList Items;
        const char *After;
    } cases[] = {
        {"a middle line", "a\rbb\rc\r", {"2+2"}, "a\rc\r"},
        {"the first line", "aa\rb\r", {"0+2"}, "b\r"},
        {"with blanks round it", "a\r bb \rc", {"3+2"}, "a\rc"},
        {"the text's last line, without a break", "a\rbb", {"2+2"}, "a"},
        {"two lines after each other", "a\rb\rc\r", {"0+1", "2+1"}, "c\r"},
        {"the last two, without a break", "a\rb\rc", {"2+1", "4+1"}, "a\r"},
        {"a line that keeps other words", "a\rb x\rc\r", {"2+1"}, "a\r x\rc\r"},
        {"an insertion at the line's end stays", "a\rb\rc\r", {"2+1", "3+0=x"}, "a\rx\rc\r"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        const QString text = QString::fromUtf8(c.Text);
        TVyx4ABCTextReplaceItems items = PlanBlanks_Items(c.Items);
        ASSERT_TRUE(kvtest::PlanRangeErrors(text, items).isEmpty());
        // This function widens one item per call and changes the list in place, so later items
        // meet the ranges the earlier ones have already taken.
        for (size_t i = 0; i < items.size(); ++i)
            PlanBlanks_DeleteLineWithLineBreak(text, items, i);
        EXPECT_TRUE(kvtest::PlanRangeErrors(text, items).isEmpty()) << kvtest::PlanRangeErrors(text, items).join(u' ').toStdString();
        EXPECT_EQ(PlanBlanks_Applied(text, items).toStdString(), c.After);
    }
}
