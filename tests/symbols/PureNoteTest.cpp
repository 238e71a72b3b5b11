/*
 * Pins the geometry of a note's glyph, then how spacing and sub-style change it. Most cases build
 * notes through Note, ask them for rectangles or spacings and compare these with worked-out
 * values. In the rectangles x = 0 is the digit's centre and y = 0 its foot, with y growing
 * downwards, so what stands above the foot is negative. Spacing coefficients count in digit
 * widths. The last case works on bare paths and needs no note.
 */
#include "core/Vyx4.Basic.PureNote.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "support/GlobalState.h"

#include <gtest/gtest.h>

namespace {

class PureNote : public kvtest::GlobalStateTest
{
};

TrecVyx4PureNote Note(int digit, int octave, int accidental, TVyx4Duration duration)
{
    TrecVyx4Pitch pitch;
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; a
    // refused pitch fails the test but the note is still built.
    EXPECT_TRUE(pitch.Initialize_ToNormalPitch(digit, octave, accidental));
    TrecVyx4PureNote n;
    n.Initialize(pitch, duration);
    return n;
}

::testing::AssertionResult SameRect(const TGPRectF &r, const TGPRectF &e)
{
    const float tol = 0.0005f;
    if (std::abs(r.X - e.X) <= tol && std::abs(r.Y - e.Y) <= tol && std::abs(r.Width - e.Width) <= tol &&
        std::abs(r.Height - e.Height) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << r.X << ", " << r.Y << ", " << r.Width << ", " << r.Height
                                         << ") != (" << e.X << ", " << e.Y << ", " << e.Width << ", " << e.Height
                                         << ")";
}

// Default style: digit 2.4 x 3.0 mm.
TEST_F(PureNote, MarksOfTheDefaultStyle)
{
    TGPRectF r;
    const TGPSizeF digit = Note(5, 0, 0, sdNone).GetDigitSize();
    ASSERT_NEAR(digit.Width, 2.4f, 1e-4f);
    ASSERT_NEAR(digit.Height, 3.0f, 1e-4f);

    Note(5, 0, 0, sd4th).GetBounds(false, false, r);
    EXPECT_TRUE(SameRect(r, {-1.2f, -3.0f, 2.4f, 3.0f}));
    Note(5, 0, 0, sdNone).GetBounds(false, false, r);
    EXPECT_TRUE(SameRect(r, {-1.2f, -3.0f, 2.4f, 3.0f}));

    const TrecVyx4PureNote eighth = Note(5, 0, 0, sd8th);
    eighth.GetBounds_Underline(0, r);
    // The line is 0.8 of the digit's width and centred under it. Its bottom, 0.645 + 0.21 = 0.855,
    // is what makes the whole box 3.855 high below.
    EXPECT_TRUE(SameRect(r, {-0.96f, 0.645f, 1.92f, 0.21f}));
    // An index past the last mark gives an empty rectangle, not the previous contents of r.
    eighth.GetBounds_Underline(1, r);
    EXPECT_TRUE(SameRect(r, {0, 0, 0, 0}));
    EXPECT_NEAR(eighth.GetUnderlineBottom(), 0.855f, 0.0005f);
    eighth.GetBounds(false, false, r);
    EXPECT_TRUE(SameRect(r, {-1.2f, -3.0f, 2.4f, 3.855f}));

    const TrecVyx4PureNote half = Note(5, 0, 0, sd2th);
    half.GetBounds_RightLine(0, r);
    // Centred one digit width out (1.44 + 0.96 = 2.4) and at half the digit's height (-1.5). Its
    // right end, 3.36, plus the 1.2 left of centre gives the box width 4.56.
    EXPECT_TRUE(SameRect(r, {1.44f, -1.725f, 1.92f, 0.45f}));
    half.GetBounds_RightLine(1, r);
    EXPECT_TRUE(SameRect(r, {0, 0, 0, 0}));
    half.GetBounds(false, false, r);
    EXPECT_TRUE(SameRect(r, {-1.2f, -3.0f, 4.56f, 3.0f}));
    // The second flag leaves the right-hand marks out, so the box is the digit's alone again.
    half.GetBounds(false, true, r);
    EXPECT_TRUE(SameRect(r, {-1.2f, -3.0f, 2.4f, 3.0f}));

    const TrecVyx4PureNote dotted = Note(5, 0, 0, sd4thDot);
    dotted.GetBounds_RightDot(0, r);
    // The dot's centre is 0.9 digit widths out: 1.785 + 0.375 = 2.16. Its right edge at 2.535
    // gives the box width 3.735.
    EXPECT_TRUE(SameRect(r, {1.785f, -1.575f, 0.75f, 0.75f}));
    dotted.GetBounds(false, false, r);
    EXPECT_TRUE(SameRect(r, {-1.2f, -3.0f, 3.735f, 3.0f}));

    // A whole note's three lines, one digit width apart.
    const TrecVyx4PureNote whole = Note(5, 0, 0, sd1th);
    for (int i = 0; i < 3; ++i) {
        whole.GetBounds_RightLine(i, r);
        EXPECT_TRUE(SameRect(r, {2.4f * float(i + 1) - 0.96f, -1.725f, 1.92f, 0.45f}));
    }
}

TEST_F(PureNote, OctaveDotsAndAccidentalWidenTheBox)
{
    struct Row
    {
        int octave, accidental;
        TVyx4Duration duration;
    };
    for (const Row &row : {Row{1, 0, sd4th}, Row{2, 0, sd8th}, Row{-1, 0, sd4th}, Row{-2, 0, sd16th},
                           Row{-1, 1, sd8th}, Row{0, 2, sd2th}, Row{3, -1, sd4thDot}}) {
        SCOPED_TRACE(::testing::Message() << row.octave << " " << row.accidental << " " << int(row.duration));
        const TrecVyx4PureNote n = Note(1, row.octave, row.accidental, row.duration);
        const PVyx4PureNoteStyle style = n.GetStylePtr();
        TrecPureNoteElementCountInfo counts;
        TrecPureNoteBoundsInfo info;
        n.GetElementCountAndBoundsInfo(counts, info);
        EXPECT_EQ(counts.OctaveDotCount, std::abs(row.octave));
        // An accidental value of 2 still counts as one mark.
        EXPECT_EQ(counts.AccidentalCount, row.accidental ? 1 : 0);

        // The box reaches exactly to the outermost dot the style places.
        float top = -3.0f, bottom = 0.0f;
        if (counts.UnderlineCount > 0)
            bottom = n.GetUnderlineBottom();
        // Dot indexes start at 0, so for octave 3 the outermost dot is index 2.
        if (counts.OctaveDotHighCount > 0)
            top = style->GetBounds_OctaveDotHigh(counts.OctaveDotHighCount - 1).Y;
        // Must come after the underline step: low dots are placed beneath the underlines, so their
        // bottom replaces the one set there.
        if (counts.OctaveDotLowCount > 0)
            bottom = style->GetBounds_OctaveDotLow(counts.OctaveDotLowCount - 1, counts.UnderlineCount).GetBottom();
        EXPECT_NEAR(info.Y_OctaveDotHigh, top, 0.0005f);
        EXPECT_NEAR(info.Bounds_NoAccidental.GetBottom(), bottom, 0.0005f);
        EXPECT_NEAR(info.Bounds_NoAccidental.X, -1.2f, 0.0005f);
        EXPECT_NEAR(info.Bounds_Basic.Width, 2.4f, 0.0005f);

        if (row.accidental) {
            const TGPPointF acc = style->GetAccidentalPos();
            // The accidental's position is its right edge and vertical middle, so the box starts
            // one accidental width further left and its top is whichever of dot and accidental
            // reaches higher.
            EXPECT_NEAR(info.Bounds.X, acc.X - style->GetAccidentalWidth(), 0.0005f);
            EXPECT_NEAR(info.Bounds.Y, std::min(top, acc.Y - style->GetAccidentalHeight() / 2.0f), 0.0005f);
        } else
            EXPECT_TRUE(SameRect(info.Bounds, info.Bounds_NoAccidental));
        // The coefficients are the box in digit units: a width of 2.4 gives 1, a top of -3 gives
        // -1.
        EXPECT_NEAR(info.Bounds_Coef.Width, info.Bounds.Width / 2.4f, 1e-4f);
        EXPECT_NEAR(info.Bounds_Coef.Y, info.Bounds.Y / 3.0f, 1e-4f);
    }
}

TEST_F(PureNote, RightMarkSpacing)
{
    TrecVyx4PureNote half = Note(3, 0, 0, sd2th);
    // Valid indexes run from 0 to 6, and those outside give 0. Centres add up the gaps before
    // them, so seven default gaps of 1 put index 6 at 7.
    EXPECT_FLOAT_EQ(half.Options.GetRightLinePosX_Center(-1), 0.0f);
    EXPECT_FLOAT_EQ(half.Options.GetRightLinePosX_Center(7), 0.0f);
    EXPECT_FLOAT_EQ(half.Options.GetRightLinePosCoefX_Center(6), 7.0f);

    TGPRectF r;
    TrecVyx4PureNote whole = Note(3, 0, 0, sd1th);
    whole.AutoSetRightLineSpacing(2.0f); // three lines share it: quarters of 2
    for (float c : whole.Options.RightLineSpacingCoefArray)
        EXPECT_FLOAT_EQ(c, 0.5f);
    whole.GetBounds_RightLine(2, r);
    // Three gaps of 0.5 put the third line's centre 1.5 digit widths out, at 3.6.
    EXPECT_NEAR(r.X + r.Width / 2.0f, 1.5f * 2.4f, 1e-4f);

    TRightLineSpacingCoefArray a;
    // Filled with 9 so that a 0 found afterwards must have been written by the call; no lines or a
    // negative width both give zero gaps.
    a.fill(9.0f);
    RightLineSpacingCoefArray_MakeEven(0, a, 2.0f);
    EXPECT_FLOAT_EQ(a[3], 0.0f);
    a.fill(9.0f);
    RightLineSpacingCoefArray_MakeEven(2, a, -1.0f);
    EXPECT_FLOAT_EQ(a[0], 0.0f);

    // A dot moves out with half the width, a fifth of it beyond the default 0.9.
    TrecVyx4PureNote dotted = Note(3, 0, 0, sd4thDot);
    EXPECT_FLOAT_EQ(dotted.Options.RightLineSpacingCoefArray[0], 0.9f);
    dotted.AutoSetRightDotSpacing(1.0f);
    EXPECT_FLOAT_EQ(dotted.Options.RightLineSpacingCoefArray[0], 0.5f);
    dotted.AutoSetRightDotSpacing(4.0f);
    // Half of 4 is 2, which is 1.1 beyond 0.9; a fifth of that is 0.22, so 1.12. The next
    // coefficient keeps its default.
    EXPECT_NEAR(dotted.Options.RightLineSpacingCoefArray[0], 1.12f, 1e-5f);
    EXPECT_FLOAT_EQ(dotted.Options.RightLineSpacingCoefArray[1], 0.9f);

    // A new duration brings back the default of its kind.
    dotted.SetDuration(sd2th);
    // Lines default to 1 and dots to 0.9; the values set above, 1.12 and 0.5, must not survive the
    // change.
    for (float c : dotted.Options.RightLineSpacingCoefArray)
        EXPECT_FLOAT_EQ(c, 1.0f);
    whole.SetDuration(sd8thDot);
    for (float c : whole.Options.RightLineSpacingCoefArray)
        EXPECT_FLOAT_EQ(c, 0.9f);
}

TEST_F(PureNote, StyleIndexSizesTheGlyph)
{
    TrecVyx4PureNote n = Note(6, 0, 0, sd4th);
    n.SetSubStyle(nssGrace);
    const TGPSizeF size = n.GetDigitSize();
    EXPECT_LT(size.Width, 2.4f);
    TGPRectF r;
    n.GetBounds(false, false, r);
    // The expected box is built from the size the note reports, so the case pins the placement and
    // not the grace size itself.
    EXPECT_TRUE(SameRect(r, {-size.Width / 2.0f, -size.Height, size.Width, size.Height}));
    // Compares pointers: the note must use the shared style entry, not an equal copy.
    EXPECT_EQ(n.GetStylePtr(), GetPureNoteStylePtr_ByStyles(0, nssGrace));
}

TEST(PureNotePathes, JoinBoundsAndTranslate)
{
    TVyx4PureNotePathes glyph;
    // Starts non-empty to show that a glyph without paths resets the rectangle.
    TGPRectF r(1, 1, 1, 1);
    Pathes_GetBounds(glyph, r);
    EXPECT_TRUE(SameRect(r, {0, 0, 0, 0}));

    glyph[pnpsDigit] = GpPath::create();
    glyph[pnpsDigit]->addRectangle(0, 0, 1, 1);
    glyph[pnpsRightLines] = GpPath::create();
    glyph[pnpsRightLines]->addRectangle(3, -1, 1, 1);
    Pathes_GetBounds(glyph, r);
    // The union of x 0 to 1 with 3 to 4 and of y 0 to 1 with -1 to 0; the gap between the two
    // squares counts as covered.
    EXPECT_TRUE(SameRect(r, {0, -1, 4, 2}));
    Pathes_Translate(glyph, {1.0f, 2.0f});
    Pathes_GetBounds(glyph, r);
    EXPECT_TRUE(SameRect(r, {1, 1, 4, 2}));
    IGPGraphicsPath joined;
    Pathes_Join(glyph, joined);
    EXPECT_EQ(joined->pointCount(), glyph[pnpsDigit]->pointCount() + glyph[pnpsRightLines]->pointCount());
}

} // namespace
