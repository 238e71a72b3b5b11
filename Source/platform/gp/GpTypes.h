// Value types of the drawing layer. They keep GDI+'s names and single precision so
// that geometry code reads the same on every device; conversion to Qt happens only
// at the layer's edge.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <algorithm>
#include <cstdint>

namespace plat::gp {

// Equality compares the floats exactly, without a tolerance, so points reached by different
// arithmetic may differ in the last bit.
struct TGPPointF
{
    float X = 0.0f;
    float Y = 0.0f;

    constexpr TGPPointF() = default;
    constexpr TGPPointF(float x, float y) : X(x), Y(y) {}

    friend constexpr bool operator==(const TGPPointF &a, const TGPPointF &b) { return a.X == b.X && a.Y == b.Y; }
    friend constexpr TGPPointF operator+(const TGPPointF &a, const TGPPointF &b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr TGPPointF operator-(const TGPPointF &a, const TGPPointF &b) { return {a.X - b.X, a.Y - b.Y}; }

    QPointF toQt() const { return QPointF(double(X), double(Y)); }
    // Narrows double to float, so a trip from Qt and back can lose digits.
    static TGPPointF fromQt(const QPointF &p) { return {float(p.x()), float(p.y())}; }
};

// Negative sizes are stored as given, and equality is exact as for points.
struct TGPSizeF
{
    float Width = 0.0f;
    float Height = 0.0f;

    constexpr TGPSizeF() = default;
    constexpr TGPSizeF(float w, float h) : Width(w), Height(h) {}

    friend constexpr bool operator==(const TGPSizeF &a, const TGPSizeF &b)
    {
        return a.Width == b.Width && a.Height == b.Height;
    }
    QSizeF toQt() const { return QSizeF(double(Width), double(Height)); }
};

// GDI+ RectF: a corner and a size; a rectangle with a non-positive width or height is
// "empty" for GDI+'s set operations.
struct TGPRectF
{
    float X = 0.0f;
    float Y = 0.0f;
    // Nothing keeps the size positive; Inflate and Intersect can leave it negative.
    float Width = 0.0f;
    float Height = 0.0f;

    constexpr TGPRectF() = default;
    constexpr TGPRectF(float x, float y, float w, float h) : X(x), Y(y), Width(w), Height(h) {}
    constexpr TGPRectF(const TGPPointF &pt, const TGPSizeF &sz) : X(pt.X), Y(pt.Y), Width(sz.Width), Height(sz.Height) {}

    constexpr float GetLeft() const { return X; }
    constexpr float GetTop() const { return Y; }
    // Right and bottom are computed from corner and size, so changing X or Y alone moves them too.
    constexpr float GetRight() const { return X + Width; }
    constexpr float GetBottom() const { return Y + Height; }
    constexpr TGPPointF GetLocation() const { return {X, Y}; }
    constexpr TGPSizeF GetSize() const { return {Width, Height}; }
    // One flat side is enough: a rectangle 10 wide and 0 high counts as empty.
    constexpr bool IsEmptyArea() const { return Width <= 0.0f || Height <= 0.0f; }

    constexpr bool Contains(float x, float y) const
    {
        // Left and top edges belong to the rectangle, right and bottom do not. With X 0 and Width
        // 10, x = 0 is inside and x = 10 is not, so a point on a shared edge falls in just one of
        // two neighbours.
        return x >= X && x < X + Width && y >= Y && y < Y + Height;
    }
    constexpr bool Contains(const TGPPointF &pt) const { return Contains(pt.X, pt.Y); }

    constexpr void Offset(float dx, float dy) { X += dx; Y += dy; }
    // Grows on both sides, hence the doubled size: {10, 10, 20, 20} inflated by (2, 3) becomes {8,
    // 7, 24, 26}. Negative amounts shrink it and may push the size below zero.
    constexpr void Inflate(float dx, float dy) { X -= dx; Y -= dy; Width += 2 * dx; Height += 2 * dy; }

    // GDI+ RectF::Intersect: false (and this rectangle left as the empty overlap) when
    // they do not overlap.
    bool Intersect(const TGPRectF &r)
    {
        // All four edges are worked out before any field is written, since GetRight and GetBottom
        // depend on X and Y. {0, 0, 10, 10} with {5, 5, 10, 10} leaves {5, 5, 5, 5}; with {20, 0,
        // 5, 5} the width becomes -10 and the result is false.
        const float right = std::min(GetRight(), r.GetRight());
        const float bottom = std::min(GetBottom(), r.GetBottom());
        const float left = std::max(X, r.X);
        const float top = std::max(Y, r.Y);
        X = left;
        Y = top;
        Width = right - left;
        Height = bottom - top;
        return !IsEmptyArea();
    }
    bool IntersectsWith(const TGPRectF &r) const
    {
        // Strict comparisons mean that rectangles which merely touch do not intersect. Emptiness
        // is not tested: a zero-size rectangle strictly inside another gives true here, while
        // Intersect returns false for it.
        return GetLeft() < r.GetRight() && GetTop() < r.GetBottom() && GetRight() > r.GetLeft()
               && GetBottom() > r.GetTop();
    }
    static TGPRectF Union(const TGPRectF &a, const TGPRectF &b)
    {
        // Empty rectangles are not skipped: joining a default one with {5, 5, 10, 10} gives {0, 0,
        // 15, 15}. Start a running union from its first real member.
        const float right = std::max(a.GetRight(), b.GetRight());
        const float bottom = std::max(a.GetBottom(), b.GetBottom());
        const float left = std::min(a.X, b.X);
        const float top = std::min(a.Y, b.Y);
        return {left, top, right - left, bottom - top};
    }

    friend constexpr bool operator==(const TGPRectF &a, const TGPRectF &b)
    {
        return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
    }

    QRectF toQt() const { return QRectF(double(X), double(Y), double(Width), double(Height)); }
    static TGPRectF fromQt(const QRectF &r)
    {
        return {float(r.x()), float(r.y()), float(r.width()), float(r.height())};
    }
};

// 32-bit ARGB, alpha in the top byte.
using TGPColor = uint32_t;

constexpr TGPColor MakeColor(uint8_t a, uint8_t r, uint8_t g, uint8_t b)
{
    // Each byte is widened before the shift, as a plain uint8_t would be promoted to a signed int
    // and a high alpha would reach its sign bit. Alpha 255 with 0x12, 0x34, 0x56 gives 0xFF123456.
    return (TGPColor(a) << 24) | (TGPColor(r) << 16) | (TGPColor(g) << 8) | TGPColor(b);
}
// Three arguments mean an opaque colour.
constexpr TGPColor MakeColor(uint8_t r, uint8_t g, uint8_t b) { return MakeColor(255, r, g, b); }
constexpr uint8_t ColorAlpha(TGPColor c) { return uint8_t(c >> 24); }
// The cast keeps just the low byte after the shift: 0xFF123456 shifted by 16 is 0xFF12, which
// becomes 0x12.
constexpr uint8_t ColorRed(TGPColor c) { return uint8_t(c >> 16); }
constexpr uint8_t ColorGreen(TGPColor c) { return uint8_t(c >> 8); }
constexpr uint8_t ColorBlue(TGPColor c) { return uint8_t(c); }

// World sizes bypass conversion in emSizeInPageUnits, while display and pixel both count at the
// device's resolution there.
enum TGPUnit : uint8_t {
    UnitWorld = 0,
    UnitDisplay = 1,
    UnitPixel = 2,
    UnitPoint = 3,
    UnitInch = 4,
    UnitDocument = 5,
    UnitMillimeter = 6,
};

// Font style bits, combinable.
using TGPFontStyle = int32_t;
constexpr TGPFontStyle FontStyleRegular = 0;
constexpr TGPFontStyle FontStyleBold = 1;
constexpr TGPFontStyle FontStyleItalic = 2;
// Equals bold | italic (1 | 2), so test a single style with & and not with ==.
constexpr TGPFontStyle FontStyleBoldItalic = 3;
constexpr TGPFontStyle FontStyleUnderline = 4;
constexpr TGPFontStyle FontStyleStrikeout = 8;

// Alternate is the even-odd rule, Winding the non-zero rule, under which overlapping figures of
// the same direction stay filled.
enum TGPFillMode : uint8_t { FillModeAlternate = 0, FillModeWinding = 1 };

// In text layout near means left or top and far means right or bottom, whatever the reading
// direction.
enum TGPStringAlignment : uint8_t { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };

// Prepend applies the new transform before the existing one, Append after it; the two differ as
// soon as a move meets a scale or rotation.
enum TGPMatrixOrder : uint8_t { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };

enum TGPSmoothingMode : uint8_t {
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
};

enum TGPTextRenderingHint : uint8_t {
    TextRenderingHintSystemDefault = 0,
    TextRenderingHintSingleBitPerPixelGridFit = 1,
    TextRenderingHintSingleBitPerPixel = 2,
    TextRenderingHintAntiAliasGridFit = 3,
    TextRenderingHintAntiAlias = 4,
    TextRenderingHintClearTypeGridFit = 5,
};

// Dash to DashDotDot have fixed patterns in GpPen::getDashPattern; Custom stands for the pen's own
// list.
enum TGPDashStyle : uint8_t {
    DashStyleSolid = 0,
    DashStyleDash = 1,
    DashStyleDot = 2,
    DashStyleDashDot = 3,
    DashStyleDashDotDot = 4,
    DashStyleCustom = 5,
};

// The pen's translation to Qt treats an unlisted cap as flat and an unlisted join as miter.
enum TGPLineCap : uint8_t { LineCapFlat = 0, LineCapSquare = 1, LineCapRound = 2 };
enum TGPLineJoin : uint8_t { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2 };

} // namespace plat::gp

// The class library's small value types that the drawing code shares.
namespace plat {

// A Windows colour: 0x00BBGGRR, red in the low byte.
using TColor = uint32_t;

// Whole-number coordinates with a memberwise comparison.
struct TPoint
{
    int32_t X = 0;
    int32_t Y = 0;
    friend constexpr bool operator==(const TPoint &, const TPoint &) = default;
};

// Integer rectangle with edges; Right and Bottom lie just outside.
struct TRect
{
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    // With Left 2 and Right 5 the width is 3, covering columns 2, 3 and 4. Swapped edges give a
    // negative result.
    constexpr int32_t Width() const { return Right - Left; }
    constexpr int32_t Height() const { return Bottom - Top; }
    friend constexpr bool operator==(const TRect &, const TRect &) = default;
};

} // namespace plat

// The engine speaks GDI+'s names as they stand (TGPRectF, UnitMillimeter ...): each
// header of the layer names at its end what it gives the global namespace.
using plat::gp::TGPPointF;
using plat::gp::TGPSizeF;
using plat::gp::TGPRectF;
using plat::gp::TGPColor;
using plat::gp::MakeColor;
using plat::gp::ColorAlpha;
using plat::gp::ColorRed;
using plat::gp::ColorGreen;
using plat::gp::ColorBlue;
using plat::gp::TGPUnit;
using enum plat::gp::TGPUnit;
using plat::gp::TGPFontStyle;
using plat::gp::FontStyleRegular;
using plat::gp::FontStyleBold;
using plat::gp::FontStyleItalic;
using plat::gp::FontStyleBoldItalic;
using plat::gp::FontStyleUnderline;
using plat::gp::FontStyleStrikeout;
using plat::gp::TGPFillMode;
using enum plat::gp::TGPFillMode;
using plat::gp::TGPStringAlignment;
using enum plat::gp::TGPStringAlignment;
using plat::gp::TGPMatrixOrder;
using enum plat::gp::TGPMatrixOrder;
using plat::gp::TGPSmoothingMode;
using enum plat::gp::TGPSmoothingMode;
using plat::gp::TGPTextRenderingHint;
using enum plat::gp::TGPTextRenderingHint;
using plat::gp::TGPDashStyle;
using enum plat::gp::TGPDashStyle;
using plat::gp::TGPLineCap;
using enum plat::gp::TGPLineCap;
using plat::gp::TGPLineJoin;
using enum plat::gp::TGPLineJoin;
using plat::TColor;
using plat::TPoint;
using plat::TRect;
