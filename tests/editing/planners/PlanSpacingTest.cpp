// Spacing edits: ranges scaled to a sum, lines locked, snapped to the grid and stretched,
// measures widened, a note's right dot and right lines moved, the underline connection.
#include "PlanFixture.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Spacing.h"

#include <QRegularExpression>

#include <cmath>

namespace {

using kvtest::PlanTest;
using B = const TVyx4SimpleBuffer &;
using I = TVyx4ABCTextReplaceItems &;
using S = TrecVyx4Selection &;

// Drives the spacing planners on small compiled voices and judges them by the text and the layout
// that result. Edit plans against the current model and leaves Model and Voice() at the outcome,
// so later steps of a test build on earlier ones. Calls made directly on *Model only show whether
// a plan is refused. Widths appear in the text as the C value of a symbol's control options, which
// OptionsOf reads back, while positions and measure widths are taken from the laid out model.
class PlanSpacingTest : public PlanTest
{
protected:
    // The control-options part of basic symbol b as the text holds it ("" when none).
    QString OptionsOf(int32_t ABasicIndex) const
    {
        // A missing symbol and a symbol without options both give an empty string, so an empty
        // result alone does not prove that the index was valid.
        const TVyx4Symbol *s = Model->Basic_GetSymbol(ABasicIndex);
        return s && s->GetControlOptionsPtr() ? s->GetControlOptionsPtr()->ToABCText() : QString();
    }
};

// Ranges are a start index and a count. The first three rows scale the widths 1 and 3, whose sum
// is 4: setting 8 gives the factor 2 and so 2 and 6, adding 2 gives 6 / 4 = 1.5 and so 1.5 and
// 4.5, and a zoom of 0.5 applies directly. The 3 after the range must keep its automatic width.
TEST_F(PlanSpacingTest, RangesScaleToAValueAndRefuseWhatWouldDivideByNothing)
{
    const struct
    {
        const char *Name;
        const char *Before;
        std::function<bool(B, I)> Plan;
        const char *After; // "" when refused
    } rows[] = {
        {"a sum set to a value", " 1{C:1.000} 2{C:3.000} 3 $ ",
         [](B M, I A) { return CanChangeAWCoef_Range_SetValue(M, TQvRange::Create(0, 2), 8.0f, A); },
         " 1{C:2.000} 2{C:6.000} 3 $ "},
        {"a sum grown by a delta", " 1{C:1.000} 2{C:3.000} 3 $ ",
         [](B M, I A) { return CanChangeAWCoef_Range(M, TQvRange::Create(0, 2), nicaAWCoef_Delta, 2.0f, A); },
         " 1{C:1.500} 2{C:4.500} 3 $ "},
        {"a zoom", " 1{C:1.000} 2{C:3.000} 3 $ ",
         [](B M, I A) { return CanChangeAWCoef_Range(M, TQvRange::Create(0, 2), nicaAWCoef_Zoom, 0.5f, A); },
         " 1{C:0.500} 2{C:1.500} 3 $ "},
        {"a range of no width (the closing Return) is refused", " 1 2 $ ",
         [](B M, I A) { return CanChangeAWCoef_Range_SetValue(M, TQvRange::Create(2, 1), 4.0f, A); }, ""},
        {"so is its delta", " 1 2 $ ",
         [](B M, I A) { return CanChangeAWCoef_Range_Delta(M, TQvRange::Create(2, 1), 1.0f, A); }, ""},
        {"a factor of no number", " 1{C:1.000} 2 $ ",
         [](B M, I A) { return CanChangeAWCoef_Range_Zoom(M, TQvRange::Create(0, 1), NAN, A); }, ""},
        {"a factor of 0 in the layout step", " 1 2 $ ",
         [](B M, I A) { return Layout_AdjustAW(M, TQvRange::Create(0, 2), true, A, 0.0f); }, ""},
        {"a lone symbol's line has no width to stretch", " 1 ",
         [](B M, I A) { return CanAdjustAllSymbolPosAtLineToJustifyLine_Line(M, 0, false, A); }, ""},
        {"locked symbols keep their width in the layout step", " 1{C:1.000} 2{C:3.000} 3 $ ",
         [](B M, I A) { return Layout_AdjustAW(M, TQvRange::Create(0, 2), false, A, 2.0f); }, ""},
        {"unless told", " 1{C:1.000} 2{C:3.000} 3 $ ",
         [](B M, I A) { return Layout_AdjustAW(M, TQvRange::Create(0, 2), true, A, 2.0f); },
         " 1{C:2.000} 2{C:6.000} 3 $ "},
        {"squeezed barlines go back to automatic", " 1 |{C:0.050} 2 |{C:1.000} 3 $ ",
         [](B M, I A) { return Layout_UnlockBarlineAW_WhenOverlap_Range(M, TQvRange::Create(0, 5), A); },
         " 1 | 2 |{C:1.000} 3 $ "},
        {"unlocking a range", " 1{C:1.000} 2{C:3.000,None} 3 $ ",
         [](B M, I A) { return CanUnlockAWCoef_Range(M, TQvRange::Create(0, 3), A); }, " 1 2{C:0,None} 3 $ "},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        // Every row starts from its own freshly compiled voice, so the order of the rows does not
        // matter.
        Compile(QString::fromUtf8(row.Before));
        const auto plan = row.Plan;
        const bool ok = Edit([plan](B M, I A, S) { return plan(M, A); });
        // An empty After has the terminating zero as its first character, which makes the expected
        // result false.
        EXPECT_EQ(ok, *row.After != 0);
        if (ok) {
            EXPECT_EQ(Voice(), QString::fromUtf8(row.After));
        }
    }
}

// The last symbol before the Return stays automatic, so only the symbols in front of it get a
// written width.
TEST_F(PlanSpacingTest, LockingALineLeavesItsLastSymbolFree)
{
    Compile(QStringLiteral(" 1 2 3 | 4 $ \r 5 6 $ "));
    ASSERT_TRUE(Edit([](B M, I A, S) { return CanLockAWCoef_Line(M, 0, A); }));
    // Index 3 is the barline, so the loop also shows that barlines are locked along with the
    // notes.
    for (int32_t b = 0; b < 4; ++b)
        EXPECT_TRUE(OptionsOf(b).startsWith(QStringLiteral("{C:"))) << b;
    EXPECT_EQ(OptionsOf(4), QString()); // the 4 before the Return
    EXPECT_TRUE(Voice().endsWith(QStringLiteral(" 4 $ \r 5 6 $ "))) << Voice().toStdString();

    // The caret line unlocked again, Return included.
    SetCaret(1, false);
    // Unlocking has to remove the options entirely, not leave an empty pair of braces, for the
    // voice to equal the text it started from.
    ASSERT_TRUE(Edit([](B M, I A, S) { return CanUnlockAWCoef_CaretLine(M, A); }));
    EXPECT_EQ(Voice(), QStringLiteral(" 1 2 3 | 4 $ \r 5 6 $ "));
}

TEST_F(PlanSpacingTest, SnappingToTheGridEndsEverySymbolOnAGridLine)
{
    // The second voice brings in a barline that is already locked at 0.050, so the snap also meets
    // a very narrow symbol with a width of its own.
    for (const char *voice : {" 1 2_3_ 4 | 5. 6_ 7 $ ", " 1 |{C:0.050} 2 3 $ "}) {
        SCOPED_TRACE(voice);
        Compile(QString::fromUtf8(voice));
        ASSERT_TRUE(Edit([](B M, I A, S) { return CanLockAWCoefToGrid_Line(M, 0, A); }));
        const float step = GetAWCoefGridStep();
        // The step is the divisor of the remainder below, so it must be above 0 before any symbol
        // is checked.
        ASSERT_GT(step, 0.0f);
        // The Return is left out of the range because the checks below are about the symbols that
        // the snap locks.
        const TQvRange line = Model->Line_GetBasicIndexRange_NoReturn(0);
        for (int32_t b = line.StartIndex; b < line.GetEndIndex(); ++b) {
            SCOPED_TRACE(b);
            const TVyx4Symbol *s = Model->Basic_GetSymbol(b);
            // 0 would read as automatic: nothing the snap locks is narrower than 0.01.
            ASSERT_TRUE(s->AWCoefIsLocked());
            EXPECT_GE(s->GetControlOptionsPtr()->AWCoef.AWCoef, 0.01f - 1e-6f);
            // A symbol held at the 0.01 floor cannot be narrowed further to meet a grid line, so
            // its end is not checked.
            if (s->GetControlOptionsPtr()->AWCoef.AWCoef > 0.011f) {
                // The remainder is the signed distance to the nearest multiple of the step, so an
                // end just short of a line passes as well as one just past it. With a step of 1,
                // an end at 2.99 gives -0.01, where fmod would give 0.99.
                EXPECT_NEAR(std::remainder(s->Pos().X + s->AW(), step), 0.0, 0.02) << "ends at " << s->Pos().X + s->AW();
            }
        }
    }
}

TEST_F(PlanSpacingTest, JustifiedParagraphsAndFarFactorsAreRefused)
{
    // The True in the first Return justifies the first paragraph only, which gives one line where
    // free spacing must be refused and one where it is allowed.
    Compile(QStringLiteral(" 1 2 | 3 4 | 5 6 $(True,0.00) \r 1 2 | 3 4 $ "));
    ASSERT_TRUE(Model->ParagraphIsJustifyHorzFromLineIndex(0));
    ASSERT_FALSE(Model->ParagraphIsJustifyHorzFromLineIndex(1));
    TVyx4ABCTextReplaceItems items;
    TrecVyx4ABCTextReplaceItem item;
    EXPECT_FALSE(CanLockAWCoefToGrid_Line(*Model, 0, items));
    EXPECT_FALSE(CanAdjustAllSymbolPosAtLineToJustifyLine_Line(*Model, 0, false, items));
    EXPECT_FALSE(CanAdjustLastSymbolPosAtLineToJustifyLine(*Model, 0, item));
    EXPECT_FALSE(CanAdjustLineWidth_Range_Delta(*Model, TQvRange::Create(0, 2), false, 2.0f, items));
    EXPECT_FALSE(CanAdjustMeasureWidth_Range(*Model, TQvRange::Create(0, 1), false, 2.0f, items));

    // From here on the measure comes from the second line, so a refusal is due to the size of the
    // change and not to justification.
    const int32_t first = Model->Line_GetMeasureRange(1).StartIndex;
    const float width = Model->Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(TQvRange::Create(first, 1));
    ASSERT_GT(width, 1.0f);
    // The delta is added to the present width: 10 times the width would make the measure 11 times
    // as wide, and -0.95 times would leave a twentieth of it.
    EXPECT_FALSE(CanAdjustMeasureWidth_Range(*Model, TQvRange::Create(first, 1), false, 10.0f * width, items));
    EXPECT_FALSE(CanAdjustMeasureWidth_Range(*Model, TQvRange::Create(first, 1), false, -0.95f * width, items));

    // A measure widened twice over, measured between its barlines.
    ASSERT_TRUE(Edit([first, width](B M, I A, S) {
        return CanAdjustMeasureWidth_Range(M, TQvRange::Create(first, 1), false, width, A);
    }));
    // The edit changes widths and adds no symbols, so the same measure index is still valid in the
    // new model.
    EXPECT_NEAR(Model->Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(TQvRange::Create(first, 1)), 2 * width, 0.05);

    // The free line stretched to the layout width.
    Compile(QStringLiteral(" 1 2 | 3 4 | 5 6 $(True,0.00) \r 1 2 | 3 4 $ "));
    ASSERT_TRUE(Edit([](B M, I A, S) { return CanAdjustAllSymbolPosAtLineToJustifyLine_Line(M, 1, true, A); }));
    // A gap of 0 means that the line now ends at the layout width.
    EXPECT_NEAR(Model->Layout_GetLineGapX_Line(1), 0.0, 0.1);
}

TEST_F(PlanSpacingTest, RightDotsAndRightLinesKeepTheirLeastSpacing)
{
    Compile(QStringLiteral(" 1. 2 | 3-- | 4 $ "));
    // All eight decreases must be accepted, and the value must still not drop below its floor.
    for (int32_t k = 0; k < 8; ++k) // step by step down to the floor
        ASSERT_TRUE(
            Edit([](B M, I A, S) { return CanAdjustRightDotSpacingCoef(M, nicaAWCoef_Decrease_Large, 0, false, A); }));
    // The opening bracket in the pattern ties 0.500 to the first value of the group, so the same
    // number further along would not match.
    EXPECT_TRUE(OptionsOf(0).contains(QStringLiteral("(0.500,"))) << OptionsOf(0).toStdString();

    // Index 3 is the 3 with its two right lines. Their floor is 1.000, twice that of the dot.
    for (int32_t k = 0; k < 8; ++k)
        ASSERT_TRUE(Edit(
            [](B M, I A, S) { return CanAdjustRightlineSpacingCoef(M, nicaAWCoef_Decrease_Large, 3, false, 0, A); }));
    EXPECT_TRUE(OptionsOf(3).contains(QStringLiteral("(1.000,"))) << OptionsOf(3).toStdString();

    // Keeping the width: the second line gives back what the first took.
    Compile(QStringLiteral(" 3-- | 4 $ "));
    // The width is copied out before the edit, since the symbol is looked up again in the model
    // afterwards.
    const float before = Model->Basic_GetSymbol(0)->AWCoef();
    ASSERT_TRUE(
        Edit([](B M, I A, S) { return CanAdjustRightlineSpacingCoef(M, nicaAWCoef_Increase_Large, 0, true, 0, A); }));
    EXPECT_NEAR(Model->Basic_GetSymbol(0)->AWCoef(), before, 0.01);

    TVyx4ABCTextReplaceItems items;
    EXPECT_FALSE(CanAdjustRightDotSpacingCoef(*Model, nicaAWCoef_Increase_Small, 1, false, items));     // a barline
    EXPECT_FALSE(CanAdjustRightlineSpacingCoef(*Model, nicaAWCoef_Increase_Small, 2, false, 0, items)); // a quarter
}

// Two neighbouring underlined notes are connected without any option in the text. The first toggle
// writes Unconnect and the second writes Connect, so the options stay instead of going back to
// none.
TEST_F(PlanSpacingTest, UnderlineConnectionTogglesBetweenTwoUnderlinedNotes)
{
    Compile(QStringLiteral(" 1_ 2_ 3 4_ $ "));
    EXPECT_TRUE(GetUnderlineConnectStatus(*Model, 0));
    EXPECT_FALSE(GetUnderlineConnectStatus(*Model, 1));
    TrecVyx4ABCTextReplaceItem item;
    EXPECT_FALSE(CanToggleUnderlineConnectType(*Model, 1, item)); // the next is a quarter
    EXPECT_FALSE(CanToggleUnderlineConnectType(*Model, 3, item)); // the next is the Return
    ASSERT_TRUE(Edit([](B M, I A, S) {
        TrecVyx4ABCTextReplaceItem r;
        const bool ok = CanToggleUnderlineConnectType(M, 0, r);
        // The planner fills a single item while Edit expects a list, so the item is wrapped as a
        // list of one.
        A.assign(1, r);
        return ok;
    }));
    // The C:0 stands for an automatic width, so the connection can be written without locking the
    // note.
    EXPECT_EQ(Voice(), QStringLiteral(" 1_{C:0,All,Unconnect} 2_ 3 4_ $ "));
    EXPECT_FALSE(GetUnderlineConnectStatus(*Model, 0));
    SetCaret(0, false);
    ASSERT_TRUE(Edit([](B M, I A, S) {
        TrecVyx4ABCTextReplaceItem r;
        const bool ok = CanToggleUnderlineConnectType_Caret(M, r);
        A.assign(1, r);
        return ok;
    }));
    EXPECT_TRUE(Voice().startsWith(QStringLiteral(" 1_{C:0,All,Connect} "))) << Voice().toStdString();
}

} // namespace
