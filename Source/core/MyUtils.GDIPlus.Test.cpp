/*
 * Draws outlines and lines in one shared red pen, switching smoothing off for the call and then
 * putting the caller's mode back.
 */
#include "core/MyUtils.GDIPlus.Test.h"

IGPPen TQvGDIPlusTest::RedPen0()
{
    static const IGPPen pen = GpPen::create(0xFFFF0000u, -1.0f);
    return pen;
}

void TQvGDIPlusTest::DrawTestLine(const IGPGraphics &g, const TGPPointF &Pt1, const TGPPointF &Pt2)
{
    if (!g)
        return;
    const TGPSmoothingMode old = g->getSmoothingMode();
    g->setSmoothingMode(SmoothingModeNone);
    g->drawLine(*RedPen0(), Pt1, Pt2);
    g->setSmoothingMode(old);
}

void TQvGDIPlusTest::DrawTestRectangle(const IGPGraphics &g, const TGPRectF &ARect)
{
    if (!g)
        return;
    // The graphics belongs to the caller, whose later drawing must keep its own smoothing.
    const TGPSmoothingMode old = g->getSmoothingMode();
    g->setSmoothingMode(SmoothingModeNone);
    g->drawRectangle(*RedPen0(), ARect);
    g->setSmoothingMode(old);
}
