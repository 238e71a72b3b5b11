/*
 * Measures and draws a parenthesis from the music font and finds the ranges that such marks
 * enclose. Bounds and outline come from one builder, run in measuring mode for the first and in
 * full for the second, so the two agree. The pairing function works apart from the drawing, on a
 * buffer of symbols.
 */
#include "notation/Vyx4.Symbol.AccompMarker.h"

#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"

#include <algorithm>

void TrecVyx4SymbolAccompMarker::GetBounds(TGPRectF &ABounds) const
{
    CreatePath_AccompMarker(GetDestGraphics(), *this, ABounds, true);
}

void TrecVyx4SymbolAccompMarker::GetPathes(TVyx4SymbolPathItems &APathes) const
{
    TGPRectF bounds;
    SymbolPathes_SetOneFill(APathes, CreatePath_AccompMarker(GetDestGraphics(), *this, bounds, false));
}

QString TrecVyx4SymbolAccompMarker::ToABCText(bool bWithBlank) const
{
    const QString s = QString(aType == sctEnd ? u')' : u'(') + ControlOptions.ToABCText();
    return bWithBlank ? u' ' + s + u' ' : s;
}

void TVyx4SymbolAccompMarker::BuildElements()
{
    TVyx4SymbolPathItems pathes;
    SymbolRec.GetPathes(pathes);
    AddElementsFromSymbolPathes(pathes);
}

TVyx4SymbolAccompMarkerPtr SymbolAccompMarker_Create(const TrecVyx4SymbolAccompMarker &ARec)
{
    auto symbol = std::make_unique<TVyx4SymbolAccompMarker>();
    symbol->Init(ARec);
    return symbol;
}

IGPGraphicsPath CreatePath_AccompMarker(const IGPGraphics &g, const TrecVyx4SymbolAccompMarker &ARec,
                                        TGPRectF &ABounds, bool bOnlyCalc)
{
    const TGPSizeF digit = ARec.GetDigitSize();
    const float s = ARec.Scale;
    // The scale enlarges the box but not the shift below, so a larger mark grows evenly up and
    // down from the middle of the digit.
    const TGPSizeF box(0.5f * digit.Width * s, 1.4f * digit.Height * s);
    IGPGraphicsPath path = MusicFont().CreatePath_CoreFont_Char(
        g, Vyx4CoreFontSymbolInfo_ByShortName(QStringLiteral("左括号")), box, ABounds, bOnlyCalc);
    // Centred on the middle of the digit line (the unscaled digit height).
    ABounds.Offset(0.0f, -digit.Height / 2.0f);
    TQvGDIPlusPath::PathTranslate(path, 0.0f, -digit.Height / 2.0f);
    // The mirror axis is x = 0, on which the glyph is centred, so ABounds needs no change.
    if (ARec.aType == sctEnd)
        TQvGDIPlusPath::PathMirrorY(path, 0.0f);
    return path;
}

void AccompMarker_AppendRanges(const std::vector<TVyx4SymbolPtr> &ABuffer, const TQvRange &ARange,
                               TArrayOfTQvRange &ARanges)
{
    // Both ends are clamped to the buffer; an empty buffer gives last = -1 and the loop does not
    // run.
    const int32_t last = std::min(ARange.GetEndIndex(), int32_t(ABuffer.size()) - 1);
    int32_t open = -1;
    for (int32_t i = std::max(ARange.StartIndex, 0); i <= last; ++i) {
        const auto *marker = Symbol_As<TVyx4SymbolAccompMarker>(ABuffer[size_t(i)].get());
        if (!marker)
            continue;
        if (marker->IsStart()) {
            // Starts at 2 and 5 with an end at 9 give the one range 5 to 9.
            open = i;
        } else if (marker->IsEnd() && open >= 0) {
            ARanges.push_back(TQvRange::Create2(open, i));
            open = -1;
        }
    }
}
