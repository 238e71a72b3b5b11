// Debug outlines of text boxes and baselines: a red one-pixel pen, no smoothing.
#pragma once

#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpPen.h"
#include "platform/gp/GpTypes.h"

struct TQvGDIPlusTest
{
    // Shared opaque red hairline pen.
    static IGPPen RedPen0();
    static void DrawTestLine(const IGPGraphics &g, const TGPPointF &Pt1, const TGPPointF &Pt2);
    static void DrawTestRectangle(const IGPGraphics &g, const TGPRectF &ARect);
};
