// The accompaniment marker token of the voice section:
//   marker  ("(" | ")") [control-options]
// "(" opens, ")" closes. A "(" that begins a note token is that note's arc start: the
// note reader is offered the token first.
#pragma once

#include "notation/Vyx4.Symbol.AccompMarker.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

#include <QString>

#include <cstdint>

struct TrecVyx4ABCParseInfo_AccompMarker final : TrecVyx4ABCParseInfo_VoiceRecord
{
    TrecVyx4SymbolAccompMarker Value;

    void SetToInvalid()
    {
        Header.SetToInvalid();
        Value.SetToDefault();
    }
    bool IsValid() const { return Header.aType != pitInvalid; }
    QString ToABCText() const { return Value.ToABCText(false); }
};

bool ABC_ParseAccompMarker(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_AccompMarker &AInfo,
                           int32_t &AEnd);

// The marker of a valid marker record at scale 1; nothing otherwise. Not yet updated.
TVyx4SymbolAccompMarkerPtr ABC_CreateSymbolAccompMarker(const TrecVyx4ABCParseInfo_AccompMarker *APInfo);
