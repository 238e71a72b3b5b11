/*
 * Tests the conversions between world and device coordinates, for points, rectangles and sizes,
 * and the scaling about a point. Tests on a real graphics set its page transform before they
 * convert, then compare the result with computed pixels or convert it back. At 96 dpi a millimetre
 * is 96 / 25.4 = 3.78 pixels.
 */
#include "core/MyUtils.GDIPlus.Transform.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

IGPGraphics mmGraphics()
{
    IGPGraphics g = GpGraphics::measuringOnly(); // millimetres, 96 dpi
    TQvGDIPlusTransform::SetPageTransform(g, UnitMillimeter, 1.0f);
    return g;
}

TEST(GDIPlusTransform, DeviceAndWorldPoints)
{
    IGPGraphics g = mmGraphics();
    // The offset is in world units and is scaled as well: the origin goes to (0 + 10) x 2 = 20 mm,
    // which is 75.59 pixels.
    TQvGDIPlusTransform::SetWorldTransform(g, 2, 2, 10, 5);
    const TGPPointF d = TQvGDIPlusTransform::WorldToDevice_Point(g, {0, 0});
    EXPECT_NEAR(d.X, 75.59f, 0.005f);
    EXPECT_NEAR(d.Y, 37.80f, 0.005f);
    const TGPPointF w = TQvGDIPlusTransform::DeviceToWorld_Point(g, d);
    EXPECT_NEAR(w.X, 0, 1e-4f);
    EXPECT_NEAR(w.Y, 0, 1e-4f);
    // The layer's own device transform agrees.
    EXPECT_NEAR(g->worldToDevice({3, 4}).X, TQvGDIPlusTransform::WorldToDevice_Point(g, {3, 4}).X, 1e-3f);

    const TGPRectF r = TQvGDIPlusTransform::DeviceToWorld_Rect(g, TQvGDIPlusTransform::WorldToDevice_Rect_GP(g, {1, 2, 3, 4}));
    EXPECT_NEAR(r.X, 1, 1e-4f);
    EXPECT_NEAR(r.Y, 2, 1e-4f);
    EXPECT_NEAR(r.Width, 3, 1e-4f);
    EXPECT_NEAR(r.Height, 4, 1e-4f);

    g->setPageScale(0.5f);
    // 96 pixels are one inch, 25.4 mm on the page; dividing by the world scale 2 and the page
    // scale 0.5 gives 25.4 again.
    EXPECT_NEAR(TQvGDIPlusTransform::DeviceToWorld_Width(g, 96), 25.4f / 2 / 0.5f, 1e-4f);
    EXPECT_NEAR(TQvGDIPlusTransform::WorldToDevice_Height(g, 25.4f), 96 * 2 * 0.5f, 1e-3f);
}

TEST(GDIPlusTransform, WorldTransformInfoRoundTrips)
{
    IGPGraphics g = mmGraphics();
    TQvGDIPlusTransform::SetWorldTransform(g, 1.5f, 1.5f, -3, 4);
    float sx, sy, ox, oy;
    // The offset comes back in world units, as it was set, not multiplied by the scale: -3, not
    // 1.5 x -3 = -4.5.
    TQvGDIPlusTransform::GetWorldTransformInfo(g, sx, sy, ox, oy);
    EXPECT_FLOAT_EQ(sx, 1.5f);
    EXPECT_FLOAT_EQ(sy, 1.5f);
    EXPECT_FLOAT_EQ(ox, -3);
    EXPECT_FLOAT_EQ(oy, 4);

    TQvGDIPlusTransform::GetInfoFromMatrix(GpMatrix(0, 0, 0, 0, 5, 5), sx, sy, ox, oy);
    EXPECT_EQ(ox, 0.0f); // a vanished scale gives no offset rather than infinity
    EXPECT_EQ(oy, 0.0f);
}

TEST(GDIPlusTransform, ScaleAboutAPoint)
{
    EXPECT_EQ(TQvGDIPlusTransform::Rect_ScaleAt({10, 10, 4, 2}, {10, 10}, 2, 2), TGPRectF(10, 10, 8, 4));
    // The centre (12, 11) stays put: the left edge goes from 2 to 4 units away from it, to 8.
    EXPECT_EQ(TQvGDIPlusTransform::Rect_ScaleAt({10, 10, 4, 2}, {12, 11}, 2, 2), TGPRectF(8, 9, 8, 4));
    IGPMatrix m = TQvGDIPlusTransform::GetMatrix_ScaleAt({12, 11}, 2, 3);
    const TGPPointF p = m->transformPoint({13, 12});
    EXPECT_FLOAT_EQ(p.X, 14);
    EXPECT_FLOAT_EQ(p.Y, 14);
    EXPECT_EQ(m->transformPoint({12, 11}), TGPPointF(12, 11));
}

TEST(GDIPlusTransform, SizesIgnoreTheOffset)
{
    IGPGraphics g = mmGraphics();
    TQvGDIPlusTransform::SetWorldTransform(g, 2, 3, 0, 0);
    const TGPSizeF a = TQvGDIPlusTransform::WorldToDevice_Size(g, {10, 10});
    TQvGDIPlusTransform::SetWorldTransform(g, 2, 3, 123, -45);
    const TGPSizeF b = TQvGDIPlusTransform::WorldToDevice_Size(g, {10, 10});
    EXPECT_NEAR(a.Width, b.Width, 1e-3f);
    EXPECT_NEAR(a.Height, b.Height, 1e-3f);
    EXPECT_NEAR(a.Width, 20 * 96 / 25.4f, 1e-3f);
    const TGPSizeF back = TQvGDIPlusTransform::DeviceToWorld_Size(g, b);
    EXPECT_NEAR(back.Width, 10, 1e-4f);
    EXPECT_NEAR(back.Height, 10, 1e-4f);
}

TEST(GDIPlusTransform, VclRectangleRoundsHalvesToEven)
{
    IGPGraphics g = GpGraphics::measuringOnly();
    TQvGDIPlusTransform::SetPageTransform(g, UnitPixel, 1);
    // Position and size are rounded separately and then added: the right edge is 0 + 2 = 2, though
    // 0.5 + 2.5 = 3, and the bottom is 2 + 4 = 6, though 1.5 + 3.5 = 5.
    EXPECT_EQ(TQvGDIPlusTransform::WorldToDevice_Rect_VCL(g, {0.5f, 1.5f, 2.5f, 3.5f}), (TRect{0, 2, 2, 6}));
    EXPECT_EQ(TQvGDIPlusTransform::WorldToDevice_Rect_VCL(g, {2.5f, -0.5f, 1.4f, 0.6f}), (TRect{2, 0, 3, 1}));
    // Far outside the integer range: held at its ends, no overflow.
    const TRect huge = TQvGDIPlusTransform::WorldToDevice_Rect_VCL(g, {1e12f, -1e12f, 3e12f, 3e12f});
    EXPECT_EQ(huge.Left, INT32_MAX);
    EXPECT_EQ(huge.Right, INT32_MAX);
    EXPECT_EQ(huge.Top, INT32_MIN);
}

TEST(GDIPlusTransform, NilGraphicsConvertsNothing)
{
    // Without a graphics the coordinates come back unchanged.
    EXPECT_EQ(TQvGDIPlusTransform::WorldToDevice_Point(nullptr, {1, 2}), TGPPointF(1, 2));
    EXPECT_EQ(TQvGDIPlusTransform::DeviceToWorld_Point(nullptr, 1, 2), TGPPointF(1, 2));
    TQvGDIPlusTransform::SetWorldTransform(nullptr, 1, 1, 0, 0);
    TQvGDIPlusTransform::SetPageTransform(nullptr, UnitPixel, 1);
}

} // namespace
