// The ".Voice" section as the parsed document keeps it, and the token dispatch that
// turns each voice token into the parse record of its symbol kind.
//
// Every parse record of a voice symbol derives from TrecVyx4ABCParseInfo_VoiceRecord; the
// section owns its records through that base. The header's `aType` tells the kind:
//   pitMeter        TrecVyx4ABCParseInfo_Meter
//   pitNote         TrecVyx4ABCParseInfo_Note
//   pitBarline      TrecVyx4ABCParseInfo_Barline
//   pitAccompMarker TrecVyx4ABCParseInfo_AccompMarker
//   pitText         TrecVyx4ABCParseInfo_Text
//   pitReturn       TrecVyx4ABCParseInfo_Return
#pragma once

#include "notation/Vyx4.ABC.SymbolCommon.h"
#include "notation/Vyx4.ABC.SymbolMeter.h"

#include <QString>

#include <cstdint>
#include <vector>

struct TrecVyx4ABCParseInfo_Section_Voice
{
    TQvRange ABCTextRange_SectionName = TQvRange::Invalid();
    TQvRange ABCTextRange_All = TQvRange::Invalid();
    TQvRange ABCTextRange_Line = TQvRange::Invalid(); // first line index and number of lines
    TQvRange PrefixRange = TQvRange::Invalid();       // the "V:" of a prefix line
    std::vector<TVyx4ABCVoiceRecordPtr> Buffer; // in text order
    // The rest of each voice token from the first place no reader takes: text that makes
    // no record (the "V:" of a prefix line among it), in text order.
    std::vector<TQvRange> SkippedRanges;

    // Ranges invalid, every parse record released.
    void Clear();
    int32_t GetCount() const { return int32_t(Buffer.size()); }
    // Takes a record with a valid header; false (and the record is released) otherwise.
    bool AddItem(TVyx4ABCVoiceRecordPtr AItem);
    // The header of record AIndex (no range check).
    const TrecVyx4ABCParseInfo_SymbolHeader &Header(int32_t AIndex) const { return Buffer[size_t(AIndex)]->Header; }
    bool BufferIsEmpty() const { return Buffer.empty(); }
};

// One symbol at the range start, read by the first token reader that accepts it (meter,
// note, barline, accompaniment marker, quoted text, Return, in this order), or nullptr.
// AEnd is the symbol's last character (-1 on failure), never before the range start.
TVyx4ABCVoiceRecordPtr ABC_ParseVoiceSymbol(const QString &AText, const TQvRange &ARange, int32_t &AEnd);

// What the token readers keep from one symbol of a token to the next, so that a token of
// many glued symbols is read in one pass rather than searched again from every symbol.
// One is handed to every ABC_ParseVoiceSymbol of one token, from left to right; the
// symbols read are the same as without it.
struct TVyx4ABCVoiceTokenScan
{
    TVyx4ABCMeterStartFinder Meters;
};
TVyx4ABCVoiceRecordPtr ABC_ParseVoiceSymbol(const QString &AText, const TQvRange &ARange, int32_t &AEnd,
                                            TVyx4ABCVoiceTokenScan &AScan);

// "V:" or "v:" at the range start; AEnd is the colon.
bool ABC_ScanVoicePrefix(const QString &AText, const TQvRange &ARange, int32_t &AEnd);
