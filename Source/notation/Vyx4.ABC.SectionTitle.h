// The ".Title" section as the parsed document keeps it: the token items of its item
// lines and the title buffer they fill, and the reader of one item line.
#pragma once

#include "notation/Vyx4.TitleBlock.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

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

    TrecVyx4Meter GetFirstMeter() const { return Buffer.GetFirstMeter(); }
    std::vector<TrecVyx4Meter> GetMeters() const { return Buffer.GetMeters(); }
    void GetMelodyInfo(TrecVyx4Meter &AMeter, int32_t &AKey, int32_t &ATempo) const
    {
        Buffer.GetMelodyInfo(AMeter, AKey, ATempo);
    }
    void GetMeterAndKeyAndTempo(TrecVyx5MeterAndKeyAndTempo &AValue) const { Buffer.GetMeterAndKeyAndTempo(AValue); }
};

// One ".Title" item line ("Title = 茉莉花", "LinePos = 0, 0, 16, 20, 16, 16, 20"): true with
// the item and its token items (name, text or numbers) when the line is an item; AEnd is
// the last character read (-1 on failure).
bool ABC_ParseTitleItem(const QString &AText, const TQvRange &ARange, TVyx4ABCTokenInfoItems &ATokenItems,
                        int32_t &AEnd, TrecVYx4SectionTitleItem &AItem);
