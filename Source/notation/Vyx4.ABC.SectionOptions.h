// The ".Options" section: one item line per group of document options
// ("Paper = 200, 280"), read into a parse record and, when applying, copied whole into
// the process-wide document options; and the writer of an item line, which leaves out the
// values that equal their defaults.
#pragma once

#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

#include <cstdint>
#include <vector>

enum TVyx4SectionOptionItemType : uint8_t {
    soitDigit,
    soitPaper,
    soitHorzSpacing_AW,
    soitHorzSpacing_Gap,
    soitVertSpacing,
    soitFitFactor,
    soitArc,
    soitAccomp,
    soitChord,
    soitDrumPitchChar,
    soitLyric,
    soitSpecialMeter,
};

struct TrecVyx4ABCParseInfo_OptionItem
{
    TrecVyx4ABCParseInfo_SymbolHeader Header; // pitOption; from the name to the last value read
    TQvRange NameRange = TQvRange::Invalid();
    TArrayOfTQvRange ValueRanges;
    TVyx4SectionOptionItemType ItemType = soitDigit;
    // The parameter record of ItemType; the others stay at their defaults.
    TrecVyx4DocOptionsParam_Digit Param_Digit;
    TrecVyx4DocOptionsParam_Paper Param_Paper;
    TrecVyx4DocOptionsParam_HorzSpacing_AWCoef Param_HorzSpacing_AW;
    TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef Param_HorzSpacing_Gap;
    TrecVyx4DocOptionsParam_VertSpacing Param_VertSpacing;
    TrecVyx4DocOptionsParam_FitFactor Param_FitFactor;
    TrecVyx4DocOptionsParam_Arc Param_Arc;
    TrecVyx4DocOptionsParam_Accomp Param_Accomp;
    TrecVyx4DocOptionsParam_Chord Param_Chord;
    TrecVyx4DocOptionsParam_DrumPitchChar Param_DrumPitchChar;
    TrecVyx4DocOptionsParam_Lyric Param_Lyric;
    TrecVyx4DocOptionsParam_SpecialMeter Param_SpecialMeter;

    void SetToInvalid()
    {
        Header.SetToInvalid();
        NameRange = TQvRange::Invalid();
        ValueRanges.clear();
    }
    void AddTokenItem(TVyx4ABCTokenType AType, const TQvRange &ARange) { ABC_TokenItems_Add(Header.TokenItems, AType, ARange); }

    // ItemType set and its parameter record at the record's defaults.
    void Initialize_Digit();
    void Initialize_Paper();
    void Initialize_HorzSpacing_AW();
    void Initialize_HorzSpacing_Gap();
    void Initialize_VertSpacing();
    void Initialize_FitFactor();
    void Initialize_Arc();
    void Initialize_Accomp();
    void Initialize_Chord();
    void Initialize_DrumPitchChar();
    void Initialize_Lyric();
    void Initialize_SpecialMeter();

    // "Name = values"; empty when the kind writes no values (all at their defaults).
    QString ToABCText() const;
};

using TrecVyx4ABCParseInfo_Section_Options = TrecVyx4ABCParseInfo_SectionItems<TrecVyx4ABCParseInfo_OptionItem>;

// The twelve item names in the order of TVyx4SectionOptionItemType.
TABCKeywordTable ABC_GetOptionItemNames();

// One item line. Without bParseOnly a fully read item is also copied into DocOptions().
bool ABC_ParseOptionItem(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_OptionItem &AItem,
                         bool bParseOnly, int32_t &AEnd);

// The value readers of each kind: AItem holds the name, header and value ranges already.
// True whenever the kind's minimum of values is present; only a wholly accepted item is
// applied.
bool ABC_ParseOption_Digit(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd, bool bParseOnly);
bool ABC_ParseOption_Paper(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd, bool bParseOnly);
bool ABC_ParseOption_HorzSpacing_AW(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd,
                                    bool bParseOnly);
bool ABC_ParseOption_HorzSpacing_Gap(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd,
                                     bool bParseOnly);
bool ABC_ParseOption_VertSpacing(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd,
                                 bool bParseOnly);
bool ABC_ParseOption_FitFactor(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd,
                               bool bParseOnly);
bool ABC_ParseOption_Arc(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd, bool bParseOnly);
bool ABC_ParseOption_Accomp(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd, bool bParseOnly);
bool ABC_ParseOption_Chord(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd, bool bParseOnly);
bool ABC_ParseOption_DrumPitchChar(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd,
                                   bool bParseOnly);
bool ABC_ParseOption_Lyric(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd, bool bParseOnly);
bool ABC_ParseOption_SpecialMeter(const QString &AText, TrecVyx4ABCParseInfo_OptionItem &AItem, int32_t &AEnd,
                                  bool bParseOnly);

// The value texts of each kind (without the name).
QString DataToText_Option_Digit(const TrecVyx4DocOptionsParam_Digit &AParam);
QString DataToText_Option_Paper(const TrecVyx4DocOptionsParam_Paper &AParam);
QString DataToText_Option_HorzSpacing_AW(const TrecVyx4DocOptionsParam_HorzSpacing_AWCoef &AParam);
QString DataToText_Option_HorzSpacing_Gap(const TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef &AParam);
QString DataToText_Option_VertSpacing(const TrecVyx4DocOptionsParam_VertSpacing &AParam);
QString DataToText_Option_FitFactor(const TrecVyx4DocOptionsParam_FitFactor &AParam);
QString DataToText_Option_Arc(const TrecVyx4DocOptionsParam_Arc &AParam);
QString DataToText_Option_Accomp(const TrecVyx4DocOptionsParam_Accomp &AParam);
QString DataToText_Option_Chord(const TrecVyx4DocOptionsParam_Chord &AParam);
QString DataToText_Option_DrumPitchChar(const TrecVyx4DocOptionsParam_DrumPitchChar &AParam);
QString DataToText_Option_Lyric(const TrecVyx4DocOptionsParam_Lyric &AParam);
QString DataToText_Option_SpecialMeter(const TrecVyx4DocOptionsParam_SpecialMeter &AParam);
