// The ".Voice" section as the parsed document keeps it, and the token dispatch that
// turns each voice token into the parse record of its symbol kind.
//
// Every parse record of a voice symbol is a struct whose first member is its
// `TrecVyx4ABCParseInfo_SymbolHeader Header`; the section keeps a pointer to that header
// and owns the record behind it. The header's `aType` tells which record it is:
//   pitMeter        TrecVyx4ABCParseInfo_Meter
//   pitNote         TrecVyx4ABCParseInfo_Note
//   pitBarline      TrecVyx4ABCParseInfo_Barline
//   pitAccompMarker TrecVyx4ABCParseInfo_AccompMarker
//   pitText         TrecVyx4ABCParseInfo_Text
//   pitReturn       TrecVyx4ABCParseInfo_Return
#pragma once

#include "textformat/Vyx4.ABC.SymbolCommon.h"

#include <QString>

#include <cstdint>
#include <vector>

using PVyx4ABCParseInfo_SymbolHeader = TrecVyx4ABCParseInfo_SymbolHeader *;

// The record a voice parse header belongs to. The caller has checked `aType`; the header
// is the record's first member, so both share one address.
template <class TRecord>
const TRecord *ABC_ParseInfoCast(const TrecVyx4ABCParseInfo_SymbolHeader *AHeader)
{
    return reinterpret_cast<const TRecord *>(AHeader);
}

struct TrecVyx4ABCParseInfo_Section_Voice
{
    TQvRange ABCTextRange_SectionName = TQvRange::Invalid();
    TQvRange ABCTextRange_All = TQvRange::Invalid();
    TQvRange ABCTextRange_Line = TQvRange::Invalid(); // first line index and number of lines
    TQvRange PrefixRange = TQvRange::Invalid();       // the "V:" of a prefix line
    std::vector<PVyx4ABCParseInfo_SymbolHeader> Buffer; // owned, in text order

    TrecVyx4ABCParseInfo_Section_Voice() = default;
    ~TrecVyx4ABCParseInfo_Section_Voice() { Clear(); }
    TrecVyx4ABCParseInfo_Section_Voice(const TrecVyx4ABCParseInfo_Section_Voice &) = delete;
    TrecVyx4ABCParseInfo_Section_Voice &operator=(const TrecVyx4ABCParseInfo_Section_Voice &) = delete;

    // Ranges invalid, every parse record released.
    void Clear();
    int32_t GetCount() const { return int32_t(Buffer.size()); }
    // Takes ownership of a record with a valid header; false (nothing taken) otherwise.
    bool AddItem(PVyx4ABCParseInfo_SymbolHeader AItem);
    bool BufferIsEmpty() const { return Buffer.empty(); }
};

// One symbol at the range start, read by the first token reader that accepts it (meter,
// note, barline, accompaniment marker, quoted text, Return, in this order). A new record
// that the caller owns, or nullptr; AEnd is the symbol's last character (-1 on failure),
// never before the range start.
PVyx4ABCParseInfo_SymbolHeader ABC_ParseVoiceSymbol(const QString &AText, const TQvRange &ARange, int32_t &AEnd);

// "V:" or "v:" at the range start; AEnd is the colon.
bool ABC_ScanVoicePrefix(const QString &AText, const TQvRange &ARange, int32_t &AEnd);
