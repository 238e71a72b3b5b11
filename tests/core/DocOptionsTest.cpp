/*
 * Pins down the document options: their defaults, their text form, and the layout numbers derived
 * from them, such as advance widths, paper rectangles, arc shapes and grid steps. Most tests
 * change the process-wide DocOptions() or a local parameter block and compare the results with
 * worked values. The text tests go through OptionsText, which turns a set of options into
 * ".Options" lines, and one of them feeds those lines back through TVyx4ABCBuffer. Conversions
 * between millimetres and digit units depend on the current main digit size, so a test that
 * changes it shifts all its later results.
 */
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpFont.h"

#include "platform/shell/ProgramFolder.h"

#include "support/GlobalState.h"
#include "support/PathDump.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SectionOptions.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The fixture adds nothing of its own. Tests change DocOptions(), ApplicationOptions() and
// ViewStatus() without restoring them, while others begin by expecting defaults, so each test
// needs fresh global state from the base class.
class DocOptionsTest : public kvtest::GlobalStateTest
{
};

// The ".Options" item lines the writer gives for a set of document options; items whose
// values all equal their defaults write nothing (Paper and Arc).
QString OptionsText(const TrecVyx4DocOptions &O)
{
    using Fill = void (*)(TrecVyx4ABCParseInfo_OptionItem &, const TrecVyx4DocOptions &);
    // The order of this array is the order of the lines in the text, so moving an entry changes
    // what the golden file is compared with. The lambdas capture nothing, which lets them convert
    // to the plain function pointer type Fill.
    const Fill kinds[] = {
        [](TrecVyx4ABCParseInfo_OptionItem &i, const TrecVyx4DocOptions &o) {
            i.Initialize_Digit();
            i.Param_Digit = o.Param_MainDigit;
        },
        [](TrecVyx4ABCParseInfo_OptionItem &i, const TrecVyx4DocOptions &o) {
            i.Initialize_Paper();
            i.Param_Paper = o.Param_Paper;
        },
        [](TrecVyx4ABCParseInfo_OptionItem &i, const TrecVyx4DocOptions &o) {
            i.Initialize_HorzSpacing_AW();
            i.Param_HorzSpacing_AW = o.Param_HorzSpacing_AW;
        },
        [](TrecVyx4ABCParseInfo_OptionItem &i, const TrecVyx4DocOptions &o) {
            i.Initialize_HorzSpacing_Gap();
            i.Param_HorzSpacing_Gap = o.Param_HorzSpacing_Gap;
        },
        [](TrecVyx4ABCParseInfo_OptionItem &i, const TrecVyx4DocOptions &o) {
            i.Initialize_VertSpacing();
            i.Param_VertSpacing = o.Param_VertSpacing;
        },
        [](TrecVyx4ABCParseInfo_OptionItem &i, const TrecVyx4DocOptions &o) {
            i.Initialize_FitFactor();
            i.Param_FitFactor = o.Param_FitFactor;
        },
        [](TrecVyx4ABCParseInfo_OptionItem &i, const TrecVyx4DocOptions &o) {
            i.Initialize_Arc();
            i.Param_Arc = o.Param_Arc;
        },
        [](TrecVyx4ABCParseInfo_OptionItem &i, const TrecVyx4DocOptions &o) {
            i.Initialize_Accomp();
            i.Param_Accomp = o.Param_Accomp;
        },
        [](TrecVyx4ABCParseInfo_OptionItem &i, const TrecVyx4DocOptions &o) {
            i.Initialize_Chord();
            i.Param_Chord = o.Param_Chord;
        },
        [](TrecVyx4ABCParseInfo_OptionItem &i, const TrecVyx4DocOptions &o) {
            i.Initialize_DrumPitchChar();
            i.Param_DrumPitchChar = o.Param_DrumPitchChar;
        },
        [](TrecVyx4ABCParseInfo_OptionItem &i, const TrecVyx4DocOptions &o) {
            i.Initialize_Lyric();
            i.Param_Lyric = o.Param_Lyric;
        },
        [](TrecVyx4ABCParseInfo_OptionItem &i, const TrecVyx4DocOptions &o) {
            i.Initialize_SpecialMeter();
            i.Param_SpecialMeter = o.Param_SpecialMeter;
        },
    };
    QString text;
    for (Fill fill : kinds) {
        // A fresh item for each kind, so that no value set for one kind can carry over into the
        // next line.
        TrecVyx4ABCParseInfo_OptionItem item;
        fill(item, O);
        const QString line = item.ToABCText();
        if (!line.isEmpty())
            text += line + u'\n';
    }
    return text;
}

} // namespace

// The defaults that the score text stores are reviewed in the golden file (rewrite it with
// KV_UPDATE_GOLDENS=1 and review the diff); the ones it does not store are checked here.
TEST_F(DocOptionsTest, DefaultsAndResetKeepTheGraphics)
{
    TrecVyx4DocOptions &d = DocOptions();
    IGPGraphics g = GpGraphics::measuringOnly();
    // Set before SetToDefault on purpose: the graphics is the one member here that the reset must
    // leave in place, while the values changed below it must go back.
    d.DestGraphics_Now = g;
    d.bAutoBeam = false;
    d.Param_Paper.Width = 100;
    d.Param_HorzSpacing_AW.RefAWCoef = 9;
    d.ArticulationScales[3] = 2;
    d.Param_Chord.NoteSpacing.bGapMode = true;
    d.SetToDefault();
    EXPECT_EQ(d.DestGraphics_Now, g);

    EXPECT_TRUE(kvtest::MatchesGoldenFile(QStringLiteral("tests/core/golden/default-options.txt"), OptionsText(d)));
    EXPECT_EQ(d.Param_Paper.GetPaperRect(), TGPRectF(0, 0, 210, 297));
    // Margins of 20 on each side of the 210 x 297 page: 210 - 40 = 170 and 297 - 40 = 257.
    EXPECT_EQ(d.Param_Paper.GetLayoutRect(), TGPRectF(20, 20, 170, 257));
    EXPECT_TRUE(d.Param_Arc.IsDefault_All());
    // Entry 3 equals what the parameters give for a duration value of 1.0: four times the
    // reference 0.25, so 1.3 x 4^0.6, about 2.99.
    EXPECT_FLOAT_EQ(d.Param_HorzSpacing_AW.AWCoefTable[3], 1.3f * std::pow(4.0f, 0.6f));

    EXPECT_TRUE(d.bAutoBeam);
    EXPECT_EQ(d.NoteMainStyle_Default, 0);
    EXPECT_EQ(d.NoteSubStyle_Default, nssNormal);
    EXPECT_EQ(d.GetNormalStyleDigitSize(), TGPSizeF(2.4f, 3.0f));
    EXPECT_FALSE(d.bSubStyleSmallSizeIsItalic);
    EXPECT_EQ(d.SubStyleSmallSizeScaleXY, 0.85f);
    EXPECT_EQ(d.SubStyleChordScaleX, 1.0f);
    EXPECT_EQ(d.SubStyleChordScaleY, 0.7f);
    EXPECT_EQ(d.SubStyleGraceScaleXY, 0.65f);
    EXPECT_EQ(d.Accidental_HeightCoef, 1.2f);
    EXPECT_EQ(d.Accidental_WHRatio, 0.35f);
    EXPECT_EQ(d.RightDot_DefaultPosCoef, TGPPointF(0.9f, -0.4f));
    EXPECT_EQ(d.RightLine_SpacingCoef_Default, 1.0f);
    EXPECT_EQ(d.BarlineHeightCoef_Top, 1.6f);
    EXPECT_EQ(d.BarlineHeightCoef_Bottom, 0.5f);
    for (int a = 0; a < 8; ++a)
        EXPECT_EQ(d.GetArticulationScale(TVyx4Articulation(a)), 1.0f);
    EXPECT_EQ(d.ArticulationPosCoefY, -0.3f);
    EXPECT_TRUE(d.HorzSpacing_IgnoreLockedAWCoef);
    EXPECT_FALSE(d.bFirstLineLyricGapYIsRelToBaseline);
    EXPECT_EQ(d.TitleBlock_HeightForLayout, 0.0f);
    EXPECT_EQ(d.FangZiGapCoefY_Barline, 0.3f);
    EXPECT_EQ(d.FangZiGapCoefY_Arc, 0.5f);

    EXPECT_EQ(d.GetAccidentalPosCoef(), TGPPointF(-0.6f, -0.8f));
    EXPECT_EQ(d.GetGracePosCoef(), TGPPointF(0.1f, 0.0f));
    // The compact option moves both offsets 0.1 nearer to zero: the accidental from -0.6 to -0.5
    // and the grace note from 0.1 to 0.
    d.Param_HorzSpacing_Gap.bCompactGraceAndAccidentalGapX = true;
    EXPECT_EQ(d.GetAccidentalPosCoef(), TGPPointF(-0.5f, -0.8f));
    EXPECT_EQ(d.GetGracePosCoef(), TGPPointF(0.0f, 0.0f));
    // A coefficient times the digit height: 0.2 x 3.0 = 0.6.
    EXPECT_FLOAT_EQ(d.GetLyricTextLineExtraSpacing(), 0.6f);
    EXPECT_EQ(d.GetLayoutRectForTitleBlock_Preview(), TGPRectF(0, 0, 170, 0));
    EXPECT_EQ(d.GetLayoutRectForTitleBlock(), d.GetLayoutRect()); // no gap by default
    // The gap is taken from the left and the right only: x becomes 20 + 5 = 25, the width 170 - 2
    // x 5 = 160, and top and height stay.
    ApplicationOptions().General.GapForTitleBlock = 5.0f;
    EXPECT_EQ(d.GetLayoutRectForTitleBlock(), TGPRectF(25, 20, 160, 257));
}

// The default ".Options" text, read into options that differ everywhere, gives the
// defaults back: every value the writer writes the reader reads.
TEST_F(DocOptionsTest, DefaultOptionsTextReadsBackToTheDefaults)
{
    const TrecVyx4DocOptions defaults;
    const QString text = OptionsText(defaults);
    ASSERT_FALSE(text.isEmpty());

    TrecVyx4DocOptions &d = DocOptions();
    // Every kind that writes a line by default needs a change here; one left alone would put its
    // default line into the changed text and fail the comparison below. Paper and Arc can stay as
    // they are because their defaults write no line.
    d.Param_MainDigit.Face = dfFace1;
    d.Param_MainDigit.Height = 4.0f;
    HorzSpacing_SetFavorite(hsfWidely, d.Param_HorzSpacing_AW, d.Param_HorzSpacing_Gap);
    d.Param_HorzSpacing_Gap.bCompactAccompMarkerGapX = true;
    d.Param_VertSpacing.GapCoef_Lyric_Score = 5.0f;
    d.Param_FitFactor.bFitHeightForLastPage = false;
    d.Param_Accomp.bAccompMarkerBreakUnderline = true;
    d.Param_Chord.bEnableSamePitch = true;
    d.Param_Chord.NoteSpacing.bGapMode = true;
    d.Param_DrumPitchChar.CoreFont_Scale = 2.0f;
    d.Param_Lyric.CompressType = lctCompressY;
    d.Param_SpecialMeter.bUCDVIs4thDotForMeter38 = false;
    QString changed = OptionsText(d);
    ASSERT_NE(changed.count(u'\n'), 0);
    // Every line of the changed options differs from its default line.
    const QStringList defaultLines = text.split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : changed.split(u'\n', Qt::SkipEmptyParts))
        EXPECT_FALSE(defaultLines.contains(line)) << line.toStdString();

    // OptionsText ends its lines with \n, but the section is handed to the buffer with \r between
    // lines, header included.
    QString section = QStringLiteral(".Options\r") + text;
    section.replace(u'\n', u'\r');
    TVyx4ABCBuffer b(section);
    // The parsed values land in the process-wide options, the same object d refers to, which still
    // holds the changed values at this point.
    b.UpdateOptions();
    EXPECT_EQ(OptionsText(DocOptions()), text);
}

TEST_F(DocOptionsTest, AdvanceWidthsFromParametersAndFromTheTable)
{
    TrecVyx4DocOptionsParam_HorzSpacing_AWCoef aw;
    aw.SetToDefault();
    // The reference point: at a duration of 0.25 the result is RefAWCoef itself. Below it the
    // value falls in a straight line towards 1, so half the duration gives 1 + 0.3 / 2 = 1.15 and
    // zero gives 1. Above it a power law applies: 8.0 is 32 times the reference, giving 1.3 x
    // 32^0.6 = 10.4.
    EXPECT_FLOAT_EQ(aw.GetAWCoef_FromParams(0.25f), 1.3f);
    EXPECT_FLOAT_EQ(aw.GetAWCoef_FromParams(0.125f), 1.15f);
    EXPECT_NEAR(aw.GetAWCoef_FromParams(1.0f), 2.99f, 0.01f);
    EXPECT_FLOAT_EQ(aw.GetAWCoef_FromParams(8.0f), 1.3f * std::pow(32.0f, 0.6f));
    EXPECT_GT(aw.GetAWCoef_FromParams(8.0f), 8.0f);
    EXPECT_FLOAT_EQ(aw.GetAWCoef_FromParams(0.0f), 1.0f);
    // With a power of 0 the law is flat and would give 0.5 for any longer duration, so the lower
    // bound alone decides the next results.
    aw.PowerFactor = 0.0f;
    aw.RefAWCoef = 0.5f;
    EXPECT_FLOAT_EQ(aw.GetAWCoef_FromParams(4.0f), 4.0f); // never below the DV
    EXPECT_FLOAT_EQ(aw.GetAWCoef(4.0f), 4.0f);

    TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef gap;
    HorzSpacing_SetFavorite(hsfSameGap, aw, gap);
    EXPECT_TRUE(aw.bUseAWCoefTable);
    EXPECT_FLOAT_EQ(aw.GetAWCoef(1.0f), 1.5f);
    // From a duration of 1.0 up this favourite gives 1.5 times the duration, also between table
    // entries (2.5 gives 3.75) and beyond 4.0 (6.0 gives 9.0). Short notes do not shrink in
    // proportion: 0.25 still gets 1.5.
    EXPECT_FLOAT_EQ(aw.GetAWCoef_FromTable(2.5f), 3.75f);
    EXPECT_FLOAT_EQ(aw.GetAWCoef_FromTable(6.0f), 9.0f);
    EXPECT_FLOAT_EQ(aw.GetAWCoef_FromTable(0.1f), 1.2f);
    EXPECT_FLOAT_EQ(aw.GetAWCoef_FromTable(0.25f), 1.5f);
    EXPECT_FLOAT_EQ(aw.GetAWCoef_FromTable(4.0f), 6.0f);
    EXPECT_EQ(gap.Note_Note_FullBeat, 0.75f);

    // The table checks: at least 1 and never decreasing.
    EXPECT_TRUE(aw.CheckAWCoefTable());
    aw.AWCoefTable[4] = 1.4f;
    EXPECT_FALSE(aw.CheckAWCoefTable());
    // The values rise or stay level throughout, so only the first one, below 1, can make this
    // table fail.
    aw.AWCoefTable = {0.9f, 1.5f, 1.5f, 1.5f, 2.25f, 3.0f, 4.5f, 6.0f};
    EXPECT_FALSE(aw.CheckAWCoefTable());

    // The process-wide route.
    DocOptions().Param_HorzSpacing_AW.RefAWCoef = 2.0f;
    // A duration value of 1.0 is a quarter note, so with this reference the result is RefAWCoef
    // unchanged.
    DocOptions().Param_HorzSpacing_AW.RefDuration = sd4th;
    EXPECT_FLOAT_EQ(GetAWCoefFromDV(1.0f), 2.0f);
}

TEST_F(DocOptionsTest, ScalingAndFavourites)
{
    TrecVyx4DocOptionsParam_HorzSpacing_AWCoef aw;
    aw.SetToDefault();
    TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef gap;
    // With true the part above 1 is divided by the factor: 1 + 0.3 / 2 = 1.15. With false, as used
    // on the table further down, it is multiplied.
    aw.AdjustScale(true, 2.0f);
    EXPECT_FLOAT_EQ(aw.RefAWCoef, 1.15f);
    EXPECT_FLOAT_EQ(aw.PowerFactor, std::pow(0.6f, std::pow(0.5f, -0.5f)));
    EXPECT_FALSE(aw.IsFullLinear());

    HorzSpacing_SetFavorite(hsfVeryNarrow, aw, gap);
    EXPECT_EQ(aw.RefDuration, sd4th);
    EXPECT_EQ(aw.PowerFactor, 0.9f);
    EXPECT_EQ(gap.Note_Barline, 0.25f);
    HorzSpacing_SetFavorite(hsfNarrow, aw, gap);
    EXPECT_EQ(aw.RefDuration, sd8th);
    EXPECT_EQ(aw.PowerFactor, 0.75f);
    EXPECT_EQ(gap.Note_Other, 0.2f);
    // The wide favourites count from the default 1.3 and not from the favourite applied before: 1
    // + 0.3 x 1.5 = 1.45 here, and 1 + 0.3 x 2 = 1.6 for the next one.
    HorzSpacing_SetFavorite(hsfWidely, aw, gap);
    EXPECT_FLOAT_EQ(aw.RefAWCoef, 1.45f);
    EXPECT_FLOAT_EQ(gap.Note_Note_FullBeat, 1.5f);
    HorzSpacing_SetFavorite(hsfVeryWidely, aw, gap);
    EXPECT_FLOAT_EQ(aw.RefAWCoef, 1.6f);
    EXPECT_FLOAT_EQ(gap.Note_Barline, 2.0f);
    HorzSpacing_SetFavorite(hsfLinear, aw, gap);
    EXPECT_TRUE(aw.IsFullLinear());
    EXPECT_EQ(aw.RefAWCoef, 1.1f);
    EXPECT_FALSE(gap.bNoteBarlineGapIsFixed);
    // The table keeps the values of the default parameters.
    TrecVyx4DocOptionsParam_HorzSpacing_AWCoef defaults;
    defaults.SetToDefault();
    EXPECT_EQ(aw.AWCoefTable, defaults.AWCoefTable);
    // A table scales about 1.
    HorzSpacing_SetFavorite(hsfSameGap, aw, gap);
    // The last entry goes from 6 to 1 + (6 - 1) x 2 = 11; scaling the whole value would have given
    // 12.
    aw.AdjustScale(false, 2.0f);
    EXPECT_FLOAT_EQ(aw.AWCoefTable[7], 11.0f);

    TrecVyx4DocOptionsParam_VertSpacing v;
    v.SetToCompactStyle();
    EXPECT_EQ(v.GapCoef_TitleBlock_Score, 0.2f);
    EXPECT_EQ(v.GapCoef_Lyric_Score, 0.2f);
}

TEST_F(DocOptionsTest, PaperSizesOrientationAndChecks)
{
    // Sizes match with a small tolerance: 209.995 still counts as 210, while 210.02 does not. An
    // unknown size still gets an orientation from its longer side.
    const struct
    {
        float w, h;
        TVyx4PaperSize size;
        bool landscape;
    } cases[] = {
        {210, 297, psA4, false}, {209.995f, 297.005f, psA4, false}, {297, 210, psA4, true},
        {176, 250, psB5, false}, {250, 176, psB5, true}, {297, 420, psA3, false},
        {420, 297, psA3, true},  {200, 100, psOther, true}, {100, 200, psOther, false},
        {210.02f, 297, psOther, false},
    };
    for (const auto &c : cases) {
        TrecVyx4DocOptionsParam_Paper p;
        p.Width = c.w;
        p.Height = c.h;
        TVyx4PaperSize size = psA3;
        // Starts as the opposite of the expected answer, so a call that left it unwritten would
        // fail.
        bool landscape = !c.landscape;
        p.GetPaperSizeAndOrientation(size, landscape);
        EXPECT_EQ(size, c.size) << c.w << "x" << c.h;
        EXPECT_EQ(landscape, c.landscape) << c.w << "x" << c.h;
    }

    TrecVyx4DocOptionsParam_Paper p;
    EXPECT_TRUE(p.Check());
    EXPECT_TRUE(p.IsDefault_All());
    p.Initialize(210, 297, 0, 20, 20, 20);
    EXPECT_FALSE(p.Check()); // a zero margin
    EXPECT_FALSE(p.IsDefault_AfterHeight());
    EXPECT_TRUE(p.IsDefault_Width());
    p.Initialize(100, 297, 50, 50, 20, 20);
    EXPECT_FALSE(p.Check()); // no layout width left
    // Four different margins show the argument order after width and height: left, right, top,
    // bottom. The layout is then 100 - 10 - 20 = 70 wide and 200 - 30 - 40 = 130 high, and its
    // centre (45, 95) is not the paper's centre.
    p.Initialize(100, 200, 10, 20, 30, 40);
    EXPECT_TRUE(p.Check());
    EXPECT_FALSE(p.IsDefault_Width());
    EXPECT_EQ(p.GetLayoutRect(), TGPRectF(10, 30, 70, 130));
    EXPECT_EQ(p.GetLayoutRight(), 80.0f);
    EXPECT_EQ(p.GetLayoutBottom(), 160.0f);
    EXPECT_EQ(p.GetLayoutCenter(), TGPPointF(45, 95));
    EXPECT_EQ(p.GetPaperCenterPt(), TGPPointF(50, 100));
    EXPECT_EQ(p.GetSize(), TGPSizeF(100, 200));
}

TEST_F(DocOptionsTest, ArcShapes)
{
    TrecVyx4DocOptionsParam_Arc arc;
    // By default the first argument alone turns an arc flat, whatever its length. Otherwise the
    // second argument must be true and the length above the limit, which lies between 15 and 25; a
    // length of 100 without the second argument stays an ellipse.
    EXPECT_EQ(arc.GetArcShape(false, true, 25), assFlatFill);
    EXPECT_EQ(arc.GetArcShape(false, true, 15), assEllipseFill);
    EXPECT_EQ(arc.GetArcShape(true, false, 1), assFlatFill);
    EXPECT_EQ(arc.GetArcShape(false, false, 100), assEllipseFill);
    // Conversion changes the outline but keeps the paint: a stroked ellipse becomes a stroked flat
    // arc, not a filled one.
    arc.DefaultShape = assEllipseStroke;
    arc.CaseForConvertToFlat = cfactfWrapOrOverLength;
    EXPECT_EQ(arc.GetArcShape(false, false, 21), assFlatStroke);
    EXPECT_EQ(arc.GetArcShape(false, true, 19), assEllipseStroke);
    arc.CaseForConvertToFlat = cfactfWrapOrOverMeasure;
    EXPECT_EQ(arc.GetArcShape(false, true, 1), assFlatStroke);
    arc.CaseForConvertToFlat = cfactfNever;
    EXPECT_EQ(arc.GetArcShape(true, true, 100), assEllipseStroke);
    arc.CaseForConvertToFlat = cfactfWrap;
    EXPECT_EQ(arc.GetArcShape(true, false, 0), assFlatStroke);
    EXPECT_EQ(arc.GetArcShape(false, true, 100), assEllipseStroke);
    // A default that is already flat stays flat even when no condition for conversion holds.
    arc.DefaultShape = assFlatStroke;
    EXPECT_EQ(arc.GetArcShape(false, false, 0), assFlatStroke);

    arc.SetToDefault();
    arc.GapCoefY_Arcs = 0.205f; // within 0.01
    EXPECT_TRUE(arc.IsDefault_All());
    // Each IsDefault_After check looks only at the fields behind the one it names. The length
    // limit is therefore ignored by the check named after it, but noticed by the one for
    // DefaultShape, which comes earlier.
    arc.MaxLengthForConvertToFlat = 25;
    EXPECT_TRUE(arc.IsDefault_After_MaxLengthForConvertToFlat());
    EXPECT_FALSE(arc.IsDefault_After_DefaultShape());
    EXPECT_TRUE(arc.IsDefault_DefaultShape());
}

TEST_F(DocOptionsTest, ChordRightDurationStyles)
{
    TrecVyx4DocOptionsParam_Chord chord;
    for (TVyx4ChordRightDurationStyle s :
         {crdsAllNoCommon, crdsAllCommon_AllMiddle, crdsAllCommon_AllBottom, crdsLineCommon_DotNoCommon}) {
        chord.SetChordRightDurationStyle(s);
        EXPECT_EQ(chord.GetChordRightDurationStyle(), s);
    }
    // The value 9 names no style; the setter then falls back to a common duration at the middle
    // position, 0.5.
    chord.SetChordRightDurationStyle(TVyx4ChordRightDurationStyle(9));
    EXPECT_TRUE(chord.bUseCommonRightDuration);
    EXPECT_EQ(chord.CommonRightDurationPosYCoef, 0.5f);
    chord.bUseCommonRightDuration = false;
    chord.CommonRightDurationPosYCoef = 1.5f;
    EXPECT_EQ(chord.GetChordRightDurationStyle(), crdsAllCommon_AllBottom);
    chord.NoteSpacing.bGapMode = true;
    // 0.125 is exact in binary, so this is a true tie at two decimals, and it must round up to
    // 0.13.
    chord.NoteSpacing.SpacingCoef_GapMode = 0.125f;
    EXPECT_EQ(chord.NoteSpacing.ToABCText(), QStringLiteral("True, 0.13, 1.70"));
}

TEST_F(DocOptionsTest, CurrentGraphicsSetRestoreAndSetup)
{
    IGPGraphics a = GpGraphics::measuringOnly();
    IGPGraphics b = GpGraphics::measuringOnly();
    SetDestGraphics(a);
    SetDestGraphics(b);
    EXPECT_EQ(GetDestGraphics(), b);
    RestoreDestGraphics();
    EXPECT_EQ(GetDestGraphics(), a);
    // Only one earlier graphics is remembered, so a second restore stays at a and does not swap
    // back to b.
    RestoreDestGraphics();
    EXPECT_EQ(GetDestGraphics(), a);

    IGPGraphics c = GpGraphics::forImage(GpBitmap::create(10, 10));
    // Scaled beforehand so that the identity check below proves that the setup clears an existing
    // transform.
    c->scaleTransform(3, 3);
    SetDestGraphics_Setup(c);
    EXPECT_EQ(GetDestGraphics(), c);
    EXPECT_EQ(DocOptions().DestGraphics_Old, a);
    EXPECT_EQ(c->getPageUnit(), UnitMillimeter);
    EXPECT_EQ(c->getPageScale(), 1.0f);
    EXPECT_TRUE(c->getTransform().isIdentity());
    EXPECT_EQ(c->getSmoothingMode(), SmoothingModeAntiAlias);
    EXPECT_EQ(c->getTextRenderingHint(), TextRenderingHintAntiAlias);
    SetupGraphics_Millimeter(nullptr, 1.0f); // nothing to set up
}

TEST_F(DocOptionsTest, DigitSizeConversionsAndGridSteps)
{
    EXPECT_EQ(GetNormalDigitSize(), TGPSizeF(2.4f, 3.0f));
    EXPECT_EQ(GetNormalDigitSize2(), GetNormalDigitSize());
    EXPECT_FLOAT_EQ(DigitCoefX_ToSize(2), 4.8f);
    EXPECT_FLOAT_EQ(DigitCoefY_ToSize(2), 6.0f);
    const float x = 0.5f;
    EXPECT_FLOAT_EQ(DigitCoefX_ToSize_Ptr(x), 1.2f);
    EXPECT_FLOAT_EQ(DigitCoefY_ToSize_Ptr(x), 1.5f);
    EXPECT_EQ(DigitCoefPt_ToSize(TGPPointF(1, 2)), TGPPointF(2.4f, 6.0f));
    EXPECT_EQ(GPPoint_DigitCoefToSize(TGPPointF(1, 2)), TGPPointF(2.4f, 6.0f));
    EXPECT_FLOAT_EQ(Size_ToDigitCoefX(1.2f), 0.5f);
    EXPECT_FLOAT_EQ(Size_ToDigitCoefY(1.5f), 0.5f);
    const TGPPointF c = SizePt_ToDigitCoef(TGPPointF(4.8f, 1.5f));
    EXPECT_FLOAT_EQ(c.X, 2.0f);
    EXPECT_FLOAT_EQ(c.Y, 0.5f);

    DocOptions().Param_MainDigit.Height = 4.0f; // digit 3.2 x 4
    EXPECT_FLOAT_EQ(DigitCoefX_ToSize(1), 3.2f);
    // A quarter of the digit width: 3.2 / 4 = 0.8.
    EXPECT_FLOAT_EQ(GetAWCoefGridStep(), 0.8f);

    // Step 0.8 mm of a 3.2 mm digit: a quarter of a digit width.
    const struct
    {
        TVyx4InlineChangeAction_AWCoef action;
        // x is a position in millimetres, while the expected change is in digit widths. From 1.0
        // the next grid line is 1.6, so the change is 0.6 / 3.2; the previous one is 0.8, giving
        // -0.2 / 3.2. The small and large steps do not depend on x, and the actions that are not
        // steps give 0.
        float x, expected;
    } cases[] = {
        {nicaAWCoef_SetToNextGrid, 1.0f, 0.6f / 3.2f},  // up to 1.6
        {nicaAWCoef_SetToNextGrid, 1.55f, 0.25f},        // 1.6 lies within a tenth: a whole step
        {nicaAWCoef_SetToNextGrid, 1.6f, 0.25f},         // on the grid: a whole step
        {nicaAWCoef_SetToPrevGrid, 1.0f, -0.2f / 3.2f},
        {nicaAWCoef_SetToPrevGrid, 1.65f, -0.25f},       // 1.6 lies within a tenth: a whole step
        {nicaAWCoef_Increase_Small, 5.0f, 0.05f},
        {nicaAWCoef_Increase_Large, 5.0f, 0.25f},
        {nicaAWCoef_Decrease_Small, 5.0f, -0.05f},
        {nicaAWCoef_Decrease_Large, 5.0f, -0.25f},
        {nicaAWCoef_None, 5.0f, 0.0f},
        {nicaAWCoef_Unlock, 5.0f, 0.0f},
        {nicaAWCoef_SetToValue, 5.0f, 0.0f},
        {nicaAWCoef_Zoom, 5.0f, 0.0f},
        {nicaAWCoef_Delta, 5.0f, 0.0f},
    };
    for (const auto &k : cases)
        EXPECT_NEAR(GetAWCoefDeltaForAction(k.action, k.x), k.expected, 1e-5) << int(k.action) << " at " << k.x;

    // The large step follows the grid factor, so it is now half a digit width, 0.5 x 3.2 = 1.6 mm.
    ViewStatus().AWCoefGridFactor = 0.5f;
    EXPECT_FLOAT_EQ(GetAWCoefGridStep(), 1.6f);
    EXPECT_NEAR(GetAWCoefDeltaForAction(nicaAWCoef_Increase_Large, 0), 0.5f, 1e-6);
}

TEST_F(DocOptionsTest, ColoursAndHitTesting)
{
    // The weight runs from 0 to 255 and is not a percentage: white loses 25 of 255 and becomes
    // 230. The alpha of both inputs is ignored and the result is opaque.
    EXPECT_EQ(GPColor_Blend(0xFFFFFFFFu, 0xFF000000u, 25), MakeColor(255, 230, 230, 230));
    EXPECT_EQ(GPColor_Blend(0x00102030u, 0x80405060u, 0), 0xFF102030u);
    EXPECT_EQ(GPColor_Blend(0x00102030u, 0x80405060u, 255), 0xFF405060u);
    EXPECT_EQ(GPColor_SetAlpha(0xFF336699u, 0x40), 0x40336699u);

    const TGPRectF r(10, 10, 5, 5);
    // Without a current graphics there is no slack.
    EXPECT_FALSE(GPRect_ContainsPt_2Px(r, TGPPointF(15.3f, 12)));
    // Two pixels at 96 dpi in millimetres: 0.529 mm.
    SetDestGraphics(GpGraphics::measuringOnly());
    // The right edge is at 15, so the point lies 0.3 outside it, within the slack of 0.529; 15.7
    // is beyond it.
    EXPECT_TRUE(GPRect_ContainsPt_2Px(r, TGPPointF(15.3f, 12)));
    EXPECT_FALSE(GPRect_ContainsPt_2Px(r, TGPPointF(15.7f, 12)));
    // A zoomed view: the same two pixels cover less of the page.
    GetDestGraphics()->scaleTransform(4, 4);
    // At a scale of 4 the slack shrinks to 0.529 / 4 = 0.132, so 15.3 now misses and 15.1 still
    // hits.
    EXPECT_FALSE(GPRect_ContainsPt_2Px(r, TGPPointF(15.3f, 12)));
    EXPECT_TRUE(GPRect_ContainsPt_2Px(r, TGPPointF(15.1f, 12)));
}

TEST_F(DocOptionsTest, Templates)
{
    EXPECT_EQ(GetTemplateFolder(), ProgramFolder() + QStringLiteral("template/"));
    EXPECT_TRUE(GetTemplateFileName(QString()).isEmpty());
    EXPECT_EQ(GetTemplateFileName(QStringLiteral("简谱")), GetTemplateFolder() + QStringLiteral("简谱.@vyxabc"));

    EXPECT_TRUE(GetTemplateNameList().isEmpty()); // no folder yet
    ASSERT_TRUE(QDir().mkpath(GetTemplateFolder()));
    // The list goes by file name alone, so empty files are enough. The extension matches in either
    // letter case, but "song.vyxabc" lacks the @ and is left out.
    for (const char *name : {"简谱.@vyxabc", "Choir.@VYXABC", "notes.txt", "song.vyxabc"}) {
        QFile f(GetTemplateFolder() + QString::fromUtf8(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList names = GetTemplateNameList();
    // Sorted so that the comparison does not depend on the order in which the folder is listed.
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("Choir"), QStringLiteral("简谱")}));
    // The folder lies under the program folder and would outlast the test; left behind, it would
    // break the check above that expects no templates at the start of the next run.
    QDir(GetTemplateFolder()).removeRecursively();
}

TEST_F(DocOptionsTest, LyricLineSpacingFollowsTheLyricFont)
{
    SetDestGraphics_Setup(GpGraphics::measuringOnly());
    TrecVyx4DocOptions &d = DocOptions();
    const float h = d.GetNormalStyleDigitSize().Height;
    ASSERT_GT(h, 0.0f);
    // Copied as a plain number, so it keeps the old spacing for the comparison after the font size
    // is doubled.
    const float font = MusicFont_GetFontInfoPtr(fuLyric)->LineSpacing;
    EXPECT_GT(font, 0.0f);
    EXPECT_FLOAT_EQ(d.GetLyricTextLineSpacing(), font);
    EXPECT_FLOAT_EQ(d.GetLyricTextLineExtraSpacing(), d.Param_VertSpacing.GapCoef_Lyric_Lyric * h);
    EXPECT_FLOAT_EQ(d.GetLyricTextLineTotalSpacing(), font + d.Param_VertSpacing.GapCoef_Lyric_Lyric * h);
    // The same total expressed in digit heights.
    EXPECT_FLOAT_EQ(d.GetLyricTextLineSpacingCoef(), d.GetLyricTextLineTotalSpacing() / h);

    // A larger lyric font moves verse lines apart.
    MusicFont_SetFontSize(fuLyric, MusicFont_GetFontInfoPtr(fuLyric)->Font->size() * 2.0f);
    EXPECT_NEAR(d.GetLyricTextLineSpacing(), 2.0f * font, 0.01f);
}

TEST_F(DocOptionsTest, BeatGroupsOfThreeEightFollowTheSpecialMeterOption)
{
    TrecVyx4Meter m38;
    m38.Initialize(3, 8);
    TrecVyx4Meter m24;
    m24.Initialize(2, 4);
    // The meter was initialized before this change, so the group length must be worked out from
    // the option at the time of the call. Durations count in quarters: three eighths are 1.5, one
    // eighth is 0.5.
    DocOptions().Param_SpecialMeter.bUCDVIs4thDotForMeter38 = true;
    EXPECT_FLOAT_EQ(m38.GetDurationForDVGroup(), 1.5f);
    EXPECT_EQ(m38.GetUCDV(), dvgiuc4thDot);
    DocOptions().Param_SpecialMeter.bUCDVIs4thDotForMeter38 = false;
    EXPECT_FLOAT_EQ(m38.GetDurationForDVGroup(), 0.5f);
    EXPECT_TRUE(m38.DurationForDVGroupIs8th());
    EXPECT_FLOAT_EQ(m24.GetDurationForDVGroup(), 1.0f);
    EXPECT_TRUE(m24.DurationForDVGroupIs4th());
}
