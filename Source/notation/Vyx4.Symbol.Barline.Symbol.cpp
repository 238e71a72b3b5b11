#include "notation/Vyx4.Symbol.Barline.Symbol.h"

#include "core/KvSmallVector.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.MusicFont.h"

#include <array>
#include <bit>
#include <cstdint>
#include <iterator>

namespace {

const QStringView BarlineKeywordTable[Vyx4BarlineStyleCount] = {u"|", u"|:", u":|", u"|]", u"||", u"::", u":|:", u"[|]"};

struct TBarlinePart
{
    TGPRectF Rect;
    bool bDot = false;
};
// Held in place: every barline's bounds and drawing build this list, and the most any
// style draws is two lines and two pairs of dots.
using TBarlineParts = TKvSmallVector<TBarlinePart, 8>;

// The volta offsets of each style, in normal digit widths: X0, X1, X2.
constexpr std::array<std::array<float, 3>, Vyx4BarlineStyleCount> FangZiOffsetCoefs = {{
    {0.0f, -0.2f, 0.2f},   // blsNormal
    {0.2f, 0.0f, 0.2f},    // blsRepeatStart
    {0.2f, -0.05f, 0.35f}, // blsRepeatEnd
    {0.2f, -0.05f, 0.35f}, // blsFinal
    {0.15f, 0.0f, 0.25f},  // blsDouble
    {0.0f, -0.2f, 0.2f},   // blsDashed
    {0.25f, 0.0f, 0.5f},   // blsRepeatBoth
    {0.0f, -0.2f, 0.2f},   // blsInvisible
}};

float FangZiOffsetCoef(TVyx4BarlineStyle AStyle, size_t AWhich)
{
    return size_t(AStyle) < FangZiOffsetCoefs.size() ? FangZiOffsetCoefs[AStyle][AWhich] : 0.0f;
}

TGPRectF Moved(const TGPRectF &R, float Dx) { return TGPRectF(R.X + Dx, R.Y, R.Width, R.Height); }

} // namespace

std::span<const QStringView> Barline_Keywords() { return BarlineKeywordTable; }

QString Barline_Keyword(TVyx4BarlineStyle AStyle)
{
    return size_t(AStyle) < std::size(BarlineKeywordTable) ? BarlineKeywordTable[AStyle].toString() : QString();
}

TVyx4BarlineStyle Barline_GetNextToggleStyle(TVyx4BarlineStyle AStyle)
{
    switch (AStyle) {
    case blsNormal: return blsRepeatStart;
    case blsRepeatStart: return blsRepeatEnd;
    case blsRepeatEnd: return blsFinal;
    case blsFinal: return blsDouble;
    case blsDouble: return blsDashed;
    case blsDashed: return blsRepeatBoth;
    case blsRepeatBoth:
    case blsInvisible: return blsNormal;
    }
    return blsNormal;
}

QString TrecVyx4BarlineAttachments_FangZi::ToABCText() const
{
    return bWithFangZi ? QStringLiteral("[") + FangZiText : QString();
}

QString TrecVyx4SymbolBarline::ToABCText(bool bWithBlank) const
{
    const QString s = Barline_Keyword(BarlineStyle) + ControlOptions.ToABCText() + FangZi.ToABCText();
    return bWithBlank ? u' ' + s + u' ' : s;
}

// ---------------------------------------------------------------------------------
// The symbol

void TVyx4SymbolBarline::SetStyle(TVyx4BarlineStyle AValue)
{
    SymbolRec.BarlineStyle = AValue;
    SetNeedUpdate(true);
}

bool TVyx4SymbolBarline::CanEndWithFangZi() const
{
    switch (SymbolRec.BarlineStyle) {
    case blsRepeatStart:
    case blsRepeatEnd:
    case blsFinal:
    case blsDouble:
    case blsRepeatBoth:
        return true;
    default:
        return false;
    }
}

float TVyx4SymbolBarline::FangZiOffetCoefX0() const { return FangZiOffsetCoef(SymbolRec.BarlineStyle, 0); }
float TVyx4SymbolBarline::FangZiOffetCoefX1() const { return FangZiOffsetCoef(SymbolRec.BarlineStyle, 1); }
float TVyx4SymbolBarline::FangZiOffetCoefX2() const { return FangZiOffsetCoef(SymbolRec.BarlineStyle, 2); }

void TVyx4SymbolBarline::CalcBounds(TGPRectF &ABounds)
{
    CreatePath_Barline(GetDestGraphics(), SymbolRec, ABounds, true, false);
}

namespace {

// The outline of a barline drawn with plain shapes (no script strokes). It depends only
// on the style, the digit size of the note style and the barline heights of the options,
// and a long score repeats the same barline thousands of times: each symbol keeps a path
// object of its own, but its points are those of the last outline made on this thread
// (the painter path's copy-on-write gives a copy its own points as soon as it changes, as
// drawing does when it sets the fill rule). That spares each barline the allocation and
// the first writing of a point list, most of the memory a barline takes.
IGPGraphicsPath PlainBarlinePath(const TrecVyx4SymbolBarline &ARec)
{
    struct TKey
    {
        TVyx4BarlineStyle Style = blsNormal;
        // Bit patterns, so that only the very same values (a negative zero included) match.
        std::array<uint32_t, 4> Sizes{};
        bool operator==(const TKey &) const = default;
    };
    struct TLastOutline
    {
        bool bValid = false;
        TKey Key;
        IGPGraphicsPath Path; // none for a style drawn with no shape
    };
    thread_local TLastOutline last;

    const TGPSizeF digit = ARec.NoteStyleIndex.GetDigitSize();
    const TKey key{ARec.BarlineStyle,
                   {std::bit_cast<uint32_t>(digit.Width), std::bit_cast<uint32_t>(digit.Height),
                    std::bit_cast<uint32_t>(DocOptions().BarlineHeightCoef_Top),
                    std::bit_cast<uint32_t>(DocOptions().BarlineHeightCoef_Bottom)}};
    if (!last.bValid || !(last.Key == key)) {
        TGPRectF bounds;
        last.Path = CreatePath_Barline(GetDestGraphics(), ARec, bounds, false, false);
        // The points' bounds are computed once, here, before any copy shares them; the
        // copies then only read them.
        if (last.Path)
            (void)last.Path->getBounds();
        last.Key = key;
        last.bValid = true;
    }
    return last.Path ? last.Path->clone() : GpPath::create();
}

} // namespace

void TVyx4SymbolBarline::BuildElements()
{
    if (!DocOptions().Param_MainDigit.IsScript()) {
        AddElement_FillPath(PlainBarlinePath(SymbolRec));
        return;
    }
    TGPRectF bounds;
    const IGPGraphicsPath path = CreatePath_Barline(GetDestGraphics(), SymbolRec, bounds, false, true);
    AddElement_FillPath(path ? path : GpPath::create());
}

TVyx4SymbolBarlinePtr SymbolBarline_Create(const TrecVyx4SymbolBarline &ARec)
{
    auto symbol = std::make_unique<TVyx4SymbolBarline>();
    symbol->Init(ARec);
    return symbol;
}

// ---------------------------------------------------------------------------------
// Geometry

IGPGraphicsPath CreatePath_Barline(const IGPGraphics &g, const TrecVyx4SymbolBarline &ARec, TGPRectF &ABounds,
                                   bool bOnlyCalc, bool bScript)
{
    const TGPSizeF digit = ARec.NoteStyleIndex.GetDigitSize();
    const float W = digit.Width;
    const float H = digit.Height;
    const float t = 0.1f * W;  // thin line
    const float T = 0.3f * W;  // thick line
    const float gap = 0.15f * W;
    const float d = 0.3f * W;  // dot diameter
    const float p = 0.65f * H; // dot pitch
    const float top = DocOptions().BarlineHeightCoef_Top * H;
    const float bottom = DocOptions().BarlineHeightCoef_Bottom * H;
    const float h = top + bottom;

    const TGPRectF base(-t / 2.0f, -top, t, h);
    ABounds = base;

    // The two dots lie symmetrically about half the digit height, centred at ACentreX.
    auto dots = [&](float ACentreX, TBarlineParts &AParts) {
        const float y1 = -(0.5f * H + p / 2.0f);
        for (float cy : {y1, y1 + p})
            AParts.push_back({TGPRectF(ACentreX - d / 2.0f, cy - d / 2.0f, d, d), true});
    };
    const TGPRectF thick(base.X + t + gap, base.Y, T, base.Height);

    TBarlineParts parts;
    bool bMirror = false;
    switch (ARec.BarlineStyle) {
    case blsNormal:
        parts.push_back({base});
        break;
    case blsFinal:
        parts.push_back({base});
        parts.push_back({thick});
        break;
    case blsDouble:
        parts.push_back({base});
        parts.push_back({Moved(base, t + gap)});
        break;
    case blsRepeatStart:
    case blsRepeatEnd:
    case blsRepeatBoth:
        parts.push_back({base});
        parts.push_back({thick});
        dots(-0.5f * W, parts);
        if (ARec.BarlineStyle == blsRepeatBoth) {
            // The right half mirrors the left about the thick line's centre.
            parts.push_back({Moved(base, t + T + 2.0f * gap)});
            dots(t / 2.0f + gap + T + gap + t / 2.0f + 0.5f * W, parts);
        }
        bMirror = ARec.BarlineStyle == blsRepeatStart;
        break;
    case blsDashed: {
        // Four dashes of a sixth of the height with three gaps of two thirds of a dash.
        if (bOnlyCalc)
            return nullptr;
        IGPGraphicsPath path = GpPath::create();
        const float dash = h / 6.0f;
        for (int i = 0; i < 4; ++i)
            path->addRectangle(TGPRectF(base.X, -top + float(i) * (dash + dash / 1.5f), t, dash));
        return path;
    }
    default: // blsInvisible and anything unknown: bounds only
        return nullptr;
    }

    for (const TBarlinePart &part : parts)
        GPRect_UnionWith(ABounds, part.Rect, false, false);
    // The repeat start is the repeat end mirrored, moved so that its thick line is centred
    // on the reference point.
    const float shift = T / 2.0f + gap + t / 2.0f;
    if (bMirror)
        ABounds.X = -ABounds.GetRight() + shift;
    if (bOnlyCalc)
        return nullptr;

    IGPGraphicsPath path = GpPath::create();
    for (const TBarlinePart &part : parts) {
        if (!bScript) {
            if (part.bDot)
                path->addEllipse(part.Rect);
            else
                path->addRectangle(part.Rect);
            continue;
        }
        const IGPGraphicsPath stroke = part.bDot ? MusicFont().CreateScriptDot(g, part.Rect)
                                                 : MusicFont().CreateScriptLine_Vert(g, part.Rect);
        TQvGDIPlusPath::PathAdd(path, stroke, false, true);
    }
    if (bMirror) {
        TQvGDIPlusPath::PathMirrorY(path, 0.0f);
        TQvGDIPlusPath::PathTranslate(path, shift, 0.0f);
    }
    return path;
}
