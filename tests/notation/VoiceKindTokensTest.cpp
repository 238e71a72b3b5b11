// The barline, meter, accompaniment marker and Return tokens of the voice section, keys
// and key-and-meters lists, and how they meet the notes in the token dispatch.
#include "support/GlobalState.h"
#include "support/ScoreText.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.SymbolAccompMarker.h"
#include "notation/Vyx4.ABC.SymbolBarline.h"
#include "notation/Vyx4.ABC.SymbolCommon.Voice.h"
#include "notation/Vyx4.ABC.SymbolKeySignature.h"
#include "notation/Vyx4.ABC.SymbolMeter.h"
#include "notation/Vyx4.ABC.SymbolNote.h"
#include "notation/Vyx4.ABC.SymbolReturn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kvtest::U;
using kvtest::All;


// A voice section; "\n" stands for a line break.
QString Voice(const char *ALines)
{
    // The section line takes the first 7 characters, so the ranges of the records count from
    // there: the first token begins at index 7, not 0.
    QString s = QStringLiteral(".Voice\r") + U(ALines);
    s.replace(u'\n', u'\r');
    return s;
}

// What a voice record's own writer gives back.
QString Written(const TrecVyx4ABCParseInfo_VoiceRecord *p)
{
    // The cast gives null for a record of another kind, so the tests can be tried in turn and the
    // matching kind's own writer is used.
    if (const auto *r = ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Note>(p))
        return r->ToABCText();
    if (const auto *r = ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Meter>(p))
        return r->ToABCText();
    if (const auto *r = ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Barline>(p))
        return r->ToABCText();
    if (const auto *r = ABC_ParseInfoCast<TrecVyx4ABCParseInfo_AccompMarker>(p))
        return r->ToABCText();
    if (const auto *r = ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Return>(p))
        return r->ToABCText();
    // No symbol of the voice line is written like this, so an unhandled kind shows up as a failed
    // comparison with the expected text.
    return QStringLiteral("?");
}

std::vector<TrecVyx4ABCTokenInfoItem> Items(std::initializer_list<std::tuple<TVyx4ABCTokenType, int, int>> AList)
{
    std::vector<TrecVyx4ABCTokenInfoItem> r;
    for (auto [t, s, e] : AList) {
        TrecVyx4ABCTokenInfoItem i;
        // Create2 takes the first and last index, both included, whereas Create takes a start and
        // a length. The end values the readers return can therefore be passed here as they are.
        i.Initialize(t, TQvRange::Create2(s, e));
        r.push_back(i);
    }
    return r;
}

void ExpectItems(const TVyx4ABCTokenInfoItems &AGot, const std::vector<TrecVyx4ABCTokenInfoItem> &AWant)
{
    // The loop indexes both lists, so a difference in size must stop here. ASSERT leaves just this
    // helper; the calling test goes on with its next check.
    ASSERT_EQ(AGot.size(), AWant.size());
    for (size_t i = 0; i < AGot.size(); ++i) {
        EXPECT_EQ(AGot[i].aType, AWant[i].aType) << i;
        EXPECT_EQ(AGot[i].ABCTextRange, AWant[i].ABCTextRange) << i;
    }
}

class VoiceKindTokens : public kvtest::GlobalStateTest
{
};

TEST_F(VoiceKindTokens, BarlineReader)
{
    // Each row gives the text, whether it is accepted, the style, the last index read and the
    // volta. In refused rows the style and volta are not compared, because the loop moves on
    // before it gets to them.
    const struct
    {
        const char *text;
        bool ok;
        TVyx4BarlineStyle style;
        int end;
        bool volta;
        const char *voltaText;
    } rows[] = {
        {"|", true, blsNormal, 0, false, ""},
        {"|:", true, blsRepeatStart, 1, false, ""},
        {":|", true, blsRepeatEnd, 1, false, ""},
        {"|]", true, blsFinal, 1, false, ""},
        {"||", true, blsDouble, 1, false, ""},
        {"::", true, blsDashed, 1, false, ""},
        {":|:", true, blsRepeatBoth, 2, false, ""}, // not ":|" and ":"
        {"[|]", true, blsInvisible, 2, false, ""},
        {"||:", true, blsDouble, 1, false, ""},      // the ":" is left to the next symbol
        {"|:[1.", true, blsRepeatStart, 4, true, "1."},
        {"|[", true, blsNormal, 1, true, ""},       // a volta with empty text
        {"|[1.2.3", true, blsNormal, 6, true, "1.2.3"},
        {"|[ ", true, blsNormal, 0, false, ""},     // only blanks after "[": no volta
        {"|{C:1.500}", true, blsNormal, 9, false, ""},
        {"||{C:1.500}[2.", true, blsDouble, 13, true, "2."},
        {"|{C:", true, blsNormal, 0, false, ""},    // malformed options are not consumed
        {"|1", true, blsNormal, 0, false, ""},
        {"1|", false, blsNormal, -1, false, ""},
        {":", false, blsNormal, -1, false, ""},
        {"]", false, blsNormal, -1, false, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        const QString s = U(row.text);
        TrecVyx4ABCParseInfo_Barline info;
        // No row expects 99, so a reader that leaves the end untouched fails on accepted and
        // refused texts alike.
        int32_t end = 99;
        EXPECT_EQ(ABC_ParseBarline(s, All(s), info, end), row.ok);
        EXPECT_EQ(end, row.end);
        EXPECT_EQ(info.IsValid(), row.ok);
        if (!row.ok)
            continue;
        EXPECT_EQ(info.Header.aType, pitBarline);
        // The header's range covers the keyword, its options and the volta together: for
        // "||{C:1.500}[2." it runs from 0 to 13.
        EXPECT_EQ(info.Header.ABCTextRange, TQvRange::Create2(0, row.end));
        EXPECT_EQ(info.Value.BarlineStyle, row.style);
        EXPECT_EQ(info.Value.FangZi.bWithFangZi, row.volta);
        // Without a volta the text must be empty too. "|[" and "|" therefore differ in bWithFangZi
        // alone, which is why both fields are checked.
        EXPECT_EQ(info.Value.FangZi.FangZiText, U(row.voltaText));
        // What was read is written back as it stands.
        EXPECT_EQ(info.ToABCText(), s.left(row.end + 1));
    }
}

// The barline reader knows its keywords without going through the keyword table: on
// every short run of barline characters (the range cut before the text's end as well) it
// finds the keyword the table's longest match finds.
TEST_F(VoiceKindTokens, BarlineKeywordsAsTheTableReadsThem)
{
    // The "1" belongs to no keyword; it stands for whatever may follow a barline and must end the
    // match.
    const char16_t alphabet[] = {u'|', u':', u'[', u']', u'1'};
    std::vector<QString> texts = {QString()};
    // Builds all texts of up to four characters from those one shorter: 5 + 25 + 125 + 625 = 780,
    // besides the empty one. The longer texts are collected apart and added after the inner loop,
    // because growing the vector while it is being walked would invalidate the iteration.
    for (int len = 1; len <= 4; ++len) {
        std::vector<QString> longer;
        for (const QString &t : texts)
            if (t.size() == len - 1)
                for (char16_t c : alphabet)
                    longer.push_back(t + QChar(c));
        texts.insert(texts.end(), longer.begin(), longer.end());
    }
    for (const QString &s : texts) {
        for (int32_t start = 0; start < s.size(); ++start) {
            // Trying each length shows that the reader keeps to its range: in ":|:" with length 2
            // it must find ":|" and not look at the third character.
            for (int32_t length = 1; start + length <= s.size(); ++length) {
                SCOPED_TRACE(s.toStdString() + " at " + std::to_string(start) + "+" + std::to_string(length));
                const TQvRange r = TQvRange::Create(start, length);
                int32_t keyEnd = -1, index = -1;
                const bool keyword = ABC_MatchLongestKeyword(s, r, Barline_Keywords(), false, false, keyEnd, index);
                TrecVyx4ABCParseInfo_Barline_Pure pure;
                int32_t end = -1;
                const bool read = ABC_ParseBarline_Pure(s, r, pure, end);
                EXPECT_EQ(read, keyword);
                // Holds in one direction only. Each keyword must begin with a character the start
                // test accepts, but such a character need not begin a keyword, as ":" alone shows.
                EXPECT_TRUE(!keyword || ABC_IsBarlineStartChar(s[start].unicode()));
                // When just one side found something, the comparison above has already failed and
                // there is nothing sensible left to compare.
                if (keyword && read) {
                    // The position in the keyword table is the style's number. The table and
                    // TVyx4BarlineStyle must keep the same order, or texts would be read as
                    // another style.
                    EXPECT_EQ(int32_t(pure.Style), index);
                    EXPECT_EQ(pure.Header.ABCTextRange, TQvRange::Create2(start, keyEnd));
                }
            }
        }
    }
}

TEST_F(VoiceKindTokens, BarlineTokenItems)
{
    const QString s = QStringLiteral("|:{C:1.500}[1.");
    TrecVyx4ABCParseInfo_Barline info;
    int32_t end = -1;
    ASSERT_TRUE(ABC_ParseBarline(s, All(s), info, end));
    // The outer item comes before its parts: 0 to 10 is the barline with its options, then the
    // keyword at 0 to 1 and the options at 2 to 10. The volta lies outside it, at 11 to 13.
    ExpectItems(info.Header.TokenItems, Items({{ttBarline_Pure, 0, 10},
                                               {ttBarline_Pure_Barline, 0, 1},
                                               {ttControlOptions, 2, 10},
                                               {ttBarline_FangZi, 11, 13}}));
    EXPECT_FLOAT_EQ(info.Value.ControlOptions.AWCoef.AWCoef, 1.5f);

    // The sub-readers alone.
    TrecVyx4ABCParseInfo_Barline_Pure pure;
    ASSERT_TRUE(ABC_ParseBarline_Pure(s, All(s), pure, end));
    // The pure reader takes the options but stops in front of the "[", which is left to the volta
    // reader called below.
    EXPECT_EQ(end, 10);
    EXPECT_EQ(pure.Header.aType, pitBarline_Pure);
    EXPECT_FALSE(pure.bLineBreak);
    TrecVyx4BarlineAttachments_FangZi fz;
    const QString v = QStringLiteral("[ \t1. x");
    ASSERT_TRUE(ABC_ParseBarlineFangZi(v, All(v), fz, end));
    // Blanks after the "[" are skipped and the next blank ends the text. The "1." takes the
    // indices 3 and 4, so the end is 4 and the "x" is not part of it.
    EXPECT_EQ(fz.FangZiText, QStringLiteral("1."));
    EXPECT_EQ(end, 4);
    const QString blank = QStringLiteral("[  ");
    // The record was filled by the reading before, so the flag checked below also shows that a
    // refused volta clears it.
    EXPECT_FALSE(ABC_ParseBarlineFangZi(blank, All(blank), fz, end));
    EXPECT_EQ(end, -1);
    EXPECT_FALSE(fz.bWithFangZi);
}

TEST_F(VoiceKindTokens, MeterReader)
{
    // FenZi is the number before the "/", up to 99 here with 0 for the free meter; FenMu is the
    // single digit after it, from 1 to 9. Refused rows list zeros that are not compared.
    const struct
    {
        const char *text;
        bool ok;
        int fenZi, fenMu, end;
    } rows[] = {
        {"4/4", true, 4, 4, 2},
        {"12/8", true, 12, 8, 3},
        {"0/4", true, 0, 4, 2}, // the free meter
        {"99/9", true, 99, 9, 3},
        {"3/4{C:2.000}", true, 3, 4, 11},
        {"3/4{C:", true, 3, 4, 2}, // malformed options are left unread
        {"3/4_", true, 3, 4, 2},
        {"4/16", false, 0, 0, -1},
        {"100/4", false, 0, 0, -1},
        {"-1/4", false, 0, 0, -1},
        {"4/-4", false, 0, 0, -1},
        {"3/0", false, 0, 0, -1}, // no measure can be filled with notes of no value
        {"0/0", false, 0, 0, -1},
        {"4/", false, 0, 0, -1},
        {"4//4", false, 0, 0, -1},
        {"4 /4", false, 0, 0, -1},
        {"/4", false, 0, 0, -1},
        {"99999999999/4", false, 0, 0, -1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        const QString s = U(row.text);
        TrecVyx4ABCParseInfo_Meter info;
        int32_t end = 99;
        EXPECT_EQ(ABC_ParseMeter(s, All(s), info, end), row.ok);
        // For "3/4{C:" the end is 2, the "4": the meter stands although its options do not read. A
        // refused text gives -1.
        EXPECT_EQ(end, row.end);
        if (!row.ok) {
            EXPECT_FALSE(info.IsValid());
            continue;
        }
        EXPECT_EQ(info.Header.aType, pitMeter);
        EXPECT_EQ(info.Value.Meter.FenZi, row.fenZi);
        EXPECT_EQ(info.Value.Meter.FenMu, row.fenMu);
        // The writer gives the options three decimals, so a row has to spell them as "2.000" for
        // this comparison to hold.
        EXPECT_EQ(info.ToABCText(), s.left(row.end + 1));
        // A meter of the voice line carries the same token type as the meters of a key-and-meters
        // list.
        EXPECT_EQ(info.Header.TokenItems.front().aType, ttKeyAndMeters);
    }
}

TEST_F(VoiceKindTokens, MeterStartFinderAnswersAsTheMeterReaderAtEveryPlace)
{
    // Tokens whose places start meters, numbers that are none, and digit runs with and
    // without a "/" after them; the finder learns from the earlier places of its token.
    const char *const tokens[] = {
        "4/4",          "12/8",           "0003/4",          "-0/4",          "-00/4",        "-1/4",
        "--0/4",        "1234/4",         "0000100/4",       "00/0004",       "3/00",         "3/10",
        "3/-4",         "1/2/3/4",        "3/4{C:2}5/8",     "99/9",          "100/4",        "1/",
        "/1",           "0/0",            "12345671234567",  "1234567/4",     "9999999999999/4",
        "0000000000000000000000003/4",    "1_2/4'3/8.",      "4/4|3/4",       "7//4",         "12/8/4",
    };
    for (const char *token : tokens) {
        SCOPED_TRACE(token);
        const QString s = U(token);
        const int32_t last = int32_t(s.size()) - 1;
        // The full meter reader, started afresh at p and given the rest of the token, is the
        // measure for the finder. In "1234/4" it refuses 1234 at 0 and 234 at 1, and accepts 34/4
        // at 2 and 4/4 at 3.
        const auto expected = [&](int32_t p) {
            TrecVyx4ABCParseInfo_Meter info;
            int32_t end = -1;
            return ABC_ParseMeter(s, TQvRange::Create2(p, last), info, end);
        };
        // One finder serves the whole token, so what it learnt at one place is still there at the
        // next; a new one for each place would not test that.
        TVyx4ABCMeterStartFinder forward;
        for (int32_t p = 0; p <= last; ++p)
            EXPECT_EQ(forward.CanStartAt(s, TQvRange::Create2(p, last)), expected(p)) << "at " << p;
        // Asked out of order, it still answers right.
        TVyx4ABCMeterStartFinder backward;
        // A second finder, so that this pass begins without anything learnt on the way forward.
        for (int32_t p = last; p >= 0; --p)
            EXPECT_EQ(backward.CanStartAt(s, TQvRange::Create2(p, last)), expected(p)) << "back at " << p;
        // A token read symbol after symbol with what it learnt gives the same symbols as
        // one read afresh at every symbol.
        TVyx4ABCVoiceTokenScan scan;
        // The step is at the bottom of the loop, because a symbol's length is known only once it
        // is read. "4/4|3/4" is visited at 0, 3 and 4.
        for (int32_t p = 0; p <= last;) {
            int32_t endFresh = -1, endScan = -1;
            const TVyx4ABCVoiceRecordPtr fresh = ABC_ParseVoiceSymbol(s, TQvRange::Create2(p, last), endFresh);
            // The same scan object is passed for the whole token and carries its knowledge from
            // symbol to symbol. The call above has none and serves as the reference.
            const TVyx4ABCVoiceRecordPtr read = ABC_ParseVoiceSymbol(s, TQvRange::Create2(p, last), endScan, scan);
            ASSERT_EQ(read != nullptr, fresh != nullptr) << "at " << p;
            EXPECT_EQ(endScan, endFresh) << "at " << p;
            // With no symbol read there is no end to move on from, so the loop would never finish.
            if (!read)
                break;
            EXPECT_EQ(read->Header.aType, fresh->Header.aType) << "at " << p;
            // The end is the symbol's last character, so the next one begins a place later.
            p = endScan + 1;
        }
    }
}

TEST_F(VoiceKindTokens, AccompMarkerReader)
{
    const struct
    {
        const char *text;
        bool ok;
        TVyx4SymbolAccompMarkerType type;
        int end;
    } rows[] = {
        {"(", true, sctStart, 0},
        {")", true, sctEnd, 0},
        {"){C:1.000}", true, sctEnd, 9},
        {"({C:", true, sctStart, 0},
        {"[", false, sctStart, -1},
        {"1", false, sctStart, -1},
    };
    // The bracket alone is a full symbol. Options after it are taken when they are well formed, so
    // "){C:1.000}" ends at 9, while "({C:" ends at the bracket.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        const QString s = U(row.text);
        TrecVyx4ABCParseInfo_AccompMarker info;
        int32_t end = 99;
        EXPECT_EQ(ABC_ParseAccompMarker(s, All(s), info, end), row.ok);
        EXPECT_EQ(end, row.end);
        if (!row.ok)
            continue;
        EXPECT_EQ(info.Header.aType, pitAccompMarker);
        EXPECT_EQ(info.Value.aType, row.type);
        // Even a width coefficient of 1 is written back, so "{C:1.000}" is not the same as having
        // no options.
        EXPECT_EQ(info.ToABCText(), s.left(row.end + 1));
    }
}

TEST_F(VoiceKindTokens, ReturnReader)
{
    TrecVyx4SymbolReturnPrivateOptions pageBreak;
    pageBreak.bPageBreak = true;
    TrecVyx4SymbolReturnPrivateOptions justify;
    justify.bJustifyHorz = true;
    TrecVyx4SymbolReturnPrivateOptions colour;
    colour.bForceColor = true;
    colour.Color = 0xFFFF0000u;
    // These are the first six options in the order of the text. Their values all differ from the
    // defaults, so one that is skipped or read in the wrong place shows up.
    TrecVyx4SymbolReturnPrivateOptions all;
    all.bJustifyHorz = true;
    all.IndentValue = 5.5f;
    all.ParagraphGapCoef = 2.0f;
    all.bPageBreak = true;
    all.bJustifyVert = true;
    all.bNewSection = true;
    const TrecVyx4SymbolReturnPrivateOptions none;
    // Options are known by position, and what is missing or comes after a bad item keeps its
    // default. In "$(1,abc,2)" the 2 is therefore not taken as the paragraph gap, yet the end is
    // 9, as the parenthesis is still consumed.
    const struct
    {
        const char *text;
        int end;
        TrecVyx4SymbolReturnPrivateOptions options;
    } rows[] = {
        {"$", 0, none},
        {"$(True)", 6, justify},
        {"$(TRUE)", 6, justify},            // any letter case
        {"$(1,abc,2)", 9, justify},         // reading stops at the bad second item
        {"$(False,0.00,1.00,True)", 22, pageBreak},
        {"$( 1 , 5.5 ,2,true,1,1 )", 23, all},
        {"$(False,0.00,1.00,False,False,False,True,$FFFF0000)", 50, colour},
        {"$(False,0.00,1.00,False,False,False,False,$FF00)", 47, none}, // not nine characters
        {"$(True", 0, none},                // no closing parenthesis: only "$"
        {"$()", 2, none},
        {"$x", 0, none},
        {"$(1)(2)", 3, justify},
        {"$(True,2147483647.99)", 20, justify}, // a number the writer could not give back
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        const QString s = U(row.text);
        TrecVyx4ABCParseInfo_Return info;
        int32_t end = 99;
        // Succeeds for each row, since a "$" in front is enough. Trouble in the parentheses shows
        // in the end index and the options instead.
        ASSERT_TRUE(ABC_ParseReturn(s, All(s), info, end));
        EXPECT_EQ(end, row.end);
        EXPECT_EQ(info.Header.aType, pitReturn);
        EXPECT_EQ(info.Header.ABCTextRange, TQvRange::Create2(0, row.end));
        // The whole Return is a single item; its options get none of their own.
        ExpectItems(info.Header.TokenItems, Items({{ttReturn, 0, row.end}}));
        EXPECT_EQ(info.Value.PrivateOptions, row.options);
    }
    // An empty text is refused without reading a character, and a leading blank is not skipped:
    // the range must begin at the "$".
    for (const char *bad : {"", "x$", "(", " $"}) {
        const QString s = U(bad);
        TrecVyx4ABCParseInfo_Return info;
        int32_t end = 99;
        EXPECT_FALSE(ABC_ParseReturn(s, All(s), info, end)) << bad;
        EXPECT_EQ(end, -1);
    }
}

TEST_F(VoiceKindTokens, ReturnWriterWritesUpToTheLastOption)
{
    TrecVyx4SymbolReturn r;
    EXPECT_EQ(r.ToABCText(), QStringLiteral("$"));
    EXPECT_EQ(r.ToABCText(true), QStringLiteral(" $ "));
    r.PrivateOptions.bPageBreak = true;
    // The page break is the fourth option, so the three before it are written with their defaults
    // to hold their places and the ones after it are dropped.
    EXPECT_EQ(r.ToABCText(), QStringLiteral("$(False,0.00,1.00,True)"));
    // Back to the defaults between the cases, because an option left set further along would
    // lengthen the next text.
    r.PrivateOptions.SetToDefault();
    r.PrivateOptions.IndentValue = 3.0f;
    EXPECT_EQ(r.ToABCText(), QStringLiteral("$(False,3.00)"));
    r.PrivateOptions.SetToDefault();
    r.PrivateOptions.bNewSection = true;
    EXPECT_EQ(r.ToABCText(), QStringLiteral("$(False,0.00,1.00,False,False,True)"));
    r.PrivateOptions.Color = 0xFF00FF00u; // without bForceColor the colour is not written
    EXPECT_EQ(r.ToABCText(), QStringLiteral("$(False,0.00,1.00,False,False,True)"));
    r.PrivateOptions.bForceColor = true;
    // The colour is written as "$" and eight hexadecimal digits. The reader refuses fewer, as the
    // "$FF00" row of the reader test shows.
    EXPECT_EQ(r.ToABCText(), QStringLiteral("$(False,0.00,1.00,False,False,True,True,$FF00FF00)"));
}

// Writer -> reader gives back the record, for every form the writers produce.
TEST_F(VoiceKindTokens, RoundTrips)
{
    // Both fields differ from their defaults, so the options are really written and a lost one
    // makes the records unequal.
    TrecVyx4SymbolControlOptions options;
    options.AWCoef.AWCoef = 2.5f;
    options.HideLevel = shlAll;
    for (int style = 0; style < Vyx4BarlineStyleCount; ++style) {
        // Bit 1 adds the options and bit 2 a volta. Variant 2 has the text "1." and variant 3
        // options with an empty volta, so each style is also tried with a "[" that nothing
        // follows.
        for (int variant = 0; variant < 4; ++variant) {
            TrecVyx4SymbolBarline rec;
            rec.Initialize(TVyx4BarlineStyle(style));
            if (variant & 1)
                rec.ControlOptions = options;
            if (variant & 2)
                rec.FangZi.Initialize(variant == 2 ? QStringLiteral("1.") : QString());
            const QString s = rec.ToABCText();
            TrecVyx4ABCParseInfo_Barline info;
            int32_t end = -1;
            ASSERT_TRUE(ABC_ParseBarline(s, All(s), info, end)) << s.toStdString();
            // Checks that the text was used up. A style whose text begins like another's could
            // otherwise be cut short.
            EXPECT_EQ(end, s.size() - 1) << s.toStdString();
            EXPECT_EQ(info.Value, rec) << s.toStdString();
        }
    }
    for (auto [fenZi, fenMu] : {std::pair{4, 4}, {3, 8}, {0, 4}, {12, 8}, {99, 1}}) {
        for (bool withOptions : {false, true}) {
            TrecVyx4SymbolMeter rec;
            // The scale has to be 1, because the text does not carry it: another scale would be
            // lost and the records would differ.
            rec.Initialize(TrecVyx4Meter::Create(fenZi, fenMu), 1.0f);
            if (withOptions)
                rec.ControlOptions = options;
            const QString s = rec.ToABCText();
            TrecVyx4ABCParseInfo_Meter info;
            int32_t end = -1;
            ASSERT_TRUE(ABC_ParseMeter(s, All(s), info, end)) << s.toStdString();
            EXPECT_EQ(end, s.size() - 1);
            EXPECT_EQ(info.Value, rec) << s.toStdString();
        }
    }
    for (TVyx4SymbolAccompMarkerType t : {sctStart, sctEnd}) {
        TrecVyx4SymbolAccompMarker rec;
        rec.aType = t;
        rec.ControlOptions = options;
        const QString s = rec.ToABCText();
        TrecVyx4ABCParseInfo_AccompMarker info;
        int32_t end = -1;
        ASSERT_TRUE(ABC_ParseAccompMarker(s, All(s), info, end));
        EXPECT_EQ(info.Value, rec) << s.toStdString();
    }
    for (int last = 0; last < 8; ++last) {
        TrecVyx4SymbolReturn rec;
        TrecVyx4SymbolReturnPrivateOptions &o = rec.PrivateOptions;
        // Cases run downwards through the fallthrough, so a higher number sets more: 7 sets all
        // the options, 2 the indent and the horizontal justification, and 0 none, which leaves a
        // bare "$".
        switch (last) { // set the last option of each length, and some before it
        case 7: o.bForceColor = true; o.Color = 0x80123456u; [[fallthrough]];
        case 6: o.bNewSection = true; [[fallthrough]];
        case 5: o.bJustifyVert = true; [[fallthrough]];
        case 4: o.bPageBreak = true; [[fallthrough]];
        case 3: o.ParagraphGapCoef = 1.5f; [[fallthrough]];
        // Negative and with no more than two decimals, so the sign is covered and no rounding gets
        // in the way of comparing the records.
        case 2: o.IndentValue = -2.25f; [[fallthrough]];
        case 1: o.bJustifyHorz = true; break;
        default: break;
        }
        const QString s = rec.ToABCText();
        TrecVyx4ABCParseInfo_Return info;
        int32_t end = -1;
        ASSERT_TRUE(ABC_ParseReturn(s, All(s), info, end));
        EXPECT_EQ(end, s.size() - 1);
        EXPECT_EQ(info.Value, rec) << s.toStdString();
    }
}

// A number just off its default is written rounded; what is written must read back to a
// record that writes the same text again, or every save would change the Return.
TEST_F(VoiceKindTokens, ReturnNumbersNearTheirDefaultWriteBackTheSame)
{
    for (const char *text : {"$(True,2.50,1.0150,1.01,TrX)", "$(True,2.50,1.015)", "$(True,0.009)",
                             "$(True,0.006,1.006,True)", "$(False,0.00,0.985)", "$(True,2.5,1.02)"}) {
        const QString s = QString::fromUtf8(text);
        TrecVyx4ABCParseInfo_Return first;
        int32_t end = -1;
        ASSERT_TRUE(ABC_ParseReturn(s, All(s), first, end)) << text;
        // The first writing may round, so it is not compared with the source text. From here on
        // the text must stay the same: w is read, written again and compared with itself.
        const QString w = first.Value.ToABCText();
        TrecVyx4ABCParseInfo_Return again;
        // A value such as 1.015 is off its default by more than 0.01, but rounding can bring it
        // within that distance. If the option were written once and then dropped, this second
        // round would differ.
        ASSERT_TRUE(ABC_ParseReturn(w, All(w), again, end)) << text;
        EXPECT_EQ(again.Value.ToABCText(), w) << text;
    }
    TrecVyx4SymbolReturn r;
    r.PrivateOptions.bJustifyHorz = true;
    r.PrivateOptions.ParagraphGapCoef = 1.02f; // off its default by more than the tolerance: kept
    // The indent before it is at its default but still written, since the gap is the third option.
    EXPECT_EQ(r.ToABCText(), QStringLiteral("$(True,0.00,1.02)"));
}

// Width coefficients are written with three decimals. One that writes as "0.000" must read
// as unlocked, or the meter written once would write differently the second time.
TEST_F(VoiceKindTokens, WidthCoefficientsWriteBackTheSame)
{
    // A coefficient that rounds to 0.000 counts as not set. Alone it takes the braces with it, and
    // in front of the inner list it takes that list: "1.5(0.0001,2)" leaves "1.500". Further
    // inside it becomes a plain 0 that holds its place.
    const struct {
        const char *text, *written;
    } rows[] = {
        {"2/8{C:0.0002}", "2/8"},
        {"2/8{C:0.0002.000}", "2/8"},
        {"2/8{C:1.23456}", "2/8{C:1.235}"},
        {"2/8{C:2.000}", "2/8{C:2.000}"},
        {"2/8{C:1.5(0.0001,2)}", "2/8{C:1.500}"},
        {"2/8{C:1.5(2,0.0004,1)}", "2/8{C:1.500(2.000,0,1.000,0,0,0,0)}"},
    };
    for (const auto &row : rows) {
        const QString s = QString::fromUtf8(row.text);
        TrecVyx4ABCParseInfo_Meter first;
        int32_t end = -1;
        ASSERT_TRUE(ABC_ParseMeter(s, All(s), first, end)) << row.text;
        const QString w = first.ToABCText();
        // The first writing may change the text, as from 1.23456 to 1.235.
        EXPECT_EQ(w, QString::fromUtf8(row.written)) << row.text;
        TrecVyx4ABCParseInfo_Meter again;
        ASSERT_TRUE(ABC_ParseMeter(w, All(w), again, end)) << row.text;
        // The second writing must not change it any more.
        EXPECT_EQ(again.ToABCText(), w) << row.text;
    }
}

TEST_F(VoiceKindTokens, KeySignatureReader)
{
    // The main key counts the letters from C, so C is 0, E is 2, F is 3 and B is 6. The accidental
    // is -1 for "b" and 1 for "#". Case matters: in "bB" the first letter is the flat and the
    // second the key.
    const struct
    {
        const char *text;
        bool ok;
        int mainKey, accidental;
        bool oneIs;
        int digit, end;
    } rows[] = {
        {"1=C", true, 0, 0, true, 1, 2},
        {"bE", true, 2, -1, false, 1, 1},
        {"C", true, 0, 0, false, 1, 0},
        {"5=#F", true, 3, 1, true, 5, 3},
        {"7=bB,3/4", true, 6, -1, true, 7, 3}, // characters after the letter are not read
        {"1C", false, 0, 0, false, 0, -1},     // a digit without "="
        {"#1=C", false, 0, 0, false, 0, -1},   // an accidental before the digit
        {"8=C", false, 0, 0, false, 0, -1},
        {"c", false, 0, 0, false, 0, -1},      // upper case only
        {"H", false, 0, 0, false, 0, -1},
        {"1=", false, 0, 0, false, 0, -1},
        {"##C", false, 0, 0, false, 0, -1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        const QString s = U(row.text);
        TrecVyx4ABCParseInfo_KeySignature info;
        int32_t end = 99;
        EXPECT_EQ(ABC_ParseKeySignature(s, All(s), info, end), row.ok);
        EXPECT_EQ(end, row.end);
        if (!row.ok) {
            // A refused text must leave no usable key, even if part of it was readable, like the
            // "1=" with no letter after it.
            EXPECT_FALSE(info.KeySignature.IsValid());
            continue;
        }
        EXPECT_EQ(info.Header.aType, pitKey);
        EXPECT_EQ(info.KeySignature.MainKey, row.mainKey);
        EXPECT_EQ(info.KeySignature.Accidental, row.accidental);
        EXPECT_EQ(info.KeySignature.bWithOneIs, row.oneIs);
        // The digit is compared only when "1=" or the like was in the text; the 1 in the other
        // accepted rows goes unchecked.
        if (row.oneIs) {
            EXPECT_EQ(info.KeySignature.DigitWithinOneIs, row.digit);
        }
        // The key's own writer gives the same text.
        EXPECT_EQ(info.KeySignature.ToABCString(false), s.left(row.end + 1));
    }
}

TEST_F(VoiceKindTokens, KeyAndMetersReader)
{
    // The braces may be left out, and so may the key, but at least one item must be read. The end
    // is that of the last good item and leaves out the closing brace: 7 for "{1=C,3/4}" and 3 for
    // "{1=C, x, 3/4}".
    const struct
    {
        const char *text;
        bool ok;
        bool key;
        int meters, end;
    } rows[] = {
        {"{1=C,3/4}", true, true, 1, 7},
        {"{3/4,6/8}", true, false, 2, 7},
        {"{1=C, x, 3/4}", true, true, 0, 3}, // a bad item ends the list
        {"1=G, 2/4 ,3/8", true, true, 2, 12},
        {"bB", true, true, 0, 1},
        {"{x,3/4}", false, false, 0, -1},
        {"{}", false, false, 0, -1},
        {"{3/0}", false, false, 0, -1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        const QString s = U(row.text);
        TrecVyx4ABCParseInfo_KeyAndMeters info;
        int32_t end = 99;
        EXPECT_EQ(ABC_ParseKeyAndMeters(s, All(s), info, end), row.ok);
        EXPECT_EQ(end, row.end);
        // A list of meters alone is accepted with an invalid key, so a caller has to ask the key
        // itself and not rely on the return value.
        EXPECT_EQ(info.KeyAndMeters.Key.IsValid(), row.key);
        EXPECT_EQ(int(info.KeyAndMeters.Meters.size()), row.meters);
        if (row.ok) {
            EXPECT_EQ(info.ABCTextRange.GetEndIndex(), row.end);
            // One item for the key, if there is one, and one for each meter: "1=G, 2/4 ,3/8" gives
            // three.
            EXPECT_EQ(int(info.TokenItems.size()), (row.key ? 1 : 0) + row.meters);
        }
    }
}

TEST_F(VoiceKindTokens, MixedVoiceLineReadsAndWritesBack)
{
    // Covers symbols set apart by blanks and symbols run together, such as "3_4_" and "1|2". A "("
    // standing alone is an accompaniment marker, while "(5" is one note.
    const QString text = Voice("0/4 1 2 | 3_4_ ( 5 6 ) :| |:[1. 1 2 :|: 3/8 (5 6) || \n"
                               "12/8{C:2.000} 1-{C:0,None} |]{C:1.500} [|] :: $(True) 1|2 $");
    TVyx4ABCBuffer b(text);
    const std::vector<QString> want = {
        "0/4", "1", "2", "|", "3_", "4_", "(", "5", "6", ")", ":|", "|:[1.", "1", "2", ":|:", "3/8", "(5",
        "6)", "||", "12/8{C:2.000}", "1-{C:0,None}", "|]{C:1.500}", "[|]", "::", "$(True)", "1", "|", "2", "$"};
    // Runs in step with the texts above: entry i gives the kind of text i, so a new symbol needs
    // an entry in both.
    const TVyx4ABCParseInfoType kinds[] = {
        pitMeter, pitNote, pitNote, pitBarline, pitNote, pitNote, pitAccompMarker, pitNote, pitNote, pitAccompMarker,
        pitBarline, pitBarline, pitNote, pitNote, pitBarline, pitMeter, pitNote, pitNote, pitBarline, pitMeter,
        pitNote, pitBarline, pitBarline, pitBarline, pitReturn, pitNote, pitBarline, pitNote, pitReturn};
    // Must stop the test when it fails, since the loop uses the same index for the buffer and both
    // lists.
    ASSERT_EQ(b.Section_Voice.GetCount(), int(want.size()));
    QString rewritten = b.ABCText();
    // Goes from the last record to the first. A replacement of another length would move the text
    // after it, and the ranges still to be used lie before it.
    for (int i = int(want.size()) - 1; i >= 0; --i) {
        const TrecVyx4ABCParseInfo_VoiceRecord *p = b.Section_Voice.Buffer[size_t(i)].get();
        SCOPED_TRACE(want[size_t(i)].toStdString());
        EXPECT_EQ(b.GetABCTextFromRange(p->Header.ABCTextRange), want[size_t(i)]);
        EXPECT_EQ(p->Header.aType, kinds[i]);
        // Each record written in its own place gives the text unchanged.
        EXPECT_EQ(Written(p), want[size_t(i)]);
        rewritten.replace(p->Header.ABCTextRange.StartIndex, p->Header.ABCTextRange.Length, Written(p));
    }
    // The blanks and line breaks belong to no record, so they are compared here and nowhere else.
    EXPECT_EQ(rewritten, text);
}

TEST_F(VoiceKindTokens, DispatchOrder)
{
    // The meter reader comes before the note reader; a "(" before a pitch is the note's
    // arc start; "||:" leaves its ":" to nobody, so the rest of the token is dropped.
    TVyx4ABCBuffer b(Voice("1/4 (1 ||:1 2"));
    // Four and not five: the "1" behind the stray ":" is lost with the rest of its token, while
    // "2" is a token of its own and is read as usual.
    ASSERT_EQ(b.Section_Voice.GetCount(), 4);
    EXPECT_EQ(b.Section_Voice.Header(0).aType, pitMeter);
    EXPECT_EQ(b.Section_Voice.Header(1).aType, pitNote);
    EXPECT_EQ(b.Section_Voice.Header(2).aType, pitBarline);
    EXPECT_EQ(b.GetABCTextFromRange(b.Section_Voice.Header(2).ABCTextRange), QStringLiteral("||"));
    EXPECT_EQ(b.GetABCTextFromRange(b.Section_Voice.Header(3).ABCTextRange), QStringLiteral("2"));
    // A refused meter is tried as a note: "3/0" gives the note 3 and drops the rest.
    TVyx4ABCBuffer z(Voice("3/0 5"));
    // Dropping "/0" must not reach beyond the blank, so the 5 is still read and makes the second
    // record.
    ASSERT_EQ(z.Section_Voice.GetCount(), 2);
    EXPECT_EQ(z.Section_Voice.Header(0).aType, pitNote);
    EXPECT_EQ(z.GetABCTextFromRange(z.Section_Voice.Header(0).ABCTextRange), QStringLiteral("3"));
}

TEST_F(VoiceKindTokens, NewDocumentHasOneReturn)
{
    // The text of an empty document goes through the same reader as any other, so the Return found
    // here was read from it.
    TVyx4ABCBuffer b(TVyx4ABCBuffer::CreateEmptyDoc());
    ASSERT_EQ(b.Section_Voice.GetCount(), 1);
    EXPECT_EQ(b.Section_Voice.Header(0).aType, pitReturn);
    const auto *r = ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Return>(b.Section_Voice.Buffer[0].get());
    // The cast gives null for another kind of record, so this has to stop the test before the
    // pointer is used.
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->Value.PrivateOptions.IsDefault_All());
}

TEST_F(VoiceKindTokens, CreatorsMakeSymbolsOfValidRecords)
{
    const QString s = QStringLiteral("|:[2.");
    TrecVyx4ABCParseInfo_Barline barline;
    int32_t end = -1;
    ASSERT_TRUE(ABC_ParseBarline(s, All(s), barline, end));
    TVyx4SymbolBarlinePtr bs = ABC_CreateSymbolBarline(&barline);
    ASSERT_TRUE(bs);
    EXPECT_EQ(bs->Style(), blsRepeatStart);
    // The volta has to reach the symbol's attachments, flag and text alike, and not just stay in
    // the record that was read.
    EXPECT_TRUE(bs->ABCAttachmentsInfo().FangZiInfo.bWithFangZi);
    EXPECT_EQ(bs->ABCAttachmentsInfo().FangZiInfo.FangeZiText, QStringLiteral("2."));

    TrecVyx4ABCParseInfo_Meter meter;
    const QString m = QStringLiteral("6/8{C:2.000}");
    ASSERT_TRUE(ABC_ParseMeter(m, All(m), meter, end));
    // Set by hand after reading, because no text can give this scale; it shows that the creator
    // does not take it over.
    meter.Value.Scale = 3.0f;
    TVyx4SymbolMeterPtr ms = ABC_CreateSymbolMeter(&meter);
    ASSERT_TRUE(ms);
    EXPECT_EQ(ms->SymbolRec.Scale, 1.0f); // made from a token always at scale 1
    EXPECT_EQ(ms->Meter().FenMu, 8);
    // The "{C:2.000}" in the text is what locks the width.
    EXPECT_TRUE(ms->AWCoefIsLocked());
    // Through a const reference only a const member can be called, so this checks that the options
    // can be read from a symbol that may not be changed.
    const TVyx4SymbolMeter &constMeter = *ms;
    EXPECT_FLOAT_EQ(constMeter.GetControlOptionsPtr()->AWCoef.AWCoef, 2.0f);

    TrecVyx4ABCParseInfo_AccompMarker marker;
    const QString a = QStringLiteral(")");
    ASSERT_TRUE(ABC_ParseAccompMarker(a, All(a), marker, end));
    TVyx4SymbolAccompMarkerPtr as = ABC_CreateSymbolAccompMarker(&marker);
    ASSERT_TRUE(as);
    EXPECT_TRUE(as->IsEnd());

    TrecVyx4ABCParseInfo_Return ret;
    // The new section is the sixth option, so the five before it are spelled out with their
    // defaults.
    const QString r = QStringLiteral("$(False,0.00,1.00,False,False,True)");
    ASSERT_TRUE(ABC_ParseReturn(r, All(r), ret, end));
    TVyx4SymbolReturnPtr rs = ABC_CreateSymbolReturn(&ret);
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->IsNewSection());

    // Invalid records make nothing.
    EXPECT_FALSE(ABC_CreateSymbolBarline(nullptr));
    // A record that no reader has filled counts as invalid. The creators have to test for this
    // themselves and return an empty pointer, not a symbol made of default values.
    TrecVyx4ABCParseInfo_Meter invalidMeter;
    EXPECT_FALSE(ABC_CreateSymbolMeter(&invalidMeter));
    TrecVyx4ABCParseInfo_AccompMarker invalidMarker;
    EXPECT_FALSE(ABC_CreateSymbolAccompMarker(&invalidMarker));
    TrecVyx4ABCParseInfo_Return invalidReturn;
    EXPECT_FALSE(ABC_CreateSymbolReturn(&invalidReturn));
}

} // namespace
