/*
 * Draws fills, lines, outlines and a grid straight onto a GDI+ graphics, and writes filled paths
 * as PDF page operators. The drawing half keeps no state: pens and brushes are made per call or
 * passed in, and a routine that changes the graphics' settings puts them back before it returns.
 * The PDF half shares one current page pointer, so Pdf_SetCurrentPage has to supply an open page
 * before Pdf_FillGPPathAtPos writes anything.
 */
#include "core/MyUtils.GDIPlus.Drawing.h"

#include "core/KvNumberText.h"
#include "core/MyUtils.GDIPlus.Transform.h"
#include "core/MyUtils.Math.h"

#include <cmath>

namespace {

// A negative width is no length, so dash lengths cannot be worked out from it; hairDashPen passes
// fixed ones.
constexpr float kHairline = -1.0f;

IGPPen hairDashPen(TGPColor color)
{
    return TQvGDIPlusDrawing::CreateDashPen(kHairline, color, 3.0f, 3.0f);
}

// Returns a reference so that the getter and the setter below work on the same static pointer. The
// page is not owned here: whoever sets it must set another page or nullptr before destroying it.
TQvPdfPageSink *&currentPdfPage()
{
    static TQvPdfPageSink *page = nullptr;
    return page;
}

} // namespace

// The pattern is multiplied by the pen width when drawn: width 0.5 with a pattern of 4 and 2 gives
// dashes of 2 units and gaps of 1.
IGPPen TQvGDIPlusDrawing::CreateDashPen(float APenWidth, TGPColor AColor, float APatternLength_Solid, float APatternLength_Gap)
{
    IGPPen pen = GpPen::create(AColor, APenWidth);
    pen->setDashStyle(DashStyleCustom);
    pen->setDashPattern({APatternLength_Solid, APatternLength_Gap});
    return pen;
}

void TQvGDIPlusDrawing::FillRect_DeviceUnit(const IGPGraphics &g, const TGPRectF &DstRect, TGPColor Color)
{
    if (!g)
        return;
    const TGPGraphicsState state = g->save();
    g->setSmoothingMode(SmoothingModeNone);
    // World transform, page scale and page unit all stand between a coordinate and a pixel. With
    // the three neutralised, one unit of DstRect is one pixel; leaving out any of them would shift
    // or resize the fill.
    g->resetTransform();
    g->setPageScale(1.0f);
    g->setPageUnit(UnitPixel);
    g->fillRectangle(GpBrush(Color), DstRect);
    g->restore(state);
}

void TQvGDIPlusDrawing::FillRect_WorldUnit(const IGPGraphics &g, const TGPRectF &DstRect, TGPColor Color)
{
    if (!g)
        return;
    // The rectangle is converted while the caller's transform is still in force, because
    // FillRect_DeviceUnit resets it.
    FillRect_DeviceUnit(g, TQvGDIPlusTransform::WorldToDevice_Rect_GP(g, DstRect), Color);
}

void TQvGDIPlusDrawing::DrawLine(const IGPGraphics &g, const TGPPointF &Pt1, const TGPPointF &Pt2, float LineWidth, TGPColor Color)
{
    if (!g)
        return;
    g->drawLine(GpPen(Color, LineWidth), Pt1, Pt2);
}

void TQvGDIPlusDrawing::DrawLine(const IGPGraphics &g, const TGPPointF &Pt1, const TGPPointF &Pt2, const IGPPen &Pen)
{
    if (!g || !Pen)
        return;
    g->drawLine(*Pen, Pt1, Pt2);
}

void TQvGDIPlusDrawing::DrawHairLine(const IGPGraphics &g, const TGPPointF &Pt1, const TGPPointF &Pt2, TGPColor Color)
{
    if (!g)
        return;
    // Only the smoothing mode changes here, so it alone is remembered and put back.
    const TGPSmoothingMode old = g->getSmoothingMode();
    g->setSmoothingMode(SmoothingModeNone);
    g->drawLine(GpPen(Color, kHairline), Pt1, Pt2);
    g->setSmoothingMode(old);
}

void TQvGDIPlusDrawing::DrawDashedLine(const IGPGraphics &g, const TGPPointF &Pt1, const TGPPointF &Pt2, TGPColor AColor)
{
    if (!g)
        return;
    g->drawLine(*hairDashPen(AColor), Pt1, Pt2);
}

void TQvGDIPlusDrawing::DrawCrossDashedLine(const IGPGraphics &g, const TGPPointF &CenterPt, TGPColor Color)
{
    if (!g)
        return;
    const IGPPen pen = hairDashPen(Color);
    // The arms run between fixed coordinates, not fixed distances from the centre: a centre of
    // (50, 20) gives a horizontal line from (-1000, 20) to (1000, 20).
    g->drawLine(*pen, {-1000.0f, CenterPt.Y}, {1000.0f, CenterPt.Y});
    g->drawLine(*pen, {CenterPt.X, -1000.0f}, {CenterPt.X, 1000.0f});
}

void TQvGDIPlusDrawing::DrawRectangle(const IGPGraphics &g, const TGPRectF &ARect, const IGPPen &Pen)
{
    if (!g || !Pen)
        return;
    g->drawRectangle(*Pen, ARect);
}

void TQvGDIPlusDrawing::DrawRectangle_Dashed(const IGPGraphics &g, const TGPRectF &ARect, TGPColor AColor, float APenWidth)
{
    DrawRectangle(g, ARect, CreateDashPen(APenWidth, AColor, 4.0f * APenWidth, 2.0f * APenWidth));
}

void TQvGDIPlusDrawing::DrawRectangle_Dashed_Hair(const IGPGraphics &g, const TGPRectF &ARect, TGPColor AColor)
{
    DrawRectangle(g, ARect, hairDashPen(AColor));
}

void TQvGDIPlusDrawing::DrawEllispe(const IGPGraphics &g, const TGPRectF &ARect, const IGPPen &APen)
{
    if (!g || !APen)
        return;
    g->drawEllipse(*APen, ARect);
}

void TQvGDIPlusDrawing::DrawEllispe_Dashed_Hair(const IGPGraphics &g, const TGPRectF &ARect, TGPColor AColor)
{
    DrawEllispe(g, ARect, hairDashPen(AColor));
}

void TQvGDIPlusDrawing::DrawGrid(const IGPGraphics &g, const TGPRectF &DstRect, float SmallGridSize,
                                 int32_t SmallGridCountPerLargeGrid, bool bSemiTrans)
{
    // A step that is not positive (or too small to move x) would never end the loop.
    if (!g || !std::isfinite(SmallGridSize) || !(SmallGridSize > 0.0f))
        return;
    TGPColor major = 0xFF808080u, minor = 0xFFE0E0E0u;
    if (bSemiTrans) {
        // Swaps the opaque alpha for 64, about a quarter: 0xFF808080 becomes 0x40808080.
        major = (major & 0x00FFFFFFu) | (64u << 24);
        minor = (minor & 0x00FFFFFFu) | (64u << 24);
    }
    const GpPen majorPen(major, 0.001f), minorPen(minor, 0.001f);
    const float largeCount = float(SmallGridCountPerLargeGrid);
    // The offset divided by the step is the line's index, and a whole multiple of the count makes
    // it a darker line. With step 5 and count 4, offset 40 gives 2 (darker) and offset 30 gives
    // 1.5 (lighter). The count is tested first, so a count of 0 never reaches the division.
    auto isMajor = [&](float offset) {
        return SmallGridCountPerLargeGrid >= 1 && Math_IsInteger(0.01f, offset / SmallGridSize / largeCount);
    };

    const TGPGraphicsState state = g->save();
    g->setSmoothingMode(SmoothingModeNone);
    // Lines are counted rather than x accumulated, so a step lost in x's precision
    // still ends; the bound keeps a tiny step over a huge area from running away.
    constexpr int64_t kMaxLines = 100000;
    const float right = DstRect.X + DstRect.Width;
    for (int64_t i = 0; i < kMaxLines; ++i) {
        const float x = DstRect.X + float(i) * SmallGridSize;
        // A line closer than 0.01 to the far edge is left out, so a width of 20 with step 5 draws
        // at 0, 5, 10 and 15. Written as a negation, the test also ends the loop when a coordinate
        // is NaN.
        if (!(x + 0.01f < right))
            break;
        g->drawLine(isMajor(x - DstRect.X) ? majorPen : minorPen, {x, DstRect.Y}, {x, DstRect.Y + DstRect.Height});
    }
    const float bottom = DstRect.Y + DstRect.Height;
    for (int64_t i = 0; i < kMaxLines; ++i) {
        const float y = DstRect.Y + float(i) * SmallGridSize;
        if (!(y + 0.01f < bottom))
            break;
        g->drawLine(isMajor(y - DstRect.Y) ? majorPen : minorPen, {DstRect.X, y}, {DstRect.X + DstRect.Width, y});
    }
    g->restore(state);
}

TQvPdfPageSink *Pdf_CurrentPage()
{
    return currentPdfPage();
}

void Pdf_SetCurrentPage(TQvPdfPageSink *APage)
{
    currentPdfPage() = APage;
}

QString Pdf_FormatNumber(float AValue)
{
    QString s = FormatFixed(double(AValue), 4);
    // The four fixed decimals put a full stop before the zeros, which stops the loop there: 100
    // goes from "100.0000" to "100." and then "100", never to "1".
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

void Pdf_FillGPPathAtPos(const IGPGraphicsPath &APath, const TGPPointF &APos, TGPColor AColor)
{
    TQvPdfPageSink *page = Pdf_CurrentPage();
    if (!page || !page->IsPageOpen() || !APath || APath->isEmpty())
        return;
    // The transform works in place, so a copy keeps the caller's path in millimetres.
    const IGPGraphicsPath path = APath->clone();
    GpMatrix m;
    // Millimetres to points: an x of 10 placed at 15.4 becomes 25.4 mm and then 72 points.
    m.scale(72.0f / 25.4f, 72.0f / 25.4f);
    m.translate(APos.X, APos.Y); // prepended: moves before the scale
    path->transform(m);

    // A sink that reports 0 is taken as 1, which keeps the divisions below defined.
    const float factor = page->ResolutionFactor() != 0.0f ? page->ResolutionFactor() : 1.0f;
    const float height = page->PageHeight();
    auto xy = [&](const TGPPointF &p) {
        // Subtracting from the page height turns the downward y axis into PDF's upward one: y 72
        // on a page 842 points high becomes 770.
        return Pdf_FormatNumber(p.X / factor) + QLatin1Char(' ') + Pdf_FormatNumber(height - p.Y / factor);
    };

    // PDF allows no path construction between BT and ET, so an open text object is ended first.
    if (page->IsTextObjectOpen())
        page->EndTextObject();
    const std::vector<TGPPathPoint> data = path->getPathData();
    for (size_t i = 0; i < data.size(); ++i) {
        // The low three bits hold the kind of point; the higher bits are flags such as the end of
        // a closed figure.
        const uint8_t type = data[i].Type & 0x07;
        bool closes = (data[i].Type & PathPointTypeCloseSubpath) != 0;
        // A curve takes three points in a row, two controls and an end, and starts at the current
        // point. The index moves on by two here and by one in the loop.
        if (type == PathPointTypeBezier && i + 2 < data.size()) {
            page->WriteLine(xy(data[i].Pt) + QLatin1Char(' ') + xy(data[i + 1].Pt) + QLatin1Char(' ')
                            + xy(data[i + 2].Pt) + QStringLiteral(" c"));
            i += 2;
            // The close flag sits on the curve's last point, so it is read again after the step.
            closes = (data[i].Type & PathPointTypeCloseSubpath) != 0;
        } else {
            page->WriteLine(xy(data[i].Pt) + (type == PathPointTypeStart ? QStringLiteral(" m") : QStringLiteral(" l")));
        }
        if (closes)
            page->WriteLine(QStringLiteral("h"));
    }
    // PDF takes colour parts from 0 to 1: a byte of 128 is written as 0.502. The alpha of AColor
    // is not used.
    const QString rgb = Pdf_FormatNumber(float(ColorRed(AColor)) / 255.0f) + QLatin1Char(' ')
                        + Pdf_FormatNumber(float(ColorGreen(AColor)) / 255.0f) + QLatin1Char(' ')
                        + Pdf_FormatNumber(float(ColorBlue(AColor)) / 255.0f);
    page->WriteLine(rgb + QStringLiteral(" rg"));
    page->WriteLine(rgb + QStringLiteral(" RG"));
    page->WriteLine(QStringLiteral("f*"));
}
