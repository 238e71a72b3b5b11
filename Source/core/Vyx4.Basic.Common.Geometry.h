// Rectangle and point arithmetic, the view transform and the zoom levels.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cstdint>

#include "platform/gp/GpTypes.h"

// ---------------------------------------------------------------------------------------
// Rectangles and points (Tol is a tolerance in the units of the values)
// ---------------------------------------------------------------------------------------

void GPRect_SetLeft(TGPRectF &R, float X);  // keeps the right edge
void GPRect_SetRight(TGPRectF &R, float X);
TGPPointF GPRect_GetCenter(const TGPRectF &R);
TGPPointF GPRect_GetRightBottom(const TGPRectF &R);
void GPRect_Clear(TGPRectF &R);
inline TGPRectF GPRect_Offset(const TGPRectF &R, const TGPPointF &P)
{
    return TGPRectF(R.X + P.X, R.Y + P.Y, R.Width, R.Height);
}
TGPRectF GPRect_RelativeTo(const TGPRectF &R, const TGPPointF &Origin);
TGPRectF GPRect_FromTwoPoints(const TGPPointF &P1, const TGPPointF &P2);
// Edges inclusive, with slack Tol; false for a rectangle empty in area.
bool GPRect_ContainsPt(const TGPRectF &R, const TGPPointF &P, float Tol);
bool GPRect_ContainsRect(const TGPRectF &R, const TGPRectF &Inner, float Tol);
bool GPRect_SameRect(const TGPRectF &R1, const TGPRectF &R2, float Tol);
float GPRect_DistanceX(const TGPRectF &R, const TGPPointF &P);
float GPRect_DistanceY(const TGPRectF &R, const TGPPointF &P);
float GPRect_DistanceToPt(const TGPRectF &R, const TGPPointF &P);
float GPRect_MaxInset(const TGPRectF &R, const TGPRectF &Inner);
bool GPRect_IsPortrait(const TGPRectF &R);
// Empty in area by the GDI+ rule: width or height not above the float epsilon.
inline bool GPRect_IsEmptyArea(const TGPRectF &R)
{
    return !(R.Width > FLT_EPSILON && R.Height > FLT_EPSILON);
}
// Grows R to cover Other, leaving an ignored axis as it is. Inline: the layout joins
// boxes a few times per symbol on every compile.
void GPRect_UnionWith_IntoEmpty(TGPRectF &R, const TGPRectF &Other, bool bIgnoreX, bool bIgnoreY);
inline void GPRect_UnionWith(TGPRectF &R, const TGPRectF &Other, bool bIgnoreX, bool bIgnoreY)
{
    if (GPRect_IsEmptyArea(Other) || (bIgnoreX && bIgnoreY))
        return;
    if (GPRect_IsEmptyArea(R)) {
        GPRect_UnionWith_IntoEmpty(R, Other, bIgnoreX, bIgnoreY);
        return;
    }
    if (!bIgnoreX) {
        const float left = std::min(R.X, Other.X);
        const float right = std::max(R.GetRight(), Other.GetRight());
        R.X = left;
        R.Width = right - left;
    }
    if (!bIgnoreY) {
        const float top = std::min(R.Y, Other.Y);
        const float bottom = std::max(R.GetBottom(), Other.GetBottom());
        R.Y = top;
        R.Height = bottom - top;
    }
}
TGPRectF GPRect_Union(const TGPRectF &R1, const TGPRectF &R2);

TGPPointF GPPoint_Add(const TGPPointF &P1, const TGPPointF &P2);
TGPPointF GPPoint_Add2(const TGPPointF &P1, const TGPPointF &P2);
void GPPoint_Scale(TGPPointF &P, float F);
TGPPointF GPPoint_ScaleXY(const TGPPointF &P, float ScaleX, float ScaleY);
TGPPointF GPPoint_ScaleBySize(const TGPPointF &P, const TGPSizeF &Size);
void GPPoint_Offset(TGPPointF &P, float DX, float DY);
void GPPoint_OffsetX(TGPPointF &P, float DX);
void GPPoint_OffsetY(TGPPointF &P, float DY);
TGPPointF GPPoint_ShiftedX(const TGPPointF &P, float D);
TPoint GPPoint_ToPoint(const TGPPointF &P); // rounded, halves to even
void Single_IncBy(float &X, float D);
void Single_ScaleBy(float &X, float F);

// The score view's transform: the view point shown at the top left, and the zoom.
struct TrecVyx4GraphicsTransformInfo
{
    TGPPointF Location; // mm
    float Scale = 1.0f; // 1.0 is true size

    // New scale with the view point ACenterPt kept where it shows; a scale that is not
    // positive changes nothing.
    void ZoomAtCenter(const TGPPointF &ACenterPt, float ANewScale);
};

void GraphicsTransformInfo_Offset(TrecVyx4GraphicsTransformInfo &AInfo, const TGPPointF &P);

// ---------------------------------------------------------------------------------------
// Zoom levels
// ---------------------------------------------------------------------------------------

enum TVyx4ViewScaleLevel : uint8_t {
    vslPercent25,
    vslPercent50,
    vslPercent75,
    vslPercent100,
    vslPercent150,
    vslPercent200,
    vslPercent500,
};

float ViewScaleLevel_ToFactor(TVyx4ViewScaleLevel L); // 1.0 for a byte that is no level
bool ViewScaleLevel_FindExact(TVyx4ViewScaleLevel &L, float AFactor);
void ViewScaleLevel_FromFactor(TVyx4ViewScaleLevel &L, float AFactor);
void ViewScaleLevel_ZoomInFromFactor(TVyx4ViewScaleLevel &L, float AFactor);
void ViewScaleLevel_ZoomOutFromFactor(TVyx4ViewScaleLevel &L, float AFactor);

// From a number, range-checked like every EnumFromOrd overload of Vyx4.Basic.Common.h.
bool EnumFromOrd(int32_t AValue, TVyx4ViewScaleLevel &AResult);
