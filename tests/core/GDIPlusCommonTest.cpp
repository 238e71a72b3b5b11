/*
 * Checks colour text, HSL and colour-order conversions, unit ratios and the gradient fill. The
 * conversions are compared with fixed values. The gradient test draws into a small bitmap and
 * reads pixels back, taking its expected colours from the same HSL routines that an earlier test
 * pins down.
 */
#include "core/MyUtils.GDIPlus.Common.h"

#include <gtest/gtest.h>

namespace {

TEST(GDIPlusCommon, HexTexts)
{
    EXPECT_EQ(TQvGDIPlusCommon::GPColorToHexStr(0xFF336699, true, true), "ARGB=$FF336699");
    EXPECT_EQ(TQvGDIPlusCommon::GPColorToHexStr(0xFF336699, true, false), "FF336699");
    EXPECT_EQ(TQvGDIPlusCommon::GPColorToHexStr(0xFF336699, false, true), "RGB=$336699");
    EXPECT_EQ(TQvGDIPlusCommon::GPColorToHexStr(0xFF336699, false, false), "336699");
    EXPECT_EQ(TQvGDIPlusCommon::GPColorToHexStr(0x0000000A, true, false), "0000000A");

    // Digits are read as one 32-bit number, and a zero alpha byte becomes FF: 00336699 gives
    // FF336699. Text that is not plain hex or exceeds 32 bits gives opaque black. Ten digits still
    // pass when the leading ones are zero.
    const std::pair<const char *, TGPColor> reads[] = {
        {"336699", 0xFF336699},   {"80336699", 0x80336699}, {"00336699", 0xFF336699},
        {"zz", 0xFF000000},       {"", 0xFF000000},         {"0", 0xFF000000},
        {"abcdef", 0xFFABCDEF},   {"123456789", 0xFF000000}, // beyond 32 bits
        {"0080336699", 0x80336699}, {" 336699", 0xFF000000}, {"-1", 0xFF000000},
    };
    for (auto [text, color] : reads)
        EXPECT_EQ(TQvGDIPlusCommon::HexStrToGPColor(QString::fromLatin1(text)), color) << text;
}

TEST(GDIPlusCommon, HslFollowsTheColourDialogScheme)
{
    struct Case
    {
        int r, g, b, h, s, l;
        // -1 means that the input colour itself must come back.
        int back; // grey level HSL2RGB gives back for the greys
    };
    // The integer scheme is lossy: grey 128 comes back as 127.
    const Case cases[] = {
        {255, 0, 0, 0, 240, 120, -1},   {128, 128, 128, 160, 0, 120, 127}, {0, 255, 0, 80, 240, 120, -1},
        {0, 0, 255, 160, 240, 120, -1}, {255, 255, 255, 160, 0, 240, 255}, {0, 0, 0, 160, 0, 0, 0},
    };
    for (const Case &c : cases) {
        int32_t h, s, l;
        TQvGDIPlusCommon::RGB2HSL(c.r, c.g, c.b, h, s, l);
        EXPECT_EQ(h, c.h) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(s, c.s);
        EXPECT_EQ(l, c.l);
        int32_t r, g, b;
        TQvGDIPlusCommon::HSL2RGB(c.h, c.s, c.l, r, g, b);
        // Grey 128 has l = 120, and 120 * 255 / 240 = 127.5 is cut to 127.
        EXPECT_EQ(r, c.back < 0 ? c.r : c.back);
        EXPECT_EQ(g, c.back < 0 ? c.g : c.back);
        EXPECT_EQ(b, c.back < 0 ? c.b : c.back);
    }
    EXPECT_EQ(TQvGDIPlusCommon::GPColorToHSLStr(0xFFFF0000), "HSL=000,240,120");
    EXPECT_EQ(TQvGDIPlusCommon::GPColorToHSLStr(0xFF808080), "HSL=160,000,120");
    // Hue wraps once into 0..240.
    EXPECT_EQ(TQvGDIPlusCommon::HUE2RGB(0, 240, -200), TQvGDIPlusCommon::HUE2RGB(0, 240, 40));
    // Values far outside the scale do not overflow.
    int32_t r, g, b;
    // Nothing is compared: this call and the one below only have to get through the extreme
    // inputs.
    TQvGDIPlusCommon::HSL2RGB(INT32_MAX, INT32_MAX, INT32_MAX, r, g, b);
    int32_t h, s, l;
    TQvGDIPlusCommon::RGB2HSL(INT32_MAX, INT32_MIN, 0, h, s, l);
}

TEST(GDIPlusCommon, ColourConversionsAndLengths)
{
    // The VCL value keeps red in the low byte, so red and blue swap places; alpha becomes FF one
    // way and is dropped the other.
    EXPECT_EQ(TQvGDIPlusCommon::VCLColorToGPColor(0x000000FF), 0xFFFF0000u);
    EXPECT_EQ(TQvGDIPlusCommon::VCLColorToGPColor(0x00332211), 0xFF112233u);
    EXPECT_EQ(TQvGDIPlusCommon::GPColorToVCLColor(0x80112233), 0x00332211u);
    EXPECT_FLOAT_EQ(TQvGDIPlusCommon::MillimeterToPoint(25.4f), 72.0f);
    EXPECT_FLOAT_EQ(TQvGDIPlusCommon::PointToMillimeter(72.0f), 25.4f);

    struct Case
    {
        TGPUnit from, to;
        float ratio;
    };
    // At 96 dpi a millimetre is 96 / 25.4 = 3.78 pixels and a pixel 72 / 96 = 0.75 points. The
    // pairs here with inch, display or document units get the ratio 1.
    const Case cases[] = {
        {UnitMillimeter, UnitPixel, 3.7795277f}, {UnitInch, UnitPixel, 1.0f},
        {UnitPixel, UnitMillimeter, 25.4f / 96}, {UnitPixel, UnitPoint, 0.75f},
        {UnitPoint, UnitPixel, 96.0f / 72},      {UnitPoint, UnitMillimeter, 0.35277778f},
        {UnitMillimeter, UnitPoint, 2.8346457f}, {UnitPixel, UnitPixel, 1.0f},
        {UnitDisplay, UnitPixel, 1.0f},          {UnitMillimeter, UnitDocument, 1.0f},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(TQvGDIPlusCommon::GetUnitConverRatio(c.from, c.to, 96.0f), c.ratio, 1e-6f)
            << int(c.from) << "->" << int(c.to);
    // A resolution of 0 would mean a division by zero here, so the ratio falls back to 1.
    EXPECT_EQ(TQvGDIPlusCommon::GetUnitConverRatio(UnitPixel, UnitMillimeter, 0.0f), 1.0f);
}

TEST(GDIPlusCommon, GradientRunsFromLightAtTheTopToDarkAtTheBottom)
{
    IGPBitmap bmp = GpBitmap::create(10, 30);
    IGPGraphics g = GpGraphics::forImage(bmp);
    g->clear(0xFFFFFFFF);
    g->setPageUnit(UnitPixel);
    const TGPColor color = 0xFF4080C0;
    // The rectangle covers rows 5 to 24, so rows 4 and 25 must stay white.
    TQvGDIPlusCommon::FillRectWithGradient(g, {0, 5, 10, 20}, color);
    int32_t h, s, l, r, gr, b;
    TQvGDIPlusCommon::RGB2HSL(0x40, 0x80, 0xC0, h, s, l);
    // The top is 10 lightness steps above the colour and the bottom 20 below: l = 120 gives 130
    // and 100. The tolerance of 4 allows for pixel centres lying just inside the ends.
    TQvGDIPlusCommon::HSL2RGB(h, s, l + 10, r, gr, b);
    const TGPColor top = bmp->getPixel(5, 5);
    EXPECT_NEAR(ColorRed(top), r, 4);
    EXPECT_NEAR(ColorBlue(top), b, 4);
    TQvGDIPlusCommon::HSL2RGB(h, s, l - 20, r, gr, b);
    const TGPColor bottom = bmp->getPixel(5, 24);
    EXPECT_NEAR(ColorRed(bottom), r, 4);
    EXPECT_NEAR(ColorBlue(bottom), b, 4);
    EXPECT_EQ(bmp->getPixel(5, 4), 0xFFFFFFFFu);
    EXPECT_EQ(bmp->getPixel(5, 25), 0xFFFFFFFFu);

    TQvGDIPlusCommon::FillRectWithGradient(g, {0, 0, 10, 0}, color); // no area: nothing
    TQvGDIPlusCommon::FillRectWithGradient(nullptr, {0, 0, 10, 10}, color);
    EXPECT_EQ(bmp->getPixel(5, 0), 0xFFFFFFFFu);
}

TEST(GDIPlusCommon, TextRectPosHasItsFifteenValuesInOrder)
{
    // These numbers shift if a value is inserted ahead of them.
    EXPECT_EQ(int(rpLeftTop), 0);
    EXPECT_EQ(int(rpLeftBaseline), 9);
    EXPECT_EQ(int(rpRightDescent), 14);
    EXPECT_EQ(TTextRectPos_Count, 15);
}

} // namespace
