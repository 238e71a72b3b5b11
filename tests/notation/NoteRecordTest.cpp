/*
 * Checks what a note token parses to, the text it is written back as, and the geometry worked out
 * from it. Pure runs the scanner for a single digit with its marks, while Note runs the parser for
 * a whole symbol, with its chord, grace group and control options. Spacing and offsets are stored
 * in the record when it is parsed or set to its defaults, so a test that changes DocOptions() does
 * so before it creates the record. Expected places are taken from the digit's centre and baseline,
 * with y growing downwards.
 */
#include "notation/Vyx4.Basic.PureNote.h"
#include "notation/Vyx4.Symbol.Note.h"
#include "notation/Vyx4.ABC.SymbolNote.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "support/GeomExpect.h"
#include "support/GlobalState.h"

#include <gtest/gtest.h>

namespace {

// Hand-worked values have at most three decimals, so a thousandth is enough to absorb float
// rounding.
constexpr float kNoteRecTol = 1e-3f;

using kvtest::ExpectRect;

// The scanner returns the index of the last character it used, not the one after it. Comparing
// that with size - 1 proves that the whole token was read: 5__ must end at 2.
TrecVyx4PureNote Pure(const char16_t *token)
{
    TrecVyx4PureNote n;
    const QString t = QString::fromUtf16(token);
    int32_t e = -1;
    EXPECT_TRUE(ABC_ScanTextElement_PureNote(t, TQvRange::Create(0, int32_t(t.size())), n, e)) << t.toStdString();
    EXPECT_EQ(e, t.size() - 1) << t.toStdString();
    return n;
}

// EXPECT_TRUE does not stop the test, so after a failed parse the record is returned as the parser
// left it and later checks may fail too.
TrecVyx4SymbolNote Note(const char16_t *token)
{
    TrecVyx4SymbolNote n;
    EXPECT_TRUE(ABC_ParseNoteToSymbolRec(QString::fromUtf16(token), n));
    return n;
}

class PureNoteTest : public kvtest::GlobalStateTest
{};

TEST_F(PureNoteTest, DefaultDigitIs24By30)
{
    const TGPSizeF s = Pure(u"5").GetDigitSize();
    EXPECT_NEAR(s.Width, 2.4f, kNoteRecTol);
    EXPECT_NEAR(s.Height, 3.0f, kNoteRecTol);
}

// Bounds worked by hand for the default style: W 2.4, H 3.0; right dot 0.75 wide at
// 0.9 W right of the centre and 0.4 H up; right lines 1.92 by 0.45 at every 1.0 W on the
// digit's middle; underlines 1.92 by 0.21 from 0.25 H below the baseline, 0.6 apart;
// octave dots 0.75 wide, the first 0.9 above the top or 0.81 below the baseline (0.75
// below the last underline), 0.99 apart; accidental 0.6 H high at (-0.6 W, -0.8 H).
TEST_F(PureNoteTest, BoundsTable)
{
    // A plain digit runs from -1.2 to 1.2 and from -3.0 to 0. For 5__ the second underline is
    // centred at 0.75 + 0.6 = 1.35 and ends at 1.455, which makes the whole 4.455 high. For 5gg
    // the second dot adds 0.99 to the 4.275 of 5g.
    const struct
    {
        const char16_t *token;
        float x, y, w, h;
    } rows[] = {
        {u"5", -1.2f, -3.0f, 2.4f, 3.0f},
        {u"5.", -1.2f, -3.0f, 3.735f, 3.0f},       // right edge 2.16 + 0.375
        {u"5..", -1.2f, -3.0f, 5.007f, 3.0f},      // second dot 0.53 W further
        {u"5-", -1.2f, -3.0f, 4.56f, 3.0f},        // 2.4 + 0.96
        {u"5---", -1.2f, -3.0f, 9.36f, 3.0f},      // third line at 7.2
        {u"5_", -1.2f, -3.0f, 2.4f, 3.855f},       // 0.75 + 0.105
        {u"5__", -1.2f, -3.0f, 2.4f, 4.455f},
        {u"5g", -1.2f, -4.275f, 2.4f, 4.275f},     // -(0.375 + 3 + 0.9)
        {u"5gg", -1.2f, -5.265f, 2.4f, 5.265f},
        {u"5d", -1.2f, -3.0f, 2.4f, 4.185f},       // 0.375 + 0.81
        {u"5d_", -1.2f, -3.0f, 2.4f, 5.025f},      // 0.375 + 0.9 below the underline at 0.75
        {u"#5", 0, 0, 0, 0}, // worked from the document's accidental size below
    };
    const float accHeight = 3.0f * DocOptions().Accidental_HeightCoef;
    const float accWidth = accHeight * DocOptions().Accidental_WHRatio;
    for (const auto &r : rows) {
        SCOPED_TRACE(QString::fromUtf16(r.token).toStdString());
        TrecVyx4PureNote n = Pure(r.token);
        TGPRectF b;
        n.GetBounds(false, false, b);
        // The accidental's right edge is at -0.6 x 2.4 = -1.44 and its centre at -0.8 x 3.0 =
        // -2.4. The top is the higher of the digit's and the accidental's, and the row's zeros are
        // never compared.
        if (n.WithAccidental()) {
            EXPECT_NEAR(b.X, -1.44f - accWidth, kNoteRecTol);
            EXPECT_NEAR(b.GetRight(), 1.2f, kNoteRecTol);
            EXPECT_NEAR(b.Y, std::min(-3.0f, -2.4f - accHeight / 2.0f), kNoteRecTol);
            continue;
        }
        ExpectRect(b, r.x, r.y, r.w, r.h);
    }
}

TEST_F(PureNoteTest, MarkRectangles)
{
    TGPRectF r;
    Pure(u"5_").GetBounds_Underline(0, r);
    // Centred at 0.75 and 0.21 thick, the underline starts at 0.75 - 0.105 = 0.645.
    ExpectRect(r, -0.96f, 0.645f, 1.92f, 0.21f);
    Pure(u"5_").GetBounds_Underline(1, r);
    // An index past the marks the note has gives an empty rectangle, which also replaces what the
    // previous call left in r.
    ExpectRect(r, 0, 0, 0, 0);
    Pure(u"5-").GetBounds_RightLine(0, r);
    // The first line is centred one digit width out, so it starts at 2.4 - 0.96 = 1.44. Its middle
    // is the digit's, -1.5, which puts its top at -1.725.
    ExpectRect(r, 1.44f, -1.725f, 1.92f, 0.45f);
    Pure(u"5-").GetBounds_RightLine(1, r);
    ExpectRect(r, 0, 0, 0, 0);
    Pure(u"5.").GetBounds_RightDot(0, r);
    // The dot's centre is 0.9 x 2.4 = 2.16 to the right and 1.2 up; half its size, 0.375, comes
    // off both.
    ExpectRect(r, 1.785f, -1.575f, 0.75f, 0.75f);
    // An eighth with a dot: the underline reaches under the dot.
    Pure(u"5_.").GetBounds_Underline(0, r);
    EXPECT_NEAR(r.GetRight(), 2.535f, kNoteRecTol);
    // The first underline's top, one step down to the second, and the second's thickness: 1.455.
    // Without underlines the bottom is the baseline, 0.
    EXPECT_NEAR(Pure(u"5__").GetUnderlineBottom(), 0.645f + 0.6f + 0.21f, kNoteRecTol);
    EXPECT_EQ(Pure(u"5").GetUnderlineBottom(), 0.0f);

    const TrecVyx4PureNote half = Pure(u"5--");
    // Indices count from 0, so 1 is the second line, at 2 x 2.4 = 4.8. Indices 7 and -1 give 0
    // instead of failing.
    EXPECT_NEAR(half.GetRightLinePosX(1), 4.8f, kNoteRecTol);
    EXPECT_EQ(half.GetRightLinePosX(7), 0.0f);
    EXPECT_EQ(half.GetRightLinePosX(-1), 0.0f);
    EXPECT_EQ(half.Options.GetRightLinePosCoefX_Center(7), 0.0f);
}

TEST_F(PureNoteTest, DurationResetsSpacingButKeepsStyle)
{
    TrecVyx4PureNote n = Pure(u"5-");
    // A value that neither duration uses, so the loops below show that every coefficient was
    // rewritten: 0.9 for a dot, 1.0 for a line. The sub style set in between must survive.
    n.Options.RightLineSpacingCoefArray.fill(0.3f);
    n.SetSubStyle(nssSmallSize);
    n.SetDuration(sd4thDot);
    for (float c : n.Options.RightLineSpacingCoefArray)
        EXPECT_FLOAT_EQ(c, 0.9f);
    EXPECT_EQ(n.Options.StyleIndex.SubStyle, nssSmallSize);
    n.SetDuration(sd2th);
    for (float c : n.Options.RightLineSpacingCoefArray)
        EXPECT_FLOAT_EQ(c, 1.0f);

    TRightLineSpacingCoefArray a;
    a.fill(9);
    // An advance width of 3 digit widths is split among the digit and its two lines, 3 / (2 + 1) =
    // 1. With no lines the whole array is cleared to 0, not set to 3.
    RightLineSpacingCoefArray_MakeEven(2, a, 3.0f);
    for (float c : a)
        EXPECT_FLOAT_EQ(c, 1.0f);
    RightLineSpacingCoefArray_MakeEven(0, a, 3.0f);
    for (float c : a)
        EXPECT_FLOAT_EQ(c, 0.0f);
}

class NoteRecordTest : public kvtest::GlobalStateTest
{};

TEST_F(NoteRecordTest, FromTokenToRecord)
{
    // The outer parentheses do not become part of the record, so the text below comes back without
    // them. Grace pitches keep their written order, 21, unlike those of a chord.
    TrecVyx4SymbolNote n = Note(u"({21}3_{C:1.500})");
    EXPECT_EQ(n.GetDuration(), sd8th);
    EXPECT_EQ(n.GetMainNotePitch().ToABCText(), QStringLiteral("3"));
    EXPECT_FALSE(n.IsChord());
    EXPECT_EQ(Pitches_ToABCText(n.GetGracePitches()), QStringLiteral("21"));
    EXPECT_FALSE(n.GraceNote.Options.bRight);
    EXPECT_FLOAT_EQ(n.ControlOptions.AWCoef.AWCoef, 1.5f);
    EXPECT_EQ(n.ToABCText(), QStringLiteral("{21}3_{C:1.500}"));

    // A chord is sorted; the main pitch is its lowest.
    n = Note(u"[5g13]--");
    EXPECT_TRUE(n.IsChord());
    EXPECT_EQ(Pitches_ToABCText(n.ChordNote.Pitches), QStringLiteral("135g"));
    EXPECT_EQ(n.GetMainNotePitch().ToABCText(), QStringLiteral("1"));
    EXPECT_EQ(n.GetDuration(), sd2thDot);
    // Spacing is kept for each pair of neighbouring pitches, so three pitches have two
    // coefficients.
    ASSERT_EQ(n.ChordNote.Options.NoteSpacingCoefArray.size(), 2u);
    for (float c : n.ChordNote.Options.NoteSpacingCoefArray)
        EXPECT_FLOAT_EQ(c, 1.7f);
    EXPECT_EQ(n.ToABCText(), QStringLiteral("[135g]--"));

    // A one-pitch chord is a plain note.
    n = Note(u"[6]");
    EXPECT_FALSE(n.IsChord());
    EXPECT_EQ(n.ToABCText(), QStringLiteral("6"));

    // Grace notes on both sides: the group before the note wins; notes written only
    // after the ";" follow the note.
    n = Note(u"{1;2}3");
    EXPECT_EQ(Pitches_ToABCText(n.GetGracePitches()), QStringLiteral("1"));
    EXPECT_FALSE(n.GraceNote.Options.bRight);
    n = Note(u"{;2}3");
    EXPECT_EQ(Pitches_ToABCText(n.GetGracePitches()), QStringLiteral("2"));
    EXPECT_TRUE(n.GraceNote.Options.bRight);
    EXPECT_EQ(n.ToABCText(), QStringLiteral("{;2}3"));
    // A group written behind the note means the same as one after the semicolon, and is written
    // back in that form.
    n = Note(u"3{2}");
    EXPECT_TRUE(n.GraceNote.Options.bRight);
    EXPECT_EQ(n.ToABCText(), QStringLiteral("{;2}3"));

    TrecVyx4SymbolNote untouched = Note(u"7");
    EXPECT_FALSE(ABC_ParseNoteToSymbolRec(QStringLiteral("'7"), untouched));
    EXPECT_EQ(untouched.GetDigit(), Digit7);
}

// Record -> text -> record gives the same record for every note form.
TEST_F(NoteRecordTest, RecordTextRoundTrip)
{
    // Each token must already be in the form ToABCText writes, because the text is compared with
    // the token itself. A chord has to be sorted, for example, and 3{2} would fail here since it
    // comes back as {;2}3.
    const char16_t *tokens[] = {
        u"1", u"0", u"#4g_.", u"b7d--", u"[135]---", u"[1b3#5g]__.", u"X\u9F13", u"x\\x0041", u"X",
        u"{21}3_{C:1.500}", u"{;2}5", u"{#1b2}0", u"1{C:0,None}", u"5{C:2.000,DigitExclude2,Unconnect}",
        u"5--{C:1.000(0.500,0.500,0.500,0,0,0,0)}", u"[1X\u9F13]", u"1ggg____", u"7ddd...",
    };
    for (const char16_t *tok : tokens) {
        const QString t = QString::fromUtf16(tok);
        SCOPED_TRACE(t.toStdString());
        TrecVyx4SymbolNote a;
        // ASSERT_TRUE leaves the whole test, so a token that does not parse also keeps the ones
        // after it from being tried.
        ASSERT_TRUE(ABC_ParseNoteToSymbolRec(t, a));
        EXPECT_EQ(a.ToABCText(), t);
        TrecVyx4SymbolNote b;
        ASSERT_TRUE(ABC_ParseNoteToSymbolRec(a.ToABCText(), b));
        EXPECT_TRUE(a.MainNote == b.MainNote);
        EXPECT_EQ(Pitches_ToABCText(a.ChordNote.Pitches), Pitches_ToABCText(b.ChordNote.Pitches));
        EXPECT_EQ(a.ChordNote.Options, b.ChordNote.Options);
        EXPECT_EQ(Pitches_ToABCText(a.GraceNote.Pitches), Pitches_ToABCText(b.GraceNote.Pitches));
        EXPECT_EQ(a.GraceNote.Options, b.GraceNote.Options);
        EXPECT_EQ(a.ControlOptions, b.ControlOptions);
    }
}

TEST_F(NoteRecordTest, Defaults)
{
    // SetToDefault copies these options into the record, so they have to be changed before it
    // runs.
    DocOptions().Param_Chord.bUseCommonRightDuration = false;
    DocOptions().Param_HorzSpacing_Gap.bCompactGraceAndAccidentalGapX = true;
    TrecVyx4SymbolNote n;
    n.SetToDefault();
    EXPECT_FALSE(n.ChordNote.Options.bUseCommonRightDuration);
    // A plain note keeps this value too, as 5- does in CommonRightMarksOffset; a parsed chord gets
    // its own.
    EXPECT_FLOAT_EQ(n.ChordNote.Options.ExtraOffsetYForCommonRightDuration, 10.0f);
    // The compact option removes the usual gap of 0.1 digit widths between grace group and note.
    EXPECT_FLOAT_EQ(n.GraceNote.Options.GapCoef.X, 0.0f);
    EXPECT_EQ(n.GetMainNotePitch().ToABCText(), QStringLiteral("1"));
    EXPECT_TRUE(n.ControlOptions.IsDefault_All());
    EXPECT_EQ(n.GetPitches().size(), 1u); // no chord pitches: the main pitch alone
    EXPECT_TRUE(n.ChordNote.Pitches.empty());
}

TEST_F(NoteRecordTest, OctaveMovesIncludeGraceNotes)
{
    TrecVyx4SymbolNote n = Note(u"{1gg}[15]");
    EXPECT_TRUE(n.CanIncreaseOctave());
    EXPECT_TRUE(n.IncreaseOctave());
    EXPECT_EQ(n.ToABCText(), QStringLiteral("{1ggg}[1g5g]"));
    EXPECT_EQ(n.GetMainNotePitch().ToABCText(), QStringLiteral("1g"));
    EXPECT_FALSE(n.IncreaseOctave()); // the grace note is at the top
    // The move is all or nothing. The chord still has room above it, but it stays where it is, so
    // the distance between grace notes and chord is kept.
    EXPECT_EQ(n.ToABCText(), QStringLiteral("{1ggg}[1g5g]"));
    EXPECT_TRUE(n.DecreaseOctave());

    TrecVyx4SymbolNote single = Note(u"3");
    EXPECT_TRUE(single.DecreaseOctave());
    EXPECT_EQ(single.ToABCText(), QStringLiteral("3d"));
    // Without a chord GetPitches returns the main pitch, so it has to follow the move.
    EXPECT_EQ(Pitches_ToABCText(single.GetPitches()), QStringLiteral("3d"));

    // An X has no octave to move, so both directions are refused.
    TrecVyx4SymbolNote drum = Note(u"X\u9F13");
    EXPECT_FALSE(drum.CanIncreaseOctave());
    EXPECT_FALSE(drum.DecreaseOctave());
}

TEST_F(NoteRecordTest, RightHandSpacing)
{
    TrecVyx4SymbolNote n = Note(u"5--");
    // Two lines share the advance width with the digit, 3 / (2 + 1) = 1.
    n.AutoSetRightLineSpacing(3.0f);
    for (float c : n.RightLineSpacing_GetCoefArray())
        EXPECT_FLOAT_EQ(c, 1.0f);
    n.ZoomRightLineSpacing(0.5f);
    // Zooming multiplies every coefficient, even the last, which a note with two lines does not
    // use.
    EXPECT_FLOAT_EQ(n.RightLineSpacing_GetCoefArray()[6], 0.5f);
    TRightLineSpacingCoefArray a;
    a.fill(0.75f);
    n.RightLineSpacing_SetCoefArray(a);
    // Setting the array by hand also locks it.
    EXPECT_TRUE(n.ControlOptions.RightLineSpacingCoefIsLocked());
    EXPECT_FLOAT_EQ(n.ControlOptions.AWCoef.RightLineSpacingCoefArray[3], 0.75f);
    // A duration change resets the spacing.
    n.SetDuration(sd2th);
    EXPECT_FLOAT_EQ(n.RightLineSpacing_GetCoefArray()[0], 1.0f);

    // The dot goes to the middle of the advance width as long as that is nearer than its normal
    // place at 0.9. Beyond that only a fifth of the excess is added, so the dot stays close to the
    // digit even in a wide note.
    TrecVyx4SymbolNote dot = Note(u"5.");
    dot.AutoSetRightDotSpacing(1.2f); // half is 0.6, below 0.9
    EXPECT_FLOAT_EQ(dot.RightLineSpacing_GetCoefArray()[0], 0.6f);
    dot.AutoSetRightDotSpacing(3.8f); // 0.9 + (1.9 - 0.9) * 0.2
    EXPECT_FLOAT_EQ(dot.RightLineSpacing_GetCoefArray()[0], 1.1f);
}

TEST_F(NoteRecordTest, ChordGeometry)
{
    // Chord style: the document's zip sub style.
    TrecVyx4SymbolNote n = Note(u"[135]");
    const TrecVyx4PureNoteStyle &chord = *n.GetNoteStylePtr_Chord();
    const float H = chord.GetDigitHeight(), W = chord.GetDigitWidth();
    EXPECT_FLOAT_EQ(n.GetChordNotePosY(0, true), 0.0f);
    EXPECT_NEAR(n.GetChordNotePosY(1, true), -1.7f * H, kNoteRecTol);
    EXPECT_NEAR(n.GetChordNotePosY(2, true), -3.4f * H, kNoteRecTol);
    // There is no fourth pitch; an index past the chord gives 0, the same as the lowest pitch,
    // instead of failing.
    EXPECT_FLOAT_EQ(n.GetChordNotePosY(3, true), 0.0f);
    EXPECT_NEAR(n.GetNoteLeft(), -W / 2.0f, kNoteRecTol);
    TGPRectF b;
    n.GetBounds(b);
    // The top pitch's baseline is 3.4 digit heights up and its digit adds one more, so the chord
    // is 4.4 high.
    ExpectRect(b, -W / 2.0f, -3.4f * H - H, W, 4.4f * H);

    // Gap mode: the glyphs' gap plus the spacing coefficient; an octave dot above the
    // lower pitch widens its gap.
    DocOptions().Param_Chord.NoteSpacing.bGapMode = true;
    // The coefficients are worked out during parsing, so the note is read again after the switch
    // to gap mode.
    n = Note(u"[13g]");
    ASSERT_EQ(n.ChordNote.Options.NoteSpacingCoefArray.size(), 1u);
    // The dot's centre lies this gap above the digit, and half the dot reaches further still.
    const float dotTop = chord.GetOctaveDotSize() / 2.0f + chord.GetOctaveDotHigh_Digit_Gap();
    // One digit height plus a gap of 0.4. The dot of 3g is above the top pitch, outside the gap,
    // and adds nothing.
    EXPECT_NEAR(n.ChordNote.Options.NoteSpacingCoefArray[0], 1.0f + 0.4f, kNoteRecTol);
    n = Note(u"[5g3g]");
    // Sorting puts 3g below 5g, so the dot of 3g now stands between the digits and its height is
    // added.
    EXPECT_NEAR(n.ChordNote.Options.NoteSpacingCoefArray[0], 1.0f + dotTop / H + 0.4f, kNoteRecTol);
}

TEST_F(NoteRecordTest, CommonRightMarksOffset)
{
    // Mode 1 (the default): marks centred on the chord's height.
    TrecVyx4SymbolNote n = Note(u"[135]--");
    const TrecVyx4PureNoteStyle &chord = *n.GetNoteStylePtr_Chord();
    const float H = chord.GetDigitHeight();
    // The chord's full height, one digit plus two steps of 1.7. With a digit of 2.1 it is 4.4 x
    // 2.1 = 9.24.
    const float D = H + 3.4f * H;
    // A line already sits at half the digit's height, so only the rest is stored: with a digit of
    // 2.1, 4.62 - 1.05 = 3.57.
    EXPECT_NEAR(n.ChordNote.Options.ExtraOffsetYForCommonRightDuration, D / 2.0f - H / 2.0f, kNoteRecTol);
    n = Note(u"[135].");
    // The dot's own Y is negative, being above the baseline, so adding it takes off the height the
    // dot already has.
    EXPECT_NEAR(n.ChordNote.Options.ExtraOffsetYForCommonRightDuration, D / 2.0f + chord.GetRightDotPos().Y, kNoteRecTol);
    EXPECT_FLOAT_EQ(Note(u"[135]").ChordNote.Options.ExtraOffsetYForCommonRightDuration, 0.0f);
    EXPECT_FLOAT_EQ(Note(u"5-").ChordNote.Options.ExtraOffsetYForCommonRightDuration, 10.0f);

    // Lines and dots are decided separately. The lines stay common and keep their offset, while
    // the dots belong to the single pitches and need none.
    DocOptions().Param_Chord.SetChordRightDurationStyle(crdsLineCommon_DotNoCommon);
    EXPECT_NEAR(Note(u"[135]--").ChordNote.Options.ExtraOffsetYForCommonRightDuration, D / 2.0f - H / 2.0f, kNoteRecTol);
    EXPECT_FLOAT_EQ(Note(u"[135].").ChordNote.Options.ExtraOffsetYForCommonRightDuration, 0.0f);
    DocOptions().Param_Chord.SetChordRightDurationStyle(crdsAllNoCommon);
    EXPECT_FLOAT_EQ(Note(u"[135]--").ChordNote.Options.ExtraOffsetYForCommonRightDuration, 0.0f);
}

TEST_F(NoteRecordTest, GraceGroupPlacement)
{
    const TrecVyx4SymbolNote n = Note(u"{12}5");
    TrecVyx4PureNote g0;
    n.GetGracePureNote(0, g0);
    // A group is drawn as sixteenths unless its options say otherwise.
    EXPECT_EQ(g0.GetDuration(), sd16th);
    EXPECT_EQ(g0.Options.StyleIndex.SubStyle, nssGrace);
    const TrecVyx4PureNoteStyle &grace = *g0.GetStylePtr();
    const float gw = grace.GetDigitWidth();

    float width = 0.0f;
    TGPRectF r;
    // With true the group is measured from its own first note, with false at its place beside the
    // main note. The width returned runs from the first note's centre to the last one's, one digit
    // width for two notes, whereas the rectangle covers both digits.
    n.GetBounds_Grace(width, true, r);
    EXPECT_NEAR(width, gw, kNoteRecTol);
    EXPECT_NEAR(r.X, -gw / 2.0f, kNoteRecTol);
    EXPECT_NEAR(r.Width, 2.0f * gw, kNoteRecTol);

    // The group ends 0.1 digit widths left of the note and its baseline is the main
    // digit's top.
    const TGPPointF pos = n.GetGracePos();
    EXPECT_NEAR(pos.X + r.GetRight(), -1.2f - 0.24f, kNoteRecTol);
    EXPECT_NEAR(pos.Y, -3.0f, kNoteRecTol);
    TGPRectF placed;
    n.GetBounds_Grace(width, false, placed);
    EXPECT_NEAR(placed.GetRight(), -1.44f, kNoteRecTol);
    TGPRectF all;
    n.GetBounds(all);
    // The note's bounds take in the group, so they start at its left edge and end at the main
    // digit's right.
    EXPECT_NEAR(all.X, placed.X, kNoteRecTol);
    EXPECT_NEAR(all.GetRight(), 1.2f, kNoteRecTol);

    TrecVyx4SymbolNote after = Note(u"{;12}5");
    after.GetBounds_Grace(width, false, placed);
    // A group after the note mirrors the gap: it starts 0.1 x 2.4 = 0.24 right of the digit's
    // edge.
    EXPECT_NEAR(placed.X, 1.2f + 0.24f, kNoteRecTol);
}

TEST_F(NoteRecordTest, TextElementReaders)
{
    TrecVyx4PureNote p = Pure(u"#5g--");
    EXPECT_EQ(p.GetDuration(), sd2thDot);
    EXPECT_EQ(p.MusicNote.Pitch.ToABCText(), QStringLiteral("#5g"));
    p = Pure(u"6");
    // A digit without marks has the duration sdNone.
    EXPECT_EQ(p.GetDuration(), sdNone);

    const QString chord = QStringLiteral("[135],SubStyleItalicZip");
    TVyx4Pitches pitches;
    TVyx4NoteSubStyle sub = nssNormal;
    int32_t e = -1;
    ASSERT_TRUE(ABC_ScanTextElement_Chord(chord, TQvRange::Create(0, int32_t(chord.size())), pitches, e, sub));
    EXPECT_EQ(Pitches_ToABCText(pitches), QStringLiteral("135"));
    EXPECT_EQ(sub, nssItalicZip);
    // The sub style belongs to the element, so the end index is the last character of its name and
    // not the bracket.
    EXPECT_EQ(e, chord.size() - 1);
    const QString plain = QStringLiteral("[13]");
    ASSERT_TRUE(ABC_ScanTextElement_Chord(plain, TQvRange::Create(0, 4), pitches, e, sub));
    // Without a written sub style the document's chord style is filled in, replacing the value
    // left in sub by the call before.
    EXPECT_EQ(sub, DocOptions().Param_Chord.NoteSubStyle);
    const QString tooShort = QStringLiteral("[1]");
    // This reader needs at least two pitches, whereas the parser of whole notes accepts [6] and
    // makes a plain note of it.
    EXPECT_FALSE(ABC_ScanTextElement_Chord(tooShort, TQvRange::Create(0, 2), pitches, e, sub));
    const QString notBracketed = QStringLiteral("135,SubStyleZip");
    EXPECT_FALSE(ABC_ScanTextElement_Chord(notBracketed, TQvRange::Create(0, int32_t(notBracketed.size())), pitches,
                                           e, sub));

    const QString style = QStringLiteral("substylegracex");
    // Upper and lower case do not matter, and reading stops where the name ends: substylegrace has
    // 13 letters, so the last index is 12 and the x is left over.
    ASSERT_TRUE(ABC_ScanNoteSubStyle(style, TQvRange::Create(0, int32_t(style.size())), sub, e));
    EXPECT_EQ(sub, nssGrace);
    EXPECT_EQ(e, 12);
}

} // namespace
