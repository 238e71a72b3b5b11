/*
 * Turns one line of the page section, a kind and position followed by "=" and comma-separated
 * values, into a page item and back into text. ABC_ParsePageItem splits the line, has the header
 * reader settle the kind and position, and passes the values to the memo or title block reader
 * that the kind selects. Each reader builds its result in locals and hands it over only at the
 * end, so a refused line leaves the caller's record invalid. Token items gathered on the way go
 * into the item's parse information.
 */
#include "notation/Vyx4.ABC.SectionPage.h"

namespace {
// Indexed by TVyx4SectionPageItemType: the writer looks names up by type and the header reader
// casts the matched index back, so the order must follow the enum.
const QStringView PageItemTypeNames[Vyx4SectionPageItemTypeCount] = {u"Memo", u"TitleBlock"};
// The position of a name here is the ordinal that ABC_ParseMemoValue converts into the alignment.
const QStringView PageAlignNames[] = {u"AlignLeft", u"AlignCenter", u"AlignRight"};

// For optional trailing values: the index is checked against the count first, so a missing value
// and an empty one give the same answer.
inline bool PageValueOk(const TArrayOfTQvRange &AValues, size_t I)
{
    return I < AValues.size() && AValues[I].IsNonEmpty();
}

// A whole value read as a number, a Boolean, a colour or a keyword of the table.
bool PageReadNumber(const QString &AText, const TQvRange &AValue, float &AResult)
{
    int32_t e = -1;
    return AValue.IsNonEmpty() && ABC_ScanFloat(AText, AValue, true, AResult, e);
}

bool PageReadBoolean(const QString &AText, const TQvRange &AValue, bool &AResult)
{
    int32_t e = -1;
    bool v = false;
    if (!AValue.IsNonEmpty() || !ABC_ScanBoolean(AText, AValue, true, v, e) || e != AValue.GetEndIndex())
        return false;
    // Written only on success. ABC_ParseTitleBlockValue relies on this to keep its preset flag
    // when the value is not a Boolean.
    AResult = v;
    return true;
}

bool PageReadColor(const QString &AText, const TQvRange &AValue, TGPColor &AResult)
{
    int32_t e = -1;
    TGPColor c = 0;
    // The leading "$" is required because a memo's colour is optional: it separates a colour from
    // the first piece of the memo text.
    if (!AValue.IsNonEmpty() || AText.at(AValue.StartIndex) != u'$' || !ABC_ScanColor(AText, AValue, c, e))
        return false;
    AResult = c;
    return true;
}

bool PageReadKeyword(const QString &AText, const TQvRange &AValue, TABCKeywordTable ATable, int32_t &AIndex)
{
    int32_t e = -1;
    // End positions are inclusive, so equality with the range end means the keyword fills the
    // whole value; a longer word that merely begins with a keyword is refused.
    return AValue.IsNonEmpty() && ABC_MatchLongestKeyword(AText, AValue, ATable, true, true, e, AIndex) &&
           e == AValue.GetEndIndex();
}

} // namespace

TABCKeywordTable ABC_GetPageItemTypeNames() { return TABCKeywordTable(PageItemTypeNames); }

// ---------------------------------------------------------------------------------
// Records and writers

void TrecVyx4SectionItem_Page_Header::InitializeToMemo(const TrecVyx4PagePos &APos)
{
    aType = spitMemo;
    Location = APos;
}

void TrecVyx4SectionItem_Page_Header::InitializeToTitleBlock(const TrecVyx4PagePos &APos)
{
    aType = spitTitleBlock;
    Location = APos;
}

void TrecVyx4SectionItem_Page_Header::SetToDefaultForMemo()
{
    InitializeToMemo(TrecVyx4PagePos::Create(0, TGPPointF(0.0f, 0.0f)));
}

QString TrecVyx4SectionItem_Page_Header::ToABCText() const
{
    // Guards the table lookup below; a type outside the table gives an empty text.
    if (int32_t(aType) >= Vyx4SectionPageItemTypeCount)
        return QString();
    // Nothing is inserted between name and location, since the reader takes the location from the
    // character right after the name.
    return PageItemTypeNames[aType].toString() + Location.ToABCText();
}

QString TrecVyx4SectionItem_Page::ToABCText() const
{
    if (IsMemo())
        return Header.ToABCText() + QStringLiteral(" = ") + Memo.ToABCText();
    if (IsTitleBlock())
        return Header.ToABCText() + QStringLiteral(" = ") + TitleBlock.ToABCText();
    return QString();
}

// ---------------------------------------------------------------------------------
// Readers

bool ABC_ParsePagePos(const QString &AText, const TQvRange &ARange, TrecVyx4PagePos &APos, int32_t &AEnd)
{
    AEnd = -1;
    // Six characters is the shortest possible location, as in "@1,0,0".
    if (!ABC_IsValidRange(AText, ARange) || ARange.Length < 6 || AText.at(ARange.StartIndex) != u'@')
        return false;
    const TArrayOfTQvRange parts =
        ABC_SplitRange(AText, TQvRange::Create2(ARange.StartIndex + 1, ARange.GetEndIndex()), u',', false, true);
    if (parts.size() < 3 || !parts[0].IsNonEmpty())
        return false;
    int32_t page = 0, e = -1;
    if (!ABC_ScanInteger(AText, parts[0], page, e) || e != parts[0].GetEndIndex())
        return false;
    // Pages are counted from 1 in the text; a page 0 or below names no page.
    if (page < 1)
        return false;
    float x = 0.0f, y = 0.0f;
    if (!PageReadNumber(AText, parts[1], x) || !PageReadNumber(AText, parts[2], y))
        return false;
    // The stored page counts from 0: "@2,10,20" gives page 1 at (10, 20), and the end returned is
    // that of "20".
    APos = TrecVyx4PagePos::Create(page - 1, TGPPointF(x, y));
    AEnd = parts[2].GetEndIndex();
    return true;
}

bool ABC_ParsePageItemHeader(const QString &AText, const TQvRange &ANameRange, TrecVyx4SectionItem_Page_Header &AItem,
                             int32_t &AEnd, TVyx4ABCTokenInfoItems &ATokenItems)
{
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ANameRange) || ANameRange.IsInvalidOrEmpty())
        return false;
    int32_t keyEnd = -1, index = -1;
    // The keyword only has to start the range here, because the location follows it directly.
    if (!ABC_MatchLongestKeyword(AText, ANameRange, ABC_GetPageItemTypeNames(), false, true, keyEnd, index))
        return false;
    if (keyEnd >= ANameRange.GetEndIndex())
        return false;
    // In "Memo@1,0,0" starting at 0, keyEnd is 3 and the location covers 4 to 9.
    const TQvRange location = TQvRange::Create2(keyEnd + 1, ANameRange.GetEndIndex());
    TrecVyx4PagePos pos;
    int32_t posEnd = -1;
    if (!ABC_ParsePagePos(AText, location, pos, posEnd))
        return false;
    AItem.aType = TVyx4SectionPageItemType(index);
    AItem.Location = pos;
    ABC_TokenItems_Add(ATokenItems, ttSectionItemName, TQvRange::Create2(ANameRange.StartIndex, keyEnd));
    ABC_TokenItems_Add(ATokenItems, ttPageLocation, location);
    ABC_TokenItems_Add(ATokenItems, ttSectionPageItemHeader, ANameRange);
    AEnd = ANameRange.GetEndIndex();
    return true;
}

bool ABC_ParseMemoValue(const QString &AText, const TArrayOfTQvRange &AValues, TrecVyx4ABCParseInfo_Memo &AInfo,
                        int32_t &AEnd)
{
    AInfo.SetToInvalid();
    AEnd = -1;
    const size_t n = AValues.size();
    // Width, font usage, alignment and frame are mandatory, and at least one more value must
    // remain for the text.
    if (n < 5)
        return false;
    TrecVyx4SymbolMemo memo;
    memo.SetToDefault();
    TrecVyx4SymbolMemoPrivateOptions &o = memo.PrivateOptions;
    TVyx4ABCTokenInfoItems tokens;
    if (!PageReadNumber(AText, AValues[0], o.LayoutWidth))
        return false;
    ABC_TokenItems_Add(tokens, ttNumber, AValues[0]);
    TVyx4FontUsage usage = fuDefault;
    int32_t index = -1;
    if (!PageReadKeyword(AText, AValues[1], ABC_FontUsageKeys(), index))
        return false;
    // The cast needs ABC_FontUsageKeys to list its names in the order of TVyx4FontUsage.
    usage = TVyx4FontUsage(index);
    o.FontUsage = usage;
    ABC_TokenItems_Add(tokens, ttFontUsage, AValues[1]);
    if (!PageReadKeyword(AText, AValues[2], TABCKeywordTable(PageAlignNames), index) ||
        !EnumFromOrd(index, o.Align))
        return false;
    ABC_TokenItems_Add(tokens, ttGeneral, AValues[2]);
    if (!PageReadBoolean(AText, AValues[3], o.bWithFrame))
        return false;
    ABC_TokenItems_Add(tokens, ttGeneral, AValues[3]);

    // Older files have no colour, or a colour without the auto-colour flag: the text then
    // starts where the missing values would stand.
    size_t textStart = 4;
    if (PageReadColor(AText, AValues[4], o.Color)) {
        // A colour uses up the fifth value, so a sixth is needed to hold the text.
        if (n < 6)
            return false;
        ABC_TokenItems_Add(tokens, ttGeneral, AValues[4]);
        bool bAuto = true;
        textStart = 5;
        if (PageReadBoolean(AText, AValues[5], bAuto)) {
            o.bAutoColor = bAuto;
            // The flag's value is skipped only if something follows it; with exactly six values
            // the text still starts at the sixth.
            if (n > 6) {
                ABC_TokenItems_Add(tokens, ttGeneral, AValues[5]);
                textStart = 6;
            }
        }
    } else
        o.Color = MakeColor(255, 0, 0, 0);

    // Empty values before the text are passed over, so the text starts at the first value with
    // content.
    size_t first = textStart;
    while (first < n && !AValues[first].IsNonEmpty())
        ++first;
    int32_t last = -1;
    for (size_t i = first; i < n; ++i)
        if (AValues[i].IsNonEmpty())
            last = AValues[i].GetEndIndex();
    if (first >= n || last < 0)
        return false;
    // A memo text may itself contain commas and so arrive as several values. Taking the source
    // range from the first to the last non-empty one restores it, commas included: "Hello, world"
    // split in two is copied as one text. Trailing empty values fall away.
    const TQvRange text = TQvRange::Create2(AValues[first].StartIndex, last);
    if (ABC_IsBlankRange(AText, text))
        return false;
    o.SetABCText(ABC_CopyRange(AText, text));
    ABC_TokenItems_Add(tokens, ttString, text);

    AInfo.Value = memo;
    AInfo.Header.aType = pitPageSymbol_Value;
    AInfo.Header.ABCTextRange = TQvRange::Create2(AValues[0].StartIndex, last);
    AInfo.Header.TokenItems = std::move(tokens);
    AEnd = last;
    return true;
}

bool ABC_ParseTitleBlockValue(const QString &AText, const TArrayOfTQvRange &AValues,
                              TrecVyx4ABCParseInfo_TitleBlock &AInfo, int32_t &AEnd)
{
    AInfo.SetToInvalid();
    AEnd = -1;
    const size_t n = AValues.size();
    // The layout is fixed: width at 0, texts from 1, line positions from 8, colour at 15, and an
    // optional flag at 16. These offsets fit a Vyx4SectionTitleTextCount of seven, so changing
    // that count means changing them and this minimum too.
    if (n < 16)
        return false;
    TrecVyx4SymbolTitleBlock block;
    block.SetToDefault();
    TVyx4ABCTokenInfoItems tokens;
    if (!PageReadNumber(AText, AValues[0], block.LayoutWidth))
        return false;
    ABC_TokenItems_Add(tokens, ttNumber, AValues[0]);
    for (int32_t i = 0; i < Vyx4SectionTitleTextCount; ++i) {
        const TQvRange &v = AValues[size_t(1 + i)];
        if (!v.IsNonEmpty()) {
            // An empty text is valid and clears the entry, without a token; the following values
            // keep their fixed places.
            block.TitleBuffer.SetText(TVyx4SectionTitleItemType(i), QString());
            continue;
        }
        block.TitleBuffer.SetText(TVyx4SectionTitleItemType(i), ABC_StripBraces(ABC_CopyRange(AText, v)));
        ABC_TokenItems_Add(tokens, ttString, v);
    }
    for (int32_t i = 0; i < Vyx4SectionTitleTextCount; ++i) {
        const TQvRange &v = AValues[size_t(8 + i)];
        // Unlike the texts, no position may be left out: an empty one refuses the whole block.
        if (!PageReadNumber(AText, v, block.TitleBuffer.LinePosArray[size_t(i)]))
            return false;
        ABC_TokenItems_Add(tokens, ttNumber, v);
    }
    if (!PageReadColor(AText, AValues[15], block.Color))
        return false;
    ABC_TokenItems_Add(tokens, ttGeneral, AValues[15]);
    int32_t last = AValues[15].GetEndIndex();
    block.bAutoColor = false;
    // Without a readable flag the block keeps false, and the end stays at the colour.
    if (PageValueOk(AValues, 16) && PageReadBoolean(AText, AValues[16], block.bAutoColor)) {
        ABC_TokenItems_Add(tokens, ttGeneral, AValues[16]);
        last = AValues[16].GetEndIndex();
    }
    AInfo.Value = block;
    AInfo.Header.aType = pitPageSymbol_Value;
    AInfo.Header.ABCTextRange = TQvRange::Create2(AValues[0].StartIndex, last);
    AInfo.Header.TokenItems = std::move(tokens);
    AEnd = last;
    return true;
}

bool ABC_ParsePageItem(const QString &AText, const TQvRange &ARange, TrecVyx4SectiontItemWithParseInfo_Page &AItem,
                       int32_t &AEnd)
{
    AItem.SetToInvalid();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    TQvRange name;
    int32_t lineEnd = -1;
    TArrayOfTQvRange values;
    if (!ABC_ScanItemLine(AText, ARange, u',', u'=', true, true, name, lineEnd, values))
        return false;
    TrecVyx4SectiontItemWithParseInfo_Page item;
    item.SetToInvalid();
    int32_t headerEnd = -1;
    TVyx4ABCTokenInfoItems tokens;
    if (!ABC_ParsePageItemHeader(AText, name, item.Value.Header, headerEnd, tokens))
        return false;
    int32_t end = -1;
    // The header reader accepts only the two kinds in the name table, so the other branch is
    // always a title block.
    if (item.Value.IsMemo()) {
        TrecVyx4ABCParseInfo_Memo memo;
        if (!ABC_ParseMemoValue(AText, values, memo, end))
            return false;
        item.Value.Memo = memo.Value;
        // Value tokens are added after those of the header, which keeps the header's tokens first
        // in the list.
        ABC_TokenItems_AddItems(tokens, memo.Header.TokenItems);
    } else {
        TrecVyx4ABCParseInfo_TitleBlock block;
        if (!ABC_ParseTitleBlockValue(AText, values, block, end))
            return false;
        item.Value.TitleBlock = block.Value;
        ABC_TokenItems_AddItems(tokens, block.Header.TokenItems);
    }
    item.ParseInfo.aType = pitSectionItem_Page;
    // The range begins at the start of the line's range, not at the name, and stops at the last
    // value the reader used.
    item.ParseInfo.ABCTextRange = TQvRange::Create2(ARange.StartIndex, end);
    item.ParseInfo.TokenItems = std::move(tokens);
    AItem = std::move(item);
    AEnd = end;
    return true;
}
