/*
 * Reads a bracket that stands as a symbol of its own, with the control options behind it, and
 * builds the marker symbol from the finished record. The creator refuses null, an invalid record
 * and a record of another type.
 */
#include "notation/Vyx4.ABC.SymbolAccompMarker.h"

#include "notation/Vyx4.ABC.Common.h"

bool ABC_ParseAccompMarker(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_AccompMarker &AInfo,
                           int32_t &AEnd)
{
    AEnd = -1;
    AInfo.SetToInvalid();
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    const char16_t c = ABC_CharAt(AText, ARange.StartIndex);
    if (c != u'(' && c != u')')
        return false;
    AInfo.Value.aType = c == u'(' ? sctStart : sctEnd;
    int32_t end = ARange.StartIndex;
    AInfo.Header.aType = pitAccompMarker;
    AInfo.Header.ABCTextRange = TQvRange::Create2(ARange.StartIndex, end);
    ABC_TokenItems_Add(AInfo.Header.TokenItems, ttAccompMarker, AInfo.Header.ABCTextRange);
    // The bracket alone is a complete marker, so the result is ignored: without options, end stays
    // on the bracket and the header range keeps its one character.
    ABC_ParseTrailingControlOptions(AText, ARange.StartIndex, ARange.GetEndIndex(), end, AInfo.Header,
                                    AInfo.Value.ControlOptions);
    AEnd = end;
    return true;
}

TVyx4SymbolAccompMarkerPtr ABC_CreateSymbolAccompMarker(const TrecVyx4ABCParseInfo_AccompMarker *APInfo)
{
    if (!APInfo || !APInfo->IsValid() || APInfo->Header.aType != pitAccompMarker)
        return nullptr;
    TrecVyx4SymbolAccompMarker rec = APInfo->Value;
    rec.Scale = 1.0f;
    return SymbolAccompMarker_Create(rec);
}
