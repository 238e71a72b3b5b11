// The value texts of six ".Attachments" item kinds, read from the value list that the
// item reader split at commas outside brace groups (each value trimmed):
//   Text    = font usage, text[, {transform}[, [sides][, colour[, auto colour[, hidden]]]]]
//   Often   = name, {transform}[, [sides][, colour[, auto colour]]]
//   Extend  = data[, {transform}[, [sides][, colour[, auto colour]]]]
//   Brace   = style, direction, length, [sides][, extra line length]
//   Arc     = part, shape, full length[, part length[, tuplet[, occupy[, arrow[, auto align]]]]]
//   Dynamic = length, diminuendo, partial, occupy, colour, auto colour
// Each reader gives the kind's record and token items; AEnd is the last character of the
// last value read. The writers are the records' ToABCText.
#pragma once

#include "notation/Vyx4.Symbol.AttachArc.h"
#include "notation/Vyx4.Symbol.AttachBrace.h"
#include "notation/Vyx4.Symbol.AttachDynamic.h"
#include "notation/Vyx4.Symbol.AttachExtend.h"
#include "notation/Vyx4.Symbol.AttachOften.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

// Each parse record: Header invalid and Value at the kind's defaults after SetToInvalid.
struct TrecVyx4ABCParseInfo_AttachText
{
    TrecVyx4ABCParseInfo_SymbolHeader Header;
    TrecVyx4SymbolAttachText Value;
    void SetToInvalid();
};

struct TrecVyx4ABCParseInfo_AttachOften
{
    TrecVyx4ABCParseInfo_SymbolHeader Header;
    TrecVyx4SymbolAttachOften Value;
    void SetToInvalid();
};

struct TrecVyx4ABCParseInfo_AttachExtend
{
    TrecVyx4ABCParseInfo_SymbolHeader Header;
    TrecVyx4SymbolAttachExtend Value;
    void SetToInvalid();
};

struct TrecVyx4ABCParseInfo_AttachBrace
{
    TrecVyx4ABCParseInfo_SymbolHeader Header;
    TrecVyx4SymbolAttachBrace Value;
    void SetToInvalid();
};

struct TrecVyx4ABCParseInfo_AttachArc
{
    TrecVyx4ABCParseInfo_SymbolHeader Header;
    TrecVyx4SymbolAttachArc Value;
    // A whole arc, aligned automatically.
    void SetToInvalid();
};

struct TrecVyx4ABCParseInfo_AttachDynamic
{
    TrecVyx4ABCParseInfo_SymbolHeader Header;
    TrecVyx4SymbolAttachDynamic Value;
    void SetToInvalid();
};

// The one of "Full", "Left", "Right" found first inside the range (case-sensitive); AEnd
// is the range start plus the keyword's length minus one.
bool ABC_ScanContinueStyle(const QString &AText, const TQvRange &ARange, TVyx4LineSymbolContinueStyle &AValue,
                           int32_t &AEnd);

// At least two values; a font usage first. Exactly five values (a colour but no
// automatic-colour flag) make the colour fixed.
bool ABC_ParseAttachmentsItem_Text(const QString &AText, const TArrayOfTQvRange &AValues,
                                   TrecVyx4ABCParseInfo_AttachText &AParseInfo, int32_t &AEnd);
// At least two values; one of the 49 item names first.
bool ABC_ParseAttachmentsItem_Often(const QString &AText, const TArrayOfTQvRange &AValues,
                                    TrecVyx4ABCParseInfo_AttachOften &AParseInfo, int32_t &AEnd);
// Extend data first.
bool ABC_ParseAttachmentsItem_Extend(const QString &AText, const TArrayOfTQvRange &AValues,
                                     TrecVyx4ABCParseInfo_AttachExtend &AParseInfo, int32_t &AEnd);
// The first four values must read; a negative extra line is none.
bool ABC_ParseAttachmentsItem_Brace(const QString &AText, const TArrayOfTQvRange &AValues,
                                    TrecVyx4ABCParseInfo_AttachBrace &AParseInfo, int32_t &AEnd);
// Without the eighth value a right part of 8 mm or less does not follow the automatic
// alignment.
bool ABC_ParseAttachmentsItem_Arc(const QString &AText, const TArrayOfTQvRange &AValues,
                                  TrecVyx4ABCParseInfo_AttachArc &AParseInfo, int32_t &AEnd);
// All six values.
bool ABC_ParseAttachmentsItem_Dynamic(const QString &AText, const TArrayOfTQvRange &AValues,
                                      TrecVyx4ABCParseInfo_AttachDynamic &AParseInfo, int32_t &AEnd);
