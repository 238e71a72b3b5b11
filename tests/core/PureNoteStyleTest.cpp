/*
 * Checks the table of note styles, eight main rows by eight sub styles, computed from the document
 * options. Changed sizes and scales take effect when a setup call recomputes one row or the whole
 * table, and pointers handed out earlier then show the new values. Bounds of dots and lines follow
 * from the digit size and the style's proportions. Looking up an index outside the table throws.
 */
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"

#include "support/GeomExpect.h"
#include "support/GlobalState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

class PureNoteStyleTest : public kvtest::GlobalStateTest
{
};

using kvtest::ExpectRect;

} // namespace

TEST_F(PureNoteStyleTest, NormalEntryFollowsTheDocumentOptions)
{
    // The expected lengths are multiples of a digit 2.4 wide and 3.0 high: the octave dot is 0.25
    // * 3.0 = 0.75, and the underline is 0.8 * 2.4 = 1.92 wide.
    PVyx4PureNoteStyle s = GetPureNoteStylePtr_ByStyles(0, nssNormal);
    EXPECT_EQ(s->GetDigitSize(), TGPSizeF(2.4f, 3.0f));
    EXPECT_FALSE(s->GetbItalic());
    EXPECT_FLOAT_EQ(s->GetAccidentalHeight(), 3.6f);
    EXPECT_FLOAT_EQ(s->GetAccidentalWidth(), 3.6f * 0.35f);
    EXPECT_FLOAT_EQ(s->GetAccidentalPos().X, -0.6f * 2.4f);
    EXPECT_FLOAT_EQ(s->GetAccidentalPos().Y, -0.8f * 3.0f);
    EXPECT_FLOAT_EQ(s->GetOctaveDotSize(), 0.75f);
    EXPECT_FLOAT_EQ(s->GetUnderLineHeight(), 0.21f);
    EXPECT_FLOAT_EQ(s->GetUnderLineWidth(), 1.92f);
    EXPECT_FLOAT_EQ(s->GetRightDotPos().X, 0.9f * 2.4f);
    EXPECT_FLOAT_EQ(s->GetRightDotPos().Y, -1.2f);
    EXPECT_FLOAT_EQ(s->GetRightLineHeight(), 0.45f);
    EXPECT_FLOAT_EQ(s->GetRightLineWidth(), 1.92f);
    EXPECT_FLOAT_EQ(s->GetRightLineY(), -1.5f);
    EXPECT_FLOAT_EQ(s->GetRightDotsGapCoef(), 0.53f);

    // Every row is computed from the same options.
    for (TVyx4NoteMainStyle m = 1; m < 8; ++m)
        for (int sub = 0; sub < 8; ++sub)
            EXPECT_EQ(GetPureNoteStylePtr_ByStyles(m, TVyx4NoteSubStyle(sub))->GetDigitSize(),
                      GetPureNoteStylePtr_ByStyles(0, TVyx4NoteSubStyle(sub))->GetDigitSize());

    // Pointers stay valid; their contents follow a recomputation.
    DocOptions().Param_MainDigit.Height = 4.0f;
    DocOptions().Param_HorzSpacing_Gap.bCompactGraceAndAccidentalGapX = true;
    // The new options reach the table through this call. The pointer taken at the top must then
    // show height 4.0 and the accidental offset -0.5 in place of -0.6, so entries have to be
    // rewritten where they lie.
    PureNoteStyle_SetupAll();
    EXPECT_EQ(GetPureNoteStylePtr_ByStyles(0, nssNormal), s);
    EXPECT_FLOAT_EQ(s->GetDigitHeight(), 4.0f);
    EXPECT_FLOAT_EQ(s->AccidentalPosCoef.X, -0.5f);
}

TEST_F(PureNoteStyleTest, DerivedSubStyles)
{
    TrecVyx4DocOptions &d = DocOptions();
    d.SubStyleChordScaleX = 0.7f;
    d.SubStyleChordScaleY = 0.9f;
    d.SubStyleGraceScaleXY = 0.6f;
    d.SubStyleSmallSizeScaleXY = 0.8f;
    PureNoteStyle_SetupMainStyle(3);

    PVyx4PureNoteStyle zip = GetPureNoteStylePtr_ByStyles(3, nssZip);
    EXPECT_FLOAT_EQ(zip->GetDigitHeight(), 2.7f);
    EXPECT_FLOAT_EQ(zip->GetDigitWidth(), 1.68f);
    // Dots have one size for both directions, so they shrink by the geometric mean of the two
    // scales: sqrt(0.7 * 0.9) is about 0.794, which turns 0.75 into about 0.595.
    EXPECT_FLOAT_EQ(zip->GetOctaveDotSize(), 0.25f * 3.0f * std::sqrt(0.63f));
    EXPECT_FLOAT_EQ(zip->GetRightDotSize(), 0.25f * 3.0f * std::sqrt(0.63f));
    EXPECT_FLOAT_EQ(zip->GetAccidentalHeight(), 3.6f * std::sqrt(0.63f));
    EXPECT_FLOAT_EQ(zip->GetUnderLineHeight(), 0.21f); // fixed lines keep their millimetres
    EXPECT_FLOAT_EQ(zip->GetUnderLinesGap(), 0.6f);
    EXPECT_FLOAT_EQ(zip->GetUnderLineWidth(), 1.68f * 0.8f);
    EXPECT_FALSE(zip->GetbItalic());

    PVyx4PureNoteStyle grace = GetPureNoteStylePtr_ByStyles(3, nssGrace);
    EXPECT_FLOAT_EQ(grace->GetUnderLineHeight(), 0.6f * 0.21f); // grace lines shrink
    EXPECT_FLOAT_EQ(grace->GetDigitHeight(), 1.8f);

    const struct
    {
        TVyx4NoteSubStyle sub;
        bool italic;
        float height;
    } cases[] = {
        {nssNormal, false, 3.0f},          {nssSmallSize, false, 2.4f},     {nssItalicNormal, true, 3.0f},
        {nssItalicZip, true, 2.7f},        {nssItalicSmallSize, true, 2.4f}, {nssItalicGrace, true, 1.8f},
    };
    for (const auto &c : cases) {
        PVyx4PureNoteStyle s = GetPureNoteStylePtr_ByStyles(3, c.sub);
        EXPECT_EQ(s->GetbItalic(), c.italic) << int(c.sub);
        EXPECT_FLOAT_EQ(s->GetDigitHeight(), c.height) << int(c.sub);
    }
    EXPECT_FLOAT_EQ(GetPureNoteStylePtr_ByStyles(3, nssItalicGrace)->GetUnderLineHeight(), 0.6f * 0.21f);

    d.bSubStyleSmallSizeIsItalic = true;
    PureNoteStyle_SetupMainStyle(3);
    EXPECT_TRUE(GetPureNoteStylePtr_ByStyles(3, nssSmallSize)->GetbItalic());
    // Row 0 was not recomputed.
    EXPECT_FALSE(GetPureNoteStylePtr_ByStyles(0, nssSmallSize)->GetbItalic());

    // The chord entry uses the document's chord sub style.
    EXPECT_EQ(GetPureNoteStylePtr_Chord(3), zip);
    // No setup call follows, because the chord sub style is read at lookup and not stored in the
    // table.
    d.Param_Chord.NoteSubStyle = nssGrace;
    EXPECT_EQ(GetPureNoteStylePtr_Chord(3), grace);

    // Scales that are no size at all do not poison the table.
    d.SubStyleChordScaleY = 0.0f;
    // A scale of 0 leaves no digit height to relate the fixed underline height to, yet the stored
    // coefficient must come out finite.
    PureNoteStyle_SetupMainStyle(3);
    EXPECT_TRUE(std::isfinite(GetPureNoteStylePtr_ByStyles(3, nssZip)->UnderLineHeightCoef));
}

TEST_F(PureNoteStyleTest, BoundsOfDotsAndLines)
{
    PVyx4PureNoteStyle s = GetPureNoteStylePtr_ByStyles(0, nssNormal);
    const float H = 3.0f, W = 2.4f;
    // High dots above the digit top.
    ExpectRect(s->GetBounds_OctaveDotHigh(0), -0.375, -H * 1.30 - 0.375, 0.75, 0.75, 1e-5, "high 0");
    // Each further dot lies 0.33 of the digit height farther out. Half the dot size, 0.375, is
    // taken off the centre to get the rectangle's corner.
    ExpectRect(s->GetBounds_OctaveDotHigh(1), -0.375, -H * 1.63 - 0.375, 0.75, 0.75, 1e-5, "high 1");
    // Low dots: below the baseline, or below the underlines.
    ExpectRect(s->GetBounds_OctaveDotLow(0, 0), -0.375, H * 0.27 - 0.375, 0.75, 0.75, 1e-5, "low 0");
    ExpectRect(s->GetBounds_OctaveDotLow(1, 0), -0.375, H * 0.60 - 0.375, 0.75, 0.75, 1e-5, "low 1");
    // With underlines, the dot is placed from the lowest one: the second line lies at (0.25 + 0.2)
    // * H and the dot's centre 0.3 * H below it, at 2.25.
    ExpectRect(s->GetBounds_OctaveDotLow(0, 2), -0.375, H * (0.2 + 0.25 + 0.3) - 0.375, 0.75, 0.75, 1e-5, "low under");
    // Right dots.
    const float d = 0.75f;
    ExpectRect(s->GetBounds_RightDot(1), 0.9 * W + 0.53 * H - d / 2, -1.2 - d / 2, d, d, 1e-5, "right dot 1");
    // Underlines: the second below the first, reaching under two right dots when asked.
    const float w = 0.8f * W, t = 0.21f;
    ExpectRect(s->GetBounds_Underline(0, 0), -w / 2, 0.25 * H - t / 2, w, t, 1e-5, "underline");
    ExpectRect(s->GetBounds_Underline(1, 0), -w / 2, 0.45 * H - t / 2, w, t, 1e-5, "underline 1");
    // Runs from the line's usual left end, -0.96, to the right edge of the second dot. That dot's
    // centre is 2.16 + 1.59 = 3.75 and its edge 4.125, so the width is 5.085.
    ExpectRect(s->GetBounds_Underline(0, 2), -w / 2, 0.25 * H - t / 2, 0.9 * W + 0.53 * H + d / 2 + w / 2, t, 1e-5,
               "under dots");
}

TEST_F(PureNoteStyleTest, StyleIndexes)
{
    TrecVyx4NoteStyleIndex i;
    EXPECT_TRUE(i.IsValid());
    EXPECT_EQ(i, TrecVyx4NoteStyleIndex::Create(0, nssNormal));
    i.Initialize(7, nssItalicGrace);
    EXPECT_TRUE(i.IsValid());
    EXPECT_EQ(i.GetStylePtr(), GetPureNoteStylePtr_ByStyles(7, nssItalicGrace));
    EXPECT_FLOAT_EQ(i.GetDigitSize().Height, 3.0f * 0.65f);
    i.SetToDefault();
    EXPECT_EQ(i, TrecVyx4NoteStyleIndex::Create(0, nssNormal));
    static_assert(sizeof(TrecVyx4NoteStyleIndex) == 2);

    // Each index is one step past 7, the last valid value, in one of its two parts. The lookup
    // must throw rather than return a pointer; ADD_FAILURE is reached when it does not.
    for (auto bad : {TrecVyx4NoteStyleIndex::Create(8, nssNormal), TrecVyx4NoteStyleIndex::Create(0, TVyx4NoteSubStyle(8))}) {
        EXPECT_FALSE(bad.IsValid());
        try {
            GetPureNoteStylePtr(bad);
            ADD_FAILURE() << "no failure for an invalid index";
        } catch (const std::out_of_range &e) {
            EXPECT_STREQ(e.what(), "GetPureNoteStylePtr Assert Failure.");
        }
    }
    // A refused number must leave the variable alone, so nssZip survives the 8.
    TVyx4NoteSubStyle sub = nssZip;
    EXPECT_FALSE(EnumFromOrd(8, sub));
    EXPECT_EQ(sub, nssZip);
    EXPECT_TRUE(EnumFromOrd(7, sub));
    EXPECT_EQ(sub, nssItalicGrace);
}
