// The font descriptions as fonts: made from a font, and made into one.
#include "core/Vyx4.Basic.Common.h"

#include "core/MyUtils.GDIPlus.Font.h"

void TrecVyx4FontInfo::Initialize(const plat::gp::IGPFont &AFont)
{
    if (!AFont) {
        SetToInvalid();
        return;
    }
    Initialize(TQvGDIPlusFont::GetFamilyNameFromFont(AFont), AFont->size(), AFont->style());
}

plat::gp::IGPFont TrecVyx4FontInfo::CreateFont() const
{
    return TQvGDIPlusFont::CreateFont(FamilyName, Size, Style, UnitMillimeter);
}
