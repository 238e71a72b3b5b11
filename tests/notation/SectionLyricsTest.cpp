// The ".Words" section: lyric items (plain and braced words, skip marks), verses read
// from the lines of the section, the verse number text and the writers of items and
// verses.
#include "support/GlobalState.h"
#include "support/ScoreText.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SectionLyrics.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using kvtest::T;
using kvtest::U;
using kvtest::All;




// The items of one segment, as AppendToLyricsArray reads them.
std::vector<TrecVyx4ABCParseInfo_Lyric> Items(const QString &AText)
{
    TrecVyx4ABCParseInfo_Lyrics_Verse v;
    v.AppendToLyricsArray(AText, All(AText));
    return v.LyricsArray;
}

TVyx4LyricUnderlineCounts Counts(std::initializer_list<int32_t> A) { return TVyx4LyricUnderlineCounts(A); }

class SectionLyricsTest : public kvtest::GlobalStateTest
{
};

struct WordCase
{
    const char *Text;
    bool Ok;
    const char *Word;       // the word's text
    int32_t CStart, CLen;   // its centred range
    const char *Prefix;     // and parts
    const char *Postfix;
    int32_t End;            // the item's end (over the blanks after it)
};

TEST_F(SectionLyricsTest, PlainAndBracedWords)
{
    const WordCase cases[] = {
        {"天", true, "天", 0, 1, "", "", 0},
        {"“爱，", true, "“爱，", 1, 1, "“", "，", 2},
        {"hello", true, "hello", 0, 5, "", "", 4},
        {"hel- lo", true, "hel-", 0, 3, "", "-", 4},    // the hyphen is the postfix; blanks after it consumed
        {"lo, x", true, "lo,", 0, 2, "", ",", 3},        // English word and a closing mark
        {"hello world", true, "hello", 0, 5, "", "", 5}, // the space ending a Western run is dropped
        // A closing quote is also a Western letter: the run takes the blank after it, and
        // the word still centres as it does at the end of a line.
        {"rock’ x", true, "rock’", 0, 4, "", "’", 5},
        {"rock’", true, "rock’", 0, 4, "", "’", 4},
        {"la .V", true, "la.", 0, 2, "", ".", 3},
        {"天地", true, "天", 0, 1, "", "", 0},
        {"，", true, "，", 0, 1, "", "", 0},             // a closing mark first is a word by itself
        {"\\x4e2d", true, "中", 0, 1, "", "", 5},
        {"\\q", true, "\\", 0, 1, "", "", 0},             // a backslash starting no escape is a character
        {"( x", false, "", 0, 0, "", "", -1},
        {"((天", false, "", 0, 0, "", "", -1},
        {"(，", false, "", 0, 0, "", "", -1},
        {"{天_地__}", true, "天地", 0, 1, "", "地", 6},
        {"{“[天地]，}", true, "“天地，", 1, 2, "“", "，", 7},
        {"{}", false, "", 0, 0, "", "", -1},
        {"{[]}", false, "", 0, 0, "", "", -1},
        {"{[天}", false, "", 0, 0, "", "", -1},
        {"{_天}", false, "", 0, 0, "", "", -1},
        {"{[_天]}", false, "", 0, 0, "", "", -1},
        {"{天[地][人]}", false, "", 0, 0, "", "", -1},
        {"{天", false, "", 0, 0, "", "", -1},
        {"{天{}", false, "", 0, 0, "", "", -1}, // no matching close with nesting counted
        {"{a\\x005fb}", true, "a_b", 0, 1, "", "_b", 9},
    };
    for (const WordCase &c : cases) {
        const QString t = U(c.Text);
        TrecVyx4ABCParseInfo_Lyric item;
        int32_t end = 0;
        EXPECT_EQ(ABC_ParseLyric(t, All(t), item, end), c.Ok) << c.Text;
        EXPECT_EQ(end, c.End) << c.Text;
        if (!c.Ok) {
            EXPECT_EQ(item.Header.aType, pitInvalid) << c.Text;
            continue;
        }
        const TrecVyx4SymbolPureLyricData &d = item.Text.Data;
        EXPECT_EQ(d.Text, U(c.Word)) << c.Text;
        EXPECT_EQ(d.TextCenteredRange, TQvRange::Create(c.CStart, c.CLen)) << c.Text;
        EXPECT_EQ(d.GetPrefixText(), U(c.Prefix)) << c.Text;
        EXPECT_EQ(d.GetPostfixText(), U(c.Postfix)) << c.Text;
        EXPECT_EQ(item.Header.aType, pitLyric);
        EXPECT_EQ(item.Text.Header.aType, pitPureLyric);
        ASSERT_FALSE(item.Header.TokenItems.empty());
        EXPECT_EQ(item.Header.TokenItems[0].aType, ttPureLyric);
    }
}

// The word reader trims a word's parts only when it holds a space: for every other word
// the result must be what the full trim gives.
TEST_F(SectionLyricsTest, TrimIsSkippedOnlyWhereItChangesNothing)
{
    const char *texts[] = {"天",          "“爱，",      "hello",      "hel- lo",   "lo, x",       "hello world",
                           "\\x4e2d",     "\\s",        "\\q",        "{天_地__}", "{“[天地]，}", "{ [天] }",
                           "{a\\x005fb}", "{[a b]_}",   "{天 }",      "{\\s}",     "it's-",       "don't, x",
                           "“\\s”",       "(\\x0020天", "{a[ b ]c }", "\\x0020"};
    for (const char *text : texts) {
        const QString t = U(text);
        TrecVyx4ABCParseInfo_PureLyric word;
        int32_t end = -1;
        const bool read = ABC_ParsePureLyric(t, All(t), word, end);

        TrecVyx4SymbolPureLyricData full;
        int32_t wordEnd = -1;
        bool fullRead = false;
        if (t.startsWith(u'{')) {
            fullRead = ABC_ParsePureLyric_Braced(t, All(t), full, wordEnd);
        } else {
            fullRead = ABC_ParsePureLyric_Plain(t, All(t), full, wordEnd);
            full.CheckForEnglishLyric();
        }
        full.Check();
        ASSERT_EQ(read, fullRead) << text;
        if (!read)
            continue;
        EXPECT_EQ(word.Data.Text, full.Text) << text;
        EXPECT_EQ(word.Data.TextCenteredRange, full.TextCenteredRange) << text;
        EXPECT_EQ(word.Data.TextUnderlineCountArray, full.TextUnderlineCountArray) << text;
    }
}

// Kana, ideographs and Hangul are read as one-character words at once: no mark,
// separator or Western letter may lie among them, and a closing mark after one, or a
// mark just outside them, still takes the general rules.
TEST_F(SectionLyricsTest, LoneWideCharactersAndTheirNeighbours)
{
    for (char32_t c = 0x3040; c < 0xFF00; ++c) {
        const char16_t w = char16_t(c);
        ASSERT_FALSE(ABC_IsSeparatorChar(w) || ABC_IsLeftBiaoDian(w) || ABC_IsRightBiaoDian(w) ||
                     ABC_IsWesternWordChar(w) || w == u'\\' || w == u'{' || w == u'|' || w == u'/')
            << std::hex << unsigned(c);
    }
    const WordCase cases[] = {
        {"\u3040", true, "\u3040", 0, 1, "", "", 0},
        {"\uFEFE  x", true, "\uFEFE", 0, 1, "", "", 2},
        {"中，", true, "中，", 0, 1, "", "，", 1},        // a closing mark joins the word
        {"中。」 x", true, "中。」", 0, 1, "", "。」", 3},
        {"中\u3017", true, "中\u3017", 0, 1, "", "\u3017", 1}, // the last closing mark below the range
        {"中\uFF09", true, "中\uFF09", 0, 1, "", "\uFF09", 1}, // and one above it
        {"\uFF08中 x", true, "\uFF08中", 1, 1, "\uFF08", "", 2},
        {"\u3016中", true, "\u3016中", 1, 1, "\u3016", "", 1},
        {"\u3017", true, "\u3017", 0, 1, "", "", 0},       // a closing mark alone
        {"\u2FFFa", true, "\u2FFFa", 0, 2, "", "", 1},     // the last Western character runs on
        {"中文", true, "中", 0, 1, "", "", 0},
    };
    for (const WordCase &c : cases) {
        const QString t = U(c.Text);
        TrecVyx4ABCParseInfo_Lyric item;
        int32_t end = -1;
        ASSERT_EQ(ABC_ParseLyric(t, All(t), item, end), c.Ok) << c.Text;
        EXPECT_EQ(end, c.End) << c.Text;
        const TrecVyx4SymbolPureLyricData &d = item.Text.Data;
        EXPECT_EQ(d.Text, U(c.Word)) << c.Text;
        EXPECT_EQ(d.TextCenteredRange, TQvRange::Create(c.CStart, c.CLen)) << c.Text;
        EXPECT_EQ(d.GetPrefixText(), U(c.Prefix)) << c.Text;
        EXPECT_EQ(d.GetPostfixText(), U(c.Postfix)) << c.Text;
        EXPECT_EQ(d.TextUnderlineCountArray.size(), size_t(d.Text.size())) << c.Text;
    }
}

// The section reads each item into a new record without resetting it first: every item,
// whatever it holds, must come out as the reader that resets gives it into a record that
// held another item before.
TEST_F(SectionLyricsTest, ANewItemReadsAsAReusedOne)
{
    const char *texts[] = {"天",        "天 ",        "天\r地",    "“爱，",        "hello world", "hel- lo",
                           "\\x4e2d",   "{天_地__}|/", "爱/|/ 你", "中// \r\n 下", "，",          "\\s",
                           "( x",       "{天",         "|天",      " ",            "天|\r",       "lo, x"};
    const QString before = U("{“[天地]，}/|/\r\n");
    for (const char *text : texts) {
        const QString t = U(text);
        TrecVyx4ABCParseInfo_Lyric used;
        int32_t end = -1;
        ASSERT_TRUE(ABC_ParseLyric(before, All(before), used, end));
        ASSERT_TRUE(used.Text.bLineBreak);
        const bool usedOk = ABC_ParseLyric(t, All(t), used, end);
        const int32_t usedEnd = end;

        TrecVyx4ABCParseInfo_Lyric fresh;
        EXPECT_EQ(ABC_ParseLyric_IntoNewItem(t, All(t), fresh, end), usedOk) << text;
        EXPECT_EQ(end, usedEnd) << text;
        EXPECT_EQ(fresh.Header.aType, used.Header.aType) << text;
        EXPECT_EQ(fresh.Header.ABCTextRange, used.Header.ABCTextRange) << text;
        ASSERT_EQ(fresh.Header.TokenItems.size(), used.Header.TokenItems.size()) << text;
        for (size_t i = 0; i < fresh.Header.TokenItems.size(); ++i) {
            EXPECT_EQ(fresh.Header.TokenItems[i].aType, used.Header.TokenItems[i].aType) << text;
            EXPECT_EQ(fresh.Header.TokenItems[i].ABCTextRange, used.Header.TokenItems[i].ABCTextRange) << text;
        }
        EXPECT_EQ(fresh.Text.Header.aType, used.Text.Header.aType) << text;
        EXPECT_EQ(fresh.Text.Header.ABCTextRange, used.Text.Header.ABCTextRange) << text;
        EXPECT_EQ(fresh.Text.Header.TokenItems.size(), used.Text.Header.TokenItems.size()) << text;
        EXPECT_TRUE(fresh.Text.Data == used.Text.Data) << text;
        EXPECT_EQ(fresh.Text.bLineBreak, used.Text.bLineBreak) << text;
        EXPECT_EQ(fresh.RightLocation.Header.aType, used.RightLocation.Header.aType) << text;
        EXPECT_EQ(fresh.RightLocation.BarlinesCount, used.RightLocation.BarlinesCount) << text;
        EXPECT_EQ(fresh.RightLocation.NotesCount, used.RightLocation.NotesCount) << text;
    }
}

TEST_F(SectionLyricsTest, UnderlineCounts)
{
    const QString t = U("{天_地__}");
    TrecVyx4ABCParseInfo_Lyric item;
    int32_t end = 0;
    ASSERT_TRUE(ABC_ParseLyric(t, All(t), item, end));
    EXPECT_EQ(item.Text.Data.TextUnderlineCountArray, Counts({1, 2}));
    EXPECT_EQ(item.Text.Data.ToABCText(true), t);

    const QString one = U("{x_}");
    ASSERT_TRUE(ABC_ParseLyric(one, All(one), item, end));
    EXPECT_EQ(item.Text.Data.TextUnderlineCountArray, Counts({1}));
}

TEST_F(SectionLyricsTest, SkipMarks)
{
    // "/|/" is one barline and two notes; written back "|" first.
    const std::vector<TrecVyx4ABCParseInfo_Lyric> items = Items(U("爱/|/ 你 天// 地"));
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].RightLocation.BarlinesCount, 1);
    EXPECT_EQ(items[0].RightLocation.NotesCount, 2);
    EXPECT_EQ(items[0].RightLocation.ToHorzLocation().aType, hltRelLocate_BarlineAndNote);
    EXPECT_EQ(items[0].Header.TokenItems.size(), 2u);
    EXPECT_EQ(items[0].Header.TokenItems[1].aType, ttBarlinesAndNotesToSkip);
    EXPECT_EQ(items[0].Header.ABCTextRange, TQvRange::Create(0, 5));
    EXPECT_EQ(items[0].ToABCText(true, false), U("爱|//"));
    EXPECT_EQ(items[1].RightLocation.NotesCount, 0);
    EXPECT_EQ(items[2].RightLocation.NotesCount, 2);

    // Skip marks are taken only after a word: a segment opening with "|" reads it as a word.
    const std::vector<TrecVyx4ABCParseInfo_Lyric> bar = Items(U("| 天"));
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_EQ(bar[0].Text.Data.Text, U("|"));
    EXPECT_EQ(bar[1].Text.Data.Text, U("天"));

    // Two English words, and two CJK characters without braces, are two items each.
    EXPECT_EQ(Items(U("hello world")).size(), 2u);
    EXPECT_EQ(Items(U("天地")).size(), 2u);
    // A word that does not read ends the segment; what came before stays.
    EXPECT_EQ(Items(U("天 ( 地")).size(), 1u);
}

TEST_F(SectionLyricsTest, TheSmallSectionOfTheExample)
{
    TVyx4ABCBuffer b(T(".Words|W1:|天 地 人 和，|W2:|hel- lo {天_[地_]，} 爱") + U("|/ 你"));
    const TrecVyx4ABCParseInfo_Section_Lyrics &s = b.Section_Lyrics;
    ASSERT_EQ(s.GetBufferItemCount(), 2);
    const auto &v1 = s.VerseBuffer[0].LyricsArray;
    ASSERT_EQ(v1.size(), 4u);
    EXPECT_EQ(v1[3].Text.Data.GetPostfixText(), U("，"));
    EXPECT_TRUE(v1[3].Text.bLineBreak); // the last of its line, and the next item is on another
    EXPECT_FALSE(v1[0].Text.bLineBreak);
    const auto &v2 = s.VerseBuffer[1].LyricsArray;
    ASSERT_EQ(v2.size(), 5u);
    EXPECT_EQ(v2[0].Text.Data.Text, U("hel-"));
    EXPECT_EQ(v2[0].Text.Data.GetPostfixText(), U("-"));
    EXPECT_EQ(v2[1].Text.Data.Text, U("lo"));
    EXPECT_EQ(v2[2].Text.Data.GetPrefixText(), U("天"));
    EXPECT_EQ(v2[2].Text.Data.GetCenteredText(), U("地"));
    EXPECT_EQ(v2[2].Text.Data.GetPostfixText(), U("，"));
    EXPECT_EQ(v2[2].Text.Data.TextUnderlineCountArray, Counts({1, 1, 0}));
    EXPECT_EQ(v2[3].RightLocation.BarlinesCount, 1);
    EXPECT_EQ(v2[3].RightLocation.NotesCount, 1);
    EXPECT_EQ(v2[4].Text.Data.Text, U("你"));
    // The verse runs from its prefix to its last item.
    EXPECT_EQ(b.GetABCTextFromRange(s.VerseBuffer[1].ABCTextRange), U("W2:\rhel- lo {天_[地_]，} 爱|/ 你"));
    EXPECT_EQ(s.ABCTextRange_All.StartIndex, 0);
    EXPECT_EQ(s.ABCTextRange_All.GetEndIndex(), int32_t(b.ABCText().size()) - 1);
}

TEST_F(SectionLyricsTest, ImplicitVerseAndLineBreaks)
{
    // A lyric line before the first prefix line opens a verse with the default prefix,
    // and a second plain line continues it; comments and blank lines are skipped.
    TVyx4ABCBuffer b(T(".Words|天 地 // c||人 /* x */ 和"));
    ASSERT_EQ(b.Section_Lyrics.GetBufferItemCount(), 1);
    const TrecVyx4ABCParseInfo_Lyrics_Verse &v = b.Section_Lyrics.VerseBuffer[0];
    ASSERT_EQ(v.LyricsArray.size(), 4u);
    EXPECT_TRUE(v.LyricsArray[1].Text.bLineBreak);
    EXPECT_FALSE(v.LyricsArray[2].Text.bLineBreak); // a comment cuts the segment, not the line
    EXPECT_FALSE(v.LyricsArray[3].Text.bLineBreak);
    // Written back, the verse breaks where the text did.
    EXPECT_EQ(v.ToABCText(), U("W1@1,1:\r天地\r\n人和"));
}

TEST_F(SectionLyricsTest, VerseNumberText)
{
    struct Case
    {
        bool Show;
        int32_t Verse, Count;
        const char *Want;
    } cases[] = {
        {false, 0, 1, ""}, {true, 0, 1, "1."}, {true, 0, 2, "1.2."}, {true, 0, 3, "1-3."}, {true, 1, 3, "2-4."},
    };
    for (const Case &c : cases) {
        TrecVyx4ABCParseInfo_Lyrics_Verse v;
        v.VersePrefix.Value.VertInfo.Initialize(c.Verse, c.Count, c.Show, false, 0.0f);
        EXPECT_EQ(v.GetVerseNumberText(), U(c.Want)) << c.Want;
    }
}

// Writing the items of a verse and reading them back gives the same words, counts and
// skip marks: also for words that hold a slash, a bar, a backslash, braces, markup
// characters of braced words, comment openers and closers, or a lone closing mark.
TEST_F(SectionLyricsTest, WrittenVersesReadBackUnchanged)
{
    struct W
    {
        const char *Text;
        int32_t CStart, CLen;
        TVyx4LyricUnderlineCounts Counts;
        int32_t Bars, Notes;
    };
    const std::vector<W> words = {
        {"la", 0, 2, {}, 0, 0},      {"/", 0, 1, {}, 0, 1},       {"/", 0, 1, {}, 0, 0},
        {"|", 0, 1, {}, 0, 0},       {"\\n", 0, 1, {}, 0, 0},     {"\\", 0, 1, {}, 0, 0},
        {"n", 0, 1, {}, 1, 0},       {"a//b", 0, 1, {}, 0, 0},    {"/*", 0, 1, {}, 0, 0},
        {"*/", 0, 2, {}, 0, 0},      {"，", 0, 1, {}, 0, 0},      {"爱", 0, 1, {1}, 0, 2},
        {"{", 0, 1, {}, 0, 0},       {"}", 0, 1, {}, 0, 0},       {"[x]_", 1, 1, {0, 1, 0, 0}, 0, 0},
        {"“(", 0, 1, {}, 0, 0},      {"(a", 1, 1, {}, 0, 0},      {" ", 0, 1, {}, 0, 0},
        {"hello", 0, 5, {}, 0, 0},   {"/", 0, 1, {}, 0, 0},       {"W:", 0, 1, {}, 0, 0},
        // Letters beyond ASCII run into one word when read, so neighbours stay apart.
        {"café", 0, 4, {}, 0, 0},    {"ново", 0, 4, {}, 0, 0},    {"\u0d00", 0, 1, {}, 0, 0},
        {"o", 0, 1, {}, 0, 0},       {"-", 0, 1, {}, 0, 0},       {"氍", 0, 1, {}, 0, 0},
        {"…", 0, 1, {}, 0, 0},
        // A western word takes one blank after it, and the closing marks after that blank.
        {"la", 0, 2, {}, 0, 0},      {"—", 0, 1, {}, 0, 0},       {"∀", 0, 1, {}, 0, 0},
        {"!", 0, 1, {}, 0, 0},
        // A no-break space at a word's edge, the word last on its line (the line's blanks
        // are cut off there) and last of the verse.
        {"ab\u00a0", 0, 3, {}, 0, 0}, {"\u00a0cd", 0, 3, {}, 0, 0}, {"e\u00a0", 0, 2, {}, 0, 0},
    };
    TrecVyx4ABCParseInfo_Lyrics_Verse verse;
    for (const W &w : words) {
        TrecVyx4ABCParseInfo_Lyric item;
        item.Header.aType = pitLyric;
        item.Text.Data.Text = U(w.Text);
        item.Text.Data.TextCenteredRange = TQvRange::Create(w.CStart, w.CLen);
        item.Text.Data.TextUnderlineCountArray = w.Counts;
        item.Text.Data.CheckUnderlineArray();
        item.RightLocation.BarlinesCount = w.Bars;
        item.RightLocation.NotesCount = w.Notes;
        verse.AddItem(item);
    }
    // "W:" first on its line must not read as a verse prefix.
    verse.LyricsArray[19].Text.bLineBreak = true;
    verse.LyricsArray[32].Text.bLineBreak = true;
    verse.VersePrefix.SetToDefaultForLyrics(TQvRange::Create(0, 0));
    const QString text = QStringLiteral(".Words\r") + verse.ToABCText();
    TVyx4ABCBuffer b(text);
    ASSERT_EQ(b.Section_Lyrics.GetBufferItemCount(), 1) << text.toStdString();
    const auto &read = b.Section_Lyrics.VerseBuffer[0].LyricsArray;
    ASSERT_EQ(read.size(), words.size()) << text.toStdString();
    EXPECT_TRUE(b.CommentRangeArray.empty()) << text.toStdString();
    for (size_t i = 0; i < words.size(); ++i) {
        const TrecVyx4SymbolPureLyricData &d = read[i].Text.Data;
        EXPECT_EQ(d.Text, U(words[i].Text)) << i << " in " << text.toStdString();
        EXPECT_EQ(d.TextCenteredRange, TQvRange::Create(words[i].CStart, words[i].CLen)) << i;
        EXPECT_EQ(d.GetUnderlineMaxCount(), verse.LyricsArray[i].Text.Data.GetUnderlineMaxCount()) << i;
        EXPECT_EQ(read[i].RightLocation.BarlinesCount, words[i].Bars) << i;
        EXPECT_EQ(read[i].RightLocation.NotesCount, words[i].Notes) << i;
    }
}

TEST_F(SectionLyricsTest, AppendedVerseReadsBackAsANewVerse)
{
    // A verse written by the verse writer and appended to a document is read back as
    // one more verse with the same words, its line breaks where they were.
    TVyx4ABCBuffer source(T(".Words|W2(True)@1,1:|{“[明_]，} ") + U("a/|/ //c") + T("|b"));
    ASSERT_EQ(source.Section_Lyrics.GetBufferItemCount(), 1);
    const TrecVyx4ABCParseInfo_Lyrics_Verse &verse = source.Section_Lyrics.VerseBuffer[0];
    ASSERT_EQ(verse.LyricsArray.size(), 3u);

    for (const char *doc : {".Voice| $|.Words|W1: la|.Page|", ".Voice| $"}) {
        TVyx4ABCBuffer b(T(doc));
        TVyx4ABCTextReplaceItems edits;
        ABC_TextReplaceItems_Add(edits, b.SectionLyrics_AppendLyricsVerse(verse.ToABCText()));
        QString text = b.ABCText();
        ABC_TextReplaceItems_Apply(text, edits);
        TVyx4ABCBuffer after(text);
        const auto &verses = after.Section_Lyrics.VerseBuffer;
        ASSERT_FALSE(verses.empty()) << doc;
        const TrecVyx4ABCParseInfo_Lyrics_Verse &v = verses.back();
        EXPECT_EQ(v.VersePrefix.Value, verse.VersePrefix.Value) << doc;
        ASSERT_EQ(v.LyricsArray.size(), 3u) << doc;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(v.LyricsArray[i].Text.Data, verse.LyricsArray[i].Text.Data) << doc << i;
        EXPECT_EQ(v.LyricsArray[1].RightLocation.NotesCount, 2);
        EXPECT_TRUE(v.LyricsArray[1].Text.bLineBreak) << doc;
    }
}

TEST_F(SectionLyricsTest, ItemTextsAndTheirRanges)
{
    const std::vector<TrecVyx4ABCParseInfo_Lyric> items = Items(U("hel- lo 天 hi|"));
    TrecVyx4ABCParseInfo_Lyrics_Verse v;
    for (const auto &i : items)
        v.AddItem(i);
    std::vector<TQvRange> ranges;
    QString text;
    v.ToABCText_Lyrics(ranges, text);
    // A space follows a final ASCII letter only where no skip marks follow.
    EXPECT_EQ(text, U("hel-lo 天hi|"));
    ASSERT_EQ(ranges.size(), 4u);
    EXPECT_EQ(text.mid(ranges[1].StartIndex, ranges[1].Length), U("lo "));
    EXPECT_EQ(text.mid(ranges[3].StartIndex, ranges[3].Length), U("hi|"));
}

TEST_F(SectionLyricsTest, BadTextNeverReadsOutsideItsRange)
{
    // Readers stop at the range end, also inside braces and escapes.
    const QString t = U("{天_地} \\x4e");
    TrecVyx4ABCParseInfo_Lyric item;
    int32_t end = 0;
    EXPECT_FALSE(ABC_ParseLyric(t, TQvRange::Create(0, 4), item, end));
    EXPECT_TRUE(ABC_ParseLyric(t, TQvRange::Create(6, 4), item, end)); // "\x4e" is no escape: "\" alone
    EXPECT_EQ(item.Text.Data.Text, U("\\"));
    EXPECT_FALSE(ABC_ParseLyric(t, TQvRange::Create(20, 1), item, end));
    EXPECT_FALSE(ABC_ParseLyric(QString(), TQvRange::Create(0, 0), item, end));
}

} // namespace
