// The ".Fonts" section as the parsed document keeps it: one record per item line, in
// text order ("Title = 黑体, 7.00, [B]"), its item reader and its item writer.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

#include <cstdint>
#include <vector>

struct TrecVyx4ABCParseInfo_FontInfo
{
    TrecVyx4ABCParseInfo_SymbolHeader Header; // pitFontInfo; from the key to the last value read
    TrecVyx4FontInfo FontInfo;
    TVyx4FontUsage FontUsage = fuDefault;

    void SetToInvalid()
    {
        Header.SetToInvalid();
        FontInfo.SetToInvalid();
    }
    // "key = family, size[, style]", the size in millimetres.
    QString ToABCText() const;
};

using TrecVyx4ABCParseInfo_Section_Fonts = TrecVyx4ABCParseInfo_SectionItems<TrecVyx4ABCParseInfo_FontInfo>;

// "key = family, size[, style]": true when the key, a non-blank family and a size above 0
// read; a style that does not read is left out.
bool ABC_ParseFontItem(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_FontInfo &AItem,
                       int32_t &AEnd);

// The name the font dialogs and messages show for a usage ("曲名" for the title); empty
// for a value outside the enumeration.
QString ABC_GetFontUsageDisplayName(TVyx4FontUsage AUsage);
