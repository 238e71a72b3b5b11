/*
 * Writes a font item as its usage keyword, " = " and the font's text, or nothing when the usage
 * has no keyword.
 */
#include "textformat/Vyx4.ABC.SectionFonts.h"

QString TrecVyx4ABCParseInfo_FontInfo::ToABCText() const
{
    const TABCKeywordTable keys = ABC_FontUsageKeys();
    if (size_t(FontUsage) >= keys.size())
        return QString();
    return keys[FontUsage].toString() + QStringLiteral(" = ") + FontInfo.ToABCText(false);
}
