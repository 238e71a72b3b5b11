/*
 * Tests the conversion of an image to a 32-bit ARGB bitmap and the rewriting of a bitmap's alpha
 * channel. The alpha change works on the bitmap passed in, so TwoPixels builds a fresh pair of
 * opaque pixels wherever a step needs known starting values. Both functions are also given null,
 * which must yield no bitmap or false.
 */
#include "core/MyUtils.GDIPlus.Image.h"

#include <gtest/gtest.h>

#include <QImage>

#include <limits>

namespace {

IGPBitmap TwoPixels()
{
    IGPBitmap b = GpBitmap::create(2, 1);
    b->setPixel(0, 0, 0xFFFFFFFF); // white
    b->setPixel(1, 0, 0xFF102030);
    return b;
}

TEST(GDIPlusImage, ConvertToBmp32KeepsSizeAndPixels)
{
    IGPBitmap none;
    TQvGDIPlusImage::ConvertToBmp32(nullptr, none);
    EXPECT_FALSE(none);

    QImage rgb(10, 20, QImage::Format_RGB888);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x)
            rgb.setPixel(x, y, qRgb(x * 20, y * 10, 7));
    const IGPImage image = GpBitmap::fromImage(rgb);
    IGPBitmap converted;
    TQvGDIPlusImage::ConvertToBmp32(image, converted);
    ASSERT_TRUE(converted);
    EXPECT_NE(converted, image);
    EXPECT_EQ(converted->getPixelFormat(), PixelFormat32bppARGB);
    EXPECT_EQ(converted->getWidth(), 10);
    EXPECT_EQ(converted->getHeight(), 20);
    // The corner pixel holds red 9 x 20 = 180 and green 19 x 10 = 190, so exchanged axes or
    // channels would show.
    EXPECT_EQ(converted->getPixel(9, 19), 0xFF000000u | qRgb(180, 190, 7));
    EXPECT_EQ(converted->getPixel(3, 4), 0xFF000000u | qRgb(60, 40, 7));
}

TEST(GDIPlusImage, TransparencyRoundsHalfToEvenAndSparesTheTransparentColour)
{
    IGPBitmap b = TwoPixels();
    ASSERT_TRUE(TQvGDIPlusImage::SetGpBitmapTransparency(b, false, 0x00FFFFFF, 0.5f));
    EXPECT_EQ(b->getPixel(0, 0), 0x80FFFFFFu); // 127.5 -> 128
    EXPECT_EQ(b->getPixel(1, 0), 0x80102030u);

    b = TwoPixels();
    ASSERT_TRUE(TQvGDIPlusImage::SetGpBitmapTransparency(b, true, 0x00FFFFFF, 0.5f));
    // Just the alpha byte is compared, which leaves the colour bytes of a matching pixel open.
    EXPECT_EQ(b->getPixel(0, 0) >> 24, 0u);
    EXPECT_EQ(b->getPixel(1, 0), 0x80102030u);

    // The transparent colour is a Windows colour (red in the low byte).
    b = TwoPixels();
    // Read that way, 0x00302010 is red 0x10, green 0x20 and blue 0x30, the second pixel's colour.
    ASSERT_TRUE(TQvGDIPlusImage::SetGpBitmapTransparency(b, true, 0x00302010, 1.0f));
    EXPECT_EQ(b->getPixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(b->getPixel(1, 0) >> 24, 0u);

    // Out-of-range transparencies stay within one byte.
    b = TwoPixels();
    ASSERT_TRUE(TQvGDIPlusImage::SetGpBitmapTransparency(b, false, 0, 7.0f));
    EXPECT_EQ(b->getPixel(1, 0), 0xFF102030u);
    ASSERT_TRUE(TQvGDIPlusImage::SetGpBitmapTransparency(b, false, 0, -1.0f));
    EXPECT_EQ(b->getPixel(1, 0), 0x00102030u);
    // The step before left alpha 0, so 0xFF here shows that the alpha is replaced, not multiplied,
    // and that NaN ends up opaque.
    ASSERT_TRUE(TQvGDIPlusImage::SetGpBitmapTransparency(b, false, 0, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(b->getPixel(1, 0), 0xFF102030u);
}

TEST(GDIPlusImage, OnlyArgbBitmapsAreChanged)
{
    QImage rgb(2, 2, QImage::Format_RGB888);
    rgb.fill(Qt::white);
    const IGPBitmap b = GpBitmap::fromImage(rgb);
    EXPECT_FALSE(TQvGDIPlusImage::SetGpBitmapTransparency(b, false, 0, 0.5f));
    EXPECT_EQ(b->image().format(), QImage::Format_RGB888);
    EXPECT_EQ(b->getPixel(0, 0), 0xFFFFFFFFu);
    EXPECT_FALSE(TQvGDIPlusImage::SetGpBitmapTransparency(nullptr, false, 0, 0.5f));
}

} // namespace
