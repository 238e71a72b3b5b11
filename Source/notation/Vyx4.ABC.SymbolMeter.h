// The meter token of the voice section:
//   meter  numerator "/" denominator [control-options]
// Integers as ABC_ScanInteger reads them, the "/" and the denominator directly after the
// numerator, at least three characters in all. The numerator lies in 0..99 (0: the free
// meter), the denominator in 1..9: a denominator of 0 is no meter, since no note value
// could fill its measure.
#pragma once

#include "notation/Vyx4.Symbol.Meter.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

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

// Whether ABC_ParseMeter accepts a range, answered from what was learnt at the earlier
// places of the same token: a token of many glued symbols (a long run of digits, each a
// note) asks at every place, and reading its digit runs and the "/" after them again each
// time would cost the square of its length. One finder serves one text and ranges that
// end at the same place; it answers right for any start, and reads each character about
// once while the starts ascend.
class TVyx4ABCMeterStartFinder
{
public:
    bool CanStartAt(const QString &AText, const TQvRange &ARange);

private:
    // The first place at or after AFrom that is no digit (RunEnd) or no "0" (NonZeroFrom);
    // the range's end + 1 when there is none.
    int32_t RunEnd(const QString &AText, int32_t AFrom);
    int32_t NonZeroFrom(const QString &AText, int32_t AFrom);

    const QChar *FText = nullptr;
    qsizetype FSize = -1;
    int32_t FLast = -1;
    // Every place in [From, End) is a digit (for the zeros: a "0"), and End is none.
    int32_t FRunFrom = -1, FRunEnd = -1;
    int32_t FZerosFrom = -1, FZerosEnd = -1;
    // The "/" whose denominator was read last, and whether it is one a meter takes.
    int32_t FSlash = -1;
    bool FDenominatorOk = false;
};

// The meter of a valid meter record at scale 1; nothing otherwise. Not yet updated.
TVyx4SymbolMeterPtr ABC_CreateSymbolMeter(const TrecVyx4ABCParseInfo_Meter *APInfo);
