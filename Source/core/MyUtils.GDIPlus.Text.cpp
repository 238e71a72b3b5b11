/*
 * Measures and draws text through one text engine, with the same em size conversion and the same
 * shared format, so that measured boxes and drawn glyphs go by the same layout rules. Placing at a
 * reference point starts from the left-top measurement and shifts the box. Ranges of characters
 * are measured together and handed back in the caller's order. Drawing turns the text into a path
 * and fills it; the painter variant wraps the canvas in a graphics first and then takes the same
 * route.
 */
#include "core/MyUtils.GDIPlus.Text.h"

#include "core/MyUtils.GDIPlus.Font.h"
#include "core/MyUtils.GDIPlus.Test.h"
#include "platform/gp/GpTextEngine.h"

using namespace plat::gp;

namespace {

// The font's em size in the world units of the graphics.
float EmSizeOn(const GpGraphics &g, const GpFont &Font)
{
    // Page unit, page scale and vertical resolution all enter the result, so the size has to be
    // computed anew for the graphics in use.
    return GpTextEngine::emSizeInPageUnits(Font, g.getPageUnit(), g.getPageScale(), g.getDpiY());
}

} // namespace

IGPStringFormat TQvGDIPlusText::StringFormatGenericTypographic()
{
    // Made once and handed out by pointer, so a change made through one copy is seen by every user
    // of the format.
    static const IGPStringFormat format = GpStringFormat::genericTypographic();
    return format;
}

TGPRectF TQvGDIPlusText::MeasureStringAtLT(const IGPGraphics &g, const QString &Text, const IGPFont &Font,
                                           const TGPPointF &Pt_LT)
{
    if (!g || !Font || !Font->family())
        return TGPRectF();
    return GpTextEngine::measureString(Text, *Font->family(), Font->style(), EmSizeOn(*g, *Font),
                                       TGPRectF(Pt_LT.X, Pt_LT.Y, 0.0f, 0.0f), *StringFormatGenericTypographic());
}

TGPRectF TQvGDIPlusText::MeasureStringAtPos(const IGPGraphics &g, const QString &Text, const IGPFont &Font,
                                            const TGPPointF &RefPt, TTextRectPos RefPtPos,
                                            const IGPFontFamily &AFontFamily)
{
    // The units must agree for every position, even for those that use no ascent or descent.
    if (!g || !Font || g->getPageUnit() != Font->unit())
        return TGPRectF();
    float A = 0.0f, D = 0.0f, spacing = 0.0f, k = 0.0f;
    if (!TQvGDIPlusFont::GetFontMetrics(Font, A, D, spacing, k, AFontFamily))
        return TGPRectF();

    // The box is first measured as if RefPt were its left-top, then moved so that the wanted point
    // lands there. With RefPt (100, 50), a box of 40 by 20 measured at that point and
    // rpMiddleBottom, dx is -20 and dy is -20, so the box starts at (80, 30).
    TGPRectF B = MeasureStringAtLT(g, Text, Font, RefPt);
    const float W = B.Width;
    const float H = B.Height;
    float dx = 0.0f;
    float dy = 0.0f;
    switch (RefPtPos) {
    case rpMiddleTop: case rpMiddleMiddle: case rpMiddleBottom: case rpMiddleBaseline: case rpMiddleDescent:
        dx = -W / 2.0f;
        break;
    case rpRightTop: case rpRightMiddle: case rpRightBottom: case rpRightBaseline: case rpRightDescent:
        dx = -W;
        break;
    default:
        break;
    }
    // Baseline and descent shift by the font metrics, not by the measured height: with A = 12 and
    // D = 3 the box moves up by 12 or by 15.
    switch (RefPtPos) {
    case rpLeftMiddle: case rpMiddleMiddle: case rpRightMiddle: dy = -H / 2.0f; break;
    case rpLeftBottom: case rpMiddleBottom: case rpRightBottom: dy = -H; break;
    case rpLeftBaseline: case rpMiddleBaseline: case rpRightBaseline: dy = -A; break;
    case rpLeftDescent: case rpMiddleDescent: case rpRightDescent: dy = -(A + D); break;
    default: break;
    }
    B.Offset(dx, dy);
    return B;
}

float TQvGDIPlusText::GetStringWidth(const IGPGraphics &g, const QString &Text, const IGPFont &Font)
{
    // Without graphics or font this is the width of the empty box.
    return MeasureStringAtLT(g, Text, Font, TGPPointF(0.0f, 0.0f)).Width;
}

TGPRectF TQvGDIPlusText::MeasureStringRange(const IGPGraphics &g, const QString &Text, const IGPFont &Font,
                                            const TGPPointF &Pt_LT, const TQvRange &TextRange)
{
    // One range in always gives one box back, even on the early returns, so front() has an element
    // to read.
    return MeasureStringRanges(g, Text, Font, Pt_LT, {TextRange}).front();
}

std::vector<TGPRectF> TQvGDIPlusText::MeasureStringRanges(const IGPGraphics &g, const QString &Text,
                                                          const IGPFont &Font, const TGPPointF &Pt_LT,
                                                          const std::vector<TQvRange> &TextRanges)
{
    std::vector<TGPRectF> boxes(TextRanges.size(), TGPRectF());
    if (!g || !Font || !Font->family() || Text.isEmpty())
        return boxes;
    // The ranges wholly inside the text are measured, all on one layout of the text.
    std::vector<GpCharacterRange> ranges;
    // Position in TextRanges of each range that is kept, needed because skipped ranges make the
    // two lists differ in length.
    std::vector<size_t> rangeOf;
    for (size_t i = 0; i < TextRanges.size(); ++i) {
        const TQvRange &r = TextRanges[i];
        // The last character must lie inside the text: in a text of 5, start 3 with length 2 ends
        // at 4 and is kept, while length 3 ends at 5 and is skipped. The 64-bit sum keeps a large
        // start plus length from overflowing.
        if (r.StartIndex < 0 || r.Length <= 0 || int64_t(r.StartIndex) + r.Length - 1 >= Text.size())
            continue;
        ranges.push_back(GpCharacterRange{r.StartIndex, r.Length});
        rangeOf.push_back(i);
    }
    if (ranges.empty())
        return boxes;

    // An em dash is measured as wide as a full-width ideograph.
    QString measured = Text;
    // One character replaces one character, so the range indexes still fit the copy.
    measured.replace(QChar(0x2014), QChar(0x6211));

    const IGPStringFormat format = StringFormatGenericTypographic();
    // The format is the shared one and the ranges are set on it, so each call must set its own
    // before measuring.
    format->setMeasurableCharacterRanges(std::move(ranges));
    const std::vector<TGPRectF> regions
        = GpTextEngine::measureCharacterRanges(measured, *Font->family(), Font->style(), EmSizeOn(*g, *Font),
                                               TGPRectF(Pt_LT.X, Pt_LT.Y, 10000.0f, 10000.0f), *format);
    // Skipped ranges keep their empty box. If only the second of two ranges was kept, rangeOf is
    // {1} and regions[0] goes to boxes[1].
    for (size_t k = 0; k < rangeOf.size() && k < regions.size(); ++k)
        boxes[rangeOf[k]] = regions[k];
    return boxes;
}

void TQvGDIPlusText::DrawStringAtLT(const IGPGraphics &g, const QString &Text, const IGPFont &Font,
                                    const TGPPointF &Pt_LT, TGPColor Color, bool bDrawBounds)
{
    if (!g || !Font || !Font->family())
        return;
    // Glyph outlines are filled by the non-zero rule, as text is.
    GpPath outline(FillModeWinding);
    // Origin, zero-sized layout rectangle and format match those of MeasureStringAtLT, so the box
    // drawn below belongs to this same layout.
    GpTextEngine::addString(outline, Text, *Font->family(), Font->style(), EmSizeOn(*g, *Font),
                            TGPRectF(Pt_LT.X, Pt_LT.Y, 0.0f, 0.0f), *StringFormatGenericTypographic());
    g->fillPath(GpBrush(Color), outline);

    if (bDrawBounds) {
        const TGPRectF box = MeasureStringAtLT(g, Text, Font, Pt_LT);
        const float A = TQvGDIPlusFont::GetFontMetrics_WinAscent(Font);
        const float D = TQvGDIPlusFont::GetFontMetrics_WinDescent(Font);
        TQvGDIPlusTest::DrawTestRectangle(g, box);
        // Both lines reach 5 units past the box on either side. With Pt_LT.Y = 100, A = 12 and D =
        // 3 the baseline is drawn at 112 and the descent line at 115.
        TQvGDIPlusTest::DrawTestLine(g, TGPPointF(box.X - 5.0f, Pt_LT.Y + A), TGPPointF(box.GetRight() + 5.0f, Pt_LT.Y + A));
        TQvGDIPlusTest::DrawTestLine(g, TGPPointF(box.X - 5.0f, Pt_LT.Y + A + D),
                                     TGPPointF(box.GetRight() + 5.0f, Pt_LT.Y + A + D));
    }
}

void TQvGDIPlusText::DrawStringAtLT_FromVcl(QPainter &ACanvas, TGPColor AColor, const QString &Text,
                                            const TPoint &Pt_LT)
{
    IGPGraphics g = GpGraphics::forCanvas(ACanvas);
    const IGPFont font = TQvGDIPlusFont::CreateGDIPLusFontFromGDIFont(g->painterFont());
    g->setSmoothingMode(SmoothingModeAntiAlias);
    g->setTextRenderingHint(TextRenderingHintAntiAlias);
    // The graphics counts in the canvas's pixels; the millimetre font is converted to them.
    DrawStringAtLT(g, Text, font, TGPPointF(float(Pt_LT.X), float(Pt_LT.Y)), AColor, false);
    // The canvas is the caller's, so the graphics lets go of it once the text is drawn.
    g->detachPainter();
}
