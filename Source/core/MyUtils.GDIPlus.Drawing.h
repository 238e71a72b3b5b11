// Direct drawing: crisp device-pixel fills, lines, hairlines, dashed outlines,
// cross-hairs and the view's grid; and the output of filled paths to a PDF page.
// Every routine does nothing without a graphics (or without its pen).
#pragma once

#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpPen.h"
#include "platform/gp/GpTypes.h"

#include <QString>

#include <cstdint>

struct TQvGDIPlusDrawing
{
    // Custom dash (solid, gap) in pen widths.
    static IGPPen CreateDashPen(float APenWidth, TGPColor AColor, float APatternLength_Solid, float APatternLength_Gap);

    // DstRect in device pixels, filled without smoothing; the graphics' state is kept.
    static void FillRect_DeviceUnit(const IGPGraphics &g, const TGPRectF &DstRect, TGPColor Color);
    static void FillRect_WorldUnit(const IGPGraphics &g, const TGPRectF &DstRect, TGPColor Color);

    static void DrawLine(const IGPGraphics &g, const TGPPointF &Pt1, const TGPPointF &Pt2, float LineWidth, TGPColor Color);
    static void DrawLine(const IGPGraphics &g, const TGPPointF &Pt1, const TGPPointF &Pt2, const IGPPen &Pen);
    static void DrawHairLine(const IGPGraphics &g, const TGPPointF &Pt1, const TGPPointF &Pt2, TGPColor Color);
    static void DrawDashedLine(const IGPGraphics &g, const TGPPointF &Pt1, const TGPPointF &Pt2, TGPColor AColor);
    static void DrawCrossDashedLine(const IGPGraphics &g, const TGPPointF &CenterPt, TGPColor Color);

    static void DrawRectangle(const IGPGraphics &g, const TGPRectF &ARect, const IGPPen &Pen);
    static void DrawRectangle_Dashed(const IGPGraphics &g, const TGPRectF &ARect, TGPColor AColor, float APenWidth);
    static void DrawRectangle_Dashed_Hair(const IGPGraphics &g, const TGPRectF &ARect, TGPColor AColor);
    static void DrawEllispe(const IGPGraphics &g, const TGPRectF &ARect, const IGPPen &APen);
    static void DrawEllispe_Dashed_Hair(const IGPGraphics &g, const TGPRectF &ARect, TGPColor AColor);

    // Grid lines every SmallGridSize, every SmallGridCountPerLargeGrid-th one darker.
    // A size that is not positive draws nothing; a count below 1 makes no darker lines.
    static void DrawGrid(const IGPGraphics &g, const TGPRectF &DstRect, float SmallGridSize,
                         int32_t SmallGridCountPerLargeGrid, bool bSemiTrans);
};

// A page of a PDF document being written, as far as filled paths need it. The PDF
// export supplies one; until it does, no page is open and path output draws nothing.
class TQvPdfPageSink
{
public:
    virtual ~TQvPdfPageSink() = default;
    virtual bool IsPageOpen() const = 0;
    // Page units per PDF point.
    virtual float ResolutionFactor() const = 0;
    // In PDF points; PDF's y axis runs upwards from the page's bottom.
    virtual float PageHeight() const = 0;
    virtual bool IsTextObjectOpen() const = 0;
    // Writes "ET" and marks the text object closed.
    virtual void EndTextObject() = 0;
    // One line of page content.
    virtual void WriteLine(const QString &ALine) = 0;
};

// The page that receives path output; nullptr (the default) when none is open.
TQvPdfPageSink *Pdf_CurrentPage();
void Pdf_SetCurrentPage(TQvPdfPageSink *APage);

// "0.####": at most four decimals, no trailing zeros, a full stop.
QString Pdf_FormatNumber(float AValue);

// Fills the path, placed at APos (millimetres), on the open PDF page with the even-odd
// rule; nothing without an open page or with an empty path.
void Pdf_FillGPPathAtPos(const IGPGraphicsPath &APath, const TGPPointF &APos, TGPColor AColor);
