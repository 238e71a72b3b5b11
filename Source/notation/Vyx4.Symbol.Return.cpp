/*
 * Writes the options of a paragraph mark as short text and turns its record into a glyph. The text
 * stops after the last option that differs from its default, which is judged on the numbers as
 * rounded for writing. Bounds and drawing both go through CreatePath_Return, so the measured size
 * and the drawn size come from the same calculation. The symbol class passes the resulting paths
 * on as its elements.
 */
#include "notation/Vyx4.Symbol.Return.h"

#include "core/KvNumberText.h"
#include "core/MyUtils.Math.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "notation/Vyx4.ABC.DataToText.h"

namespace {

// Indent and gap coefficient closer than this to their defaults count as default.
constexpr float kReturnOptionEps = 0.01f;

} // namespace

bool TrecVyx4SymbolReturnPrivateOptions::IndentValueIsLocked() const
{
    // The comparison works in both directions, so a negative indent is locked just like a positive
    // one, while 0.005 still counts as no indent.
    return !Math_SameValue(kReturnOptionEps, 0.0f, IndentValue);
}

bool TrecVyx4SymbolReturnPrivateOptions::IsDefault_ParagraphGapCoef() const
{
    return Math_SameValue(kReturnOptionEps, 1.0f, ParagraphGapCoef);
}

QString TrecVyx4SymbolReturnPrivateOptions::ToABCText() const
{
    // The numbers are written with two decimals, so whether one is default is decided on
    // the value as written: a gap of 1.015 is written "1.01", which reads back as default,
    // and deciding on 1.015 would write "1.01" once and drop it the next time.
    const QString indentText = FormatFixed(IndentValue, 2);
    const QString gapText = FormatFixed(ParagraphGapCoef, 2);
    TrecVyx4SymbolReturnPrivateOptions written = *this;
    TryReadFloat(indentText, written.IndentValue);
    TryReadFloat(gapText, written.ParagraphGapCoef);

    // How many options to write: up to the last one that is not default.
    int count = 8;
    // The options are told apart by position alone, so defaults in front of a changed one must be
    // written too. With only bPageBreak set, the first test to hold is the one for bJustifyVert
    // and what follows, which gives 4. The tests run from strictest to loosest; IsDefault_Color
    // placed first would hide the shorter results.
    if (written.IsDefault_All())
        count = 0;
    else if (written.IsDefault_IndentValue_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color())
        count = 1;
    else if (written.IsDefault_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color())
        count = 2;
    else if (written.IsDefault_bPageBreak_bJustifyVert_bNewSection_Color())
        count = 3;
    else if (written.IsDefault_bJustifyVert_bNewSection_Color())
        count = 4;
    else if (written.IsDefault_bNewSection_Color())
        count = 5;
    else if (written.IsDefault_Color())
        count = 6;
    if (count == 0)
        return QString();
    // The order here must match the tests above, as count cuts this list. The flag bForceColor and
    // Color are written together or not at all, because no test yields 7.
    const QString items[8] = {DataToText_Boolean(bJustifyHorz), indentText,
                              gapText, DataToText_Boolean(bPageBreak),
                              DataToText_Boolean(bJustifyVert), DataToText_Boolean(bNewSection),
                              DataToText_Boolean(bForceColor), DataToText_Color(Color)};
    QString s = QStringLiteral("(");
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            s += u',';
        s += items[i];
    }
    return s + u')';
}

void TrecVyx4SymbolReturn::GetBounds(TGPRectF &ABounds) const
{
    // Only the bounds are wanted, so the returned path is dropped.
    CreatePath_Return(GetDestGraphics(), *this, ABounds, true);
}

void TrecVyx4SymbolReturn::GetPathes(TVyx4SymbolPathItems &APathes) const
{
    TGPRectF bounds;
    SymbolPathes_SetOneFill(APathes, CreatePath_Return(GetDestGraphics(), *this, bounds, false));
}

QString TrecVyx4SymbolReturn::ToABCText(bool bWithBlank) const
{
    const QString s = u'$' + PrivateOptions.ToABCText();
    return bWithBlank ? u' ' + s + u' ' : s;
}

void TVyx4SymbolReturn::BuildElements()
{
    TVyx4SymbolPathItems pathes;
    SymbolRec.GetPathes(pathes);
    AddElementsFromSymbolPathes(pathes);
}

TVyx4SymbolReturnPtr SymbolReturn_Create(const TrecVyx4SymbolReturn &ARec)
{
    auto symbol = std::make_unique<TVyx4SymbolReturn>();
    symbol->Init(ARec);
    return symbol;
}

IGPGraphicsPath CreatePath_Return(const IGPGraphics &g, const TrecVyx4SymbolReturn &ARec, TGPRectF &ABounds,
                                  bool bOnlyCalc)
{
    const bool bSection = ARec.PrivateOptions.bNewSection;
    const TGPSizeF digit = ARec.GetDigitSize();
    // The glyph scales with the digit size. A digit of 2 by 4 gives 2.6 by 5.2, and for a new
    // section, with a factor of 1.95, 3.9 by 7.8.
    const float k = bSection ? 1.3f * 1.5f : 1.3f;
    const PVyx4CoreFontSymbolInfoItem entry =
        Vyx4CoreFontSymbolInfo_ByShortName(bSection ? QStringLiteral("Return_Section") : QStringLiteral("Return"));
    return MusicFont().CreatePath_CoreFont_Char(g, entry, TGPSizeF(k * digit.Width, k * digit.Height), ABounds,
                                                bOnlyCalc);
}
