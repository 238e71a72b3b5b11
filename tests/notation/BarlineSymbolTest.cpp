/*
 * Checks the outlines, layout bounds, volta queries and written text of barline symbols. Records
 * are drawn in two ways: directly through CreatePath_Barline, or as a symbol that is created from
 * the record and then updated. The results are reduced to rectangles, per figure or for the whole
 * ink, and compared with expected geometry in millimetres. Line heights and the digit face come
 * from the global document options, so a test sets those before it builds an outline.
 */
#include "notation/Vyx4.Symbol.Barline.Symbol.h"
#include "notation/Vyx4.Symbol.Common.Element.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "support/GlobalState.h"
#include "VoiceKindChecks.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

using kvtest::Ink;
using kvtest::SameRect;

class BarlineSymbol : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        // Set after the base set-up, so this graphics is the one in place when the test body asks
        // for outlines.
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }
};

// Creates a symbol from a fresh record and forces its first update, so callers get one whose
// bounds and ink can be read at once and which no longer reports NeedUpdate.
TVyx4SymbolBarlinePtr Barline(TVyx4BarlineStyle AStyle)
{
    TrecVyx4SymbolBarline rec;
    rec.Initialize(AStyle);
    auto b = SymbolBarline_Create(rec);
    b->Update(true);
    return b;
}

// The boxes of the figures of a path, in order.
std::vector<TGPRectF> FigureBoxes(const IGPGraphicsPath &APath)
{
    std::vector<TGPRectF> boxes;
    // A missing path counts as one without figures, so an invisible barline can be compared by
    // figure count like the others.
    if (!APath)
        return boxes;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool open = false;
    // Emits the box gathered so far. The flag keeps the very first start point from adding a box
    // for a figure that never began.
    auto flush = [&] {
        if (open)
            boxes.emplace_back(x0, y0, x1 - x0, y1 - y0);
    };
    for (const TGPPathPoint &p : APath->getPathData()) {
        // The low three bits hold the kind of point; the higher bits are flags, such as the one
        // closing a figure, and must be masked off before comparing.
        if ((p.Type & 0x07) == PathPointTypeStart) {
            flush();
            x0 = x1 = p.Pt.X;
            y0 = y1 = p.Pt.Y;
            open = true;
        }
        // Control points of curves are counted too, so a box is exact only if they stay within the
        // curve's extent, as they do for a circle made of quarter arcs.
        x0 = std::min(x0, p.Pt.X);
        x1 = std::max(x1, p.Pt.X);
        y0 = std::min(y0, p.Pt.Y);
        y1 = std::max(y1, p.Pt.Y);
    }
    // No start point follows the last figure, so it has to be emitted here.
    flush();
    return boxes;
}

// Digit 2.4 x 3.0 mm: thin line 0.24, thick 0.72, gap 0.36, dots 0.72 wide, lines from
// 4.8 above the baseline to 1.5 below.
TEST_F(BarlineSymbol, BoundsAndInkOfEveryStyle)
{
    // The bounds follow from the measures above. For blsFinal the thin line ends at 0.12, the gap
    // at 0.48 and the thick line at 1.20, which makes 1.32 from -0.12. blsRepeatBoth centres its
    // thick line at 0.84; its right dots are centred 2.04 further on and end at 3.24, so the width
    // from -1.56 is 4.8.
    const struct
    {
        TVyx4BarlineStyle style;
        TGPRectF bounds;
        bool ink;
    } rows[] = {
        {blsNormal, {-0.12f, -4.8f, 0.24f, 6.3f}, true},
        {blsRepeatStart, {-0.36f, -4.8f, 2.76f, 6.3f}, true},
        {blsRepeatEnd, {-1.56f, -4.8f, 2.76f, 6.3f}, true},
        {blsFinal, {-0.12f, -4.8f, 1.32f, 6.3f}, true},
        {blsDouble, {-0.12f, -4.8f, 0.84f, 6.3f}, true},
        {blsDashed, {-0.12f, -4.8f, 0.24f, 6.3f}, true},
        {blsRepeatBoth, {-1.56f, -4.8f, 4.8f, 6.3f}, true},
        {blsInvisible, {-0.12f, -4.8f, 0.24f, 6.3f}, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(int(row.style));
        auto b = Barline(row.style);
        EXPECT_TRUE(SameRect(b->Bounds(), row.bounds));
        // The invisible style has its element as well; it keeps the box of a normal line and only
        // lacks ink.
        ASSERT_EQ(b->ElementsCount(), 1);
        if (row.ink)
            EXPECT_TRUE(SameRect(Ink(*b), row.bounds)); // the ink fills the layout bounds
        else
            EXPECT_TRUE(GPRect_IsEmptyArea(Ink(*b)));
    }
}

TEST_F(BarlineSymbol, RepeatStartIsTheMirroredRepeatEndCentredOnItsThickLine)
{
    TrecVyx4SymbolBarline end, start;
    end.Initialize(blsRepeatEnd);
    start.Initialize(blsRepeatStart);
    TGPRectF be, bs;
    const IGPGraphicsPath pe = CreatePath_Barline(GetDestGraphics(), end, be, false, false);
    const IGPGraphicsPath ps = CreatePath_Barline(GetDestGraphics(), start, bs, false, false);
    const std::vector<TGPRectF> fe = FigureBoxes(pe), fs = FigureBoxes(ps);
    ASSERT_EQ(fe.size(), 4u); // thin line, thick line, two dots
    ASSERT_EQ(fs.size(), 4u);
    // This is the centre of the thick line in the repeat end: it runs from 0.48 to 1.20, so its
    // middle is 0.84. Mirroring alone would put it at -0.84; the shift brings it to 0.
    const float shift = 0.35f * 2.4f;
    for (size_t i = 0; i < fe.size(); ++i) {
        // Mirroring turns the right edge into the left one. The thick line's right edge at 1.20
        // gives -1.20 + 0.84 = -0.36.
        const TGPRectF mirrored(-fe[i].GetRight() + shift, fe[i].Y, fe[i].Width, fe[i].Height);
        EXPECT_TRUE(SameRect(fs[i], mirrored)) << i;
    }
    // The thick line is centred on the reference point, the dots at 0.85 digit widths.
    EXPECT_TRUE(SameRect(fs[1], {-0.36f, -4.8f, 0.72f, 6.3f}));
    EXPECT_NEAR(fs[2].X + fs[2].Width / 2, 0.85f * 2.4f, 1e-3);
}

TEST_F(BarlineSymbol, DotsStayAboutHalfTheDigitHeightWhateverTheLineHeight)
{
    for (float top : {1.6f, 2.0f, 1.0f}) {
        for (float bottom : {0.5f, 0.0f, 1.2f}) {
            // The record carries no line height; the outline takes it from the document, so both
            // factors are set before the path is made.
            DocOptions().BarlineHeightCoef_Top = top;
            DocOptions().BarlineHeightCoef_Bottom = bottom;
            TrecVyx4SymbolBarline rec;
            rec.Initialize(blsRepeatEnd);
            TGPRectF bounds;
            const std::vector<TGPRectF> f = FigureBoxes(CreatePath_Barline(GetDestGraphics(), rec, bounds, false, false));
            ASSERT_EQ(f.size(), 4u);
            EXPECT_NEAR(bounds.Y, -top * 3.0f, 1e-3);
            EXPECT_NEAR(bounds.GetBottom(), bottom * 3.0f, 1e-3);
            // Dot centres 0.65 H apart, symmetric about y = -1.5.
            EXPECT_NEAR(f[2].Y + f[2].Height / 2 + f[3].Y + f[3].Height / 2, -3.0f, 1e-3);
            // Equal dots have tops as far apart as their centres: 1.95, which with the sum above
            // puts the centres at -2.475 and -0.525 for every line height tried.
            EXPECT_NEAR(f[3].Y - f[2].Y, 0.65f * 3.0f, 1e-3);
        }
    }
}

TEST_F(BarlineSymbol, FourDashesFillTheLineExactly)
{
    for (float top : {1.6f, 2.4f}) {
        for (float bottom : {0.5f, 0.1f}) {
            DocOptions().BarlineHeightCoef_Top = top;
            DocOptions().BarlineHeightCoef_Bottom = bottom;
            TrecVyx4SymbolBarline rec;
            rec.Initialize(blsDashed);
            TGPRectF bounds;
            // The script face draws the dashes as rectangles too.
            const std::vector<TGPRectF> f = FigureBoxes(CreatePath_Barline(GetDestGraphics(), rec, bounds, false, true));
            ASSERT_EQ(f.size(), 4u);
            // Four dashes of h/6 and three gaps of h/9 add up to h. With 1.6 and 0.5, h is 6.3, a
            // dash 1.05 and a gap 0.7, so the dashes start at -4.8, -3.05, -1.3 and 0.45, and the
            // last ends at 1.5.
            const float h = (top + bottom) * 3.0f;
            EXPECT_NEAR(f.front().Y, -top * 3.0f, 1e-3);
            EXPECT_NEAR(f.back().GetBottom(), bottom * 3.0f, 1e-3);
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_TRUE(SameRect(f[i], {-0.12f, -top * 3.0f + float(i) * (h / 6 + h / 9), 0.24f, h / 6}));
            }
        }
    }
}

TEST_F(BarlineSymbol, ScriptStrokesKeepTheBounds)
{
    for (int s = 0; s < Vyx4BarlineStyleCount; ++s) {
        SCOPED_TRACE(s);
        TrecVyx4SymbolBarline rec;
        rec.Initialize(TVyx4BarlineStyle(s));
        TGPRectF plain, script;
        const IGPGraphicsPath pp = CreatePath_Barline(GetDestGraphics(), rec, plain, false, false);
        const IGPGraphicsPath ps = CreatePath_Barline(GetDestGraphics(), rec, script, false, true);
        EXPECT_TRUE(SameRect(script, plain));
        // Dashes are rectangles in both faces, so their point counts would not differ, and the
        // invisible style has no ink to compare. Their bounds have already been checked.
        if (s == blsDashed || s == blsInvisible)
            continue;
        // Every line and dot is one glyph of the script face filling the same box.
        const std::vector<TGPRectF> fp = FigureBoxes(pp);
        TGPRectF inkPlain = pp->getBounds(), inkScript = ps->getBounds();
        EXPECT_TRUE(SameRect(inkScript, inkPlain));
        // Equal boxes alone would also pass if the script flag were ignored; a different number of
        // points shows that another outline was drawn.
        EXPECT_NE(ps->pointCount(), pp->pointCount());
        EXPECT_FALSE(fp.empty());
    }
    // The symbol asks the document's face.
    DocOptions().Param_MainDigit.Face = dfFace3;
    // Runs after the face is changed and before the symbol is made, so that both see the new face.
    PureNoteStyle_SetupAll();
    auto b = Barline(blsFinal);
    EXPECT_TRUE(SameRect(Ink(*b), b->Bounds()));
}

TEST_F(BarlineSymbol, VoltaOffsetsAndRepeatQueries)
{
    // The styles with no more than a single thin line share one set of offsets and cannot end a
    // volta. blsRepeatBoth can end one, yet IsRightRepeat is true for blsRepeatEnd alone, so
    // callers cannot use that query to find every barline that closes a repeat.
    const struct
    {
        TVyx4BarlineStyle style;
        float x0, x1, x2;
        bool canEnd, rightRepeat;
    } rows[] = {
        {blsNormal, 0.0f, -0.2f, 0.2f, false, false},     {blsRepeatStart, 0.2f, 0.0f, 0.2f, true, false},
        {blsRepeatEnd, 0.2f, -0.05f, 0.35f, true, true},   {blsFinal, 0.2f, -0.05f, 0.35f, true, false},
        {blsDouble, 0.15f, 0.0f, 0.25f, true, false},      {blsDashed, 0.0f, -0.2f, 0.2f, false, false},
        {blsRepeatBoth, 0.25f, 0.0f, 0.5f, true, false},   {blsInvisible, 0.0f, -0.2f, 0.2f, false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(int(row.style));
        auto b = Barline(row.style);
        EXPECT_FLOAT_EQ(b->FangZiOffetCoefX0(), row.x0);
        EXPECT_FLOAT_EQ(b->FangZiOffetCoefX1(), row.x1);
        EXPECT_FLOAT_EQ(b->FangZiOffetCoefX2(), row.x2);
        EXPECT_EQ(b->CanEndWithFangZi(), row.canEnd);
        EXPECT_EQ(b->IsRightRepeat(), row.rightRepeat);
    }
}

TEST_F(BarlineSymbol, StyleChangeAsksForARebuild)
{
    auto b = Barline(blsNormal);
    EXPECT_FALSE(b->NeedUpdate());
    // Changing the style only marks the symbol; the unforced update below then rebuilds it, and
    // the width grows from 0.24 to 1.32.
    b->SetStyle(blsFinal);
    EXPECT_TRUE(b->NeedUpdate());
    b->Update(false);
    EXPECT_TRUE(SameRect(b->Bounds(), {-0.12f, -4.8f, 1.32f, 6.3f}));
}

TEST_F(BarlineSymbol, SizeFollowsTheNoteStyle)
{
    TrecVyx4SymbolBarline rec;
    rec.Initialize(blsNormal);
    rec.NoteStyleIndex.SubStyle = nssSmallSize;
    const TGPSizeF d = rec.NoteStyleIndex.GetDigitSize();
    auto b = SymbolBarline_Create(rec);
    b->Update(true);
    EXPECT_TRUE(SameRect(b->Bounds(), {-0.05f * d.Width, -1.6f * d.Height, 0.1f * d.Width, 2.1f * d.Height}));
}

// Barlines made one after the other, as a voice makes them: each draws the outline of its
// own style, size and line heights, whatever outline the one before drew, and a change to
// one barline's outline leaves the others as they are.
TEST_F(BarlineSymbol, EachBarlineDrawsItsOwnOutlineWhateverWasMadeBefore)
{
    // Neighbouring rows either repeat or differ in style, size or line height, so an outline
    // wrongly carried over from the row before would show. The first two rows must stay alike,
    // because the check after the loop relies on it.
    const struct
    {
        TVyx4BarlineStyle style;
        TVyx4NoteSubStyle subStyle;
        float top, bottom;
    } rows[] = {
        {blsNormal, nssNormal, 1.6f, 0.5f},    {blsNormal, nssNormal, 1.6f, 0.5f},
        {blsFinal, nssNormal, 1.6f, 0.5f},     {blsNormal, nssNormal, 1.6f, 0.5f},
        {blsNormal, nssSmallSize, 1.6f, 0.5f}, {blsNormal, nssNormal, 2.0f, 0.5f},
        {blsNormal, nssNormal, 2.0f, 1.2f},    {blsInvisible, nssNormal, 2.0f, 1.2f},
        {blsNormal, nssNormal, 2.0f, 1.2f},    {blsRepeatStart, nssNormal, 2.0f, 1.2f},
        {blsDashed, nssNormal, 2.0f, 1.2f},    {blsDashed, nssNormal, 2.0f, 1.2f},
    };
    std::vector<TVyx4SymbolBarlinePtr> made;
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << int(row.style) << " " << int(row.subStyle) << " " << row.top << " " << row.bottom);
        DocOptions().BarlineHeightCoef_Top = row.top;
        DocOptions().BarlineHeightCoef_Bottom = row.bottom;
        TrecVyx4SymbolBarline rec;
        rec.Initialize(row.style);
        rec.NoteStyleIndex.SubStyle = row.subStyle;
        auto b = SymbolBarline_Create(rec);
        b->Update(true);
        TGPRectF bounds;
        // The reference outline is built directly from the same record under the same document
        // settings, independently of the symbol.
        const IGPGraphicsPath own = CreatePath_Barline(GetDestGraphics(), rec, bounds, false, false);
        TVyx4SymbolPathItems items;
        b->GetSymbolPathes(items);
        ASSERT_EQ(items.size(), 1u);
        const std::vector<TGPRectF> drawn = FigureBoxes(items[0].APath), expected = FigureBoxes(own);
        ASSERT_EQ(drawn.size(), expected.size());
        for (size_t i = 0; i < drawn.size(); ++i)
            EXPECT_TRUE(SameRect(drawn[i], expected[i])) << i;
        // The invisible style may give no path, which has no bounds to ask for.
        if (own) {
            EXPECT_TRUE(SameRect(Ink(*b), own->getBounds()));
        }
        // Earlier barlines stay alive while later ones are made, and the first two are needed
        // after the loop.
        made.push_back(std::move(b));
    }
    // The first two barlines are alike: moving the first one's outline leaves the second's.
    const TGPRectF second = Ink(*made[1]);
    const auto *element = dynamic_cast<const TVyx4SymbolElementFillPath *>(made[0]->ReadElement(0));
    ASSERT_NE(element, nullptr);
    // Moves the path in place. If the two alike barlines shared one path object, the second would
    // move by 5 as well.
    TQvGDIPlusPath::PathTranslate(element->Path(), 5.0f, 0.0f);
    EXPECT_NEAR(Ink(*made[0]).X, second.X + 5.0f, 1e-4);
    EXPECT_TRUE(SameRect(Ink(*made[1]), second));
}

TEST_F(BarlineSymbol, WriterGivesKeywordOptionsAndVolta)
{
    TrecVyx4SymbolBarline rec;
    rec.Initialize(blsRepeatStart);
    EXPECT_EQ(rec.ToABCText(), QStringLiteral("|:"));
    EXPECT_EQ(rec.ToABCText(true), QStringLiteral(" |: "));
    rec.FangZi.Initialize(QStringLiteral("1."));
    EXPECT_EQ(rec.ToABCText(), QStringLiteral("|:[1."));
    rec.FangZi.Initialize(QString());
    // A volta with empty text still writes its bracket, unlike a barline without a volta.
    EXPECT_EQ(rec.ToABCText(), QStringLiteral("|:["));
    // The volta is still set here, so the expected start also shows that the options come before
    // its bracket.
    rec.ControlOptions.HideLevel = shlAll;
    EXPECT_TRUE(rec.ToABCText().startsWith(QStringLiteral("|:{C:")));
    // The keyword table is indexed by the style's value, so its order must match that of the
    // enumeration.
    for (int s = 0; s < Vyx4BarlineStyleCount; ++s) {
        TrecVyx4SymbolBarline r;
        r.Initialize(TVyx4BarlineStyle(s));
        EXPECT_EQ(r.ToABCText(), Barline_Keywords()[size_t(s)].toString());
    }
}

} // namespace
