#include "notation/Vyx4.Symbol.KeySignature.h"

#include "core/MyUtils.GDIPlus.Path.h"
#include "core/MyUtils.GDIPlus.Transform.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "notation/Vyx4.Symbol.Meter.h"

#include <algorithm>
#include <iterator>

namespace {

// Millimetres per design unit for a digit of height AHeight.
float DesignUnit(float AHeight) { return AHeight / Vyx4CoreFontSymbolInfoArray()[cfsiDigit0].BlackBox.Height; }

// Adds a glyph of the entry (code raised by ARaise) at APos to the path and the bounds;
// its box, or an empty one without the entry.
TGPRectF AddGlyph(const IGPGraphics &g, const QString &AName, int32_t ARaise, float AUnit, const TGPPointF &APos,
                  IGPGraphicsPath &APath, TGPRectF &ABounds, bool bOnlyCalc)
{
    TrecVyx4CoreFontSymbolInfoItem e;
    TGPRectF box(0.0f, 0.0f, 0.0f, 0.0f);
    if (!CoreFontEntry_Raised(AName, ARaise, e))
        return box;
    Path_Append(APath, CoreFontChar_AtDesignScale(g, e, AUnit, APos, box, bOnlyCalc));
    GPRect_UnionWith(ABounds, box, false, false);
    return box;
}

// Scales path and bounds about (AX, the bounds' vertical centre). A text places these
// groups by their left end, so they grow from where they stand instead of from x = 0,
// which would shift a group by its distance from the text's start.
void ScaleFromLeft(IGPGraphicsPath &APath, TGPRectF &ABounds, float AScale, float AX)
{
    const TGPPointF at(AX, ABounds.Y + ABounds.Height / 2.0f);
    TQvGDIPlusPath::PathScaleAt(APath, AScale, AScale, at);
    ABounds = TQvGDIPlusTransform::Rect_ScaleAt(ABounds, at, AScale, AScale);
}

void Move(IGPGraphicsPath &APath, TGPRectF &ABounds, float ADx, float ADy)
{
    TQvGDIPlusPath::PathTranslate(APath, ADx, ADy);
    ABounds.Offset(ADx, ADy);
}

} // namespace

IGPGraphicsPath CreatePath_KeySignature(const IGPGraphics &g, const TrecVyx4SymbolKeySignature &ARec,
                                        TGPRectF &ABounds, float &ACentreLine, bool bOnlyCalc)
{
    ABounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    const TGPSizeF digit = ARec.GetDigitSize();
    ACentreLine = -digit.Height / 2.0f;
    if (!ARec.Key.IsValid())
        return nullptr;
    const float r = DesignUnit(digit.Height) * ARec.Scale;
    IGPGraphicsPath path;
    float x = 0.0f;
    if (ARec.Key.bWithOneIs) {
        const int32_t digitRaise = std::clamp(ARec.Key.DigitWithinOneIs, 1, 7) - 1;
        x += AddGlyph(g, QStringLiteral("调号-1="), digitRaise, r, TGPPointF(0.0f, 0.0f), path, ABounds, bOnlyCalc)
                 .Width;
    }
    if (ARec.Key.Accidental != 0) {
        // The accidental's reference point lies on its right edge.
        TrecVyx4CoreFontSymbolInfoItem e;
        if (CoreFontEntry_Raised(QStringLiteral("Natural"), ARec.Key.Accidental > 0 ? 1 : 2, e)) {
            const float w = e.BlackBox.Width * r;
            TGPRectF box;
            Path_Append(path, CoreFontChar_AtDesignScale(g, e, r, TGPPointF(x + w, 0.0f), box, bOnlyCalc));
            GPRect_UnionWith(ABounds, box, false, false);
            x += w;
        }
    }
    x += 0.1f * digit.Width;
    const TGPRectF letter =
        AddGlyph(g, QStringLiteral("调号-C"), ARec.Key.MainKey, r, TGPPointF(x, 0.0f), path, ABounds, bOnlyCalc);
    // The letter centred on half the digit height.
    Move(path, ABounds, 0.0f, -(digit.Height / 2.0f + letter.Height / 2.0f));
    return bOnlyCalc ? nullptr : path;
}

IGPGraphicsPath CreatePath_Tempo(const IGPGraphics &g, int32_t ABPM, TVyx4TempoIsType AType, const TGPPointF &APoint,
                                 bool bOnlyCalc, float &ACentreLine, TGPRectF &ABounds)
{
    ABounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    ACentreLine = APoint.Y;
    if (ABPM < 10 || ABPM > 500)
        return nullptr;
    const TGPSizeF digit = GetNormalDigitSize();
    const float r = DesignUnit(digit.Height);
    static const QString NoteNames[] = {QStringLiteral("速度-J=(4th)"), QStringLiteral("速度-J=(8th)"),
                                        QStringLiteral("速度-J=(4thDot)"), QStringLiteral("速度-J=(2th)"),
                                        QStringLiteral("速度-J=(2thDot)")};
    const QString &noteName = size_t(AType) < std::size(NoteNames) ? NoteNames[AType] : NoteNames[0];

    IGPGraphicsPath path;
    float x = AddGlyph(g, noteName, 0, r, TGPPointF(0.0f, 0.0f), path, ABounds, bOnlyCalc).Width;
    const QString digitName = QStringLiteral("通用数字2-0");
    const int32_t digits[3] = {ABPM / 100, ABPM / 10 % 10, ABPM % 10};
    // A leading zero is never drawn: two digits below 100.
    for (int i = ABPM >= 100 ? 0 : 1; i < 3; ++i)
        x += AddGlyph(g, digitName, digits[i], r, TGPPointF(x, 0.0f), path, ABounds, bOnlyCalc).Width;

    Move(path, ABounds, APoint.X, APoint.Y - digit.Height / 2.0f);
    ScaleFromLeft(path, ABounds, ApplicationOptions().General.ScaleForTempo, APoint.X);
    return bOnlyCalc ? nullptr : path;
}

IGPGraphicsPath CreatePath_KeyAndMeters(const IGPGraphics &g, const TrecVyx4KeyAndMeters &AKeyAndMeters,
                                        const TGPPointF &APoint, TGPRectF &ABounds, bool bOnlyCalc)
{
    ABounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    const float W = GetNormalDigitSize().Width;
    IGPGraphicsPath path;
    float x = 0.0f;
    float centre = -GetNormalDigitSize().Height / 2.0f;
    if (AKeyAndMeters.Key.IsValid()) {
        TrecVyx4SymbolKeySignature key;
        key.Initialize(AKeyAndMeters.Key, 1.0f);
        float keyCentre = centre;
        Path_Append(path, CreatePath_KeySignature(g, key, ABounds, keyCentre, bOnlyCalc));
        x = ABounds.Width + W;
    }
    for (const TrecVyx4Meter &meter : AKeyAndMeters.Meters) {
        TrecVyx4SymbolMeter rec;
        rec.Initialize(meter, 1.0f);
        TGPRectF box;
        // Both builders centre on half the digit height; a meter that draws nothing has no
        // centre to give.
        float meterCentre = centre;
        IGPGraphicsPath part = CreatePath_Meter(g, rec, box, meterCentre, bOnlyCalc);
        Move(part, box, x, 0.0f);
        Path_Append(path, part);
        GPRect_UnionWith(ABounds, box, false, false);
        x += box.Width + W;
    }
    Move(path, ABounds, APoint.X, APoint.Y - centre);
    ScaleFromLeft(path, ABounds, ApplicationOptions().General.ScaleForKeyAndMeter, APoint.X);
    return bOnlyCalc ? nullptr : path;
}
