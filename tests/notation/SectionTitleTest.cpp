// The ".Title" section: item lines, the buffer's text forms and defaults, the parsed
// document's reading of the section, and the key, meter and tempo queries and edits.
#include "support/GlobalState.h"
#include "support/ScoreText.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SectionTitle.h"

#include <gtest/gtest.h>

namespace {

using kvtest::All;
using kvtest::T;
using kvtest::U;

// The title section is tested from single lines up to a parsed document. ABC_ParseTitleItem yields
// one item at a time, and TrecVyx4SectionTitleBuffer gathers the seven texts and their line
// positions. Key, meter and tempo have no fields of their own in these checks: the queries read
// them from braced groups in the texts, and the edits rewrite those groups. Defaults depend on the
// shared ViewStatus(), so its version flag has to be set before SetToDefault is called.
class SectionTitleTest : public kvtest::GlobalStateTest
{
};

// Gives the query and edit checks a buffer in which only the one text under test is set.
TrecVyx4SectionTitleBuffer Buffer(TVyx4SectionTitleItemType AType, const char *AText)
{
    TrecVyx4SectionTitleBuffer b;
    b.InitializeToSingleItem(AType, U(AText));
    return b;
}

} // namespace

// A text item is a known name, an "=" and the rest of the line. Outer blanks are dropped, while
// commas, braces and further "=" signs stay in the text, so "a, ," comes back unchanged. An empty
// value is still an item.
TEST_F(SectionTitleTest, TextItemLines)
{
    struct Case
    {
        const char *Line;
        bool Ok;
        TVyx4SectionTitleItemType Type;
        const char *Text;
        const char *Written;
    };
    const Case cases[] = {
        {"Title = 茉莉花", true, tbitTitle, "茉莉花", "Title = 茉莉花"},
        {"  title   =   {茉莉花}  ", true, tbitTitle, "{茉莉花}", "Title = {茉莉花}"},
        // The longest name wins.
        {"SubTitle2 = b", true, tbitSubTitle2, "b", "SubTitle2 = b"},
        {"SubTitle = a", true, tbitSubTitle, "a", "SubTitle = a"},
        // Commas, braces and further "=" belong to the text.
        {"KeyAndMeters = {1=C,3/4} a, b", true, tbitKeyAndMeters, "{1=C,3/4} a, b", "KeyAndMeters = {1=C,3/4} a, b"},
        {"Expression = {J=96} x = y", true, tbitExpression, "{J=96} x = y", "Expression = {J=96} x = y"},
        // What surrounds a blank value is the user's text too.
        {"Intro = a,", true, tbitIntro, "a,", "Intro = a,"},
        {"Intro = ,a", true, tbitIntro, ",a", "Intro = ,a"},
        {"Intro = a, ,", true, tbitIntro, "a, ,", "Intro = a, ,"},
        {"Intro = {a, b", true, tbitIntro, "{a, b", "Intro = {a, b"},
        {"WordsByAndMusicBy =", true, tbitWordsByAndMusicBy, "", "WordsByAndMusicBy = "},
        {"Expression =    ", true, tbitExpression, "", "Expression = "},
        // Not items.
        {"Titles = x", false, tbitIntro, "", ""},
        {"Title x", false, tbitIntro, "", ""},
        {" = x", false, tbitIntro, "", ""},
        {"Author = x", false, tbitIntro, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Line);
        const QString s = U(c.Line);
        TrecVYx4SectionTitleItem item;
        TVyx4ABCTokenInfoItems tokens;
        // The start value of -2 tells a written -1 apart from an untouched variable.
        int32_t end = -2;
        ASSERT_EQ(ABC_ParseTitleItem(s, All(s), tokens, end, item), c.Ok);
        if (!c.Ok) {
            EXPECT_EQ(end, -1);
            // A refused line must leave no tokens behind, not even one for a name already
            // recognised.
            EXPECT_TRUE(tokens.empty());
            continue;
        }
        EXPECT_EQ(item.ItemType, c.Type);
        EXPECT_EQ(CharArray1_ToString(item.ABCText), U(c.Text));
        EXPECT_EQ(item.ToABCText(), U(c.Written));
        // ASSERT guards the index below, which would read outside an empty list.
        ASSERT_FALSE(tokens.empty());
        EXPECT_EQ(tokens[0].aType, ttTitleItemName);
        const TQvRange text = ABC_TokenItems_GetRange(tokens, ttTitleItemText);
        if (*c.Text) {
            // The token's range refers to the whole line, so cutting it from s must give the same
            // text as the item holds.
            EXPECT_EQ(s.mid(text.StartIndex, text.Length), U(c.Text));
            EXPECT_EQ(end, text.GetEndIndex());
        } else {
            // An empty value has no text token, and the end falls on the "=" even when blanks
            // follow, as in "Expression =    ".
            EXPECT_FALSE(text.IsValid());
            EXPECT_EQ(s.at(end), u'=');
        }
    }
}

TEST_F(SectionTitleTest, TextIsCutTo300Characters)
{
    const QString s = QStringLiteral("Title = ") + QString(400, u'x');
    TrecVYx4SectionTitleItem item;
    TVyx4ABCTokenInfoItems tokens;
    int32_t end = -1;
    ASSERT_TRUE(ABC_ParseTitleItem(s, All(s), tokens, end, item));
    // Text over the limit is shortened and the line still succeeds: 300 of the 400 letters remain.
    EXPECT_EQ(CharArray1_ToString(item.ABCText), QString(300, u'x'));
}

TEST_F(SectionTitleTest, LinePosLines)
{
    struct Case
    {
        const char *Line;
        bool Ok;
        // The array has eight slots but a line supplies seven numbers; the eighth is 0 in these
        // cases and is not compared.
        TVyx4TitleLinePosArray Pos;
    };
    // Seven readable numbers are required, and one bad entry refuses the line: "3a" is not read as
    // 3, and an empty place is not read as 0. Whatever follows the seventh is ignored, even the
    // non-number "abc".
    const Case cases[] = {
        {"LinePos = 1, 2, 3, 4, 5, 6, 7", true, {1, 2, 3, 4, 5, 6, 7, 0}},
        {"linepos=0.5,0,16.25,20,16,16,20,99,abc", true, {0.5f, 0, 16.25f, 20, 16, 16, 20, 0}},
        {"LinePos = 1, 2, 3, 4, 5, 6", false, {}},
        {"LinePos = 1, 2, x, 4, 5, 6, 7", false, {}},
        {"LinePos = 1, 2, 3a, 4, 5, 6, 7", false, {}},
        {"LinePos = 1, 2, , 4, 5, 6, 7", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Line);
        const QString s = U(c.Line);
        TrecVYx4SectionTitleItem item;
        TVyx4ABCTokenInfoItems tokens;
        int32_t end = -1;
        ASSERT_EQ(ABC_ParseTitleItem(s, All(s), tokens, end, item), c.Ok);
        if (!c.Ok)
            continue;
        EXPECT_EQ(item.ItemType, tbitLinePos);
        for (int i = 0; i < Vyx4SectionTitleTextCount; ++i)
            EXPECT_FLOAT_EQ(item.LinePosArray[size_t(i)], c.Pos[size_t(i)]) << i;
        int numbers = 0;
        for (const TrecVyx4ABCTokenInfoItem &t : tokens)
            numbers += t.aType == ttNumber;
        // Surplus values get no number token, so the line with 99 after its seventh number also
        // counts seven.
        EXPECT_EQ(numbers, 7);
    }
}

TEST_F(SectionTitleTest, DefaultsDependOnTheFileVersion)
{
    TrecVyx4SectionTitleBuffer b;
    b.SetToDefault();
    EXPECT_EQ(b.ToABCText(true), T(".Title|Intro = |Title = |SubTitle = |SubTitle2 = |KeyAndMeters = |"
                                   "WordsByAndMusicBy = |Expression = |"
                                   "LinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0|"));
    // SetToDefault reads this flag, so it must change before the call. The positions of SubTitle,
    // KeyAndMeters and WordsByAndMusicBy then fall from 16 to 13, and the others stay.
    ViewStatus().bNewFileVersion = false;
    b.SetToDefault();
    EXPECT_EQ(b.ToABCText(false), T("Intro = |Title = |SubTitle = |SubTitle2 = |KeyAndMeters = |"
                                    "WordsByAndMusicBy = |Expression = |"
                                    "LinePos = 0.0, 0.0, 13.0, 20.0, 13.0, 13.0, 20.0|"));
    // Emptiness is judged by the texts alone, since the line positions are not zero here.
    EXPECT_TRUE(b.IsEmpty());
}

TEST_F(SectionTitleTest, WrittenSectionReadsBack)
{
    TrecVyx4SectionTitleBuffer b;
    b.SetToDefault();
    b.SetText(tbitIntro, U("献给母亲"));
    b.SetText(tbitTitle, U("{茉莉花}"));
    b.SetText(tbitSubTitle, U("江苏民歌, 二声部"));
    b.SetText(tbitKeyAndMeters, U("{1=bE,3/4,2/4}"));
    b.SetText(tbitWordsByAndMusicBy, U("{{张三,李四}词,王五}"));
    b.SetText(tbitExpression, U("{J=96} 中速 = 稍慢"));
    // 17.25 is on purpose finer than the single decimal that gets written.
    b.LinePosArray = {1.5f, 2.0f, 17.25f, 21.0f, 15.0f, 14.0f, 22.0f, 0.0f};

    // The written section ends with a line break, so the next section header can follow directly.
    const QString doc = b.ToABCText(true) + T(".Voice|1 2");
    TVyx4ABCBuffer parsed(doc);
    const TrecVyx4SectionTitleBuffer &r = parsed.Section_Title.Buffer;
    // The cast relies on the text item types being numbered from 0 without gaps, in the same order
    // as the positions.
    for (int i = 0; i < Vyx4SectionTitleTextCount; ++i) {
        EXPECT_EQ(r.GetText(TVyx4SectionTitleItemType(i)), b.GetText(TVyx4SectionTitleItemType(i))) << i;
        // Rounding 17.25 to one decimal moves it by 0.05, which the tolerance of 0.051 just
        // admits.
        EXPECT_NEAR(r.LinePosArray[size_t(i)], b.LinePosArray[size_t(i)], 0.051f) << i;
    }
    // Every item line is typed as one and its tokens are kept.
    const TQvRange lines = parsed.GetLineIndexRange_SectionTitle();
    int items = 0;
    for (int32_t i = lines.StartIndex; i <= lines.GetEndIndex(); ++i)
        items += parsed.LineIsTitleItem(i);
    // Seven texts and the LinePos line make eight; the section header in the range is not counted.
    EXPECT_EQ(items, 8);
    EXPECT_FALSE(parsed.Section_Title.TokenItems.empty());
    // Rounding happens only at the first writing, so writing the parsed values again gives
    // identical text.
    EXPECT_EQ(parsed.Section_Title.Buffer.ToABCText(true), b.ToABCText(true));
}

TEST_F(SectionTitleTest, SectionWithoutItemsKeepsTheDefaults)
{
    // Two numbers are too few for LinePos, so that line is refused as a whole and even its first
    // two values are not used. The unknown line after it is skipped.
    TVyx4ABCBuffer parsed(T(".Title|Title = 山歌|LinePos = 1, 2|nonsense|.Voice|1"));
    const TrecVyx4SectionTitleBuffer &r = parsed.Section_Title.Buffer;
    EXPECT_EQ(r.GetText(tbitTitle), U("山歌"));
    EXPECT_FLOAT_EQ(r.LinePosArray[tbitSubTitle], 16.0f);
    EXPECT_FLOAT_EQ(r.LinePosArray[tbitExpression], 20.0f);
}

TEST_F(SectionTitleTest, SingleLineForm)
{
    TrecVyx4SectionTitleBuffer b = Buffer(tbitTitle, "茉莉花");
    b.SetText(tbitKeyAndMeters, U("{1=C}"));
    // Each text gets a pair of braces, empty ones included, so a text with braces of its own shows
    // two pairs. Without them a comma inside a text could not be told from a separator.
    const QString s = U("{}, {茉莉花}, {}, {}, {{1=C}}, {}, {}, 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0");
    EXPECT_EQ(b.ToABCText_SingleLine(false), s);
    // With true the whole list is wrapped once more, which lets it stand as a single braced value.
    EXPECT_EQ(b.ToABCText_SingleLine(true), u'{' + s + u'}');
}

TEST_F(SectionTitleTest, TitleTextTrimAndEmpty)
{
    // Blanks inside a braced title only spread the characters and are removed; an unbraced title
    // keeps its blanks.
    EXPECT_EQ(Buffer(tbitTitle, "{茉 莉 花}").GetTitleText(), U("茉莉花"));
    EXPECT_EQ(Buffer(tbitTitle, "Jasmine Flower").GetTitleText(), U("Jasmine Flower"));
    TrecVyx4SectionTitleBuffer b = Buffer(tbitSubTitle, "  a b  ");
    EXPECT_FALSE(b.IsEmpty());
    b.Trim();
    EXPECT_EQ(b.GetText(tbitSubTitle), U("a b"));
    // A text of nothing but blanks and tabs counts as empty.
    EXPECT_TRUE(Buffer(tbitIntro, " \t ").IsEmpty());
}

TEST_F(SectionTitleTest, KeyMeterAndTempoQueries)
{
    TrecVyx4SectionTitleBuffer b;
    b.SetToDefault();
    // Nothing written: no meter, key 0, tempo 120.
    EXPECT_TRUE(b.GetMeters().empty());
    EXPECT_FALSE(b.GetFirstMeter().IsValid());
    // Key 0 is also what "1=C" gives, so this value alone does not tell whether a key was written.
    // The meter does tell, through IsValid.
    EXPECT_EQ(b.GetFirstKey(), 0);
    EXPECT_EQ(b.GetFirstTempo(), 120);

    // Meters are collected across both braced groups in reading order, while the first-key query
    // stops at D and ignores the later G.
    b.SetText(tbitKeyAndMeters, U("{1=D,3/4,2/4} 转 {1=G,6/8}"));
    b.SetText(tbitExpression, U("中速 {J=96}"));
    const std::vector<TrecVyx4Meter> meters = b.GetMeters();
    ASSERT_EQ(meters.size(), 3u);
    EXPECT_EQ(meters[0].ToABCString(false), QStringLiteral("3/4"));
    EXPECT_EQ(meters[1].ToABCString(false), QStringLiteral("2/4"));
    EXPECT_EQ(meters[2].ToABCString(false), QStringLiteral("6/8"));
    EXPECT_EQ(b.GetFirstMeter().ToABCString(false), QStringLiteral("3/4"));
    EXPECT_EQ(b.GetFirstKey(), 2);
    EXPECT_EQ(b.GetFirstTempo(), 96);
    TrecVyx4Meter m;
    // The start values of -1 would remain visible if the call failed to fill them.
    int32_t key = -1, tempo = -1;
    b.GetMelodyInfo(m, key, tempo);
    EXPECT_EQ(m.ToABCString(false), QStringLiteral("3/4"));
    EXPECT_EQ(key, 2);
    EXPECT_EQ(tempo, 96);

    TrecVyx5MeterAndKeyAndTempo mkt;
    b.GetMeterAndKeyAndTempo(mkt);
    EXPECT_EQ(mkt.Meter.ToABCString(false), QStringLiteral("3/4"));
    EXPECT_EQ(mkt.Key.ToKey12(), 2);
    EXPECT_EQ(mkt.Tempo, 96);
    // A tempo on the key line is taken when the expression has none; the expression's
    // own tempo wins otherwise.
    b.SetText(tbitKeyAndMeters, U("{1=F,4/4} {J=72}"));
    // The expression still holds "{J=96}" here, so the 72 on the key line must not be picked up
    // yet.
    b.GetMeterAndKeyAndTempo(mkt);
    EXPECT_EQ(mkt.Tempo, 96);
    b.SetText(tbitExpression, U("自由地"));
    b.GetMeterAndKeyAndTempo(mkt);
    EXPECT_EQ(mkt.Tempo, 72);
    EXPECT_EQ(mkt.Key.ToKey12(), 5);
    // A dotted-quarter tempo counts in quarters.
    b.SetText(tbitExpression, U("{J.=60}"));
    // A dotted quarter lasts one and a half quarters, so 60 of them a minute make 60 × 1.5 = 90.
    EXPECT_EQ(b.GetFirstTempo(), 90);

    // The parse record forwards to its buffer.
    TVyx4ABCBuffer parsed(T(".Title|KeyAndMeters = {1=A,2/4}|Expression = {J=108}|.Voice|1"));
    parsed.Section_Title.GetMeterAndKeyAndTempo(mkt);
    // A lies nine semitones above C but is reported as -3, the same note counted downwards.
    EXPECT_EQ(mkt.Key.ToKey12(), -3);
    EXPECT_EQ(mkt.Meter.ToABCString(false), QStringLiteral("2/4"));
    EXPECT_EQ(mkt.Tempo, 108);
    EXPECT_EQ(parsed.Section_Title.GetFirstMeter().ToABCString(false), QStringLiteral("2/4"));
}

TEST_F(SectionTitleTest, ChangeFirstKeyKeepsTheMeters)
{
    // The key counts semitones from C, so 3 is written "bE" and -1 is written "B". A leading group
    // that has a key gets only that key replaced, and its meters and the text around it stay.
    // Otherwise a new group goes in front, as "{3/4}" becoming "{1=G}{3/4}" shows. Blank text is
    // replaced altogether.
    const struct
    {
        const char *Before;
        int32_t Key;
        const char *After;
    } cases[] = {
        {"", 2, "{1=D}"},
        {"   ", 0, "{1=C}"},
        {"{1=C,3/4}", 2, "{1=D,3/4}"},
        {"{1=C,3/4,2/4} 转调", 3, "{1=bE,3/4,2/4} 转调"},
        {"{1=#F}", -1, "{1=B}"},
        {"  {1=G} x", 5, "  {1=F} x"},
        {"{3/4}", 7, "{1=G}{3/4}"},
        {"D调", 2, "{1=D}D调"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Before);
        TrecVyx4SectionTitleBuffer b = Buffer(tbitKeyAndMeters, c.Before);
        EXPECT_TRUE(b.ChangeFirstKey(c.Key));
        EXPECT_EQ(b.GetText(tbitKeyAndMeters), U(c.After));
    }
    TrecVyx4SectionTitleBuffer b = Buffer(tbitKeyAndMeters, "{1=C,3/4}");
    b.ChangeFirstKey(2);
    EXPECT_EQ(b.GetFirstKey(), 2);
    EXPECT_EQ(b.GetFirstMeter().ToABCString(false), QStringLiteral("3/4"));
}

TEST_F(SectionTitleTest, ChangeInitTempo)
{
    // The tempo is rounded to a whole number, 96.4 becoming 96, and is written in plain quarters,
    // so the dot of "{J.=60}" disappears. Only a group at the start, leading blanks aside, is
    // replaced; in "稍慢 {J=72}" the new group goes in front and the old one stays.
    const struct
    {
        const char *Before;
        float Bpm;
        const char *After;
    } cases[] = {
        {"", 96.0f, "{J=96}"},
        {"{J=72} 稍慢", 96.4f, "{J=96} 稍慢"},
        {" {J.=60}", 100.0f, " {J=100}"},
        {"稍慢 {J=72}", 80.0f, "{J=80}稍慢 {J=72}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Before);
        TrecVyx4SectionTitleBuffer b = Buffer(tbitExpression, c.Before);
        EXPECT_TRUE(b.ChangeInitTempo(c.Bpm));
        EXPECT_EQ(b.GetText(tbitExpression), U(c.After));
    }
}

TEST_F(SectionTitleTest, Checks)
{
    // An empty text passes each of these checks; only text that is present but lacks the expected
    // form fails.
    EXPECT_TRUE(Buffer(tbitKeyAndMeters, "").CheckForKeyAndMeters());
    EXPECT_TRUE(Buffer(tbitKeyAndMeters, "{1=C,2/4}").CheckForKeyAndMeters());
    // Key and meter are recognised only inside braces, so the same content written bare is
    // reported. The tempo check works alike.
    EXPECT_FALSE(Buffer(tbitKeyAndMeters, "1=C 2/4").CheckForKeyAndMeters());
    EXPECT_TRUE(Buffer(tbitExpression, "{J=96}").CheckForTempo());
    EXPECT_FALSE(Buffer(tbitExpression, "J=96").CheckForTempo());
    EXPECT_TRUE(Buffer(tbitTitle, "").CheckForSongNameScatterAlign());
    EXPECT_TRUE(Buffer(tbitTitle, "{茉莉花}").CheckForSongNameScatterAlign());
    // A single character has nothing to spread and passes without braces, while the three
    // characters below need them.
    EXPECT_TRUE(Buffer(tbitTitle, "歌").CheckForSongNameScatterAlign());
    EXPECT_FALSE(Buffer(tbitTitle, "茉莉花").CheckForSongNameScatterAlign());
}
