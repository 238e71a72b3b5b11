/*
 * Builds outlines of frames, lines and text as GDI+ paths, then joins, paints, widens and
 * transforms them. The factories return new paths, while the widening and transform methods change
 * the given path in place, so clone a path whose old shape is still needed. Thick frames are made
 * of two outlines, an outer one and a reversed inner one, rather than by a pen. Painting, widening
 * and transforming do nothing for a null or empty path, so a factory's nullptr can be passed
 * straight on.
 */
#include "core/MyUtils.GDIPlus.Path.h"

#include "core/MyUtils.GDIPlus.Drawing.h"
#include "core/MyUtils.GDIPlus.Text.h"
#include "core/MyUtils.GDIPlus.Transform.h"
#include "platform/gp/GpTextEngine.h"


#include <cmath>

using namespace plat::gp;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The alternate fill mode is what makes the inner figure of a Ring a hole.
IGPGraphicsPath NewPath() { return GpPath::create(FillModeAlternate); }

// R is a copy, so the caller's rectangle stays as it is. D is added on each side: a 10 by 10
// rectangle with D 0.5 becomes 11 by 11, and a negative D shrinks it.
TGPRectF Inflated(TGPRectF R, float D)
{
    R.Inflate(D, D);
    return R;
}

// Outer figure, then the inner one reversed, so that the alternate rule leaves the
// inside empty.
IGPGraphicsPath Ring(const IGPGraphicsPath &Outer, const IGPGraphicsPath &Inner)
{
    // Both arguments are changed: Inner stays reversed and Outer itself is returned with the inner
    // figure added. Pass paths made for this call, as the factories below do.
    Inner->reverse();
    Outer->addPath(*Inner, true);
    return Outer;
}

void AddRoundedRect(GpPath &P, const TGPRectF &Rect, float Radius)
{
    // Zero, negative and NaN radii give square corners. The inner outline of a thick rounded frame
    // gets here when half the thickness reaches the radius.
    if (!(Radius > 0.0f)) {
        P.addRectangle(Rect);
        return;
    }
    const float d = 2.0f * Radius;
    // One square of side d moves from corner to corner, clockwise from the top left. For a 20 by
    // 10 rectangle at the origin with radius 2, its corner goes (0, 0), (16, 0), (16, 6), (0, 6).
    // GDI+ joins consecutive arcs with straight lines, which makes three of the edges; closing the
    // figure makes the left one.
    TGPRectF arc(Rect.X, Rect.Y, d, d);
    P.addArc(arc, 180.0f, 90.0f);
    arc.X += Rect.Width - d;
    P.addArc(arc, 270.0f, 90.0f);
    arc.Y += Rect.Height - d;
    P.addArc(arc, 0.0f, 90.0f);
    arc.X -= Rect.Width - d;
    P.addArc(arc, 90.0f, 90.0f);
    P.closeFigure();
}

// The square of a type 5 frame: a circle as high as the rectangle, centred in it.
TGPRectF CircleSquare(const TGPRectF &Rect)
{
    // A 30 by 10 rectangle at x 0 gives a square of side 10 at x 10.
    return TGPRectF(Rect.X + Rect.Width / 2.0f - Rect.Height / 2.0f, Rect.Y, Rect.Height, Rect.Height);
}

// Corner radius as a fraction of the shorter side: type 2 on a 40 by 20 frame gives 5. At 0.5 the
// shorter sides become half circles.
float FrameRadiusFactor(int32_t FrameType)
{
    switch (FrameType) {
    case 1: return 0.12f;
    case 2: return 0.25f;
    case 3: return 0.5f;
    default: return 0.0f;
    }
}

// Adds the glyph outlines of a string, em size in the path's units.
void AddString(GpPath &P, const QString &Text, const GpFontFamily &Family, TGPFontStyle Style, float EmSize,
               const TGPRectF &Layout, const GpStringFormat &Format)
{
    GpTextEngine::addString(P, Text, Family, Style, EmSize, Layout, Format);
}

// Millimetre dash lengths become pen-width units at the reference resolution, so that a
// pattern looks the same on screen and on paper.
float DashScale(const IGPGraphics &g)
{
    // Without a graphics the default resolution is used, so PathWiden_Dashed also works with a
    // null g. At 254 dpi the factor is 10.
    return (g ? g->referenceDpi() : GpGraphics::kReferenceDpi) / 25.4f;
}

} // namespace

// ---------------------------------------------------------------------------------
// Factories

IGPGraphicsPath TQvGDIPlusPath::CreateRect(const TGPRectF &Rect)
{
    IGPGraphicsPath p = NewPath();
    p->addRectangle(Rect);
    return p;
}

IGPGraphicsPath TQvGDIPlusPath::CreateEllispe(const TGPRectF &Rect)
{
    IGPGraphicsPath p = NewPath();
    p->addEllipse(Rect);
    return p;
}

// Pt_Start is the middle of the line's short starting edge, with the thickness split to both
// sides. A horizontal line from (10, 5), 20 long and 2 thick, is the rectangle at (10, 4) of 20 by
// 2.
IGPGraphicsPath TQvGDIPlusPath::CreateLineWithThickness(const TGPPointF &Pt_Start, float Length, float Thickness,
                                                        bool bVert)
{
    if (bVert)
        return CreateRect(TGPRectF(Pt_Start.X - Thickness / 2.0f, Pt_Start.Y, Thickness, Length));
    return CreateRect(TGPRectF(Pt_Start.X, Pt_Start.Y - Thickness / 2.0f, Length, Thickness));
}

// Rect is the centre line of the frame: half the thickness lies outside it and half inside.
IGPGraphicsPath TQvGDIPlusPath::CreateRectWithThickness(const TGPRectF &Rect, float Thickness)
{
    return Ring(CreateRect(Inflated(Rect, Thickness / 2.0f)), CreateRect(Inflated(Rect, -Thickness / 2.0f)));
}

IGPGraphicsPath TQvGDIPlusPath::CreateEllispeWithThickness(const TGPRectF &Rect, float Thickness)
{
    return Ring(CreateEllispe(Inflated(Rect, Thickness / 2.0f)), CreateEllispe(Inflated(Rect, -Thickness / 2.0f)));
}

IGPGraphicsPath TQvGDIPlusPath::CreateCircleWithThickness(const TGPPointF &CenterPt, float Radius, float Thickness)
{
    // Radius 5 with thickness 1 gives circles of 5.5 and 4.5.
    const float ro = Radius + Thickness / 2.0f;
    const float ri = Radius - Thickness / 2.0f;
    return Ring(CreateEllispe(TGPRectF(CenterPt.X - ro, CenterPt.Y - ro, 2.0f * ro, 2.0f * ro)),
                CreateEllispe(TGPRectF(CenterPt.X - ri, CenterPt.Y - ri, 2.0f * ri, 2.0f * ri)));
}

IGPGraphicsPath TQvGDIPlusPath::CreateRoundedRect(const TGPRectF &Rect, float Radius)
{
    IGPGraphicsPath p = NewPath();
    AddRoundedRect(*p, Rect, Radius);
    return p;
}

IGPGraphicsPath TQvGDIPlusPath::CreateRoundedRectWithThickness(const TGPRectF &Rect, float Radius, float Thickness)
{
    const float h = Thickness / 2.0f;
    // The radii change by the same h as the rectangles, so both arcs of a corner keep one centre
    // and the band is equally thick there. Radius 3 with thickness 2 gives 4 outside and 2 inside.
    return Ring(CreateRoundedRect(Inflated(Rect, h), Radius + h), CreateRoundedRect(Inflated(Rect, -h), Radius - h));
}

// Returns the filled shape of a frame type: 0 is square-cornered, 1 to 3 are rounded, 4 is an
// ellipse filling the rectangle and 5 a circle. Any other type gives nullptr, so test the result
// before using it directly.
IGPGraphicsPath TQvGDIPlusPath::CreateRoundedRectWithoutThickness(const TGPRectF &Rect, int32_t FrameType)
{
    const float m = std::min(Rect.Width, Rect.Height);
    switch (FrameType) {
    case 0: return CreateRect(Rect);
    case 1: case 2: case 3: return CreateRoundedRect(Rect, FrameRadiusFactor(FrameType) * m);
    case 4: return CreateEllispe(Rect);
    case 5: return CreateEllispe(CircleSquare(Rect));
    default: return nullptr;
    }
}

// Takes the same frame types as the filled version, so both must be extended together; an unknown
// type gives nullptr here as well.
IGPGraphicsPath TQvGDIPlusPath::CreateRoundedRectWithThickness(const TGPRectF &Rect, float Thickness,
                                                               int32_t FrameType)
{
    const float m = std::min(Rect.Width, Rect.Height);
    switch (FrameType) {
    case 0: return CreateRectWithThickness(Rect, Thickness);
    case 1: case 2: case 3:
        return CreateRoundedRectWithThickness(Rect, FrameRadiusFactor(FrameType) * m, Thickness);
    case 4: return CreateEllispeWithThickness(Rect, Thickness);
    case 5: return CreateEllispeWithThickness(CircleSquare(Rect), Thickness);
    default: return nullptr;
    }
}

IGPGraphicsPath TQvGDIPlusPath::CreateTextPath(const IGPGraphics &g, const IGPFont &Font, const QString &Text,
                                               const TGPPointF &Pt, TTextRectPos PtPos)
{
    if (!Font)
        return nullptr;
    // Measuring turns the reference point into the left top corner of the text's box, which is
    // where CreateTextPath_AtLT starts.
    const TGPRectF box = TQvGDIPlusText::MeasureStringAtPos(g, Text, Font, Pt, PtPos, Font->family());
    return CreateTextPath_AtLT(Font, Text, box.GetLocation(), Font->family());
}

// Outlines the text at the font's size number, so the path is in the font's unit. AFontFamily
// replaces the font's own family when given. Without a font the result is nullptr, but without a
// family it is an empty path.
IGPGraphicsPath TQvGDIPlusPath::CreateTextPath_AtLT(const IGPFont &Font, const QString &Text, const TGPPointF &Pt_LT,
                                                    const IGPFontFamily &AFontFamily)
{
    if (!Font)
        return nullptr;
    const IGPFontFamily &family = AFontFamily ? AFontFamily : Font->family();
    IGPGraphicsPath p = NewPath();
    if (family)
        AddString(*p, Text, *family, Font->style(), Font->size(), TGPRectF(Pt_LT.X, Pt_LT.Y, 0.0f, 0.0f),
                  *TQvGDIPlusText::StringFormatGenericTypographic());
    return p;
}

IGPGraphicsPath TQvGDIPlusPath::CreateTextPath_MultiLines(const IGPGraphics &g, const IGPFont &Font,
                                                          const QString &Text, const TGPPointF &Pt_LT,
                                                          float LayoutWidth, TGPStringAlignment Alignment,
                                                          TGPRectF &Bounds, bool bOnlyCalc)
{
    // Cleared first, so that a call without a usable font returns empty bounds and not the
    // caller's old ones.
    Bounds = TGPRectF();
    IGPGraphicsPath p = NewPath();
    if (!Font || !Font->family())
        return p;
    GpStringFormat format(0);
    format.setAlignment(Alignment);
    // The text is measured in the graphics' page units, so the font's size is converted to them
    // first; without a graphics the size is used as it is.
    const float emOnGraphics = g ? GpTextEngine::emSizeInPageUnits(*Font, g->getPageUnit(), g->getPageScale(),
                                                                   g->getDpiY())
                                 : Font->size();
    // A layout height of 0 sets no limit on the number of lines.
    const TGPRectF measured = GpTextEngine::measureString(Text, *Font->family(), Font->style(), emOnGraphics,
                                                          TGPRectF(Pt_LT.X, Pt_LT.Y, LayoutWidth, 0.0f), format);
    // Only the measured size is kept. The outlines are then aligned inside this box and not inside
    // LayoutWidth: with a layout width of 100 and a measured width of 40, centred text lies around
    // Pt_LT.X + 20.
    Bounds = TGPRectF(Pt_LT.X, Pt_LT.Y, measured.Width, measured.Height);
    // With bOnlyCalc the path stays empty and Bounds is the result.
    if (!bOnlyCalc)
        AddString(*p, Text, *Font->family(), Font->style(), Font->size(), Bounds, format);
    return p;
}

// ---------------------------------------------------------------------------------
// Joining

void TQvGDIPlusPath::PathAdd(IGPGraphicsPath &dstPath, const IGPGraphicsPath &srcPath, bool bConnect,
                             bool bAlternate)
{
    // A missing destination receives a clone, so later changes to it do not reach srcPath.
    if (!PathIsEmpty(srcPath)) {
        if (dstPath)
            dstPath->addPath(*srcPath, bConnect);
        else
            dstPath = srcPath->clone();
    }
    // The fill mode is set even when nothing was added.
    if (dstPath)
        dstPath->setFillMode(bAlternate ? FillModeAlternate : FillModeWinding);
}

// Adds srcPath running backwards and closes the figure, as for a band made of an outer and an
// inner edge. srcPath itself stays reversed, so a second call with it would add the original
// direction. The figure is closed even when srcPath is empty.
void TQvGDIPlusPath::Path_ReverseAndAddAndClose(const IGPGraphicsPath &dstPath, const IGPGraphicsPath &srcPath,
                                                bool bConnect)
{
    if (!dstPath)
        return;
    if (!PathIsEmpty(srcPath)) {
        srcPath->reverse();
        dstPath->addPath(*srcPath, bConnect);
    }
    dstPath->closeFigure();
}

bool TQvGDIPlusPath::PathIsEmpty(const IGPGraphicsPath &APath) { return !APath || APath->pointCount() == 0; }

// ---------------------------------------------------------------------------------
// Filling and stroking

void TQvGDIPlusPath::PathFill(const IGPGraphics &g, const IGPGraphicsPath &APath, TGPColor AColor)
{
    if (g && !PathIsEmpty(APath))
        g->fillPath(GpBrush(AColor), *APath);
}

void TQvGDIPlusPath::PathFill(const IGPGraphics &g, const IGPGraphicsPath &APath, const IGPBrush &ABrush)
{
    if (g && ABrush && !PathIsEmpty(APath))
        g->fillPath(*ABrush, *APath);
}

void TQvGDIPlusPath::PathFill_Rectangle(const IGPGraphics &g, const TGPRectF &ARectangle, TGPColor AColor)
{
    if (g)
        g->fillRectangle(GpBrush(AColor), ARectangle);
}

void TQvGDIPlusPath::PathStroke(const IGPGraphics &g, const IGPGraphicsPath &APath, const IGPPen &APen)
{
    if (g && APen && !PathIsEmpty(APath))
        g->drawPath(*APen, *APath);
}

void TQvGDIPlusPath::PathStroke_Solid(const IGPGraphics &g, const IGPGraphicsPath &APath, TGPColor AColor,
                                      float APenWidth)
{
    PathStroke(g, APath, GpPen::create(AColor, APenWidth));
}

void TQvGDIPlusPath::PathStroke_Dashed(const IGPGraphics &g, const IGPGraphicsPath &APath, TGPColor AColor,
                                       float APenWidth, float DashPatternLength_Solid, float DashPatternLength_Gap)
{
    if (!g)
        return;
    // The factor turns the millimetre lengths into the multiples of the pen width that
    // CreateDashPen expects.
    const float a = DashScale(g);
    PathStroke(g, APath,
               TQvGDIPlusDrawing::CreateDashPen(APenWidth, AColor, DashPatternLength_Solid * a,
                                                DashPatternLength_Gap * a));
}

void TQvGDIPlusPath::PathStroke_Rectangle(const IGPGraphics &g, const TGPRectF &ARectangle, TGPColor AColor,
                                          float APenWidth)
{
    if (g)
        g->drawRectangle(GpPen(AColor, APenWidth), ARectangle);
}

// ---------------------------------------------------------------------------------
// Widening

void TQvGDIPlusPath::PathWiden(const IGPGraphicsPath &APath, const IGPPen &APen)
{
    if (PathIsEmpty(APath) || !APen)
        return;
    const float w = APen->getWidth();
    // Widths of 0 or less stay out of this branch because 1 / w has no use for them.
    if (w > 0.0f && w < 1.0f) {
        // Widened in a space where the pen is one unit wide, then scaled back, so that
        // the outline is exactly as thick as the pen.
        IGPPen unitPen = APen->clone();
        // Set on the clone, so the caller's pen keeps its width.
        unitPen->setWidth(1.0f);
        // For a width of 0.2 the path grows five times, is widened by 1 and shrinks back. The
        // flatness of 0.25 shrinks with it to 0.05, so curves on thin outlines stay finer than by
        // direct widening.
        PathScale(APath, 1.0f / w, 1.0f / w);
        APath->widen(*unitPen, nullptr, 0.25f);
        PathScale(APath, w, w);
    } else {
        APath->widen(*APen, nullptr, 0.25f);
    }
}

void TQvGDIPlusPath::PathWiden_Solid(const IGPGraphicsPath &APath, float AThickness)
{
    // Only the pen's shape matters for widening; the colour leaves no trace in the path.
    PathWiden(APath, GpPen::create(MakeColor(0, 0, 0), AThickness));
}

void TQvGDIPlusPath::PathWiden_Dashed(const IGPGraphicsPath &APath, float AThickness, const IGPGraphics &g,
                                      float ADashPattern_Length_Solid, float ADashPattern_Length_Gap)
{
    const float a = DashScale(g);
    PathWiden(APath, TQvGDIPlusDrawing::CreateDashPen(AThickness, MakeColor(0, 0, 0), ADashPattern_Length_Solid * a,
                                                      ADashPattern_Length_Gap * a));
}

// ---------------------------------------------------------------------------------
// Transforms

void TQvGDIPlusPath::PathItalic(const IGPGraphicsPath &APath, float Angle_deg)
{
    if (PathIsEmpty(APath))
        return;
    GpMatrix m;
    // Shifts x by -tan(angle) times y. As y runs downwards, a positive angle leans the upper part
    // to the right: at 45 degrees (0, -10) moves to (10, -10), while points at y 0 stay. Place the
    // baseline at 0 first if it should not move.
    m.shear(-float(std::tan(double(Angle_deg) * kPi / 180.0)), 0.0f);
    APath->transform(m);
}

void TQvGDIPlusPath::PathMirrorY(const IGPGraphicsPath &APath, float AxleX)
{
    if (PathIsEmpty(APath))
        return;
    GpMatrix m;
    // Appended steps run in the order written: axis to 0, flip, axis back. With AxleX 10, x 12
    // becomes 2, then -2, then 8.
    m.translate(-AxleX, 0.0f, MatrixOrderAppend);
    m.scale(-1.0f, 1.0f, MatrixOrderAppend);
    m.translate(AxleX, 0.0f, MatrixOrderAppend);
    APath->transform(m);
}

// Turns about the origin, not the path's centre, so a path lying elsewhere also changes place.
void TQvGDIPlusPath::PathRotate(const IGPGraphicsPath &APath, float Angle_deg)
{
    if (PathIsEmpty(APath))
        return;
    GpMatrix m;
    m.rotate(Angle_deg);
    APath->transform(m);
}

// Scales about the origin: with Sx 2 a point at x 10 moves to 20. PathWiden relies on this, since
// its second call exactly undoes the first; PathScaleAt keeps another point fixed.
void TQvGDIPlusPath::PathScale(const IGPGraphicsPath &APath, float Sx, float Sy)
{
    if (PathIsEmpty(APath))
        return;
    GpMatrix m;
    m.scale(Sx, Sy);
    APath->transform(m);
}

void TQvGDIPlusPath::PathScaleAt(const IGPGraphicsPath &APath, float Sx, float Sy, const TGPPointF &CenterPt)
{
    if (PathIsEmpty(APath))
        return;
    PathTransform(APath, TQvGDIPlusTransform::GetMatrix_ScaleAt(CenterPt, Sx, Sy));
}

void TQvGDIPlusPath::PathScaleAt_WithBounds(const IGPGraphicsPath &APath, float Sx, float Sy,
                                            const TGPPointF &CenterPt, TGPRectF &ABounds)
{
    if (PathIsEmpty(APath))
        return;
    PathScaleAt(APath, Sx, Sy, CenterPt);
    // The caller's bounds are scaled by the same rule instead of being measured from the path, so
    // a box larger than the outlines, such as a text's layout box, keeps its margins. For an empty
    // path they stay unchanged.
    ABounds = TQvGDIPlusTransform::Rect_ScaleAt(ABounds, CenterPt, Sx, Sy);
}

void TQvGDIPlusPath::PathTranslate(const IGPGraphicsPath &APath, float Dx, float Dy)
{
    if (PathIsEmpty(APath))
        return;
    GpMatrix m;
    m.translate(Dx, Dy);
    APath->transform(m);
}

void TQvGDIPlusPath::PathTranslate(const IGPGraphicsPath &APath, const TGPPointF &DeltaPt)
{
    PathTranslate(APath, DeltaPt.X, DeltaPt.Y);
}

void TQvGDIPlusPath::PathTranslate_WithBounds(const IGPGraphicsPath &APath, const TGPPointF &DeltaPt,
                                              TGPRectF &ABounds)
{
    if (PathIsEmpty(APath))
        return;
    PathTranslate(APath, DeltaPt);
    // Moves the bounds with the path, so the two stay in step.
    ABounds.Offset(DeltaPt.X, DeltaPt.Y);
}

void TQvGDIPlusPath::PathTransform(const IGPGraphicsPath &APath, const IGPMatrix &AMatrix)
{
    if (PathIsEmpty(APath) || !AMatrix)
        return;
    APath->transform(*AMatrix);
}

// Transforms the rectangle as a path and returns the upright box around it. A 20 by 10 rectangle
// at the origin turned by 90 degrees gives a 10 by 20 box at x -10. Without a matrix the old
// bounds come back.
TGPRectF TQvGDIPlusPath::GetNewBoundsAfterTransform(const TGPRectF &OldBounds, const IGPMatrix &AMatrix)
{
    constexpr float kMinExtent = 1.192092896e-7f;
    // A flat or negative extent gives an empty rectangle at the origin, so the old position is
    // lost too.
    if (OldBounds.Width <= kMinExtent || OldBounds.Height <= kMinExtent)
        return TGPRectF();
    IGPGraphicsPath p = CreateRect(OldBounds);
    if (AMatrix)
        p->transform(*AMatrix);
    return p->getBounds();
}
