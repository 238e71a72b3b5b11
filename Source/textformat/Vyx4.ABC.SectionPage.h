// The ".Page" section as the parsed document keeps it: text boxes and extra title blocks
// placed freely on pages, one item line each ("Memo@1,20.00,30.00 = ..."). The header
// (kind and page position) is here; the memo and title block values, the item reader and
// the value writers join with the page section's own unit work.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "textformat/Vyx4.ABC.Common.h"
#include "textformat/Vyx4.ABC.SymbolCommon.h"

#include <QString>

#include <cstdint>
#include <vector>

enum TVyx4SectionPageItemType : uint8_t { spitMemo, spitTitleBlock };
constexpr int32_t Vyx4SectionPageItemTypeCount = 2;

// "Memo", "TitleBlock".
TABCKeywordTable ABC_GetPageItemTypeNames();

struct TrecVyx4SectionItem_Page_Header
{
    TVyx4SectionPageItemType aType = spitMemo;
    TrecVyx4PagePos Location;

    void InitializeToMemo(const TrecVyx4PagePos &APos);
    void InitializeToTitleBlock(const TrecVyx4PagePos &APos);
    // A memo on page 0 at (0, 0).
    void SetToDefaultForMemo();
    // Keyword and location: "Memo@1,20.00,30.00".
    QString ToABCText() const;
};

struct TrecVyx4SectionItem_Page
{
    TrecVyx4SectionItem_Page_Header Header;
    // The Memo or TitleBlock value record joins here with its kind.

    bool IsMemo() const { return Header.aType == spitMemo; }
    bool IsTitleBlock() const { return Header.aType == spitTitleBlock; }
    void SetToDefaultForMemo() { Header.SetToDefaultForMemo(); }
    // "header = values"; empty when the kind's value writer is not part of the program.
    QString ToABCText() const;
};

struct TrecVyx4SectiontItemWithParseInfo_Page
{
    TrecVyx4SectionItem_Page Value;
    TrecVyx4ABCParseInfo_SymbolHeader ParseInfo; // pitSectionItem_Page

    void SetToInvalid()
    {
        ParseInfo.SetToInvalid();
        Value = TrecVyx4SectionItem_Page();
        Value.SetToDefaultForMemo();
    }
};

using TrecVyx4ABCParseInfo_Section_Page = TrecVyx4ABCParseInfo_SectionItems<TrecVyx4SectiontItemWithParseInfo_Page>;
