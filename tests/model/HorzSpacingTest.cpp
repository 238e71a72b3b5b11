// Horizontal spacing: the advance-width coefficient of one symbol from its successor and
// the spacing options, the automatic coefficients of a compiled score with its locked
// values and accompaniment markers, the width sums of ranges and the steps of the
// in-place spacing commands.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "model/CompiledModelTest.h"
#include "model/ModelTestSymbols.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Coefficients are advance widths measured in digit widths, so multiplying by the digit width
// gives millimetres. The tests either fill a spacing info by hand and call the static rule, or
// compile a voice and compare the stored coefficients with the rule's answer for the same pair of
// symbols. The NoGap and Auto helpers rebuild that answer from the compiled symbols, which lets
// tests state how a marker or a lock departs from it. Options are shared state read through
// DocOptions, so they have to be set before the call or compile that depends on them.
constexpr float DigitWidth = 2.4f; // the default normal digit width, mm

class HorzSpacingTest : public kvtest::CompiledModelTest
{
protected:
    // The base setup runs first, then the note styles are set up, before a score is compiled or a
    // test asks a style for its right-line width.
    void SetUp() override
    {
        CompiledModelTest::SetUp();
        PureNoteStyle_SetupAll();
    }

    // The new-document text with its voice line replaced; AOptions may change the
    // document options once the ".Options" section is read.
    void Compile(const QString &AVoice, TVyx4SimpleBuffer::TNotifyEvent AOptions = nullptr)
    {
        CompileText(DocWithVoice(AVoice), std::move(AOptions));
        ExpectModelInvariants();
    }

    TVyx4Symbol *S(int32_t AIndex) const { return Model->Basic_GetSymbol(AIndex); }

    // The coefficient at which symbol i and its successor would touch.
    float NoGap(int32_t AIndex) const
    {
        TrecVyx4HorzSpacingInfoForGetAW info;
        info.InitializeFromSymbol(S(AIndex), S(AIndex + 1));
        return info.GetAWCoefForNoGap();
    }

    // What the automatic rule alone gives symbol i.
    float Auto(int32_t AIndex) const
    {
        TrecVyx4HorzSpacingInfoForGetAW info;
        info.InitializeFromSymbol(S(AIndex), S(AIndex + 1));
        return TVyx4SimpleBuffer::_AutoGetAWCoef(info);
    }
};

// ---------------------------------------------------------------------------------
// Coefficients from duration values

TEST_F(HorzSpacingTest, DurationValuesGiveTheirCoefficients)
{
    struct Case
    {
        float dv;
        float coef;
        float mm;
    };
    // Halving the duration divides the coefficient by 2 to the power 0.6, about 1.516: 2.9866 /
    // 1.516 gives 1.9704, and once more gives 1.3. In millimetres a quarter takes 2.9866 * 2.4 =
    // 7.168.
    const Case cases[] = {{1.0f, 2.9866f, 7.168f}, {0.5f, 1.9704f, 4.729f}, {2.0f, 4.5269f, 10.864f}, {0.25f, 1.3f, 3.12f}};
    for (const Case &c : cases) {
        const float coef = TVyx4SimpleBuffer::_GetAWCoefFromDV(c.dv);
        EXPECT_NEAR(coef, c.coef, 1e-4) << c.dv;
        EXPECT_NEAR(coef * DigitWidth, c.mm, 1e-3) << c.dv;
    }
}

TEST_F(HorzSpacingTest, QuartersOnFullBeatsKeepTheirDurationCoefficient)
{
    Compile(QStringLiteral("1 2 3 4 |"));
    ASSERT_EQ(Model->Basic_GetCount(), 5);
    ASSERT_TRUE(Model->BuildStatus().bHorzSpacing);
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(S(i)->CalcInfo.DV.bAtFullBeat_After);
        // The full-beat gap would ask for less than the duration does.
        ASSERT_LT(NoGap(i) + 1.0f, 2.9866f);
        EXPECT_NEAR(S(i)->AWCoef(), 2.9866f, 1e-4) << i;
    }
    // Before the barline the fixed barline gap rules.
    EXPECT_NEAR(S(3)->AWCoef(), NoGap(3) + 1.0f, 1e-4);
}

TEST_F(HorzSpacingTest, AReturnGetsNothingAndTheNoteBeforeItAtLeastItsDuration)
{
    // The voice gives an eighth at 1, a half note at 3 and a quarter at 5, with Returns at 2 and
    // 4. The three lengths give three different duration coefficients to check before a line end.
    Compile(QStringLiteral("1 2_ $ 5- $ 3"));
    ASSERT_EQ(Model->Basic_GetCount(), 6);
    EXPECT_EQ(S(2)->AWCoef(), 0.0f);
    EXPECT_EQ(S(4)->AWCoef(), 0.0f);
    // A note at a line end takes the larger of its duration and the width needed to hold it. The
    // beat and barline gaps do not apply, as nothing follows on the same line.
    EXPECT_NEAR(S(1)->AWCoef(), std::max(1.9704f, NoGap(1)), 1e-4);
    EXPECT_NEAR(S(3)->AWCoef(), std::max(4.5269f, NoGap(3)), 1e-4);
    EXPECT_GE(S(3)->AWCoef(), 4.5269f - 1e-4f);
    // The score's last note is a last symbol too.
    EXPECT_NEAR(S(5)->AWCoef(), std::max(2.9866f, NoGap(5)), 1e-4);
}

TEST_F(HorzSpacingTest, AnEmptyScoreHasNothingToSpace)
{
    Compile(QString());
    EXPECT_EQ(Model->Basic_GetCount(), 0);
    // The spacing step counts as done even with no symbols to space.
    EXPECT_TRUE(Model->BuildStatus().bHorzSpacing);
    EXPECT_EQ(Model->GetParagraphsCount(), 0);
}

// ---------------------------------------------------------------------------------
// The rule, case by case

struct AutoCase
{
    const char *name;
    TVyx4SymbolType thisType;
    TVyx4SymbolType nextType;
    TVyx4Duration duration;
    TVyx4Duration nextDuration;
    float rightWidth; // mm
    float leftWidth;  // mm
    bool fullBeat;
    bool leftExtra;
    float powerFactor;
    float expected; // digit widths; < 0: the right-line rule, worked out in the test
};

TEST_F(HorzSpacingTest, CoefficientCases)
{
    const float q = 2.9866f, h = 4.5269f;
    // The result is the larger of the duration coefficient and touching plus a gap, where touching
    // is (right + left) / 2.4. Wide notes touch at 3.0: a full beat adds 1.0, or 0.6 with a left
    // extra; off the beat a following quarter adds 0.7, or 0.42 with the extra, and an eighth adds
    // nothing. With power factor 1.0 a quarter's duration gives 5.2 and the beat gaps drop out. A
    // short note before a barline or meter ignores its duration: 1.0 + 1.0 and 1.0 + 0.5. A last
    // symbol counts its right width alone, 9.6 / 2.4 = 4.0.
    const AutoCase cases[] = {
        // note to note: NoGap 3.0 beats the quarter's 2.9866
        {"full beat", sbstNote, sbstNote, sd4th, sd4th, 3.6f, 3.6f, true, false, 0.6f, 4.0f},
        {"full beat, accidental next", sbstNote, sbstNote, sd4th, sd4th, 3.6f, 3.6f, true, true, 0.6f, 3.6f},
        {"off beat, quarter next", sbstNote, sbstNote, sd4th, sd4th, 3.6f, 3.6f, false, false, 0.6f, 3.7f},
        {"off beat, quarter with grace next", sbstNote, sbstNote, sd4th, sd4th, 3.6f, 3.6f, false, true, 0.6f, 3.42f},
        {"off beat, eighth next", sbstNote, sbstNote, sd4th, sd8th, 3.6f, 3.6f, false, false, 0.6f, 3.0f},
        {"narrow quarters", sbstNote, sbstNote, sd4th, sd4th, 1.2f, 1.2f, true, false, 0.6f, q},
        {"linear: no beat gaps", sbstNote, sbstNote, sd4th, sd4th, 3.6f, 3.6f, true, false, 1.0f, 5.2f},
        {"half note's right lines", sbstNote, sbstNote, sd2th, sd4th, 0.6f, 1.2f, true, false, 0.6f, -1.0f},
        // note to barline
        {"quarter to barline", sbstNote, sbstBarline, sd4th, sdNone, 1.2f, 1.2f, false, false, 0.6f, 2.0f},
        {"half to barline", sbstNote, sbstBarline, sd2th, sdNone, 1.2f, 1.2f, false, false, 0.6f, h},
        {"linear quarter to barline", sbstNote, sbstBarline, sd4th, sdNone, 1.2f, 1.2f, false, false, 1.0f, 5.2f},
        {"linear wide note to barline", sbstNote, sbstBarline, sd4th, sdNone, 7.2f, 7.2f, false, false, 1.0f, 6.0f},
        // note to other kinds
        {"quarter to meter", sbstNote, sbstMeter, sd4th, sdNone, 1.2f, 1.2f, false, false, 0.6f, 1.5f},
        {"half to meter", sbstNote, sbstMeter, sd2th, sdNone, 1.2f, 1.2f, false, false, 0.6f, h},
        {"quarter to marker", sbstNote, sbstAccompMarker, sd4th, sdNone, 1.2f, 1.2f, false, false, 0.6f, q},
        // the other kinds
        {"barline to note", sbstBarline, sbstNote, sdNone, sd4th, 1.2f, 1.2f, false, false, 0.6f, 2.0f},
        {"barline to accidental", sbstBarline, sbstNote, sdNone, sd4th, 1.2f, 1.2f, false, true, 0.6f, 1.6f},
        {"barline to meter", sbstBarline, sbstMeter, sdNone, sdNone, 1.2f, 1.2f, false, false, 0.6f, 1.5f},
        {"meter to note", sbstMeter, sbstNote, sdNone, sd4th, 1.2f, 1.2f, false, false, 0.6f, 1.5f},
        {"last note", sbstNote, sbstNone, sd4th, sdNone, 1.2f, 1.2f, false, false, 0.6f, q},
        {"wide last note", sbstNote, sbstReturn, sd4th, sdNone, 9.6f, 1.2f, false, false, 0.6f, 4.0f},
        {"last barline", sbstBarline, sbstReturn, sdNone, sdNone, 1.2f, 1.2f, false, false, 0.6f, 0.5f},
        {"Return", sbstReturn, sbstNote, sdNone, sd4th, 1.2f, 1.2f, false, false, 0.6f, 0.0f},
        {"nothing", sbstNone, sbstNote, sdNone, sd4th, 1.2f, 1.2f, false, false, 0.6f, 0.0f},
    };
    // Taken from the note style because the expected right-line spacing depends on it. A changed
    // style then moves the expectation along with the result.
    const float halfRightLine = GetPureNoteStylePtr(TrecVyx4NoteStyleIndex())->GetRightLineWidth() / 2.0f;
    for (const AutoCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Defaults are restored for each case, since the options outlive the loop pass. The power
        // factor must follow this line or it would be reset.
        DocOptions().SetToDefault();
        DocOptions().Param_HorzSpacing_AW.PowerFactor = c.powerFactor;
        TrecVyx4HorzSpacingInfoForGetAW info;
        info.ThisSymbol_Type = c.thisType;
        info.NextSymbol_Type = c.nextType;
        info.ThisSymbol_Duration = c.duration;
        info.NextSymbol_Duration = c.nextDuration;
        // The rule reads both the duration and its value, so they have to agree. Symbols that are
        // not notes get 0.
        info.ThisSymbol_DV = c.thisType == sbstNote ? Duration_ToDV(c.duration) : 0.0f;
        info.ThisSymbol_RightWidth = c.rightWidth;
        info.NextSymbol_LeftWidth = c.leftWidth;
        info.ThisSymbol_DigitWidth = DigitWidth;
        info.ThisSymbol_bAtFullBeat_After = c.fullBeat;
        info.NextSymbol_bWithLeftExtra = c.leftExtra;
        // The line spacing applies to notes whose duration draws right lines, here the half notes.
        // With an ordinary following note it replaces the duration coefficient.
        info.ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked =
            c.thisType == sbstNote && Duration_WithRightLine(c.duration);
        float expected = c.expected;
        if (expected < 0.0f) {
            // One right line: two shares of the half right line and the next note's left
            // side, which beat both touching (0.75) and the full-beat gap (1.75); the
            // duration's 4.5269 does not count.
            expected = 2.0f * (halfRightLine + c.leftWidth) / DigitWidth;
            // With a left width of 1.2 the formula is 1 plus the half right line over 1.2, so it
            // passes 1.75 once the half line is longer than 0.9 mm. Below that the full-beat gap
            // would win and the case would test something else.
            ASSERT_GT(expected, 1.75f);
        }
        EXPECT_NEAR(TVyx4SimpleBuffer::_AutoGetAWCoef(info), expected, 1e-4);
    }
}

TEST_F(HorzSpacingTest, WithAFreeBarlineGapAShortNoteTakesItsDurationBeforeABarline)
{
    DocOptions().Param_HorzSpacing_Gap.bNoteBarlineGapIsFixed = false;
    TrecVyx4HorzSpacingInfoForGetAW info;
    info.ThisSymbol_Type = sbstNote;
    info.NextSymbol_Type = sbstBarline;
    info.ThisSymbol_Duration = sd4th;
    info.ThisSymbol_DV = 1.0f;
    info.ThisSymbol_RightWidth = 1.2f;
    info.NextSymbol_LeftWidth = 1.2f;
    info.ThisSymbol_DigitWidth = DigitWidth;
    // Touching is 1.0, so the fixed gap would give 2.0. With the gap freed, the quarter keeps its
    // full duration coefficient before the barline.
    EXPECT_NEAR(TVyx4SimpleBuffer::_AutoGetAWCoef(info), 2.9866f, 1e-4);
}

// ---------------------------------------------------------------------------------
// Locked coefficients and accompaniment markers in a score

TEST_F(HorzSpacingTest, ALockedCoefficientIsKeptAsWritten)
{
    Compile(QStringLiteral("1{C:5.5} 2 3{C:0.8} |"));
    ASSERT_EQ(Model->Basic_GetCount(), 4);
    EXPECT_TRUE(S(0)->AWCoefIsLocked());
    // Locked values are stored exactly as written, above or below the quarter's 2.9866. The note
    // between them is not locked and gets the plain rule, so a neighbour's lock does not spread.
    EXPECT_FLOAT_EQ(S(0)->AWCoef(), 5.5f);
    EXPECT_FLOAT_EQ(S(2)->AWCoef(), 0.8f);
    EXPECT_FALSE(S(1)->AWCoefIsLocked());
    EXPECT_NEAR(S(1)->AWCoef(), Auto(1), 1e-5);
}

TEST_F(HorzSpacingTest, AQuarterBeforeAnEndMarkerEndsHalfADigitAfterItsRightEdge)
{
    Compile(QStringLiteral("( 1 2 ) 3 |"));
    ASSERT_EQ(Model->Basic_GetCount(), 6);
    ASSERT_TRUE(Model->Basic_IsAccompMarker(3));
    // The adjustment moves width between the note and its marker and keeps their sum. The note's
    // advance is cut or stretched to its right edge plus half a digit, the marker takes the
    // difference, and the symbol after the marker stays where the rule put it.
    const float autoSum = Auto(2) + Auto(3);
    // Half of the 2.4 mm digit is 1.2 mm. This is measured from the right edge of the note, not
    // from its reference point.
    EXPECT_NEAR(S(2)->AW() - S(2)->RightWidth(), 1.2f, 1e-4);
    EXPECT_NEAR(S(2)->AWCoef() + S(3)->AWCoef(), autoSum, 1e-4);
    // The note before it is left to the rule.
    EXPECT_NEAR(S(1)->AWCoef(), Auto(1), 1e-5);
}

TEST_F(HorzSpacingTest, TheEndMarkerRuleMeasuresInTheAccompanimentNotesOwnDigits)
{
    Compile(QStringLiteral("1 ( 2 3 ) 4 |"),
            [](TVyx4SimpleBuffer *) { DocOptions().Param_Accomp.NoteSubStyle = nssSmallSize; });
    ASSERT_EQ(Model->Basic_GetCount(), 7);
    const float dw = S(3)->DigitSize().Width;
    // The small style has to be clearly narrower than 2.4, otherwise half of either width would
    // give the same answer and the next check would prove nothing.
    ASSERT_LT(dw, DigitWidth - 0.1f);
    EXPECT_NEAR(S(3)->AW() - S(3)->RightWidth(), 0.5f * dw, 1e-4);
    EXPECT_NEAR(S(3)->AWCoef() + S(4)->AWCoef(), Auto(3) + Auto(4), 1e-4);
}

TEST_F(HorzSpacingTest, ADottedQuarterBeforeAnEndMarkerIsLeftAlone)
{
    Compile(QStringLiteral("( 1 2. ) 3 |"));
    ASSERT_EQ(Model->Basic_GetCount(), 6);
    // The half-digit rule is for plain quarters. A dotted one and the marker after it both keep
    // what the automatic rule gives.
    EXPECT_NEAR(S(2)->AWCoef(), Auto(2), 1e-5);
    EXPECT_NEAR(S(3)->AWCoef(), Auto(3), 1e-5);
}

TEST_F(HorzSpacingTest, CompactMarkersKeepTheirDistanceFromTheNextSymbol)
{
    Compile(QStringLiteral("1 ( 2 3 ) 4 |"), [](TVyx4SimpleBuffer *) {
        DocOptions().Param_HorzSpacing_Gap.bCompactAccompMarkerGapX = true;
    });
    ASSERT_EQ(Model->Basic_GetCount(), 7);
    for (int32_t marker : {1, 4}) {
        SCOPED_TRACE(marker);
        ASSERT_TRUE(Model->Basic_IsAccompMarker(marker));
        // The floor is 0.3 digit, 0.3 * 2.4 = 0.72 mm, between the marker's reference point and
        // the left edge of the next symbol. It applies to start and end markers alike.
        EXPECT_GE(S(marker)->AW() - S(marker + 1)->LeftWidth(), 0.72f - 1e-4f);
    }
    // The start marker and the note before it each give up a quarter digit.
    EXPECT_NEAR(S(1)->AWCoef(), std::max(Auto(1) - 0.25f, S(2)->LeftWidth() / DigitWidth + 0.3f), 1e-4);
    EXPECT_NEAR(S(0)->AWCoef(), Auto(0) - 0.25f, 1e-4);
    // Before the end marker the quarter rule comes first, then the quarter digits.
    const float sum = Auto(3) + Auto(4);
    // The note is first set to its right width plus 0.5 and the marker to the rest of the sum, and
    // then each gives up 0.25. The other way round, the half-digit step would overwrite the note's
    // reduction. The marker is held at the 0.3 floor, so the sum may end up larger than the rule's
    // sum less 0.5.
    const float note = S(3)->RightWidth() / DigitWidth + 0.5f;
    EXPECT_NEAR(S(3)->AWCoef(), note - 0.25f, 1e-4);
    EXPECT_NEAR(S(4)->AWCoef(), std::max(sum - note - 0.25f, S(5)->LeftWidth() / DigitWidth + 0.3f), 1e-4);
}

TEST_F(HorzSpacingTest, AReturnBeforeACompactMarkerGivesUpAQuarterDigitThatNoLineCounts)
{
    // The start marker takes a quarter digit from the symbol before it, whatever its kind:
    // here a Return, which ends its line, so the advance moves nothing on the page.
    Compile(QStringLiteral("1 2 3 4 | $ ( 5 6 ) |"), [](TVyx4SimpleBuffer *) {
        DocOptions().Param_HorzSpacing_Gap.bCompactAccompMarkerGapX = true;
    });
    ASSERT_EQ(Model->Basic_GetCount(), 11);
    ASSERT_TRUE(Model->Basic_IsReturn(5));
    // The rule gives a Return 0, and the marker after it takes 0.25, so the stored coefficient is
    // negative. Code that sums coefficients across a Return has to allow for this.
    EXPECT_NEAR(S(5)->AWCoef(), -0.25f, 1e-5);
    const int32_t line = Model->GetLineIndexFromBasicIndex(5);
    ASSERT_GE(line, 0);
    EXPECT_EQ(Model->LineInfoArray[size_t(line)].BasicIndexRange.GetEndIndex(), 5);
    EXPECT_NE(Model->GetLineIndexFromBasicIndex(6), line);
    // The line's width is that of its symbols before the Return.
    EXPECT_NEAR(Model->Layout_GetTotalWidth(line), Model->_GetTotalWidth_Range(TQvRange::Create(0, 5)), 1e-4);
}

// ---------------------------------------------------------------------------------
// Bounds and width sums

TEST_F(HorzSpacingTest, AReturnReachesEightTenthsOfADigitAboveItsReferencePoint)
{
    Compile(QStringLiteral("1 $ 2"));
    const TGPRectF layout = S(1)->CalcInfo.Bounds_Total.Layout;
    // The box runs from Y -2.4 to 0 and ends at the reference point, since Y grows downwards.
    EXPECT_NEAR(layout.Y, -2.4f, 1e-4);
    EXPECT_NEAR(layout.Height, 2.4f, 1e-4);
    // Other symbols keep their own height.
    EXPECT_FLOAT_EQ(S(0)->CalcInfo.Bounds_Total.Layout.Height, S(0)->CalcInfo.Bounds_Self.Layout.Height);
}

TEST_F(HorzSpacingTest, WidthSumsOfARange)
{
    Compile(QStringLiteral("1 2{C:3} 3 | 4"));
    ASSERT_EQ(Model->Basic_GetCount(), 5);
    // Create takes a start and a length, so this covers symbols 0 to 3 and leaves out the last
    // note.
    const TQvRange all = TQvRange::Create(0, 4);
    float coefs = 0.0f, aws = 0.0f;
    for (int32_t i = 0; i < 4; ++i)
        coefs += S(i)->AWCoef();
    // The loop stops one short on purpose. A range is as wide as the left side of its first
    // symbol, the advances of all but the last, and the right side of the last; that last advance
    // leads out of the range. The coefficient sum above does include it.
    for (int32_t i = 0; i < 3; ++i)
        aws += S(i)->AW();
    const float sides = S(0)->LeftWidth() + S(3)->RightWidth();
    EXPECT_NEAR(Model->_GetAWCoefSum(all), coefs, 1e-4);
    EXPECT_NEAR(Model->_GetLeftWidthPlusRightWidth_Range(all), sides, 1e-4);
    EXPECT_NEAR(Model->_GetTotalWidth_Range(all), sides + aws, 1e-4);
    // The fixed width is the part that stretching cannot change: the two outer sides plus locked
    // advances, here 3 * 2.4 = 7.2 mm. Passing true ignores the lock and leaves the sides.
    EXPECT_NEAR(Model->_GetTotalFixedWidth_Range(all, false), sides + 3.0f * DigitWidth, 1e-4);
    EXPECT_NEAR(Model->_GetTotalFixedWidth_Range(all, true), sides, 1e-4);
    // The first measure is the same range.
    EXPECT_NEAR(Model->_GetTotalWidthFromMeasureIndexRange(TQvRange::Create(0, 1)), sides + aws, 1e-4);
    // An invalid range, one running past the end and one starting below 0 all give 0. They are
    // rejected as a whole and not cut down to the part that exists.
    for (const TQvRange &bad : {TQvRange::Invalid(), TQvRange::Create(3, 5), TQvRange::Create(-1, 2)}) {
        EXPECT_EQ(Model->_GetAWCoefSum(bad), 0.0f);
        EXPECT_EQ(Model->_GetTotalWidth_Range(bad), 0.0f);
        EXPECT_EQ(Model->_GetTotalFixedWidth_Range(bad, false), 0.0f);
    }
    EXPECT_EQ(Model->_GetTotalWidthFromMeasureIndexRange(TQvRange::Create(0, 9)), 0.0f);
}

TEST_F(HorzSpacingTest, AnIndentReplacesTheFirstSymbolsLeftWidth)
{
    Compile(QStringLiteral("1 2 $(False,7.5) 3"));
    // The indent sits on the Return at 2 and applies to the line that Return ends, although the
    // range covers only symbols 0 and 1. The symbol after the Return keeps its own left width.
    EXPECT_NEAR(Model->_GetLeftWidthPlusRightWidth_Range(TQvRange::Create(0, 2)), 7.5f + S(1)->RightWidth(), 1e-4);
    EXPECT_NEAR(Model->_GetLeftWidthPlusRightWidth_Range(TQvRange::Create(3, 1)),
                S(3)->LeftWidth() + S(3)->RightWidth(), 1e-4);
}

TEST_F(HorzSpacingTest, ALyricReachingLeftWidensTheFirstSymbolTheSameOnEveryCall)
{
    Compile(QStringLiteral("1 2 3 |"));
    // A lyric on the second note reaching 10 mm left of it.
    TrecVyx4AttachBufferItem item;
    // The rectangle is relative to the symbol the lyric hangs on, so its left edge is 10 mm left
    // of the second note.
    item.Symbol = kvtest::MakeTestSymbol(sbstLyric, TGPRectF(-10.0f, 4.0f, 20.0f, 3.0f));
    item.SourceIndex = 1;
    ASSERT_EQ(Model->Attach_AddItem(std::move(item)), 0);
    ASSERT_EQ(Model->Lyric_FindBasicIndexWithLyric(TQvRange::Create(0, 4), false), 1);
    const TQvRange range = TQvRange::Create(0, 4);
    // The second note stands one advance to the right of the first, so only the part of the lyric
    // beyond that advance sticks out. With a quarter's 7.168 mm about 2.83 mm is left, which has
    // to exceed the first note's own left width for the widening to happen.
    const float over = 10.0f - S(0)->AW();
    ASSERT_GT(over, S(0)->LeftWidth());
    // Read before the first width call, because that call stores the extra width in the symbol and
    // LeftWidth then includes it.
    const float leftBefore = S(0)->LeftWidth();
    const float expected = over + S(3)->RightWidth();
    EXPECT_NEAR(Model->_GetLeftWidthPlusRightWidth_Range(range), expected, 1e-4);
    EXPECT_NEAR(S(0)->CalcInfo.ExtraBoundsForLyric_Left, over - leftBefore, 1e-4);
    EXPECT_NEAR(S(0)->LeftWidth(), over, 1e-4);
    // The extra from the first call is already in LeftWidth. A second call has to replace it and
    // not add to it, or each layout pass would widen the line further; the total width below goes
    // through the same step.
    EXPECT_NEAR(Model->_GetLeftWidthPlusRightWidth_Range(range), expected, 1e-4);
    EXPECT_NEAR(Model->_GetTotalWidth_Range(range), expected + S(0)->AW() + S(1)->AW() + S(2)->AW(), 1e-4);
    EXPECT_NEAR(S(0)->LeftWidth(), over, 1e-4);
}

TEST_F(HorzSpacingTest, FindsSymbolsWithLyricsInBothDirections)
{
    Compile(QStringLiteral("1 2 3 4 5"));
    for (int32_t host : {1, 3}) {
        TrecVyx4AttachBufferItem item;
        item.Symbol = kvtest::MakeTestSymbol(sbstLyric, TGPRectF(0.0f, 4.0f, 2.0f, 3.0f));
        item.SourceIndex = host;
        ASSERT_GE(Model->Attach_AddItem(std::move(item)), 0);
    }
    struct Case
    {
        TQvRange range;
        bool backward;
        int32_t expected;
    };
    // The lyrics hang on symbols 1 and 3. Backward search returns the last match of the range, 3,
    // and a range of five symbols asked for six finds nothing, even though valid matches lie
    // inside it.
    const Case cases[] = {
        {TQvRange::Create(0, 5), false, 1}, {TQvRange::Create(0, 5), true, 3}, {TQvRange::Create(2, 3), false, 3},
        {TQvRange::Create(2, 1), false, -1}, {TQvRange::Create(0, 6), false, -1}, {TQvRange::Invalid(), false, -1},
        {TQvRange::Create(4, 0), false, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Model->Lyric_FindBasicIndexWithLyric(c.range, c.backward), c.expected)
            << c.range.StartIndex << "+" << c.range.Length << (c.backward ? " back" : "");
    // This form takes a starting index instead of a range and searches from there to the end or
    // the start of the score. From 5, one past the last symbol, even the backward search gives -1.
    EXPECT_EQ(Model->Lyric_FindBasicIndexWithLyric(2, false), 3);
    EXPECT_EQ(Model->Lyric_FindBasicIndexWithLyric(2, true), 1);
    EXPECT_EQ(Model->Lyric_FindBasicIndexWithLyric(4, false), -1);
    EXPECT_EQ(Model->Lyric_FindBasicIndexWithLyric(5, true), -1);
}

TEST_F(HorzSpacingTest, LineAndMeasureWidthsOverHandMadeLines)
{
    Compile(QStringLiteral("1 2{C:4} 3 | 4 5 | $ 6 |"));
    ASSERT_EQ(Model->Basic_GetCount(), 10);
    // Two lines as the line breaking would make them, laid end to end from x = 0.
    for (const TQvRange &r : {TQvRange::Create2(0, 7), TQvRange::Create2(8, 9)}) {
        TrecVyx4LineInfoItem line;
        line.BasicIndexRange = r;
        line.MeasureIndexRange = Model->GetMeasureRangeFromBasicIndexRange(r);
        line.bWithReturn = Model->Basic_IsReturn(r.GetEndIndex());
        Model->LineInfoArray.push_back(line);
    }
    float x = 0.0f;
    // Positions are the running sum of the advances, and they carry on into the second line. The
    // measure widths checked below can therefore be read straight from the position of a barline.
    for (int32_t i = 0; i < Model->Basic_GetCount(); ++i) {
        S(i)->SetPos(TGPPointF(x, 0.0f));
        x += S(i)->AW();
    }
    const TQvRange noReturn = TQvRange::Create2(0, 6);
    EXPECT_NEAR(Model->Layout_GetTotalWidth(0), Model->_GetTotalWidth_Range(noReturn), 1e-4);
    // Justification ignores locked widths by default.
    EXPECT_NEAR(Model->Layout_GetFixedWidth(0), S(0)->LeftWidth() + S(6)->RightWidth(), 1e-4);
    DocOptions().HorzSpacing_IgnoreLockedAWCoef = false;
    EXPECT_NEAR(Model->Layout_GetFixedWidth(0), S(0)->LeftWidth() + S(6)->RightWidth() + 4.0f * DigitWidth, 1e-4);
    EXPECT_EQ(Model->Layout_GetTotalWidth(5), 0.0f);

    // Between barline reference points; the first measure of a line from its first symbol.
    EXPECT_NEAR(Model->Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(TQvRange::Create(0, 1)), S(3)->Pos().X, 1e-4);
    // Measure 1 runs from the barline at 3 to the one at 6, so the advance of its opening barline
    // belongs to it. Measure 0 has no barline before it and starts at the first symbol, which
    // stands at x = 0.
    EXPECT_NEAR(Model->Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(TQvRange::Create(1, 1)),
                S(3)->AW() + S(4)->AW() + S(5)->AW(), 1e-4);
    EXPECT_NEAR(Model->Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(TQvRange::Create(0, 2)), S(6)->Pos().X, 1e-4);
    // Unlike the line version, this takes the choice about locks as an argument and leaves out the
    // outer sides. Measure 0 then has 9.6 mm or nothing, and measure 1, without a lock, has 0.
    EXPECT_NEAR(Model->Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth(TQvRange::Create(0, 1), false),
                4.0f * DigitWidth, 1e-4);
    EXPECT_EQ(Model->Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth(TQvRange::Create(0, 1), true), 0.0f);
    EXPECT_EQ(Model->Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth(TQvRange::Create(1, 1), false), 0.0f);
    // Measures of two lines, or none, have no width.
    EXPECT_EQ(Model->Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(TQvRange::Create(1, 2)), 0.0f);
    EXPECT_EQ(Model->Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(TQvRange::Invalid()), 0.0f);
}

// ---------------------------------------------------------------------------------
// Steps of the in-place spacing commands

TEST_F(HorzSpacingTest, GridStepsOfTheSpacingCommands)
{
    // The step is a quarter digit: 0.6 mm, 0.25 in digit widths; the small step a fifth.
    struct Case
    {
        TVyx4InlineChangeAction_AWCoef action;
        float x;
        float expected;
    };
    // From 5.7 the next grid line is 6.0, and 0.3 mm / 2.4 = 0.125. From 6.0, already on the grid,
    // it is a full step. 5.95 is close enough to 6.0 to count as on it, so it also moves a full
    // step and not the remaining 0.05 mm. Unlock and Zoom do not step, so their delta is 0.
    const Case cases[] = {
        {nicaAWCoef_SetToNextGrid, 6.0f, 0.25f},   {nicaAWCoef_SetToNextGrid, 5.95f, 0.25f},
        {nicaAWCoef_SetToNextGrid, 5.7f, 0.125f},  {nicaAWCoef_SetToPrevGrid, 6.0f, -0.25f},
        {nicaAWCoef_Increase_Small, 3.0f, 0.05f},  {nicaAWCoef_Decrease_Small, 3.0f, -0.05f},
        {nicaAWCoef_Increase_Large, 3.0f, 0.25f},  {nicaAWCoef_Decrease_Large, 3.0f, -0.25f},
        {nicaAWCoef_Unlock, 3.0f, 0.0f},           {nicaAWCoef_Zoom, 3.0f, 0.0f},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(TVyx4SimpleBuffer::GetAWCoefDeltaForAction(c.action, c.x), c.expected, 1e-4)
            << int(c.action) << " at " << c.x;
    EXPECT_NEAR(TVyx4SimpleBuffer::GetAWCoefDeltaForAction(nicaAWCoef_Increase_Small, 0.0f) * DigitWidth, 0.12f, 1e-4);

    Compile(QStringLiteral("1 2"));
    // The member form takes X from the symbol's position and then gives the same deltas as the
    // static one. Positions are set by hand to make the distance to the grid known.
    S(1)->SetPos(TGPPointF(6.0f, 0.0f));
    EXPECT_NEAR(Model->_GetDelta_ForInlineChangeAction_AWCoef(1, nicaAWCoef_SetToNextGrid), 0.25f, 1e-4);
    S(1)->SetPos(TGPPointF(5.7f, 0.0f));
    EXPECT_NEAR(Model->_GetDelta_ForInlineChangeAction_AWCoef(1, nicaAWCoef_SetToNextGrid), 0.125f, 1e-4);
    // An invalid index measures from 0.
    EXPECT_NEAR(Model->_GetDelta_ForInlineChangeAction_AWCoef(9, nicaAWCoef_SetToNextGrid), 0.25f, 1e-4);
}

} // namespace
