// The line and shape builders that texts and attached lines draw: dash and dot counts,
// waves made of whole stretched segments, vertical waves inside their bounds, bracket
// lines with (hidden) texts and hooks, and the bounds of every builder.
//
// Normal digit 2.4 x 3.0 mm: the line thickness a is 0.21.
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.Symbol.AttachFangZi.h"
#include "support/GlobalState.h"
#include "support/GeomExpect.h"

#include <gtest/gtest.h>

namespace {

using kvtest::ExpectRect;

constexpr float kLineTol = 1e-3f;
const TGPSizeF Digit(2.4f, 3.0f);
constexpr float A = 0.21f;

class LineBuildersTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }
};

// The figures of a path and each one's box.
std::vector<TGPRectF> Figures(const IGPGraphicsPath &APath)
{
    std::vector<TGPRectF> boxes;
    IGPGraphicsPath figure;
    auto flush = [&] {
        if (figure && !figure->isEmpty())
            boxes.push_back(figure->getBounds());
        figure.reset();
    };
    const std::vector<TGPPathPoint> pts = APath->getPathData();
    std::vector<TGPPointF> polyline;
    for (const TGPPathPoint &pt : pts) {
        if ((pt.Type & 0x7f) == PathPointTypeStart) {
            flush();
            figure = GpPath::create();
            polyline.clear();
        }
        polyline.push_back(pt.Pt);
        figure->reset();
        figure->addPolygon(polyline);
    }
    flush();
    return boxes;
}

TEST_F(LineBuildersTest, DashedLineBeginsAndEndsWithAFullDash)
{
    struct Case
    {
        float Length;
        size_t Dashes;
    };
    // n = Int((L/W - 0.6) / 1.02) + 1 periods, n + 1 dashes.
    for (const Case &c : {Case{10.0f, 5u}, Case{1.0f, 2u}, Case{2.4f, 2u}, Case{24.0f, 11u}}) {
        const TGPPointF p(3.0f, 4.0f);
        IGPGraphicsPath path;
        TGPRectF bounds;
        CreatePath_DashedLine(Digit, p, false, path, false, bounds, c.Length);
        ExpectRect(bounds, 3.0f, 4.0f, c.Length, A, "bounds " + std::to_string(c.Length));
        const std::vector<TGPRectF> dashes = Figures(path);
        ASSERT_EQ(dashes.size(), c.Dashes) << c.Length;
        ExpectRect(dashes.front(), 3.0f, 4.0f, 1.44f, A, "first dash");
        ExpectRect(dashes.back(), 3.0f + c.Length - 1.44f, 4.0f, 1.44f, A, "last dash");
    }

    // With an arrow: the dashes stop 10a + 0.3 before the end, the head fills the rest.
    IGPGraphicsPath path;
    TGPRectF bounds;
    CreatePath_DashedLine(Digit, {0.0f, 0.0f}, true, path, false, bounds, 20.0f);
    ExpectRect(bounds, 0.0f, 0.0f, 20.0f, 6.0f * A, "arrow bounds");
    ExpectRect(path->getBounds(), 0.0f, 0.0f, 20.0f, 6.0f * A, "arrow path");
    const std::vector<TGPRectF> parts = Figures(path);
    ExpectRect(parts.back(), 20.0f - 10.0f * A, 0.0f, 10.0f * A, 6.0f * A, "head");
    EXPECT_NEAR(parts[parts.size() - 2].X + parts[parts.size() - 2].Width, 20.0f - 10.0f * A - 0.3f, kLineTol);
}

TEST_F(LineBuildersTest, DottedLineBeginsAndEndsWithADot)
{
    struct Case
    {
        float Length;
        size_t Dots;
    };
    // Round(L / 1.2) + 1 dots (2 when that rounds to 0), 0.42 across.
    for (const Case &c : {Case{10.0f, 9u}, Case{0.5f, 2u}, Case{3.0f, 3u}, Case{6.0f, 6u}}) {
        IGPGraphicsPath path;
        TGPRectF bounds;
        CreatePath_DottedLine(Digit, {1.0f, 1.0f}, bounds, path, false, c.Length);
        ExpectRect(bounds, 1.0f, 1.0f, c.Length, 0.42f, "bounds");
        const std::vector<TGPRectF> dots = Figures(path);
        ASSERT_EQ(dots.size(), c.Dots) << c.Length;
        EXPECT_NEAR(dots.front().X, 1.0f, kLineTol);
        EXPECT_NEAR(dots.back().X + dots.back().Width, 1.0f + c.Length, kLineTol);
    }
}

TEST_F(LineBuildersTest, WaveFillsItsLength)
{
    for (float L : {3.0f, 10.0f, 17.3f}) {
        IGPGraphicsPath path;
        TGPRectF bounds;
        CreatePath_WaveSegments(Digit, {2.0f, 5.0f}, bounds, path, false, L);
        EXPECT_GT(bounds.Height, 0.0f);
        ExpectRect(path->getBounds(), 2.0f, 5.0f, L, bounds.Height, "wave " + std::to_string(L));

        IGPGraphicsPath line;
        TGPRectF lineBounds;
        CreatePath_WaveLine(Digit, {2.0f, 5.0f}, false, line, false, lineBounds, false, false, false, L);
        ExpectRect(line->getBounds(), lineBounds.X, lineBounds.Y, lineBounds.Width, lineBounds.Height, "line");
    }
}

TEST_F(LineBuildersTest, VerticalWaveStaysInsideItsBounds)
{
    // Drawn after other elements of a text: its place is not the origin.
    struct Case
    {
        bool bTrill, bRing, bArrow;
    };
    for (const Case &c : {Case{false, false, false}, Case{false, true, false}, Case{true, false, false}}) {
        const TGPPointF p(7.0f, 3.0f);
        IGPGraphicsPath horz, vert;
        TGPRectF hb, vb, calc;
        CreatePath_WaveLine(Digit, p, false, horz, false, hb, c.bTrill, c.bRing, c.bArrow, 15.0f);
        CreatePath_WaveLine(Digit, p, true, vert, false, vb, c.bTrill, c.bRing, c.bArrow, 15.0f);
        IGPGraphicsPath none;
        CreatePath_WaveLine(Digit, p, true, none, true, calc, c.bTrill, c.bRing, c.bArrow, 15.0f);
        ExpectRect(vb, 7.0f, 3.0f, hb.Height, 15.0f, "vertical bounds");
        ExpectRect(calc, vb.X, vb.Y, vb.Width, vb.Height, "calculate only");
        const TGPRectF ink = vert->getBounds();
        EXPECT_GE(ink.X, vb.X - kLineTol);
        EXPECT_GE(ink.Y, vb.Y - kLineTol);
        EXPECT_LE(ink.X + ink.Width, vb.X + vb.Width + kLineTol);
        EXPECT_LE(ink.Y + ink.Height, vb.Y + vb.Height + kLineTol);
        EXPECT_NEAR(ink.Height, 15.0f, 0.05f);
    }
}

TEST_F(LineBuildersTest, BracketLinesWithTexts)
{
    const TGPPointF p(1.0f, 2.0f);
    const float L = 30.0f;
    // Without a text (or with "H:" alone): one line over the whole length at p.y.
    for (const char *text : {"", "H:"}) {
        IGPGraphicsPath path;
        TGPRectF bounds;
        CreatePath_SolidFangZi(Digit, p, false, path, false, bounds, fztpMiddle, QString::fromUtf8(text), false, L);
        ExpectRect(bounds, 1.0f, 2.0f, L, 10.0f * A, std::string("bounds ") + text);
        ExpectRect(path->getBounds(), 1.0f, 2.0f, L, A, std::string("line ") + text);
    }

    // A hidden text keeps its room: the lines are where they are with the text shown.
    IGPGraphicsPath shown, hidden;
    TGPRectF shownBounds, hiddenBounds;
    CreatePath_DashedFangZi(Digit, p, true, shown, false, shownBounds, fztpStart, QStringLiteral("cresc."), true, L);
    CreatePath_DashedFangZi(Digit, p, true, hidden, false, hiddenBounds, fztpStart, QStringLiteral("H:cresc."), true,
                            L);
    ExpectRect(hiddenBounds, shownBounds.X, shownBounds.Y, shownBounds.Width, shownBounds.Height, "same room");
    const std::vector<TGPRectF> shownParts = Figures(shown);
    const std::vector<TGPRectF> hiddenParts = Figures(hidden);
    EXPECT_GT(shownParts.size(), hiddenParts.size()); // the text's outlines
    // start hook, then the dashes from the text's end + 6a to the end hook.
    ExpectRect(hiddenParts.front(), 1.0f - A / 2.0f, hiddenBounds.Y + (hiddenBounds.Height - 10.0f * A),
               A, 10.0f * A, "start hook");
    const float lineY = hiddenBounds.Y + hiddenBounds.Height - 10.0f * A; // p.y + th/2
    ExpectRect(hiddenParts.back(), 1.0f + L - A / 2.0f, lineY, A, 10.0f * A, "end hook");
    EXPECT_NEAR(hiddenParts[hiddenParts.size() - 2].X + hiddenParts[hiddenParts.size() - 2].Width, 1.0f + L, kLineTol);

    // Text in the middle: a line on each side with gaps of 6a around the text.
    IGPGraphicsPath mid;
    TGPRectF midBounds;
    CreatePath_SolidFangZi(Digit, p, false, mid, false, midBounds, fztpMiddle, QStringLiteral("8va"), false, L);
    const std::vector<TGPRectF> midParts = Figures(mid);
    const TGPRectF first = midParts.front(), last = midParts.back();
    EXPECT_NEAR(first.X, 1.0f, kLineTol);
    EXPECT_NEAR(last.X + last.Width, 1.0f + L, kLineTol);
    const float textWidth = last.X - (first.X + first.Width) - 12.0f * A;
    EXPECT_GT(textWidth, 0.5f);
    EXPECT_NEAR(first.X + first.Width + 6.0f * A + textWidth / 2.0f, 1.0f + L / 2.0f, kLineTol);
}

TEST_F(LineBuildersTest, GeneralLineBounds)
{
    const TGPPointF p(2.0f, 3.0f);
    struct Case
    {
        int32_t Type;
        float W, H; // expected bounds size for L = 20 (0: not checked)
    };
    const Case cases[] = {
        {gltSolidLine, 20.0f, A},
        {gltDashedLine, 20.0f, A},
        {gltDottedLine, 20.0f, 0.42f},
        {gltSolidLine_Arrow, 20.0f, 5.0f * A},
        {gltDashedLine_Arrow, 20.0f, 6.0f * A},
        {gltSolidLine_Arrow_SingleSide, 20.0f, 4.25f * A},
        {gltWaveline_Circle, 20.0f, 6.5f * A},
        {gltSolidFangZi_Full, 20.0f, 10.0f * A},
        {gltRepeatNoCount, 20.0f + A, 0.75f + 1.8f + A / 2.0f},
        {gltDaKuoHao, 20.0f, 3.0f},
        {18, 0.0f, 0.0f},
        {-1, 0.0f, 0.0f},
    };
    for (const Case &c : cases) {
        IGPGraphicsPath path;
        TGPRectF bounds;
        CreatePath_GeneralLine(Digit, p, c.Type, path, false, bounds, fztpStart, QString(), false, false, false, 20.0f);
        const std::string what = "type " + std::to_string(c.Type);
        if (c.W == 0.0f) {
            ExpectRect(bounds, 0.0f, 0.0f, 0.0f, 0.0f, what);
            EXPECT_TRUE(TQvGDIPlusPath::PathIsEmpty(path)) << what;
            continue;
        }
        ExpectRect(bounds, 2.0f, 3.0f, c.W, c.H, what);
        EXPECT_FALSE(TQvGDIPlusPath::PathIsEmpty(path)) << what;
        // The same bounds in calculate-only mode.
        IGPGraphicsPath none;
        TGPRectF calc;
        CreatePath_GeneralLine(Digit, p, c.Type, none, true, calc, fztpStart, QString(), false, false, false, 20.0f);
        ExpectRect(calc, bounds.X, bounds.Y, bounds.Width, bounds.Height, what + " calc");
    }

    // A vertical solid line is 0.1 W wide.
    IGPGraphicsPath path;
    TGPRectF bounds;
    CreatePath_GeneralLine(Digit, p, gltSolidLine, path, false, bounds, fztpStart, QString(), false, false, true, 12.0f);
    ExpectRect(bounds, 2.0f, 3.0f, 0.24f, 12.0f, "vertical");
}

TEST_F(LineBuildersTest, ShapesAndArcElements)
{
    IGPGraphicsPath path;
    TGPRectF bounds;
    CreatePath_Rectangle({1.0f, 1.0f}, {4.0f, 2.0f}, path, false, bounds);
    ExpectRect(path->getBounds(), 1.0f, 1.0f, 4.0f, 2.0f, "rectangle");
    CreatePath_Ellipse({1.0f, 1.0f}, {4.0f, 0.0f}, path, false, bounds);
    EXPECT_TRUE(TQvGDIPlusPath::PathIsEmpty(path));
    ExpectRect(bounds, 0.0f, 0.0f, 0.0f, 0.0f, "flat ellipse");

    // An elliptic filled arc of 20 mm moved to p.
    CreatePath_ArcElement({3.0f, 4.0f}, 0, bounds, path, 20.0f);
    ExpectRect(bounds, 3.0f, 4.0f - 2.3189f, 20.0f, 2.3189f, "arc element");
    EXPECT_NEAR(path->getBounds().X, 3.0f, kLineTol);
    CreatePath_ArcElement({3.0f, 4.0f}, 0, bounds, path, 0.0f);
    EXPECT_TRUE(TQvGDIPlusPath::PathIsEmpty(path));
    // The arrow head's barbs rise above a flat arc's top.
    CreatePath_ArcElement({0.0f, 0.0f}, 6, bounds, path, 20.0f);
    EXPECT_LT(path->getBounds().Y, bounds.Y - 0.5f);
}

} // namespace
