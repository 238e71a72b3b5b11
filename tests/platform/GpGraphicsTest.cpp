/*
 * Draws small shapes on a white bitmap and counts the pixels that are no longer white, which shows
 * where pens, brushes, clips and images land on the device. Canvas ties a bitmap to the graphics
 * that paints on it, and the tests that draw on a Canvas set the page unit first because their
 * expected figures hold in that unit. Transforms, page units and saved states are checked as plain
 * numbers on a graphics that only measures. The bitmap tests at the end cover pixel access,
 * formats and the resolution kept through a PNG file.
 */
#include "platform/gp/GpGraphics.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr TGPColor kWhite = 0xFFFFFFFF;
constexpr TGPColor kBlack = 0xFF000000;

// The resolution goes onto the bitmap before the graphics is made from it, so the graphics starts
// with that dpi. The clear is needed because a new bitmap holds 0 in its pixels, which the
// counters below would take for ink. Members are destroyed in reverse order, so g goes before bmp.
struct Canvas
{
    IGPBitmap bmp;
    IGPGraphics g;
    explicit Canvas(int w = 40, int h = 40, float dpi = 96.0f)
    {
        bmp = GpBitmap::create(w, h);
        bmp->setResolution(dpi, dpi);
        g = GpGraphics::forImage(bmp);
        g->clear(kWhite);
    }
    // Pixels that are not white in one row or column.
    int inkInRow(int y) const
    {
        // Any difference from pure white counts, however faint. Keep y on the bitmap: a read
        // outside it gives 0, which is not white and would count as ink.
        int n = 0;
        for (int x = 0; x < bmp->getWidth(); ++x)
            n += bmp->getPixel(x, y) != kWhite;
        return n;
    }
    int inkInColumn(int x) const
    {
        int n = 0;
        for (int y = 0; y < bmp->getHeight(); ++y)
            n += bmp->getPixel(x, y) != kWhite;
        return n;
    }
};

TEST(GpGraphics, MeasuringOnlyIsMillimetresAt96DpiWithoutADevice)
{
    IGPGraphics g = GpGraphics::measuringOnly();
    EXPECT_TRUE(g->isMeasuringOnly());
    EXPECT_EQ(g->getPageUnit(), UnitMillimeter);
    EXPECT_EQ(g->getPageScale(), 1.0f);
    EXPECT_EQ(g->getDpiX(), 96.0f);
    EXPECT_EQ(g->getDpiY(), 96.0f);
    EXPECT_TRUE(g->getTransform().isIdentity());
    EXPECT_NEAR(g->worldToDevice({25.4f, 0}).X, 96, 1e-4);
    // Drawing without a device does nothing.
    GpPath p;
    p.addRectangle({0, 0, 10, 10});
    g->fillPath(GpBrush(kBlack), p);
    g->drawPath(GpPen(kBlack), p);
    g->clear(kBlack);
}

TEST(GpGraphics, DeviceTransformIsWorldThenPage)
{
    IGPGraphics g = GpGraphics::measuringOnly();
    g->scaleTransform(2, 2);
    g->translateTransform(10, 5); // prepended: moves before the scale
    // The origin moves to (10, 5), is doubled to (20, 10) mm, and at 96 / 25.4 pixels per mm lands
    // on (75.59, 37.80). With the scale acting first it would stay at (10, 5) mm.
    const TGPPointF d = g->worldToDevice({0, 0});
    EXPECT_NEAR(d.X, 75.5906f, 1e-3);
    EXPECT_NEAR(d.Y, 37.7953f, 1e-3);
    TGPPointF w;
    ASSERT_TRUE(g->deviceToWorld(d, w));
    EXPECT_NEAR(w.X, 0, 1e-4);
    EXPECT_NEAR(w.Y, 0, 1e-4);

    ASSERT_TRUE(g->setPageScale(2));
    EXPECT_NEAR(g->worldToDevice({0, 0}).X, 2 * 75.5906f, 1e-3);
    // A refused scale or unit returns false and leaves the earlier setting in force.
    EXPECT_FALSE(g->setPageScale(0));
    EXPECT_FALSE(g->setPageUnit(UnitWorld));
    EXPECT_EQ(g->getPageUnit(), UnitMillimeter);

    const std::pair<TGPUnit, float> perInch[] = {
        {UnitPixel, 96}, {UnitDisplay, 96}, {UnitPoint, 72}, {UnitInch, 1}, {UnitDocument, 300}, {UnitMillimeter, 25.4f}};
    for (auto [unit, units] : perInch) {
        ASSERT_TRUE(g->setPageUnit(unit));
        // The expected ratio is dpi over units per inch, for example 96 / 72 = 1.333 for points.
        // The page scale of 2 set above does not enter into it.
        EXPECT_NEAR(g->pixelsPerUnitX(), 96 / units, 1e-4) << int(unit);
    }
}

TEST(GpGraphics, SaveAndRestoreFollowGdiPlusTokens)
{
    IGPGraphics g = GpGraphics::measuringOnly();
    const TGPGraphicsState s1 = g->save();
    g->scaleTransform(3, 3);
    g->setSmoothingMode(SmoothingModeAntiAlias);
    const TGPGraphicsState s2 = g->save();
    g->setPageUnit(UnitPixel);
    g->setClip(TGPRectF(0, 0, 1, 1));
    // Going back to s2 undoes the page unit and the clip set after it but keeps the scale of 3
    // that was set before it. Going back to s1 then undoes the scale and the smoothing mode too.
    g->restore(s2);
    EXPECT_EQ(g->getPageUnit(), UnitMillimeter);
    EXPECT_FALSE(g->hasClip());
    EXPECT_EQ(g->getTransform().m11(), 3.0f);
    g->restore(s1);
    EXPECT_TRUE(g->getTransform().isIdentity());
    EXPECT_EQ(g->getSmoothingMode(), SmoothingModeDefault);
    // s2 was dropped with s1.
    g->scaleTransform(5, 5);
    // A token that is no longer valid is ignored, so the scale of 5 stays.
    g->restore(s2);
    EXPECT_EQ(g->getTransform().m11(), 5.0f);
}

TEST(GpGraphics, FillsWholePixelsWithoutSmoothing)
{
    Canvas c;
    c.g->setPageUnit(UnitPixel);
    c.g->fillRectangle(GpBrush(kBlack), {2, 3, 4, 5});
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 10; ++x) {
            // The rectangle is x, y, width, height, so it covers x 2 to 5 and y 3 to 7. The scan
            // runs past each edge to catch ink that spills over.
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
            EXPECT_EQ(c.bmp->getPixel(x, y), inside ? kBlack : kWhite) << x << "," << y;
        }
}

TEST(GpGraphics, OnlyWhollyTransparentFillsLeaveThePixels)
{
    // The colour of a solid brush, or the start colour of a gradient that ends opaque.
    struct Case
    {
        const char *Name;
        GpBrush Brush;
        bool bInk;
    };
    // Alpha 1 is the smallest that must still paint: black at 1/255 over white turns 255 into 254.
    // The gradient guards against judging a brush by its first colour alone, as it starts
    // transparent but ends opaque.
    const Case cases[] = {
        {"transparent", GpBrush(0x00000000u), false},
        {"transparent white", GpBrush(0x00FFFFFFu), false},
        {"nearly transparent", GpBrush(0x01000000u), true},
        {"opaque", GpBrush(kBlack), true},
        {"gradient from transparent", GpBrush({0, 0}, {10, 0}, 0x00000000u, kBlack), true},
    };
    for (const Case &c : cases) {
        Canvas canvas;
        canvas.g->setPageUnit(UnitPixel);
        GpPath p;
        p.addRectangle({0, 0, 20, 20});
        canvas.g->fillPath(c.Brush, p);
        EXPECT_EQ(canvas.inkInRow(10) > 0, c.bInk) << c.Name;
    }
}

TEST(GpGraphics, HairlineIsOnePixelAtAnyZoom)
{
    for (float zoom : {1.0f, 4.0f}) {
        Canvas c;
        c.g->setPageUnit(UnitMillimeter);
        c.g->scaleTransform(zoom, zoom);
        // x = 2 mm / zoom is device pixel 7.56, y likewise.
        c.g->drawLine(GpPen(kBlack, -1.0f), {2.0f / zoom, 0}, {2.0f / zoom, 10.0f / zoom});
        c.g->drawLine(GpPen(kBlack, -1.0f), {0, 2.0f / zoom}, {10.0f / zoom, 2.0f / zoom});
        SCOPED_TRACE(zoom);
        // Row 20 meets only the upright line and column 20 only the level one, because the two
        // cross near pixel (7, 7) and each is about 38 pixels long. A pen that grew with the zoom
        // would give more than one pixel at zoom 4.
        EXPECT_EQ(c.inkInRow(20), 1);
        EXPECT_EQ(c.inkInColumn(20), 1);
    }
}

TEST(GpGraphics, PenDefaultsAreFlatCapsAndMiterJoins)
{
    GpPen pen(kBlack, 4.0f);
    EXPECT_EQ(pen.getStartCap(), LineCapFlat);
    EXPECT_EQ(pen.getLineJoin(), LineJoinMiter);
    EXPECT_EQ(pen.getMiterLimit(), 10.0f);
    Canvas c;
    c.g->setPageUnit(UnitPixel);
    // Four pixels centred on y = 20 fill rows 18 to 21, so the width comes out even, with no
    // half-covered rows.
    c.g->drawLine(pen, {10, 20}, {30, 20});
    EXPECT_EQ(c.inkInRow(20), 20); // no cap beyond x = 10 and x = 30
    EXPECT_EQ(c.inkInColumn(20), 4);
}

TEST(GpGraphics, ReferenceDpiIs96OnEveryDevice)
{
    Canvas print(10, 10, 600.0f);
    EXPECT_EQ(print.g->getDpiX(), 600.0f);
    EXPECT_EQ(print.g->referenceDpi(), 96.0f);
    QImage img(10, 10, QImage::Format_ARGB32);
    QPainter painter(&img);
    EXPECT_EQ(GpGraphics::forPainter(&painter, 1200, 1200)->referenceDpi(), 96.0f);
    EXPECT_EQ(GpGraphics::measuringOnly()->referenceDpi(), 96.0f);

    // A pattern in pen widths gives the same millimetres on screen and on paper.
    for (float dpi : {96.0f, 600.0f}) {
        // The width stays 40/96 inch, or 10.6 mm, at both resolutions (40 and 250 pixels), enough
        // for the 10 mm line. The height is just over 1 mm, enough for the 0.5 mm pen.
        Canvas c(int(40 * dpi / 96), int(dpi / 25.4f) + 1, dpi);
        c.g->setPageUnit(UnitMillimeter);
        GpPen pen(kBlack, 0.5f);
        // 1 mm on, 1 mm off scaled by the reference resolution, as the dashed helpers do.
        const float a = c.g->referenceDpi() / 25.4f;
        pen.setDashPattern({a, a});
        c.g->drawLine(pen, {0, 0.25f}, {10, 0.25f});
        const int row = int(0.25f * dpi / 25.4f);
        SCOPED_TRACE(dpi);
        // Dashes of 3.78 pen widths (1.89 mm) and gaps alike: three dashes, 5.67 mm of ink.
        EXPECT_NEAR(c.inkInRow(row) * 25.4 / dpi, 5.67, 0.3);
    }
}

TEST(GpGraphics, ClipStaysOnTheDevice)
{
    Canvas c;
    c.g->setPageUnit(UnitPixel);
    c.g->setClip(TGPRectF(0, 0, 10, 40));
    c.g->translateTransform(5, 0); // the clip does not move with it
    c.g->fillRectangle(GpBrush(kBlack), {0, 0, 40, 40});
    EXPECT_EQ(c.inkInRow(5), 5); // x 5..9
    // The bounds are given in world coordinates: device x = 0 is world x = -5 after the shift by
    // 5.
    EXPECT_NEAR(c.g->getClipBounds().X, -5, 1e-4);
    c.g->resetClip();
    EXPECT_EQ(c.g->getClipBounds().Width, 40.0f);
}

TEST(GpGraphics, DrawImageUsesTheImageResolution)
{
    IGPBitmap img = GpBitmap::create(10, 10);
    img->image().fill(0xFF000000);
    img->setResolution(192, 192); // half an inch per 96 pixels: 5 pixels on screen
    Canvas c;
    c.g->setPageUnit(UnitMillimeter);
    EXPECT_NEAR(c.g->imageNaturalSize(*img).Width, 10 / 192.0 * 25.4, 1e-4);
    c.g->drawImage(*img, 0, 0);
    EXPECT_EQ(c.inkInRow(2), 5);
    EXPECT_EQ(c.inkInColumn(2), 5);
}

TEST(GpGraphics, DetachedGraphicsKeepsItsStateAndStopsDrawing)
{
    Canvas c;
    c.g->setPageUnit(UnitMillimeter);
    // The painter is let go while the graphics lives on; later drawing calls must leave the bitmap
    // alone, and the page unit must survive.
    c.g->detachPainter();
    EXPECT_TRUE(c.g->isMeasuringOnly());
    EXPECT_EQ(c.g->getPageUnit(), UnitMillimeter);
    c.g->fillRectangle(GpBrush(kBlack), {0, 0, 10, 10});
    EXPECT_EQ(c.bmp->getPixel(1, 1), kWhite);
}

TEST(GpBitmap, NewBitmapsAre32BitArgbAt96Dpi)
{
    IGPBitmap b = GpBitmap::create(3, 2);
    EXPECT_EQ(b->image().format(), QImage::Format_ARGB32);
    EXPECT_EQ(b->getPixelFormat(), PixelFormat32bppARGB);
    EXPECT_EQ(b->getHorizontalResolution(), 96.0f);
    EXPECT_EQ(b->getPixel(0, 0), 0u);
    b->setPixel(2, 1, 0x80336699);
    // The value must come back bit for bit at half alpha, so colours are stored unmultiplied;
    // premultiplied storage would round them.
    EXPECT_EQ(b->scanLine32(1)[2], 0x80336699u);
    EXPECT_EQ(b->getPixel(2, 1), 0x80336699u);
    EXPECT_EQ(b->getPixel(3, 1), 0u); // outside
    b->setPixel(-1, 0, kBlack);
    EXPECT_EQ(b->scanLine32(2), nullptr);

    IGPBitmap rgb = GpBitmap::fromImage(QImage(4, 4, QImage::Format_RGB888));
    EXPECT_EQ(rgb->getPixelFormat(), PixelFormat24bppRGB);
    EXPECT_EQ(rgb->scanLine32(0), nullptr);
    EXPECT_EQ(rgb->cloneAs32bppARGB()->getPixelFormat(), PixelFormat32bppARGB);
    // Qt cannot paint on an indexed image, so no graphics is handed out for one.
    EXPECT_FALSE(GpGraphics::forImage(GpBitmap::fromImage(QImage(4, 4, QImage::Format_Indexed8))));
}

TEST(GpBitmap, FilesKeepTheirResolution)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(GpBitmap::fromFile(dir.filePath("missing.png")), nullptr);
    for (float dpi : {96.0f, 300.0f, 72.0f}) {
        IGPBitmap b = GpBitmap::create(2, 2);
        b->setResolution(dpi, dpi);
        const QString f = dir.filePath("b.png");
        ASSERT_TRUE(b->save(f, "PNG"));
        IGPBitmap r = GpBitmap::fromFile(f);
        ASSERT_TRUE(r);
        // PNG stores whole pixels per metre, so 96 dpi is written as 3780 and reads as 96.012. The
        // comparison is exact, which means the rounding has to be undone on the way. Each round
        // overwrites the same file, so an old resolution would show up as well.
        EXPECT_EQ(r->getHorizontalResolution(), dpi);
        EXPECT_EQ(r->getVerticalResolution(), dpi);
    }
}

} // namespace
