/*
 * Lays text out once per call and then measures it or turns it into outlines. LayoutText splits
 * the text into paragraphs, shapes each whole, breaks it into lines in reference pixels, scales
 * the widths to the em size and places lines and box by the alignments. The public calls with text
 * all start from that result, so boxes, ranges and outlines agree when given the same arguments.
 * Lines are slices of their paragraph's shaped text, and their indexes count from the start of the
 * whole text, so the paragraph start must be subtracted before looking into it.
 */
#include "platform/gp/GpTextEngine.h"

#include "platform/gp/GpQtPath.h"

#include <QPainterPath>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace plat::gp {

namespace {

// Widths are compared in reference pixels; this absorbs the rounding of a width that
// was measured and then handed back as the layout width.
constexpr double kFitTolerance = 1e-3;

// One placed line; Start and Length still include the trailing white space that Width leaves out.
struct Line
{
    int Paragraph = 0; // index into Layout::Shaped
    int Start = 0;     // UTF-16 index into the whole text
    int Length = 0;
    double Width = 0.0; // world units, trailing white space left out
    double X = 0.0;     // left of the text (pen position of Start)
    double Top = 0.0;
};

// Shaped, ParagraphStart and Scale run in parallel, one entry per paragraph, and Line::Paragraph
// indexes all three.
struct Layout
{
    std::vector<std::unique_ptr<GpShapedText>> Shaped;
    std::vector<int> ParagraphStart;
    std::vector<double> Scale; // world units per reference pixel, per paragraph
    std::vector<Line> Lines;
    double Ascent = 0.0;
    double LineSpacing = 0.0;
    TGPRectF Box;
};

bool IsTrailingSpace(QChar c) { return c.isSpace(); }

// The paragraphs of a text: split at CR LF, CR and LF. A break at the very end does
// not open another line.
std::vector<std::pair<int, int>> SplitParagraphs(const QString &Text)
{
    // For "a", CR LF, CR LF, "b" the pairs of start and length are (0, 1), (3, 0) and (5, 1): the
    // blank paragraph stays as an empty entry.
    std::vector<std::pair<int, int>> out;
    const int n = int(Text.size());
    int start = 0;
    int i = 0;
    while (i < n) {
        const QChar c = Text[i];
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            out.emplace_back(start, i - start);
            i += (c == u'\r' && i + 1 < n && Text[i + 1] == u'\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        out.emplace_back(start, n - start);
    return out;
}

// Index after the last character of [Start, End) that is not white space.
int TrimmedEnd(const QString &Para, int Start, int End)
{
    // A range of nothing but white space shrinks to Start, so its width comes out as 0.
    while (End > Start && IsTrailingSpace(Para[End - 1]))
        --End;
    return End;
}

// CursorX is read by UTF-16 index up to the paragraph's length, so it needs an entry after the
// last unit. The absolute value keeps widths positive where the cursor runs right to left.
double WidthOf(const GpShapedText &S, const QString &Para, int Start, int End)
{
    const int e = TrimmedEnd(Para, Start, End);
    return std::abs(S.CursorX[size_t(e)] - S.CursorX[size_t(Start)]);
}

// Greedy line breaking of one paragraph at Unicode line-break opportunities; a piece
// with no opportunity that fits is broken between grapheme clusters (at least one
// cluster per line).
std::vector<std::pair<int, int>> BreakParagraph(const GpShapedText &S, const QString &Para, double MaxWidth)
{
    std::vector<std::pair<int, int>> lines;
    const int n = int(Para.size());
    // An empty paragraph still yields one line of length 0, which keeps its height in the box. The
    // negated test also sends a NaN width down the unbroken path.
    if (n == 0 || !(MaxWidth < std::numeric_limits<double>::infinity())) {
        lines.emplace_back(0, n);
        return lines;
    }
    std::vector<int> opportunities;
    {
        QTextBoundaryFinder bf(QTextBoundaryFinder::Line, Para);
        // toNextBoundary returns -1 once the text is used up, which ends the loop.
        for (qsizetype p = bf.toNextBoundary(); p > 0; p = bf.toNextBoundary())
            opportunities.push_back(int(p));
    }
    std::vector<int> graphemes;
    {
        QTextBoundaryFinder bf(QTextBoundaryFinder::Grapheme, Para);
        for (qsizetype p = bf.toNextBoundary(); p > 0; p = bf.toNextBoundary())
            graphemes.push_back(int(p));
    }
    // The end of the text must be the last candidate in both lists, or the remainder could never
    // be taken as a line.
    if (opportunities.empty() || opportunities.back() != n)
        opportunities.push_back(n);
    if (graphemes.empty() || graphemes.back() != n)
        graphemes.push_back(n);

    const double limit = MaxWidth + kFitTolerance;
    int start = 0;
    while (start < n) {
        int end = -1;
        // Takes the furthest break that fits. With 10 per character and a limit of 40, "ab cd" has
        // breaks at 3 and 5: the first measures 20 without its space, the second 50, so the line
        // ends at 3.
        for (int b : opportunities) {
            if (b <= start)
                continue;
            if (WidthOf(S, Para, start, b) <= limit)
                end = b;
            else
                break;
        }
        // The first cluster is taken whatever its width, so even a limit of 0 moves forward by one
        // cluster per line.
        if (end < 0) {
            for (int g : graphemes) {
                if (g <= start)
                    continue;
                if (end < 0 || WidthOf(S, Para, start, g) <= limit)
                    end = g;
                else
                    break;
            }
        }
        // The loop ends only if start grows in each round; this guarantees it.
        if (end <= start)
            end = n;
        lines.emplace_back(start, end - start);
        start = end;
    }
    return lines;
}

Layout LayoutText(const QString &Text, const GpFontFamily &Family, TGPFontStyle Style, float EmSize,
                  const TGPRectF &LayoutRect, const GpStringFormat &Format)
{
    Layout L;
    const GpDesignMetrics m = Family.designMetrics(Style);
    const double em = double(EmSize);
    // Turns font design units into the units of EmSize; without a valid UnitsPerEm the vertical
    // metrics become 0.
    const double perUnit = m.UnitsPerEm > 0 ? em / m.UnitsPerEm : 0.0;
    L.Ascent = m.CellAscent * perUnit;
    L.LineSpacing = m.LineSpacing * perUnit;
    // An em of 6 gives an ordinary format 1 unit of padding at each end.
    const double pad = Format.isTypographic() ? 0.0 : GpTextEngine::kDefaultFormatPaddingEm * em;

    const double layoutW = LayoutRect.Width > 0.0f ? double(LayoutRect.Width) : 0.0;
    const double layoutH = LayoutRect.Height > 0.0f ? double(LayoutRect.Height) : 0.0;
    const bool wrap = layoutW > 0.0 && (Format.flags() & StringFormatFlagsNoWrap) == 0;

    double maxWidth = 0.0;
    const auto paragraphs = SplitParagraphs(Text);
    for (const auto &[pStart, pLen] : paragraphs) {
        const QString para = Text.mid(pStart, pLen);
        // The paragraph is shaped before it is broken, so the line breaks do not change its
        // shaping.
        auto shaped = Family.shape(para, Style);
        const double scale = shaped->ReferenceSize > 0.0 ? em / shaped->ReferenceSize : 0.0;
        // The limit goes over to reference pixels, where CursorX is measured: em 5 at reference
        // size 100 gives scale 0.05, so 50 units without padding become 1000. Padding wider than
        // the rectangle leaves a limit of 0, not a negative one.
        const double maxRef = (wrap && scale > 0.0) ? std::max(0.0, layoutW - 2.0 * pad) / scale
                                                    : std::numeric_limits<double>::infinity();
        for (const auto &[s, len] : BreakParagraph(*shaped, para, maxRef)) {
            Line line;
            // The shaped text is pushed only after this loop, so the current size is the index it
            // will get.
            line.Paragraph = int(L.Shaped.size());
            line.Start = pStart + s;
            line.Length = len;
            line.Width = WidthOf(*shaped, para, s, s + len) * scale;
            maxWidth = std::max(maxWidth, line.Width);
            L.Lines.push_back(line);
        }
        L.Shaped.push_back(std::move(shaped));
        L.ParagraphStart.push_back(pStart);
        L.Scale.push_back(scale);
    }

    if (L.Lines.empty()) {
        L.Box = TGPRectF(LayoutRect.X, LayoutRect.Y, 0.0f, 0.0f);
        return L;
    }

    // The box fits the widest line plus its padding, not the layout rectangle, and may be larger
    // than that.
    const double boxW = maxWidth + 2.0 * pad;
    const double boxH = double(L.Lines.size()) * L.LineSpacing;
    double boxX = LayoutRect.X;
    // With a layout width of 100 and a box of 40, centre shifts by 30 and far by 60. Without a
    // width the X is an anchor, and the shifts are -20 and -40.
    switch (Format.alignment()) {
    case StringAlignmentCenter: boxX += layoutW > 0.0 ? (layoutW - boxW) / 2.0 : -boxW / 2.0; break;
    case StringAlignmentFar: boxX += layoutW > 0.0 ? layoutW - boxW : -boxW; break;
    default: break;
    }
    double boxY = LayoutRect.Y;
    switch (Format.lineAlignment()) {
    case StringAlignmentCenter: boxY += layoutH > 0.0 ? (layoutH - boxH) / 2.0 : -boxH / 2.0; break;
    case StringAlignmentFar: boxY += layoutH > 0.0 ? layoutH - boxH : -boxH; break;
    default: break;
    }

    for (size_t i = 0; i < L.Lines.size(); ++i) {
        Line &line = L.Lines[i];
        switch (Format.alignment()) {
        case StringAlignmentCenter: line.X = boxX + (boxW - line.Width) / 2.0; break;
        case StringAlignmentFar: line.X = boxX + boxW - pad - line.Width; break;
        default: line.X = boxX + pad; break;
        }
        line.Top = boxY + double(i) * L.LineSpacing;
    }
    L.Box = TGPRectF(float(boxX), float(boxY), float(boxW), float(boxH));
    return L;
}

} // namespace

float GpTextEngine::emSizeInPageUnits(const GpFont &Font, TGPUnit PageUnit, float PageScale, float Dpi)
{
    const double size = Font.size();
    if (Font.unit() == UnitWorld)
        return float(size);
    const double dpi = Dpi > 0.0f ? double(Dpi) : 96.0;
    // Units per inch serve both directions: 12 points are 12 / 72 inch, which on a millimetre page
    // of scale 1 gives about 4.23.
    auto perInch = [dpi](TGPUnit u) -> double {
        switch (u) {
        case UnitPoint: return 72.0;
        case UnitInch: return 1.0;
        case UnitDocument: return 300.0;
        case UnitMillimeter: return 25.4;
        default: return dpi; // pixel; world and display pages count in pixels too
        }
    };
    const double inches = size / perInch(Font.unit());
    // One page unit stands for PageScale base units, so a scale of 2 halves the em size.
    const double scale = PageScale > 0.0f ? double(PageScale) : 1.0;
    return float(inches * perInch(PageUnit) / scale);
}

TGPRectF GpTextEngine::measureString(const QString &Text, const GpFontFamily &Family, TGPFontStyle Style,
                                     float EmSize, const TGPRectF &LayoutRect, const GpStringFormat &Format,
                                     int *LineCount)
{
    const Layout L = LayoutText(Text, Family, Style, EmSize, LayoutRect, Format);
    // Blank paragraphs count as lines; an empty text reports 0.
    if (LineCount)
        *LineCount = int(L.Lines.size());
    return L.Box;
}

std::vector<TGPRectF> GpTextEngine::measureCharacterRanges(const QString &Text, const GpFontFamily &Family,
                                                           TGPFontStyle Style, float EmSize,
                                                           const TGPRectF &LayoutRect, const GpStringFormat &Format)
{
    const Layout L = LayoutText(Text, Family, Style, EmSize, LayoutRect, Format);
    std::vector<TGPRectF> out;
    const int64_t n = Text.size();
    for (const GpCharacterRange &r : Format.measurableCharacterRanges()) {
        // 64 bits keep First + Length from overflowing before it is compared with the text's
        // length.
        const int64_t first = r.First;
        const int64_t last = int64_t(r.First) + r.Length; // exclusive
        TGPRectF bounds;
        bool any = false;
        if (r.First >= 0 && r.Length > 0 && last <= n) {
            for (const Line &line : L.Lines) {
                const int64_t a = std::max<int64_t>(first, line.Start);
                const int64_t b = std::min<int64_t>(last, int64_t(line.Start) + line.Length);
                if (a >= b)
                    continue;
                const GpShapedText &s = *L.Shaped[size_t(line.Paragraph)];
                const int off = L.ParagraphStart[size_t(line.Paragraph)];
                const double scale = L.Scale[size_t(line.Paragraph)];
                // The cursor positions run on through the whole paragraph, so a wrapped line is
                // measured from its own first position.
                const double x0 = s.CursorX[size_t(line.Start - off)];
                double xa = line.X + (s.CursorX[size_t(a - off)] - x0) * scale;
                double xb = line.X + (s.CursorX[size_t(b - off)] - x0) * scale;
                // In right-to-left text the later index lies further left.
                if (xb < xa)
                    std::swap(xa, xb);
                const TGPRectF piece(float(xa), float(line.Top), float(xb - xa), float(L.LineSpacing));
                // The first piece replaces the default rectangle, which would otherwise stretch
                // the union to the origin.
                bounds = any ? TGPRectF::Union(bounds, piece) : piece;
                any = true;
            }
        }
        // A rectangle is pushed even for a range that matched nothing, so results line up with the
        // format's ranges by index.
        out.push_back(any ? bounds : TGPRectF());
    }
    return out;
}

void GpTextEngine::addString(GpPath &Dst, const QString &Text, const GpFontFamily &Family, TGPFontStyle Style,
                             float EmSize, const TGPRectF &LayoutRect, const GpStringFormat &Format)
{
    // Underlined or struck-out text keeps its lines in the outline: it goes as an outline.
    if ((Style & (FontStyleUnderline | FontStyleStrikeout)) != 0) {
        // The overload for Qt paths draws the decorations; the result then joins Dst as one
        // outline without glyph runs.
        QPainterPath outline;
        addString(outline, Text, Family, Style, EmSize, LayoutRect, Format);
        if (!outline.isEmpty())
            GpAddQtPath(Dst, outline, false);
        return;
    }
    // The same outline, a face's run at a time, each kept with its glyphs so that a device
    // that keeps vectors can draw them as text.
    const Layout L = LayoutText(Text, Family, Style, EmSize, LayoutRect, Format);
    GpGlyphRunList runs;
    for (const Line &line : L.Lines) {
        const GpShapedText &s = *L.Shaped[size_t(line.Paragraph)];
        const int off = L.ParagraphStart[size_t(line.Paragraph)];
        const double scale = L.Scale[size_t(line.Paragraph)];
        runs.clear();
        s.placeGlyphs(runs, line.Start - off, line.Length, line.X, line.Top + L.Ascent, scale);
        for (GpGlyphRun &run : runs) {
            QPainterPath outline;
            for (size_t i = 0; i < run.Glyphs.size(); ++i)
                GpAppendGlyphOutline(outline, run.Font, run.Glyphs[i], run.Positions[i].x(), run.Positions[i].y(),
                                     scale);
            // A run with nothing to draw, such as one of spaces, is dropped.
            if (outline.isEmpty())
                continue;
            // The division below needs a positive scale; otherwise the outline goes in without its
            // glyphs.
            if (!(scale > 0.0)) {
                GpAddQtPath(Dst, outline, false);
                continue;
            }
            // Placed in face pixels, mapped into the path by the scale.
            for (QPointF &at : run.Positions)
                at /= scale;
            // A glyph at (10, 5) with scale 0.05 is now stored at (200, 100), and this map brings
            // it back to (10, 5).
            run.Map = QTransform::fromScale(scale, scale);
            GpAddQtGlyphs(Dst, outline, std::move(run));
        }
    }
}

void GpTextEngine::addString(QPainterPath &Dst, const QString &Text, const GpFontFamily &Family, TGPFontStyle Style,
                             float EmSize, const TGPRectF &LayoutRect, const GpStringFormat &Format)
{
    const Layout L = LayoutText(Text, Family, Style, EmSize, LayoutRect, Format);
    const bool underline = (Style & FontStyleUnderline) != 0;
    const bool strikeout = (Style & FontStyleStrikeout) != 0;
    GpDecorationMetrics deco;
    double perUnit = 0.0;
    if (underline || strikeout) {
        deco = Family.decorationMetrics(Style);
        // With no valid UnitsPerEm, perUnit stays 0 and the loop below skips the decorations.
        const int32_t upm = Family.designMetrics(Style).UnitsPerEm;
        perUnit = upm > 0 ? double(EmSize) / upm : 0.0;
    }
    for (const Line &line : L.Lines) {
        const GpShapedText &s = *L.Shaped[size_t(line.Paragraph)];
        const int off = L.ParagraphStart[size_t(line.Paragraph)];
        // Y grows downwards, so positions are subtracted from the baseline: a positive one lies
        // above it, a negative one below.
        const double baseline = line.Top + L.Ascent;
        s.appendOutline(Dst, line.Start - off, line.Length, line.X, baseline, L.Scale[size_t(line.Paragraph)]);
        // Decorations run under (or through) the line's ink width, as separate
        // rectangles like the glyphs' own figures.
        if (line.Width <= 0.0 || perUnit <= 0.0)
            continue;
        if (underline)
            Dst.addRect(QRectF(line.X, baseline - deco.UnderlinePosition * perUnit, line.Width,
                               deco.UnderlineThickness * perUnit));
        if (strikeout)
            Dst.addRect(QRectF(line.X, baseline - deco.StrikeoutPosition * perUnit, line.Width,
                               deco.StrikeoutSize * perUnit));
    }
}

} // namespace plat::gp
