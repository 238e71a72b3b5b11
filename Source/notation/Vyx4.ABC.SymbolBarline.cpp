/*
 * Reads a barline token in two steps and builds the symbol from the result. ABC_ParseBarline_Pure
 * takes the keyword and its control options, then ABC_ParseBarline offers whatever is left of the
 * range to ABC_ParseBarlineFangZi. Each step starts one character after the last one read, and a
 * missing second part does not make the barline fail. The record that comes out is what
 * ABC_CreateSymbolBarline accepts.
 */
#include "notation/Vyx4.ABC.SymbolBarline.h"

#include "notation/Vyx4.ABC.Common.h"

namespace {

// The longest barline keyword at APos, as Barline_Keywords() lists them: its style, or -1
// when none stands there; AEnd is its last character. Like the keyword tables' matcher,
// it reads the text, not cut at the token's end. Every barline token comes here, and
// trying the whole table at each one cost more than the rest of the barline's reading.
int32_t MatchBarlineKeyword(const QString &AText, int32_t APos, int32_t &AEnd)
{
    const char16_t c1 = ABC_CharAt(AText, APos + 1);
    int32_t style = -1, length = 0;
    switch (ABC_CharAt(AText, APos)) {
    // A lone "|" is itself a keyword, so this case cannot fail: any other second character, such
    // as the "[" of "|[1", gives blsNormal with length 1.
    case u'|':
        if (c1 == u':')
            style = blsRepeatStart, length = 2;
        else if (c1 == u']')
            style = blsFinal, length = 2;
        else if (c1 == u'|')
            style = blsDouble, length = 2;
        else
            style = blsNormal, length = 1;
        break;
    case u':':
        // The three-character form has to be tested first, or ":|:" would be read as ":|" and
        // leave a stray colon.
        if (c1 == u'|' && ABC_CharAt(AText, APos + 2) == u':')
            style = blsRepeatBoth, length = 3;
        else if (c1 == u'|')
            style = blsRepeatEnd, length = 2;
        else if (c1 == u':')
            style = blsDashed, length = 2;
        break;
    case u'[':
        // A "[" on its own is no keyword: style stays -1 and the caller refuses the token.
        if (c1 == u'|' && ABC_CharAt(AText, APos + 2) == u']')
            style = blsInvisible, length = 3;
        break;
    default: break;
    }
    // AEnd is inclusive: ":|:" at position 10 gives 10 + 3 - 1 = 12.
    AEnd = style < 0 ? -1 : APos + length - 1;
    return style;
}

} // namespace

bool ABC_IsBarlineStartChar(char16_t C) { return C == u'|' || C == u':' || C == u'['; }

bool ABC_ParseBarline_Pure(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_Barline_Pure &AInfo,
                           int32_t &AEnd)
{
    AEnd = -1;
    AInfo.SetToInvalid();
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    int32_t keyEnd = -1;
    const int32_t index = MatchBarlineKeyword(AText, ARange.StartIndex, keyEnd);
    if (index < 0)
        return false;
    AInfo.Style = TVyx4BarlineStyle(index);
    AInfo.Header.aType = pitBarline_Pure;
    AInfo.Header.ABCTextRange = TQvRange::Create2(ARange.StartIndex, keyEnd);
    // Added while the header range still covers the bare keyword; control options may widen that
    // range just below.
    ABC_TokenItems_Add(AInfo.Header.TokenItems, ttBarline_Pure_Barline, AInfo.Header.ABCTextRange);
    AEnd = keyEnd;
    // AEnd goes in as the keyword's last character and moves on only if options are read, so a
    // barline without options is still accepted.
    ABC_ParseTrailingControlOptions(AText, ARange.StartIndex, ARange.GetEndIndex(), AEnd, AInfo.Header,
                                    AInfo.ControlOptions);
    return true;
}

bool ABC_ParseBarlineFangZi(const QString &AText, const TQvRange &ARange, TrecVyx4BarlineAttachments_FangZi &AFangZi,
                            int32_t &AEnd)
{
    AEnd = -1;
    AFangZi.SetToDefault();
    if (!ABC_IsValidRange(AText, ARange) || ABC_CharAt(AText, ARange.StartIndex) != u'[')
        return false;
    // With nothing after the "[" there is no range left to search for a word, so this case is
    // settled before the range from StartIndex + 1 is made.
    if (ARange.Length == 1) {
        AFangZi.Initialize(QString()); // a volta with empty text
        AEnd = ARange.StartIndex;
        return true;
    }
    const TQvRange word = ABC_GetFirstWordRange(AText, TQvRange::Create2(ARange.StartIndex + 1, ARange.GetEndIndex()));
    if (!word.IsNonEmpty())
        return false;
    AFangZi.Initialize(ABC_GetRangeText(AText, word));
    AEnd = word.GetEndIndex();
    return true;
}

bool ABC_ParseBarline(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_Barline &AInfo,
                      int32_t &AEnd)
{
    AEnd = -1;
    AInfo.SetToInvalid();
    TrecVyx4ABCParseInfo_Barline_Pure pure;
    int32_t pureEnd = -1;
    if (!ABC_IsValidRange(AText, ARange) || !ABC_ParseBarline_Pure(AText, ARange, pure, pureEnd))
        return false;
    AInfo.Header.aType = pitBarline;
    AInfo.Value.BarlineStyle = pure.Style;
    AInfo.Value.ControlOptions = pure.ControlOptions;
    // Reserves for the pure items, the ttBarline_Pure item and a possible ttBarline_FangZi item,
    // so adding them does not reallocate.
    AInfo.Header.TokenItems.reserve(pure.Header.TokenItems.size() + 2); // with room for a volta
    ABC_TokenItems_Add(AInfo.Header.TokenItems, ttBarline_Pure, pure.Header.ABCTextRange);
    ABC_TokenItems_AddItems(AInfo.Header.TokenItems, pure.Header.TokenItems);
    AEnd = pureEnd;
    if (pureEnd < ARange.GetEndIndex()) {
        int32_t fangZiEnd = -1;
        const TQvRange rest = TQvRange::Create2(pureEnd + 1, ARange.GetEndIndex());
        // When this refuses the rest, FangZi is back at its defaults and AEnd stays at pureEnd,
        // which leaves that text to the next symbol. In "|[1." the keyword ends at 0, rest starts
        // at 1 and the volta ends at 3.
        if (ABC_ParseBarlineFangZi(AText, rest, AInfo.Value.FangZi, fangZiEnd)) {
            AEnd = fangZiEnd;
            ABC_TokenItems_Add(AInfo.Header.TokenItems, ttBarline_FangZi, TQvRange::Create2(pureEnd + 1, fangZiEnd));
        }
    }
    // Set last, because only now is it known whether the token ends with the keyword, its options
    // or the volta.
    AInfo.Header.ABCTextRange = TQvRange::Create2(ARange.StartIndex, AEnd);
    return true;
}

TVyx4SymbolBarlinePtr ABC_CreateSymbolBarline(const TrecVyx4ABCParseInfo_Barline *APInfo)
{
    if (!APInfo || !APInfo->IsValid() || APInfo->Header.aType != pitBarline)
        return nullptr;
    TVyx4SymbolBarlinePtr symbol = SymbolBarline_Create(APInfo->Value);
    // Most barlines open no volta: they keep reading the shared empty information.
    if (APInfo->Value.FangZi.bWithFangZi || !APInfo->Value.FangZi.FangZiText.isEmpty())
        symbol->ABCAttachmentsInfo_ForWrite().FangZiInfo.Initialize(APInfo->Value.FangZi.bWithFangZi,
                                                                    APInfo->Value.FangZi.FangZiText);
    return symbol;
}
