// Keys and meters as texts write them:
//   key-signature   [digit "="] ["#" | "b"] letter
//   key-and-meters  ["{"] item {"," item} ["}"]
// digit "1".."7" (with "=" it sets the "n=" prefix), "#" sharp, "b" flat, letter "C" "D"
// "E" "F" "G" "A" "B" (upper case only). The first item of a list is a key or a meter,
// every further item a meter (as the meter token writes it).
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

#include <QString>

#include <cstdint>

struct TrecVyx4ABCParseInfo_KeySignature
{
    TrecVyx4ABCParseInfo_SymbolHeader Header;
    TrecVyx4KeySignature KeySignature;

    void SetToInvalid()
    {
        Header.SetToInvalid();
        KeySignature.SetToInvalid();
    }
    bool IsValid() const { return Header.aType != pitInvalid; }
};

struct TrecVyx4ABCParseInfo_KeyAndMeters
{
    TQvRange ABCTextRange = TQvRange::Invalid();
    TVyx4ABCTokenInfoItems TokenItems;
    TrecVyx4KeyAndMeters KeyAndMeters;

    void SetToInvalid()
    {
        ABCTextRange = TQvRange::Invalid();
        TokenItems.clear();
        KeyAndMeters.SetToInvalid();
    }
};

// A key at the range start; the end is its letter (characters after it are not looked at).
bool ABC_ParseKeySignature(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_KeySignature &AInfo,
                           int32_t &AEnd);
// A key and meters, or meters alone; reading ends at the first item that is no meter.
// True when a key or at least one meter was read.
bool ABC_ParseKeyAndMeters(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_KeyAndMeters &AInfo,
                           int32_t &AEnd);
