/*
 * Reads a paragraph mark "$" with its optional option list into a parse record, and makes the
 * symbol from such a record. ABC_ParseReturn first records the bare "$" and only then looks for
 * the group, so each early exit after that leaves a usable record. The items of the group go by
 * position to ReadOption, which picks both the reader and the field it fills. The readers write
 * their target only on success, so a field whose item fails keeps its default.
 * ABC_CreateSymbolReturn works on the finished record alone.
 */
#include "notation/Vyx4.ABC.SymbolReturn.h"

#include "notation/Vyx4.ABC.Common.h"

#include <cmath>

namespace {

// Each option reads only as a whole item: "1x" is no Boolean.
bool ReadBoolean(const QString &AText, const TQvRange &AItem, bool &AValue)
{
    bool v = false;
    int32_t e = -1;
    if (!ABC_ScanBoolean(AText, AItem, true, v, e) || e != AItem.GetEndIndex())
        return false;
    AValue = v;
    return true;
}

// Numbers beyond a billion are no indent or gap, and the writer could not give them back
// in a form that reads (a float near 2^31 is written with more integer digits than a
// number may have).
constexpr float kMaxReturnNumber = 1.0e9f;

bool ReadNumber(const QString &AText, const TQvRange &AItem, float &AValue)
{
    float v = 0.0f;
    int32_t e = -1;
    // Written as a negated less-than, the limit also refuses a NaN, which a plain "too large" test
    // would let through.
    if (!ABC_ScanFloat(AText, AItem, true, v, e) || e != AItem.GetEndIndex() || !(std::abs(v) < kMaxReturnNumber))
        return false;
    AValue = v;
    return true;
}

bool ReadColor(const QString &AText, const TQvRange &AItem, TGPColor &AValue)
{
    TGPColor v = 0;
    int32_t e = -1;
    if (!ABC_ScanColor(AText, AItem, v, e))
        return false;
    AValue = v;
    return true;
}

bool ReadOption(const QString &AText, const TQvRange &AItem, int AIndex, TrecVyx4SymbolReturnPrivateOptions &AOptions)
{
    if (!ABC_IsValidRange(AText, AItem))
        return false;
    switch (AIndex) {
    case 0: return ReadBoolean(AText, AItem, AOptions.bJustifyHorz);
    case 1: return ReadNumber(AText, AItem, AOptions.IndentValue);
    case 2: return ReadNumber(AText, AItem, AOptions.ParagraphGapCoef);
    case 3: return ReadBoolean(AText, AItem, AOptions.bPageBreak);
    case 4: return ReadBoolean(AText, AItem, AOptions.bJustifyVert);
    case 5: return ReadBoolean(AText, AItem, AOptions.bNewSection);
    case 6: return ReadBoolean(AText, AItem, AOptions.bForceColor);
    case 7: return ReadColor(AText, AItem, AOptions.Color);
    default: return false;
    }
}

} // namespace

bool ABC_ParseReturn(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_Return &AInfo, int32_t &AEnd)
{
    AEnd = -1;
    AInfo.SetToInvalid();
    if (!ABC_IsValidRange(AText, ARange) || ABC_CharAt(AText, ARange.StartIndex) != u'$')
        return false;
    AEnd = ARange.StartIndex;
    AInfo.Header.aType = pitReturn;
    AInfo.Header.ABCTextRange = TQvRange::Create(ARange.StartIndex, 1);
    ABC_TokenItems_Add(AInfo.Header.TokenItems, ttReturn, AInfo.Header.ABCTextRange);

    const int32_t open = ARange.StartIndex + 1;
    const int32_t last = ARange.GetEndIndex();
    if (open > last || ABC_CharAt(AText, open) != u'(')
        return true;
    const int32_t close = ABC_FindMatchingClose(AText, TQvRange::Create2(open, last), u"(", u")");
    if (close < 0)
        return true;
    AEnd = close;
    AInfo.Header.ABCTextRange = TQvRange::Create2(ARange.StartIndex, close);
    // The item made for the "$" is widened instead of a second one being added: for "$(1)" at
    // index 0 the one item covers 0 to 3.
    AInfo.Header.TokenItems.back().ABCTextRange = AInfo.Header.ABCTextRange;

    // An empty pair has no inside; the range built below would end before it starts.
    if (close == open + 1)
        return true; // "()"
    const TArrayOfTQvRange items = ABC_SplitRange(AText, TQvRange::Create2(open + 1, close - 1), u',', true, true);
    TrecVyx4SymbolReturnPrivateOptions &options = AInfo.Value.PrivateOptions;
    // Items after the eighth are ignored, yet the token still ends at the ")".
    for (int i = 0; i < int(items.size()) && i < 8; ++i)
        if (!ReadOption(AText, items[size_t(i)], i, options))
            break;
    return true;
}

TVyx4SymbolReturnPtr ABC_CreateSymbolReturn(const TrecVyx4ABCParseInfo_Return *APInfo)
{
    if (!APInfo || !APInfo->IsValid() || APInfo->Header.aType != pitReturn)
        return nullptr;
    return SymbolReturn_Create(APInfo->Value);
}
