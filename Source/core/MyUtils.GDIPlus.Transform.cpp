/*
 * Converts points, rectangles and sizes between world units and device pixels, and reads or writes
 * the transforms those conversions depend on. A world point goes through the world matrix into
 * page units, then page unit, resolution and page scale turn it into pixels; the way back undoes
 * these steps in reverse order. Rectangles go through their corners and, towards pixels, sizes go
 * through rectangles, so the point routines carry most of the arithmetic. Nothing is cached:
 * conversions read the graphics' current state, so the transforms must be set first.
 */
#include "core/MyUtils.GDIPlus.Transform.h"

#include "core/KvNumberText.h"
#include "core/MyUtils.GDIPlus.Common.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// A degenerate transform must not spread infinities into layout.
float divOrZero(float a, float b)
{
    return b != 0.0f ? a / b : 0.0f;
}

// Device pixels per page unit (times the page scale) on each axis.
float pixelsX(const GpGraphics &g)
{
    return TQvGDIPlusCommon::GetUnitConverRatio(g.getPageUnit(), UnitPixel, g.getDpiX()) * g.getPageScale();
}

float pixelsY(const GpGraphics &g)
{
    return TQvGDIPlusCommon::GetUnitConverRatio(g.getPageUnit(), UnitPixel, g.getDpiY()) * g.getPageScale();
}

// From the first corner to the second.
TGPRectF rectBetween(const TGPPointF &a, const TGPPointF &b)
{
    return {a.X, a.Y, b.X - a.X, b.Y - a.Y};
}

// Saturates without rounding; the callers pass whole numbers.
int32_t roundToInt32(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

void TQvGDIPlusTransform::SetPageTransform(const IGPGraphics &g, TGPUnit PageUnit, float PageScale)
{
    if (!g)
        return;
    g->setPageUnit(PageUnit);
    g->setPageScale(PageScale);
}

void TQvGDIPlusTransform::SetWorldTransform(const IGPGraphics &g, float ScaleX, float ScaleY, float OffsetX, float OffsetY)
{
    if (!g)
        return;
    // Built from a fresh matrix, so the graphics' earlier world transform is replaced, not
    // extended. With scale 2 and offset 10, x = 5 becomes (5 + 10) * 2 = 30.
    GpMatrix m;
    m.scale(ScaleX, ScaleY);
    m.translate(OffsetX, OffsetY); // prepended: moves before the scale
    g->setTransform(m);
}

void TQvGDIPlusTransform::GetWorldTransformInfo(const IGPGraphics &g, float &ScaleX, float &ScaleY, float &OffsetX, float &OffsetY)
{
    GetInfoFromMatrix(g ? g->getTransform() : GpMatrix(), ScaleX, ScaleY, OffsetX, OffsetY);
}

void TQvGDIPlusTransform::GetInfoFromMatrix(const GpMatrix &m, float &ScaleX, float &ScaleY, float &OffsetX, float &OffsetY)
{
    ScaleX = m.m11();
    ScaleY = m.m22();
    // dx holds the offset already multiplied by the scale, so dividing recovers what
    // SetWorldTransform was given: dx 20 with scale 2 gives 10.
    OffsetX = divOrZero(m.dx(), m.m11());
    OffsetY = divOrZero(m.dy(), m.m22());
}

IGPMatrix TQvGDIPlusTransform::GetMatrix_ScaleAt(const TGPPointF &CenterPt, float ZoomX, float ZoomY)
{
    IGPMatrix m = GpMatrix::create();
    // Each call prepends, so a point meets the steps from the bottom up. With centre 10 and zoom
    // 2, x = 15 becomes 5, then 10, then 20; with the translations swapped the centre would not
    // stay in place.
    m->translate(CenterPt.X, CenterPt.Y);
    m->scale(ZoomX, ZoomY);
    m->translate(-CenterPt.X, -CenterPt.Y);
    return m;
}

TGPRectF TQvGDIPlusTransform::Rect_ScaleAt(const TGPRectF &ARect, const TGPPointF &CenterPt, float ZoomX, float ZoomY)
{
    // Same mapping as GetMatrix_ScaleAt, worked out directly. Centre 10, zoom 2: a left edge at 4
    // with width 3 moves to 10 - 2 * 6 = -2 and the width becomes 6.
    return {CenterPt.X - ZoomX * (CenterPt.X - ARect.X), CenterPt.Y - ZoomY * (CenterPt.Y - ARect.Y),
            ZoomX * ARect.Width, ZoomY * ARect.Height};
}

TGPPointF TQvGDIPlusTransform::DeviceToWorld_Point(const IGPGraphics &g, const TGPPointF &DevicePt)
{
    if (!g)
        return DevicePt;
    // With 2 pixels per page unit, dx 4 and m11 3, device 20 gives page 10 and world (10 - 4) / 3
    // = 2. The inverse reads just the diagonal and the translation, so it relies on a matrix
    // without rotation or shear.
    const float pageX = divOrZero(DevicePt.X, pixelsX(*g));
    const float pageY = divOrZero(DevicePt.Y, pixelsY(*g));
    const GpMatrix m = g->getTransform();
    return {divOrZero(pageX - m.dx(), m.m11()), divOrZero(pageY - m.dy(), m.m22())};
}

TGPPointF TQvGDIPlusTransform::DeviceToWorld_Point(const IGPGraphics &g, float X, float Y)
{
    return DeviceToWorld_Point(g, TGPPointF(X, Y));
}

TGPRectF TQvGDIPlusTransform::DeviceToWorld_Rect(const IGPGraphics &g, const TGPRectF &DeviceRect)
{
    return rectBetween(DeviceToWorld_Point(g, DeviceRect.X, DeviceRect.Y),
                       DeviceToWorld_Point(g, DeviceRect.GetRight(), DeviceRect.GetBottom()));
}

TGPSizeF TQvGDIPlusTransform::DeviceToWorld_Size(const IGPGraphics &g, const TGPSizeF &DeviceSize)
{
    if (!g)
        return DeviceSize;
    // A size has no position, so dx and dy stay out of it.
    const GpMatrix m = g->getTransform();
    // This ratio runs from pixels to page units, opposite to pixelsX, so it is multiplied; it does
    // not contain the page scale, which is divided out separately.
    const float rx = TQvGDIPlusCommon::GetUnitConverRatio(UnitPixel, g->getPageUnit(), g->getDpiX());
    const float ry = TQvGDIPlusCommon::GetUnitConverRatio(UnitPixel, g->getPageUnit(), g->getDpiY());
    return {divOrZero(divOrZero(DeviceSize.Width * rx, m.m11()), g->getPageScale()),
            divOrZero(divOrZero(DeviceSize.Height * ry, m.m22()), g->getPageScale())};
}

float TQvGDIPlusTransform::DeviceToWorld_Width(const IGPGraphics &g, float DeviceWidth)
{
    return DeviceToWorld_Size(g, TGPSizeF(DeviceWidth, 0.0f)).Width;
}

TGPPointF TQvGDIPlusTransform::WorldToDevice_Point(const IGPGraphics &g, const TGPPointF &WorldPt)
{
    if (!g)
        return WorldPt;
    const TGPPointF p = g->getTransform().transformPoint(WorldPt);
    return {p.X * pixelsX(*g), p.Y * pixelsY(*g)};
}

TGPRectF TQvGDIPlusTransform::WorldToDevice_Rect_GP(const IGPGraphics &g, const TGPRectF &WorldRect)
{
    // The result is not normalised: at one pixel per unit and a world scale of -1, x from 1 to 5
    // becomes -1 to -5 and the width -4.
    return rectBetween(WorldToDevice_Point(g, WorldRect.GetLocation()),
                       WorldToDevice_Point(g, {WorldRect.GetRight(), WorldRect.GetBottom()}));
}

TRect TQvGDIPlusTransform::WorldToDevice_Rect_VCL(const IGPGraphics &g, const TGPRectF &WorldRect)
{
    const TGPRectF r = WorldToDevice_Rect_GP(g, WorldRect);
    const int64_t left = DelphiRound(double(r.X));
    const int64_t top = DelphiRound(double(r.Y));
    TRect out;
    out.Left = roundToInt32(left);
    out.Top = roundToInt32(top);
    // The width is rounded by itself: X 10.4 and width 5.4 give Left 10 and Right 15, although the
    // edge at 15.8 would round to 16. Holding it to 32 bits before the addition keeps the 64-bit
    // sum from overflowing.
    const int64_t w = std::clamp<int64_t>(DelphiRound(double(r.Width)), INT32_MIN, INT32_MAX);
    const int64_t h = std::clamp<int64_t>(DelphiRound(double(r.Height)), INT32_MIN, INT32_MAX);
    out.Right = roundToInt32(int64_t(out.Left) + w);
    out.Bottom = roundToInt32(int64_t(out.Top) + h);
    return out;
}

TGPSizeF TQvGDIPlusTransform::WorldToDevice_Size(const IGPGraphics &g, const TGPSizeF &WorldSize)
{
    // Placed at the origin; the translation cancels when the converted corners are subtracted.
    return WorldToDevice_Rect_GP(g, TGPRectF(0.0f, 0.0f, WorldSize.Width, WorldSize.Height)).GetSize();
}

float TQvGDIPlusTransform::WorldToDevice_Height(const IGPGraphics &g, float WorldHeight)
{
    return WorldToDevice_Size(g, TGPSizeF(0.0f, WorldHeight)).Height;
}
