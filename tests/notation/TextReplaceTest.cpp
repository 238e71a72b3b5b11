#include "notation/Vyx4.ABC.Common.h"

#include "support/ScoreText.h"

#include <gtest/gtest.h>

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
