// Path factories (rectangles, bars, rings, rounded frames, text) and path operations
// (joining, filling, stroking, widening, transforms). Every path made here uses the
// alternate fill mode; operations on an empty path (nil or without points) do nothing.
#pragma once

#include "core/MyUtils.GDIPlus.Common.h"
#include "platform/gp/GpBrush.h"
#include "platform/gp/GpFont.h"
#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpMatrix.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpPen.h"

#include <QString>

using plat::gp::IGPFont;
using plat::gp::IGPFontFamily;

struct TQvGDIPlusPath
{
    // Factories
    static IGPGraphicsPath CreateRect(const TGPRectF &Rect);
    static IGPGraphicsPath CreateEllispe(const TGPRectF &Rect);
    static IGPGraphicsPath CreateLineWithThickness(const TGPPointF &Pt_Start, float Length, float Thickness, bool bVert);
    static IGPGraphicsPath CreateRectWithThickness(const TGPRectF &Rect, float Thickness);
    static IGPGraphicsPath CreateEllispeWithThickness(const TGPRectF &Rect, float Thickness);
    static IGPGraphicsPath CreateCircleWithThickness(const TGPPointF &CenterPt, float Radius, float Thickness);
    static IGPGraphicsPath CreateRoundedRect(const TGPRectF &Rect, float Radius);
    static IGPGraphicsPath CreateRoundedRectWithThickness(const TGPRectF &Rect, float Radius, float Thickness);
    // Frames around texts: 0 rectangle, 1 to 3 rounded (radius 0.12, 0.25, 0.5 of the
    // shorter side), 4 ellipse, 5 circle of the rectangle's height; nil for others.
    static IGPGraphicsPath CreateRoundedRectWithoutThickness(const TGPRectF &Rect, int32_t FrameType);
    static IGPGraphicsPath CreateRoundedRectWithThickness(const TGPRectF &Rect, float Thickness, int32_t FrameType);
    // Text placed by a reference point of its box measured on g; nil without a font.
    static IGPGraphicsPath CreateTextPath(const IGPGraphics &g, const IGPFont &Font, const QString &Text,
                                          const TGPPointF &Pt, TTextRectPos PtPos);
    // Text with its left-top at Pt_LT in AFontFamily (the font's own when nil); nil
    // without a font.
    static IGPGraphicsPath CreateTextPath_AtLT(const IGPFont &Font, const QString &Text, const TGPPointF &Pt_LT,
                                               const IGPFontFamily &AFontFamily);
    // Text wrapped at LayoutWidth (0: no wrapping) and aligned within the measured width;
    // Bounds is the measured box at Pt_LT. With bOnlyCalc the path stays empty.
    static IGPGraphicsPath CreateTextPath_MultiLines(const IGPGraphics &g, const IGPFont &Font, const QString &Text,
                                                     const TGPPointF &Pt_LT, float LayoutWidth,
                                                     TGPStringAlignment Alignment, TGPRectF &Bounds, bool bOnlyCalc);

    // Joining
    static void PathAdd(IGPGraphicsPath &dstPath, const IGPGraphicsPath &srcPath, bool bConnect, bool bAlternate);
    static void Path_ReverseAndAddAndClose(const IGPGraphicsPath &dstPath, const IGPGraphicsPath &srcPath,
                                           bool bConnect);
    static bool PathIsEmpty(const IGPGraphicsPath &APath);

    // Filling and stroking
    static void PathFill(const IGPGraphics &g, const IGPGraphicsPath &APath, TGPColor AColor);
    static void PathFill(const IGPGraphics &g, const IGPGraphicsPath &APath, const IGPBrush &ABrush);
    static void PathFill_Rectangle(const IGPGraphics &g, const TGPRectF &ARectangle, TGPColor AColor);
    static void PathStroke(const IGPGraphics &g, const IGPGraphicsPath &APath, const IGPPen &APen);
    static void PathStroke_Solid(const IGPGraphics &g, const IGPGraphicsPath &APath, TGPColor AColor, float APenWidth);
    static void PathStroke_Dashed(const IGPGraphics &g, const IGPGraphicsPath &APath, TGPColor AColor,
                                  float APenWidth, float DashPatternLength_Solid, float DashPatternLength_Gap);
    static void PathStroke_Rectangle(const IGPGraphics &g, const TGPRectF &ARectangle, TGPColor AColor,
                                     float APenWidth);

    // Widening
    static void PathWiden(const IGPGraphicsPath &APath, const IGPPen &APen);
    static void PathWiden_Solid(const IGPGraphicsPath &APath, float AThickness);
    static void PathWiden_Dashed(const IGPGraphicsPath &APath, float AThickness, const IGPGraphics &g,
                                 float ADashPattern_Length_Solid, float ADashPattern_Length_Gap);

    // Transforms
    static void PathItalic(const IGPGraphicsPath &APath, float Angle_deg);
    static void PathMirrorY(const IGPGraphicsPath &APath, float AxleX);
    static void PathRotate(const IGPGraphicsPath &APath, float Angle_deg);
    static void PathScale(const IGPGraphicsPath &APath, float Sx, float Sy);
    static void PathScaleAt(const IGPGraphicsPath &APath, float Sx, float Sy, const TGPPointF &CenterPt);
    static void PathScaleAt_WithBounds(const IGPGraphicsPath &APath, float Sx, float Sy, const TGPPointF &CenterPt,
                                       TGPRectF &ABounds);
    static void PathTranslate(const IGPGraphicsPath &APath, float Dx, float Dy);
    static void PathTranslate(const IGPGraphicsPath &APath, const TGPPointF &DeltaPt);
    static void PathTranslate_WithBounds(const IGPGraphicsPath &APath, const TGPPointF &DeltaPt, TGPRectF &ABounds);
    static void PathTransform(const IGPGraphicsPath &APath, const IGPMatrix &AMatrix);
    // Bounds of OldBounds after the matrix; empty for a rectangle without area.
    static TGPRectF GetNewBoundsAfterTransform(const TGPRectF &OldBounds, const IGPMatrix &AMatrix);
};
