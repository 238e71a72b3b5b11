// The ".Options" section as the parsed document keeps it: one record per item line, in
// text order. The item's name and value ranges, its kind and its parse header are here;
// the parameter records of each kind, the item reader and the item writer join with the
// options section's own unit work.
#pragma once

#include "textformat/Vyx4.ABC.Common.h"
#include "textformat/Vyx4.ABC.SymbolCommon.h"

#include <cstdint>
#include <vector>

enum TVyx4SectionOptionItemType : uint8_t {
    soitDigit,
    soitPaper,
    soitHorzSpacing_AW,
    soitHorzSpacing_Gap,
    soitVertSpacing,
    soitFitFactor,
    soitArc,
    soitAccomp,
    soitChord,
    soitDrumPitchChar,
    soitLyric,
    soitSpecialMeter,
};

struct TrecVyx4ABCParseInfo_OptionItem
{
    TrecVyx4ABCParseInfo_SymbolHeader Header; // pitOption; from the name to the last value read
    TQvRange NameRange = TQvRange::Invalid();
    TArrayOfTQvRange ValueRanges;
    TVyx4SectionOptionItemType ItemType = soitDigit;

    void SetToInvalid()
    {
        Header.SetToInvalid();
        NameRange = TQvRange::Invalid();
        ValueRanges.clear();
    }
    void AddTokenItem(TVyx4ABCTokenType AType, const TQvRange &ARange) { ABC_TokenItems_Add(Header.TokenItems, AType, ARange); }
};

struct TrecVyx4ABCParseInfo_Section_Options
{
    TQvRange ABCTextRange_SectionName = TQvRange::Invalid();
    TQvRange ABCTextRange_All = TQvRange::Invalid();
    TQvRange ABCTextRange_Line = TQvRange::Invalid();
    std::vector<TrecVyx4ABCParseInfo_OptionItem> Buffer;

    void AddItem(const TrecVyx4ABCParseInfo_OptionItem &AItem) { Buffer.push_back(AItem); }
    void Clear()
    {
        ABCTextRange_SectionName = TQvRange::Invalid();
        ABCTextRange_All = TQvRange::Invalid();
        ABCTextRange_Line = TQvRange::Invalid();
        Buffer.clear();
    }
    int32_t GetCount() const { return int32_t(Buffer.size()); }
    bool BufferIsEmpty() const { return Buffer.empty(); }
};
