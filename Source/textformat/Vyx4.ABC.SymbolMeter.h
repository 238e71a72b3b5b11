// The meter token of the voice section:
//   meter  numerator "/" denominator [control-options]
// Integers as ABC_ScanInteger reads them, the "/" and the denominator directly after the
// numerator, at least three characters in all. The numerator lies in 0..99 (0: the free
// meter), the denominator in 1..9: a denominator of 0 is no meter, since no note value
// could fill its measure.
#pragma once

#include "symbols/Vyx4.Symbol.Meter.h"
#include "textformat/Vyx4.ABC.SymbolCommon.h"

#include <QString>

#include <cstdint>

struct TrecVyx4ABCParseInfo_Meter final : TrecVyx4ABCParseInfo_VoiceRecord
{
    TrecVyx4SymbolMeter Value;

    void SetToInvalid()
    {
        Header.SetToInvalid();
        Value.SetToDefault();
    }
    bool IsValid() const { return Header.aType != pitInvalid; }
    QString ToABCText() const { return Value.ToABCText(false); }
};

bool ABC_ParseMeter(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_Meter &AInfo, int32_t &AEnd);

// The meter of a valid meter record at scale 1; nothing otherwise. Not yet updated.
TVyx4SymbolMeterPtr ABC_CreateSymbolMeter(const TrecVyx4ABCParseInfo_Meter *APInfo);
