// Conversions between device pixels and world units of a graphics, its page and world
// transforms, and scaling about a point. The world transform of every graphics here is a
// scale plus a translation: a world point is moved by (OffsetX, OffsetY), then scaled.
//
// A nil graphics converts nothing: values come back as given, setters do nothing.
#pragma once

#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpMatrix.h"
#include "platform/gp/GpTypes.h"

struct TQvGDIPlusTransform
{
    static void SetPageTransform(const IGPGraphics &g, TGPUnit PageUnit, float PageScale);
    static void SetWorldTransform(const IGPGraphics &g, float ScaleX, float ScaleY, float OffsetX, float OffsetY);
    static void GetWorldTransformInfo(const IGPGraphics &g, float &ScaleX, float &ScaleY, float &OffsetX, float &OffsetY);
    // A zero scale gives a zero offset on its axis.
    static void GetInfoFromMatrix(const GpMatrix &m, float &ScaleX, float &ScaleY, float &OffsetX, float &OffsetY);

    static IGPMatrix GetMatrix_ScaleAt(const TGPPointF &CenterPt, float ZoomX, float ZoomY);
    static TGPRectF Rect_ScaleAt(const TGPRectF &ARect, const TGPPointF &CenterPt, float ZoomX, float ZoomY);

    static TGPPointF DeviceToWorld_Point(const IGPGraphics &g, const TGPPointF &DevicePt);
    static TGPPointF DeviceToWorld_Point(const IGPGraphics &g, float X, float Y);
    static TGPRectF DeviceToWorld_Rect(const IGPGraphics &g, const TGPRectF &DeviceRect);
    static TGPSizeF DeviceToWorld_Size(const IGPGraphics &g, const TGPSizeF &DeviceSize);
    static float DeviceToWorld_Width(const IGPGraphics &g, float DeviceWidth);

    static TGPPointF WorldToDevice_Point(const IGPGraphics &g, const TGPPointF &WorldPt);
    static TGPRectF WorldToDevice_Rect_GP(const IGPGraphics &g, const TGPRectF &WorldRect);
    // Left and Top rounded, Right = Left + round(Width), Bottom = Top + round(Height);
    // rounding halves to even, values beyond the integer range held at its ends.
    static TRect WorldToDevice_Rect_VCL(const IGPGraphics &g, const TGPRectF &WorldRect);
    static TGPSizeF WorldToDevice_Size(const IGPGraphics &g, const TGPSizeF &WorldSize);
    static float WorldToDevice_Height(const IGPGraphics &g, float WorldHeight);
};
