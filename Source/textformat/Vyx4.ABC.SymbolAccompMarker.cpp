/*
 * Reads an accompaniment marker, a single "(" or ")" with optional control options right behind
 * it, into a parse record, and builds the symbol from such a record. The parser resets the record
 * first and sets the header type only once the bracket is recognised; the creator relies on that
 * type to refuse records of another kind.
 */
#include "textformat/Vyx4.ABC.SymbolAccompMarker.h"

#include "textformat/Vyx4.ABC.Common.h"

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
    const int32_t last = ARange.GetEndIndex();
    if (end < last) {
        int32_t optionsEnd = -1;
        if (ABC_ScanControlOptions(AText, TQvRange::Create2(end + 1, last), AInfo.Value.ControlOptions, optionsEnd)) {
            ABC_TokenItems_Add(AInfo.Header.TokenItems, ttControlOptions, TQvRange::Create2(end + 1, optionsEnd));
            end = optionsEnd;
            AInfo.Header.ABCTextRange = TQvRange::Create2(ARange.StartIndex, end);
        } else {
            // Options that cannot be read do not reject the marker. Their values go back to the
            // defaults and end still stands on the bracket, so the following text is left to the
            // next reader.
            AInfo.Value.ControlOptions.SetToDefault();
        }
    }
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
