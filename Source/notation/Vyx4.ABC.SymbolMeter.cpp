#include "notation/Vyx4.ABC.SymbolMeter.h"

#include "notation/Vyx4.ABC.Common.h"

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
    if (fenZiEnd + 2 > last || !ABC_ScanInteger(AText, TQvRange::Create2(fenZiEnd + 2, last), fenMu, end))
        return false;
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

int32_t TVyx4ABCMeterStartFinder::RunEnd(const QString &AText, int32_t AFrom)
{
    if (AFrom < FRunFrom || AFrom > FRunEnd) {
        int32_t p = AFrom;
        while (p <= FLast && ABC_IsDigitChar(AText.at(p).unicode()))
            ++p;
        FRunFrom = AFrom;
        FRunEnd = p;
    }
    return FRunEnd;
}

int32_t TVyx4ABCMeterStartFinder::NonZeroFrom(const QString &AText, int32_t AFrom)
{
    if (AFrom < FZerosFrom || AFrom > FZerosEnd) {
        int32_t p = AFrom;
        while (p <= FLast && AText.at(p) == u'0')
            ++p;
        FZerosFrom = AFrom;
        FZerosEnd = p;
    }
    return FZerosEnd;
}

bool TVyx4ABCMeterStartFinder::CanStartAt(const QString &AText, const TQvRange &ARange)
{
    if (!ABC_IsValidRange(AText, ARange) || ARange.Length < 3)
        return false;
    const int32_t last = ARange.GetEndIndex();
    if (AText.constData() != FText || AText.size() != FSize || last != FLast) {
        *this = TVyx4ABCMeterStartFinder();
        FText = AText.constData();
        FSize = AText.size();
        FLast = last;
    }
    // The numerator: digits after an optional "-", directly followed by the "/" and at
    // least one more character.
    const bool neg = AText.at(ARange.StartIndex) == u'-';
    const int32_t from = ARange.StartIndex + (neg ? 1 : 0);
    const int32_t slash = RunEnd(AText, from);
    if (slash == from || slash >= last || AText.at(slash) != u'/')
        return false;
    // Its value lies in 0..99: at most two digits after its leading zeros, none when
    // negative. (A longer one is out of range or, past 32 bits, no number at all.)
    const int32_t digits = slash - NonZeroFrom(AText, from);
    if (digits > 2 || (neg && digits > 0))
        return false;
    // The denominator lies in 1..9: one digit other than "0" after any zeros. It is the
    // same for every numerator ending at this "/", so it is read once.
    if (slash != FSlash) {
        FSlash = slash;
        int32_t e = slash + 1;
        while (e <= last && ABC_IsDigitChar(AText.at(e).unicode()))
            ++e;
        int32_t z = slash + 1;
        while (z < e && AText.at(z) == u'0')
            ++z;
        FDenominatorOk = e - z == 1;
    }
    return FDenominatorOk;
}

TVyx4SymbolMeterPtr ABC_CreateSymbolMeter(const TrecVyx4ABCParseInfo_Meter *APInfo)
{
    if (!APInfo || !APInfo->IsValid() || APInfo->Header.aType != pitMeter)
        return nullptr;
    TrecVyx4SymbolMeter rec = APInfo->Value;
    rec.Scale = 1.0f;
    return SymbolMeter_Create(rec);
}
