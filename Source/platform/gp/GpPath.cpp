#include "platform/gp/GpPath.h"
#include "platform/gp/GpQtPath.h"

#include "platform/gp/GpGlyphRuns.h"
#include "platform/gp/GpMatrix.h"
#include "platform/gp/GpPen.h"

#include <QPainterPathStroker>
#include <QtGui/private/qpainterpath_p.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <numbers>

namespace plat::gp {

namespace {

// Qt keeps a path's elements, and the index of the move its last figure starts with, in
// the path's private part; the appends below write them there as Qt's own moveTo, lineTo,
// cubicTo and addPath would, without the checks, copies and flag updates of each call.
// Those members are private, and C++ lets code name a private member only in an explicit
// instantiation: the instantiations below hand out the members' addresses.
template <typename Tag, typename Tag::Type Member>
struct GpPath_Reach
{
    friend typename Tag::Type GpPath_Member(Tag) { return Member; }
};

struct GpPath_DataTag
{
    using Type = QExplicitlySharedDataPointer<QPainterPathPrivate> QPainterPath::*;
    friend Type GpPath_Member(GpPath_DataTag);
};

struct GpPath_ElementsTag
{
    using Type = QList<QPainterPath::Element> QPainterPathPrivate::*;
    friend Type GpPath_Member(GpPath_ElementsTag);
};

struct GpPath_StartTag
{
    using Type = int QPainterPathPrivate::*;
    friend Type GpPath_Member(GpPath_StartTag);
};

template struct GpPath_Reach<GpPath_DataTag, &QPainterPath::d_ptr>;
template struct GpPath_Reach<GpPath_ElementsTag, &QPainterPathPrivate::elements>;
template struct GpPath_Reach<GpPath_StartTag, &QPainterPathPrivate::cStart>;

// The private part of a path; null for a path that never had an element.
QPainterPathPrivate *GpPath_Private(const QPainterPath &APath)
{
    return (APath.*GpPath_Member(GpPath_DataTag{})).data();
}

QList<QPainterPath::Element> &GpPath_Elements(QPainterPathPrivate &AData)
{
    return AData.*GpPath_Member(GpPath_ElementsTag{});
}

int &GpPath_FigureStart(QPainterPathPrivate &AData)
{
    return AData.*GpPath_Member(GpPath_StartTag{});
}

// Whether appendQt may write a source's elements directly: Qt's moveTo, lineTo and
// cubicTo ignore a point too far out or not finite (leaving the path's state as it was),
// and appendQt stops at a curve cut short; such a source takes the road of Qt's calls.
bool GpPath_ValidCoord(double AValue)
{
    return std::isfinite(AValue) && std::fabs(AValue) < 1e128;
}

bool GpPath_WellFormed(const QPainterPath::Element *AElements, int ACount)
{
    for (int i = 0; i < ACount; ++i) {
        const QPainterPath::Element &e = AElements[i];
        if (!GpPath_ValidCoord(e.x) || !GpPath_ValidCoord(e.y))
            return false;
        if (e.type == QPainterPath::CurveToDataElement)
            return false;
        if (e.type != QPainterPath::CurveToElement)
            continue;
        if (i + 2 >= ACount)
            return false;
        for (int k = 1; k <= 2; ++k) {
            const QPainterPath::Element &d = AElements[i + k];
            if (d.type != QPainterPath::CurveToDataElement || !GpPath_ValidCoord(d.x) || !GpPath_ValidCoord(d.y))
                return false;
        }
        i += 2;
    }
    return true;
}

bool GpPath_BulkAppendOn = true;
bool GpPath_SettledSharedOn = true;

Qt::FillRule qtRule(TGPFillMode mode)
{
    return mode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill;
}

// The parametric angle (radians, y down) of the ellipse point that the ray at the
// geometric angle theta meets, kept within half a turn of theta so that whole turns and
// the direction of a sweep survive the conversion.
double parametricAngle(double theta, double rx, double ry)
{
    const double a = std::atan2(rx * std::sin(theta), ry * std::cos(theta));
    const double turn = 2.0 * std::numbers::pi;
    return a + turn * std::round((theta - a) / turn);
}

// Copies the elements of a Qt path, leaving out moves that no segment follows.
QPainterPath withoutLoneMoves(const QPainterPath &p)
{
    const int n = p.elementCount();
    bool clean = true;
    if (n > 0) {
        const QPainterPath::Element *e = GpPath_Elements(*GpPath_Private(p)).constData();
        for (int i = 0; i < n && clean; ++i)
            clean = !(e[i].isMoveTo() && (i + 1 == n || e[i + 1].isMoveTo()));
    }
    if (clean)
        return p;
    QPainterPath out;
    out.setFillRule(p.fillRule());
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element &e = p.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (i + 1 < n && !p.elementAt(i + 1).isMoveTo())
                out.moveTo(e.x, e.y);
            break;
        case QPainterPath::LineToElement:
            out.lineTo(e.x, e.y);
            break;
        case QPainterPath::CurveToElement:
            out.cubicTo(e.x, e.y, p.elementAt(i + 1).x, p.elementAt(i + 1).y, p.elementAt(i + 2).x,
                        p.elementAt(i + 2).y);
            i += 2;
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace

GpPath::GpPath(TGPFillMode fillMode) : m_fillMode(fillMode == FillModeWinding ? FillModeWinding : FillModeAlternate)
{
}

void GpPath::setFillMode(TGPFillMode mode)
{
    const TGPFillMode was = m_fillMode;
    m_fillMode = mode == FillModeWinding ? FillModeWinding : FillModeAlternate;
    if (m_fillMode != was)
        m_settled = false;
    syncRule();
}

// An empty QPainterPath given a fill rule grows a move to the origin; the rule is only
// set on a path with segments, and a path without any is kept truly empty.
void GpPath::syncRule()
{
    if (m_path.isEmpty()) {
        if (m_path.elementCount() != 0)
            m_path = QPainterPath();
        return;
    }
    if (m_path.fillRule() != qtRule(m_fillMode))
        m_path.setFillRule(qtRule(m_fillMode));
}

void GpPath::reset()
{
    m_settled = false;
    dropGlyphs();
    m_path = QPainterPath();
    m_figureOpen = false;
    m_hasPending = false;
    m_fillMode = FillModeAlternate;
}

// The first point of a new segment: it continues the open figure with a line, or
// starts a figure.
void GpPath::beginAt(const QPointF &pt)
{
    if (m_figureOpen) {
        lineToPt(pt);
    } else {
        m_figureOpen = true;
        m_hasPending = true;
        m_pending = pt;
    }
}

void GpPath::materialize()
{
    if (m_hasPending) {
        m_path.moveTo(m_pending);
        m_hasPending = false;
    }
}

void GpPath::lineToPt(const QPointF &pt)
{
    if (m_hasPending) {
        if (pt == m_pending)
            return;
        materialize();
    } else
        continueFigure();
    m_path.lineTo(pt);
    syncRule();
}

void GpPath::cubicToPts(const QPointF &c1, const QPointF &c2, const QPointF &end)
{
    if (m_hasPending) {
        if (c1 == m_pending && c2 == m_pending && end == m_pending)
            return;
        materialize();
    } else
        continueFigure();
    m_path.cubicTo(c1, c2, end);
    syncRule();
}

void GpPath::addLine(const TGPPointF &pt1, const TGPPointF &pt2)
{
    m_settled = false;
    beginAt(pt1.toQt());
    lineToPt(pt2.toQt());
}

void GpPath::addLines(const TGPPointF *pts, int count)
{
    if (!pts || count < 1)
        return;
    m_settled = false;
    beginAt(pts[0].toQt());
    for (int i = 1; i < count; ++i)
        lineToPt(pts[i].toQt());
}

namespace {

// The sines and cosines an arc is drawn with depend only on its size and angles, and the
// frames of a score repeat a few sizes at many places: they are worked out once per size
// and angles (exactly as for the first) and kept, a few per thread.
struct GpPath_ArcTrig
{
    std::array<std::uint32_t, 4> Key{}; // width, height, start and sweep, as given
    double Cos1 = 0.0, Sin1 = 0.0;      // of the start
    double K = 0.0;
    // Per segment (none: the arc has no length): cosine and sine of its start, of its end.
    std::vector<std::array<double, 4>> Segments;
};

void GpPath_ArcTrigOf(GpPath_ArcTrig &ATrig, double rx, double ry, float startAngle, double sweep)
{
    const double deg = std::numbers::pi / 180.0;
    const double t1 = parametricAngle(startAngle * deg, rx, ry);
    const double t2 = parametricAngle((startAngle + sweep) * deg, rx, ry);
    ATrig.Cos1 = std::cos(t1);
    ATrig.Sin1 = std::sin(t1);
    const int n = std::max(1, int(std::ceil(std::abs(t2 - t1) / (std::numbers::pi / 2.0) - 1e-9)));
    const double dt = (t2 - t1) / n;
    ATrig.Segments.clear();
    if (std::abs(dt) < 1e-12)
        return;
    ATrig.K = 4.0 / 3.0 * std::tan(dt / 4.0);
    for (int i = 0; i < n; ++i) {
        const double a = t1 + i * dt;
        const double b = (i + 1 == n) ? t2 : a + dt;
        ATrig.Segments.push_back({std::cos(a), std::sin(a), std::cos(b), std::sin(b)});
    }
}

bool GpPath_ArcMemoOn = true;

} // namespace

void GpPath::addArc(const TGPRectF &rect, float startAngle, float sweepAngle)
{
    if (!(rect.Width > 0.0f && rect.Height > 0.0f) || !std::isfinite(startAngle) || !std::isfinite(sweepAngle))
        return;
    m_settled = false;
    const double sweep = std::clamp(double(sweepAngle), -360.0, 360.0);
    const double rx = rect.Width / 2.0, ry = rect.Height / 2.0;
    const double cx = rect.X + rx, cy = rect.Y + ry;

    // Qt's arcTo places its ends by an approximation (0.03 off on a 200-wide ellipse), so
    // the curves are made here: at most a quarter turn each, ends exactly on the ellipse.
    if (!GpPath_ArcMemoOn) {
        const double deg = std::numbers::pi / 180.0;
        const double t1 = parametricAngle(startAngle * deg, rx, ry);
        const double t2 = parametricAngle((startAngle + sweep) * deg, rx, ry);
        auto at = [&](double t) { return QPointF(cx + rx * std::cos(t), cy + ry * std::sin(t)); };
        beginAt(at(t1));
        const int n = std::max(1, int(std::ceil(std::abs(t2 - t1) / (std::numbers::pi / 2.0) - 1e-9)));
        const double dt = (t2 - t1) / n;
        if (std::abs(dt) < 1e-12)
            return;
        const double k = 4.0 / 3.0 * std::tan(dt / 4.0);
        for (int i = 0; i < n; ++i) {
            const double a = t1 + i * dt;
            const double b = (i + 1 == n) ? t2 : a + dt;
            const QPointF p0 = at(a), p3 = at(b);
            const QPointF c1(p0.x() - k * rx * std::sin(a), p0.y() + k * ry * std::cos(a));
            const QPointF c2(p3.x() + k * rx * std::sin(b), p3.y() - k * ry * std::cos(b));
            cubicToPts(c1, c2, p3);
        }
        return;
    }

    // The same, from the sines and cosines kept for the arc's size and angles.
    const std::array<std::uint32_t, 4> key = {std::bit_cast<std::uint32_t>(rect.Width),
                                              std::bit_cast<std::uint32_t>(rect.Height),
                                              std::bit_cast<std::uint32_t>(startAngle),
                                              std::bit_cast<std::uint32_t>(sweepAngle)};
    thread_local std::array<GpPath_ArcTrig, 16> kept;
    thread_local size_t keptCount = 0, keptNext = 0;
    const GpPath_ArcTrig *trig = nullptr;
    for (size_t i = 0; i < keptCount && !trig; ++i)
        if (kept[i].Key == key)
            trig = &kept[i];
    if (!trig) {
        GpPath_ArcTrig &fresh = kept[keptNext];
        GpPath_ArcTrigOf(fresh, rx, ry, startAngle, sweep);
        fresh.Key = key;
        trig = &fresh;
        keptNext = (keptNext + 1) % kept.size();
        keptCount = std::min(keptCount + 1, kept.size());
    }
    beginAt(QPointF(cx + rx * trig->Cos1, cy + ry * trig->Sin1));
    const double k = trig->K;
    for (const auto &[cosA, sinA, cosB, sinB] : trig->Segments) {
        const QPointF p0(cx + rx * cosA, cy + ry * sinA), p3(cx + rx * cosB, cy + ry * sinB);
        const QPointF c1(p0.x() - k * rx * sinA, p0.y() + k * ry * cosA);
        const QPointF c2(p3.x() + k * rx * sinB, p3.y() - k * ry * cosB);
        cubicToPts(c1, c2, p3);
    }
}

void GpPath::addBezier(const TGPPointF &pt1, const TGPPointF &pt2, const TGPPointF &pt3, const TGPPointF &pt4)
{
    m_settled = false;
    beginAt(pt1.toQt());
    cubicToPts(pt2.toQt(), pt3.toQt(), pt4.toQt());
}

void GpPath::addBeziers(const TGPPointF *pts, int count)
{
    if (!pts || count < 4)
        return;
    m_settled = false;
    beginAt(pts[0].toQt());
    for (int i = 1; i + 2 < count; i += 3)
        cubicToPts(pts[i].toQt(), pts[i + 1].toQt(), pts[i + 2].toQt());
}

void GpPath::addRectangle(const TGPRectF &rect)
{
    startFigure();
    m_path.addRect(rect.toQt());
    syncRule();
}

void GpPath::addRectangles(const std::vector<TGPRectF> &rects)
{
    for (const TGPRectF &r : rects)
        addRectangle(r);
}

void GpPath::addEllipse(const TGPRectF &rect)
{
    startFigure();
    m_path.addEllipse(rect.toQt());
    syncRule();
}

void GpPath::addPolygon(const TGPPointF *pts, int count)
{
    if (!pts || count < 3)
        return;
    startFigure();
    bool distinct = false;
    for (int i = 1; i < count && !distinct; ++i)
        distinct = !(pts[i] == pts[0]);
    if (!distinct)
        return;
    m_path.moveTo(pts[0].toQt());
    for (int i = 1; i < count; ++i)
        m_path.lineTo(pts[i].toQt());
    m_path.closeSubpath();
    syncRule();
}

void GpPath::appendQt(const QPainterPath &src, bool connect, std::vector<int> *indexOf)
{
    const QPainterPath source = src; // keeps the source's elements while this path changes
    const int n = source.elementCount();
    if (indexOf)
        indexOf->assign(size_t(n) + 1, -1);
    const QPainterPath::Element *in = n > 0 ? GpPath_Elements(*GpPath_Private(source)).constData() : nullptr;
    const bool bulkReady = GpPath_BulkAppendOn && n > 0 && GpPath_WellFormed(in, n);
    int figureStart = -1;
    int i = 0;
    bool bulk = false;
    for (; i < n; ++i) {
        // A move waits as the pending point and lands where the next segment goes.
        const int before = int(m_path.elementCount());
        if (indexOf)
            (*indexOf)[size_t(i)] = before;
        const QPainterPath::Element &e = in[i];
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (!(i == 0 && connect && m_figureOpen)) {
                // A new figure of its own.
                m_hasPending = false;
                m_figureOpen = false;
            }
            beginAt(QPointF(e.x, e.y));
            figureStart = i;
            break;
        case QPainterPath::LineToElement:
            if (figureStart < 0) { // a Qt path may begin without a move: it starts at the origin
                beginAt(QPointF(0, 0));
                figureStart = i;
            }
            lineToPt(QPointF(e.x, e.y));
            break;
        case QPainterPath::CurveToElement:
            if (i + 2 >= n)
                return;
            if (figureStart < 0) {
                beginAt(QPointF(0, 0));
                figureStart = i;
            }
            cubicToPts(QPointF(e.x, e.y), QPointF(in[i + 1].x, in[i + 1].y), QPointF(in[i + 2].x, in[i + 2].y));
            if (indexOf)
                (*indexOf)[size_t(i) + 1] = (*indexOf)[size_t(i) + 2] = int(m_path.elementCount());
            i += 2;
            break;
        default:
            break;
        }
        // Once Qt's calls have added elements to a path of four or more, its private part
        // is its own, holds a segment, has its fill rule, owes no move, and no line can
        // make it a convex polygon any more: the rest is written as those calls would
        // write it.
        if (bulkReady && m_path.elementCount() > before && m_path.elementCount() >= 4) {
            bulk = true;
            ++i;
            break;
        }
    }
    if (bulk) {
        // The rest of a well-formed source, written as beginAt, lineToPt and cubicToPts
        // would have Qt write it. Every figure here starts with a move of the source; no
        // glyph run ends where a segment continues (the count has grown past every run the
        // path had) and the fill rule is set.
        QPainterPathPrivate *d = GpPath_Private(m_path);
        QList<QPainterPath::Element> &list = GpPath_Elements(*d);
        qsizetype m = list.size();
        // Each source element gives at most one element here (a move lands with its segment).
        list.resize(m + (n - i));
        QPainterPath::Element *w = list.data();
        int start = GpPath_FigureStart(*d);
        bool touched = false; // Qt's calls would have marked the path's caches stale
        auto moveTo = [&](const QPointF &p) {
            if (w[m - 1].type == QPainterPath::MoveToElement) {
                w[m - 1].x = p.x();
                w[m - 1].y = p.y();
            } else {
                w[m++] = {p.x(), p.y(), QPainterPath::MoveToElement};
            }
            start = int(m) - 1;
        };
        for (; i < n; ++i) {
            if (indexOf)
                (*indexOf)[size_t(i)] = int(m);
            const QPainterPath::Element &e = in[i];
            if (e.type == QPainterPath::MoveToElement) {
                m_figureOpen = true;
                m_hasPending = true;
                m_pending = QPointF(e.x, e.y);
                figureStart = i;
            } else if (e.type == QPainterPath::LineToElement) {
                const QPointF p(e.x, e.y);
                if (m_hasPending) {
                    if (p == m_pending)
                        continue;
                    moveTo(m_pending);
                    m_hasPending = false;
                }
                touched = true;
                if (p == QPointF(w[m - 1].x, w[m - 1].y))
                    continue;
                w[m++] = {e.x, e.y, QPainterPath::LineToElement};
            } else {
                const QPointF c1(e.x, e.y), c2(in[i + 1].x, in[i + 1].y), end(in[i + 2].x, in[i + 2].y);
                bool drawn = true;
                if (m_hasPending) {
                    if (c1 == m_pending && c2 == m_pending && end == m_pending)
                        drawn = false;
                    else {
                        moveTo(m_pending);
                        m_hasPending = false;
                    }
                }
                if (drawn) {
                    touched = true;
                    if (!(QPointF(w[m - 1].x, w[m - 1].y) == c1 && c1 == c2 && c2 == end)) {
                        w[m++] = {c1.x(), c1.y(), QPainterPath::CurveToElement};
                        w[m++] = {c2.x(), c2.y(), QPainterPath::CurveToDataElement};
                        w[m++] = {end.x(), end.y(), QPainterPath::CurveToDataElement};
                    }
                }
                if (indexOf)
                    (*indexOf)[size_t(i) + 1] = (*indexOf)[size_t(i) + 2] = int(m);
                i += 2;
            }
        }
        list.resize(m);
        GpPath_FigureStart(*d) = start;
        if (touched) {
            // Qt marks its caches stale through a call that writes an element.
            const QPainterPath::Element last = list.constLast();
            m_path.setElementPositionAt(int(m) - 1, last.x, last.y);
        }
    }
    if (indexOf)
        (*indexOf)[size_t(n)] = int(m_path.elementCount());
    // A last figure that ends on its start point came in closed.
    if (figureStart >= 0 && n - 1 > figureStart &&
        QPointF(in[n - 1].x, in[n - 1].y) == QPointF(in[figureStart].x, in[figureStart].y)) {
        m_figureOpen = false;
        m_hasPending = false;
    }
}

bool GpPath::isPristine() const
{
    return m_path.elementCount() == 0 && !m_hasPending && !m_figureOpen && !m_glyphs;
}

// Appending a source rewrites each element as Qt's calls would, so appending the elements
// of such a result again to a new path (the source's element before each element being
// the one it was written after) drops none of them, writes them through the same calls
// and leaves Qt's state as it was. What the rewrite cannot give back: a point still
// waiting for its segment, a move that ends the path, and a figure taken as closed
// because its source ended on its start although the written figure does not.
void GpPath::settleAfterAppend(bool bWasSettledOrPristine)
{
    m_settled = false;
    if (!bWasSettledOrPristine || m_hasPending)
        return;
    const int n = int(m_path.elementCount());
    if (n == 0)
        return;
    const QPainterPath::Element *e = GpPath_Elements(*GpPath_Private(m_path)).constData();
    if (e[n - 1].type == QPainterPath::MoveToElement)
        return;
    int start = n - 1;
    while (start >= 0 && e[start].type != QPainterPath::MoveToElement)
        --start;
    if (start < 0)
        return;
    // An append reads its source's last figure as closed when it ends on its start.
    const bool closed = n - 1 > start && QPointF(e[n - 1].x, e[n - 1].y) == QPointF(e[start].x, e[start].y);
    m_settled = m_figureOpen == !closed;
}

void GpPath::appendSettled(const GpPath &src)
{
    const QPainterPath source = src.m_path;
    const int n = int(source.elementCount());
    const QPainterPath::Element *in = GpPath_Elements(*GpPath_Private(source)).constData();
    const int dstCount = int(m_path.elementCount());
    // The source's first figure: its move waits for the segment, which Qt's calls write (a
    // settled path never has two moves in a row nor a segment that its move would drop).
    m_hasPending = false;
    m_figureOpen = true;
    m_path.moveTo(in[0].x, in[0].y);
    int prefix = 2;
    if (in[1].type == QPainterPath::LineToElement) {
        m_path.lineTo(in[1].x, in[1].y);
    } else {
        m_path.cubicTo(in[1].x, in[1].y, in[2].x, in[2].y, in[3].x, in[3].y);
        prefix = 4;
    }
    syncRule();
    int lastMove = n - 1;
    while (lastMove > 0 && in[lastMove].type != QPainterPath::MoveToElement)
        --lastMove;
    if (n > prefix) {
        QPainterPathPrivate *d = GpPath_Private(m_path);
        QList<QPainterPath::Element> &list = GpPath_Elements(*d);
        const qsizetype m = list.size();
        list.resize(m + (n - prefix));
        std::copy(in + prefix, in + n, list.data() + m);
        if (lastMove > 0)
            GpPath_FigureStart(*d) = dstCount + lastMove;
        // Qt marks its caches stale through a call that writes an element.
        const QPainterPath::Element last = list.constLast();
        m_path.setElementPositionAt(int(list.size()) - 1, last.x, last.y);
    }
    // A last figure that ends on its start point came in closed.
    if (n - 1 > lastMove && QPointF(in[n - 1].x, in[n - 1].y) == QPointF(in[lastMove].x, in[lastMove].y))
        m_figureOpen = false;
    if (src.m_glyphs) {
        const std::shared_ptr<const std::vector<GpGlyphRun>> glyphs = src.m_glyphs;
        const QTransform glyphMap = src.m_glyphMap;
        std::vector<GpGlyphRun> &own = ownGlyphs();
        for (const GpGlyphRun &run : *glyphs) {
            GpGlyphRun moved = run;
            moved.First = run.First + dstCount;
            moved.End = run.End + dstCount;
            moved.Map = run.Map * glyphMap;
            own.push_back(std::move(moved));
        }
    }
    settleAfterAppend(true);
}

void GpPath::addPath(const GpPath &src, bool connect)
{
    if (GpPath_SettledSharedOn && src.m_settled && &src != this && src.m_fillMode == m_fillMode && isPristine()) {
        // What the append would write is the source itself: share it.
        m_path = src.m_path;
        m_figureOpen = src.m_figureOpen;
        m_hasPending = false;
        m_pending = src.m_pending;
        m_glyphs = src.m_glyphs;
        m_glyphMap = src.m_glyphMap;
        m_settled = true;
        return;
    }
    if (GpPath_SettledSharedOn && src.m_settled && m_settled && &src != this && src.m_fillMode == m_fillMode &&
        !(connect && m_figureOpen)) {
        appendSettled(src);
        return;
    }
    const bool settledBefore = m_settled || isPristine();
    const QPainterPath copy = src.m_path; // src may be this path
    const bool pending = src.m_hasPending;
    const QPointF pendingPt = src.m_pending;
    const std::shared_ptr<const std::vector<GpGlyphRun>> glyphs = src.m_glyphs;
    const QTransform glyphMap = src.m_glyphMap;
    const bool joined = connect && m_figureOpen;
    const bool wasEmpty = m_path.elementCount() == 0 && !m_glyphs;
    std::vector<int> indexOf;
    appendQt(copy, connect, glyphs ? &indexOf : nullptr);
    if (glyphs) {
        const bool samePlaces = std::all_of(glyphs->begin(), glyphs->end(), [&indexOf](const GpGlyphRun &run) {
            return indexOf[size_t(run.First)] == run.First && indexOf[size_t(run.End)] == run.End;
        });
        if (wasEmpty && !joined && samePlaces) {
            // The same elements at the same places: the runs are shared as they are.
            m_glyphs = glyphs;
            m_glyphMap = glyphMap;
        } else {
            std::vector<GpGlyphRun> &own = ownGlyphs();
            for (const GpGlyphRun &run : *glyphs) {
                // A first figure joined to the open one is no glyph's figure any more.
                if (joined && run.First == 0)
                    continue;
                const int first = indexOf[size_t(run.First)];
                const int end = indexOf[size_t(run.End)];
                if (first < 0 || end < first)
                    continue;
                GpGlyphRun moved = run;
                moved.First = first;
                moved.End = end;
                moved.Map = run.Map * glyphMap;
                own.push_back(std::move(moved));
            }
        }
    }
    if (pending) {
        if (!(copy.elementCount() == 0 && connect)) {
            m_hasPending = false;
            m_figureOpen = false;
        }
        beginAt(pendingPt);
    }
    settleAfterAppend(settledBefore);
}

const QPainterPath &GpQtPath(const GpPath &path) { return path.m_path; }

const std::vector<GpGlyphRun> *GpPathGlyphRuns(const GpPath &path, QTransform &map)
{
    if (!path.m_glyphs || path.m_glyphs->empty())
        return nullptr;
    map = path.m_glyphMap;
    return path.m_glyphs.get();
}

void GpAddQtGlyphs(GpPath &path, const QPainterPath &outline, GpGlyphRun &&run)
{
    const bool settledBefore = path.m_settled || path.isPristine();
    const int first = int(path.m_path.elementCount());
    path.appendQt(withoutLoneMoves(outline), false);
    run.First = first;
    run.End = int(path.m_path.elementCount());
    if (run.End > run.First && !run.Glyphs.empty())
        path.ownGlyphs().push_back(std::move(run));
    path.settleAfterAppend(settledBefore);
}

std::vector<GpGlyphRun> &GpPath::ownGlyphs()
{
    auto own = std::make_shared<std::vector<GpGlyphRun>>();
    if (m_glyphs) {
        *own = *m_glyphs;
        if (!m_glyphMap.isIdentity())
            for (GpGlyphRun &run : *own)
                run.Map = run.Map * m_glyphMap;
    }
    m_glyphMap.reset();
    std::vector<GpGlyphRun> &list = *own;
    m_glyphs = std::move(own);
    return list;
}

void GpPath::dropGlyphs()
{
    m_glyphs.reset();
    m_glyphMap.reset();
}

void GpPath::continueFigure()
{
    if (!m_glyphs)
        return;
    const int n = int(m_path.elementCount());
    for (const GpGlyphRun &run : *m_glyphs)
        if (run.End == n && run.First < n) {
            std::vector<GpGlyphRun> &own = ownGlyphs();
            own.erase(std::remove_if(own.begin(), own.end(), [n](const GpGlyphRun &r) { return r.End == n; }),
                      own.end());
            return;
        }
}

void GpAppendMappedQtPath(QPainterPath &dst, const QPainterPath &src, const QTransform &map)
{
    const QTransform::TransformationType type = map.type();
    const QPainterPath source = src; // keeps the source's elements while dst changes (src may be dst)
    QPainterPathPrivate *s = GpPath_Private(source);
    const qsizetype n = source.elementCount();
    if (!GpPath_BulkAppendOn || type > QTransform::TxScale || source.isEmpty() || GpPath_FigureStart(*s) < 0 ||
        GpPath_FigureStart(*s) >= n) {
        dst.addPath(map.map(source));
        return;
    }
    const QList<QPainterPath::Element> &in = GpPath_Elements(*s);
    // Qt's addPath gives dst a private part of its own and marks its caches stale.
    if (dst.elementCount() == 0)
        dst.reserve(int(n) + 1);
    const QPainterPath::Element first = dst.elementAt(0);
    dst.setElementPositionAt(0, first.x, first.y);
    QPainterPathPrivate *d = GpPath_Private(dst);
    QList<QPainterPath::Element> &out = GpPath_Elements(*d);
    // It drops a move that ends the path, appends the mapped elements, and its last figure
    // starts where the source's does.
    if (!out.isEmpty() && out.constLast().type == QPainterPath::MoveToElement)
        out.removeLast();
    const int start = int(out.size()) + GpPath_FigureStart(*s);
    if (type == QTransform::TxNone) {
        out.append(in);
    } else {
        const qsizetype base = out.size();
        out.resize(base + n);
        QPainterPath::Element *w = out.data() + base;
        const QPainterPath::Element *r = in.constData();
        const qreal dx = map.dx(), dy = map.dy();
        if (type == QTransform::TxTranslate) {
            for (qsizetype k = 0; k < n; ++k)
                w[k] = {r[k].x + dx, r[k].y + dy, r[k].type};
        } else {
            const qreal sx = map.m11(), sy = map.m22();
            for (qsizetype k = 0; k < n; ++k)
                w[k] = {sx * r[k].x + dx, sy * r[k].y + dy, r[k].type};
        }
    }
    GpPath_FigureStart(*d) = start;
    // A segment that follows must start a figure of its own when the source's last figure
    // ends on its start, and may continue it otherwise.
    const QPainterPath::Element &f = out.at(start), &l = out.constLast();
    if (f.x == l.x && f.y == l.y) {
        d->close(); // nothing to add: the figure is closed
    } else {
        const qsizetype before = out.size();
        d->maybeMoveTo();
        if (out.size() != before)
            out.removeLast();
    }
}

void GpSetPathArcsKept(bool bEnabled)
{
    GpPath_ArcMemoOn = bEnabled;
}

void GpSetPathBulkAppend(bool bEnabled)
{
    GpPath_BulkAppendOn = bEnabled;
}

void GpAddQtPath(GpPath &path, const QPainterPath &src, bool connect)
{
    const bool settledBefore = path.m_settled || path.isPristine();
    path.appendQt(withoutLoneMoves(src), connect);
    path.settleAfterAppend(settledBefore);
}

void GpSetPathSettledShared(bool bEnabled)
{
    GpPath_SettledSharedOn = bEnabled;
}

void GpPath::startFigure()
{
    m_settled = false;
    m_hasPending = false;
    m_figureOpen = false;
}

void GpPath::closeFigure()
{
    if (m_figureOpen && !m_hasPending && m_path.elementCount() > 0) {
        continueFigure();
        m_path.closeSubpath();
    }
    startFigure();
}

void GpPath::closeAllFigures()
{
    m_settled = false;
    dropGlyphs();
    const QPainterPath old = m_path;
    const int n = old.elementCount();
    m_path = QPainterPath();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element &e = old.elementAt(i);
        if (e.isMoveTo()) {
            if (i > 0)
                m_path.closeSubpath();
            m_path.moveTo(e);
        } else if (e.isLineTo()) {
            m_path.lineTo(e);
        } else if (e.isCurveTo()) {
            m_path.cubicTo(e, old.elementAt(i + 1), old.elementAt(i + 2));
            i += 2;
        }
    }
    if (n > 0)
        m_path.closeSubpath();
    startFigure();
    syncRule();
}

void GpPath::reverse()
{
    if (m_path.elementCount() == 0)
        return;
    m_settled = false;
    dropGlyphs();
    m_path = m_path.toReversed();
    syncRule();
}

void GpPath::transform(const GpMatrix &matrix)
{
    m_settled = false;
    const QTransform &t = matrix.qt();
    m_path = t.map(m_path);
    if (m_glyphs)
        m_glyphMap = m_glyphMap * t;
    syncRule();
    if (m_hasPending)
        m_pending = t.map(m_pending);
}

void GpPath::widen(const GpPen &pen, const GpMatrix *matrix, float flatness)
{
    m_settled = false;
    dropGlyphs();
    if (m_path.isEmpty()) {
        startFigure();
        return;
    }
    const QPainterPath src = matrix ? matrix->qt().map(m_path) : m_path;
    QPainterPathStroker stroker;
    pen.configureStroker(stroker, pen.isHairline() ? 1.0f : pen.getWidth());
    stroker.setCurveThreshold(flatness > 0.0f ? flatness : 0.25);
    m_path = withoutLoneMoves(stroker.createStroke(src));
    startFigure();
    m_fillMode = FillModeWinding;
    syncRule();
}

TGPRectF GpPath::getBounds(const GpMatrix *matrix, const GpPen *pen) const
{
    QPainterPath p = matrix ? matrix->qt().map(m_path) : m_path;
    QRectF r;
    if (p.elementCount() > 0) {
        if (pen && !pen->isHairline()) {
            QPainterPathStroker stroker;
            pen->configureStroker(stroker, pen->getWidth());
            p = stroker.createStroke(p);
        }
        r = p.boundingRect();
    }
    if (m_hasPending) {
        const QPointF q = matrix ? matrix->qt().map(m_pending) : m_pending;
        r = p.elementCount() > 0 ? r.united(QRectF(q, QSizeF(0, 0))) : QRectF(q, QSizeF(0, 0));
        // united() ignores a rectangle without area; widen by hand.
        r.setLeft(std::min(r.left(), q.x()));
        r.setTop(std::min(r.top(), q.y()));
        r.setRight(std::max(r.right(), q.x()));
        r.setBottom(std::max(r.bottom(), q.y()));
    }
    return TGPRectF::fromQt(r);
}

int GpPath::pointCount() const
{
    return m_path.elementCount() + (m_hasPending ? 1 : 0);
}

bool GpPath::getLastPoint(TGPPointF &pt) const
{
    if (m_hasPending) {
        pt = TGPPointF::fromQt(m_pending);
        return true;
    }
    const int n = m_path.elementCount();
    if (n == 0)
        return false;
    pt = TGPPointF::fromQt(m_path.elementAt(n - 1));
    return true;
}

std::vector<TGPPathPoint> GpPath::getPathData() const
{
    std::vector<TGPPathPoint> out;
    const int n = m_path.elementCount();
    out.reserve(size_t(n) + 1);
    size_t figureStart = 0;
    auto closeIfRound = [&]() {
        if (out.size() > figureStart + 1 && out.back().Pt == out[figureStart].Pt)
            out.back().Type |= PathPointTypeCloseSubpath;
    };
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element &e = m_path.elementAt(i);
        uint8_t type = PathPointTypeLine;
        if (e.isMoveTo()) {
            closeIfRound();
            figureStart = out.size();
            type = PathPointTypeStart;
        } else if (e.type != QPainterPath::LineToElement) {
            type = PathPointTypeBezier;
        }
        out.push_back({TGPPointF::fromQt(e), type});
    }
    // The open figure is not closed, even if it happens to end on its start.
    if (!(m_figureOpen && !m_hasPending))
        closeIfRound();
    if (m_hasPending)
        out.push_back({TGPPointF::fromQt(m_pending), PathPointTypeStart});
    return out;
}

bool GpPath::isVisible(const TGPPointF &pt) const
{
    return m_path.contains(pt.toQt());
}

bool GpPath::isOutlineVisible(const TGPPointF &pt, const GpPen &pen) const
{
    if (m_path.elementCount() == 0)
        return false;
    QPainterPathStroker stroker;
    pen.configureStroker(stroker, pen.isHairline() ? 1.0f : pen.getWidth());
    return stroker.createStroke(m_path).contains(pt.toQt());
}

} // namespace plat::gp
