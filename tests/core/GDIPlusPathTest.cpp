/*
 * Tests the building, transforming, combining, widening and drawing of graphics paths by comparing
 * bounds, single points and hit tests with known values. Points makes a path from bare points and
 * PointsOf reads them back, so a transform can be checked point by point. The transforms change
 * the path they are given, so where one path runs through several steps, each expected value
 * builds on the one before. The text tests share a fixture that sets up a font of known metrics
 * and a graphics for measuring.
 */
#include "core/MyUtils.GDIPlus.Font.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/MyUtils.GDIPlus.Text.h"

#include "support/GeomExpect.h"
#include "support/GlobalState.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kvtest::ExpectRect;
using kvtest::ExpectPoint;

// A path of one short line figure per point, starting at the point.
IGPGraphicsPath Points(std::initializer_list<TGPPointF> pts)
{
    IGPGraphicsPath p = GpPath::create();
    for (const TGPPointF &pt : pts) {
        // The line gives the point a segment to belong to; startFigure then keeps the next addLine
        // from joining on, without which just the first point would have the start type.
        p->addLine(pt, pt + TGPPointF(1.0f, 0.0f));
        p->startFigure();
    }
    return p;
}

// The start points of the figures.
std::vector<TGPPointF> PointsOf(const IGPGraphicsPath &p)
{
    std::vector<TGPPointF> out;
    // The low three bits of the type hold the kind of point; the higher ones are flags, such as
    // the one closing a subpath, and must be masked off.
    for (const TGPPathPoint &pp : p->getPathData())
        if ((pp.Type & 0x07) == PathPointTypeStart)
            out.push_back(pp.Pt);
    if (out.empty())
        out.push_back(TGPPointF(-999.0f, -999.0f)); // shows as a failure, not a crash
    return out;
}

} // namespace

TEST(GDIPlusPath, BarsAndRectangles)
{
    // The bar starts at the point and is centred on it across its length: upright, x begins at 2 -
    // 0.4 / 2 = 1.8 while y begins at 3.
    ExpectRect(TQvGDIPlusPath::CreateLineWithThickness(TGPPointF(2, 3), 10, 0.4f, true)->getBounds(), 1.8, 3, 0.4, 10);
    ExpectRect(TQvGDIPlusPath::CreateLineWithThickness(TGPPointF(2, 3), 10, 0.4f, false)->getBounds(), 2, 2.8, 10, 0.4);
    IGPGraphicsPath r = TQvGDIPlusPath::CreateRect(TGPRectF(1, 2, 3, 4));
    EXPECT_EQ(r->getFillMode(), FillModeAlternate);
    ExpectRect(r->getBounds(), 1, 2, 3, 4);
    ExpectRect(TQvGDIPlusPath::CreateEllispe(TGPRectF(1, 2, 3, 4))->getBounds(), 1, 2, 3, 4);

    // A rounded rectangle without a radius is exactly the rectangle.
    for (float radius : {0.0f, -1.0f}) {
        IGPGraphicsPath rr = TQvGDIPlusPath::CreateRoundedRect(TGPRectF(1, 2, 3, 4), radius);
        EXPECT_EQ(rr->pointCount(), r->pointCount());
        const auto a = rr->getPathData(), b = r->getPathData();
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].Pt, b[i].Pt);
            EXPECT_EQ(a[i].Type, b[i].Type);
        }
    }
}

// Under the winding rule a hole stays empty if the inner outline runs against the outer one, so
// testing both modes checks the direction too. The ring lies half inside and half outside the
// nominal outline: the circle covers distances 1.8 to 2.2, so 7.1 (2.1 from the centre) is in and
// 7.3 (2.3) is out.
TEST(GDIPlusPath, RingsLeaveTheirInsideEmptyUnderBothFillModes)
{
    const struct
    {
        const char *what;
        IGPGraphicsPath ring;
        TGPPointF inRing, inHole, outside;
    } cases[] = {
        {"rect", TQvGDIPlusPath::CreateRectWithThickness(TGPRectF(0, 0, 10, 4), 0.2f), {0.05f, 2}, {5, 2}, {-0.2f, 2}},
        {"ellipse", TQvGDIPlusPath::CreateEllispeWithThickness(TGPRectF(0, 0, 10, 4), 0.2f), {5, 0.05f}, {5, 2},
         {5, -0.2f}},
        {"circle", TQvGDIPlusPath::CreateCircleWithThickness(TGPPointF(5, 5), 2, 0.4f), {7.1f, 5}, {5, 5}, {7.3f, 5}},
        {"rounded", TQvGDIPlusPath::CreateRoundedRectWithThickness(TGPRectF(0, 0, 10, 4), 1.0f, 0.2f), {5, 0.05f},
         {5, 2}, {5, -0.2f}},
    };
    for (const auto &c : cases) {
        for (TGPFillMode mode : {FillModeAlternate, FillModeWinding}) {
            c.ring->setFillMode(mode);
            EXPECT_TRUE(c.ring->isVisible(c.inRing)) << c.what << int(mode);
            EXPECT_FALSE(c.ring->isVisible(c.inHole)) << c.what << int(mode);
            EXPECT_FALSE(c.ring->isVisible(c.outside)) << c.what << int(mode);
        }
    }
    ExpectRect(TQvGDIPlusPath::CreateCircleWithThickness(TGPPointF(5, 5), 2, 0.4f)->getBounds(), 2.8, 2.8, 4.4, 4.4);
}

TEST(GDIPlusPath, RoundedFrameRingHasTheStatedRadii)
{
    // 10 x 4, frame type 3: radius 0.5 x 4 = 2; ring 0.2 thick: outer radius 2.1, inner
    // 1.9, both about the corner centre (2, 2).
    IGPGraphicsPath ring = TQvGDIPlusPath::CreateRoundedRectWithThickness(TGPRectF(0, 0, 10, 4), 0.2f, 3);
    ASSERT_TRUE(ring);
    ExpectRect(ring->getBounds(), -0.1, -0.1, 10.2, 4.2);
    // Gives the point at distance r from (2, 2) on the diagonal towards the corner: r = 2.05 gives
    // d = 1.45 and the point (0.55, 0.55).
    auto at = [](double r) {
        const double d = r / std::sqrt(2.0);
        return TGPPointF(float(2 - d), float(2 - d));
    };
    EXPECT_FALSE(ring->isVisible(at(2.15))); // beyond the outer arc
    EXPECT_TRUE(ring->isVisible(at(2.05)));
    EXPECT_TRUE(ring->isVisible(at(1.95)));
    EXPECT_FALSE(ring->isVisible(at(1.85))); // inside the inner arc
}

TEST(GDIPlusPath, FrameTypes)
{
    const TGPRectF rect(0, 0, 10, 4);
    const struct
    {
        int type;
        // Type 5 is bounded by a square as high as the rectangle and centred in it: x = (10 - 4) /
        // 2 = 3, width 4.
        TGPRectF bounds;
    } cases[] = {
        {0, rect}, {1, rect}, {2, rect}, {3, rect}, {4, rect}, {5, TGPRectF(3, 0, 4, 4)},
    };
    for (const auto &c : cases) {
        IGPGraphicsPath outline = TQvGDIPlusPath::CreateRoundedRectWithoutThickness(rect, c.type);
        ASSERT_TRUE(outline) << c.type;
        ExpectRect(outline->getBounds(), c.bounds.X, c.bounds.Y, c.bounds.Width, c.bounds.Height,
                   "outline " + std::to_string(c.type));
        IGPGraphicsPath ring = TQvGDIPlusPath::CreateRoundedRectWithThickness(rect, 0.4f, c.type);
        ASSERT_TRUE(ring) << c.type;
        ExpectRect(ring->getBounds(), c.bounds.X - 0.2, c.bounds.Y - 0.2, c.bounds.Width + 0.4,
                   c.bounds.Height + 0.4, "ring " + std::to_string(c.type));
        EXPECT_FALSE(ring->isVisible(TGPPointF(5, 2))) << c.type;
    }
    // The corner of a type 1 frame is cut at radius 0.12 x 4 = 0.48.
    IGPGraphicsPath type1 = TQvGDIPlusPath::CreateRoundedRectWithoutThickness(rect, 1);
    // The arc is centred on (0.48, 0.48). The point (0.05, 0.05) is 0.61 away from it, beyond the
    // radius, and (0.2, 0.2) is 0.40 away, within it.
    EXPECT_FALSE(type1->isVisible(TGPPointF(0.05f, 0.05f)));
    EXPECT_TRUE(type1->isVisible(TGPPointF(0.2f, 0.2f)));
    for (int bad : {-1, 6, 100}) {
        EXPECT_FALSE(TQvGDIPlusPath::CreateRoundedRectWithoutThickness(rect, bad));
        EXPECT_FALSE(TQvGDIPlusPath::CreateRoundedRectWithThickness(rect, 0.2f, bad));
    }
}

TEST(GDIPlusPath, MirrorItalicRotateScaleTranslate)
{
    IGPGraphicsPath p = Points({{7, 1}});
    // The mirror axis is the vertical line x = 5: 2 x 5 - 7 = 3, and y stays.
    TQvGDIPlusPath::PathMirrorY(p, 5);
    ExpectPoint(PointsOf(p)[0], 3, 1, "mirror");

    p = Points({{0, -10}, {5, 0}});
    // A shear about y = 0: a point 10 above it moves right by 10 x tan(11.3 degrees) = 1.998, and
    // one on it keeps its place. Above means negative y here.
    TQvGDIPlusPath::PathItalic(p, 11.3f);
    ExpectPoint(PointsOf(p)[0], std::tan(11.3 * M_PI / 180) * 10, -10, "italic above");
    EXPECT_NEAR(PointsOf(p)[0].X, 1.998, 1e-3);
    ASSERT_EQ(PointsOf(p).size(), 2u);
    ExpectPoint(PointsOf(p).back(), 5, 0, "italic baseline");

    p = Points({{1, 0}});
    TQvGDIPlusPath::PathRotate(p, 90);
    ExpectPoint(PointsOf(p)[0], 0, 1, "rotate clockwise on a y-down page");

    p = Points({{2, 3}});
    TQvGDIPlusPath::PathScale(p, 2, -1);
    ExpectPoint(PointsOf(p)[0], 4, -3, "scale");
    // Continues from (4, -3): x lies on the centre and stays, y goes from 3 to 6 units away. The
    // two translations below then add up to (2, 3), giving (6, -3).
    TQvGDIPlusPath::PathScaleAt(p, 2, 2, TGPPointF(4, 0));
    ExpectPoint(PointsOf(p)[0], 4, -6, "scale at");
    TQvGDIPlusPath::PathTranslate(p, 1, 2);
    TQvGDIPlusPath::PathTranslate(p, TGPPointF(1, 1));
    ExpectPoint(PointsOf(p)[0], 6, -3, "translate");

    // This rectangle does not enclose the path, so the results show that the passed bounds are
    // transformed themselves, not measured anew: about (12, 11) the left edge goes from 10 to 12 -
    // 2 x 2 = 8.
    TGPRectF bounds(10, 10, 4, 2);
    TQvGDIPlusPath::PathScaleAt_WithBounds(p, 2, 2, TGPPointF(12, 11), bounds);
    ExpectRect(bounds, 8, 9, 8, 4, "scaled bounds");
    TQvGDIPlusPath::PathTranslate_WithBounds(p, TGPPointF(-1, 1), bounds);
    ExpectRect(bounds, 7, 10, 8, 4, "moved bounds");

    // Without a path nothing happens, bounds included.
    IGPGraphicsPath none;
    TGPRectF kept(1, 2, 3, 4);
    TQvGDIPlusPath::PathScaleAt_WithBounds(none, 2, 2, TGPPointF(), kept);
    // An empty path counts like a missing one: the bounds are not moved either.
    TQvGDIPlusPath::PathTranslate_WithBounds(GpPath::create(), TGPPointF(5, 5), kept);
    EXPECT_EQ(kept, TGPRectF(1, 2, 3, 4));
    TQvGDIPlusPath::PathMirrorY(none, 1);
    TQvGDIPlusPath::PathItalic(none, 11.3f);
    TQvGDIPlusPath::PathRotate(none, 3);
    TQvGDIPlusPath::PathTransform(none, GpMatrix::create());
    TQvGDIPlusPath::PathWiden_Solid(none, 1);
    IGPGraphicsPath q = Points({{1, 1}});
    TQvGDIPlusPath::PathTransform(q, nullptr);
    ExpectPoint(PointsOf(q)[0], 1, 1);
}

TEST(GDIPlusPath, WideningGivesOutlinesAsThickAsThePen)
{
    for (float thickness : {0.1f, 0.5f, 2.0f}) {
        IGPGraphicsPath line = GpPath::create();
        line->addLine(TGPPointF(0, 0), TGPPointF(10, 0));
        // Widening replaces the line by its outline. The length stays 10, so the ends are flat and
        // add nothing, while the thickness is split evenly about the line.
        TQvGDIPlusPath::PathWiden_Solid(line, thickness);
        ExpectRect(line->getBounds(), 0, -thickness / 2, 10, thickness, "solid " + std::to_string(thickness));
    }
    // Dashes: 1 mm solid and gap lengths at 96 dpi make dashes of 96 / 25.4 pen widths.
    IGPGraphicsPath dashed = GpPath::create();
    dashed->addLine(TGPPointF(0, 0), TGPPointF(20, 0));
    TQvGDIPlusPath::PathWiden_Dashed(dashed, 0.5f, GpGraphics::measuringOnly(), 1.0f, 1.0f);
    const float dash = 0.5f * 96.0f / 25.4f; // 1.89 mm
    // The probes sit in the middle of the first dash (0.94), the first gap (2.83) and the second
    // dash (4.72).
    EXPECT_TRUE(dashed->isVisible(TGPPointF(dash / 2, 0)));
    EXPECT_FALSE(dashed->isVisible(TGPPointF(dash * 1.5f, 0)));
    EXPECT_TRUE(dashed->isVisible(TGPPointF(dash * 2.5f, 0)));
    // The same without a graphics: the reference resolution does not depend on a device.
    IGPGraphicsPath dashed2 = GpPath::create();
    dashed2->addLine(TGPPointF(0, 0), TGPPointF(20, 0));
    TQvGDIPlusPath::PathWiden_Dashed(dashed2, 0.5f, nullptr, 1.0f, 1.0f);
    ExpectRect(dashed2->getBounds(), 0, -0.25, dashed->getBounds().Width, 0.5);
}

TEST(GDIPlusPath, AddReverseAndEmptiness)
{
    IGPGraphicsPath none;
    EXPECT_TRUE(TQvGDIPlusPath::PathIsEmpty(none));
    EXPECT_TRUE(TQvGDIPlusPath::PathIsEmpty(GpPath::create()));
    IGPGraphicsPath src = TQvGDIPlusPath::CreateRect(TGPRectF(0, 0, 1, 1));
    EXPECT_FALSE(TQvGDIPlusPath::PathIsEmpty(src));

    // Into a nil destination: a copy, independent of the source.
    IGPGraphicsPath dst;
    // The last argument chooses the fill mode of the destination, whatever the source has: src is
    // alternate, yet false gives winding here and true gives alternate below.
    TQvGDIPlusPath::PathAdd(dst, src, false, false);
    ASSERT_TRUE(dst);
    EXPECT_NE(dst, src);
    EXPECT_EQ(dst->getFillMode(), FillModeWinding);
    TQvGDIPlusPath::PathTranslate(dst, 5, 5);
    ExpectRect(src->getBounds(), 0, 0, 1, 1);
    // Appending.
    TQvGDIPlusPath::PathAdd(dst, src, false, true);
    EXPECT_EQ(dst->getFillMode(), FillModeAlternate);
    ExpectRect(dst->getBounds(), 0, 0, 6, 6);
    // An empty source adds nothing; a nil one leaves a nil destination nil.
    const int before = dst->pointCount();
    TQvGDIPlusPath::PathAdd(dst, GpPath::create(), true, true);
    EXPECT_EQ(dst->pointCount(), before);
    IGPGraphicsPath stillNone;
    TQvGDIPlusPath::PathAdd(stillNone, nullptr, false, true);
    EXPECT_FALSE(stillNone);

    // Reverse, add and close: the source is reversed in place.
    IGPGraphicsPath open = GpPath::create();
    open->addLine(TGPPointF(0, 0), TGPPointF(4, 0));
    IGPGraphicsPath back = GpPath::create();
    back->addLine(TGPPointF(0, 1), TGPPointF(4, 1));
    // open runs from (0, 0) to (4, 0) and back runs the same way one unit lower. Reversed, back
    // starts at (4, 1), next to the end of open, so the joined and closed figure is a rectangle
    // rather than a crossed shape.
    TQvGDIPlusPath::Path_ReverseAndAddAndClose(open, back, true);
    ExpectPoint(back->getPathData()[0].Pt, 4, 1, "reversed in place");
    const auto data = open->getPathData();
    ASSERT_GE(data.size(), 4u);
    EXPECT_EQ(data[2].Pt, TGPPointF(4, 1)); // joined to the open figure
    EXPECT_TRUE(data.back().Type & PathPointTypeCloseSubpath);
    TQvGDIPlusPath::Path_ReverseAndAddAndClose(nullptr, back, true);
}

TEST(GDIPlusPath, BoundsAfterTransform)
{
    IGPMatrix rot = GpMatrix::create();
    rot->rotate(90);
    // A quarter turn sends (x, y) to (-y, x), so the corner (4, 2) lands on (-2, 4) and the box
    // spans x from -2 to 0, y from 0 to 4.
    ExpectRect(TQvGDIPlusPath::GetNewBoundsAfterTransform(TGPRectF(0, 0, 4, 2), rot), -2, 0, 2, 4);
    // A width or height of zero, or as near to it as 1e-8, gives the empty rectangle at the
    // origin, dropping the position.
    EXPECT_EQ(TQvGDIPlusPath::GetNewBoundsAfterTransform(TGPRectF(1, 1, 4, 0), rot), TGPRectF());
    EXPECT_EQ(TQvGDIPlusPath::GetNewBoundsAfterTransform(TGPRectF(1, 1, 1e-8f, 3), rot), TGPRectF());
    ExpectRect(TQvGDIPlusPath::GetNewBoundsAfterTransform(TGPRectF(1, 2, 3, 4), nullptr), 1, 2, 3, 4);
}

// Supplies a 10 mm font and a graphics for measuring. If the font family is absent, SetUp skips
// before either is set, and the test body does not run, so the tests use both without checking
// them.
class GDIPlusTextPathTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        GlobalStateTest::SetUp();
        IGPFontFamily family = kvtest::DejaVuSansPrivate();
        if (!family)
            GTEST_SKIP() << "fonts-dejavu-core is needed";
        font = TQvGDIPlusFont::CreateFont(family, 10.0f, FontStyleRegular, UnitMillimeter);
        g = GpGraphics::measuringOnly();
    }
    // Millimetres per design unit: 10 mm over the 2048 units of the em, so 1493 units are 7.29 mm.
    static constexpr double U = 10.0 / 2048.0;
    IGPFont font;
    IGPGraphics g;
};

TEST_F(GDIPlusTextPathTest, TextPathsSitWhereTheMeasureSays)
{
    // DejaVu's 'A': ink from x = 16 to 1384 design units, from the baseline up to 1493.
    IGPGraphicsPath p = TQvGDIPlusPath::CreateTextPath(g, font, QStringLiteral("A"), TGPPointF(5, 20), rpLeftBaseline);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->getFillMode(), FillModeAlternate);
    // y grows downwards, so the ink's top is the baseline minus its height; 1368 is the ink width,
    // 1384 - 16.
    ExpectRect(p->getBounds(), 5 + 16 * U, 20 - 1493 * U, 1368 * U, 1493 * U, "baseline");

    p = TQvGDIPlusPath::CreateTextPath(g, font, QStringLiteral("A"), TGPPointF(5, 20), rpMiddleTop);
    const TGPRectF box = TQvGDIPlusText::MeasureStringAtPos(g, QStringLiteral("A"), font, TGPPointF(5, 20),
                                                            rpMiddleTop, nullptr);
    EXPECT_NEAR(p->getBounds().X, box.X + 16 * U, 1e-3);
    EXPECT_NEAR(p->getBounds().GetBottom(), box.Y + 1901 * U, 1e-3);

    IGPGraphicsPath lt = TQvGDIPlusPath::CreateTextPath_AtLT(font, QStringLiteral("A"), TGPPointF(1, 2), nullptr);
    ExpectRect(lt->getBounds(), 1 + 16 * U, 2 + (1901 - 1493) * U, 1368 * U, 1493 * U, "left-top");

    EXPECT_FALSE(TQvGDIPlusPath::CreateTextPath(g, nullptr, QStringLiteral("A"), TGPPointF(), rpLeftTop));
    EXPECT_FALSE(TQvGDIPlusPath::CreateTextPath_AtLT(nullptr, QStringLiteral("A"), TGPPointF(), nullptr));
    EXPECT_TRUE(TQvGDIPlusPath::PathIsEmpty(
        TQvGDIPlusPath::CreateTextPath_AtLT(font, QStringLiteral("   "), TGPPointF(), nullptr)));
}

TEST_F(GDIPlusTextPathTest, MultiLineTextWrapsAndAligns)
{
    // Padding of a sixth of the font size, 1.67 mm, counted on both sides of a line.
    const double pad = 10.0 / 6.0;
    const double aa = 2 * 1401 * U, space = 651 * U, lineSpacing = 2384 * U;
    TGPRectF bounds(9, 9, 9, 9);
    // Room for "AA AA" but not "AA AA AA".
    const float width = float(2 * aa + space + 2 * pad + 0.5);
    // The width has 0.5 mm to spare, while another " AA" would need 3453 units, about 16.9 mm, so
    // the third word wraps.
    IGPGraphicsPath p = TQvGDIPlusPath::CreateTextPath_MultiLines(g, font, QStringLiteral("AA AA AA"), TGPPointF(3, 4),
                                                                  width, StringAlignmentCenter, bounds, false);
    // The bounds take the width of the longest line with its padding, not the width passed in, so
    // the spare 0.5 mm is gone.
    ExpectRect(bounds, 3, 4, 2 * aa + space + 2 * pad, 2 * lineSpacing, "bounds");
    ASSERT_FALSE(TQvGDIPlusPath::PathIsEmpty(p));
    // The first line fills the width; the second ("AA") is centred in it: just above its
    // baseline the left leg of its first A stands at the centred place, not at the left.
    const TGPRectF ink = p->getBounds();
    EXPECT_NEAR(ink.X, 3 + pad + 16 * U, 1e-3);
    const float baseline2 = float(4 + lineSpacing + 1901 * U);
    EXPECT_NEAR(ink.GetBottom(), baseline2, 1e-3);
    const float centredLeft = float(3 + (bounds.Width - aa) / 2 + 16 * U);
    EXPECT_TRUE(p->isVisible(TGPPointF(centredLeft + 0.1f, baseline2 - 0.1f)));
    EXPECT_FALSE(p->isVisible(TGPPointF(float(3 + pad + 16 * U) + 0.1f, baseline2 - 0.1f)));

    // With the last argument true the bounds are worked out but the path stays empty, though not
    // null. The bounds are the same as for the centred text.
    IGPGraphicsPath calc = TQvGDIPlusPath::CreateTextPath_MultiLines(g, font, QStringLiteral("AA AA AA"),
                                                                     TGPPointF(3, 4), width, StringAlignmentFar,
                                                                     bounds, true);
    ASSERT_TRUE(calc);
    EXPECT_TRUE(TQvGDIPlusPath::PathIsEmpty(calc));
    ExpectRect(bounds, 3, 4, 2 * aa + space + 2 * pad, 2 * lineSpacing, "only calculated");

    // Without a width nothing wraps; a line break still does.
    TQvGDIPlusPath::CreateTextPath_MultiLines(g, font, QStringLiteral("AA AA\nAA"), TGPPointF(), 0,
                                              StringAlignmentNear, bounds, true);
    ExpectRect(bounds, 0, 0, 2 * aa + space + 2 * pad, 2 * lineSpacing, "no width");

    TQvGDIPlusPath::CreateTextPath_MultiLines(g, nullptr, QStringLiteral("AA"), TGPPointF(1, 1), 10,
                                              StringAlignmentNear, bounds, false);
    EXPECT_EQ(bounds, TGPRectF());
}

TEST_F(GDIPlusTextPathTest, FillAndStrokeNeedGraphicsPathAndTool)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(0);
    IGPGraphics canvas = GpGraphics::forImage(&image, 96.0f, 96.0f);
    ASSERT_TRUE(canvas->setPageUnit(UnitMillimeter));
    IGPGraphicsPath rect = TQvGDIPlusPath::CreateRect(TGPRectF(2, 2, 10, 10));
    TQvGDIPlusPath::PathFill(nullptr, rect, MakeColor(255, 0, 0));
    TQvGDIPlusPath::PathFill(canvas, nullptr, MakeColor(255, 0, 0));
    TQvGDIPlusPath::PathFill(canvas, rect, IGPBrush());
    TQvGDIPlusPath::PathStroke(canvas, rect, IGPPen());
    TQvGDIPlusPath::PathStroke_Dashed(nullptr, rect, MakeColor(255, 0, 0), 0.2f, 1, 1);
    EXPECT_EQ(qAlpha(image.pixel(25, 25)), 0);
    TQvGDIPlusPath::PathFill(canvas, rect, MakeColor(255, 0, 0));
    EXPECT_EQ(image.pixel(25, 25), qRgba(255, 0, 0, 255));
    TQvGDIPlusPath::PathFill_Rectangle(canvas, TGPRectF(15, 15, 5, 5), MakeColor(0, 0, 255));
    EXPECT_EQ(image.pixel(65, 65), qRgba(0, 0, 255, 255));
    TQvGDIPlusPath::PathStroke_Rectangle(canvas, TGPRectF(2, 15, 10, 5), MakeColor(0, 255, 0), 1.0f);
    // The middle of the top edge, (7, 15) mm, is pixel (26, 56). The 1 mm pen is about 3.8 pixels
    // thick there, enough to cover it fully.
    EXPECT_EQ(image.pixel(int(7 * 96 / 25.4), int(15 * 96 / 25.4)), qRgba(0, 255, 0, 255));
}
