// The ".Options" section: reading item lines, applying them to the document options, and
// writing them back.
#include "core/Vyx4.Basic.DocOptions.h"
#include "support/GlobalState.h"
#include "support/ScoreText.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SectionOptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using kvtest::T;

// Option lines are tried in three directions: text parsed into an item record, values applied to
// the document options, and a record written back as text. Parse hands one line straight to the
// item parser, while Applied wraps the line in a section and goes through a TVyx4ABCBuffer. Both
// can reach the options behind DocOptions(), which are shared state, so they are set back to
// defaults wherever an earlier value would disturb a later check. The last case goes on to edit a
// section by replacement and compares the resulting text.
class SectionOptionsTest : public kvtest::GlobalStateTest
{
};

// A true result means the line was recognised as an item, not that its values were accepted. With
// bParseOnly left at true only the record is filled; false lets an accepted line reach the
// document options too. The parser's end position is dropped here.
bool Parse(const char *ALine, TrecVyx4ABCParseInfo_OptionItem &AItem, bool bParseOnly = true)
{
    // The range below is measured on this QString, so it counts UTF-16 units and not the bytes of
    // ALine.
    const QString s = QString::fromUtf8(ALine);
    int32_t end = -1;
    return ABC_ParseOptionItem(s, TQvRange::Create(0, int32_t(s.size())), AItem, bParseOnly, end);
}

// Applies a one-line ".Options" section to fresh defaults.
TrecVyx4DocOptions Applied(const char *ALine)
{
    // The section changes only what its items name, so without this reset the result would depend
    // on what ran before.
    DocOptions().SetToDefault();
    TVyx4ABCBuffer b(QStringLiteral(".Options\r") + QString::fromUtf8(ALine));
    b.UpdateOptions();
    // The copy has to be taken before the second reset, which would wipe the values just applied.
    TrecVyx4DocOptions r = DocOptions();
    DocOptions().SetToDefault();
    return r;
}

} // namespace

// Each case builds two option records, one from defaults plus Change and one by applying the line,
// then compares them item by item. Comparing the other kinds too catches a line that spills into a
// neighbouring item. The writers round, so a difference smaller than the written decimals goes
// unnoticed.
TEST_F(SectionOptionsTest, EachItemChangesExactlyItsField)
{
    struct Case
    {
        const char *Line;
        std::function<void(TrecVyx4DocOptions &)> Change; // nullptr: nothing changes
    };
    // Item names match in either case, as "paper" shows. One refused value drops the whole line:
    // "Paper = 200, 280, -1" changes nothing, although 200 and 280 are accepted in the line with
    // six good values.
    const Case cases[] = {
        {"paper = 200", [](TrecVyx4DocOptions &o) { o.Param_Paper.Width = 200.0f; }},
        {"Paper = 5", nullptr},
        {"Paper = 200, 280, 10, 11, 12, 13",
         [](TrecVyx4DocOptions &o) { o.Param_Paper.Initialize(200, 280, 10, 11, 12, 13); }},
        {"Paper = 200, 280, -1", nullptr},
        {"Digit = 1, 4, 0.7, 99",
         [](TrecVyx4DocOptions &o) {
             // The item takes three values, so the surplus 99 is ignored and does not refuse the
             // line.
             o.Param_MainDigit.Face = dfFace1;
             o.Param_MainDigit.Height = 4.0f;
             o.Param_MainDigit.WHRatio = 0.7f;
         }},
        {"Digit = 9", nullptr},  // no such face
        {"Digit = -1", nullptr},
        {"HorzSpacing_AW = 8th, 2", [](TrecVyx4DocOptions &o) {
             // The next case, "8TH, 2", is still accepted but moves only the coefficient and
             // leaves RefDuration at its default. A coefficient of 6 is refused, and then nothing
             // of the line is applied.
             o.Param_HorzSpacing_AW.RefDuration = sd8th;
             o.Param_HorzSpacing_AW.RefAWCoef = 2.0f;
         }},
        {"HorzSpacing_AW = 8TH, 2", [](TrecVyx4DocOptions &o) { o.Param_HorzSpacing_AW.RefAWCoef = 2.0f; }},
        {"HorzSpacing_AW = 8th, 6", nullptr},
        {"HorzSpacing_Gap = 0.5, 1, 0.7, 1, 0.5, false",
         [](TrecVyx4DocOptions &o) {
             // Only the first and sixth values are set here because the four between them, 1, 0.7,
             // 1 and 0.5, repeat the defaults. Changing one of those defaults breaks this case.
             o.Param_HorzSpacing_Gap.Note_Note = 0.5f;
             o.Param_HorzSpacing_Gap.bNoteBarlineGapIsFixed = false;
         }},
        {"VertSpacing = 1, -0.5", [](TrecVyx4DocOptions &o) { o.Param_VertSpacing.GapCoef_Score_Lyric = -0.5f; }},
        {"FitFactor = 2, false, 2, 1", [](TrecVyx4DocOptions &o) {
             // The third and fourth values repeat defaults, the final 1 being read as true. They
             // cannot be left out: with three values the line changes nothing.
             o.Param_FitFactor.MaxFactorForFitWidth = 2.0f;
             o.Param_FitFactor.bFitWidthForLastLine = false;
         }},
        {"FitFactor = 2, false, 2", nullptr},
        {"Arc = 2", [](TrecVyx4DocOptions &o) { o.Param_Arc.DefaultShape = assFlatFill; }},
        {"Arc = 4", nullptr},
        {"Arc = 1, -1", nullptr},
        {"Arc = 0, 1, 30", [](TrecVyx4DocOptions &o) {
             // The shape is given by number: 2 selects assFlatFill, 4 is out of range, and the 0
             // here keeps the default. A bad second value, as in "Arc = 1, -1", also discards the
             // good shape before it.
             o.Param_Arc.CaseForConvertToFlat = cfactfWrap;
             o.Param_Arc.MaxLengthForConvertToFlat = 30.0f;
         }},
        {"Accomp = subStyleSmallSize, true", [](TrecVyx4DocOptions &o) {
             o.Param_Accomp.NoteSubStyle = nssSmallSize;
             o.Param_Accomp.bAccompMarkerBreakUnderline = true;
         }},
        {"Chord = SubStyleBig", nullptr},
        {"Chord = SubStyleGrace, False, 0.3, True, 0.5, 2, 1", [](TrecVyx4DocOptions &o) {
             // Switches may be words or digits: False and True are read here, and the closing 1
             // turns bEnableSamePitch on.
             o.Param_Chord.NoteSubStyle = nssGrace;
             o.Param_Chord.bUseCommonRightDuration = false;
             o.Param_Chord.CommonRightDurationPosYCoef = 0.3f;
             o.Param_Chord.NoteSpacing.bGapMode = true;
             o.Param_Chord.NoteSpacing.SpacingCoef_GapMode = 0.5f;
             o.Param_Chord.NoteSpacing.SpacingCoef_NonGapMode = 2.0f;
             o.Param_Chord.bEnableSamePitch = true;
         }},
        {"DrumChar = 0.1, 0.2, 0.3, 0.4, 2", [](TrecVyx4DocOptions &o) {
             // Two offset pairs come first and the scale last. With only the four offsets the
             // options stay as they were.
             o.Param_DrumPitchChar.ExternalFont_OffsetCoef = {0.1f, 0.2f};
             o.Param_DrumPitchChar.CoreFont_OffsetCoef = {0.3f, 0.4f};
             o.Param_DrumPitchChar.CoreFont_Scale = 2.0f;
         }},
        {"DrumChar = 0.1, 0.2, 0.3, 0.4", nullptr},
        {"Lyric = false, 1, 2, 7", [](TrecVyx4DocOptions &o) {
             // The closing 7 names no compress type, yet the three values before it are applied
             // and CompressType keeps its default. The following line shows 2 selecting
             // lctCompressY.
             o.Param_Lyric.bCompressBiaoDian = false;
             o.Param_Lyric.GapBetweenLyrics = 1.0f;
             o.Param_Lyric.GapBetweenEnglishLyrics = 2.0f;
         }},
        {"Lyric = true, 0, 1, 2", [](TrecVyx4DocOptions &o) { o.Param_Lyric.CompressType = lctCompressY; }},
        {"Lyric = true, 0", nullptr},
        {"SpecialMeter = 0", [](TrecVyx4DocOptions &o) { o.Param_SpecialMeter.bUCDVIs4thDotForMeter38 = false; }},
        {"Paper extra words = 300", [](TrecVyx4DocOptions &o) { o.Param_Paper.Width = 300.0f; }},
        {"PaperX = 300", nullptr},
        {"Paper 300", nullptr},
    };
    // The last three cases fix how a name ends: further words after a space are tolerated before
    // the "=", a letter joined to the name is not, and without "=" nothing is applied.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Line);
        // This record comes from the default constructor while Applied starts from SetToDefault,
        // so the comparison also needs those two to agree.
        TrecVyx4DocOptions expected;
        if (c.Change)
            c.Change(expected);
        const TrecVyx4DocOptions got = Applied(c.Line);
        // Every item's whole text stands for its record: compare through the writers.
        EXPECT_EQ(DataToText_Option_Paper(got.Param_Paper), DataToText_Option_Paper(expected.Param_Paper));
        EXPECT_EQ(DataToText_Option_Digit(got.Param_MainDigit), DataToText_Option_Digit(expected.Param_MainDigit));
        EXPECT_EQ(DataToText_Option_HorzSpacing_AW(got.Param_HorzSpacing_AW),
                  DataToText_Option_HorzSpacing_AW(expected.Param_HorzSpacing_AW));
        EXPECT_EQ(DataToText_Option_HorzSpacing_Gap(got.Param_HorzSpacing_Gap),
                  DataToText_Option_HorzSpacing_Gap(expected.Param_HorzSpacing_Gap));
        EXPECT_EQ(DataToText_Option_VertSpacing(got.Param_VertSpacing),
                  DataToText_Option_VertSpacing(expected.Param_VertSpacing));
        EXPECT_EQ(DataToText_Option_FitFactor(got.Param_FitFactor), DataToText_Option_FitFactor(expected.Param_FitFactor));
        EXPECT_EQ(DataToText_Option_Arc(got.Param_Arc), DataToText_Option_Arc(expected.Param_Arc));
        EXPECT_EQ(DataToText_Option_Accomp(got.Param_Accomp), DataToText_Option_Accomp(expected.Param_Accomp));
        EXPECT_EQ(DataToText_Option_Chord(got.Param_Chord), DataToText_Option_Chord(expected.Param_Chord));
        EXPECT_EQ(DataToText_Option_DrumPitchChar(got.Param_DrumPitchChar),
                  DataToText_Option_DrumPitchChar(expected.Param_DrumPitchChar));
        EXPECT_EQ(DataToText_Option_Lyric(got.Param_Lyric), DataToText_Option_Lyric(expected.Param_Lyric));
        EXPECT_EQ(DataToText_Option_SpecialMeter(got.Param_SpecialMeter),
                  DataToText_Option_SpecialMeter(expected.Param_SpecialMeter));
    }
}

TEST_F(SectionOptionsTest, ItemLinesAndParseOnly)
{
    TrecVyx4ABCParseInfo_OptionItem item;
    // A rejected value keeps the item line, and the values before it stay in the record.
    ASSERT_TRUE(Parse("Paper = 200, 5", item, false));
    // The record and the options part ways here: the 5 is refused, so the record holds the width
    // of 200 while the options keep their default of 210.
    EXPECT_EQ(item.ItemType, soitPaper);
    EXPECT_FLOAT_EQ(item.Param_Paper.Width, 200.0f);
    EXPECT_FLOAT_EQ(DocOptions().Param_Paper.Width, 210.0f);
    // Both ends are inclusive: "Paper = 200" has eleven characters, 0 to 10. The refused ", 5"
    // lies outside the item's range.
    EXPECT_EQ(item.Header.ABCTextRange, TQvRange::Create2(0, 10)); // "Paper = 200"

    // Parse-only never touches the document options.
    ASSERT_TRUE(Parse("Paper = 200", item, true));
    EXPECT_FLOAT_EQ(DocOptions().Param_Paper.Width, 210.0f);
    ASSERT_TRUE(Parse("Paper = 200", item, false));
    EXPECT_FLOAT_EQ(DocOptions().Param_Paper.Width, 200.0f);

    // Too few values are handled per kind: FitFactor with three is no item at all, while DrumChar
    // with four is an item whose values are refused.
    EXPECT_FALSE(Parse("FitFactor = 1, true, 1", item));
    EXPECT_TRUE(Parse("DrumChar = 1, 1, 1, 1", item));
    EXPECT_FALSE(Parse("Paper =", item));
    EXPECT_FALSE(Parse("Nothing = 1", item));
    EXPECT_FALSE(Parse("", item));

    // In the section: both "Paper" lines are read and the later one decides.
    DocOptions().SetToDefault();
    TVyx4ABCBuffer b(T(".Options|Paper = 200|FitFactor = 1|Paper = 250 // later|.Voice|1"));
    // Two and not three, because "FitFactor = 1" lacks values and is not taken as an item.
    EXPECT_EQ(b.Section_Options.GetCount(), 2);
    b.UpdateOptions();
    EXPECT_FLOAT_EQ(DocOptions().Param_Paper.Width, 250.0f);

    // Items whose values are refused still stand in the section; they change nothing.
    DocOptions().SetToDefault();
    TVyx4ABCBuffer refused(T(".Options|Paper = 5|DrumChar = 1, 1, 1, 1|.Voice|1"));
    ASSERT_EQ(refused.Section_Options.GetCount(), 2);
    EXPECT_EQ(refused.Section_Options.Buffer[1].ItemType, soitDrumPitchChar);
    refused.UpdateOptions();
    EXPECT_FLOAT_EQ(DocOptions().Param_Paper.Width, 210.0f);
    EXPECT_FLOAT_EQ(DocOptions().Param_DrumPitchChar.CoreFont_Scale, 1.0f);
}

// Two styles of writer are pinned down. Paper and Arc give empty text at their defaults and
// otherwise stop after the last group that differs; Digit, Lyric and Chord write their values even
// when nothing has changed.
TEST_F(SectionOptionsTest, WritersOmitDefaultsAndReadBack)
{
    TrecVyx4ABCParseInfo_OptionItem item;
    item.Initialize_Paper();
    EXPECT_EQ(item.ToABCText(), QString());
    item.Param_Paper.Width = 200.4f;
    // Widths are written as whole numbers, so 200.4 becomes 200. The unchanged 297 is written
    // along with the width.
    EXPECT_EQ(item.ToABCText(), QStringLiteral("Paper = 200, 297"));
    item.Param_Paper.MarginTop = 15.0f;
    // One changed margin brings in the other three, since values are told apart only by their
    // position.
    EXPECT_EQ(item.ToABCText(), QStringLiteral("Paper = 200, 297, 20, 20, 15, 20"));

    item.Initialize_Arc();
    EXPECT_EQ(item.ToABCText(), QString());
    item.Param_Arc.DefaultShape = assFlatStroke;
    EXPECT_EQ(item.ToABCText(), QStringLiteral("Arc = 3"));
    item.Param_Arc.MaxLengthForConvertToFlat = 25.0f;
    // The 4 is an unchanged default, written only because the length after it must stay in third
    // place.
    EXPECT_EQ(item.ToABCText(), QStringLiteral("Arc = 3, 4, 25.0"));
    item.Param_Arc.GapCoefY_Arcs = 0.5f;
    EXPECT_EQ(item.ToABCText(), QStringLiteral("Arc = 3, 4, 25.0, 0.40, 0.50"));

    item.Initialize_Digit();
    EXPECT_EQ(item.ToABCText(), QStringLiteral("Digit = 0, 3.00, 0.80"));
    item.Initialize_Lyric();
    EXPECT_EQ(item.ToABCText(), QStringLiteral("Lyric = True, 0.0, 1.0, 0"));
    item.Initialize_Chord();
    EXPECT_EQ(item.ToABCText(), QStringLiteral("Chord = SubStyleZip, True, 0.50, False, 0.40, 1.70, False"));

    // Every kind, written from changed values, reads back to the same text; the advance
    // width table is split into its eight values again.
    TrecVyx4ABCParseInfo_OptionItem w;
    w.Initialize_HorzSpacing_AW();
    w.Param_HorzSpacing_AW.RefDuration = sd4th;
    w.Param_HorzSpacing_AW.bUseAWCoefTable = true;
    w.Param_HorzSpacing_AW.AWCoefTable[7] = 9.5f;
    const QString aw = w.ToABCText();
    ASSERT_TRUE(Parse(aw.toUtf8().constData(), item));
    // The eight table entries count singly, which leaves four ranges for the item's other values.
    EXPECT_EQ(item.ValueRanges.size(), 12u);
    EXPECT_EQ(item.ToABCText(), aw);
    EXPECT_FLOAT_EQ(item.Param_HorzSpacing_AW.AWCoefTable[7], 9.5f);

    // These lines must be spelled exactly as the writers do, because the comparison is on text:
    // "Digit = 3, 3.5, 0.75" would come back with 3.50.
    const char *lines[] = {"HorzSpacing_Gap = 0.100, 1.000, 0.700, 1.000, 0.500, False, True, True",
                           "VertSpacing = 1.50, 0.30, 0.20, 2.00",
                           "FitFactor = 3.00, False, 2.00, True",
                           "Accomp = SubStyleItalicGrace, True",
                           "DrumChar = 0.00, -0.10, 0.25, 0.00, 1.00",
                           "SpecialMeter = False",
                           "Digit = 3, 3.50, 0.75"};
    for (const char *line : lines) {
        SCOPED_TRACE(line);
        // The same record is reused for each kind, so values or a kind left from the line before
        // would show up in the written text.
        ASSERT_TRUE(Parse(line, item));
        EXPECT_EQ(item.ToABCText(), QString::fromUtf8(line));
    }
}

// Editing swaps the item's text as a unit: the old height of 300 gives way to the new record's 297
// and is not merged in. The line's comment lies outside the item and survives, and the second
// "Paper" line is left alone. The first line is found although its width of 5 is a refused value.
TEST_F(SectionOptionsTest, EditReplacesTheFirstItemOfItsKindWhole)
{
    TVyx4ABCBuffer b(T(".Options|Paper = 5, 300 // first|Paper = 250|.Voice|1"));
    TrecVyx4ABCParseInfo_OptionItem item;
    item.Initialize_Paper();
    item.Param_Paper.Width = 220.0f;
    // The call only describes a replacement; the text changes when the list is applied to the copy
    // in s.
    const TrecVyx4ABCTextReplaceItem edit = b.SectionOptions_EditItem(item);
    QString s = b.ABCText();
    TVyx4ABCTextReplaceItems list;
    ABC_TextReplaceItems_Add(list, edit);
    ABC_TextReplaceItems_Apply(s, list);
    EXPECT_EQ(s, T(".Options|Paper = 220, 297 // first|Paper = 250|.Voice|1"));

    // A kind not present yet gets a line of its own.
    TVyx4ABCBuffer c(T(".Options|Paper = 250|.Voice|1"));
    item.Initialize_Lyric();
    item.Param_Lyric.CompressType = lctCompressX;
    // The earlier edit was positioned for the text of b, so it must be gone before the list is
    // applied to the text of c.
    list.clear();
    ABC_TextReplaceItems_Add(list, c.SectionOptions_EditItem(item));
    s = c.ABCText();
    ABC_TextReplaceItems_Apply(s, list);
    EXPECT_EQ(s, T(".Options|Paper = 250|Lyric = True, 0.0, 1.0, 1|.Voice|1"));
}
