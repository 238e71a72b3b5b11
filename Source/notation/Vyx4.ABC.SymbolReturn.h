// The Return token (paragraph mark) of the voice section:
//   return  "$" ["(" option {"," option} ")"]
// Options by position, each may be missing from the end: bJustifyHorz (Boolean),
// IndentValue (number), ParagraphGapCoef (number), bPageBreak, bJustifyVert, bNewSection,
// bForceColor (Booleans), Color ("$" and eight hex digits). Booleans are "true", "false",
// "1" or "0" in any case. No control options follow a Return.
#pragma once

#include "notation/Vyx4.Symbol.Return.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

#include <QString>

#include <cstdint>

struct TrecVyx4ABCParseInfo_Return final : TrecVyx4ABCParseInfo_VoiceRecord
{
    TrecVyx4SymbolReturn Value;

    void SetToInvalid()
    {
        Header.SetToInvalid();
        Value.SetToDefault();
    }
    bool IsValid() const { return Header.aType != pitInvalid; }
    QString ToABCText() const { return Value.ToABCText(false); }
};

// Never fails after the "$": without a closing ")" only the "$" is read, and the options
// are read up to the first one that does not read (the rest keep their defaults).
bool ABC_ParseReturn(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_Return &AInfo, int32_t &AEnd);

// The Return of a valid Return record; nothing otherwise. Not yet updated.
TVyx4SymbolReturnPtr ABC_CreateSymbolReturn(const TrecVyx4ABCParseInfo_Return *APInfo);
