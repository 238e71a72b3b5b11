/*
 * Draws fills, strokes and images through a QPainter while keeping page state of its own: a world
 * transform, a page unit and scale, a clip held in device pixels, and an optional device limit.
 * The state setters leave the painter alone; a drawing call loads the state into it with begin,
 * draws, and undoes the loading with end. When begin returns false it has saved nothing, so end
 * must not follow. Ellipses, lines and outlined rectangles become temporary paths and take the
 * fillPath or drawPath route. Without an active painter the drawing calls do nothing, while
 * transforms and measuring still work.
 */
#include "platform/gp/GpGraphics.h"

#include "platform/gp/GpGlyphRuns.h"
#include "platform/gp/GpCoverageSpans.h"
#include "platform/gp/GpFlatOutlines.h"
#include "platform/gp/GpPaintRecorder.h"
#include "platform/gp/GpQtPath.h"

#include <QBrush>
#include <QColor>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace plat::gp {

namespace {

// Page units per inch at a resolution.
double unitsPerInch(TGPUnit unit, double dpi)
{
    // Callers divide the resolution by this to get pixels per unit: at 96 dpi a millimetre is 96 /
    // 25.4, about 3.78 pixels, and the default case gives 96 / 96 = 1.
    switch (unit) {
    case UnitPoint:
        return 72.0;
    case UnitInch:
        return 1.0;
    case UnitDocument:
        return 300.0;
    case UnitMillimeter:
        return 25.4;
    default: // world, display and pixel are device pixels here
        return dpi;
    }
}

// Zero or NaN would spread through the divisions by resolution into the page transform, so the
// constructor replaces such a value by 96, separately for the two axes.
bool validDpi(float dpi) { return std::isfinite(dpi) && dpi > 0.0f; }

} // namespace

// The painter is borrowed here and may be null; forImage hands over ownership afterwards through
// m_ownedPainter.
GpGraphics::GpGraphics(QPainter *painter, float dpiX, float dpiY, TGPUnit unit)
    : m_painter(painter), m_dpiX(validDpi(dpiX) ? dpiX : 96.0f), m_dpiY(validDpi(dpiY) ? dpiY : 96.0f), m_unit(unit)
{
}

GpGraphics::~GpGraphics()
{
    // The painter must end before the bitmap it paints on goes.
    if (m_ownedPainter && m_ownedPainter->isActive())
        m_ownedPainter->end();
    m_ownedPainter.reset();
}

IGPGraphics GpGraphics::forImage(const IGPBitmap &bitmap)
{
    if (!bitmap)
        return nullptr;
    // Keeping the bitmap in the graphics holds a reference to it, so the image the painter works
    // on lives as long as the painter does.
    IGPGraphics g = forImage(&bitmap->image(), bitmap->getHorizontalResolution(), bitmap->getVerticalResolution());
    if (g)
        g->m_bitmap = bitmap;
    return g;
}

IGPGraphics GpGraphics::forImage(QImage *image, float dpiX, float dpiY)
{
    // The image is borrowed: the caller keeps it alive until the graphics is destroyed or
    // detachPainter is called. A null result means there is nothing that can be painted on.
    if (!image || image->isNull())
        return nullptr;
    auto painter = std::make_unique<QPainter>();
    // Indexed and monochrome images cannot be painted on, as in GDI+.
    if (image->format() == QImage::Format_Indexed8 || image->format() == QImage::Format_Mono
        || image->format() == QImage::Format_MonoLSB || !painter->begin(image))
        return nullptr;
    IGPGraphics g(new GpGraphics(painter.get(), dpiX, dpiY, UnitDisplay));
    g->m_ownedPainter = std::move(painter);
    g->m_image = image;
    return g;
}

// The canvas stays the caller's and is not ended here; a painter without a device counts as 96
// dpi.
IGPGraphics GpGraphics::forCanvas(QPainter &canvas)
{
    const QPaintDevice *device = canvas.device();
    const float dpiX = device ? float(device->logicalDpiX()) : 96.0f;
    const float dpiY = device ? float(device->logicalDpiY()) : 96.0f;
    return forPainter(&canvas, dpiX, dpiY);
}

QFont GpGraphics::painterFont() const
{
    return m_painter ? m_painter->font() : QFont();
}

IGPGraphics GpGraphics::forPainter(QPainter *painter, float dpiX, float dpiY)
{
    return IGPGraphics(new GpGraphics(painter, dpiX, dpiY, UnitDisplay));
}

// With a null painter begin always fails, so drawing calls have no effect, but the millimetre page
// at 96 dpi can still convert and measure.
IGPGraphics GpGraphics::measuringOnly()
{
    return IGPGraphics(new GpGraphics(nullptr, 96.0f, 96.0f, UnitMillimeter));
}

// Ends an owned painter before letting go of its bitmap, the same order as in the destructor. A
// borrowed painter is merely forgotten, not ended. Afterwards deviceArea no longer knows a size
// and answers the very large rectangle.
void GpGraphics::detachPainter()
{
    if (m_ownedPainter && m_ownedPainter->isActive())
        m_ownedPainter->end();
    m_ownedPainter.reset();
    m_painter = nullptr;
    m_image = nullptr;
    m_bitmap.reset();
}

// A refused unit leaves the current one in place. The range test relies on UnitMillimeter being
// the highest accepted enumerator.
bool GpGraphics::setPageUnit(TGPUnit unit)
{
    if (unit == UnitWorld || unit > UnitMillimeter)
        return false;
    m_unit = unit;
    return true;
}

// A scale of zero would make the page transform impossible to invert, which deviceToWorld and
// clipBounds depend on.
bool GpGraphics::setPageScale(float scale)
{
    if (!std::isfinite(scale) || !(scale > 0.0f))
        return false;
    m_pageScale = scale;
    return true;
}

void GpGraphics::multiplyTransform(const GpMatrix &matrix, TGPMatrixOrder order)
{
    GpMatrix m(m_world);
    m.multiply(matrix, order);
    m_world = m.qt();
}

void GpGraphics::translateTransform(float dx, float dy, TGPMatrixOrder order)
{
    GpMatrix m(m_world);
    m.translate(dx, dy, order);
    m_world = m.qt();
}

void GpGraphics::scaleTransform(float sx, float sy, TGPMatrixOrder order)
{
    GpMatrix m(m_world);
    m.scale(sx, sy, order);
    m_world = m.qt();
}

void GpGraphics::rotateTransform(float angle, TGPMatrixOrder order)
{
    GpMatrix m(m_world);
    m.rotate(angle, order);
    m_world = m.qt();
}

float GpGraphics::pixelsPerUnitX() const
{
    return float(m_dpiX / unitsPerInch(m_unit, m_dpiX));
}

float GpGraphics::pixelsPerUnitY() const
{
    return float(m_dpiY / unitsPerInch(m_unit, m_dpiY));
}

// A page scale of 2 with millimetres at 96 dpi gives 3.78 * 2, about 7.56 pixels per unit. The
// result is a pure scaling, which imageNaturalSize relies on when it divides by m11 and m22.
QTransform GpGraphics::pageTransform() const
{
    const double sx = double(m_dpiX) / unitsPerInch(m_unit, m_dpiX) * m_pageScale;
    const double sy = double(m_dpiY) / unitsPerInch(m_unit, m_dpiY) * m_pageScale;
    return QTransform::fromScale(sx, sy);
}

TGPPointF GpGraphics::worldToDevice(const TGPPointF &pt) const
{
    return TGPPointF::fromQt(deviceTransform().map(pt.toQt()));
}

// When the transform cannot be inverted, worldPt keeps its old value and the result is false.
bool GpGraphics::deviceToWorld(const TGPPointF &devicePt, TGPPointF &worldPt) const
{
    bool ok = false;
    const QTransform inv = deviceTransform().inverted(&ok);
    if (ok)
        worldPt = TGPPointF::fromQt(inv.map(devicePt.toQt()));
    return ok;
}

// The device limit is not part of the saved state, so a restore does not change it. Id 0 is
// skipped when the counter wraps round.
TGPGraphicsState GpGraphics::save()
{
    State s;
    s.id = m_nextStateId++;
    if (m_nextStateId == 0)
        m_nextStateId = 1;
    s.world = m_world;
    s.unit = m_unit;
    s.pageScale = m_pageScale;
    s.smoothing = m_smoothing;
    s.textHint = m_textHint;
    s.hasClip = m_hasClip;
    s.clip = m_clip;
    m_saved.push_back(std::move(s));
    return m_saved.back().id;
}

// Searches from the newest state back and drops the found one with all saved after it: with states
// 1, 2 and 3, restoring 2 leaves only 1, and a later restore of 3 is ignored like any unknown id.
void GpGraphics::restore(TGPGraphicsState state)
{
    for (size_t i = m_saved.size(); i-- > 0;) {
        if (m_saved[i].id != state)
            continue;
        const State &s = m_saved[i];
        m_world = s.world;
        m_unit = s.unit;
        m_pageScale = s.pageScale;
        m_smoothing = s.smoothing;
        m_textHint = s.textHint;
        m_hasClip = s.hasClip;
        m_clip = s.clip;
        // Must come after the copying, since s refers to an element this removes.
        m_saved.resize(i);
        return;
    }
}

// The clip is mapped to device pixels at once, so later changes of the transform, unit or scale do
// not move it.
void GpGraphics::setClip(const TGPRectF &rect)
{
    QPainterPath p;
    p.addRect(rect.toQt());
    m_clip = deviceTransform().map(p);
    m_hasClip = true;
}

void GpGraphics::setClip(const GpPath &path)
{
    m_clip = deviceTransform().map(GpQtPath(path));
    m_hasClip = true;
}

void GpGraphics::intersectClip(const TGPRectF &rect)
{
    QPainterPath p;
    p.addRect(rect.toQt());
    p = deviceTransform().map(p);
    // No clip means everything is visible, so the first intersection is the rectangle itself.
    m_clip = m_hasClip ? m_clip.intersected(p) : p;
    m_hasClip = true;
}

void GpGraphics::resetClip()
{
    m_hasClip = false;
    m_clip = QPainterPath();
}

QRectF GpGraphics::deviceArea() const
{
    if (m_image)
        return QRectF(0, 0, m_image->width(), m_image->height());
    if (m_painter && m_painter->device())
        return QRectF(0, 0, m_painter->device()->width(), m_painter->device()->height());
    // GDI+ answers an infinite region with a very large rectangle.
    return QRectF(-4194304.0, -4194304.0, 8388608.0, 8388608.0);
}

TGPRectF GpGraphics::getClipBounds() const
{
    return clipBounds(false);
}

TGPRectF GpGraphics::getLimitedClipBounds() const
{
    return clipBounds(true);
}

// Works with bounding boxes twice: of the clip in device pixels, then of that box mapped back to
// world units. Under a rotation or with a curved clip the answer is therefore larger than the clip
// itself. A transform that cannot be inverted gives an empty rectangle.
TGPRectF GpGraphics::clipBounds(bool bWithinLimit) const
{
    QRectF device = m_hasClip ? m_clip.boundingRect() : deviceArea();
    if (bWithinLimit && m_hasLimit)
        device = device.intersected(QRectF(m_limitBounds));
    bool ok = false;
    const QTransform inv = deviceTransform().inverted(&ok);
    if (!ok)
        return {};
    return TGPRectF::fromQt(inv.mapRect(device));
}

// The limit is in device pixels and lies on top of the clip: begin intersects the two, and
// resetClip leaves the limit standing.
void GpGraphics::setDeviceLimit(const QRegion &region)
{
    m_limit = region;
    m_limitBounds = region.boundingRect();
    m_hasLimit = true;
}

void GpGraphics::clearDeviceLimit()
{
    m_hasLimit = false;
    m_limit = QRegion();
    m_limitBounds = QRect();
    m_limitMet = QRegion();
}

double GpGraphics::strokeReach(const QPen &pen) const
{
    return GpPen_DeviceReach(pen, deviceTransform());
}

// ADeviceBounds is the box the call will touch in device pixels; null skips the test against the
// limit, though the limit still clips. False means draw nothing and do not call end.
bool GpGraphics::begin(const QRectF *ADeviceBounds)
{
    if (!m_painter || !m_painter->isActive())
        return false;
    // The limit's rectangles the call may touch: a call drawn once over several of them
    // gives each the pixels it gives that rectangle alone.
    const QRegion *limit = &m_limit;
    if (m_hasLimit && ADeviceBounds) {
        // Two pixels for the antialiased fringe; a box that is no number is kept.
        const QRectF b = ADeviceBounds->adjusted(-2.0, -2.0, 2.0, 2.0);
        // NaN makes all four comparisons false, which is how such a box is kept. Touching edges
        // count as met: against a limit ending at x = 100, a box starting at 101 is widened to 99
        // and drawn, one starting at 103 becomes 101 and is skipped.
        auto misses = [&b](const QRect &ARect) {
            const QRectF r(ARect);
            return b.right() < r.left() || b.left() > r.right() || b.bottom() < r.top() || b.top() > r.bottom();
        };
        if (misses(m_limitBounds))
            return false;
        // For a single rectangle the bounding box test above was already exact. With several, the
        // box may still fall in a gap between them, and count stays 0.
        if (m_limit.rectCount() > 1) {
            const QRect *met = nullptr;
            int count = 0;
            for (const QRect &r : m_limit)
                if (!misses(r)) {
                    met = &r;
                    ++count;
                }
            if (count == 0)
                return false;
            // Narrows the clip to the rectangles met: a box meeting 2 of 5 gets a region of those
            // 2. The result lives in a member because limit points to it after this block ends.
            if (count == 1)
                m_limitMet = QRegion(*met);
            else if (count < m_limit.rectCount()) {
                m_limitMet = QRegion();
                for (const QRect &r : m_limit)
                    if (!misses(r))
                        m_limitMet += r;
            } else
                m_limitMet = m_limit;
            limit = &m_limitMet;
        }
    }
    m_painter->save();
    // Both the clip and the limit are in device pixels, so they must be set under the identity
    // transform, before deviceTransform is installed below.
    m_painter->resetTransform();
    if (m_hasClip)
        m_painter->setClipPath(m_clip, Qt::ReplaceClip);
    else if (!m_hasLimit)
        m_painter->setClipping(false);
    // Without a clip the limit replaces whatever clip the painter had; with one it narrows the
    // path just set.
    if (m_hasLimit) {
        if (limit->rectCount() == 1)
            m_painter->setClipRect(limit->boundingRect(), m_hasClip ? Qt::IntersectClip : Qt::ReplaceClip);
        else
            m_painter->setClipRegion(*limit, m_hasClip ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    m_painter->setTransform(deviceTransform());
    m_painter->setRenderHint(QPainter::Antialiasing, isAntiAliased());
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return true;
}

void GpGraphics::end()
{
    m_painter->restore();
}

void GpGraphics::clear(TGPColor color)
{
    if (!begin())
        return;
    // The area is in device pixels, hence the reset. Source mode overwrites pixels, alpha
    // included, so a transparent colour erases instead of leaving them as they were. The clip and
    // the limit still apply.
    m_painter->resetTransform();
    m_painter->setCompositionMode(QPainter::CompositionMode_Source);
    m_painter->fillRect(deviceArea(), QColor::fromRgba(color));
    end();
}

void GpGraphics::fillPath(const GpBrush &brush, const GpPath &path)
{
    // A fill in a wholly transparent colour leaves every pixel as it was; the painter
    // would flatten the outline before finding that out (hidden parts of symbols).
    if (brush.getType() == BrushTypeSolidColor && (brush.getColor() >> 24) == 0)
        return;
    const QPainterPath &qpath = GpQtPath(path);
    if (qpath.elementCount() == 0)
        return;
    // A curve lies within the box of its control points, so that cheap box is enough for the test
    // and cannot cut off part of the shape.
    const QRectF bounds = m_hasLimit ? deviceTransform().mapRect(qpath.controlPointRect()) : QRectF();
    if (!begin(m_hasLimit ? &bounds : nullptr))
        return;
    // The raster engine would flatten the curves again on every fill; a solid fill of the
    // already flattened outline gives the same pixels (a gradient fitted to the outline's
    // box would not: the box of the lines is another).
    const QPaintEngine *engine = m_painter->paintEngine();
    if (engine && engine->type() == QPaintEngine::Raster && brush.getType() == BrushTypeSolidColor &&
        m_painter->deviceTransform().type() < QTransform::TxProject)
    {
        // GpFlatOutline fills in this value for the span fill; when that fill declines, the
        // painter fills the same flat outline.
        uint64_t outline = 0;
        const QPainterPath flat = GpFlatOutline(qpath, m_painter->deviceTransform(), &outline);
        const QBrush qbrush = brush.toQBrush();
        // A glyph filled before is not rasterised again.
        if (!GpCoverageSpans_Fill(*m_painter, flat, outline, qbrush))
            m_painter->fillPath(flat, qbrush);
    } else if (!fillGlyphsAsText(brush, path))
        m_painter->fillPath(qpath, brush.toQBrush());
    end();
}

// Runs between begin and end, since it reads the painter's transform. False means nothing was
// drawn, and fillPath then fills the outline.
bool GpGraphics::fillGlyphsAsText(const GpBrush &brush, const GpPath &path)
{
    // A PDF keeps text as text: a glyph is a few bytes of a page in a face embedded once,
    // where its outline would be hundreds, and a reader can select and search it.
    const QPaintEngine *engine = m_painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Pdf || brush.getType() != BrushTypeSolidColor ||
        !m_painter->transform().isAffine())
        return false;
    QTransform map;
    const std::vector<GpGlyphRun> *runs = GpPathGlyphRuns(path, map);
    return runs && GpFillWithGlyphRuns(*m_painter, GpQtPath(path), *runs, map, brush.toQBrush().color());
}

void GpGraphics::drawPath(const GpPen &pen, const GpPath &path)
{
    const QPainterPath &qpath = GpQtPath(path);
    if (qpath.elementCount() == 0 || !m_painter || !m_painter->isActive())
        return;
    QPen qpen = pen.toQPen();
    // GDI+ draws a pen thinner than a device pixel one pixel wide; Qt's rasteriser may
    // drop such a line altogether.
    const QTransform t = deviceTransform();
    // The square root of the determinant is the mean scale of the transform: factors of 4 and 1
    // give 2. A 0.2 mm pen at 96 dpi, unscaled, comes to about 0.76 pixels and is widened; a 0.5
    // mm pen, about 1.89, is kept.
    const double deviceWidth = pen.getWidth() * std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
    if (!qpen.isCosmetic() && deviceWidth < 1.0) {
        qpen.setWidthF(1.0);
        qpen.setCosmetic(true);
    }
    QRectF bounds;
    if (m_hasLimit) {
        // Taken after the widening, so the box covers the stroke as it will really be drawn.
        const double reach = strokeReach(qpen);
        bounds = t.mapRect(qpath.controlPointRect()).adjusted(-reach, -reach, reach, reach);
    }
    if (!begin(m_hasLimit ? &bounds : nullptr))
        return;
    m_painter->strokePath(qpath, qpen);
    end();
}

void GpGraphics::fillRectangle(const GpBrush &brush, const TGPRectF &rect)
{
    // A negative width or height would give a reversed box that fails the limit test wrongly, so
    // the box is normalised while the fill gets the rectangle as passed.
    const QRectF bounds = m_hasLimit ? deviceTransform().mapRect(rect.toQt().normalized()) : QRectF();
    if (!begin(m_hasLimit ? &bounds : nullptr))
        return;
    m_painter->fillRect(rect.toQt(), brush.toQBrush());
    end();
}

void GpGraphics::fillEllipse(const GpBrush &brush, const TGPRectF &rect)
{
    GpPath p;
    p.addEllipse(rect);
    fillPath(brush, p);
}

void GpGraphics::drawLine(const GpPen &pen, const TGPPointF &pt1, const TGPPointF &pt2)
{
    GpPath p;
    p.addLine(pt1, pt2);
    drawPath(pen, p);
}

void GpGraphics::drawLines(const GpPen &pen, const TGPPointF *pts, int count)
{
    GpPath p;
    p.addLines(pts, count);
    drawPath(pen, p);
}

void GpGraphics::drawRectangle(const GpPen &pen, const TGPRectF &rect)
{
    GpPath p;
    p.addRectangle(rect);
    drawPath(pen, p);
}

void GpGraphics::drawEllipse(const GpPen &pen, const TGPRectF &rect)
{
    GpPath p;
    p.addEllipse(rect);
    drawPath(pen, p);
}

// 300 pixels at 300 dpi are one inch, so 96 device pixels at 96 dpi, and 25.4 units on a
// millimetre page. The world transform is left out because it applies when the image is drawn.
TGPSizeF GpGraphics::imageNaturalSize(const GpBitmap &image) const
{
    // Inches of the image, in device pixels, back to world units of the page.
    const double wPx = image.getWidth() / double(image.getHorizontalResolution()) * m_dpiX;
    const double hPx = image.getHeight() / double(image.getVerticalResolution()) * m_dpiY;
    const QTransform page = pageTransform();
    return {float(wPx / page.m11()), float(hPx / page.m22())};
}

void GpGraphics::drawImage(const GpBitmap &image, float x, float y)
{
    const TGPSizeF sz = imageNaturalSize(image);
    drawImage(image, TGPRectF(x, y, sz.Width, sz.Height));
}

// The whole image is stretched to dest, with the smooth scaling begin switches on.
void GpGraphics::drawImage(const GpBitmap &image, const TGPRectF &dest)
{
    if (image.image().isNull())
        return;
    const QRectF bounds = m_hasLimit ? deviceTransform().mapRect(dest.toQt().normalized()) : QRectF();
    if (!begin(m_hasLimit ? &bounds : nullptr))
        return;
    m_painter->drawImage(dest.toQt(), image.image());
    end();
}

} // namespace plat::gp
