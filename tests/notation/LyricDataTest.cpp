// Lyric words: parts and queries, normalisation, punctuation, merging and the three
// text forms.
#include "support/GlobalState.h"
#include "support/ScoreText.h"
#include "notation/Vyx4.Symbol.Common.LyricData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using kvtest::U;


TrecVyx4SymbolPureLyricData Word(const char *AText, int32_t AStart, int32_t ALen, TVyx4LyricUnderlineCounts ACounts = {})
{
    TrecVyx4SymbolPureLyricData d;
    d.Text = U(AText);
    d.TextCenteredRange = TQvRange::Create(AStart, ALen);
    d.TextUnderlineCountArray = std::move(ACounts);
    return d;
}

class LyricDataTest : public kvtest::GlobalStateTest
{
};

TEST_F(LyricDataTest, PartsAndQueries)
{
    const TrecVyx4SymbolPureLyricData w = Word("“爱，", 1, 1, {0, 1, 0});
    EXPECT_TRUE(w.IsValid());
    EXPECT_EQ(w.GetPrefixText(), U("“"));
    EXPECT_EQ(w.GetCenteredText(), U("爱"));
    EXPECT_EQ(w.GetPostfixText(), U("，"));
    EXPECT_EQ(w.GetLyricText(), U("爱，"));
    EXPECT_EQ(w.GetLyricTextCharCount(), 2);
    EXPECT_TRUE(w.PrefixIsLeftBiaoDian());
    EXPECT_TRUE(w.PostfixIsRightBiaoDian());
    EXPECT_TRUE(w.EndsWithRightBiaoDianOrMinus());
    EXPECT_EQ(w.GetUnderlineMaxCount(), 1);
    EXPECT_FALSE(w.IsEnglishLyric());

    // The prefix's counts do not count.
    EXPECT_EQ(Word("“爱", 1, 1, {3, 0}).GetUnderlineMaxCount(), 0);
    // A count array shorter than the text counts as no underlines at all.
    EXPECT_EQ(Word("爱你", 0, 1, {2}).GetUnderlineMaxCount(), 0);

    TrecVyx4SymbolPureLyricData def;
    EXPECT_FALSE(def.IsValid());
    EXPECT_EQ(def.GetPrefixTextCharCount(), 0);
    EXPECT_EQ(def.GetLastChar(), 0);
    EXPECT_FALSE(Word("ab", 1, 2).IsValid()); // the centred range leaves the text

    EXPECT_TRUE(Word("hello", 0, 5).IsEnglishLyric());
    EXPECT_TRUE(Word("don't!", 0, 5).IsEnglishLyric());
    EXPECT_FALSE(Word("hi!!", 0, 2).IsEnglishLyric()); // only a final closing mark
    EXPECT_FALSE(Word("(hi", 1, 2).IsEnglishLyric());
    EXPECT_EQ(Word("la", 0, 2).ExtractLyric(true), U("la "));
    EXPECT_EQ(Word("爱", 0, 1).ExtractLyric(true), U("爱"));
}

TEST_F(LyricDataTest, CheckTrimsSpacesWithTheirCounts)
{
    TrecVyx4SymbolPureLyricData w = Word(" ( ab c  ", 0, 6, {9, 0, 1, 2, 3, 4, 5, 6, 7});
    // prefix " ( a" is not how the reader makes it, but Check works on any record:
    w.TextCenteredRange = TQvRange::Create(2, 4); // prefix " (", centre " ab ", postfix "c  "
    w.Check();
    EXPECT_EQ(w.Text, U("(abc"));
    EXPECT_EQ(w.TextCenteredRange, TQvRange::Create(1, 2));
    EXPECT_EQ(w.TextUnderlineCountArray, (TVyx4LyricUnderlineCounts{0, 2, 3, 5}));

    // A word that is only a blank stays a word.
    TrecVyx4SymbolPureLyricData blank = Word(" ", 0, 1);
    blank.Check();
    EXPECT_TRUE(blank.IsValid());

    TrecVyx4SymbolPureLyricData e = Word("hello,", 0, 6);
    e.CheckForEnglishLyric();
    EXPECT_EQ(e.GetCenteredText(), U("hello"));
    TrecVyx4SymbolPureLyricData h = Word("hel-", 0, 4);
    h.CheckForEnglishLyric();
    EXPECT_EQ(h.GetPostfixText(), U("-"));
    TrecVyx4SymbolPureLyricData c = Word("爱，", 0, 2);
    c.CheckForEnglishLyric();
    EXPECT_EQ(c.TextCenteredRange.Length, 2);

    TrecVyx4SymbolPureLyricData s = Word("ab ", 0, 3);
    s.CheckCenteredRange();
    EXPECT_EQ(s.TextCenteredRange.Length, 2);
}

TEST_F(LyricDataTest, PrefixAndUnderlineCount)
{
    TrecVyx4SymbolPureLyricData w = Word("爱你", 0, 1, {1, 2});
    w.SetPrefixText(U("“"));
    EXPECT_EQ(w.Text, U("“爱你"));
    EXPECT_EQ(w.TextCenteredRange, TQvRange::Create(1, 1));
    EXPECT_EQ(w.TextUnderlineCountArray, (TVyx4LyricUnderlineCounts{0, 1, 2}));
    w.SetUnderlineCount(3);
    EXPECT_EQ(w.TextUnderlineCountArray, (TVyx4LyricUnderlineCounts{0, 3, 3}));
    w.SetPrefixText(QString());
    EXPECT_EQ(w.Text, U("爱你"));
    EXPECT_EQ(w.TextUnderlineCountArray, (TVyx4LyricUnderlineCounts{3, 3}));
}

TEST_F(LyricDataTest, AddBiaoDian)
{
    struct Case
    {
        const char *Text;
        int32_t CLen;
        int32_t Index;
        bool Ok;
        const char *After;
    } cases[] = {
        {"爱，", 1, 2, true, "爱。"},   // replaced
        {"爱?", 1, 2, false, "爱?"},    // not one of the eight marks
        {"爱", 1, 0, false, "爱"},      // nothing to remove
        {"爱", 1, 1, true, "爱，"},
        {"爱，", 1, 0, true, "爱"},
        {"la!", 2, 0, true, "la "},     // an English word keeps a space where the mark was
        {"la ", 2, 5, true, "la,"},     // a final space goes first
        {"爱", 1, 9, false, "爱"},
        {"，", 1, 0, false, "，"},      // removing the only character would leave no word
    };
    for (const Case &c : cases) {
        TrecVyx4SymbolPureLyricData w = Word(c.Text, 0, c.CLen);
        TrecVyx4SymbolPureLyricData check = w;
        EXPECT_EQ(check.AddBiaoDian(c.Index, true), c.Ok) << c.Text << c.Index;
        EXPECT_EQ(check, w) << "check-only changes nothing: " << c.Text;
        EXPECT_EQ(w.AddBiaoDian(c.Index, false), c.Ok) << c.Text << c.Index;
        EXPECT_EQ(w.Text, U(c.After)) << c.Text << c.Index;
    }
    // An added mark has no underline; the centred character keeps its own.
    TrecVyx4SymbolPureLyricData u = Word("爱", 0, 1, {1});
    ASSERT_TRUE(u.AddBiaoDian(1, false));
    EXPECT_EQ(u.TextUnderlineCountArray, (TVyx4LyricUnderlineCounts{1, 0}));
    EXPECT_EQ(u.TextCenteredRange, TQvRange::Create(0, 1));
    // A replaced mark keeps the count of the one it replaces.
    TrecVyx4SymbolPureLyricData r = Word("爱，", 0, 1, {1, 2});
    ASSERT_TRUE(r.AddBiaoDian(4, false));
    EXPECT_EQ(r.TextUnderlineCountArray, (TVyx4LyricUnderlineCounts{1, 2}));
}

TEST_F(LyricDataTest, Merge)
{
    TrecVyx4SymbolPureLyricData r;
    TrecVyx4SymbolPureLyricData::Merge(Word("hel-", 0, 3, {1, 1, 1, 0}), Word("lo", 0, 2, {2, 2}), -1, r);
    EXPECT_EQ(r.Text, U("hel- lo"));
    EXPECT_EQ(r.TextCenteredRange, TQvRange::Create(0, 3));
    EXPECT_EQ(r.TextUnderlineCountArray, (TVyx4LyricUnderlineCounts{1, 1, 1, 0, 0, 2, 2}));
    TrecVyx4SymbolPureLyricData::Merge(Word("爱", 0, 1), Word("你", 0, 1), 1, r);
    EXPECT_EQ(r.Text, U("爱你"));
    EXPECT_EQ(r.TextUnderlineCountArray, (TVyx4LyricUnderlineCounts{1, 1}));
}

TEST_F(LyricDataTest, TextForms)
{
    struct Case
    {
        const char *Text;
        int32_t CStart, CLen;
        TVyx4LyricUnderlineCounts Counts;
        bool AddSpace;
        const char *Want;
    } cases[] = {
        {"“爱，", 1, 1, {}, true, "“爱，"},
        {"“爱，", 1, 1, {0, 1, 0}, true, "{“[爱_]，}"},
        {"天地", 0, 1, {1, 2}, true, "{天_地__}"},
        {"天地", 0, 2, {}, true, "{[天地]}"},
        {"hello", 0, 5, {}, true, "hello "},
        {"hello", 0, 5, {}, false, "hello"},
        {"hel-", 0, 3, {}, true, "hel-"},
        {"lo,", 0, 2, {}, true, "lo,"},
        // Characters the plain form cannot carry are written braced, markup escaped.
        {"/", 0, 1, {}, true, "{/}"},
        {"，", 0, 1, {}, true, "{，}"},
        {"\\", 0, 1, {}, true, "{\\x005c}"},
        {"a//b", 0, 1, {}, true, "{a\\x002f/b}"},
        {"[_]", 0, 1, {}, true, "{\\x005b\\x005f\\x005d}"},
        // English words the plain reader would cut or centre otherwise stay braced.
        {"ab-", 0, 3, {}, true, "{[ab-]}"},
        {"ab-cd", 0, 5, {}, true, "{[ab-cd]}"},
        {"W:", 0, 1, {}, true, "{W:}"},
        {"", 0, 1, {}, true, ""},
    };
    for (const Case &c : cases) {
        TrecVyx4SymbolPureLyricData w = Word(c.Text, c.CStart, c.CLen, c.Counts);
        w.CheckUnderlineArray();
        EXPECT_EQ(w.ToABCText(c.AddSpace), U(c.Want)) << c.Text;
    }
}

TEST_F(LyricDataTest, ExtraDataText)
{
    TrecVyx4LyricExtraData e;
    EXPECT_EQ(e.ToABCText(true), QString());
    EXPECT_EQ(e.ToABCText(false), U("(True,Lyric,1.00,0)"));
    e.Scale = 0.8f;
    e.CompressType = lctCompressX;
    e.bOcupy = false;
    EXPECT_EQ(e.ToABCText(true), U("(False,Lyric,0.80,1)"));
}

} // namespace
