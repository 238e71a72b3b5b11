/*
 * Checks the box a digit note reports and the paths built for its digit, accidental, octave dots,
 * underlines, right dots and right lines. Note makes the record, its style supplies the expected
 * rectangles, and PureNote_CreatePathes fills one slot per kind of mark, leaving a slot null when
 * there is nothing to draw. In these coordinates y grows downwards and the digit stands on the
 * baseline y = 0, centred on x = 0, so whatever is above the baseline has negative y. Styles,
 * document options and the music font are global, so a test that changes them must do so before it
 * builds a glyph.
 */
#include "notation/Vyx4.Basic.PureNote.Glyph.h"

#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "support/GeomExpect.h"
#include "support/GlobalState.h"

#include <bit>
#include <cmath>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

// The fixture adds nothing of its own to the shared base. Tests that read or change the global
// options, styles and font use it, while the last test works on hand-made paths and does without.
class PureNoteGlyph : public kvtest::GlobalStateTest
{
};

TrecVyx4PureNote Note(int digit, int octave, int accidental, TVyx4Duration duration)
{
    TrecVyx4Pitch pitch;
    EXPECT_TRUE(pitch.Initialize_ToNormalPitch(digit, octave, accidental));
    TrecVyx4PureNote n;
    n.Initialize(pitch, duration);
    return n;
}

using kvtest::SameRect;

TEST_F(PureNoteGlyph, OctaveDotsAndAccidentalWidenTheBox)
{
    struct Row
    {
        int octave, accidental;
        TVyx4Duration duration;
    };
    // The rows mix dots above and below with different durations, because low dots are placed
    // beneath the underlines and so depend on how many there are.
    for (const Row &row : {Row{1, 0, sd4th}, Row{2, 0, sd8th}, Row{-1, 0, sd4th}, Row{-2, 0, sd16th},
                           Row{-1, 1, sd8th}, Row{0, 2, sd2th}, Row{3, -1, sd4thDot}}) {
        SCOPED_TRACE(::testing::Message() << row.octave << " " << row.accidental << " " << int(row.duration));
        const TrecVyx4PureNote n = Note(1, row.octave, row.accidental, row.duration);
        const PVyx4PureNoteStyle style = n.GetStylePtr();
        TrecPureNoteElementCountInfo counts;
        TrecPureNoteBoundsInfo info;
        n.GetElementCountAndBoundsInfo(counts, info);
        EXPECT_EQ(counts.OctaveDotCount, std::abs(row.octave));
        // Any non-zero code counts as one accidental, the natural (2) included.
        EXPECT_EQ(counts.AccidentalCount, row.accidental ? 1 : 0);

        // The box reaches exactly to the outermost dot the style places.
        float top = -3.0f, bottom = 0.0f;
        // The order matters: low dots lie below the underlines, so their bottom must replace the
        // underline bottom set here. Without either mark the box ends at the baseline.
        if (counts.UnderlineCount > 0)
            bottom = n.GetUnderlineBottom();
        if (counts.OctaveDotHighCount > 0)
            top = style->GetBounds_OctaveDotHigh(counts.OctaveDotHighCount - 1).Y;
        if (counts.OctaveDotLowCount > 0)
            bottom = style->GetBounds_OctaveDotLow(counts.OctaveDotLowCount - 1, counts.UnderlineCount).GetBottom();
        EXPECT_NEAR(info.Y_OctaveDotHigh, top, 0.0005f);
        EXPECT_NEAR(info.Bounds_NoAccidental.GetBottom(), bottom, 0.0005f);
        EXPECT_NEAR(info.Bounds_NoAccidental.X, -1.2f, 0.0005f);
        EXPECT_NEAR(info.Bounds_Basic.Width, 2.4f, 0.0005f);

        if (row.accidental) {
            // The position is the right edge and vertical middle of the sign. The box therefore
            // reaches left by the full width, and up by half the height if that is higher than the
            // top found so far.
            const TGPPointF acc = style->GetAccidentalPos();
            EXPECT_NEAR(info.Bounds.X, acc.X - style->GetAccidentalWidth(), 0.0005f);
            EXPECT_NEAR(info.Bounds.Y, std::min(top, acc.Y - style->GetAccidentalHeight() / 2.0f), 0.0005f);
        } else
            EXPECT_TRUE(SameRect(info.Bounds, info.Bounds_NoAccidental, 5e-4));
        // The coefficients are the box in units of the digit size, 2.4 wide and 3.0 high, so a box
        // top at -3.0 gives -1.
        EXPECT_NEAR(info.Bounds_Coef.Width, info.Bounds.Width / 2.4f, 1e-4f);
        EXPECT_NEAR(info.Bounds_Coef.Y, info.Bounds.Y / 3.0f, 1e-4f);
    }
}


// A null slot gives a zero rectangle, so a missing path shows up as a failed comparison instead of
// a null dereference.
TGPRectF SlotBounds(const TVyx4PureNotePathes &glyph, TVyx4PureNotePathSlot slot)
{
    return glyph[slot] ? glyph[slot]->getBounds() : TGPRectF(0, 0, 0, 0);
}

IGPGraphics Measuring() { return GpGraphics::measuringOnly(); }

// Which slots hold something, slot by slot, and the marks where the style puts them
// (default digit 2.4 x 3.0 mm).
TEST_F(PureNoteGlyph, SlotsOfTheDefaultStyle)
{
    const struct
    {
        int digit, octave, accidental;
        TVyx4Duration duration;
        const char *filled; // one character per slot
        TVyx4PureNotePathSlot markSlot;
        // For the digit this is a box the ink must stay inside; for the other marks it is the
        // exact bounds of the whole slot. Three right lines, each 1.92 wide and starting 2.4
        // apart, span 2 * 2.4 + 1.92 = 6.72, and two underlines span 0.6 + 0.21 = 0.81.
        TGPRectF mark;
    } rows[] = {
        {5, 0, 0, sd4th, "x------", pnpsDigit, {-1.2f, -3.0f, 2.4f, 3.0f}},
        {5, 0, 0, sd8th, "x--x---", pnpsUnderlines, {-0.96f, 0.645f, 1.92f, 0.21f}},
        {5, 0, 0, sd2th, "x----x-", pnpsRightLines, {1.44f, -1.725f, 1.92f, 0.45f}},
        {5, 0, 0, sd4thDot, "x---x--", pnpsRightDots, {1.785f, -1.575f, 0.75f, 0.75f}},
        {3, 1, 1, sd16th, "xxxx---", pnpsUnderlines, {-0.96f, 0.645f, 1.92f, 0.81f}}, // lines 0.6 apart
        {0, 0, 0, sd1th, "x----x-", pnpsRightLines, {1.44f, -1.725f, 6.72f, 0.45f}},
        {2, -2, -1, sd8thDot, "xxxxx--", pnpsRightDots, {1.785f, -1.575f, 0.75f, 0.75f}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(::testing::Message() << row.digit << " " << row.octave << " " << int(row.duration));
        const TrecVyx4PureNote n = Note(row.digit, row.octave, row.accidental, row.duration);
        TVyx4PureNotePathes glyph;
        PureNote_CreatePathes(Measuring(), n, 0, glyph, false);
        for (int i = 0; i < PureNotePathCount; ++i)
            EXPECT_EQ(glyph[size_t(i)] != nullptr, row.filled[i] == 'x') << "slot " << i;
        if (row.markSlot == pnpsDigit) {
            // The digit's ink lies inside the digit box.
            const TGPRectF ink = SlotBounds(glyph, pnpsDigit);
            EXPECT_GE(ink.X, row.mark.X - 0.01f);
            EXPECT_GE(ink.Y, row.mark.Y - 0.01f);
            EXPECT_LE(ink.GetRight(), row.mark.GetRight() + 0.01f);
            EXPECT_LE(ink.GetBottom(), row.mark.GetBottom() + 0.01f);
            // A missing digit would pass the four checks above, since a zero rectangle at the
            // origin lies inside the box. The height check rules that out.
            EXPECT_GT(ink.Height, 2.0f);
        } else
            EXPECT_TRUE(SameRect(SlotBounds(glyph, row.markSlot), row.mark, 5e-4));

        // The octave dots are where the style puts them.
        if (row.octave != 0) {
            const PVyx4PureNoteStyle style = n.GetStylePtr();
            const int count = std::abs(row.octave);
            // The last dot is the one farthest from the digit. It fixes the top of a stack above
            // the digit and the bottom of a stack below it, so only that edge is compared.
            TGPRectF expected = row.octave > 0 ? style->GetBounds_OctaveDotHigh(count - 1)
                                               : style->GetBounds_OctaveDotLow(count - 1, n.GetUnderlineCount());
            const TGPRectF dots = SlotBounds(glyph, pnpsOctaveDots);
            EXPECT_NEAR(dots.Width, expected.Width, 0.001f);
            if (row.octave > 0)
                EXPECT_NEAR(dots.Y, expected.Y, 0.001f);
            else
                EXPECT_NEAR(dots.GetBottom(), expected.GetBottom(), 0.001f);
        }
        // The joined glyph stays inside the record's box (ink may fall short of it).
        TGPRectF all, box;
        Pathes_GetBounds(glyph, all);
        n.GetBounds(false, false, box);
        EXPECT_GE(all.X, box.X - 0.01f);
        EXPECT_LE(all.GetRight(), box.GetRight() + 0.01f);
        EXPECT_GE(all.Y, box.Y - 0.01f);
        EXPECT_LE(all.GetBottom(), box.GetBottom() + 0.01f);
    }
}

TEST_F(PureNoteGlyph, SkippedSlotsStayEmpty)
{
    const TrecVyx4PureNote n = Note(4, 1, 1, sd8thDot);
    TVyx4PureNotePathes glyph;
    // The third argument is a set of slot bits to leave out, and 0 builds everything. This note
    // does have an underline, so its slot is empty because of the mask, whereas the grace slot is
    // empty because the note has nothing for it.
    PureNote_CreatePathes(Measuring(), n, PureNoteSlotBit(pnpsDigit) | PureNoteSlotBit(pnpsUnderlines), glyph, false);
    EXPECT_FALSE(glyph[pnpsDigit]);
    EXPECT_TRUE(glyph[pnpsAccidental]);
    EXPECT_TRUE(glyph[pnpsOctaveDots]);
    EXPECT_FALSE(glyph[pnpsUnderlines]);
    EXPECT_TRUE(glyph[pnpsRightDots]);
    EXPECT_FALSE(glyph[pnpsGrace]);
}

TEST_F(PureNoteGlyph, ScriptMarksAndItalicShear)
{
    // Script octave dots shrink to 70 per cent about their top-left corner.
    const TrecVyx4PureNote high = Note(1, 1, 0, sd4th);
    const TGPRectF printed = high.GetStylePtr()->GetBounds_OctaveDotHigh(0);
    TVyx4PureNotePathes glyph;
    PureNote_CreatePathes(Measuring(), high, 0, glyph, true);
    const TGPRectF script = SlotBounds(glyph, pnpsOctaveDots);
    ASSERT_GT(script.Width, 0.0f);
    EXPECT_GE(script.X, printed.X - 0.01f);
    EXPECT_GE(script.Y, printed.Y - 0.01f);
    EXPECT_LE(script.GetRight(), printed.X + printed.Width * 0.7f + 0.01f);
    EXPECT_LE(script.GetBottom(), printed.Y + printed.Height * 0.7f + 0.01f);

    // An italic style leans every slot: a right line's ink moves right by tan(11.3°)
    // times its height above the baseline.
    TrecVyx4PureNote half = Note(5, 0, 0, sd2th);
    half.SetSubStyle(nssItalicNormal);
    ASSERT_TRUE(half.GetStylePtr()->GetbItalic());
    TGPRectF line;
    half.GetBounds_RightLine(0, line);
    PureNote_CreatePathes(Measuring(), half, 0, glyph, false);
    const TGPRectF leaned = SlotBounds(glyph, pnpsRightLines);
    const float k = std::tan(11.3f * 3.14159265f / 180.0f);
    // A point moves right by k times its height, which is -y, so the lower edge gives the leftmost
    // point and the upper edge the rightmost. With k about 0.2, a line from x 1.44 to 3.36 and y
    // -1.725 to -1.275 would span about 1.695 to 3.705. Heights do not change.
    EXPECT_NEAR(leaned.X, line.X - k * line.GetBottom(), 0.001f);
    EXPECT_NEAR(leaned.GetRight(), line.GetRight() - k * line.Y, 0.001f);
    EXPECT_NEAR(leaned.Y, line.Y, 0.001f);
}

TEST_F(PureNoteGlyph, PlacedAtAPoint)
{
    const TrecVyx4PureNote n = Note(6, 0, 1, sd8th);
    TGPRectF box;
    n.GetBounds(false, false, box);
    TVyx4PureNotePathes glyph;
    TGPRectF placed;
    PureNote_CreatePathes_AtPoint(placed, Measuring(), &n, glyph, false, {10.0f, 20.0f});
    // The point names the left edge of the whole box, accidental included, and the vertical middle
    // of the digit. The digit spans -3.0 to 0, so the baseline goes to 20 + 1.5 = 21.5 and the
    // digit covers 18.5 to 21.5.
    EXPECT_TRUE(SameRect(placed, {10.0f, box.Y + 21.5f, box.Width, box.Height}, 5e-4));
    TGPRectF line;
    n.GetBounds_Underline(0, line);
    // The marks move by the same shift as the box, 10 - box.X across and 21.5 down.
    EXPECT_TRUE(SameRect(SlotBounds(glyph, pnpsUnderlines), {line.X + 10.0f - box.X, line.Y + 21.5f, line.Width,
                                                             line.Height}, 5e-4));

    // The glyph is still filled from the call above, so with this flag set the call must also
    // empty the slots.
    PureNote_CreatePathes_AtPoint(placed, Measuring(), &n, glyph, true, {10.0f, 20.0f});
    for (const auto &p : glyph)
        EXPECT_FALSE(p);
    PureNote_CreatePathes_AtPoint(placed, nullptr, &n, glyph, false, {0, 0});
    PureNote_CreatePathes_AtPoint(placed, Measuring(), nullptr, glyph, false, {0, 0});
    for (const auto &p : glyph)
        EXPECT_FALSE(p);
}

// Every point of a path, exactly, and its fill mode: paths made alike must be equal to
// the bit.
std::string PathText(const IGPGraphicsPath &APath)
{
    // A missing path gets a text of its own, so it cannot pass for a path that exists but has no
    // points.
    if (!APath)
        return "none";
    std::ostringstream out;
    out << "fill " << int(APath->getFillMode());
    // The coordinates are written as bit patterns because default stream output rounds to six
    // digits and would hide small differences.
    for (const TGPPathPoint &p : APath->getPathData())
        out << ' ' << int(p.Type) << ':' << std::bit_cast<uint32_t>(p.Pt.X) << ',' << std::bit_cast<uint32_t>(p.Pt.Y);
    return out.str();
}

// The dots and digits a glyph takes from what it has made before are the paths the font
// and the style make anew: for every digit, face and size, after a new music font, and
// whatever is done later to a glyph handed out (its paths are its own).
TEST_F(PureNoteGlyph, KeptDotsAndDigitsAreMadeAnew)
{
    const IGPGraphics g = Measuring();
    // The paths the slots must hold, made straight from the font and the style.
    const auto expectDigitAndDots = [&](const TrecVyx4PureNote &n, const TVyx4PureNotePathes &glyph) {
        const TrecVyx4PureNoteStyle &style = *n.GetStylePtr();
        EXPECT_EQ(PathText(glyph[pnpsDigit]),
                  PathText(MusicFont().CreatePath_NoteDigit(g, n.MusicNote.Pitch.Digit, style.GetDigitFace(),
                                                            style.GetDigitSize())));
        const int dots = n.GetOctaveDotCount();
        IGPGraphicsPath octave;
        // The path stays null without dots, since the slot must then be null too. Dots are added
        // from index 0 outwards, and that order counts because the texts are compared point by
        // point.
        if (dots > 0) {
            octave = GpPath::create();
            for (int i = 0; i < dots; ++i)
                octave->addEllipse(n.IsHighTune() ? style.GetBounds_OctaveDotHigh(i)
                                                  : style.GetBounds_OctaveDotLow(i, n.GetUnderlineCount()));
        }
        EXPECT_EQ(PathText(glyph[pnpsOctaveDots]), PathText(octave));
        IGPGraphicsPath right;
        if (n.GetRightDotCount() > 0) {
            right = GpPath::create();
            for (int i = 0; i < n.GetRightDotCount(); ++i) {
                TGPRectF r;
                n.GetBounds_RightDot(i, r);
                right->addEllipse(r);
            }
        }
        EXPECT_EQ(PathText(glyph[pnpsRightDots]), PathText(right));
    };
    // Together the rows cover octaves -3 to 3 and four sub-styles, so digits and dots are asked
    // for in several sizes and positions under each face.
    const struct
    {
        int octave;
        TVyx4Duration duration;
        TVyx4NoteSubStyle sub;
    } rows[] = {
        {0, sd4th, nssNormal},     {1, sd4thDot, nssNormal}, {-1, sd8thDot, nssNormal}, {2, sd4th, nssSmallSize},
        {-2, sd16thDot, nssGrace}, {-3, sd4th, nssZip},      {3, sd2thDot, nssNormal},
    };
    for (const TVyx4DigitFace face : {dfFace0, dfFace1, dfFace2}) {
        DocOptions().Param_MainDigit.Face = face;
        // The face is set in the options first, then the styles are set up again, so that the
        // notes made below see the new face.
        PureNoteStyle_SetupAll();
        for (int round = 0; round < 2; ++round) {
            if (round == 1)
                MusicFont_Create(); // a new font: nothing made with the old one is taken
            for (int digit = 0; digit <= 7; ++digit)
                for (const auto &row : rows) {
                    if (digit == 0 && row.octave != 0)
                        continue; // a rest has no octave
                    SCOPED_TRACE(::testing::Message() << "face " << int(face) << " round " << round << " digit "
                                                      << digit << " octave " << row.octave << " sub "
                                                      << int(row.sub));
                    TrecVyx4PureNote n = Note(digit, row.octave, 0, row.duration);
                    // The sub-style must be set before the paths are built and the expected ones
                    // computed, as both take their sizes from the note's current style.
                    n.SetSubStyle(row.sub);
                    // Twice: made, then taken from what was made.
                    for (int again = 0; again < 2; ++again) {
                        TVyx4PureNotePathes glyph;
                        PureNote_CreatePathes(g, n, 0, glyph, false);
                        expectDigitAndDots(n, glyph);
                        // A glyph's paths are changed by their owner (placed, leaned):
                        // that must not reach the next glyph.
                        Pathes_Translate(glyph, {5.0f, -7.0f});
                        for (const IGPGraphicsPath &p : glyph)
                            if (p)
                                p->addRectangle(0, 0, 1, 1);
                    }
                }
        }
    }
}

TEST(PureNotePathes, JoinBoundsAndTranslate)
{
    TVyx4PureNotePathes glyph;
    // It starts out non-zero to prove that an empty glyph overwrites the result with a zero
    // rectangle.
    TGPRectF r(1, 1, 1, 1);
    Pathes_GetBounds(glyph, r);
    EXPECT_TRUE(SameRect(r, {0, 0, 0, 0}, 5e-4));

    glyph[pnpsDigit] = GpPath::create();
    glyph[pnpsDigit]->addRectangle(0, 0, 1, 1);
    glyph[pnpsRightLines] = GpPath::create();
    glyph[pnpsRightLines]->addRectangle(3, -1, 1, 1);
    Pathes_GetBounds(glyph, r);
    // The union runs from x 0 to 4 and from y -1 to 1.
    EXPECT_TRUE(SameRect(r, {0, -1, 4, 2}, 5e-4));
    Pathes_Translate(glyph, {1.0f, 2.0f});
    Pathes_GetBounds(glyph, r);
    // Null slots must be left out of the union: a zero rectangle for each would pull the left and
    // top edges back to 0.
    EXPECT_TRUE(SameRect(r, {1, 1, 4, 2}, 5e-4));
    IGPGraphicsPath joined;
    // The call creates the joined path itself, and the slots keep their own points, as the count
    // below relies on.
    Pathes_Join(glyph, joined);
    EXPECT_EQ(joined->pointCount(), glyph[pnpsDigit]->pointCount() + glyph[pnpsRightLines]->pointCount());
}

} // namespace
