// A GDI+-style graphics path over QPainterPath.
//
// What it keeps of GDI+ that Qt does differently:
// - arc angles are geometric (the ray from the centre), clockwise with y down;
// - lines, arcs and Béziers join the open figure with a line, and start a new figure
//   (with no line from the origin) when none is open;
// - rectangles, ellipses and polygons are closed figures of their own;
// - addPath joins the first added figure only when asked to.
// A move is written only together with the segment that follows it, so the path never
// ends in a lone move: an empty path has no elements.
#pragma once

#include "platform/gp/GpTypes.h"

#include <QPainterPath>
#include <QTransform>

#include <memory>
#include <vector>

namespace plat::gp {

class GpMatrix;
class GpPen;
struct GpGlyphRun;
class GpPath;
using IGPGraphicsPath = std::shared_ptr<GpPath>;

// GDI+ path point types.
constexpr uint8_t PathPointTypeStart = 0;
constexpr uint8_t PathPointTypeLine = 1;
constexpr uint8_t PathPointTypeBezier = 3;
constexpr uint8_t PathPointTypeCloseSubpath = 0x80;

struct TGPPathPoint
{
    TGPPointF Pt;
    uint8_t Type = PathPointTypeStart;
};

class GpPath
{
public:
    explicit GpPath(TGPFillMode fillMode = FillModeAlternate);

    static IGPGraphicsPath create(TGPFillMode fillMode = FillModeAlternate)
    {
        return std::make_shared<GpPath>(fillMode);
    }
    IGPGraphicsPath clone() const { return std::make_shared<GpPath>(*this); }

    TGPFillMode getFillMode() const { return m_fillMode; }
    void setFillMode(TGPFillMode mode);
    // Empties the path; the fill mode returns to alternate.
    void reset();

    void addLine(const TGPPointF &pt1, const TGPPointF &pt2);
    void addLine(float x1, float y1, float x2, float y2) { addLine({x1, y1}, {x2, y2}); }
    void addLines(const TGPPointF *pts, int count);
    void addLines(const std::vector<TGPPointF> &pts) { addLines(pts.data(), int(pts.size())); }
    // Start and sweep in degrees, geometric and clockwise like GDI+; the sweep is
    // limited to one turn either way. Nothing for a rectangle without area.
    void addArc(const TGPRectF &rect, float startAngle, float sweepAngle);
    void addArc(float x, float y, float w, float h, float startAngle, float sweepAngle)
    {
        addArc(TGPRectF(x, y, w, h), startAngle, sweepAngle);
    }
    void addBezier(const TGPPointF &pt1, const TGPPointF &pt2, const TGPPointF &pt3, const TGPPointF &pt4);
    // 3n + 1 points: a start and n segments; a count of any other size drops the rest.
    void addBeziers(const TGPPointF *pts, int count);
    void addRectangle(const TGPRectF &rect);
    void addRectangle(float x, float y, float w, float h) { addRectangle(TGPRectF(x, y, w, h)); }
    void addRectangles(const std::vector<TGPRectF> &rects);
    void addEllipse(const TGPRectF &rect);
    void addEllipse(float x, float y, float w, float h) { addEllipse(TGPRectF(x, y, w, h)); }
    // A closed figure; fewer than three points add nothing.
    void addPolygon(const TGPPointF *pts, int count);
    void addPolygon(const std::vector<TGPPointF> &pts) { addPolygon(pts.data(), int(pts.size())); }
    // Appends the figures of src; with connect its first figure continues this path's
    // open figure.
    void addPath(const GpPath &src, bool connect);

    void startFigure();
    void closeFigure();
    void closeAllFigures();

    // Reverses the order of all points (so every figure runs the other way).
    void reverse();
    void transform(const GpMatrix &matrix);
    // Replaces the path by the outline of its stroke with the pen (after the matrix, when
    // given). A hairline pen widens to one unit. The result fills with the winding rule.
    void widen(const GpPen &pen, const GpMatrix *matrix = nullptr, float flatness = 0.25f);
    void widen(const GpPen &pen, float flatness) { widen(pen, nullptr, flatness); }

    // Tight bounds of the curves (not their control points); with a pen the stroke's.
    TGPRectF getBounds(const GpMatrix *matrix = nullptr, const GpPen *pen = nullptr) const;
    // Number of GDI+ points (a Bézier segment counts three).
    int pointCount() const;
    bool isEmpty() const { return pointCount() == 0; }
    bool getLastPoint(TGPPointF &pt) const;
    std::vector<TGPPathPoint> getPathData() const;
    bool isVisible(const TGPPointF &pt) const;
    bool isOutlineVisible(const TGPPointF &pt, const GpPen &pen) const;

private:
    // Qt's path stays inside the drawing layer: its own code and its tests reach it
    // through platform/gp/GpQtPath.h, which nothing above the layer includes.
    friend const QPainterPath &GpQtPath(const GpPath &path);
    friend void GpAddQtPath(GpPath &path, const QPainterPath &src, bool connect);
    friend const std::vector<GpGlyphRun> *GpPathGlyphRuns(const GpPath &path, QTransform &map);
    friend void GpAddQtGlyphs(GpPath &path, const QPainterPath &outline, GpGlyphRun &&run);

    // Nothing drawn and no figure begun: what a new path is.
    bool isPristine() const;
    // After an append that started on a pristine or settled path: whether the path is now
    // settled (see m_settled).
    void settleAfterAppend(bool bWasSettledOrPristine);
    // Appends a settled source to this settled path as a new figure: every element of the
    // source stays as it is, so after the calls Qt would make for its first segment the
    // rest is copied as a block.
    void appendSettled(const GpPath &src);

    void beginAt(const QPointF &pt);
    void lineToPt(const QPointF &pt);
    void cubicToPts(const QPointF &c1, const QPointF &c2, const QPointF &end);
    void materialize();
    // With indexOf: the index each element of src got here (-1 for none), and at
    // src.elementCount() the count after them.
    void appendQt(const QPainterPath &src, bool connect, std::vector<int> *indexOf = nullptr);
    void syncRule();
    // The glyph runs, once this path may change them: its own list with the map applied.
    std::vector<GpGlyphRun> &ownGlyphs();
    void dropGlyphs();
    // A segment is about to continue the open figure: a glyph's figure must not grow.
    void continueFigure();

    QPainterPath m_path;
    TGPFillMode m_fillMode;
    bool m_figureOpen = false;
    // A figure whose first point is known but which has no segment yet.
    bool m_hasPending = false;
    QPointF m_pending;
    // The glyphs the outline holds (none: null), shared between copies until one changes
    // them; their places are mapped by m_glyphMap after their own maps.
    std::shared_ptr<const std::vector<GpGlyphRun>> m_glyphs;
    QTransform m_glyphMap;
    // The path is exactly what appending its own elements to a new path of its fill mode
    // gives (Qt's state, figure state and glyph runs): such a path is only made by appends
    // that start on a new path, and a new path it is added to may share it instead.
    bool m_settled = false;
};

} // namespace plat::gp

using plat::gp::GpPath;
using plat::gp::IGPGraphicsPath;
using plat::gp::TGPPathPoint;
using plat::gp::PathPointTypeStart;
using plat::gp::PathPointTypeLine;
using plat::gp::PathPointTypeBezier;
using plat::gp::PathPointTypeCloseSubpath;
