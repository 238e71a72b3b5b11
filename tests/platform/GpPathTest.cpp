#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpMatrix.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpPen.h"
#include "platform/gp/GpQtPath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

int startCount(const GpPath &p)
{
    int n = 0;
    for (const TGPPathPoint &pt : p.getPathData())
        n += (pt.Type & 0x7f) == PathPointTypeStart;
    return n;
}

TGPPointF firstPoint(const GpPath &p) { return p.getPathData().front().Pt; }
TGPPointF lastPoint(const GpPath &p) { return p.getPathData().back().Pt; }

struct ArcCase
{
    TGPRectF rect;
    float start, sweep;
    TGPPointF from, to;
};

TEST(GpPath, ArcRunsBetweenTheGeometricPoints)
{
    const double s45 = std::sqrt(0.5);
    const ArcCase cases[] = {
        // The ray at 45 degrees meets a 200 x 100 ellipse at (144.7, 94.7), not at the
        // parametric point (170.7, 85.4).
        {{0, 0, 200, 100}, 0, 45, {200, 50}, {144.72f, 94.72f}},
        // Counter-clockwise sweep back to the top.
        {{0, 0, 200, 100}, 45, -135, {144.72f, 94.72f}, {100, 0}},
        // A native recording: (100, 100, 500, 700) from -80 degrees.
        {{100, 100, 500, 700}, -80, 100, {409.92f, 110.20f}, {591.96f, 538.07f}},
        // Circles keep their angles.
        {{0, 0, 20, 20}, 90, 90, {10, 20}, {0, 10}},
        {{0, 0, 20, 20}, -45, 45, {float(10 + 10 * s45), float(10 - 10 * s45)}, {20, 10}},
    };
    for (const ArcCase &c : cases) {
        GpPath p;
        p.addArc(c.rect, c.start, c.sweep);
        SCOPED_TRACE(testing::Message() << c.start << " " << c.sweep);
        EXPECT_NEAR(firstPoint(p).X, c.from.X, 0.02);
        EXPECT_NEAR(firstPoint(p).Y, c.from.Y, 0.02);
        EXPECT_NEAR(lastPoint(p).X, c.to.X, 0.02);
        EXPECT_NEAR(lastPoint(p).Y, c.to.Y, 0.02);
    }
}

TEST(GpPath, FullTurnArcIsTheWholeEllipse)
{
    GpPath p;
    p.addArc({0, 0, 200, 100}, 30, 720); // limited to one turn
    const TGPRectF b = p.getBounds();
    // Quarter-turn Béziers that do not meet the axes bulge by a few thousandths.
    EXPECT_NEAR(b.X, 0, 5e-3);
    EXPECT_NEAR(b.Y, 0, 5e-3);
    EXPECT_NEAR(b.Width, 200, 5e-3);
    EXPECT_NEAR(b.Height, 100, 5e-3);
    EXPECT_NEAR(firstPoint(p).X, lastPoint(p).X, 1e-3);
    EXPECT_NEAR(firstPoint(p).Y, lastPoint(p).Y, 1e-3);

    GpPath none;
    none.addArc({0, 0, 0, 10}, 0, 90);
    EXPECT_TRUE(none.isEmpty());
}

TEST(GpPath, ArcOpeningAFigureDrawsNoLineFromTheOrigin)
{
    GpPath p;
    p.addArc({20, 0, 20, 10}, 0, 90);
    EXPECT_EQ(startCount(p), 1);
    EXPECT_NEAR(firstPoint(p).X, 40, 1e-4);
    EXPECT_NEAR(firstPoint(p).Y, 5, 1e-4);
    EXPECT_GE(p.getBounds().X, 29.99f);

    // An open figure is continued by a line to the arc's start.
    GpPath q;
    q.addLine({0, 0}, {10, 0});
    q.addArc({20, 0, 20, 10}, 0, 90);
    EXPECT_EQ(startCount(q), 1);
    const auto data = q.getPathData();
    ASSERT_GE(data.size(), 3u);
    EXPECT_EQ(data[2].Type, PathPointTypeLine);
    EXPECT_NEAR(data[2].Pt.X, 40, 1e-4);

    // After closing, the next arc starts a figure of its own.
    q.closeFigure();
    q.addArc({20, 0, 20, 10}, 90, 90);
    EXPECT_EQ(startCount(q), 2);
}

TEST(GpPath, FigureRulesOfLinesPolygonsAndAddedPaths)
{
    GpPath p;
    p.addLine({0, 0}, {1, 0});
    p.addLine({2, 0}, {3, 0}); // joins the open figure
    EXPECT_EQ(startCount(p), 1);
    EXPECT_EQ(p.pointCount(), 4);

    const TGPPointF tri[] = {{0, 0}, {4, 0}, {0, 3}};
    GpPath poly;
    poly.addPolygon(tri, 3);
    auto data = poly.getPathData();
    ASSERT_FALSE(data.empty());
    EXPECT_TRUE(data.back().Type & PathPointTypeCloseSubpath); // closed, unlike Qt's polygon
    poly.addLine({10, 10}, {11, 10});
    EXPECT_EQ(startCount(poly), 2); // a polygon leaves no figure open

    GpPath rect;
    rect.addLine({0, 0}, {1, 1});
    rect.addRectangle({5, 5, 1, 1});
    rect.addLine({7, 7}, {8, 8});
    EXPECT_EQ(startCount(rect), 3);

    GpPath src;
    src.addLine({5, 0}, {6, 0});
    GpPath joined;
    joined.addLine({0, 0}, {1, 0});
    joined.addPath(src, true);
    EXPECT_EQ(startCount(joined), 1);
    GpPath separate;
    separate.addLine({0, 0}, {1, 0});
    separate.addPath(src, false);
    EXPECT_EQ(startCount(separate), 2);
    // A closed figure is never continued.
    GpPath closed;
    closed.addRectangle({0, 0, 1, 1});
    closed.addPath(src, true);
    EXPECT_EQ(startCount(closed), 2);

    // Closing every figure: each ends with a line back to its start, flagged closed.
    separate.closeAllFigures();
    int closes = 0;
    for (const TGPPathPoint &pt : separate.getPathData())
        closes += (pt.Type & PathPointTypeCloseSubpath) != 0;
    EXPECT_EQ(closes, 2);
    separate.addLine({9, 9}, {9, 8});
    EXPECT_EQ(startCount(separate), 3);
}

TEST(GpPath, NeverLeavesALoneMove)
{
    GpPath p;
    p.addLine({3, 3}, {3, 3}); // a point, nothing to draw yet
    EXPECT_EQ(GpQtPath(p).elementCount(), 0);
    EXPECT_EQ(p.pointCount(), 1);
    p.addLine({4, 3}, {5, 3}); // continues from the point
    ASSERT_EQ(GpQtPath(p).elementCount(), 3);
    EXPECT_EQ(QPointF(GpQtPath(p).elementAt(0)), QPointF(3, 3));

    GpPath q;
    q.addArc({0, 0, 10, 10}, 30, 0);
    EXPECT_EQ(GpQtPath(q).elementCount(), 0);
    q.startFigure();
    EXPECT_EQ(q.pointCount(), 0);

    const TGPPointF same[] = {{1, 1}, {1, 1}, {1, 1}};
    q.addPolygon(same, 3);
    EXPECT_TRUE(q.isEmpty());
    EXPECT_EQ(q.getBounds(), TGPRectF());
}

TEST(GpPath, ReverseRunsFiguresTheOtherWay)
{
    GpPath p;
    p.addRectangle({0, 0, 10, 5}); // clockwise from the top-left
    auto data = p.getPathData();
    EXPECT_EQ(data[1].Pt, TGPPointF(10, 0));
    p.reverse();
    data = p.getPathData();
    EXPECT_EQ(data[0].Type, PathPointTypeStart);
    EXPECT_EQ(data[1].Pt, TGPPointF(0, 5));

    GpPath e;
    e.addEllipse({0, 0, 20, 10}); // starts at the rightmost point, turns clockwise
    EXPECT_EQ(firstPoint(e), TGPPointF(20, 5));
    EXPECT_NEAR(e.getPathData()[3].Pt.Y, 10, 1e-4);
}

// A ring of an outer ellipse and a reversed inner one leaves a hole under both rules.
TEST(GpPath, RingHasAHoleUnderBothFillModes)
{
    for (TGPFillMode mode : {FillModeAlternate, FillModeWinding}) {
        GpPath ring(mode);
        ring.addEllipse({0, 0, 40, 40});
        GpPath inner;
        inner.addEllipse({10, 10, 20, 20});
        inner.reverse();
        ring.addPath(inner, true);
        ring.closeFigure();

        IGPBitmap bmp = GpBitmap::create(40, 40);
        IGPGraphics g = GpGraphics::forImage(bmp);
        ASSERT_TRUE(g);
        g->clear(0xFFFFFFFF);
        g->fillPath(GpBrush(0xFF000000), ring);
        g.reset();
        SCOPED_TRACE(int(mode));
        EXPECT_EQ(bmp->getPixel(20, 20), 0xFFFFFFFFu); // hole
        EXPECT_EQ(bmp->getPixel(5, 20), 0xFF000000u);  // band
        EXPECT_EQ(bmp->getPixel(20, 35), 0xFF000000u);
        EXPECT_EQ(bmp->getPixel(1, 1), 0xFFFFFFFFu); // outside
        EXPECT_FALSE(ring.isVisible({20, 20}));
        EXPECT_TRUE(ring.isVisible({5, 20}));
    }
}

TEST(GpPath, WidenGivesTheBandOfThePenWithFlatEnds)
{
    GpPath p;
    p.addLine({0, 0}, {10, 0});
    p.widen(GpPen(0xFF000000, 0.1f));
    const TGPRectF b = p.getBounds();
    EXPECT_NEAR(b.X, 0, 1e-5); // flat: no cap beyond the ends
    EXPECT_NEAR(b.Width, 10, 1e-5);
    EXPECT_NEAR(b.Y, -0.05, 1e-5);
    EXPECT_NEAR(b.Height, 0.1, 1e-5);
    EXPECT_EQ(p.getFillMode(), FillModeWinding);

    // Miter joins up to a limit of 10: a 45 degree corner keeps its point (Qt's own
    // default limit of 2 would bevel it).
    GpPath corner;
    const float c = float(std::sqrt(0.5));
    const TGPPointF pts[] = {{0, 0}, {10, 0}, {10 - 10 * c, 10 * c}};
    corner.addLines(pts, 3);
    corner.widen(GpPen(0xFF000000, 1.0f));
    EXPECT_NEAR(corner.getBounds().GetRight(), 10 + 0.5 / std::tan(22.5 * M_PI / 180), 1e-3);

    GpPath empty;
    empty.widen(GpPen(0xFF000000, 1.0f));
    EXPECT_TRUE(empty.isEmpty());
}

TEST(GpPath, DashPatternIsInPenWidths)
{
    GpPen pen(0xFF000000, 0.2f);
    pen.setDashPattern({4, 2}); // 0.8 on, 0.4 off
    EXPECT_EQ(pen.getDashStyle(), DashStyleCustom);
    GpPath p;
    p.addLine({0, 0}, {10, 0});
    p.widen(pen);
    EXPECT_TRUE(p.isVisible({0.4f, 0}));
    EXPECT_FALSE(p.isVisible({1.0f, 0}));
    EXPECT_TRUE(p.isVisible({1.6f, 0}));
    EXPECT_FALSE(p.isVisible({2.2f, 0}));
}

TEST(GpPath, TransformCloneAndBounds)
{
    GpPath e;
    e.addEllipse({0, 0, 200, 100});
    EXPECT_EQ(e.getBounds(), TGPRectF(0, 0, 200, 100)); // tight, not the control points

    IGPGraphicsPath a = GpPath::create();
    a->addRectangle({0, 0, 2, 1});
    IGPGraphicsPath b = a->clone();
    GpMatrix m;
    m.translate(10, 20);
    m.scale(3, 3);
    b->transform(m);
    EXPECT_EQ(a->getBounds(), TGPRectF(0, 0, 2, 1));
    EXPECT_EQ(b->getBounds(), TGPRectF(10, 20, 6, 3));
    EXPECT_EQ(a->getBounds(&m), TGPRectF(10, 20, 6, 3));
    GpPen pen(0xFF000000, 1.0f);
    EXPECT_EQ(a->getBounds(nullptr, &pen), TGPRectF(-0.5f, -0.5f, 3, 2));

    TGPPointF last;
    EXPECT_TRUE(b->getLastPoint(last));
    GpPath empty;
    EXPECT_FALSE(empty.getLastPoint(last));
}

TEST(GpPath, FillModeAndReset)
{
    GpPath p(FillModeWinding);
    p.addRectangle({0, 0, 1, 1});
    EXPECT_EQ(GpQtPath(p).fillRule(), Qt::WindingFill);
    p.reset();
    EXPECT_TRUE(p.isEmpty());
    EXPECT_EQ(p.getFillMode(), FillModeAlternate);
    EXPECT_EQ(GpQtPath(p).fillRule(), Qt::OddEvenFill);
}

} // namespace
