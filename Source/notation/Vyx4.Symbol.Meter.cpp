/*
 * Builds time signatures as one filled path and cuts a voice line into measures that carry their
 * meter. The symbol's bounds and its elements both come from CreatePath_Meter, the bounds with
 * bOnlyCalc set, so layout and drawing share one set of formulas. Measures_CutVoiceLine does not
 * depend on the drawing: it walks the symbols once, in order, writing duration sums and full-beat
 * flags into them while it fills the measure list.
 */
#include "notation/Vyx4.Symbol.Meter.h"

#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.Symbol.Text.h"

void TrecVyx4SymbolMeter::Initialize(const TrecVyx4Meter &AMeter, float AScale)
{
    // Resets the whole record, so a note style or control options set before this call are lost;
    // set them afterwards.
    SetToDefault();
    Meter = AMeter;
    Scale = AScale;
}

void TrecVyx4SymbolMeter::GetBounds(TGPRectF &ABounds) const
{
    float centre = 0.0f;
    CreatePath_Meter(GetDestGraphics(), *this, ABounds, centre, true);
}

void TrecVyx4SymbolMeter::GetPathes(TVyx4SymbolPathItems &APathes) const
{
    TGPRectF bounds;
    float centre = 0.0f;
    SymbolPathes_SetOneFill(APathes, CreatePath_Meter(GetDestGraphics(), *this, bounds, centre, false));
}

QString TrecVyx4SymbolMeter::ToABCText(bool bWithBlank) const
{
    const QString s = Meter.ToABCString(false) + ControlOptions.ToABCText();
    return bWithBlank ? u' ' + s + u' ' : s;
}

void TVyx4SymbolMeter::BuildElements()
{
    TVyx4SymbolPathItems pathes;
    SymbolRec.GetPathes(pathes);
    AddElementsFromSymbolPathes(pathes);
}

TVyx4SymbolMeterPtr SymbolMeter_Create(const TrecVyx4SymbolMeter &ARec)
{
    auto symbol = std::make_unique<TVyx4SymbolMeter>();
    symbol->Init(ARec);
    return symbol;
}

bool Meter_IsDrawable(const TrecVyx4Meter &AMeter)
{
    // The unsigned casts fold both range ends into one test: -1 becomes 4294967295 and fails. A
    // denominator of 0 passes.
    return uint32_t(AMeter.FenZi) <= 99u && uint32_t(AMeter.FenMu) <= 9u;
}

IGPGraphicsPath CreatePath_Meter(const IGPGraphics &g, const TrecVyx4SymbolMeter &ARec, TGPRectF &ABounds,
                                 float &ACentreY, bool bOnlyCalc)
{
    ABounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    ACentreY = 0.0f;
    if (!Meter_IsDrawable(ARec.Meter))
        return nullptr;
    const TGPSizeF digit = ARec.GetDigitSize();
    const float W = digit.Width;
    const float H = digit.Height;
    const float s = ARec.Scale;
    ACentreY = -H / 2.0f;
    IGPGraphicsPath path;

    if (ARec.Meter.FenZi == 0) {
        // The free meter: its glyph's left edge at x = 0, its middle at half the digit height.
        TrecVyx4CoreFontSymbolInfoItem e;
        if (!CoreFontEntry_Raised(QStringLiteral("拍号-自由节拍"), 0, e))
            return nullptr;
        const float gh = 1.5f * H * s;
        path = MusicFont().CreatePath_CoreFont_Char(g, &e, TGPSizeF(1.5f * W * s, gh), ABounds, bOnlyCalc);
        // Moves a box that begins at y = 0 so that its middle lands on -H / 2: with H = 4 and gh =
        // 6 the shift is -5 and the box spans -5 to 1.
        const float dy = -(H / 2.0f + gh / 2.0f);
        ABounds.Offset(0.0f, dy);
        TQvGDIPlusPath::PathTranslate(path, 0.0f, dy);
        return path;
    }

    const float BW = W * s;
    const float BH = 0.7f * H * s;
    // Taken from the unscaled digit height, so Scale changes the glyphs while their distance from
    // the bar's centre line stays the same.
    const float q = 0.2f * H;
    const bool bTwoDigits = ARec.Meter.FenZi >= 10;
    // The bar matches two digits exactly and overhangs a single one by a quarter digit width on
    // each side.
    const float b = (bTwoDigits ? 2.0f : 1.5f) * BW;

    // Positions here are relative to the bar's centre; the finished path is moved as a whole. A
    // digit without a font entry is left out and the rest is still drawn.
    auto digitAt = [&](int32_t ADigit, float AX, float AY) {
        TrecVyx4CoreFontSymbolInfoItem e;
        if (!CoreFontEntry_Raised(QStringLiteral("通用数字-0"), ADigit, e))
            return;
        TGPRectF box;
        IGPGraphicsPath glyph = MusicFont().CreatePath_CoreFont_Char(g, &e, TGPSizeF(BW, BH), box, bOnlyCalc);
        TQvGDIPlusPath::PathTranslate(glyph, AX, AY);
        Path_Append(path, glyph);
    };

    if (!bOnlyCalc) {
        const float uh = ARec.NoteStyleIndex.GetStylePtr()->GetUnderLineHeight();
        path = GpPath::create();
        path->addRectangle(TGPRectF(-b / 2.0f, -uh / 2.0f, b, uh));
        if (bTwoDigits) {
            digitAt(ARec.Meter.FenZi / 10, -BW, -(BH + q));
            digitAt(ARec.Meter.FenZi % 10, 0.0f, -(BH + q));
        } else {
            digitAt(ARec.Meter.FenZi, -BW / 2.0f, -(BH + q));
        }
        digitAt(ARec.Meter.FenMu, -BW / 2.0f, q);
        // The bar's left end at x = 0, its centre at half the digit height.
        TQvGDIPlusPath::PathTranslate(path, b / 2.0f, -H / 2.0f);
    }
    // Computed from the layout, not the glyphs, so it is the same with and without bOnlyCalc. With
    // H = 10 and Scale 1, BH is 7 and q is 2, so the box runs from -14 to 4, around the centre at
    // -5.
    ABounds = TGPRectF(0.0f, -(BH + q) - H / 2.0f, b, 2.0f * (BH + q));
    return path;
}

// ---------------------------------------------------------------------------------
// Music-font glyphs by name

bool CoreFontEntry_Raised(const QString &AShortName, int32_t ARaise, TrecVyx4CoreFontSymbolInfoItem &AEntry)
{
    const PVyx4CoreFontSymbolInfoItem p = Vyx4CoreFontSymbolInfo_ByShortName(AShortName);
    if (!p)
        return false;
    AEntry = *p;
    // Only the code point moves; the box sizes and other fields stay those of the named entry.
    // AEntry is a copy, so the font table is untouched.
    AEntry.Unicode = char16_t(AEntry.Unicode + ARaise);
    return true;
}

IGPGraphicsPath CoreFontChar_AtDesignScale(const IGPGraphics &g, const TrecVyx4CoreFontSymbolInfoItem &AEntry,
                                           float AUnit, const TGPPointF &APos, TGPRectF &ABounds, bool bOnlyCalc)
{
    const TGPSizeF size(AEntry.BlackBox.Width * AUnit, AEntry.BlackBox.Height * AUnit);
    IGPGraphicsPath path = MusicFont().CreatePath_CoreFont_Char(g, &AEntry, size, ABounds, bOnlyCalc);
    ABounds.Offset(APos.X, APos.Y);
    TQvGDIPlusPath::PathTranslate(path, APos.X, APos.Y);
    return path;
}

void Path_Append(IGPGraphicsPath &ADst, const IGPGraphicsPath &ASrc)
{
    TQvGDIPlusPath::PathAdd(ADst, ASrc, false, true);
}

void Measures_CutVoiceLine(const std::vector<TVyx4SymbolPtr> &ASymbols, const TrecVyx4Meter &AInitMeter,
                           float AStartPos, const TrecVyx4MeasureCutRules &ARules,
                           std::vector<TrecVyx4MeasureInfoItem> &AMeasures)
{
    AMeasures.clear();
    TrecVyx4Meter meter = AInitMeter;
    int32_t start = 0;
    float pos = AStartPos;
    bool hasContent = false;

    // Records the symbols from start to ALast under the meter current at closing. It does not
    // reset start, pos or hasContent; the code that calls it does.
    auto close = [&](int32_t ALast) {
        TrecVyx4MeasureInfoItem m;
        m.BasicIndexRange = TQvRange::Create2(start, ALast);
        m.Meterrr = meter;
        m.DVSum = pos;
        AMeasures.push_back(std::move(m));
    };

    const int32_t count = int32_t(ASymbols.size());
    // Every measure but the last takes at least two symbols (one that gives it content
    // and the barline or Return that closes it), so this many is room enough: the list
    // is made once rather than grown by doubling, which copies every item again and
    // again into memory written for the first time (on a long line, most of this pass).
    AMeasures.reserve(size_t(count) / 2 + 1);
    for (int32_t i = 0; i < count; ++i) {
        TVyx4Symbol *s = ASymbols[size_t(i)].get();
        TrecVyx4CalcInfo_DV &dv = s->CalcInfo.DV;
        // Symbols other than notes get equal sums before and after. The first measure counts from
        // AStartPos: starting at 2, a quarter note gets 2 and 3.
        dv.DVSumWithinMeasure_Before = pos;
        if (s->IsNote())
            pos += dv.DV;
        dv.DVSumWithinMeasure_After = pos;
        if (ARules.bMarkFullBeatBefore)
            dv.bAtFullBeat_Before = ARules.IsAtFullBeat(meter, dv.DVSumWithinMeasure_Before);
        // Called for each symbol, so ARules.IsAtFullBeat must be set; its default is null.
        dv.bAtFullBeat_After = ARules.IsAtFullBeat(meter, dv.DVSumWithinMeasure_After);
        switch (s->SymbolType()) {
        case sbstBarline:
            if (hasContent) {
                // The barline belongs to the measure it closes. For note, barline, barline, note,
                // barline the ranges are 0 to 1 and 2 to 4.
                close(i);
                start = i + 1;
                pos = 0.0f;
                hasContent = false;
            } else {
                // A barline at the start of a measure opens it.
                hasContent = true;
            }
            break;
        case sbstMeter:
            if (const auto *m = Symbol_As<TVyx4SymbolMeter>(s))
                meter = m->Meter();
            hasContent = true;
            break;
        case sbstReturn:
            if (hasContent) {
                // The Return itself stays outside the measures: the range ends before it, and
                // start moves past it even when there was nothing to close.
                close(i - 1);
                pos = 0.0f;
                hasContent = false;
            }
            start = i + 1;
            break;
        case sbstText:
            if (ARules.bTextsChangeMeter)
                if (const auto *t = Symbol_As<TVyx4SymbolText>(s)) {
                    TrecVyx5MeterAndKeyAndTempo v;
                    t->GetMeterAndKeyAndTempo(v);
                    if (v.MeterIsValid())
                        meter = v.Meter;
                }
            hasContent = true;
            break;
        default: hasContent = true; break;
        }
    }
    // Keeps a last measure that no barline closed. After a closing barline hasContent is false, so
    // no empty measure is added.
    if (hasContent && count > 0 && ASymbols.back()->SymbolType() != sbstReturn)
        close(count - 1);
    // Measures of several notes leave much of that room unused, and the model keeps the
    // list as long as the score stays.
    if (AMeasures.capacity() - AMeasures.size() > AMeasures.size() / 2)
        AMeasures.shrink_to_fit();
}
