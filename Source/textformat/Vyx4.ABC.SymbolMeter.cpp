/*
 * Reads a meter such as "3/4", with optional control options, into a parse record, and makes a
 * meter symbol from a valid record. Parsing goes from left to right, each step starting where the
 * last one ended.
 */
#include "textformat/Vyx4.ABC.SymbolMeter.h"

#include "textformat/Vyx4.ABC.Common.h"

bool ABC_ParseMeter(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_Meter &AInfo, int32_t &AEnd)
{
    AEnd = -1;
    AInfo.SetToInvalid();
    if (!ABC_IsValidRange(AText, ARange) || ARange.Length < 3)
        return false;
    int32_t fenZi = 0, fenZiEnd = -1;
    if (!ABC_ScanInteger(AText, ARange, fenZi, fenZiEnd))
        return false;
    const int32_t last = ARange.GetEndIndex();
    if (fenZiEnd + 1 > last || ABC_CharAt(AText, fenZiEnd + 1) != u'/')
        return false;
    int32_t fenMu = 0, end = -1;
    // Three characters alone do not prove a denominator: "12/" passes the length test, but its
    // denominator would start past the last character.
    if (fenZiEnd + 2 > last || !ABC_ScanInteger(AText, TQvRange::Create2(fenZiEnd + 2, last), fenMu, end))
        return false;
    // Checked before the record is filled, so a refused meter such as "4/0" leaves AInfo invalid.
    if (fenZi < 0 || fenZi > 99 || fenMu < 1 || fenMu > 9)
        return false;
    AInfo.Value.Meter.Initialize(fenZi, fenMu);
    AInfo.Header.aType = pitMeter;
    AInfo.Header.ABCTextRange = TQvRange::Create2(ARange.StartIndex, end);
    ABC_TokenItems_Add(AInfo.Header.TokenItems, ttKeyAndMeters, AInfo.Header.ABCTextRange);
    ABC_ParseTrailingControlOptions(AText, ARange.StartIndex, last, end, AInfo.Header, AInfo.Value.ControlOptions);
    AEnd = end;
    return true;
}

TVyx4SymbolMeterPtr ABC_CreateSymbolMeter(const TrecVyx4ABCParseInfo_Meter *APInfo)
{
    if (!APInfo || !APInfo->IsValid() || APInfo->Header.aType != pitMeter)
        return nullptr;
    TrecVyx4SymbolMeter rec = APInfo->Value;
    rec.Scale = 1.0f;
    return SymbolMeter_Create(rec);
}
