/*
 * Checks how notation text is cut up before parsing: line breaks are normalised, the text is split
 * into line ranges, comment ranges are found, and what is left of each line becomes its segments.
 * The Segments helper runs these scans in that order, while other tests call single scans on
 * literal text. All ranges are offsets, so they hold only for the exact string they were scanned
 * from. The last test goes the other way, from a position or range back to line indexes.
 */
#include "notation/Vyx4.ABC.Common.h"

#include "support/ScoreText.h"

#include <gtest/gtest.h>

namespace {

using kvtest::R;
using kvtest::Texts;

// The segments outside comments of every line, as the parsed document computes them.
std::vector<std::vector<QString>> Segments(const QString &raw)
{
    // Each CR LF pair shrinks to one character here, so the later scans and Texts must use this
    // string; offsets applied to raw would drift after the first pair.
    const QString text = ABC_AdjustLineBreak(raw);
    const TArrayOfTQvRange lines = ABC_Scan_GetLineRangeArray(text, true);
    const TArrayOfTQvRange comments = ABC_Scan_GetCommentRangeArray(text);
    std::vector<std::vector<QString>> out;
    for (const TArrayOfLineSegments &line : ABC_Scan_GetNonCommentRangeArray(lines, comments, text))
        out.push_back(Texts(text, TArrayOfTQvRange(line.begin(), line.end())));
    return out;
}

TEST(LinesAndComments, LineBreaksBecomeSingleCRs)
{
    EXPECT_EQ(ABC_AdjustLineBreak(QStringLiteral("a\r\nb\nc")), QStringLiteral("a\rb\rc"));
    // A lone LF (Linux editors, QPlainTextEdit) is a line break too: it is never dropped
    // and it keeps every later position where it was.
    EXPECT_EQ(ABC_AdjustLineBreak(QStringLiteral("1 2\n3 4\n")), QStringLiteral("1 2\r3 4\r"));
    // Read from the left this is LF, CR LF, CR: three breaks, because only a CR directly followed
    // by LF forms a pair.
    EXPECT_EQ(ABC_AdjustLineBreak(QStringLiteral("\n\r\n\r")), QStringLiteral("\r\r\r"));
    EXPECT_EQ(ABC_AdjustLineBreak(QString()), QString());

    const QString t = ABC_AdjustLineBreak(QStringLiteral("a\r\nb\nc"));
    EXPECT_EQ(Texts(t, ABC_Scan_GetLineRangeArray(t, true)), (std::vector<QString>{"a\r", "b\r", "c"}));
}

TEST(LinesAndComments, LineRanges)
{
    const QString t = QStringLiteral("ab\r\ncd\r\rx\n");
    EXPECT_EQ(ABC_Scan_GetLineRangeArray(t, true), (TArrayOfTQvRange{R(0, 4), R(4, 3), R(7, 1), R(8, 2)}));
    // Only the lengths shrink, by 2, 1, 1 and 1. The empty line stays as R(7, 0), so line indexes
    // agree between both forms, and the final LF starts no further line.
    EXPECT_EQ(ABC_Scan_GetLineRangeArray(t, false), (TArrayOfTQvRange{R(0, 2), R(4, 2), R(7, 0), R(8, 1)}));
    EXPECT_TRUE(ABC_Scan_GetLineRangeArray(QString(), true).empty());
    // LF before CR, and LFs in a row: each is a break of its own.
    EXPECT_EQ(ABC_Scan_GetLineRangeArray(QStringLiteral("a\n\rb\n\n"), true),
              (TArrayOfTQvRange{R(0, 2), R(2, 1), R(3, 2), R(5, 1)}));
}

// A comment starts at the text's first character or after a space; a tab does not count. It stops
// before the CR, which stays outside the range.
TEST(LinesAndComments, LineCommentsNeedABlankBefore)
{
    struct Case
    {
        const char *text;
        std::vector<QString> comments;
    } cases[] = {
        {"x//y", {}},
        {"x //y", {"//y"}},
        {"x\t//y", {}},
        {"//a\rb //c\rd", {"//a", "//c"}},
        {"a ///b", {"///b"}},
    };
    for (const Case &c : cases) {
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(Texts(t, ABC_Scan_GetCommentRangeArray(t)), c.comments) << c.text;
    }
}

TEST(LinesAndComments, BlockCommentsNest)
{
    struct Case
    {
        const char *text;
        std::vector<QString> comments;
    } cases[] = {
        {"/* a /* b */ c */", {"/* a /* b */ c */"}},
        {"/* a /* b */ x /* c */", {}}, // an unclosed opener hides all later comments
        {"a/*b*/c/*d*/", {"/*b*/", "/*d*/"}},
        {"/*/", {}},
    };
    for (const Case &c : cases) {
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(Texts(t, ABC_Scan_GetCommentRangeArray(t)), c.comments) << c.text;
    }
}

TEST(LinesAndComments, LineCommentMergesWithTheBlockCommentItOpens)
{
    // The block opened inside the line comment carries it past two CRs to the closer, giving one
    // range; the 4 behind it is content again.
    const QString t = QStringLiteral("1 // a /* b\r2\r3 */ 4\r5");
    EXPECT_EQ(Texts(t, ABC_Scan_GetCommentRangeArray(t)), (std::vector<QString>{"// a /* b\r2\r3 */"}));
    EXPECT_EQ(Segments(t), (std::vector<std::vector<QString>>{{"1"}, {"<invalid>"}, {"4"}, {"5"}}));
}

// Segments lose their outer blanks. A line with no content still yields one invalid range, keeping
// one entry per line, whereas empty text has no lines at all.
TEST(LinesAndComments, NonCommentSegments)
{
    struct Case
    {
        const char *text;
        std::vector<std::vector<QString>> segments;
    } cases[] = {
        {"1 2 // end", {{"1 2"}}},
        {"   /* c */ 3", {{"3"}}},
        {"a /* c */ b", {{"a", "b"}}},
        {"a /* c */", {{"a"}}},
        {"/* c */", {{"<invalid>"}}},
        {"a /* x *//* y */", {{"a", "<invalid>"}}},
        {"  \r\rx", {{"<invalid>"}, {"<invalid>"}, {"x"}}},
        {"a\rb /* 1\r2\r3 */ c\rd", {{"a"}, {"b"}, {"<invalid>"}, {"c"}, {"d"}}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Segments(QString::fromLatin1(c.text)), c.segments) << c.text;
}

TEST(LinesAndComments, PositionToLine)
{
    const QString t = QStringLiteral("ab\rcd\r"); // lines (0,3) and (3,3)
    const TArrayOfTQvRange lines = ABC_Scan_GetLineRangeArray(t, true);
    struct Case
    {
        int32_t pos;
        bool pastEnd;
        int32_t line, col;
    } cases[] = {
        {0, false, 0, 0}, {2, false, 0, 2}, {3, false, 1, 0}, {5, true, 1, 2}, // before the last CR
        {6, true, 2, 0},  {6, false, 1, 3}, {-1, false, -1, -1},
    };
    for (const Case &c : cases) {
        // Starting from 9, which no case expects, shows that both outputs are really written, even
        // for position -1.
        int32_t line = 9, col = 9;
        EXPECT_TRUE(ABC_FindLineOfPos(lines, c.pos, c.pastEnd, line, col));
        EXPECT_EQ(line, c.line) << c.pos;
        EXPECT_EQ(col, c.col) << c.pos;
    }
    int32_t line = 0, col = 0;
    // With no lines the call fails, yet still sets both outputs to -1.
    EXPECT_FALSE(ABC_FindLineOfPos({}, 0, true, line, col));
    EXPECT_EQ(line, -1);
    EXPECT_EQ(col, -1);

    // Without breaks, a position on a break belongs to the line before it.
    const TArrayOfTQvRange bare = ABC_Scan_GetLineRangeArray(t, false);
    ABC_FindLineOfPos(bare, 2, false, line, col);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(col, 2);

    int32_t first = 0, last = 0;
    ABC_GetLineIndexRangeOfRange(lines, R(1, 4), first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
    ABC_GetLineIndexRangeOfRange(lines, TQvRange::Invalid(), first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
}

} // namespace
