#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.Common.KeywordIndex.h"
#include "notation/Vyx4.Symbol.AttachOften.h"

#include "support/ScoreText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

using kvtest::All;
using kvtest::R;

QString Q(const char16_t *s) { return QString::fromUtf16(s); }

using kvtest::Texts;

// The seed texts, each followed by every string of up to AMaxAdded characters of
// AAlphabet.
std::vector<QString> GrownTexts(std::initializer_list<char16_t> AAlphabet, size_t AMaxAdded,
                                std::vector<QString> ATexts = {QString()})
{
    for (size_t from = 0, len = 1; len <= AMaxAdded; ++len) {
        const size_t to = ATexts.size();
        for (size_t i = from; i < to; ++i)
            for (char16_t c : AAlphabet)
                ATexts.push_back(ATexts[i] + QChar(c));
        from = to;
    }
    return ATexts;
}

// ACheck(text, range) on every text and every range inside it, the empty ones included
// (with bPastEnd also those reaching one character past the end). ACheck reports what
// differs and returns false; the sweep stops after six such ranges.
template <class TCheck>
void SweepRanges(const std::vector<QString> &ATexts, bool bPastEnd, TCheck &&ACheck)
{
    int failures = 0;
    for (const QString &t : ATexts)
        for (int32_t start = 0; start <= t.size(); ++start)
            for (int32_t length = 0; start + length <= t.size() + (bPastEnd ? 1 : 0); ++length)
                if (!ACheck(t, R(start, length)) && ++failures > 5)
                    return;
}

TEST(Scanner, GuardRefusesEmptyAndOutsideRanges)
{
    const QString t = QStringLiteral("abc");
    EXPECT_TRUE(ABC_IsValidRange(t, R(0, 3)));
    EXPECT_FALSE(ABC_IsValidRange(t, R(0, 4)));
    EXPECT_FALSE(ABC_IsValidRange(t, R(1, 0)));
    EXPECT_FALSE(ABC_IsValidRange(t, R(-1, 2)));
    EXPECT_FALSE(ABC_IsValidRange(QString(), R(0, 1)));
    EXPECT_FALSE(ABC_IsValidRange(t, R(2, std::numeric_limits<int32_t>::max())));

    int32_t v = 7, e = 7;
    EXPECT_FALSE(ABC_ScanInteger(t, R(1, 0), v, e));
    EXPECT_EQ(v, 0);
    EXPECT_EQ(e, -1);
}

TEST(Scanner, CharacterClasses)
{
    const QString t = QStringLiteral("a\r\nb");
    EXPECT_EQ(ABC_CharAt(t, -1), 0);
    EXPECT_EQ(ABC_CharAt(t, 4), 0);
    EXPECT_EQ(ABC_UpperCharAt(t, 0), u'A');
    EXPECT_TRUE(ABC_IsCRLFAt(t, 1));
    EXPECT_FALSE(ABC_IsCRLFAt(t, 2));
    EXPECT_TRUE(ABC_IsLineBreakAt(t, 2));
    EXPECT_TRUE(ABC_IsSeparatorAt(t, 99));
    EXPECT_TRUE(ABC_IsSeparatorChar(0x00A0));
    EXPECT_TRUE(ABC_IsSeparatorChar(0x0085));
    EXPECT_FALSE(ABC_IsSeparatorChar(0x3000)); // the ideographic space is text
    EXPECT_EQ(ABC_HexDigitValue(u'f'), 15);
    EXPECT_EQ(ABC_HexDigitValue(u'G'), -1);
    EXPECT_EQ(ABC_DecDigitValue(u'7'), 7);
    EXPECT_TRUE(ABC_IsCJKChar(0x4E2D));
    EXPECT_FALSE(ABC_IsCJKChar(0x2FFF));
    EXPECT_TRUE(ABC_IsWesternWordChar(u'\''));
    EXPECT_TRUE(ABC_IsWesternWordChar(0x00E9));
    EXPECT_FALSE(ABC_IsWesternWordChar(u'1'));
    EXPECT_TRUE(ABC_IsLeftBiaoDian(0x300A));
    EXPECT_TRUE(ABC_IsRightBiaoDian(0x2014));
    EXPECT_FALSE(ABC_IsPauseBiaoDian(0x2014));
    EXPECT_TRUE(ABC_IsPauseBiaoDian(0xFF0C));
}

TEST(Scanner, RangeTests)
{
    EXPECT_TRUE(ABC_IsBlankRange(QStringLiteral("a  b"), R(1, 2)));
    EXPECT_TRUE(ABC_IsBlankRange(QStringLiteral("a"), R(3, 2))); // guard fails: blank
    EXPECT_TRUE(ABC_IsBlankLineRange(QStringLiteral("a"), R(1, 0)));
    EXPECT_TRUE(ABC_IsBlankText(QString()));
    EXPECT_TRUE(ABC_IsCJKOrSpaceOnly(Q(u"中 文")));
    EXPECT_FALSE(ABC_IsCJKOrSpaceOnly(Q(u"中a")));
    EXPECT_TRUE(ABC_IsLettersOrDigits(Q(u"ab中3"), R(0, 4)));
    EXPECT_FALSE(ABC_IsLettersOrDigits(QStringLiteral("a-b"), R(0, 3)));

    EXPECT_TRUE(ABC_IsEllipsisText(Q(u"……")));
    EXPECT_TRUE(ABC_IsEllipsisText(QStringLiteral("....")));
    EXPECT_FALSE(ABC_IsEllipsisText(QStringLiteral("..")));
    EXPECT_FALSE(ABC_IsEllipsisText(Q(u"….")));

    EXPECT_TRUE(ABC_IsBracedText(QStringLiteral("{a{b}c}")));
    EXPECT_FALSE(ABC_IsBracedText(QStringLiteral("{a}{b}")));
    EXPECT_FALSE(ABC_IsBracedText(QStringLiteral("{a")));
    EXPECT_EQ(ABC_StripBraces(QStringLiteral("{x, y}")), QStringLiteral("x, y"));
    EXPECT_EQ(ABC_StripBraces(QStringLiteral("{a}{b}")), QStringLiteral("{a}{b}"));
    EXPECT_TRUE(ABC_IsEnclosedRange(QStringLiteral("x(a)"), R(1, 3), u'(', u')'));

    EXPECT_TRUE(ABC_RangeEqualsText(QStringLiteral("xAbc"), R(1, 3), u"aBC", true));
    EXPECT_FALSE(ABC_RangeEqualsText(QStringLiteral("xAbc"), R(1, 3), u"aBC", false));
    EXPECT_FALSE(ABC_RangeEqualsText(QStringLiteral("xAbc"), R(1, 3), u"Ab", true));
}

TEST(Scanner, Searches)
{
    const QString t = QStringLiteral("ab|cd|ef");
    EXPECT_EQ(ABC_FindInRange(t, R(0, 8), u"|"), 2);
    EXPECT_EQ(ABC_FindInRange(t, R(3, 5), u"|"), 5);
    EXPECT_EQ(ABC_FindInRange(t, R(3, 2), u"|"), -1); // the match must lie inside the range
    EXPECT_EQ(ABC_FindInRange(t, R(3, 3), u"|e"), -1);

    static const QStringView strings[] = {u"cd", u"c", u"x"};
    int32_t idx = -1;
    EXPECT_EQ(ABC_FindFirstOfStrings(t, All(t), strings, idx), 3);
    EXPECT_EQ(idx, 0); // equal positions: the one listed first
    EXPECT_EQ(ABC_FindFirstOfChars(t, All(t), u"fd", idx), 4);
    EXPECT_EQ(idx, 1);

    const QString s = QStringLiteral("  ab  ");
    EXPECT_EQ(ABC_FindSeparator(s, R(2, 4)), 4);
    EXPECT_EQ(ABC_FindSeparator(s, R(0, 6), true), 5);
    EXPECT_EQ(ABC_FindNonSeparator(s, All(s)), 2);
    EXPECT_EQ(ABC_FindNonSeparator(s, All(s), true), 3);

    // A blank one-character text also finds its escaped forms; the end covers the escape.
    const QString e = QStringLiteral("ab\\sc d");
    int32_t end = -1;
    EXPECT_EQ(ABC_FindTextEscaped(e, All(e), u" ", end), 2);
    EXPECT_EQ(end, 3);
    EXPECT_EQ(ABC_FindTextEscaped(e, All(e), u"c d", end), 4);
    EXPECT_EQ(end, 6);
    static const QStringView texts[] = {u"d", u"\t", u" "};
    EXPECT_EQ(ABC_FindFirstOfTextsEscaped(e, All(e), texts, idx, end), 2);
    EXPECT_EQ(idx, 2);
}

TEST(Scanner, RangeShaping)
{
    const QString t = QStringLiteral("  ab cd  ");
    EXPECT_EQ(ABC_TrimRange(t, All(t)), R(2, 5));
    EXPECT_EQ(ABC_TrimRange(t, R(0, 2)), TQvRange::Invalid());
    EXPECT_EQ(ABC_GetFirstWordRange(t, All(t)), R(2, 2));
    EXPECT_EQ(ABC_GetFirstWordRange(t, R(5, 2)), R(5, 2));
    const QString b = QStringLiteral("{xy}");
    EXPECT_EQ(ABC_RangeInsideBraces(b, All(b)), R(1, 2));
    EXPECT_EQ(ABC_GetRangeTextWithoutBraces(b, All(b)), QStringLiteral("xy"));
    EXPECT_EQ(ABC_GetRangeText(b, R(2, 5)), QString());
    EXPECT_EQ(ABC_CopyRange(b, R(2, 5)), QStringLiteral("y}"));
    EXPECT_EQ(ABC_CopyRange(b, R(9, 5)), QString());
}

struct IntCase
{
    const char *text;
    bool ok;
    int32_t value;
    int32_t end;
};

TEST(Scanner, IntegersRefuseOverflowInsteadOfWrapping)
{
    const IntCase cases[] = {
        {"007", true, 7, 2},
        {"-", false, 0, -1},
        {"--1", false, 0, -1},
        {"-12x", true, -12, 2},
        {"x1", false, 0, -1},
        {"2147483647", true, 2147483647, 9},
        {"-2147483648", true, -2147483647 - 1, 10},
        {"2147483648", false, 0, -1},
        {"99999999999999999999", false, 0, -1},
        {"0000000000000000000042", true, 42, 21},
    };
    for (const IntCase &c : cases) {
        const QString t = QString::fromLatin1(c.text);
        int32_t v = 5, e = 5;
        EXPECT_EQ(ABC_ScanInteger(t, All(t), v, e), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        EXPECT_EQ(e, c.end) << c.text;
    }
    // The digit run stops at the range end.
    const QString t = QStringLiteral("12345");
    int32_t v = 0, e = 0;
    ASSERT_TRUE(ABC_ScanInteger(t, R(1, 2), v, e));
    EXPECT_EQ(v, 23);
    EXPECT_EQ(e, 2);
}

struct FloatCase
{
    const char *text;
    bool whole;
    bool ok;
    float value;
    int32_t end;
};

TEST(Scanner, Floats)
{
    const FloatCase cases[] = {
        {"1.", false, true, 1.0f, 1},
        {"1.25", false, true, 1.25f, 3},
        {"-0.5", false, true, -0.5f, 3},
        {".5", false, false, 0.0f, -1},
        {"1.-5", false, false, 0.0f, -1},
        {"1.-", false, true, 1.0f, 1},
        {"3x", false, true, 3.0f, 0},
        {"3x", true, false, 0.0f, -1},
        {"2.50", true, true, 2.5f, 3},
        {"1.5000000000000000000000000001", true, true, 1.5f, 29},
        {"12345678901.5", false, false, 0.0f, -1},
        // Fractions of every length up to the last digit that is read.
        {"0.5", true, true, 0.5f, 2},
        {"-3.20", true, true, -3.2f, 4},
        {"0.001", true, true, 0.001f, 4},
        {"7.1234567", true, true, 7.1234567f, 8},
        {"0.000000000000000001", true, true, 1e-18f, 19},
        {"0.123456789012345678", true, true, 0.123456789012345678f, 19},
        {"0.1234567890123456789", true, true, 0.123456789012345678f, 20},
        // The whole part is an integer as ABC_ScanInteger reads it, with its limits.
        {"-7", true, true, -7.0f, 1},
        {"-", false, false, 0.0f, -1},
        {"-.5", false, false, 0.0f, -1},
        {"--1.5", false, false, 0.0f, -1},
        {"2147483647.5", true, true, 2147483647.5f, 11},
        {"-2147483648.25", true, true, -2147483648.25f, 13},
        {"2147483648.5", false, false, 0.0f, -1},
        {"1.x", false, true, 1.0f, 1},
        {"1.x", true, false, 0.0f, -1},
        {"1..5", false, true, 1.0f, 1},
    };
    for (const FloatCase &c : cases) {
        const QString t = QString::fromLatin1(c.text);
        float v = 9.0f;
        int32_t e = 9;
        EXPECT_EQ(ABC_ScanFloat(t, All(t), c.whole, v, e), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text; // the nearest float, not merely a close one
        EXPECT_EQ(e, c.end) << c.text;
    }
    // A negative zero keeps its sign.
    const QString zero = QStringLiteral("-0.0");
    float z = 1.0f;
    int32_t ze = -1;
    ASSERT_TRUE(ABC_ScanFloat(zero, All(zero), true, z, ze));
    EXPECT_TRUE(std::signbit(z));
    // Inside a larger text the number stops at the range end, in its whole part or its
    // fraction, as an item's offset "(x,y)" is read.
    const QString offset = QStringLiteral("(0.00,-3.20)");
    float x = 9.0f, y = 9.0f;
    int32_t xe = -1, ye = -1;
    ASSERT_TRUE(ABC_ScanFloat(offset, R(1, 11), false, x, xe));
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(xe, 4);
    ASSERT_TRUE(ABC_ScanFloat(offset, R(6, 6), false, y, ye));
    EXPECT_EQ(y, -3.2f);
    EXPECT_EQ(ye, 10);
    ASSERT_TRUE(ABC_ScanFloat(offset, R(6, 4), true, y, ye));
    EXPECT_EQ(y, -3.2f);
    EXPECT_EQ(ye, 9);
    ASSERT_TRUE(ABC_ScanFloat(offset, R(6, 3), true, y, ye));
    EXPECT_EQ(y, -3.0f);
    EXPECT_EQ(ye, 8);
    ASSERT_TRUE(ABC_ScanFloat(offset, R(6, 2), true, y, ye));
    EXPECT_EQ(y, -3.0f);
    EXPECT_EQ(ye, 7);
}

TEST(Scanner, BooleansAndKeywords)
{
    bool v = false;
    int32_t e = -1;
    EXPECT_FALSE(ABC_ScanBoolean(QStringLiteral("True"), R(0, 4), false, v, e));
    EXPECT_TRUE(ABC_ScanBoolean(QStringLiteral("True"), R(0, 4), true, v, e));
    EXPECT_TRUE(v);
    EXPECT_TRUE(ABC_ScanBoolean(QStringLiteral("TRUE"), R(0, 4), true, v, e));
    EXPECT_TRUE(ABC_ScanBoolean(QStringLiteral("truex"), R(0, 5), false, v, e));
    EXPECT_TRUE(v);
    EXPECT_EQ(e, 3);
    EXPECT_TRUE(ABC_ScanBoolean(QStringLiteral("0"), R(0, 1), false, v, e));
    EXPECT_FALSE(v);

    // Longest keyword wins; equally long ones go to table order; ASCII letters only
    // compare without case.
    static const QStringView barlines[] = {u"|", u"|:", u"||", u"ab", u"AB"};
    int32_t idx = -1;
    const QString t = QStringLiteral("|: x");
    ASSERT_TRUE(ABC_MatchLongestKeyword(t, All(t), barlines, false, false, e, idx));
    EXPECT_EQ(idx, 1);
    EXPECT_EQ(e, 1);
    const QString ab = QStringLiteral("Ab");
    ASSERT_TRUE(ABC_MatchLongestKeyword(ab, All(ab), barlines, false, true, e, idx));
    EXPECT_EQ(idx, 3);
    EXPECT_FALSE(ABC_MatchLongestKeyword(ab, All(ab), barlines, false, false, e, idx));
    EXPECT_EQ(idx, -1);
    EXPECT_EQ(e, -1);
    static const QStringView accented[] = {u"\u00e9"};
    const QString up = Q(u"\u00c9");
    EXPECT_FALSE(ABC_MatchLongestKeyword(up, All(up), accented, false, true, e, idx));

    // A separator (or the range end) must follow when asked.
    const QString s = QStringLiteral("Lyric2 Lyric");
    EXPECT_FALSE(ABC_MatchKeyword(s, All(s), u"Lyric", true, false));
    EXPECT_TRUE(ABC_MatchKeyword(s, R(7, 5), u"Lyric", true, false));
    EXPECT_TRUE(ABC_MatchKeyword(s, R(0, 5), u"Lyric", true, false)); // ends at the range end
}

// The longest-keyword reader finds what trying each keyword of the table in turn finds,
// on every short text and range: with and without case, with and without a separator
// after the keyword (keywords may reach past the range end into the text).
TEST(Scanner, LongestKeywordIsTheLongestSingleMatch)
{
    static const QStringView table[] = {u"|", u"|:", u"||", u"ab", u"AB", u"abc", u"a", u"b:"};
    const char16_t alphabet[] = {u'|', u':', u'a', u'b', u'A', u'c', u' '};
    std::vector<QString> texts = {QString()};
    for (size_t from = 0, len = 1; len <= 4; ++len) {
        const size_t to = texts.size();
        for (size_t i = from; i < to; ++i)
            for (char16_t c : alphabet)
                texts.push_back(texts[i] + QChar(c));
        from = to;
    }
    int failures = 0;
    for (const QString &t : texts) {
        for (int32_t start = 0; start < t.size(); ++start) {
            for (int32_t length = 1; start + length <= t.size(); ++length) {
                for (int mode = 0; mode < 4; ++mode) {
                    const bool sep = mode & 1, noCase = mode & 2;
                    const TQvRange r = R(start, length);
                    int32_t wantIndex = -1;
                    qsizetype wantLength = 0;
                    for (size_t i = 0; i < std::size(table); ++i)
                        if (table[i].size() > wantLength && ABC_MatchKeyword(t, r, table[i], sep, noCase)) {
                            wantIndex = int32_t(i);
                            wantLength = table[i].size();
                        }
                    int32_t e = 99, idx = 99;
                    const bool found = ABC_MatchLongestKeyword(t, r, table, sep, noCase, e, idx);
                    const int32_t wantEnd = wantIndex < 0 ? -1 : start + int32_t(wantLength) - 1;
                    if (found != (wantIndex >= 0) || idx != wantIndex || e != wantEnd) {
                        ADD_FAILURE() << t.toStdString() << " at " << start << "+" << length << " mode " << mode;
                        if (++failures > 5)
                            return;
                    }
                }
            }
        }
    }
}

// Without case only ASCII letters fold: characters that differ from a keyword's in the
// case bit alone ("@" and "`", "[" and "{", "^" and "~", "A"+128) are other characters,
// at the first position as further on; the font-usage keys and the hex digits of a
// colour follow the same rule.
TEST(Scanner, CaseFoldingTakesLettersOnly)
{
    static const QStringView table[] = {u"@x", u"[x", u"^x", u"ax", u"Force-mp", u"Force-m", u"\u00c1x"};
    struct Case
    {
        const char16_t *text;
        int32_t index; // -1: none
    } cases[] = {
        {u"@x", 0},        {u"`x", -1},       {u"[X", 1},         {u"{x", -1},   {u"^x", 2},
        {u"~x", -1},       {u"AX", 3},        {u"aX", 3},         {u"FORCE-MP", 4}, {u"force-mq", 5},
        {u"Force-Mp ", 4}, {u"Force\rmp", -1}, {u"\u00e1x", -1},   {u"\u00c1X", 6}, {u"a@", -1},
        {u"a`", -1},
    };
    for (const Case &c : cases) {
        const QString t = QString::fromUtf16(c.text);
        int32_t e = 99, idx = 99;
        EXPECT_EQ(ABC_MatchLongestKeyword(t, All(t), table, false, true, e, idx), c.index >= 0) << t.toStdString();
        EXPECT_EQ(idx, c.index) << t.toStdString();
        EXPECT_EQ(e, c.index < 0 ? -1 : int32_t(table[c.index].size()) - 1) << t.toStdString();
    }

    TVyx4FontUsage usage = fuDefault;
    int32_t e = -1;
    const QString attach = QStringLiteral("attachTEXT1");
    ASSERT_TRUE(ABC_ScanFontUsage(attach, All(attach), usage, e));
    EXPECT_EQ(ABC_FontUsageKeys()[usage], u"AttachText1");
    EXPECT_EQ(e, 10);
    const QString glued = QStringLiteral("AttachText12");
    EXPECT_FALSE(ABC_ScanFontUsage(glued, All(glued), usage, e)); // no separator after the key

    struct ColorCase
    {
        const char *text;
        bool ok;
        TGPColor value;
    } colors[] = {
        {"$FFaBcDeF", true, 0xFFABCDEFu}, {"$FF00ff00", true, 0xFF00FF00u}, {"$FF00`000", false, 0xFF000000u},
        {"$FF00@000", false, 0xFF000000u}, {"$FF00G000", false, 0xFF000000u}, {"$FF00g000", false, 0xFF000000u},
        {"-00000001", true, 0xFFFFFFFFu}, {"+00000255", true, 255u},          {"0000a0255", false, 0xFF000000u},
    };
    for (const ColorCase &c : colors) {
        const QString t = QString::fromLatin1(c.text);
        TGPColor col = 1;
        EXPECT_EQ(ABC_ScanColor(t, All(t), col, e), c.ok) << c.text;
        EXPECT_EQ(col, c.value) << c.text;
    }
}

// A table grouped by first character finds what the longest-keyword reader finds on the
// whole table without case: the font-usage keys, the often-used marks and a table of
// look-alikes (prefixes, equally long keywords, case twins, an empty keyword, characters
// beyond ASCII), on each keyword as written, in other cases, cut short, followed by a
// blank or a letter, and on every range of those texts.
TEST(Scanner, KeywordIndexMatchesTheWholeTable)
{
    static const QStringView lookAlikes[] = {u"ab",  u"AB", u"abc", u"a",      u"",  u"\u00e9t\u00e9", u"\u00c9t",
                                             u"@x",  u"`x", u"b:",  u"B:",     u"|", u"||",            u"Force-m",
                                             u"x1",  u"X2", u"x12", u"\u4e2d", u"q",  u"qrs", u"QRS",
                                             u"qr",  u"Qrs", u"qrst1", u"qrst2", u"QRST1"};
    const TABCKeywordTable tables[] = {ABC_FontUsageKeys(), TVyx4AttachmentsGroupItemArray_Often::GetItemNames(),
                                       TABCKeywordTable(lookAlikes)};
    for (const TABCKeywordTable table : tables) {
        const TABCKeywordIndex index(table);
        std::vector<QString> texts = {QStringLiteral("zz"), QStringLiteral("`X"), QStringLiteral("\u00c9T\u00c9"),
                                      QStringLiteral("ForcE-MPP")};
        for (const QStringView k : table) {
            const QString w = k.toString();
            for (const QString &v : {w, w.toUpper(), w.toLower()})
                for (const QString &tail : {QString(), QStringLiteral(" "), QStringLiteral("x"), QStringLiteral("1,")}) {
                    texts.push_back(v + tail);
                    texts.push_back(v.left(v.size() - 1) + tail);
                }
        }
        SweepRanges(texts, false, [&](const QString &t, const TQvRange &r) {
            for (const bool sep : {false, true}) {
                int32_t wantEnd = 99, wantIndex = 99, gotEnd = 77, gotIndex = 77;
                const bool want = ABC_MatchLongestKeyword(t, r, table, sep, true, wantEnd, wantIndex);
                const bool got = index.MatchLongest(t, r, sep, gotEnd, gotIndex);
                if (got != want || gotEnd != wantEnd || gotIndex != wantIndex) {
                    ADD_FAILURE() << "\"" << t.toStdString() << "\" at " << r.StartIndex << "+" << r.Length
                                  << (sep ? " separator" : "");
                    return false;
                }
            }
            return true;
        });
    }
}

// The boolean reader picks its keyword by the first character: it reads what the
// longest match over "true", "false", "1", "0" reads, with and without case, on every
// short text of their letters and on ranges that end inside a keyword.
TEST(Scanner, BooleanIsTheLongestOfItsKeywords)
{
    static const QStringView table[] = {u"true", u"false", u"1", u"0"};
    const std::vector<QString> texts =
        GrownTexts({u't', u'R', u'u', u'E', u'f', u'a', u'1', u'0', u' '}, 4,
                   {QString(), QStringLiteral("true"), QStringLiteral("FALSE"), QStringLiteral("False1"),
                    QStringLiteral("tRuE x")});
    SweepRanges(texts, false, [](const QString &t, const TQvRange &r) {
        for (const bool noCase : {false, true}) {
            int32_t wantEnd = 99, idx = 99, gotEnd = 77;
            const bool want = ABC_MatchLongestKeyword(t, r, table, false, noCase, wantEnd, idx);
            bool value = true;
            const bool got = ABC_ScanBoolean(t, r, noCase, value, gotEnd);
            if (got != want || gotEnd != wantEnd || value != (want && (idx == 0 || idx == 2))) {
                ADD_FAILURE() << "\"" << t.toStdString() << "\" at " << r.StartIndex << "+" << r.Length;
                return false;
            }
        }
        return true;
    });
}

TEST(Scanner, SmallValueScanners)
{
    int32_t e = -1;
    uint16_t u = 1;
    EXPECT_TRUE(ABC_ScanHex4(QStringLiteral("4e2Dx"), R(0, 5), u, e));
    EXPECT_EQ(u, 0x4E2D);
    EXPECT_EQ(e, 3);
    EXPECT_FALSE(ABC_ScanHex4(QStringLiteral("4e2"), R(0, 3), u, e));
    EXPECT_TRUE(ABC_ScanDec5(QStringLiteral("65535"), R(0, 5), u, e));
    EXPECT_EQ(u, 65535);
    EXPECT_FALSE(ABC_ScanDec5(QStringLiteral("65536"), R(0, 5), u, e)); // would wrap
    EXPECT_EQ(u, 0);

    TGPFontStyle fs = 0;
    EXPECT_TRUE(ABC_ScanFontStyle(QStringLiteral("[bIs]x"), R(0, 6), fs, e));
    EXPECT_EQ(fs, FontStyleBold | FontStyleItalic | FontStyleStrikeout);
    EXPECT_EQ(e, 4);
    EXPECT_TRUE(ABC_ScanFontStyle(QStringLiteral("[]"), R(0, 2), fs, e));
    EXPECT_EQ(fs, 0);
    EXPECT_FALSE(ABC_ScanFontStyle(QStringLiteral("[BX]"), R(0, 4), fs, e));
    EXPECT_FALSE(ABC_ScanFontStyle(QStringLiteral("[B"), R(0, 2), fs, e));

    TVyx4AttachmentsOcupyTypes oc = 0;
    EXPECT_TRUE(ABC_ScanOcupyTypes(QStringLiteral("[dr]"), R(0, 4), oc, e));
    EXPECT_EQ(oc, OcupySet(atotDown) | OcupySet(atotRight));

    TGPColor col = 0;
    EXPECT_TRUE(ABC_ScanColor(QStringLiteral("$FF00ff00"), R(0, 9), col, e));
    EXPECT_EQ(col, 0xFF00FF00u);
    EXPECT_EQ(e, 8);
    EXPECT_TRUE(ABC_ScanColor(QStringLiteral("000000255"), R(0, 9), col, e));
    EXPECT_EQ(col, 255u);
    EXPECT_FALSE(ABC_ScanColor(QStringLiteral("$FF00ff0"), R(0, 8), col, e));
    EXPECT_EQ(col, 0xFF000000u); // default: opaque black
    EXPECT_FALSE(ABC_ScanColor(QStringLiteral("$FF00fg00"), R(0, 9), col, e));

    QString str;
    EXPECT_TRUE(ABC_ScanString(QStringLiteral("abc"), R(1, 2), str, e));
    EXPECT_EQ(str, QStringLiteral("bc"));
    EXPECT_EQ(e, 2);
}

TEST(Scanner, TempoMarks)
{
    struct Case
    {
        const char *text;
        bool ok;
        TVyx4TempoIsType type;
        int32_t beats;
    } cases[] = {
        {"J=120", true, tit4th, 120},   {"J2.=60", true, tit2thDot, 60}, {"j_=90", true, tit8th, 90},
        {"J.=72", true, tit4thDot, 72}, {"J2=500", true, tit2th, 500},   {"J=9", false, tit4th, 0},
        {"J=501", false, tit4th, 0},    {"J=", false, tit4th, 0},        {"J=10x", true, tit4th, 10},
    };
    for (const Case &c : cases) {
        const QString t = QString::fromLatin1(c.text);
        TVyx4TempoIsType type = tit2th;
        int32_t beats = -1, e = -1;
        EXPECT_EQ(ABC_ScanTempoMark(t, All(t), type, beats, e), c.ok) << c.text;
        EXPECT_EQ(type, c.type) << c.text;
        EXPECT_EQ(beats, c.beats) << c.text;
    }
}

TEST(Scanner, EscapesRead)
{
    struct Case
    {
        const char16_t *in;
        const char16_t *out;
    } cases[] = {
        {u"a\\sb", u"a b"},       {u"\\x4e2d", u"中"},    {u"\\00065", u"A"},   {u"\\q", u"\\q"},
        {u"\\x12", u"\\x12"},     {u"\\,\\N\\R\\T", u",\n\r\t"}, {u"\\99999", u"\\99999"},
        {u"\\", u"\\"},           {u"x\\", u"x\\"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ABC_UnescapeText(Q(c.in)), Q(c.out)) << QString::fromUtf16(c.in).toStdString();

    // An escape never reaches past its range.
    const QString t = QStringLiteral("\\x4e2d");
    char16_t ch = 0;
    int32_t e = -1;
    ASSERT_TRUE(ABC_ReadChar(t, R(0, 4), ch, e));
    EXPECT_EQ(ch, u'\\');
    EXPECT_EQ(e, 0);
    ASSERT_TRUE(ABC_ReadChar(t, All(t), ch, e));
    EXPECT_EQ(ch, 0x4E2D);
    EXPECT_EQ(e, 5);

    const QString blanks = QStringLiteral(" \\s\\tx");
    EXPECT_EQ(ABC_CountLeadingBlanks(blanks, All(blanks), e), 3);
    EXPECT_EQ(e, 4);
    EXPECT_TRUE(ABC_IsBlankCharAt(blanks, R(1, 5), e));
    EXPECT_EQ(e, 2);
}

TEST(Scanner, EscapesWrite)
{
    EXPECT_EQ(ABC_EscapeChar(u' '), QStringLiteral(" "));
    EXPECT_EQ(ABC_EscapeChar(u' ', true), QStringLiteral("\\s"));
    EXPECT_EQ(ABC_EscapeChar(0x00E9), QStringLiteral("\\x00e9"));
    EXPECT_EQ(ABC_EscapeChar(0x00E9, false, false, true), QStringLiteral("\\00233"));
    EXPECT_EQ(ABC_EscapeChar(0x4E2D), Q(u"中"));
    EXPECT_EQ(ABC_EscapeChar(u'A', false, true), QStringLiteral("\\x0041"));
    EXPECT_EQ(ABC_EscapeChar(u'\t'), QStringLiteral("\\t"));
    EXPECT_EQ(ABC_EscapeChar(u'\r'), QStringLiteral("\\r"));
    EXPECT_EQ(ABC_EscapeChar(u'\n'), QStringLiteral("\\n"));
    // A backslash is escaped, so "C:\new" cannot come back with a line feed.
    EXPECT_EQ(ABC_EscapeChar(u'\\'), QStringLiteral("\\x005c"));
    EXPECT_EQ(ABC_UnescapeText(ABC_EscapeText(QStringLiteral("C:\\new"))), QStringLiteral("C:\\new"));
}

// Texts typed by the user must come back unchanged after a compile, also when they hold
// what would open or close a comment.
TEST(Scanner, UserTextSurvivesCommentsAndEscapes)
{
    const QString texts[] = {
        QStringLiteral("see //here"), QStringLiteral("a/*b*/c"), QStringLiteral("//start"),
        QStringLiteral("C:\\new\\x0041"), QStringLiteral("1/2 and 3/4"), QStringLiteral("///**//"),
        Q(u"中文 \t\r\n end\u00a0"),
    };
    for (const QString &t : texts) {
        for (bool spaceEsc : {false, true}) {
            for (bool dec : {false, true}) {
                const QString w = ABC_EscapeUserText(t, spaceEsc, dec);
                const QString doc = QStringLiteral("Title = ") + w + QStringLiteral(" , more\r");
                EXPECT_TRUE(ABC_Scan_GetCommentRangeArray(doc).empty()) << w.toStdString();
                EXPECT_EQ(ABC_UnescapeText(w), t) << w.toStdString();
            }
        }
    }
    // Slashes that form no comment stay readable.
    EXPECT_EQ(ABC_EscapeUserText(QStringLiteral("1/2")), QStringLiteral("1/2"));
    EXPECT_EQ(ABC_EscapeUserText(QStringLiteral("a//b")), QStringLiteral("a\\x002f/b"));
}

TEST(Scanner, MatchingCloseAndDelimitedRange)
{
    const QString t = QStringLiteral("{a{b}c}d");
    EXPECT_EQ(ABC_FindMatchingClose(t, All(t), u"{", u"}"), 6);
    EXPECT_EQ(ABC_FindMatchingClose(t, R(2, 3), u"{", u"}"), 4);
    EXPECT_EQ(ABC_FindMatchingClose(t, R(0, 6), u"{", u"}"), -1);
    EXPECT_EQ(ABC_FindMatchingClose(t, R(1, 6), u"{", u"}"), -1); // no open at the start
    const QString q = QStringLiteral("\"ab\"c\"");
    EXPECT_EQ(ABC_FindMatchingClose(q, All(q), u"\"", u"\""), 3); // quotes: the first hit closes

    TQvRange inner;
    int32_t e = -1;
    ASSERT_TRUE(ABC_GetDelimitedRange(t, All(t), u"{", u"}", inner, e));
    EXPECT_EQ(inner, R(1, 5));
    EXPECT_EQ(e, 6);
    const QString empty = QStringLiteral("/**/");
    ASSERT_TRUE(ABC_GetDelimitedRange(empty, All(empty), u"/*", u"*/", inner, e));
    EXPECT_EQ(inner, R(2, 0));
    EXPECT_EQ(e, 3);
    EXPECT_FALSE(ABC_GetDelimitedRange(t, R(0, 5), u"{", u"}", inner, e));
    EXPECT_FALSE(inner.IsValid());
    EXPECT_EQ(e, -1);
}

TEST(Scanner, SplitRange)
{
    struct Case
    {
        const char *text;
        bool keepBraces;
        bool trim;
        std::vector<QString> items;
    } cases[] = {
        {"a, {b, c}, d", true, true, {"a", "{b, c}", "d"}},
        {"a, {b, c}, d", false, true, {"a", "{b", "c}", "d"}},
        {"a,,b", false, true, {"a", "<invalid>", "b"}},
        {"a,,b", false, false, {"a", "", "b"}},
        {"a,", false, true, {"a"}},
        {",a", false, true, {"<invalid>", "a"}},
        {"a,{b,c", true, true, {"a", "{b,c"}},
        {"{x},y", true, false, {"{x}", "y"}},
        {"a{,}b,c", true, false, {"a{,}b", "c"}},
    };
    for (const Case &c : cases) {
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(Texts(t, ABC_SplitRange(t, All(t), u',', c.keepBraces, c.trim)), c.items) << c.text;
    }
    EXPECT_TRUE(ABC_SplitRange(QStringLiteral("a"), R(1, 0), u',', false, false).empty());
}

// Every short text of separators, braces, blanks and letters, every range inside it,
// both separators and all four modes: the split list is the one ABC_ForEachSplitItem
// hands on item by item (the road the note groups take), unclosed and nested groups,
// empty items, a separator at either end and a range cut inside a group included.
TEST(Scanner, SplitRangeGivesTheItemsHandedOnOneByOne)
{
    const std::vector<QString> texts = GrownTexts({u',', u'{', u'}', u' ', u'a', u'\u00a0'}, 5);
    SweepRanges(texts, true, [](const QString &t, const TQvRange &r) {
        for (int mode = 0; mode < 8; ++mode) {
            const bool keepBraces = mode & 1, trim = mode & 2;
            const char16_t sep = (mode & 4) ? u'{' : u',';
            TArrayOfTQvRange want;
            ABC_ForEachSplitItem(t, r, sep, keepBraces, trim, [&want](const TQvRange &AItem) { want.push_back(AItem); });
            if (ABC_SplitRange(t, r, sep, keepBraces, trim) != want) {
                ADD_FAILURE() << "\"" << t.toStdString() << "\" at " << r.StartIndex << "+" << r.Length << " mode " << mode;
                return false;
            }
        }
        return true;
    });
}

// Longer texts, where the splitter passes over several characters at once: two of the
// characters that matter (separators, braces, blanks, "=") at every pair of places in a
// line of plain letters, and ranges that start and end at several places, so that each
// character falls at every place of such a step. The split list and the item line are
// those the one-by-one road and the line's parts give.
TEST(Scanner, LongLinesSplitAsTheirItemsAreHandedOn)
{
    const char16_t marks[] = {u',', u'{', u'}', u' ', u'='};
    constexpr int32_t n = 21;
    int failures = 0;
    for (int32_t i = 0; i < n && failures < 6; ++i)
        for (int32_t j = i + 1; j < n && failures < 6; ++j)
            for (char16_t a : marks)
                for (char16_t b : marks) {
                    QString t(n, u'a');
                    t[i] = QChar(a);
                    t[j] = QChar(b);
                    for (const int32_t start : {0, 1, 3, 7, 9})
                        for (const int32_t last : {n - 1, n - 2, n - 4, 8, 15}) {
                            if (last < start)
                                continue;
                            const TQvRange r = TQvRange::Create2(start, last);
                            for (int mode = 0; mode < 8; ++mode) {
                                const bool keepBraces = mode & 1, trim = mode & 2;
                                const char16_t sep = (mode & 4) ? u'{' : u',';
                                TArrayOfTQvRange want;
                                ABC_ForEachSplitItem(t, r, sep, keepBraces, trim,
                                                     [&want](const TQvRange &AItem) { want.push_back(AItem); });
                                if (ABC_SplitRange(t, r, sep, keepBraces, trim) != want && ++failures < 6)
                                    ADD_FAILURE() << "\"" << t.toStdString() << "\" at " << start << ".." << last
                                                  << " mode " << mode;
                            }
                            int32_t k = -1;
                            const int32_t eq = ABC_FindFirstOfChars(t, r, u"=", k);
                            const TQvRange name =
                                eq < 0 ? TQvRange::Invalid() : ABC_TrimRange(t, TQvRange::Create2(start, eq - 1));
                            TQvRange gotName;
                            int32_t gotEnd = -1;
                            TArrayOfTQvRange gotValues;
                            const bool ok = ABC_ScanItemLine(t, r, u',', u'=', true, false, gotName, gotEnd, gotValues);
                            const bool bad =
                                ok != name.IsNonEmpty() ||
                                (ok && (gotName != name ||
                                        gotValues != ABC_SplitRange(t, TQvRange::Create2(eq + 1, last), u',', true, true)));
                            if (bad && ++failures < 6)
                                ADD_FAILURE() << "item line \"" << t.toStdString() << "\" at " << start << ".." << last;
                        }
                }
}

// Item lines as a score writes them, and look-alikes: groups nested, unclosed, closed by
// the last character or across the places where the splitter takes its next eight
// characters, a close before any open, escapes, empty values and odd spacing. Each is split
// in every mode and with its range starting and ending at several places, as the
// one-by-one road splits it; the first cases also give their items.
TEST(Scanner, ItemLineValuesSplitAsTheyAreHandedOn)
{
    const struct
    {
        const char *text;
        std::vector<QString> items; // kept braces, trimmed
    } cases[] = {
        {"AttachText1, {cnn:C}, {}, [], $FF000000, True, False",
         {"AttachText1", "{cnn:C}", "{}", "[]", "$FF000000", "True", "False"}},
        {"ZhongYin, {1.5, 2, True}, [U], $FF000000, True", {"ZhongYin", "{1.5, 2, True}", "[U]", "$FF000000", "True"}},
        {"False, 4, 4, 0, {1 {21}2 | 3}, {W1: a, b}, {}, [UD], False",
         {"False", "4", "4", "0", "{1 {21}2 | 3}", "{W1: a, b}", "{}", "[UD]", "False"}},
        {"a, {{{{{{{{x,y}}}}}}}}, b", {"a", "{{{{{{{{x,y}}}}}}}}", "b"}},
        {"a}, b, {c, d", {"a}", "b", "{c, d"}},                 // a close first; an unclosed group
        {"abcdefg, {hijklmn, opq}", {"abcdefg", "{hijklmn, opq}"}}, // closed by the last character
        {"abcdefg, {hijklmn, opq} ", {"abcdefg", "{hijklmn, opq}"}},
        {"a\\,b, \\u4E2D, c", {"a\\", "b", "\\u4E2D", "c"}},      // an escape does not hide a comma
        {" ,  , x ,, ", {"<invalid>", "<invalid>", "x", "<invalid>", "<invalid>"}},
        {"abcdefghijklmno,", {"abcdefghijklmno"}},               // a separator at the end, past a step
        {"{abcdefghijklmno}}}, x", {"{abcdefghijklmno}}}", "x"}},
    };
    for (const auto &c : cases) {
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(Texts(t, ABC_SplitRange(t, All(t), u',', true, true)), c.items) << c.text;
        const int32_t n = int32_t(t.size());
        for (const int32_t start : {0, 1, 2, 5, 8, 9})
            for (const int32_t last : {n - 1, n - 2, n - 3, n - 8, n - 9}) {
                if (start > last)
                    continue;
                const TQvRange r = TQvRange::Create2(start, last);
                for (int mode = 0; mode < 8; ++mode) {
                    const bool keepBraces = mode & 1, trim = mode & 2;
                    const char16_t sep = (mode & 4) ? u'{' : u',';
                    TArrayOfTQvRange want;
                    ABC_ForEachSplitItem(t, r, sep, keepBraces, trim,
                                         [&want](const TQvRange &AItem) { want.push_back(AItem); });
                    EXPECT_EQ(ABC_SplitRange(t, r, sep, keepBraces, trim), want)
                        << c.text << " at " << start << ".." << last << " mode " << mode;
                }
            }
    }
}

// Many long texts of separators, braces, blanks and letters, from a fixed pseudo-random
// sequence: groups nest and close anywhere among the steps of eight characters, and the
// split list is still the one the one-by-one road hands on.
TEST(Scanner, LongTextsOfBracesSplitAsTheirItemsAreHandedOn)
{
    const char16_t alphabet[] = {u',', u'{', u'}', u' ', u'a', u'a', u'a', u'b'};
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    int failures = 0;
    for (int k = 0; k < 3000 && failures < 6; ++k) {
        QString t(int32_t(9 + next() % 40), u'a');
        for (qsizetype i = 0; i < t.size(); ++i)
            t[i] = QChar(alphabet[next() % std::size(alphabet)]);
        const int32_t n = int32_t(t.size());
        const TQvRange r = TQvRange::Create2(int32_t(next() % 3), n - 1 - int32_t(next() % 3));
        for (int mode = 0; mode < 8; ++mode) {
            const bool keepBraces = mode & 1, trim = mode & 2;
            const char16_t sep = (mode & 4) ? u'{' : u',';
            TArrayOfTQvRange want;
            ABC_ForEachSplitItem(t, r, sep, keepBraces, trim, [&want](const TQvRange &AItem) { want.push_back(AItem); });
            if (ABC_SplitRange(t, r, sep, keepBraces, trim) != want && ++failures < 6)
                ADD_FAILURE() << "\"" << t.toStdString() << "\" at " << r.StartIndex << "+" << r.Length << " mode "
                              << mode;
        }
    }
}

TEST(Scanner, SplitByWhitespace)
{
    struct Case
    {
        const char *text;
        bool keepBraces;
        std::vector<QString> tokens;
    } cases[] = {
        {"1 2{x y} 3", true, {"1", "2{x y}", "3"}},
        {"1 {x y", true, {"1", "{x y"}},
        {"1 2{x y} 3", false, {"1", "2{x", "y}", "3"}},
        {"  a\tb  ", true, {"a", "b"}},
        {"1{C:1, x}", true, {"1{C:1, x}"}},
        {"\"a b\"", true, {"\"a", "b\""}},
        {"   ", true, {}},
    };
    for (const Case &c : cases) {
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(Texts(t, ABC_SplitByWhitespace(t, All(t), c.keepBraces)), c.tokens) << c.text;
    }
}

TEST(Scanner, ItemLines)
{
    TQvRange name;
    int32_t e = -1;
    TArrayOfTQvRange values;
    const QString t = QStringLiteral("Name = a1, a2, {b, c}");
    ASSERT_TRUE(ABC_ScanItemLine(t, All(t), u',', u'=', true, true, name, e, values));
    EXPECT_EQ(t.mid(name.StartIndex, name.Length), QStringLiteral("Name"));
    EXPECT_EQ(Texts(t, values), (std::vector<QString>{"a1", "a2", "{b, c}"}));
    EXPECT_EQ(e, t.size() - 1);

    const QString d = QStringLiteral("Digit =");
    EXPECT_FALSE(ABC_ScanItemLine(d, All(d), u',', u'=', true, true, name, e, values));
    EXPECT_EQ(e, -1);
    ASSERT_TRUE(ABC_ScanItemLine(d, All(d), u',', u'=', true, false, name, e, values));
    EXPECT_EQ(e, 6);
    EXPECT_TRUE(values.empty());

    const QString c = QStringLiteral("Digit = ,");
    ASSERT_TRUE(ABC_ScanItemLine(c, All(c), u',', u'=', true, true, name, e, values));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FALSE(values[0].IsValid());
    EXPECT_EQ(e, 6); // nothing read after the equals sign

    const QString noName = QStringLiteral(" = 1");
    EXPECT_FALSE(ABC_ScanItemLine(noName, All(noName), u',', u'=', true, true, name, e, values));
    const QString noEq = QStringLiteral("Digit 1");
    EXPECT_FALSE(ABC_ScanItemLine(noEq, All(noEq), u',', u'=', true, true, name, e, values));
}

// The item line as its parts read it: the first "=" (blanks around the name trimmed),
// then the values split at the separator with brace groups kept whole and trimmed; the
// end is the last value holding anything. Every short text and range of these
// characters, with and without a required value.
TEST(Scanner, ItemLineIsItsNameAndItsSplitValues)
{
    const std::vector<QString> texts = GrownTexts({u'=', u',', u'{', u'}', u' ', u'a'}, 5);
    SweepRanges(texts, false, [](const QString &t, const TQvRange &r) {
        for (const bool requireValue : {false, true}) {
            // The parts.
            bool wantOk = false;
            TQvRange wantName = TQvRange::Invalid();
            int32_t wantEnd = -1;
            TArrayOfTQvRange wantValues;
            int32_t k = -1;
            const int32_t eq = ABC_FindFirstOfChars(t, r, u"=", k);
            const TQvRange name = eq < 0 ? TQvRange::Invalid() : ABC_TrimRange(t, TQvRange::Create2(r.StartIndex, eq - 1));
            if (name.IsNonEmpty()) {
                const TArrayOfTQvRange values =
                    ABC_SplitRange(t, TQvRange::Create2(eq + 1, r.GetEndIndex()), u',', true, true);
                if (!requireValue || !values.empty()) {
                    wantOk = true;
                    wantName = name;
                    wantValues = values;
                    wantEnd = eq;
                    for (const TQvRange &v : values)
                        if (v.IsNonEmpty())
                            wantEnd = v.GetEndIndex();
                }
            }
            // The line.
            TQvRange gotName = R(7, 7);
            int32_t gotEnd = 77;
            TArrayOfTQvRange gotValues = {R(1, 1)};
            const bool gotOk = ABC_ScanItemLine(t, r, u',', u'=', true, requireValue, gotName, gotEnd, gotValues);
            if (gotOk != wantOk || gotName != wantName || gotEnd != wantEnd || gotValues != wantValues) {
                ADD_FAILURE() << "\"" << t.toStdString() << "\" at " << r.StartIndex << "+" << r.Length
                              << (requireValue ? " value required" : "");
                return false;
            }
        }
        return true;
    });
}

// Item lines as they stand in a score, read from inside a longer text: the name, the
// value texts and the end.
TEST(Scanner, ItemLinesInsideATextTable)
{
    struct Case
    {
        const char16_t *line;
        bool ok;
        const char16_t *name;
        std::vector<QString> values;
        int32_t end; // in the line; -1 when it does not read
    } cases[] = {
        {u"Text@1,8(0.00,-3.20) = AttachText1, {cnn:Am}, {}, [], $FF000000, True, False", true,
         u"Text@1,8(0.00,-3.20)", {"AttachText1", "{cnn:Am}", "{}", "[]", "$FF000000", "True", "False"}, 75},
        {u"Often@1,4(0.00,-1.70) = ZhongYin, {}, [], $FF000000, True", true, u"Often@1,4(0.00,-1.70)",
         {"ZhongYin", "{}", "[]", "$FF000000", "True"}, 56},
        {u"  Name=a", true, u"Name", {"a"}, 7},
        {u"Name = a = b, c", true, u"Name", {"a = b", "c"}, 14},
        {u"Name = {a = b, c}, d ", true, u"Name", {"{a = b, c}", "d"}, 19},
        {u"Name = {a, {b}, c", true, u"Name", {"{a, {b}, c"}, 16},
        {u"Name = a}, b", true, u"Name", {"a}", "b"}, 11},
        {u"Name\t=\ta ,\u00a0b\t", true, u"Name", {"a", "b"}, 11},
        {u"Name = a,", true, u"Name", {"a"}, 7},
        {u"Name = ,a", true, u"Name", {"<invalid>", "a"}, 8},
        {u"Name = a,, b", true, u"Name", {"a", "<invalid>", "b"}, 11},
        // Blank values after the last that holds anything: the end stays at that one.
        {u"Name = a, b, ,", true, u"Name", {"a", "b", "<invalid>"}, 10},
        {u"Name = {a}, \t, ", true, u"Name", {"{a}", "<invalid>", "<invalid>"}, 9},
        {u"Name = , ,", true, u"Name", {"<invalid>", "<invalid>"}, 5},
        {u"Na me = x", true, u"Na me", {"x"}, 8},
        {u"Name =", false, u"", {}, -1},
        {u"Name =   ", true, u"Name", {"<invalid>"}, 5}, // a blank value reads, consuming nothing
        {u" \t = x", false, u"", {}, -1},
        {u"Name x", false, u"", {}, -1},
        {u"{a = b}", true, u"{a", {"b}"}, 6},
    };
    for (const Case &c : cases) {
        const QString line = QString::fromUtf16(c.line);
        // The line stands between other lines: nothing outside its range is read.
        const QString text = QStringLiteral("x = 1\r") + line + QStringLiteral("\r= y, {z");
        const int32_t at = 6;
        TQvRange name;
        int32_t end = -2;
        TArrayOfTQvRange values;
        const bool ok = ABC_ScanItemLine(text, R(at, int32_t(line.size())), u',', u'=', true, true, name, end, values);
        const std::string what = line.toStdString();
        EXPECT_EQ(ok, c.ok) << what;
        if (!ok) {
            EXPECT_EQ(end, -1) << what;
            EXPECT_FALSE(name.IsValid()) << what;
            EXPECT_TRUE(values.empty()) << what;
            continue;
        }
        EXPECT_EQ(text.mid(name.StartIndex, name.Length), QString::fromUtf16(c.name)) << what;
        EXPECT_EQ(Texts(text, values), c.values) << what;
        EXPECT_EQ(end, at + c.end) << what;
    }
}

TEST(Scanner, StringConversions)
{
    EXPECT_EQ(ABC_IntToStrZeroPad(7, 3), QStringLiteral("007"));
    EXPECT_EQ(ABC_IntToStrZeroPad(12345, 4), QStringLiteral("12345"));
    EXPECT_EQ(ABC_IntToStrZeroPad(-7, 3), QStringLiteral("-7"));
    EXPECT_EQ(ABC_IntToStrZeroPad(7, 5), QStringLiteral("7"));

    EXPECT_EQ(ABC_ReplaceRangeText(QStringLiteral("abcd"), R(1, 2), QStringLiteral("X")), QStringLiteral("aXd"));
    EXPECT_EQ(ABC_ReplaceRangeText(QStringLiteral("abcd"), R(3, 2), QStringLiteral("X")), QStringLiteral("abcd"));
    EXPECT_EQ(ABC_ReplaceAll(QStringLiteral("aAa"), QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("bAb"));
    EXPECT_EQ(ABC_ReplaceAll(QStringLiteral("ab"), QString(), QStringLiteral("x")), QStringLiteral("ab"));
    EXPECT_EQ(ABC_ReplaceFirstChar(QStringLiteral("abc"), u'W'), QStringLiteral("Wbc"));
    EXPECT_EQ(ABC_ReplaceFirstChar(QString(), u'W'), QString());

    EXPECT_EQ(ABC_LineBreaksToSpaces(QStringLiteral("a\r\nb\rc")), QStringLiteral("a  b c"));
    EXPECT_EQ(ABC_LineBreaksToEscapes(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("a\\nb\\nc\rd"));
    EXPECT_EQ(ABC_TrimLines(QStringLiteral("\r  \r a \r\r b")), QStringLiteral("a\r\rb\r"));
    EXPECT_EQ(ABC_TextToLineArray(QStringLiteral(" a \r\nb"), true), (QStringList{"a", "b"}));
    EXPECT_EQ(ABC_TextToLineArray(QStringLiteral(" a \r\nb"), false), (QStringList{" a ", "b"}));
    QStringList l{"a", " ", "", "b"};
    ABC_DeleteBlankStrings(l);
    EXPECT_EQ(l, (QStringList{"a", "b"}));

    EXPECT_EQ(ABC_RemoveSpacesBetweenNonLetters(Q(u" 我 爱 you and 你 ")), Q(u"我爱 you and 你"));
    EXPECT_EQ(ABC_SlashIndentToSpaces(QStringLiteral("//ab/\\n/c")), Q(u"\u3000\u3000ab/\\n\u3000c"));
    EXPECT_EQ(ABC_SpacesIndentToSlashes(Q(u"\u3000\u3000a\u3000")), Q(u"//a\u3000"));
    EXPECT_EQ(ABC_ResetChordMarkValues(QStringLiteral("{C:1.5}x{C:0}{C:-2,y}")),
              QStringLiteral("{C:0}x{C:0}{C:0,y}"));
}

TEST(Scanner, CharArraysCutAndTerminate)
{
    const QString longText(400, u'x');
    const TVyx4CharArray1 a = CharArray1_FromString(longText);
    EXPECT_EQ(a.at(299), u'x');
    EXPECT_EQ(a.at(300), 0);
    EXPECT_EQ(CharArray1_ToString(a), QString(300, u'x'));
    EXPECT_EQ(CharArray2_ToString(CharArray2_FromString(QStringLiteral("ab"))), QStringLiteral("ab"));
    EXPECT_EQ(CharArray2_ToString(CharArray2_FromString(QString())), QString());

    // The text ends at its first zero, as the terminated array read it; texts that read
    // alike are alike, whatever followed the zero.
    const TVyx4CharArray2 b = CharArray2_FromString(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"));
    EXPECT_EQ(CharArray2_ToString(b), QStringLiteral("ab"));
    EXPECT_EQ(b.at(2), 0);
    EXPECT_EQ(b, CharArray2_FromString(QStringLiteral("ab") + QChar(0) + QStringLiteral("xy")));
    EXPECT_NE(b, CharArray2_FromString(QStringLiteral("abc")));

    // A surrogate pair is never split at the cut.
    QString emoji = QString(299, u'x') + Q(u"\U0001F600");
    EXPECT_EQ(CharArray1_ToString(CharArray1_FromString(emoji)), QString(299, u'x'));

    std::vector<int32_t> v;
    EXPECT_EQ(DynArray_Add_Integer(v, 5), 0);
    DynArray_AddArray_Integer(v, {6, 7});
    EXPECT_EQ(v, (std::vector<int32_t>{5, 6, 7}));
}

} // namespace
