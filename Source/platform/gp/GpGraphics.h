// A GDI+-style graphics: page unit, page scale, resolution and world transform over an
// optional QPainter. Without a painter it only measures (conversions, transforms,
// state); drawing calls then do nothing.
//
// A point p in world units reaches the device as p * world * (unit -> pixel * page scale).
// The clip is kept in device pixels, as GDI+ does: later changes of the transform do not
// move it.
//
// Text has no drawing call of its own here: it is measured without the device and drawn
// as glyph outlines (GpTextEngine::addString) through fillPath, so every device shows the same.
// The outline keeps the glyphs it was made of, and on a PDF a solid fill draws them as text
// in the embedded face (the same shapes, a few bytes each, selectable).
#pragma once

#include "platform/gp/GpBitmap.h"
#include "platform/gp/GpBrush.h"
#include "platform/gp/GpMatrix.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpPen.h"
#include "platform/gp/GpTypes.h"

#include <QFont>
#include <QRect>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>

#include <memory>
#include <vector>

class QPainter;

namespace plat::gp {

class GpGraphics;
using IGPGraphics = std::shared_ptr<GpGraphics>;
using TGPGraphicsState = uint32_t;

class GpGraphics
{
public:
    // The resolution by which dash patterns given in millimetres become pen widths on
    // every device, so that printed dashes match the screen.
    static constexpr float kReferenceDpi = 96.0f;

    GpGraphics(const GpGraphics &) = delete;
    GpGraphics &operator=(const GpGraphics &) = delete;
    ~GpGraphics();

    // Draws on the bitmap (kept alive by the graphics) at the bitmap's resolution, page
    // unit display (= pixel), identity world.
    static IGPGraphics forImage(const IGPBitmap &bitmap);
    // Draws on an image the caller keeps alive for the graphics' lifetime.
    static IGPGraphics forImage(QImage *image, float dpiX = 96.0f, float dpiY = 96.0f);
    // Draws through a painter the caller owns; the painter's own transform is replaced
    // by the graphics' device transform for each drawing call.
    static IGPGraphics forPainter(QPainter *painter, float dpiX, float dpiY);
    // The same at the logical resolution of the painter's device (96 dpi without one): a
    // canvas of the GUI handed to the drawing code.
    static IGPGraphics forCanvas(QPainter &canvas);
    // No device: millimetres, 96 dpi, identity world.
    static IGPGraphics measuringOnly();

    bool isMeasuringOnly() const { return m_painter == nullptr; }
    QPainter *painter() const { return m_painter; }
    // The painter's font (a canvas's font); the default font without a painter.
    QFont painterFont() const;
    // The painter is ending: keep the state, drop the device.
    void detachPainter();

    TGPUnit getPageUnit() const { return m_unit; }
    // UnitWorld is not a page unit and is refused, as GDI+ does.
    bool setPageUnit(TGPUnit unit);
    float getPageScale() const { return m_pageScale; }
    // Refused unless positive and finite.
    bool setPageScale(float scale);
    float getDpiX() const { return m_dpiX; }
    float getDpiY() const { return m_dpiY; }
    float referenceDpi() const { return kReferenceDpi; }

    GpMatrix getTransform() const { return GpMatrix(m_world); }
    void setTransform(const GpMatrix &matrix) { m_world = matrix.qt(); }
    void resetTransform() { m_world.reset(); }
    void multiplyTransform(const GpMatrix &matrix, TGPMatrixOrder order = MatrixOrderPrepend);
    void translateTransform(float dx, float dy, TGPMatrixOrder order = MatrixOrderPrepend);
    void scaleTransform(float sx, float sy, TGPMatrixOrder order = MatrixOrderPrepend);
    void rotateTransform(float angle, TGPMatrixOrder order = MatrixOrderPrepend);

    // Device pixels per page unit, without the page scale.
    float pixelsPerUnitX() const;
    float pixelsPerUnitY() const;
    // Page units (times page scale) to pixels.
    QTransform pageTransform() const;
    // World units to device pixels.
    QTransform deviceTransform() const { return m_world * pageTransform(); }
    TGPPointF worldToDevice(const TGPPointF &pt) const;
    // False when the transform cannot be inverted.
    bool deviceToWorld(const TGPPointF &devicePt, TGPPointF &worldPt) const;

    // GDI+ Save/Restore: restoring a state also drops every state saved after it; an
    // unknown token does nothing.
    TGPGraphicsState save();
    void restore(TGPGraphicsState state);

    TGPSmoothingMode getSmoothingMode() const { return m_smoothing; }
    void setSmoothingMode(TGPSmoothingMode mode) { m_smoothing = mode; }
    bool isAntiAliased() const { return m_smoothing == SmoothingModeAntiAlias || m_smoothing == SmoothingModeHighQuality; }
    TGPTextRenderingHint getTextRenderingHint() const { return m_textHint; }
    void setTextRenderingHint(TGPTextRenderingHint hint) { m_textHint = hint; }

    // Clip in world units of the current transform, kept in device pixels.
    void setClip(const TGPRectF &rect);
    void setClip(const GpPath &path);
    void intersectClip(const TGPRectF &rect);
    void resetClip();
    bool hasClip() const { return m_hasClip; }
    bool isClipEmpty() const { return m_hasClip && m_clip.isEmpty(); }
    // In world units; the device's area (or a very large rectangle) without a clip.
    TGPRectF getClipBounds() const;
    // The same within the device limit, when there is one.
    TGPRectF getLimitedClipBounds() const;

    // Rectangles of device pixels no drawing call passes, whatever the clip becomes: a
    // picture drawn again in part. Calls that would change no pixel inside them are not
    // made, and a call is clipped to the rectangles it meets only, so that a call within
    // one of them is clipped as it would be by that rectangle alone.
    void setDeviceLimit(const QRect &rect) { setDeviceLimit(QRegion(rect)); }
    void setDeviceLimit(const QRegion &region);
    void clearDeviceLimit();
    bool hasDeviceLimit() const { return m_hasLimit; }
    const QRegion &deviceLimit() const { return m_limit; }

    // Fills the whole device (inside the clip) with the colour, replacing what is there.
    void clear(TGPColor color);
    void fillPath(const GpBrush &brush, const GpPath &path);
    void drawPath(const GpPen &pen, const GpPath &path);
    void fillRectangle(const GpBrush &brush, const TGPRectF &rect);
    void fillEllipse(const GpBrush &brush, const TGPRectF &rect);
    void drawLine(const GpPen &pen, const TGPPointF &pt1, const TGPPointF &pt2);
    void drawLine(const GpPen &pen, float x1, float y1, float x2, float y2) { drawLine(pen, {x1, y1}, {x2, y2}); }
    void drawLines(const GpPen &pen, const TGPPointF *pts, int count);
    void drawRectangle(const GpPen &pen, const TGPRectF &rect);
    void drawEllipse(const GpPen &pen, const TGPRectF &rect);
    // At the image's natural size: its pixels at its own resolution, as GDI+ draws.
    void drawImage(const GpBitmap &image, float x, float y);
    void drawImage(const GpBitmap &image, const TGPRectF &dest);
    // The world size at which drawImage(image, x, y) draws.
    TGPSizeF imageNaturalSize(const GpBitmap &image) const;

private:
    struct State
    {
        TGPGraphicsState id = 0;
        QTransform world;
        TGPUnit unit = UnitDisplay;
        float pageScale = 1.0f;
        TGPSmoothingMode smoothing = SmoothingModeDefault;
        TGPTextRenderingHint textHint = TextRenderingHintSystemDefault;
        bool hasClip = false;
        QPainterPath clip;
    };

    GpGraphics(QPainter *painter, float dpiX, float dpiY, TGPUnit unit);
    // Sets the painter up for one drawing call; false without a painter, or when the call
    // (ADeviceBounds: device pixels it may touch, before antialiasing) misses the limit.
    bool begin(const QRectF *ADeviceBounds = nullptr);
    // Device pixels a stroke with the pen may reach past the outline it strokes.
    double strokeReach(const QPen &pen) const;
    void end();
    // A solid fill of a path with glyph runs on a PDF: the glyphs as text. False when the
    // outline is to be filled instead.
    bool fillGlyphsAsText(const GpBrush &brush, const GpPath &path);
    QRectF deviceArea() const;
    TGPRectF clipBounds(bool bWithinLimit) const;

    QPainter *m_painter = nullptr;
    std::unique_ptr<QPainter> m_ownedPainter;
    IGPBitmap m_bitmap;
    QImage *m_image = nullptr;

    float m_dpiX;
    float m_dpiY;
    TGPUnit m_unit;
    float m_pageScale = 1.0f;
    QTransform m_world;
    TGPSmoothingMode m_smoothing = SmoothingModeDefault;
    TGPTextRenderingHint m_textHint = TextRenderingHintSystemDefault;
    bool m_hasClip = false;
    QPainterPath m_clip;

    bool m_hasLimit = false;
    QRegion m_limit;
    QRect m_limitBounds;
    // The limit's rectangles that the bounds of the call being set up meet (begin).
    QRegion m_limitMet;

    std::vector<State> m_saved;
    TGPGraphicsState m_nextStateId = 1;
};

} // namespace plat::gp

using plat::gp::GpGraphics;
using plat::gp::IGPGraphics;
using plat::gp::TGPGraphicsState;
