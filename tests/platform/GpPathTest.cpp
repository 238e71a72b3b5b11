#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpMatrix.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpPen.h"
#include "platform/gp/GpQtPath.h"
#include "support/TestFonts.h"

#include <QRawFont>
#include <QtGui/private/qvectorpath_p.h>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace plat::gp;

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

// ---------------------------------------------------------------------------------
// Appending a path: the elements written directly give what Qt's calls one by one give.

struct BulkAppend_State
{
    std::vector<std::array<std::uint64_t, 3>> Elements; // type, x and y to the bit
    int Rule = 0;
    unsigned Hints = 0; // Qt's fill data of the path, its convexity among them
    std::vector<std::array<std::uint64_t, 3>> Closed; // a copy with its last figure closed: where it starts
    std::vector<std::array<std::uint32_t, 3>> Data;   // the GDI+ points: type, x, y (pending point, closed flags)
    std::array<std::uint32_t, 4> Bounds{};
    std::vector<std::array<std::uint64_t, 11>> Runs; // glyph runs: first, end, map
};

std::vector<std::array<std::uint64_t, 3>> BulkAppend_Elements(const QPainterPath &APath)
{
    std::vector<std::array<std::uint64_t, 3>> out;
    for (int i = 0; i < APath.elementCount(); ++i) {
        const QPainterPath::Element &e = APath.elementAt(i);
        out.push_back({std::uint64_t(e.type), std::bit_cast<std::uint64_t>(e.x), std::bit_cast<std::uint64_t>(e.y)});
    }
    return out;
}

BulkAppend_State BulkAppend_Take(const GpPath &APath)
{
    BulkAppend_State s;
    const QPainterPath &q = GpQtPath(APath);
    s.Elements = BulkAppend_Elements(q);
    s.Rule = int(q.fillRule());
    if (q.elementCount() > 0)
        s.Hints = unsigned(qtVectorPathForPath(q).hints());
    QPainterPath closed = q;
    closed.closeSubpath();
    s.Closed = BulkAppend_Elements(closed);
    for (const TGPPathPoint &pt : APath.getPathData())
        s.Data.push_back({pt.Type, std::bit_cast<std::uint32_t>(pt.Pt.X), std::bit_cast<std::uint32_t>(pt.Pt.Y)});
    const TGPRectF b = APath.getBounds();
    s.Bounds = {std::bit_cast<std::uint32_t>(b.X), std::bit_cast<std::uint32_t>(b.Y),
                std::bit_cast<std::uint32_t>(b.Width), std::bit_cast<std::uint32_t>(b.Height)};
    QTransform map;
    if (const std::vector<GpGlyphRun> *runs = GpPathGlyphRuns(APath, map))
        for (const GpGlyphRun &run : *runs) {
            const QTransform m = run.Map * map;
            s.Runs.push_back({std::uint64_t(run.First), std::uint64_t(run.End), std::bit_cast<std::uint64_t>(m.m11()),
                              std::bit_cast<std::uint64_t>(m.m12()), std::bit_cast<std::uint64_t>(m.m13()),
                              std::bit_cast<std::uint64_t>(m.m21()), std::bit_cast<std::uint64_t>(m.m22()),
                              std::bit_cast<std::uint64_t>(m.m23()), std::bit_cast<std::uint64_t>(m.m31()),
                              std::bit_cast<std::uint64_t>(m.m32()), std::bit_cast<std::uint64_t>(m.m33())});
        }
    return s;
}

void BulkAppend_ExpectSame(const BulkAppend_State &AOne, const BulkAppend_State &AOther)
{
    EXPECT_EQ(AOne.Elements, AOther.Elements);
    EXPECT_EQ(AOne.Rule, AOther.Rule);
    EXPECT_EQ(AOne.Hints, AOther.Hints);
    EXPECT_EQ(AOne.Closed, AOther.Closed);
    EXPECT_EQ(AOne.Data, AOther.Data);
    EXPECT_EQ(AOne.Bounds, AOther.Bounds);
    EXPECT_EQ(AOne.Runs, AOther.Runs);
}

// The glyph outlines of a text in a face, put together as the text engine does, with their run.
QPainterPath BulkAppend_Glyphs(const QRawFont &AFont, const QString &AText, double AX, double AY, double AScale,
                               GpGlyphRun &ARun)
{
    QPainterPath outline;
    ARun = GpGlyphRun();
    ARun.Font = AFont;
    ARun.Map = QTransform::fromScale(AScale, AScale) * QTransform::fromTranslate(AX, AY);
    double x = 0.0;
    const QList<quint32> glyphs = AFont.glyphIndexesForString(AText);
    const QList<QPointF> advances = AFont.advancesForGlyphIndexes(glyphs);
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        GpAppendGlyphOutline(outline, AFont, glyphs[i], AX + x * AScale, AY, AScale);
        ARun.Glyphs.push_back(glyphs[i]);
        ARun.Positions.emplace_back(x, 0.0);
        x += advances[i].x();
    }
    return outline;
}

const std::vector<QRawFont> &BulkAppend_Faces()
{
    static const std::vector<QRawFont> faces = [] {
        std::vector<QRawFont> out{QRawFont(kvtest::DejaVuSansBytes(), 1000)};
        for (const char *family : {"Liberation Serif", "Noto Sans CJK SC"}) {
            QFont f;
            f.setFamilies({QString::fromLatin1(family)});
            f.setPixelSize(1000);
            f.setHintingPreference(QFont::PreferNoHinting);
            out.push_back(QRawFont::fromFont(f));
        }
        return out;
    }();
    return faces;
}

// Sources that test the road's special cases: a move that waits for its segment, curves
// and lines that end where they start (dropped by this path or by Qt), a figure that ends
// on its start or only near it (Qt's comparison is fuzzy, and not transitive).
struct BulkAppend_Element
{
    QPainterPath::ElementType Type;
    double X, Y;
};

// A Qt path of exactly these elements (none of two moves in a row).
QPainterPath BulkAppend_Raw(const std::vector<BulkAppend_Element> &AElements)
{
    QPainterPath p;
    for (size_t i = 0; i < AElements.size(); ++i) {
        // Far apart at first, so that Qt's calls drop none of them.
        const double x = 1000.0 + 17.0 * double(i), y = -500.0 - 3.0 * double(i);
        switch (AElements[i].Type) {
        case QPainterPath::MoveToElement: p.moveTo(x, y); break;
        case QPainterPath::LineToElement: p.lineTo(x, y); break;
        case QPainterPath::CurveToElement:
            p.cubicTo(x, y, x + 5.0, y - 1.0, x + 9.0, y - 2.0);
            i += 2;
            break;
        default: break;
        }
    }
    EXPECT_EQ(size_t(p.elementCount()), AElements.size());
    for (int i = 0; i < p.elementCount(); ++i) {
        EXPECT_EQ(p.elementAt(i).type, AElements[size_t(i)].Type);
        p.setElementPositionAt(i, AElements[size_t(i)].X, AElements[size_t(i)].Y);
    }
    return p;
}

std::vector<std::pair<const char *, QPainterPath>> BulkAppend_QtSources()
{
    constexpr QPainterPath::ElementType M = QPainterPath::MoveToElement, L = QPainterPath::LineToElement,
                                        C = QPainterPath::CurveToElement, D = QPainterPath::CurveToDataElement;
    std::vector<std::pair<const char *, QPainterPath>> out;
    QPainterPath move;
    move.moveTo(4, 5);
    out.emplace_back("lone move", move);
    QPainterPath moves;
    moves.moveTo(1, 1);
    moves.moveTo(2, 1);
    moves.lineTo(3, 4);
    moves.lineTo(5, 4);
    moves.moveTo(9, 9);
    out.emplace_back("moves without segments", moves);
    // Segments that end where they start: dropped by this path while the move waits, by
    // Qt's calls once the figure has a segment (Qt's own calls never make them, so the
    // elements are placed by hand).
    out.emplace_back("segments ending where they start",
                     BulkAppend_Raw({{M, 2, 3}, {C, 2, 3}, {D, 2, 3}, {D, 2, 3}, {L, 2, 3}, {L, 6, 3},
                                     {C, 6, 3}, {D, 6, 3}, {D, 6, 3}, {L, 6, 3}, {C, 7, 5}, {D, 8, 5}, {D, 9, 3},
                                     {L, 9, 3}, {L, 9, 3 + 1e-13}, {C, 9, 3}, {D, 9 + 1e-13, 3}, {D, 9, 3},
                                     {L, 2, 3}, {M, 20, 20}, {L, 20, 20 + 1e-13}, {L, 25, 21}}));
    // Each control point is within Qt's fuzziness of the one before, the end is not of the
    // start: this path draws the curve, Qt's cubicTo drops it and leaves the move alone.
    out.emplace_back("fuzzy chain of control points",
                     BulkAppend_Raw({{M, 1.0, 0.0}, {C, 1.0 + 0.9e-12, 0.0}, {D, 1.0 + 1.8e-12, 0.0},
                                     {D, 1.0 + 2.7e-12, 0.0}, {L, 4, 4}, {L, 1, 3}}));
    out.emplace_back("fuzzy chain after a segment",
                     BulkAppend_Raw({{M, 0, 0}, {L, 1.0, 0.0}, {L, 1.0, 5.0}, {L, 1.0, 0.0}, {C, 1.0 + 0.9e-12, 0.0},
                                     {D, 1.0 + 1.8e-12, 0.0}, {D, 1.0 + 2.7e-12, 0.0}, {L, 4, 4}, {M, 1, 1},
                                     {C, 1 + 0.9e-12, 1}, {D, 1 + 1.8e-12, 1}, {D, 1 + 2.7e-12, 1}, {M, 3, 3},
                                     {L, 5, 5}, {M, -1, 1}, {C, -1 - 0.9e-12, 1}, {D, -1 - 1.8e-12, 1},
                                     {D, -1 - 2.7e-12, 1}, {L, 9, 9}}));
    // A figure where every point is the same but Qt keeps the move.
    out.emplace_back("a point repeated", BulkAppend_Raw({{M, 5, 5}, {L, 5, 5}, {C, 5, 5}, {D, 5, 5}, {D, 5, 5}}));
    QPainterPath nearlyClosed;
    nearlyClosed.moveTo(10, 10);
    nearlyClosed.lineTo(14, 10);
    nearlyClosed.lineTo(14, 13);
    nearlyClosed.lineTo(10, 10 + 1e-12);
    out.emplace_back("figure ending near its start", nearlyClosed);
    QPainterPath triangle;
    triangle.moveTo(0, 0);
    triangle.lineTo(4, 0);
    triangle.lineTo(0, 3);
    triangle.lineTo(0, 0);
    out.emplace_back("triangle", triangle);
    QPainterPath open;
    open.moveTo(-3, 2);
    open.lineTo(5, 2);
    open.cubicTo(6, 3, 7, 4, 8, 8);
    out.emplace_back("open figure", open);
    QPainterPath many;
    for (int k = 0; k < 150; ++k) {
        const double x = k * 1.25;
        many.moveTo(x, 0);
        many.cubicTo(x + 0.25, 1, x + 0.5, 1, x + 0.75, 0);
        many.lineTo(x + 0.5, -0.5);
        many.closeSubpath();
    }
    out.emplace_back("many figures", many);
    GpGlyphRun run;
    const char *faceNames[] = {"glyph outlines of DejaVu Sans", "glyph outlines of Liberation Serif",
                               "glyph outlines of Noto Sans CJK SC"};
    for (size_t k = 0; k < BulkAppend_Faces().size(); ++k)
        out.emplace_back(faceNames[k],
                         BulkAppend_Glyphs(BulkAppend_Faces()[k], QStringLiteral("Ag8,中"), 3.5, 20.25, 0.012, run));
    return out;
}

std::vector<std::pair<const char *, std::function<void(GpPath &)>>> BulkAppend_PathSources()
{
    std::vector<std::pair<const char *, std::function<void(GpPath &)>>> out;
    out.emplace_back("empty", [](GpPath &) {});
    out.emplace_back("pending point only", [](GpPath &p) { p.addLine({3, 3}, {3, 3}); });
    out.emplace_back("open lines", [](GpPath &p) {
        const TGPPointF pts[] = {{1, 1}, {4, 1}, {4, 6}};
        p.addLines(pts, 3);
    });
    out.emplace_back("triangle", [](GpPath &p) {
        const TGPPointF pts[] = {{0, 0}, {4, 0}, {0, 3}};
        p.addPolygon(pts, 3);
    });
    out.emplace_back("rounded figure", [](GpPath &p) {
        p.addArc({0, 0, 4, 4}, 180, 90);
        p.addArc({10, 0, 4, 4}, 270, 90);
        p.addArc({10, 6, 4, 4}, 0, 90);
        p.addArc({0, 6, 4, 4}, 90, 90);
        p.closeFigure();
    });
    out.emplace_back("figures and a pending point", [](GpPath &p) {
        p.addEllipse({0, 0, 7, 5});
        p.addBezier({1, 1}, {2, 4}, {5, 4}, {6, 1});
        p.startFigure();
        p.addLine({8, 8}, {8, 8});
    });
    out.emplace_back("glyph runs", [](GpPath &p) {
        p.addLine({-5, -5}, {-4, -5});
        p.startFigure();
        for (const QRawFont &face : BulkAppend_Faces()) {
            GpGlyphRun run;
            const QPainterPath outline = BulkAppend_Glyphs(face, QStringLiteral("Hi 9"), 1.0, 2.0, 0.01, run);
            GpAddQtGlyphs(p, outline, std::move(run));
        }
    });
    return out;
}

// The paths appended to: empty under either rule, with a figure open, a point pending, a
// closed figure, glyph runs, or elements shared with another path.
std::vector<std::pair<const char *, std::function<void(GpPath &)>>> BulkAppend_Destinations()
{
    std::vector<std::pair<const char *, std::function<void(GpPath &)>>> out;
    out.emplace_back("empty", [](GpPath &) {});
    out.emplace_back("empty, winding", [](GpPath &p) { p.setFillMode(FillModeWinding); });
    out.emplace_back("open figure", [](GpPath &p) { p.addLine({-1, -2}, {-3, -1}); });
    out.emplace_back("pending point", [](GpPath &p) { p.addLine({-2, -2}, {-2, -2}); });
    out.emplace_back("closed figure", [](GpPath &p) { p.addRectangle({-4, -4, 2, 1}); });
    out.emplace_back("glyph run", [](GpPath &p) {
        GpGlyphRun run;
        const QPainterPath outline = BulkAppend_Glyphs(BulkAppend_Faces().front(), QStringLiteral("x"), 0, 0, 0.02, run);
        GpAddQtGlyphs(p, outline, std::move(run));
    });
    out.emplace_back("shared elements", [](GpPath &p) {
        GpPath other(FillModeWinding);
        other.addLine({7, 7}, {9, 7});
        p = other;
    });
    return out;
}

// Runs AAppend on a fresh path made by ADestination, once through Qt's calls one by one
// and once written directly, then goes on drawing on both: the two must agree throughout.
void BulkAppend_Compare(const std::function<void(GpPath &)> &ADestination,
                        const std::function<void(GpPath &)> &AAppend)
{
    BulkAppend_State after[2], later[2];
    for (int road = 0; road < 2; ++road) {
        GpSetPathBulkAppend(road == 1);
        GpPath p;
        ADestination(p);
        AAppend(p);
        after[road] = BulkAppend_Take(p);
        p.addLine({0.5f, 7.25f}, {3.0f, 9.0f}); // continues an open figure
        p.closeFigure();
        p.addBezier({1, 1}, {2, 2}, {3, 2}, {4, 1});
        later[road] = BulkAppend_Take(p);
    }
    GpSetPathBulkAppend(true);
    {
        SCOPED_TRACE("after the append");
        BulkAppend_ExpectSame(after[0], after[1]);
    }
    SCOPED_TRACE("after drawing on");
    BulkAppend_ExpectSame(later[0], later[1]);
}

TEST(GpPath, BulkAppendGivesWhatQtsCallsGiveToTheBit)
{
    ASSERT_FALSE(kvtest::DejaVuSansBytes().isEmpty());
    for (const auto &[destName, dest] : BulkAppend_Destinations()) {
        for (const bool connect : {false, true}) {
            for (const auto &[srcName, src] : BulkAppend_QtSources()) {
                SCOPED_TRACE(std::string(destName) + " + Qt path " + srcName + (connect ? ", connected" : ""));
                BulkAppend_Compare(dest, [&src = src, connect](GpPath &p) { GpAddQtPath(p, src, connect); });
            }
            for (const auto &[srcName, build] : BulkAppend_PathSources()) {
                SCOPED_TRACE(std::string(destName) + " + path " + srcName + (connect ? ", connected" : ""));
                BulkAppend_Compare(dest, [&build = build, connect](GpPath &p) {
                    GpPath src;
                    build(src);
                    p.addPath(src, connect);
                });
            }
            SCOPED_TRACE(std::string(destName) + " + itself" + (connect ? ", connected" : ""));
            BulkAppend_Compare(dest, [connect](GpPath &p) {
                p.addLine({2, 5}, {6, 5});
                p.addPath(p, connect);
            });
        }
        int face = 0;
        for (const QRawFont &font : BulkAppend_Faces()) {
            SCOPED_TRACE(std::string(destName) + " + glyphs of face " + std::to_string(face++));
            BulkAppend_Compare(dest, [&font](GpPath &p) {
                GpGlyphRun run;
                const QPainterPath outline = BulkAppend_Glyphs(font, QStringLiteral("Tg1,。"), 10.0, 3.0, 0.011, run);
                GpAddQtGlyphs(p, outline, std::move(run));
            });
        }
    }
}

// The state of a Qt path that later calls show: its elements, rule, fill data, where its
// last figure starts (closing a copy) and whether a line may continue it (a line drawn on
// the path itself: a copy that detaches forgets it).
std::vector<std::vector<std::array<std::uint64_t, 3>>> MappedAppend_State(QPainterPath &&APath)
{
    std::vector<std::vector<std::array<std::uint64_t, 3>>> out;
    out.push_back(BulkAppend_Elements(APath));
    out.push_back({{std::uint64_t(APath.fillRule()),
                    APath.elementCount() > 0 ? std::uint64_t(qtVectorPathForPath(APath).hints()) : 0u, 0u}});
    QPainterPath closed = APath;
    closed.closeSubpath();
    out.push_back(BulkAppend_Elements(closed));
    APath.lineTo(99.0, -99.0);
    out.push_back(BulkAppend_Elements(APath));
    return out;
}

TEST(GpPath, MappedAppendGivesWhatQtsMapAndAddPathGive)
{
    std::vector<std::pair<const char *, QPainterPath>> sources;
    const char *faceNames[] = {"DejaVu Sans", "Liberation Serif", "Noto Sans CJK SC"};
    for (size_t k = 0; k < BulkAppend_Faces().size(); ++k) {
        const QRawFont &face = BulkAppend_Faces()[k];
        for (const quint32 glyph : face.glyphIndexesForString(QStringLiteral("g8中")))
            sources.emplace_back(faceNames[k], face.pathForGlyph(glyph));
    }
    QPainterPath open;
    open.moveTo(1, 2);
    open.lineTo(5, 2);
    open.cubicTo(6, 3, 7, 4, 8, 8);
    sources.emplace_back("open figure", open);
    QPainterPath closedThenMove;
    closedThenMove.addRect(0, 0, 3, 2);
    closedThenMove.moveTo(-0.0, 4);
    sources.emplace_back("closed figure and a move", closedThenMove);
    sources.emplace_back("empty", QPainterPath());

    std::vector<std::pair<const char *, QTransform>> maps = {
        {"identity", QTransform()},
        {"a move", QTransform::fromTranslate(3.5, -2.25)},
        {"a move down", QTransform::fromTranslate(0.0, 7.0)},
        {"a move within Qt's fuzziness", QTransform::fromTranslate(1e-13, 0.0)},
        {"a scale", QTransform(0.012, 0.0, 0.0, 0.012, 3.5, 20.25)},
        {"a scale within Qt's fuzziness of none", QTransform(1.0 + 1e-13, 0.0, 0.0, 1.0 + 1e-13, 5.0, 6.0)},
        {"a mirror", QTransform(0.01, 0.0, 0.0, -0.01, 1.0, 2.0)},
        {"a turn", QTransform().rotate(30.0)},
    };

    std::vector<std::pair<const char *, std::function<QPainterPath()>>> destinations = {
        {"empty", [] { return QPainterPath(); }},
        {"open figure",
         [] {
             QPainterPath p;
             p.moveTo(-1, -1);
             p.lineTo(-2, -1);
             return p;
         }},
        {"ending in a move",
         [] {
             QPainterPath p;
             p.lineTo(-2, -1);
             p.moveTo(-5, -5);
             return p;
         }},
        {"closed glyph",
         [] {
             QPainterPath p;
             p.addPath(BulkAppend_Faces().front().pathForGlyph(BulkAppend_Faces().front().glyphIndexesForString(
                 QStringLiteral("o"))[0]));
             return p;
         }},
        {"winding",
         [] {
             QPainterPath p;
             p.setFillRule(Qt::WindingFill);
             return p;
         }},
    };

    for (const auto &[destName, makeDest] : destinations)
        for (const auto &[mapName, map] : maps)
            for (const auto &[srcName, src] : sources)
                for (const bool shared : {false, true}) {
                    SCOPED_TRACE(std::string(srcName) + " by " + mapName + " onto " + destName +
                                 (shared ? ", shared" : ""));
                    QPainterPath byQt = makeDest(), direct = makeDest();
                    QPainterPath sharedByQt, sharedDirect; // the elements, shared when appended to
                    if (shared) {
                        sharedByQt = byQt;
                        sharedDirect = direct;
                    }
                    byQt.addPath(map.map(src));
                    GpAppendMappedQtPath(direct, src, map);
                    EXPECT_EQ(BulkAppend_Elements(sharedByQt), BulkAppend_Elements(sharedDirect));
                    EXPECT_EQ(MappedAppend_State(std::move(byQt)), MappedAppend_State(std::move(direct)));
                }
    // A path appended to itself.
    QPainterPath byQt = open, direct = open;
    byQt.addPath(maps[4].second.map(byQt));
    GpAppendMappedQtPath(direct, direct, maps[4].second);
    EXPECT_EQ(MappedAppend_State(std::move(byQt)), MappedAppend_State(std::move(direct)));
}

// A path made only by appends that started on a new path is shared by a new path of its
// fill mode it is added to, instead of being written again: what the path is then, and
// what drawing on it gives, must be what the append gives, to the bit. The sources are
// built by chains of appends of the tricky sources above (connected or not, into either
// fill mode, a path added to itself, a path made by appends added to another), some
// followed by a change that is no append; the settled roads, off and on, must build the
// same sources too.
TEST(GpPath, SharedSettledPathIsWhatAppendingItGives)
{
    ASSERT_FALSE(kvtest::DejaVuSansBytes().isEmpty());
    using Step = std::function<void(GpPath &)>;
    std::vector<std::pair<std::string, Step>> appends;
    const auto qtSources = BulkAppend_QtSources();
    const auto pathSources = BulkAppend_PathSources();
    for (const bool connect : {false, true}) {
        const std::string how = connect ? " connected" : "";
        for (const auto &[name, src] : qtSources)
            appends.emplace_back(std::string("Qt path ") + name + how,
                                 [&src = src, connect](GpPath &p) { GpAddQtPath(p, src, connect); });
        for (const auto &[name, build] : pathSources)
            appends.emplace_back(std::string("path ") + name + how, [&build = build, connect](GpPath &p) {
                GpPath src;
                build(src);
                p.addPath(src, connect);
            });
        appends.emplace_back("itself" + how, [connect](GpPath &p) { p.addPath(p, connect); });
        // A path made by an append onto a new path: the settled road when both are settled.
        for (const auto &[name, src] : qtSources)
            appends.emplace_back(std::string("path of Qt path ") + name + how, [&src = src, connect](GpPath &p) {
                GpPath made(p.getFillMode());
                GpAddQtPath(made, src, false);
                p.addPath(made, connect);
            });
        appends.emplace_back("path of glyphs" + how, [connect](GpPath &p) {
            GpPath made(p.getFillMode());
            GpGlyphRun run;
            const QPainterPath outline =
                BulkAppend_Glyphs(BulkAppend_Faces().front(), QStringLiteral("g8"), -4.0, 1.5, 0.013, run);
            GpAddQtGlyphs(made, outline, std::move(run));
            p.addPath(made, connect);
        });
    }
    appends.emplace_back("glyphs", [](GpPath &p) {
        GpGlyphRun run;
        const QPainterPath outline =
            BulkAppend_Glyphs(BulkAppend_Faces().back(), QStringLiteral("12,中"), 10.0, 3.0, 0.011, run);
        GpAddQtGlyphs(p, outline, std::move(run));
    });
    // Changes after which the path is no longer what an append gives.
    const std::vector<std::pair<std::string, Step>> changes = {
        {"nothing", [](GpPath &) {}},
        {"a line", [](GpPath &p) { p.addLine({0.5f, 7.25f}, {3.0f, 9.0f}); }},
        {"a figure closed", [](GpPath &p) { p.closeFigure(); }},
        {"a figure started", [](GpPath &p) { p.startFigure(); }},
        {"a move", [](GpPath &p) { p.transform(GpMatrix(1.0f, 0.0f, 0.0f, 1.0f, 1e6f, 0.25f)); }},
        {"reversed", [](GpPath &p) { p.reverse(); }},
        {"the other fill mode", [](GpPath &p) {
             p.setFillMode(p.getFillMode() == FillModeWinding ? FillModeAlternate : FillModeWinding);
         }},
    };
    for (const TGPFillMode mode : {FillModeAlternate, FillModeWinding})
        for (size_t a = 0; a < appends.size(); ++a)
            for (const size_t b : {a, (a * 7 + 3) % appends.size(), appends.size()})
                for (const auto &[changeName, change] : changes)
                    for (const TGPFillMode destMode : {FillModeAlternate, FillModeWinding}) {
                        SCOPED_TRACE(appends[a].first + " then " +
                                     (b < appends.size() ? appends[b].first : std::string("nothing")) + ", " +
                                     changeName + (mode == FillModeWinding ? ", winding" : "") + " into a new path" +
                                     (destMode == FillModeWinding ? ", winding" : ""));
                        // Built and added with the settled roads off, then on.
                        BulkAppend_State source[2], after[2], later[2];
                        bool sharedNow = false;
                        for (int road = 0; road < 2; ++road) {
                            GpSetPathSettledShared(road == 1);
                            GpPath src(mode);
                            appends[a].second(src);
                            if (b < appends.size())
                                appends[b].second(src);
                            change(src);
                            source[road] = BulkAppend_Take(src);
                            GpPath p(destMode);
                            p.addPath(src, false);
                            after[road] = BulkAppend_Take(p);
                            if (road == 1 && GpQtPath(p).elementCount() > 0)
                                sharedNow = &qtVectorPathForPath(GpQtPath(p)) == &qtVectorPathForPath(GpQtPath(src));
                            p.addLine({0.5f, 7.25f}, {3.0f, 9.0f}); // continues an open figure
                            p.closeFigure();
                            p.addBezier({1, 1}, {2, 2}, {3, 2}, {4, 1});
                            later[road] = BulkAppend_Take(p);
                            SCOPED_TRACE(road);
                            BulkAppend_ExpectSame(source[road], BulkAppend_Take(src)); // the source is untouched
                        }
                        GpSetPathSettledShared(true);
                        {
                            SCOPED_TRACE("the source");
                            BulkAppend_ExpectSame(source[0], source[1]);
                        }
                        {
                            SCOPED_TRACE("after the append");
                            BulkAppend_ExpectSame(after[0], after[1]);
                        }
                        {
                            SCOPED_TRACE("after drawing on");
                            BulkAppend_ExpectSame(later[0], later[1]);
                        }
                        // Appends alone into the same fill mode are shared (unless the source
                        // ends in a point waiting for its segment).
                        if (changeName == "nothing" && destMode == mode && (b == a || b == appends.size()) &&
                            (appends[a].first.starts_with("glyphs") || appends[a].first.starts_with("Qt path many"))) {
                            EXPECT_TRUE(sharedNow);
                        }
                    }
}

// Arcs drawn from the sines and cosines kept for their size and angles (the first time and
// again) are the arcs worked out afresh, to the bit, wherever they are drawn.
TEST(GpPath, KeptArcsAreTheArcsWorkedOutAfresh)
{
    struct Arc
    {
        TGPRectF Rect;
        float Start, Sweep;
    };
    const Arc arcs[] = {
        {{0.0f, 0.0f, 3.3125f, 3.3125f}, 180.0f, 90.0f}, {{0.0f, 0.0f, 3.3125f, 3.3125f}, 270.0f, 90.0f},
        {{0.0f, 0.0f, 7.75f, 2.125f}, 30.0f, 200.0f},    {{0.0f, 0.0f, 7.75f, 2.125f}, -45.0f, -300.0f},
        {{0.0f, 0.0f, 5.5f, 9.25f}, 10.0f, 360.0f},      {{0.0f, 0.0f, 5.5f, 9.25f}, 10.0f, 450.0f},
        {{0.0f, 0.0f, 5.5f, 9.25f}, 0.0f, -360.0f},      {{0.0f, 0.0f, 0.0625f, 40.0f}, 91.0f, 1e-7f},
        {{0.0f, 0.0f, 1.375f, 1.375f}, 0.0f, 0.0f},      {{0.0f, 0.0f, 12.5f, 0.75f}, -720.5f, 89.99f},
    };
    const TGPPointF places[] = {{0.0f, 0.0f}, {-17.25f, 3.5f}, {1234.5f, -0.001f}, {0.1f, 987.625f}};
    for (const Arc &arc : arcs)
        for (const TGPPointF &at : places) {
            SCOPED_TRACE(std::to_string(arc.Rect.Width) + "x" + std::to_string(arc.Rect.Height) + " from " +
                         std::to_string(arc.Start) + " by " + std::to_string(arc.Sweep) + " at " +
                         std::to_string(at.X) + "," + std::to_string(at.Y));
            const TGPRectF rect(at.X, at.Y, arc.Rect.Width, arc.Rect.Height);
            BulkAppend_State afresh, kept[2];
            GpSetPathArcsKept(false);
            {
                GpPath p;
                p.addArc(rect, arc.Start, arc.Sweep);
                afresh = BulkAppend_Take(p);
            }
            GpSetPathArcsKept(true);
            for (BulkAppend_State &state : kept) {
                GpPath p;
                p.addArc(rect, arc.Start, arc.Sweep);
                state = BulkAppend_Take(p);
            }
            BulkAppend_ExpectSame(afresh, kept[0]);
            BulkAppend_ExpectSame(afresh, kept[1]);
        }
}

} // namespace
