// Rectangle and point arithmetic, the view transform and the zoom levels.
#include "core/Vyx4.Basic.Common.h"

#include "core/KvNumberText.h"
#include "core/MyUtils.Math.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------------------------------
// Rectangles
// ---------------------------------------------------------------------------------------

void GPRect_SetLeft(TGPRectF &R, float X)
{
    // The right edge must be read before X changes, since it is worked out from X and Width. With
    // X 2 and Width 5, a new left edge of 4 leaves the right edge at 7 and makes Width 3. A left
    // edge beyond the right one gives a negative width.
    const float right = R.GetRight();
    R.X = X;
    R.Width = right - X;
}

void GPRect_SetRight(TGPRectF &R, float X)
{
    // The left edge stays, so an X to the left of it gives a negative width.
    R.Width = X - R.X;
}

TGPPointF GPRect_GetCenter(const TGPRectF &R)
{
    return TGPPointF(R.X + R.Width / 2.0f, R.Y + R.Height / 2.0f);
}

TGPPointF GPRect_GetRightBottom(const TGPRectF &R)
{
    return TGPPointF(R.GetRight(), R.GetBottom());
}

void GPRect_Clear(TGPRectF &R)
{
    R = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
}

TGPRectF GPRect_RelativeTo(const TGPRectF &R, const TGPPointF &Origin)
{
    return TGPRectF(R.X - Origin.X, R.Y - Origin.Y, R.Width, R.Height);
}

TGPRectF GPRect_FromTwoPoints(const TGPPointF &P1, const TGPPointF &P2)
{
    const float left = std::min(P1.X, P2.X);
    const float top = std::min(P1.Y, P2.Y);
    // The points may come in any order: (5, 1) and (2, 4) give X 2, Y 1 and a size of 3 by 3. The
    // size is not negative, and equal points give 0 by 0.
    return TGPRectF(left, top, std::max(P1.X, P2.X) - left, std::max(P1.Y, P2.Y) - top);
}

bool GPRect_ContainsPt(const TGPRectF &R, const TGPPointF &P, float Tol)
{
    // An empty rectangle contains no point, not even one on its own corner, whatever the
    // tolerance.
    if (GPRect_IsEmptyArea(R))
        return false;
    return Math_LessOrEqual(Tol, R.X, P.X) && Math_LessOrEqual(Tol, P.X, R.GetRight())
           && Math_LessOrEqual(Tol, R.Y, P.Y) && Math_LessOrEqual(Tol, P.Y, R.GetBottom());
}

bool GPRect_ContainsRect(const TGPRectF &R, const TGPRectF &Inner, float Tol)
{
    // Two opposite corners are enough because the sides run parallel to the axes. Inner itself may
    // be empty, as just its corners are tested.
    return GPRect_ContainsPt(R, Inner.GetLocation(), Tol) && GPRect_ContainsPt(R, GPRect_GetRightBottom(Inner), Tol);
}

bool GPRect_SameRect(const TGPRectF &R1, const TGPRectF &R2, float Tol)
{
    // Position and size are compared, not the far edges, so small differences in both can add up
    // at the right and bottom.
    return Math_SameValue(Tol, R1.X, R2.X) && Math_SameValue(Tol, R1.Y, R2.Y)
           && Math_SameValue(Tol, R1.Width, R2.Width) && Math_SameValue(Tol, R1.Height, R2.Height);
}

float GPRect_DistanceX(const TGPRectF &R, const TGPPointF &P)
{
    if (P.X < R.X)
        return R.X - P.X;
    if (P.X > R.GetRight())
        return P.X - R.GetRight();
    return 0.0f;
}

float GPRect_DistanceY(const TGPRectF &R, const TGPPointF &P)
{
    if (P.Y < R.Y)
        return R.Y - P.Y;
    if (P.Y > R.GetBottom())
        return P.Y - R.GetBottom();
    return 0.0f;
}

float GPRect_DistanceToPt(const TGPRectF &R, const TGPPointF &P)
{
    const float dx = GPRect_DistanceX(R, P);
    const float dy = GPRect_DistanceY(R, P);
    // A point inside or on the edge gives 0, one straight beside the rectangle its gap on one
    // axis, and one off a corner the diagonal: for a 10 by 10 rectangle at the origin, (13, 14)
    // gives gaps of 3 and 4 and so 5.
    return std::sqrt(dx * dx + dy * dy);
}

float GPRect_MaxInset(const TGPRectF &R, const TGPRectF &Inner)
{
    if (GPRect_IsEmptyArea(R) || GPRect_IsEmptyArea(Inner))
        return 0.0f;
    // Takes the widest of the left, right, top and bottom margins. With R from 0 to 10 on both
    // axes and Inner from (2, 3) to (9, 9) the margins are 2, 1, 3 and 1, so the result is 3. A
    // side where Inner sticks out counts as negative, so it cannot hide a wider margin elsewhere.
    return std::max({Inner.X - R.X, R.GetRight() - Inner.GetRight(), Inner.Y - R.Y, R.GetBottom() - Inner.GetBottom()});
}

bool GPRect_IsPortrait(const TGPRectF &R)
{
    return Math_GreaterThan(0.01f, R.Height, R.Width);
}

void GPRect_UnionWith_IntoEmpty(TGPRectF &R, const TGPRectF &Other, bool bIgnoreX, bool bIgnoreY)
{
    R = Other;
    const TGPPointF c = GPRect_GetCenter(Other);
    // An ignored axis keeps a sliver of 0.01 at the centre of Other instead of its real extent, so
    // the size there is small but not zero.
    if (bIgnoreX) {
        R.X = c.X;
        R.Width = 0.01f;
    }
    if (bIgnoreY) {
        R.Y = c.Y;
        R.Height = 0.01f;
    }
}

TGPRectF GPRect_Union(const TGPRectF &R1, const TGPRectF &R2)
{
    return TGPRectF::Union(R1, R2);
}

// ---------------------------------------------------------------------------------------
// Points
// ---------------------------------------------------------------------------------------

TGPPointF GPPoint_Add(const TGPPointF &P1, const TGPPointF &P2)
{
    return TGPPointF(P1.X + P2.X, P1.Y + P2.Y);
}

TGPPointF GPPoint_Add2(const TGPPointF &P1, const TGPPointF &P2)
{
    return GPPoint_Add(P1, P2);
}

void GPPoint_Scale(TGPPointF &P, float F)
{
    P.X *= F;
    P.Y *= F;
}

TGPPointF GPPoint_ScaleXY(const TGPPointF &P, float ScaleX, float ScaleY)
{
    return TGPPointF(P.X * ScaleX, P.Y * ScaleY);
}

TGPPointF GPPoint_ScaleBySize(const TGPPointF &P, const TGPSizeF &Size)
{
    return TGPPointF(P.X * Size.Width, P.Y * Size.Height);
}

void GPPoint_Offset(TGPPointF &P, float DX, float DY)
{
    P.X += DX;
    P.Y += DY;
}

void GPPoint_OffsetX(TGPPointF &P, float DX)
{
    P.X += DX;
}

void GPPoint_OffsetY(TGPPointF &P, float DY)
{
    P.Y += DY;
}

TGPPointF GPPoint_ShiftedX(const TGPPointF &P, float D)
{
    return TGPPointF(P.X + D, P.Y);
}

TPoint GPPoint_ToPoint(const TGPPointF &P)
{
    auto toInt = [](float v) {
        const int64_t r = DelphiRound(double(v));
        // Rounding goes through 64 bits so that a value beyond the 32-bit range can be clamped to
        // its limit: 3e9 becomes 2147483647.
        return int32_t(std::clamp<int64_t>(r, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    };
    return TPoint{toInt(P.X), toInt(P.Y)};
}

void Single_IncBy(float &X, float D)
{
    X += D;
}

void Single_ScaleBy(float &X, float F)
{
    X *= F;
}

void TrecVyx4GraphicsTransformInfo::ZoomAtCenter(const TGPPointF &ACenterPt, float ANewScale)
{
    // Written as negated comparisons so that a scale that is not a number is refused as well as
    // zero and negative ones; the transform then stays as it was.
    if (!(ANewScale > 0.0f) || !(Scale > 0.0f))
        return;
    // Keeps (centre - Location) * Scale unchanged, so the centre point stays in place while
    // zooming. From scale 1 to 2 with the centre at 100 and Location at 20, k is 0.5 and Location
    // becomes 60: 80 * 1 equals 40 * 2. Scale is assigned last because k needs the old value.
    const float k = Scale / ANewScale;
    Location.X = ACenterPt.X - (ACenterPt.X - Location.X) * k;
    Location.Y = ACenterPt.Y - (ACenterPt.Y - Location.Y) * k;
    Scale = ANewScale;
}

void GraphicsTransformInfo_Offset(TrecVyx4GraphicsTransformInfo &AInfo, const TGPPointF &P)
{
    AInfo.Location.X += P.X;
    AInfo.Location.Y += P.Y;
}

// ---------------------------------------------------------------------------------------
// Zoom levels
// ---------------------------------------------------------------------------------------

namespace {

// Indexed by the ordinal of the level, so the order must match the enumeration. It must also
// ascend, since ViewScaleLevel_FromFactor takes the first entry that is large enough.
constexpr float ViewScaleFactors[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 5.0f};
constexpr int32_t ViewScaleLevelCount = int32_t(std::size(ViewScaleFactors));

} // namespace

float ViewScaleLevel_ToFactor(TVyx4ViewScaleLevel L)
{
    // A level past the table reads as 100 percent instead of reaching beyond the array.
    return int32_t(L) < ViewScaleLevelCount ? ViewScaleFactors[L] : 1.0f;
}

bool ViewScaleLevel_FindExact(TVyx4ViewScaleLevel &L, float AFactor)
{
    for (int32_t i = 0; i < ViewScaleLevelCount; ++i) {
        // The tolerance is far smaller than the closest step, 0.25, so at most one level can
        // match. L is left alone when none does.
        if (Math_SameValue(0.03f, ViewScaleFactors[i], AFactor)) {
            L = TVyx4ViewScaleLevel(i);
            return true;
        }
    }
    return false;
}

void ViewScaleLevel_FromFactor(TVyx4ViewScaleLevel &L, float AFactor)
{
    if (Math_LessOrEqual(0.01f, AFactor, 0.25f)) {
        L = vslPercent25;
        return;
    }
    if (Math_GreaterOrEqual(0.01f, AFactor, 5.0f)) {
        L = vslPercent500;
        return;
    }
    // Between the two ends the factor is rounded up to the next level: 0.6 passes 0.25 and 0.5 and
    // stops at 0.75.
    for (int32_t i = 0; i < ViewScaleLevelCount; ++i) {
        if (Math_GreaterOrEqual(0.01f, ViewScaleFactors[i], AFactor)) {
            L = TVyx4ViewScaleLevel(i);
            return;
        }
    }
    L = vslPercent100; // not a number
}

void ViewScaleLevel_ZoomInFromFactor(TVyx4ViewScaleLevel &L, float AFactor)
{
    // A factor on a level moves one level up, so 1.02 counts as 1.0 and gives 1.5; at 500 percent
    // it stays.
    if (ViewScaleLevel_FindExact(L, AFactor)) {
        if (L < vslPercent500)
            L = TVyx4ViewScaleLevel(L + 1);
        return;
    }
    // Between levels, rounding up is already the step in: 0.6 gives 0.75, and a further step would
    // skip that level.
    ViewScaleLevel_FromFactor(L, AFactor);
}

void ViewScaleLevel_ZoomOutFromFactor(TVyx4ViewScaleLevel &L, float AFactor)
{
    // A factor between levels is rounded up first, so that the step down below lands on the level
    // just under it: 0.6 becomes 0.75 and then 0.5. At 25 percent no step is taken.
    if (!ViewScaleLevel_FindExact(L, AFactor))
        ViewScaleLevel_FromFactor(L, AFactor);
    if (L > vslPercent25)
        L = TVyx4ViewScaleLevel(L - 1);
}
