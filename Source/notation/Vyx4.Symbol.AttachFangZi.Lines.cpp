// The line and shape builders of the attached volta and line unit.
#include "notation/Vyx4.Symbol.AttachFangZi.h"

#include "core/KvNumberText.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "platform/gp/GpMatrix.h"
#include "notation/Vyx4.Symbol.Arc.Symbol.h"

#include <algorithm>
#include <cmath>

namespace {

// The line thickness of every mark here.
inline float Thickness(const TGPSizeF &ADigitSize) { return 0.07f * ADigitSize.Height; }

// The builders below assign this to their path argument first, so a path the caller passes in is
// replaced, not added to, and an early return leaves an empty path instead of an old one.
inline IGPGraphicsPath NewPath() { return GpPath::create(); }

// A filled head with its tip at (R, m), 10a long and 6a tall. The callers therefore keep at least
// 6a of height around m and end their line before R - 10a.
void AddTriangleArrow(const IGPGraphicsPath &APath, float R, float m, float a)
{
    APath->addPolygon({{R - 10.0f * a, m - 3.0f * a}, {R, m}, {R - 10.0f * a, m + 3.0f * a}});
}

// Scaled so that the music font's digit would be as wide as the digit, times 1.1.
constexpr float WaveGlyphScale = 1.1f;

// Looks the glyph up by its short name on each call; the result is passed on to the music font,
// and the wave builders test the path they get back before using it.
PVyx4CoreFontSymbolInfoItem Glyph(const char16_t *AShortName)
{
    return Vyx4CoreFontSymbolInfo_ByShortName(QString::fromUtf16(AShortName));
}

// The bracket line shared by the solid and dashed forms.
void CreatePath_BracketLine(const TGPSizeF &ADigitSize, const TGPPointF &p, bool bStartHook, IGPGraphicsPath &APath,
                            bool bOnlyCalc, TGPRectF &ABounds, TVyx4FangZiTextPos ATextPos, const QString &AText,
                            bool bEndHook, float L, bool bDashed)
{
    APath = NewPath();
    const float a = Thickness(ADigitSize);
    // Bracket text is drawn at full size on a dashed line and at 0.8 on a solid one. The same
    // factor must serve both measuring and drawing, or the gap would not fit the text.
    const float scale = bDashed ? 1.0f : 0.8f;
    QString text = AText;
    bool bHidden = false;
    // A leading "H:" hides the text but keeps its room: "H:1." is measured as "1.", the line is
    // broken for it, and nothing is drawn in the gap. "H:" alone counts as no text and gives an
    // unbroken line.
    if (text.startsWith(QStringLiteral("H:"))) {
        text.remove(0, 2);
        bHidden = true;
    }
    const IGPGraphics g = GetDestGraphics();
    float tw = 0.0f, th = 0.0f;
    if (!text.isEmpty()) {
        TGPRectF measured;
        // Measuring only. Just the width and height are used, so the position passed here has no
        // effect on the result.
        MusicFont().GetTextPath_AtPos_Scale(g, fuText, text, p, rpMiddleMiddle, scale, scale, measured, true);
        tw = measured.Width;
        th = measured.Height;
    }
    const bool bText = !text.isEmpty();
    // The text has its top at p.Y and the line runs at half its height; without text the line is
    // at p.Y itself.
    const float lineY = bText ? p.Y + th / 2.0f : p.Y;
    // The height reaches from p.Y to the foot of a hook, which hangs 10a below the line, and it is
    // the same with or without hooks. With th = 4 and a = 0.1 the line is at p.Y + 2 and the
    // bounds are 3 high.
    ABounds = TGPRectF(p.X, p.Y, L, (bText ? th / 2.0f : 0.0f) + 10.0f * a);
    if (bOnlyCalc)
        return;

    const float E = p.X + L;
    const float gap = 6.0f * a;
    // One piece of the line between two x positions. Both line builders take the top edge, so the
    // stroke lies from lineY to lineY + a. The result stays unset when there is no room.
    auto line = [&](float x1, float x2) {
        IGPGraphicsPath part;
        TGPRectF bounds;
        if (!(x2 > x1)) // a text as long as the line leaves no room for it
            return part;
        if (bDashed)
            CreatePath_DashedLine(ADigitSize, TGPPointF(x1, lineY), false, part, false, bounds, x2 - x1);
        else
            CreatePath_SolidLine(ADigitSize, TGPPointF(x1, lineY), false, part, false, bounds, false, false, x2 - x1);
        return part;
    };
    IGPGraphicsPath first, second, textPath;
    float x = p.X;
    if (!bText)
        first = line(p.X, E);
    else {
        switch (ATextPos) {
        // Text at an end takes that end of the line, so only one piece is drawn; in the other
        // positions the text splits the line in two.
        case fztpStart:
            x = p.X;
            second = line(x + tw + gap, E);
            break;
        case fztpEnd:
            x = E - tw;
            first = line(p.X, x - gap);
            break;
        default: {
            // The text's centre sits at a quarter, half or three quarters of the length; a
            // position not named here counts as the middle. For L = 40, tw = 4 and fztpLeft the
            // text spans 8 to 12 from p.X, and the pieces stop one gap short of it on both sides.
            const float f = ATextPos == fztpLeft ? 0.25f : ATextPos == fztpRight ? 0.75f : 0.5f;
            x = p.X + f * L - tw / 2.0f;
            first = line(p.X, x - gap);
            second = line(x + tw + gap, E);
            break;
        }
        }
        // Only the drawing is skipped for hidden text; the pieces above were already cut around
        // its measured width.
        if (!bHidden) {
            TGPRectF bounds;
            textPath = MusicFont().GetTextPath_AtPos_Scale(g, fuText, text, TGPPointF(x, p.Y), rpLeftTop, scale, scale,
                                                           bounds, false);
        }
    }
    if (bStartHook)
        TQvGDIPlusPath::PathAdd(APath, TQvGDIPlusPath::CreateLineWithThickness(TGPPointF(p.X, lineY), 10.0f * a, a, true),
                                false, true);
    TQvGDIPlusPath::PathAdd(APath, first, false, true);
    TQvGDIPlusPath::PathAdd(APath, textPath, false, true);
    TQvGDIPlusPath::PathAdd(APath, second, false, true);
    if (bEndHook)
        TQvGDIPlusPath::PathAdd(APath, TQvGDIPlusPath::CreateLineWithThickness(TGPPointF(E, lineY), 10.0f * a, a, true),
                                false, true);
}

} // namespace

// A filled line in one of three outlines: a plain bar, a bar with a full arrow head, or one with a
// single barb. bVert counts only for the plain bar, and bSingleSide only together with bArrow.
void CreatePath_SolidLine(const TGPSizeF &ADigitSize, const TGPPointF &p, bool bVert, IGPGraphicsPath &APath,
                          bool bOnlyCalc, TGPRectF &ABounds, bool bSingleSide, bool bArrow, float L)
{
    APath = NewPath();
    const float a = Thickness(ADigitSize);
    const float R = p.X + L;
    if (!bArrow) {
        // The upright bar takes its thickness from the digit's width, the level one from the
        // digit's height, so the two differ slightly in weight.
        ABounds = bVert ? TGPRectF(p.X, p.Y, 0.1f * ADigitSize.Width, L) : TGPRectF(p.X, p.Y, L, a);
        if (!bOnlyCalc)
            APath->addRectangle(ABounds);
        return;
    }
    // The arrow outlines are cheap and are made in calculate-only mode as well.
    if (!bSingleSide) {
        // The head is 5a tall and 10a long, with the shaft centred on it. With a = 0.1 and L = 20
        // the shaft runs to 19 at 0.2 to 0.3 below p.Y, and the head fills 0 to 0.5.
        ABounds = TGPRectF(p.X, p.Y, L, 5.0f * a);
        const float m = p.Y + 2.5f * a;
        APath->addPolygon({{p.X, m - a / 2.0f},
                           {R - 10.0f * a, m - a / 2.0f},
                           {R - 10.0f * a, p.Y},
                           {R, m},
                           {R - 10.0f * a, p.Y + 5.0f * a},
                           {R - 10.0f * a, m + a / 2.0f},
                           {p.X, m + a / 2.0f}});
        return;
    }
    // The height is the shaft's a plus 3.25a for the barb above it. The shaft lies along the
    // bottom edge, and the barb slants back from the tip to between R - 15a and R - 14a at the
    // top.
    ABounds = TGPRectF(p.X, p.Y, L, 4.25f * a);
    const float B = p.Y + 4.25f * a;
    APath->addPolygon({{p.X, B - a},
                       {R - 9.0f * a, B - a},
                       {R - 15.0f * a, p.Y},
                       {R - 14.0f * a, p.Y},
                       {R, B - a},
                       {R, B},
                       {p.X, B}});
}

// Dashes 0.6 of a digit wide whose spacing is adjusted so that the first starts at p.X and the
// last ends exactly at the line's end, or just before the arrow head.
void CreatePath_DashedLine(const TGPSizeF &ADigitSize, const TGPPointF &p, bool bArrow, IGPGraphicsPath &APath,
                           bool bOnlyCalc, TGPRectF &ABounds, float L)
{
    APath = NewPath();
    const float W = ADigitSize.Width;
    const float a = Thickness(ADigitSize);
    const float height = bArrow ? 6.0f * a : a;
    // The head's 10a and a clearance of 0.3 are taken off the length the dashes may fill; the
    // bounds still cover the full L.
    const float D = bArrow ? L - 10.0f * a - 0.3f : L;
    ABounds = TGPRectF(p.X, p.Y, L, height);
    // The digit width is a divisor below, so a zero or negative one gives an empty path with the
    // bounds already set.
    if (bOnlyCalc || !(W > 0.0f))
        return;
    const float m = p.Y + height / 2.0f;
    const double span = double(D) / double(W) - 0.6; // digit widths from the first dash's start to the last's
    // Int of a huge value saturates instead of overflowing; the dash count stays sane.
    const int64_t n = std::max<int64_t>(DelphiTrunc(std::min(span / 1.02, 100000.0)) + 1, 1);
    // n counts the intervals, so n + 1 dashes are drawn. For W = 2 and L = 20 without arrow, span
    // is 9.4, n is 10 and P is 0.94: the eleventh dash starts at 18.8 and ends at 20.
    const double P = span / double(n);
    for (int64_t i = 0; i <= n; ++i)
        APath->addRectangle(TGPRectF(float(double(p.X) + double(i) * P * double(W)), m - a / 2.0f, 0.6f * W, a));
    if (bArrow)
        AddTriangleArrow(APath, p.X + L, m, a);
}

// Round dots about half a digit width apart, spread evenly so that the first touches p.X and the
// last touches p.X + L.
void CreatePath_DottedLine(const TGPSizeF &ADigitSize, const TGPPointF &p, TGPRectF &ABounds, IGPGraphicsPath &APath,
                           bool bOnlyCalc, float L)
{
    APath = NewPath();
    const float W = ADigitSize.Width;
    const float d = 0.14f * ADigitSize.Height;
    ABounds = TGPRectF(p.X, p.Y, L, d);
    if (bOnlyCalc || !(W > 0.0f))
        return;
    const int64_t r = DelphiRound(std::min(double(L) / (0.5 * double(W)), 100000.0));
    // There are at least two dots, which also keeps n - 1 from being zero in the next step.
    const int64_t n = r <= 0 ? 2 : r + 1;
    // The dot's own width is taken off before dividing. With W = 2, d = 0.56 and L = 10 there are
    // 11 dots at a spacing of 0.944, and the last covers 9.44 to 10.
    const double spacing = double(L - d) / double(n - 1);
    for (int64_t i = 0; i < n; ++i)
        APath->addEllipse(TGPRectF(float(double(p.X) + double(i) * spacing), p.Y, d, d));
}

// Lays whole copies of the wave glyph side by side and stretches the row to exactly L, so no wave
// is cut off at the end.
void CreatePath_WaveSegments(const TGPSizeF &ADigitSize, const TGPPointF &p, TGPRectF &ABounds,
                             IGPGraphicsPath &APath, bool bOnlyCalc, float L)
{
    APath = NewPath();
    ABounds = TGPRectF(p.X, p.Y, L, 0.0f);
    TGPRectF ink;
    const IGPGraphicsPath glyph = MusicFont().CreatePath_CoreFont_Char(GetDestGraphics(), Glyph(u"Wave_Horz"),
                                                                       ADigitSize, WaveGlyphScale, ink, bOnlyCalc);
    const float sw = ink.Width;
    const float sh = ink.Height;
    // The height comes from the glyph's ink and is set before the calculate-only return, because
    // CreatePath_WaveLine calls in that mode just to learn it.
    ABounds.Height = sh;
    if (bOnlyCalc || !glyph || !(sw > 0.0f) || !(L > 0.0f))
        return;
    // The nearest whole number of copies keeps the stretch small, and at least one is used for a
    // short line. For L = 10 and sw = 3 it is 3 copies, 9 wide, stretched by 1.11.
    const int64_t k = std::max<int64_t>(DelphiRound(std::min(double(L) / double(sw), 100000.0)), 1);
    for (int64_t i = 0; i < k; ++i) {
        IGPGraphicsPath segment = glyph->clone();
        // Taking off the ink's offset puts each copy's visible left top at a multiple of sw from
        // the origin, so neighbouring copies meet.
        TQvGDIPlusPath::PathTranslate(segment, float(double(i) * double(sw)) - ink.X, -ink.Y);
        TQvGDIPlusPath::PathAdd(APath, segment, false, true);
    }
    // The row is stretched while it still starts at the origin and moved to p afterwards; the
    // other way round, p.X would be stretched too.
    TQvGDIPlusPath::PathScale(APath, float(double(L) / (double(k) * double(sw))), 1.0f);
    TQvGDIPlusPath::PathTranslate(APath, p);
}

// Builds the line lying level, as head sign, wave and arrow from left to right, and turns the
// finished path when bVert is set. The height is that of the tallest part, and the parts share the
// middle line m.
void CreatePath_WaveLine(const TGPSizeF &ADigitSize, const TGPPointF &p, bool bVert, IGPGraphicsPath &APath,
                         bool bOnlyCalc, TGPRectF &ABounds, bool bTrill, bool bRing, bool bArrow, float L)
{
    APath = NewPath();
    const float a = Thickness(ADigitSize);
    const IGPGraphics g = GetDestGraphics();
    TGPRectF waveBounds;
    IGPGraphicsPath unused;
    CreatePath_WaveSegments(ADigitSize, p, waveBounds, unused, true, L);
    const float sh = waveBounds.Height;
    TGPRectF trillInk;
    IGPGraphicsPath trill;
    if (bTrill)
        trill = MusicFont().CreatePath_CoreFont_Char(g, Glyph(u"ChanYin"), ADigitSize, WaveGlyphScale, trillInk,
                                                     bOnlyCalc);
    float height = sh;
    if (bRing)
        height = std::max(height, 6.5f * a);
    if (bTrill)
        height = std::max(height, trillInk.Height);
    if (bArrow)
        height = std::max(height, 6.0f * a);
    // L is the whole length with ring, trill sign and arrow included; the wave gets what they
    // leave over.
    ABounds = TGPRectF(p.X, p.Y, L, height);

    if (!bOnlyCalc) {
        float m = p.Y + height / 2.0f;
        // With a trill sign the wave, and an arrow if there is one, sit slightly below the middle
        // of the height.
        if (bTrill)
            m += 0.05f * ADigitSize.Height;
        float leadIn = 0.0f, tail = 0.0f;
        // The ring goes before the trill sign: with both flags set only the ring is drawn, though
        // the height above allows for both.
        if (bRing) {
            // The ring's ink fills the 6.5a box at p, so the head stays inside the bounds.
            TQvGDIPlusPath::PathAdd(APath,
                                    TQvGDIPlusPath::CreateCircleWithThickness(
                                        TGPPointF(p.X + 3.25f * a, p.Y + 3.25f * a), 2.75f * a, a),
                                    false, true);
            leadIn = 6.5f * a + 0.4f;
        } else if (bTrill) {
            if (trill) {
                TQvGDIPlusPath::PathTranslate(trill, p.X - trillInk.X, p.Y - trillInk.Y);
                TQvGDIPlusPath::PathAdd(APath, trill, false, true);
            }
            leadIn = trillInk.Width + 0.4f;
        }
        if (bArrow)
            tail = 10.0f * a + 0.3f;
        IGPGraphicsPath wave;
        TGPRectF bounds;
        // With a ring and an arrow, a = 0.2 and L = 20, leadIn is 1.7 and tail 2.3: the wave fills
        // 1.7 to 17.7 and the head starts at 18. When nothing is left over, the segment builder
        // returns an empty path.
        CreatePath_WaveSegments(ADigitSize, TGPPointF(p.X + leadIn, m - sh / 2.0f), bounds, wave, false,
                                L - leadIn - tail);
        TQvGDIPlusPath::PathAdd(APath, wave, false, true);
        if (bArrow)
            AddTriangleArrow(APath, p.X + L, m, a);
    }

    // Stands outside the drawing block so that calculate-only mode also reports the upright box,
    // with width and height exchanged.
    if (bVert) {
        ABounds = TGPRectF(p.X, p.Y, height, L);
        // Turned clockwise about p, then moved right by the height: it runs down from p
        // inside the new bounds.
        GpMatrix matrix;
        // Append order makes the steps apply as written. Relative to p, the level box's left
        // bottom (0, height) turns to (-height, 0) and ends at (0, 0), while the right top (L, 0)
        // ends at (height, L).
        matrix.translate(-p.X, -p.Y, MatrixOrderAppend);
        matrix.rotate(90.0f, MatrixOrderAppend);
        matrix.translate(p.X + height, p.Y, MatrixOrderAppend);
        if (!TQvGDIPlusPath::PathIsEmpty(APath))
            APath->transform(matrix);
    }
}

// Two rings on a level line with a post hanging from each end, built at the origin and moved to p
// last.
void CreatePath_RepeatNoCount(const TGPSizeF &ADigitSize, const TGPPointF &p, TGPRectF &ABounds,
                              IGPGraphicsPath &APath, bool bOnlyCalc, float L)
{
    APath = NewPath();
    const float W = ADigitSize.Width;
    const float H = ADigitSize.Height;
    const float a = Thickness(ADigitSize);
    const float d = 0.5f * H;
    // One thickness more than L, so the middles of the two end posts are exactly L apart.
    const float Wb = L + a;
    // From the top of the rings to their centre line is d / 2 + a / 2; the posts reach 0.6H below
    // that line.
    const float Hb = d / 2.0f + 0.6f * H + a / 2.0f;
    ABounds = TGPRectF(p.X, p.Y, Wb, Hb);
    if (bOnlyCalc || !(W > 0.0f))
        return;
    // The distance between the ring centres grows with the square root of the length, so long
    // signs do not pull the rings far apart. At L = 10W it is 2.5W.
    float s = 2.5f * W * std::sqrt(std::max(L / W / 10.0f, 0.0f));
    // Distances outside 2W to 5W are shortened by 0.7: L = 3.6W gives 1.5W, then 1.05W, and L =
    // 90W gives 7.5W, then 5.25W. The first case stays below 2W, so the two never both apply.
    if (s < 2.0f * W)
        s *= 0.7f;
    if (s > 5.0f * W)
        s *= 0.7f;
    const float cy = d / 2.0f + a / 2.0f;
    // Centres the pair: the rings lie at cx and cx + s, equally far from both ends.
    const float cx = (Wb - s) / 2.0f;
    const float r = d / 2.0f;
    // The left post and its arm in one outline. The arm stops at the ring's radius, in the middle
    // of the ring's stroke, so the two join without a gap and the ring stays open inside.
    APath->addPolygon({{0.0f, Hb},
                       {a, Hb},
                       {a, cy + a / 2.0f},
                       {cx - r, cy + a / 2.0f},
                       {cx - r, cy - a / 2.0f},
                       {0.0f, cy - a / 2.0f}});
    TQvGDIPlusPath::PathAdd(APath, TQvGDIPlusPath::CreateCircleWithThickness(TGPPointF(cx, cy), r, a), false, true);
    TQvGDIPlusPath::PathAdd(APath, TQvGDIPlusPath::CreateCircleWithThickness(TGPPointF(cx + s, cy), r, a), false,
                            true);
    IGPGraphicsPath right = NewPath();
    right->addPolygon({{Wb, Hb},
                       {Wb - a, Hb},
                       {Wb - a, cy + a / 2.0f},
                       {cx + s + r, cy + a / 2.0f},
                       {cx + s + r, cy - a / 2.0f},
                       {Wb, cy - a / 2.0f}});
    TQvGDIPlusPath::PathAdd(APath, right, false, true);
    TQvGDIPlusPath::PathTranslate(APath, p);
}

// A brace lying on its side with the tip up: ends at the bottom, H below p.Y, straight runs at
// half height, and the tip in the middle at p.Y. It is made of four quarter circles of radius H /
// 2.
void CreatePath_DaKuoHao(const TGPSizeF &ADigitSize, const TGPPointF &p, TGPRectF &ABounds, IGPGraphicsPath &APath,
                         bool bOnlyCalc, float L)
{
    APath = NewPath();
    const float H = ADigitSize.Height;
    const float a = Thickness(ADigitSize);
    const float r = 0.5f * H;
    const float d = H;
    ABounds = TGPRectF(p.X, p.Y, L, H);
    if (bOnlyCalc || !(H > 0.0f))
        return;
    // One figure: each quarter continues the last with a straight line.
    APath->addArc(TGPRectF(0.0f, r, d, d), 180.0f, 90.0f);
    // Runs from the level line up to the tip. Its sweep is negative because the curve bends the
    // other way from the first quarter; the next arc mirrors it, a / 2 further right. The straight
    // runs need L above 2H + a / 2.
    APath->addArc(TGPRectF(L / 2.0f - a / 4.0f - d, -r, d, d), 90.0f, -90.0f);
    APath->addArc(TGPRectF(L / 2.0f + a / 4.0f, -r, d, d), 180.0f, -90.0f);
    APath->addArc(TGPRectF(L - d, r, d, d), 270.0f, 90.0f);
    // Turns the open centre line into an outline of thickness a, to be filled like the other
    // builders' paths. It must follow the last arc, since arcs added later would not be thickened.
    TQvGDIPlusPath::PathWiden_Solid(APath, a);
    TQvGDIPlusPath::PathTranslate(APath, p);
}

void CreatePath_SolidFangZi(const TGPSizeF &ADigitSize, const TGPPointF &p, bool bStartHook, IGPGraphicsPath &APath,
                            bool bOnlyCalc, TGPRectF &ABounds, TVyx4FangZiTextPos ATextPos, const QString &AText,
                            bool bEndHook, float L)
{
    CreatePath_BracketLine(ADigitSize, p, bStartHook, APath, bOnlyCalc, ABounds, ATextPos, AText, bEndHook, L, false);
}

void CreatePath_DashedFangZi(const TGPSizeF &ADigitSize, const TGPPointF &p, bool bStartHook,
                             IGPGraphicsPath &APath, bool bOnlyCalc, TGPRectF &ABounds, TVyx4FangZiTextPos ATextPos,
                             const QString &AText, bool bEndHook, float L)
{
    CreatePath_BracketLine(ADigitSize, p, bStartHook, APath, bOnlyCalc, ABounds, ATextPos, AText, bEndHook, L, true);
}

// Chooses the builder for a line type and fixes the flags it implies. bVert reaches only the plain
// solid and wave lines; the text and hook arguments reach only the bracket types.
void CreatePath_GeneralLine(const TGPSizeF &ADigitSize, const TGPPointF &p, int32_t ALineType, IGPGraphicsPath &APath,
                            bool bOnlyCalc, TGPRectF &ABounds, TVyx4FangZiTextPos ATextPos, const QString &AText,
                            bool bEndHook, bool bStartHook, bool bVert, float L)
{
    APath = NewPath();
    // An unknown line type keeps these values: an empty path and a zero box at the origin, not at
    // p.
    ABounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    switch (ALineType) {
    case gltSolidLine: CreatePath_SolidLine(ADigitSize, p, bVert, APath, bOnlyCalc, ABounds, false, false, L); break;
    case gltDashedLine: CreatePath_DashedLine(ADigitSize, p, false, APath, bOnlyCalc, ABounds, L); break;
    case gltDottedLine: CreatePath_DottedLine(ADigitSize, p, ABounds, APath, bOnlyCalc, L); break;
    case gltWaveline:
        CreatePath_WaveLine(ADigitSize, p, bVert, APath, bOnlyCalc, ABounds, false, false, false, L);
        break;
    case gltSolidLine_Arrow:
        CreatePath_SolidLine(ADigitSize, p, false, APath, bOnlyCalc, ABounds, false, true, L);
        break;
    case gltDashedLine_Arrow: CreatePath_DashedLine(ADigitSize, p, true, APath, bOnlyCalc, ABounds, L); break;
    case gltWaveline_Arrow:
        CreatePath_WaveLine(ADigitSize, p, false, APath, bOnlyCalc, ABounds, false, false, true, L);
        break;
    case gltSolidLine_Arrow_SingleSide:
        CreatePath_SolidLine(ADigitSize, p, false, APath, bOnlyCalc, ABounds, true, true, L);
        break;
    case gltWaveline_tr:
        CreatePath_WaveLine(ADigitSize, p, false, APath, bOnlyCalc, ABounds, true, false, false, L);
        break;
    case gltWaveline_Circle:
        CreatePath_WaveLine(ADigitSize, p, false, APath, bOnlyCalc, ABounds, false, true, false, L);
        break;
    case gltDashedFangZi_Full:
    case gltDashedFangZi_Left:
    case gltDashedFangZi_Right:
        // The full, left and right types are built alike here. The hooks follow bStartHook and
        // bEndHook alone, so the caller has to set these to suit the type.
        CreatePath_DashedFangZi(ADigitSize, p, bStartHook, APath, bOnlyCalc, ABounds, ATextPos, AText, bEndHook, L);
        break;
    case gltSolidFangZi_Full:
    case gltSolidFangZi_Left:
    case gltSolidFangZi_Right:
        CreatePath_SolidFangZi(ADigitSize, p, bStartHook, APath, bOnlyCalc, ABounds, ATextPos, AText, bEndHook, L);
        break;
    case gltRepeatNoCount: CreatePath_RepeatNoCount(ADigitSize, p, ABounds, APath, bOnlyCalc, L); break;
    case gltDaKuoHao: CreatePath_DaKuoHao(ADigitSize, p, ABounds, APath, bOnlyCalc, L); break;
    default: break;
    }
}

namespace {

// A rectangle or the ellipse in it; nothing without area.
void CreatePath_Box(const TGPPointF &p, const TGPSizeF &ASize, IGPGraphicsPath &APath, bool bOnlyCalc,
                    TGPRectF &ABounds, bool bEllipse)
{
    APath = NewPath();
    ABounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    // Written as a negated test so that a size that is not a number is refused too, along with
    // zero and negative ones.
    if (!(ASize.Width > 0.0f) || !(ASize.Height > 0.0f))
        return;
    ABounds = TGPRectF(p.X, p.Y, ASize.Width, ASize.Height);
    if (bOnlyCalc)
        return;
    if (bEllipse)
        APath->addEllipse(ABounds);
    else
        APath->addRectangle(ABounds);
}

} // namespace

void CreatePath_Rectangle(const TGPPointF &p, const TGPSizeF &ASize, IGPGraphicsPath &APath, bool bOnlyCalc,
                          TGPRectF &ABounds)
{
    CreatePath_Box(p, ASize, APath, bOnlyCalc, ABounds, false);
}

void CreatePath_Ellipse(const TGPPointF &p, const TGPSizeF &ASize, IGPGraphicsPath &APath, bool bOnlyCalc,
                        TGPRectF &ABounds)
{
    CreatePath_Box(p, ASize, APath, bOnlyCalc, ABounds, true);
}

// Borrows a full arc symbol of width L and copies its drawing into one path. There is no
// calculate-only mode: the path is made on each call with a positive L.
void CreatePath_ArcElement(const TGPPointF &p, int32_t AArcType, TGPRectF &ABounds, IGPGraphicsPath &APath, float L)
{
    APath = NewPath();
    ABounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    if (!(L > 0.0f))
        return;
    if (AArcType < 0 || AArcType > 9)
        AArcType = 0;
    // The type holds two choices: 0 to 4 are elliptic and 5 to 9 flat, and the remainder by five
    // picks the mark. Type 7 is a flat arc with a dot.
    const TVyx4SymbolArcShape shape = AArcType >= 5 ? assFlatFill : assEllipseFill;
    const TVyx4ArcArrowStyle marks[5] = {aasNone, aasArrow, aasDot, aasArrowAndDot, aasHorzLine};
    TrecVyx4ArcABCInfo info;
    info.ArrowStyle = marks[AArcType % 5];
    std::unique_ptr<TVyx4SymbolArc> arc = TVyx4SymbolArc::Create_Full(L, info, shape);
    arc->Update(true);
    TVyx4SymbolPathItems items;
    arc->GetSymbolPathes(items);
    SymbolPathes_ToPath(items, APath);
    ABounds = arc->Bounds();
    // The arc reports its path and bounds in its own coordinates, so both are moved by p together
    // to keep them matching.
    TQvGDIPlusPath::PathTranslate_WithBounds(APath, p, ABounds);
}
