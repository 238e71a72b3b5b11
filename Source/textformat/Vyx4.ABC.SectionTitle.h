// The ".Title" section as the parsed document keeps it: the token items of its item
// lines and the title buffer they fill.
#pragma once

#include "symbols/Vyx4.TitleBlock.h"
#include "textformat/Vyx4.ABC.SymbolCommon.h"

struct TrecVyx4ABCParseInfo_Section_Title
{
    TVyx4ABCTokenInfoItems TokenItems;
    TQvRange ABCTextRange_SectionName = TQvRange::Invalid();
    TQvRange ABCTextRange_All = TQvRange::Invalid();
    TQvRange ABCTextRange_Line = TQvRange::Invalid();
    TrecVyx4SectionTitleBuffer Buffer;

    // Ranges invalid, no token items, the buffer at its defaults.
    void SetToDefault()
    {
        TokenItems.clear();
        ABCTextRange_SectionName = TQvRange::Invalid();
        ABCTextRange_All = TQvRange::Invalid();
        ABCTextRange_Line = TQvRange::Invalid();
        Buffer.SetToDefault();
    }
    void AddItem(const TrecVYx4SectionTitleItem &AItem, const TVyx4ABCTokenInfoItems &ATokenItems)
    {
        Buffer.UpdateFromItem(AItem);
        ABC_TokenItems_AddItems(TokenItems, ATokenItems);
    }
};
