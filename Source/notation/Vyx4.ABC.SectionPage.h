// The ".Page" section as the parsed document keeps it: text boxes (memos) and extra title
// blocks placed freely on pages, one item line each: a keyword with a page position, "=",
// and the symbol's values ("Memo@1,20.00,30.00 = 80.0, Memo1, AlignLeft, False, $FF000000,
// True, text"). The item readers and the writers of the items are here; the memo and the
// title block symbol write their own values.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "notation/Vyx4.Symbol.Memo.h"
#include "notation/Vyx4.Symbol.TitleBlock.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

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
    // The value of the header's kind; the other one is not used.
    TrecVyx4SymbolMemo Memo;
    TrecVyx4SymbolTitleBlock TitleBlock;

    bool IsMemo() const { return Header.aType == spitMemo; }
    bool IsTitleBlock() const { return Header.aType == spitTitleBlock; }
    // A memo on page 0 at (0, 0) with the memo's defaults.
    void SetToDefaultForMemo()
    {
        Header.SetToDefaultForMemo();
        Memo.SetToDefault();
    }
    // "header = values"; empty for a kind outside the enumeration.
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

// The values of a memo item and of a title block item as read; the header is
// pitPageSymbol_Value from the first value to the last one read.
struct TrecVyx4ABCParseInfo_Memo
{
    TrecVyx4ABCParseInfo_SymbolHeader Header;
    TrecVyx4SymbolMemo Value;

    void SetToInvalid()
    {
        Header.SetToInvalid();
        Value.SetToDefault();
    }
};

struct TrecVyx4ABCParseInfo_TitleBlock
{
    TrecVyx4ABCParseInfo_SymbolHeader Header;
    TrecVyx4SymbolTitleBlock Value;

    void SetToInvalid()
    {
        Header.SetToInvalid();
        Value.SetToDefault();
    }
};

// One ".Page" item line; false (AEnd -1, the item invalid) when the line is not an item.
bool ABC_ParsePageItem(const QString &AText, const TQvRange &ARange, TrecVyx4SectiontItemWithParseInfo_Page &AItem,
                       int32_t &AEnd);
// The keyword and the location that follows it at once ("Memo@1,20,30"); token items for
// the keyword, the location and the whole name are appended to ATokenItems.
bool ABC_ParsePageItemHeader(const QString &AText, const TQvRange &ANameRange, TrecVyx4SectionItem_Page_Header &AItem,
                             int32_t &AEnd, TVyx4ABCTokenInfoItems &ATokenItems);
// "@page,x,y": the page counted from 1 (stored from 0; page 0 and below are refused), x and
// y in millimetres; at least six characters.
bool ABC_ParsePagePos(const QString &AText, const TQvRange &ARange, TrecVyx4PagePos &APos, int32_t &AEnd);
// The values of a memo: width, font usage, alignment, frame, [colour, [auto colour,]] text.
bool ABC_ParseMemoValue(const QString &AText, const TArrayOfTQvRange &AValues, TrecVyx4ABCParseInfo_Memo &AInfo,
                        int32_t &AEnd);
// The values of a title block: width, seven braced texts, seven positions, colour[, auto
// colour].
bool ABC_ParseTitleBlockValue(const QString &AText, const TArrayOfTQvRange &AValues,
                              TrecVyx4ABCParseInfo_TitleBlock &AInfo, int32_t &AEnd);
