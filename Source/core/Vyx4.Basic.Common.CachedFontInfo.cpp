// The font of one font usage as the music font object keeps it.
#include "core/Vyx4.Basic.Common.h"

#include "core/MyUtils.GDIPlus.Font.h"
#include "platform/gp/FontRegistry.h"

// Fills, clears and checks the record of one font: Initialize resets every field through Free,
// then takes the family name from the font itself, so that Check can compare it with the name that
// was asked for.
void TrecVyx4CachedFontInfoItem::Initialize(const plat::gp::IGPFont &AFont, const QString &AFamilyName_Init)
{
    Free();
    FamilyName_Init = AFamilyName_Init;
    Font = AFont;
    Family = TQvGDIPlusFont::GetFamilyFromFont(AFont);
    FamilyName = Family ? Family->name() : QString();
    // When the metrics cannot be read all four become 0 together, so no partly filled set remains
    // and GetHeight gives 0.
    if (!TQvGDIPlusFont::GetFontMetrics(Font, WinAscent, WinDescent, LineSpacing, FontSizePerDesignUnit, Family)) {
        WinAscent = WinDescent = LineSpacing = FontSizePerDesignUnit = 0.0f;
    }
}

void TrecVyx4CachedFontInfoItem::Free()
{
    *this = TrecVyx4CachedFontInfoItem();
}

bool TrecVyx4CachedFontInfoItem::Check() const
{
    return plat::gp::FontNameKey(FamilyName) == plat::gp::FontNameKey(FamilyName_Init);
}
