/*
 * Creates GDI+ fonts, converts them to and from QFont, and reads their vertical metrics. Both
 * CreateFont overloads end in FallbackFont when the wanted font cannot be made, and the conversion
 * from QFont goes through them too. Sizes pass between points on the toolkit side and millimetres
 * on the GDI+ side, while style bits pass through a mask. The metrics come from the family in
 * design units and are scaled by the font's size.
 */
#include "core/MyUtils.GDIPlus.Font.h"

#include "core/KvNumberText.h"
#include "core/MyUtils.GDIPlus.Common.h"
#include "platform/gp/FontRegistry.h"
#include "platform/gp/GpStringFormat.h"
#include "platform/gp/GpTextEngine.h"


#include <cmath>

using namespace plat::gp;

namespace {

// The font every failed creation ends with. Its size and unit are those asked for when
// GDI+ would accept them, so that a missing family keeps the text's size.
IGPFont FallbackFont(float FontSize, TGPUnit FontUnit)
{
    const float size = (std::isfinite(FontSize) && FontSize > 0.0f) ? FontSize : TQvGDIPlusFont::kFallbackFontSize;
    // A unit that is refused becomes millimetres while the number stays: 12 in UnitDisplay gives a
    // 12 mm font.
    const TGPUnit unit = (FontUnit <= UnitMillimeter && FontUnit != UnitDisplay) ? FontUnit : UnitMillimeter;
    IGPFontFamily arial = FontRegistry::instance().fallbackFamily();
    if (IGPFont f = GpFont::create(arial, size, FontStyleRegular, unit))
        return f;
    // The second attempt drops the requested size and unit, in case they made the first one fail.
    return GpFont::create(arial, TQvGDIPlusFont::kFallbackFontSize, FontStyleRegular, UnitMillimeter);
}

} // namespace

IGPFont TQvGDIPlusFont::CreateFont(const IGPFontFamily &FontFamily, float FontSize, TGPFontStyle FontStyle,
                                   TGPUnit FontUnit)
{
    if (IGPFont f = GpFont::create(FontFamily, FontSize, FontStyle, FontUnit))
        return f;
    return FallbackFont(FontSize, FontUnit);
}

IGPFont TQvGDIPlusFont::CreateFont(const QString &FamilyName, float FontSize, TGPFontStyle FontStyle,
                                   TGPUnit FontUnit)
{
    // The family overload brings its own fall-back, so a known family that cannot supply the font
    // ends with the same result as an unknown name.
    if (IGPFontFamily family = FontRegistry::instance().family(FamilyName))
        return CreateFont(family, FontSize, FontStyle, FontUnit);
    return FallbackFont(FontSize, FontUnit);
}

std::optional<QFont> TQvGDIPlusFont::CreateGDIFontFromGDIPlusFont(const IGPFont &AGDIPlusFont)
{
    if (!AGDIPlusFont)
        return std::nullopt;
    QFont f(AGDIPlusFont->family()->name());
    // The size is read as millimetres whatever unit the font has, so pass a millimetre font. 3.5
    // mm is 9.92 points and becomes 10; converting back gives about 3.53 mm, so a round trip can
    // change the size.
    const int64_t points = DelphiRound(double(TQvGDIPlusCommon::MillimeterToPoint(AGDIPlusFont->size())));
    // Qt accepts only point sizes above 0, so a tiny font is raised to 1.
    f.setPointSize(int(std::clamp<int64_t>(points, 1, 4096)));
    const TFontStyles s = GetVCLFontStylesFromGPFontStyle(AGDIPlusFont->style());
    f.setBold(s & FontStyles(fsBold));
    f.setItalic(s & FontStyles(fsItalic));
    f.setUnderline(s & FontStyles(fsUnderline));
    f.setStrikeOut(s & FontStyles(fsStrikeOut));
    return f;
}

IGPFont TQvGDIPlusFont::CreateGDIPLusFontFromGDIFont(const QFont &AGDIFont)
{
    // A font set in pixels has no point size; take it at the screen's 96 dpi.
    double points = AGDIFont.pointSizeF();
    // Qt reports -1 points for a font set in pixels; 16 pixels become 12 points. If neither size
    // is set, the negative value goes on to CreateFont, which answers with the fall-back size.
    if (points <= 0.0 && AGDIFont.pixelSize() > 0)
        points = AGDIFont.pixelSize() * 72.0 / 96.0;
    TFontStyles styles = 0;
    if (AGDIFont.bold())
        styles |= FontStyles(fsBold);
    if (AGDIFont.italic())
        styles |= FontStyles(fsItalic);
    if (AGDIFont.underline())
        styles |= FontStyles(fsUnderline);
    if (AGDIFont.strikeOut())
        styles |= FontStyles(fsStrikeOut);
    return CreateFont(AGDIFont.family(), TQvGDIPlusCommon::PointToMillimeter(float(points)),
                      GetGPFontStyleFromVCLFontStyles(styles), UnitMillimeter);
}

IGPFontFamily TQvGDIPlusFont::GetFamilyFromFont(const IGPFont &AFont)
{
    return AFont ? AFont->family() : nullptr;
}

QString TQvGDIPlusFont::GetFamilyNameFromFont(const IGPFont &AFont)
{
    return (AFont && AFont->family()) ? AFont->family()->name() : QString();
}

bool TQvGDIPlusFont::GetFontMetrics(const IGPFont &AFont, float &WinAscent, float &WinDescent, float &LineSpacing,
                                    float &FontSizePerDesignUnit, const IGPFontFamily &AFontFamily)
{
    if (!AFont)
        return false;
    // The style and size still come from AFont when another family is given.
    const IGPFontFamily &family = AFontFamily ? AFontFamily : AFont->family();
    int32_t em = 0, ascent = 0, descent = 0, spacing = 0;
    // An em of 0 would divide by zero below. The outputs are written only after this test, so they
    // keep their values on failure.
    if (!GetFontMetrics(family, AFont->style(), em, ascent, descent, spacing) || em <= 0)
        return false;
    // One design unit in the font's unit: at size 3.5 with 2048 units per em, an ascent of 1854
    // gives about 3.17.
    const float k = AFont->size() / float(em);
    FontSizePerDesignUnit = k;
    WinAscent = float(ascent) * k;
    WinDescent = float(descent) * k;
    LineSpacing = float(spacing) * k;
    return true;
}

bool TQvGDIPlusFont::GetFontMetrics(const IGPFontFamily &AFontFamily, TGPFontStyle FontStyle, int32_t &UnitsPerEm,
                                    int32_t &WinAscent, int32_t &WinDescent, int32_t &LineSpacing)
{
    if (!AFontFamily)
        return false;
    const GpDesignMetrics m = AFontFamily->designMetrics(FontStyle);
    UnitsPerEm = m.UnitsPerEm;
    WinAscent = m.CellAscent;
    WinDescent = m.CellDescent;
    LineSpacing = m.LineSpacing;
    return true;
}

// Returns 0 when there are no metrics, so a caller cannot tell a missing font from a zero ascent.
float TQvGDIPlusFont::GetFontMetrics_WinAscent(const IGPFont &AFont)
{
    float ascent = 0.0f, descent = 0.0f, spacing = 0.0f, k = 0.0f;
    return GetFontMetrics(AFont, ascent, descent, spacing, k, nullptr) ? ascent : 0.0f;
}

float TQvGDIPlusFont::GetFontMetrics_WinDescent(const IGPFont &AFont)
{
    float ascent = 0.0f, descent = 0.0f, spacing = 0.0f, k = 0.0f;
    return GetFontMetrics(AFont, ascent, descent, spacing, k, nullptr) ? descent : 0.0f;
}

TGPFontStyle TQvGDIPlusFont::GetGPFontStyleFromVCLFontStyles(TFontStyles AStyles)
{
    // The styles share bit positions, so a mask is the whole conversion: bold with italic is 3 on
    // both sides.
    return TGPFontStyle(AStyles & 0x0F);
}

TFontStyles TQvGDIPlusFont::GetVCLFontStylesFromGPFontStyle(TGPFontStyle AStyle)
{
    return TFontStyles(AStyle & 0x0F);
}

// Builds the outline of the single character and looks for points in it. A character without an
// outline, such as a space, therefore counts as absent. The 16-bit argument cannot name code
// points above U+FFFF.
bool TQvGDIPlusFont::CodePointExists(const IGPFont &AFont, uint16_t AUnicode)
{
    if (!AFont || !AFont->family())
        return false;
    GpPath path;
    const GpStringFormat format; // none given: GDI+'s default
    GpTextEngine::addString(path, QString(QChar(char16_t(AUnicode))), *AFont->family(), AFont->style(),
                            AFont->size(), TGPRectF(), format);
    return !path.isEmpty();
}
