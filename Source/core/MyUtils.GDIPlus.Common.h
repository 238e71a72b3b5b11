// Colours between GDI+ and the class library, hexadecimal and HSL texts, length units,
// and the shaded gradient fill.
#pragma once

#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpTypes.h"

#include <QString>

#include <cstdint>

// The reference point of a measured text's box: its left edge, centre or right edge
// combined with its top, vertical centre, bottom, first baseline or descent line.
enum TTextRectPos : uint8_t {
    rpLeftTop,
    rpMiddleTop,
    rpRightTop,
    rpLeftMiddle,
    rpMiddleMiddle,
    rpRightMiddle,
    rpLeftBottom,
    rpMiddleBottom,
    rpRightBottom,
    rpLeftBaseline,
    rpMiddleBaseline,
    rpRightBaseline,
    rpLeftDescent,
    rpMiddleDescent,
    rpRightDescent,
};
constexpr int TTextRectPos_Count = 15;

struct TQvGDIPlusCommon
{
    static TColor GPColorToVCLColor(TGPColor AGPColor);
    static TGPColor VCLColorToGPColor(TColor AVCLColor);

    // "ARGB=$AARRGGBB", "AARRGGBB", "RGB=$RRGGBB" or "RRGGBB", upper-case digits.
    static QString GPColorToHexStr(TGPColor AGPColor, bool bWithAlpha, bool bWithRGBEqual);
    // Hexadecimal digits only; a value without alpha (below 0x1000000) becomes opaque;
    // anything that does not read gives opaque black.
    static TGPColor HexStrToGPColor(const QString &AStr);
    // "HSL=hhh,sss,lll".
    static QString GPColorToHSLStr(TGPColor AGPColor);

    // The Windows colour dialog's integer scheme: hue, saturation and luminance 0..240.
    static void RGB2HSL(int32_t r, int32_t g, int32_t b, int32_t &h, int32_t &s, int32_t &l);
    static void HSL2RGB(int32_t h, int32_t s, int32_t l, int32_t &r, int32_t &g, int32_t &b);
    static int32_t HUE2RGB(int32_t n1, int32_t n2, int32_t hue);

    static float MillimeterToPoint(float Value_mm);
    static float PointToMillimeter(float Value_Point);
    // Factor from a length in OldUnit to NewUnit among pixel, point and millimetre;
    // every other pair gives 1, as does a pixel conversion at a non-positive DPI.
    static float GetUnitConverRatio(TGPUnit OldUnit, TGPUnit NewUnit, float DPI);

    // Light at the top edge, dark at the bottom edge; nothing without graphics or area.
    static void FillRectWithGradient(const IGPGraphics &g, const TGPRectF &Bounds, TGPColor Color);
};
