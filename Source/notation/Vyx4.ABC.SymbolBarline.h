// The barline token of the voice section:
//   barline  keyword [control-options] ["[" volta-text]
// The keyword is the longest of "|" "|:" ":|" "|]" "||" "::" ":|:" "[|]" (case-sensitive,
// no separator needed after it); its index is the style. The volta text is the first word
// after the "[" (in a voice token: the rest of the token) and may be empty.
#pragma once

#include "notation/Vyx4.Symbol.Barline.Symbol.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

#include <QString>

#include <cstdint>

// The keyword and control options of a barline token.
struct TrecVyx4ABCParseInfo_Barline_Pure
{
    TrecVyx4ABCParseInfo_SymbolHeader Header;
    TVyx4BarlineStyle Style = blsNormal;
    bool bLineBreak = false; // no reader sets it
    TrecVyx4SymbolControlOptions ControlOptions;

    void SetToInvalid()
    {
        Header.SetToInvalid();
        Style = blsNormal;
        bLineBreak = false;
        ControlOptions = TrecVyx4SymbolControlOptions();
    }
};

struct TrecVyx4ABCParseInfo_Barline final : TrecVyx4ABCParseInfo_VoiceRecord
{
    TrecVyx4SymbolBarline Value;

    void SetToInvalid()
    {
        Header.SetToInvalid();
        Value.SetToDefault();
    }
    bool IsValid() const { return Header.aType != pitInvalid; }
    QString ToABCText() const { return Value.ToABCText(false); }
};

// The keyword and the control options that follow it directly (options that do not read
// are left to the next symbol).
bool ABC_ParseBarline_Pure(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_Barline_Pure &AInfo,
                           int32_t &AEnd);
// "[" and the volta text at the range start; a "[" followed only by separators is no volta.
bool ABC_ParseBarlineFangZi(const QString &AText, const TQvRange &ARange, TrecVyx4BarlineAttachments_FangZi &AFangZi,
                            int32_t &AEnd);
// A barline keyword can start with this character; ABC_ParseBarline refuses every range
// that starts with any other.
bool ABC_IsBarlineStartChar(char16_t C);
// The whole token: keyword, control options, volta.
bool ABC_ParseBarline(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_Barline &AInfo,
                      int32_t &AEnd);

// The barline of a valid barline record, carrying the record's volta in its attachment
// information; nothing otherwise. Not yet updated.
TVyx4SymbolBarlinePtr ABC_CreateSymbolBarline(const TrecVyx4ABCParseInfo_Barline *APInfo);
