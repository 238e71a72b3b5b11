/*
 * Converts colours between packed ARGB, the red-lowest TColor layout, hex text and HSL, converts
 * lengths between drawing units, and fills a rectangle with a vertical gradient. The HSL code is
 * integer arithmetic on a 0 to 240 scale, with halves added before most divisions to round. The
 * gradient ties the parts together: it takes a colour to HSL, shifts the lightness up and down,
 * and converts both results back for the brush. Nothing here keeps state between calls.
 */
#include "core/MyUtils.GDIPlus.Common.h"

#include <algorithm>

namespace {

// Hue, saturation and lightness share this range, so a sixth of the hue circle is 40 and a third
// is 80.
constexpr int64_t kHlsMax = 240;
constexpr int64_t kRgbMax = 255;
// The hue reported for greys, 160. HSL2RGB ignores hue when saturation is 0, so it has no effect
// on the way back.
constexpr int64_t kHueUndefined = kHlsMax * 2 / 3;

QString hexDigits(uint32_t value, int width)
{
    return QString::number(value, 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

// The sign is turned in 64 bits because INT32_MIN has no positive counterpart in 32. As an
// example, -5 becomes "-005".
QString threeDigits(int32_t v)
{
    // "%.3d": at least three digits, the sign before them.
    const QString digits = QString::number(v < 0 ? -int64_t(v) : int64_t(v)).rightJustified(3, QLatin1Char('0'));
    return v < 0 ? QLatin1Char('-') + digits : digits;
}

int32_t clampToInt32(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

TColor TQvGDIPlusCommon::GPColorToVCLColor(TGPColor AGPColor)
{
    // Alpha is dropped and red and blue trade places: 0xFF102030 becomes 0x00302010.
    return TColor(ColorRed(AGPColor)) | (TColor(ColorGreen(AGPColor)) << 8) | (TColor(ColorBlue(AGPColor)) << 16);
}

TGPColor TQvGDIPlusCommon::VCLColorToGPColor(TColor AVCLColor)
{
    // The result is always opaque, and the top byte of AVCLColor is ignored.
    return MakeColor(255, uint8_t(AVCLColor), uint8_t(AVCLColor >> 8), uint8_t(AVCLColor >> 16));
}

QString TQvGDIPlusCommon::GPColorToHexStr(TGPColor AGPColor, bool bWithAlpha, bool bWithRGBEqual)
{
    if (bWithAlpha)
        return (bWithRGBEqual ? QStringLiteral("ARGB=$") : QString()) + hexDigits(AGPColor, 8);
    return (bWithRGBEqual ? QStringLiteral("RGB=$") : QString()) + hexDigits(AGPColor & 0xFFFFFFu, 6);
}

// Accepts bare hex digits in either case. Empty text, any other character or a value beyond 32
// bits gives opaque black, and so does text that carries the "RGB=$" prefix.
TGPColor TQvGDIPlusCommon::HexStrToGPColor(const QString &AStr)
{
    constexpr TGPColor kBlack = 0xFF000000u;
    if (AStr.isEmpty())
        return kBlack;
    uint64_t value = 0;
    for (QChar c : AStr) {
        const char16_t u = c.unicode();
        int digit;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else
            return kBlack;
        value = value * 16 + uint64_t(digit);
        // Tested after each digit, so value can't overflow however long the text is.
        if (value > 0xFFFFFFFFu)
            return kBlack;
    }
    // A value with an empty top byte is made opaque: "FF0000" gives 0xFFFF0000. The value decides
    // and not the number of digits, so "00FF0000" gives the same.
    if (value < 0x1000000u)
        value |= 0xFF000000u;
    return TGPColor(value);
}

QString TQvGDIPlusCommon::GPColorToHSLStr(TGPColor AGPColor)
{
    int32_t h, s, l;
    RGB2HSL(ColorRed(AGPColor), ColorGreen(AGPColor), ColorBlue(AGPColor), h, s, l);
    return QStringLiteral("HSL=") + threeDigits(h) + QLatin1Char(',') + threeDigits(s) + QLatin1Char(',') + threeDigits(l);
}

void TQvGDIPlusCommon::RGB2HSL(int32_t r, int32_t g, int32_t b, int32_t &h, int32_t &s, int32_t &l)
{
    // Worked in 64 bits so that channels far outside 0..255 don't overflow; the results are
    // clamped at the end.
    const int64_t R = r, G = g, B = b;
    const int64_t cMax = std::max({R, G, B});
    const int64_t cMin = std::min({R, G, B});
    // Rounded mean of the extremes on the 240 scale. Pure red has 255 and 0, so (61200 + 255) /
    // 510 gives 120.
    const int64_t L = ((cMax + cMin) * kHlsMax + kRgbMax) / (2 * kRgbMax);
    int64_t H, S;
    if (cMax == cMin) {
        S = 0;
        H = kHueUndefined;
    } else {
        const int64_t sum = cMax + cMin, diff = cMax - cMin;
        const int64_t sDen = (L <= kHlsMax / 2) ? sum : (2 * kRgbMax - sum);
        // Channels outside 0..255 can make the denominator vanish.
        S = sDen != 0 ? (diff * kHlsMax + sDen / 2) / sDen : 0;
        // How far each channel lies below the largest, from 0 to 40. The largest channel picks the
        // base hue, 0, 80 or 160, and the other two shift it by up to 40 either way.
        const int64_t Rd = ((cMax - R) * (kHlsMax / 6) + diff / 2) / diff;
        const int64_t Gd = ((cMax - G) * (kHlsMax / 6) + diff / 2) / diff;
        const int64_t Bd = ((cMax - B) * (kHlsMax / 6) + diff / 2) / diff;
        if (R == cMax)
            H = Bd - Gd;
        else if (G == cMax)
            H = kHlsMax / 3 + Rd - Bd;
        else
            H = 2 * kHlsMax / 3 + Gd - Rd;
        // Hues just below red come out negative: (255, 0, 128) gives 20 - 40 = -20, which wraps to
        // 220.
        if (H < 0)
            H += kHlsMax;
        if (H > kHlsMax)
            H -= kHlsMax;
    }
    h = clampToInt32(H);
    s = clampToInt32(S);
    l = clampToInt32(L);
}

// One channel as a function of hue: it rises from n1 to n2 over 0..40, stays at n2 up to 120,
// falls back by 160 and is n1 beyond. One turn of wrapping is enough, as a hue of 0..240 shifted
// by 80 stays within -80..320.
int32_t TQvGDIPlusCommon::HUE2RGB(int32_t n1, int32_t n2, int32_t hue)
{
    int64_t H = hue;
    if (H < 0)
        H += kHlsMax;
    if (H > kHlsMax)
        H -= kHlsMax;
    const int64_t N1 = n1, N2 = n2;
    if (H < kHlsMax / 6)
        return clampToInt32(N1 + ((N2 - N1) * H + kHlsMax / 12) / (kHlsMax / 6));
    if (H < kHlsMax / 2)
        return n2;
    if (H < kHlsMax * 2 / 3)
        return clampToInt32(N1 + ((N2 - N1) * (kHlsMax * 2 / 3 - H) + kHlsMax / 12) / (kHlsMax / 6));
    return n1;
}

void TQvGDIPlusCommon::HSL2RGB(int32_t h, int32_t s, int32_t l, int32_t &r, int32_t &g, int32_t &b)
{
    const int64_t H = h, S = s, L = l;
    if (S == 0) {
        r = g = b = clampToInt32(L * kRgbMax / kHlsMax);
        return;
    }
    const int64_t n2 = (L <= kHlsMax / 2) ? (L * (kHlsMax + S) + kHlsMax / 2) / kHlsMax
                                           : L + S - (L * S + kHlsMax / 2) / kHlsMax;
    // n1 and n2 are the lowest and highest channel levels, with the lightness midway. Hue 0,
    // saturation 240 and lightness 120 give 0 and 240, and the channels come out as 255, 0, 0.
    const int64_t n1 = 2 * L - n2;
    const int32_t N1 = clampToInt32(n1), N2 = clampToInt32(n2);
    auto channel = [&](int64_t hue) {
        return clampToInt32((int64_t(HUE2RGB(N1, N2, clampToInt32(hue))) * kRgbMax + kHlsMax / 2) / kHlsMax);
    };
    r = channel(H + kHlsMax / 3);
    g = channel(H);
    b = channel(H - kHlsMax / 3);
}

float TQvGDIPlusCommon::MillimeterToPoint(float Value_mm)
{
    return Value_mm / 25.4f * 72.0f;
}

float TQvGDIPlusCommon::PointToMillimeter(float Value_Point)
{
    return Value_Point / 72.0f * 25.4f;
}

// The factor to multiply a length in OldUnit by. DPI matters only when one side is pixels: pixels
// to points at 96 DPI gives 0.75. A DPI that isn't positive, equal units and unlisted units give
// 1.
float TQvGDIPlusCommon::GetUnitConverRatio(TGPUnit OldUnit, TGPUnit NewUnit, float DPI)
{
    const bool dpiOk = DPI > 0.0f;
    switch (OldUnit) {
    case UnitPixel:
        if (NewUnit == UnitPoint)
            return dpiOk ? 72.0f / DPI : 1.0f;
        if (NewUnit == UnitMillimeter)
            return dpiOk ? 25.4f / DPI : 1.0f;
        return 1.0f;
    case UnitPoint:
        if (NewUnit == UnitPixel)
            return dpiOk ? DPI / 72.0f : 1.0f;
        if (NewUnit == UnitMillimeter)
            return 0.35277778f;
        return 1.0f;
    case UnitMillimeter:
        if (NewUnit == UnitPixel)
            return dpiOk ? DPI / 25.4f : 1.0f;
        if (NewUnit == UnitPoint)
            return 2.8346457f;
        return 1.0f;
    default:
        return 1.0f;
    }
}

void TQvGDIPlusCommon::FillRectWithGradient(const IGPGraphics &g, const TGPRectF &Bounds, TGPColor Color)
{
    // A gradient needs two distinct points, and an empty rectangle shows nothing.
    if (!g || !(Bounds.Width > 0.0f) || !(Bounds.Height > 0.0f))
        return;
    int32_t h, s, l;
    RGB2HSL(ColorRed(Color), ColorGreen(Color), ColorBlue(Color), h, s, l);
    int32_t r, gr, b;
    // The clamp keeps the channels within a byte: on a grey, a lightness of 250 would give 265 and
    // wrap to 9. Color's own alpha isn't used; both ends are opaque.
    HSL2RGB(h, s, std::clamp(l + 10, 0, 240), r, gr, b);
    const TGPColor light = MakeColor(255, uint8_t(r), uint8_t(gr), uint8_t(b));
    HSL2RGB(h, s, std::clamp(l - 20, 0, 240), r, gr, b);
    const TGPColor dark = MakeColor(255, uint8_t(r), uint8_t(gr), uint8_t(b));
    // Light at the top edge, dark at the bottom.
    const GpBrush brush({Bounds.X, Bounds.Y}, {Bounds.X, Bounds.Y + Bounds.Height}, light, dark);
    g->fillRectangle(brush, Bounds);
}
