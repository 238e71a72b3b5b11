/*
 * Writes an attached volta or line as score text and builds its drawable elements. Both jobs
 * branch on FangZiType, and both treat an unlisted value as a wave line. BuildElements also fills
 * FBounds as a by-product of drawing; CalcBounds merely hands that rectangle back, so it stays
 * zero until the elements have been built.
 */
#include "notation/Vyx4.Symbol.AttachFangZi.h"

#include "core/KvNumberText.h"
#include "notation/Vyx4.ABC.DataToText.h"

namespace {

// A volta has no keyword of its own: the name of its continue style stands in the kind position,
// so ContinueStyle reaches the text for that type alone.
QString KindName(const TrecVyx4SymbolAttachFangZi &ARec)
{
    switch (ARec.FangZiType) {
    case afztFangZi: return DataToText_ContinueStyle(ARec.ContinueStyle);
    case afztRepeatNoCount: return QStringLiteral("RepeatNoCount");
    case afztDashedLine: return QStringLiteral("DashedLine");
    case afztLine: return QStringLiteral("Line");
    default: return QStringLiteral("WaveLine");
    }
}

} // namespace

// Resets the whole record first, so note style, the 30 mm length, the text "1." and bOcupy return
// to their defaults. Set those after this call, not before.
void TrecVyx4SymbolAttachFangZi::SetToDefault(TVyx4AttachFangZiType AFangZiType,
                                              TVyx4LineSymbolContinueStyle AContinueStyle, bool AbAutoAlign)
{
    *this = TrecVyx4SymbolAttachFangZi();
    FangZiType = AFangZiType;
    ContinueStyle = AContinueStyle;
    bAutoAlign = AbAutoAlign;
}

void TrecVyx4SymbolAttachFangZi::ToABCText(QString &AText) const
{
    const QString sep = QStringLiteral(", ");
    // The text is one value of the comma list: a bare comma outside a brace group would
    // split it, so it is written escaped as an attached text is.
    AText = KindName(*this) + sep + FormatFixed(double(Length), 2) + sep + DataToText_ItemText(GetText(), itpListValue) + sep +
            DataToText_Boolean(bOcupy) + sep + DataToText_Boolean(bAutoAlign);
}

void TVyx4SymbolAttachFangZi::BuildElements()
{
    const TrecVyx4SymbolAttachFangZi &r = SymbolRec;
    const TGPPointF origin(0.0f, 0.0f);
    const TGPSizeF digit = r.GetDigitSize();
    IGPGraphicsPath path;
    switch (r.FangZiType) {
    case afztFangZi: {
        TrecVyx4SymbolFangZi volta;
        volta.Initialize(r.ContinueStyle, r.GetText(), 0.0f, r.Length);
        TVyx4SymbolPathItems items;
        TVyx4SymbolFangZi::CreatePath_FangZi(volta, FBounds, items, false);
        AddElementsFromSymbolPathes(items);
        // A volta arrives as ready path items and leaves path unfilled, so it must not reach the
        // fill below.
        return;
    }
    // The lines are drawn whole for every part.
    case afztRepeatNoCount: CreatePath_RepeatNoCount(digit, origin, FBounds, path, false, r.Length); break;
    case afztDashedLine: CreatePath_DashedLine(digit, origin, false, path, false, FBounds, r.Length); break;
    case afztLine: CreatePath_SolidLine(digit, origin, false, path, false, FBounds, false, false, r.Length); break;
    default:
        CreatePath_WaveLine(digit, origin, false, path, false, FBounds, false, false, false, r.Length);
        break;
    }
    AddElement_FillPath(path);
}
