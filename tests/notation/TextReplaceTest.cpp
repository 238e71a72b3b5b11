#include "notation/Vyx4.ABC.Common.h"

#include "notation/Vyx4.ABC.TextReplacePlan.h"
#include "support/OneByOneApply.h"
#include "support/ScoreText.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using kvtest::R;

TrecVyx4ABCTextReplaceItem Replace(int32_t s, int32_t l, const char *text)
{
    TrecVyx4ABCTextReplaceItem item;
    item.Initialize(R(s, l), QString::fromUtf8(text));
    return item;
}

TEST(TextReplace, ItemsAndInvalidity)
{
    TrecVyx4ABCTextReplaceItem item;
    item.InitializeForInsert(3, QString());
    EXPECT_TRUE(item.IsInvalid());
    TVyx4ABCTextReplaceItems list;
    ABC_TextReplaceItems_Add(list, item);
    EXPECT_TRUE(list.empty());

    item.SetToInvalid();
    EXPECT_EQ(item.TextRange, R(-1, -1));
    ABC_TextReplaceItems_Add(list, item);
    EXPECT_TRUE(list.empty());

    item.InitializeForDelete(R(2, 3));
    EXPECT_FALSE(item.IsInvalid());
    EXPECT_TRUE(Replace(0, -1, "x").IsInvalid());

    ABC_TextReplaceItems_SetTwo(list, Replace(1, 0, "a"), Replace(-1, 0, "b"));
    ASSERT_EQ(list.size(), 1u);
    ABC_TextReplaceItems_AddItems(list, list);
    EXPECT_EQ(list.size(), 2u);

    // Shifting keeps items the caller moved out of the text; applying skips them.
    list.clear();
    ABC_TextReplaceItems_Add(list, Replace(1, 0, "x"));
    ABC_TextReplaceItems_Shift(list, -2);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].TextRange, R(-1, 0));
    QString t = QStringLiteral("abc");
    ABC_TextReplaceItems_Apply(t, list);
    EXPECT_EQ(t, QStringLiteral("abc"));

    // Every range becomes a deletion, none skipped.
    ABC_TextReplaceItems_FromDeleteRanges(list, {R(0, 1), R(-1, 0)});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[1].NewText.isEmpty());
}

TEST(TextReplace, ApplyHighestStartFirst)
{
    struct Case
    {
        const char *before;
        std::vector<TrecVyx4ABCTextReplaceItem> items;
        const char *after;
    } cases[] = {
        {"1 2 3", {Replace(0, 1, "5"), Replace(4, 1, "7")}, "5 2 7"},
        {"1 2 3", {Replace(2, 1, ""), Replace(5, 0, " 4")}, "1  3 4"},
        // A deletion and an insertion at one start: the inserted text survives.
        {"01234567", {Replace(5, 0, "ab"), Replace(5, 3, "")}, "01234ab"},
        // A replacement and an insertion at one start: the insertion stands in front of
        // the new text and the replaced characters are gone.
        {"01234567", {Replace(5, 0, "A"), Replace(5, 3, "XYZ")}, "01234AXYZ"},
        {"01234567", {Replace(5, 3, "XYZ"), Replace(5, 0, "A")}, "01234AXYZ"},
        // Two insertions at one start.
        {"ab", {Replace(1, 0, "x"), Replace(1, 0, "y")}, "ayxb"},
        // New texts keep only CRs; a lone LF is a line break, not dropped.
        {"ab", {Replace(1, 0, "1\r\n2\n3")}, "a1\r2\r3b"},
        // Ranges are clamped to the text; starts past it are skipped.
        {"abc", {Replace(2, 9, "Z"), Replace(7, 0, "Q")}, "abZ"},
        {"abc", {Replace(3, 0, "!")}, "abc!"},
    };
    for (const Case &c : cases) {
        QString t = QString::fromUtf8(c.before);
        ABC_TextReplaceItems_Apply(t, c.items);
        EXPECT_EQ(t, QString::fromUtf8(c.after)) << c.before << " -> " << c.after;
    }
}

// Two items that touch the same characters make no text: applied one by one, the second
// would replace what the first put in. Items that only meet, and insertions at one place
// or at either edge of a replaced range, are fine.
TEST(TextReplace, AListWhoseItemsOverlapIsRefusedWhole)
{
    struct Case
    {
        const char *What;
        std::vector<TrecVyx4ABCTextReplaceItem> Items;
        bool bRefused;
    } cases[] = {
        {"one mark deleted twice", {Replace(2, 1, ""), Replace(5, 1, ""), Replace(2, 1, "")}, true},
        {"two ranges sharing a character", {Replace(1, 3, "x"), Replace(3, 2, "y")}, true},
        {"a range inside another", {Replace(1, 5, ""), Replace(2, 1, "z")}, true},
        {"two replacements at one start", {Replace(4, 1, "a"), Replace(4, 2, "b")}, true},
        {"an insertion strictly inside a range", {Replace(1, 3, ""), Replace(2, 0, "q")}, true},
        {"an insertion at the end inside a range reaching past it", {Replace(6, 5, "Z"), Replace(8, 0, "Q")}, true},
        {"ranges that meet", {Replace(1, 2, "x"), Replace(3, 2, "y")}, false},
        {"insertions at both edges of a range", {Replace(2, 0, "<"), Replace(2, 3, "m"), Replace(5, 0, ">")}, false},
        {"two insertions at one place", {Replace(3, 0, "a"), Replace(3, 0, "b")}, false},
        // An item past the end is skipped before anything is compared.
        {"a range reaching past the end, an item beyond it", {Replace(6, 9, "Z"), Replace(12, 0, "Q")}, false},
    };
    const QString text = QStringLiteral("01234567");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        QString out;
        TrecVyx4ABCTextChange change;
        const TVyx4ABCTextReplaceOutcome outcome = ABC_TextReplaceItems_Build(text, c.Items, out, &change);
        EXPECT_EQ(outcome, c.bRefused ? atroOverlap : atroApplied);
        if (c.bRefused) {
            EXPECT_EQ(out, text);
            EXPECT_FALSE(change.OverlapA.IsInvalid());
            EXPECT_FALSE(change.OverlapB.IsInvalid());
            QString t = text;
            ABC_TextReplaceItems_Apply(t, c.Items);
            EXPECT_EQ(t, text);
        } else {
            EXPECT_EQ(out, kvtest::ApplyOneByOne(text, c.Items));
        }
    }
    QString out;
    EXPECT_EQ(ABC_TextReplaceItems_Build(text, {Replace(9, 0, "x"), Replace(0, 0, "")}, out), atroNothing);
    EXPECT_EQ(ABC_TextReplaceItems_Build(text, {}, out), atroNothing);
}

// Made in one pass, a list gives the text the items applied one at a time give, and the
// change that turns the old text into the new one (from the first changed character to
// the last), with the place a cursor making the items one by one would end.
TEST(TextReplace, OnePassMakesTheTextOfTheItemsOneByOne)
{
    std::mt19937 random(20261218);
    const auto below = [&random](int AMax) { return int(random() % uint32_t(std::max(1, AMax))); };
    static const char *const texts[] = {"", "x", "ab\r\ncd", "line\rtwo", "0123456789"};
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int n = below(60);
        for (int i = 0; i < n; ++i)
            text += QChar(u'a' + char16_t(below(26)));
        // Items in the gaps between cut points, so that no two overlap: some replace the
        // characters between two points, some insert at a point, a few start past the end.
        std::vector<int> points;
        for (int i = below(12); i > 0; --i)
            points.push_back(below(n + 1));
        std::sort(points.begin(), points.end());
        TVyx4ABCTextReplaceItems items;
        for (size_t i = 0; i < points.size(); ++i) {
            const int start = points[i];
            const int room = (i + 1 < points.size() ? points[i + 1] : n) - start;
            const QString newText = QString::fromUtf8(texts[below(5)]);
            items.push_back(Replace(start, below(3) == 0 ? 0 : below(room + 1), newText.toUtf8().constData()));
            if (below(4) == 0)
                items.push_back(Replace(start, 0, "i"));
        }
        if (below(10) == 0)
            items.push_back(Replace(n + 1 + below(3), 0, "beyond"));
        std::shuffle(items.begin(), items.end(), random);

        SCOPED_TRACE(testing::Message() << "round " << round << ": " << text.toStdString());
        const QString expected = kvtest::ApplyOneByOne(text, items);
        QString out;
        TrecVyx4ABCTextChange change;
        const TVyx4ABCTextReplaceOutcome outcome = ABC_TextReplaceItems_Build(text, items, out, &change);
        ASSERT_NE(outcome, atroOverlap);
        ASSERT_EQ(out, expected);
        if (outcome == atroNothing)
            continue;
        // The change: what lies before and after it is the old text's.
        ASSERT_GE(change.Start, 0);
        ASSERT_LE(change.Start + change.Removed, text.size());
        EXPECT_EQ(out.size(), text.size() - change.Removed + change.Added);
        EXPECT_EQ(out.left(change.Start), text.left(change.Start));
        EXPECT_EQ(out.mid(change.Start + change.Added), text.mid(change.Start + change.Removed));
        EXPECT_GE(change.CaretAfter, change.Start);
        EXPECT_LE(change.CaretAfter, change.Start + change.Added);
    }
}

TEST(TextReplace, SortOrder)
{
    const TVyx4ABCTextReplaceItems sorted = ABC_TextReplaceItems_SortForApply(
        {Replace(2, 0, "b"), Replace(7, 1, "x"), Replace(2, 1, "z"), Replace(2, 0, "a"), Replace(0, 0, ""),
         Replace(2, 2, "c")});
    std::vector<std::pair<int32_t, QString>> got;
    for (const auto &i : sorted)
        got.emplace_back(i.TextRange.StartIndex, i.NewText);
    EXPECT_EQ(got, (std::vector<std::pair<int32_t, QString>>{{7, "x"}, {2, "c"}, {2, "z"}, {2, "a"}, {2, "b"}}));
}

} // namespace
