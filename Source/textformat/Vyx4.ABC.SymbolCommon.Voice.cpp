#include "textformat/Vyx4.ABC.SymbolCommon.Voice.h"

#include "textformat/Vyx4.ABC.Common.h"
#include "textformat/Vyx4.ABC.SymbolNote.h"

#include <memory>

namespace {

// Runs one token reader on a fresh record of its kind. The record is kept only when the
// reader accepts, gives it the header type of its kind (the type by which it is released
// later) and ends inside the range (so that the scan always moves on).
template <class TRecord, class TReader>
PVyx4ABCParseInfo_SymbolHeader ReadRecord(TReader AReader, TVyx4ABCParseInfoType AType, const QString &AText,
                                          const TQvRange &ARange, int32_t &AEnd, TRecord *&ARecord)
{
    auto rec = std::make_unique<TRecord>();
    int32_t end = -1;
    if (!AReader(AText, ARange, *rec, end) || rec->Header.aType != AType || end < ARange.StartIndex ||
        end > ARange.GetEndIndex())
        return nullptr;
    AEnd = end;
    ARecord = rec.release();
    return &ARecord->Header;
}

// The token readers in the order in which they are offered each position of a token.
// A kind whose reader is not part of the program yet accepts nothing; its reader joins
// at the marked place, and its record type joins TrecVyx4ABCParseInfo_SymbolHeader::MyDispose.

PVyx4ABCParseInfo_SymbolHeader ReadMeter(const QString &, const TQvRange &, int32_t &)
{
    // Meter token: ReadRecord<TrecVyx4ABCParseInfo_Meter>(ABC_ParseMeter, pitMeter, ...).
    return nullptr;
}

PVyx4ABCParseInfo_SymbolHeader ReadNote(const QString &AText, const TQvRange &ARange, int32_t &AEnd)
{
    TrecVyx4ABCParseInfo_Note *rec = nullptr;
    PVyx4ABCParseInfo_SymbolHeader p = ReadRecord(ABC_ParseNote, pitNote, AText, ARange, AEnd, rec);
    // A note written without a duration is a quarter note.
    if (rec && rec->Duration.Value == sdNone)
        rec->Duration.Value = sd4th;
    return p;
}

PVyx4ABCParseInfo_SymbolHeader ReadBarline(const QString &, const TQvRange &, int32_t &)
{
    // Barline token: ReadRecord<TrecVyx4ABCParseInfo_Barline>(ABC_ParseBarline, pitBarline, ...).
    return nullptr;
}

PVyx4ABCParseInfo_SymbolHeader ReadAccompMarker(const QString &, const TQvRange &, int32_t &)
{
    // Accompaniment marker: ReadRecord<TrecVyx4ABCParseInfo_AccompMarker>(ABC_ParseAccompMarker,
    // pitAccompMarker, ...).
    return nullptr;
}

PVyx4ABCParseInfo_SymbolHeader ReadText(const QString &, const TQvRange &, int32_t &)
{
    // Text token in double quotes: ReadRecord<TrecVyx4ABCParseInfo_Text> with ABC_ParseText
    // asked for a quoted text, pitText.
    return nullptr;
}

PVyx4ABCParseInfo_SymbolHeader ReadReturn(const QString &, const TQvRange &, int32_t &)
{
    // Return token ("$"): ReadRecord<TrecVyx4ABCParseInfo_Return>(ABC_ParseReturn, pitReturn, ...).
    return nullptr;
}

using TVoiceTokenReader = PVyx4ABCParseInfo_SymbolHeader (*)(const QString &, const TQvRange &, int32_t &);
const TVoiceTokenReader VoiceTokenReaders[] = {ReadMeter, ReadNote, ReadBarline, ReadAccompMarker, ReadText, ReadReturn};

} // namespace

void TrecVyx4ABCParseInfo_SymbolHeader::MyDispose(TrecVyx4ABCParseInfo_SymbolHeader *AItem)
{
    if (!AItem)
        return;
    switch (AItem->aType) {
    case pitNote:
        delete reinterpret_cast<TrecVyx4ABCParseInfo_Note *>(AItem);
        break;
    // The records of the other kinds are released here by their own types once their
    // readers have joined.
    default:
        break;
    }
}

void TrecVyx4ABCParseInfo_Section_Voice::Clear()
{
    ABCTextRange_SectionName = TQvRange::Invalid();
    ABCTextRange_All = TQvRange::Invalid();
    ABCTextRange_Line = TQvRange::Invalid();
    PrefixRange = TQvRange::Invalid();
    for (PVyx4ABCParseInfo_SymbolHeader p : Buffer)
        TrecVyx4ABCParseInfo_SymbolHeader::MyDispose(p);
    Buffer.clear();
}

bool TrecVyx4ABCParseInfo_Section_Voice::AddItem(PVyx4ABCParseInfo_SymbolHeader AItem)
{
    if (!AItem || !AItem->IsValid())
        return false;
    Buffer.push_back(AItem);
    return true;
}

PVyx4ABCParseInfo_SymbolHeader ABC_ParseVoiceSymbol(const QString &AText, const TQvRange &ARange, int32_t &AEnd)
{
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return nullptr;
    for (TVoiceTokenReader reader : VoiceTokenReaders) {
        int32_t end = -1;
        if (PVyx4ABCParseInfo_SymbolHeader p = reader(AText, ARange, end)) {
            AEnd = end;
            return p;
        }
    }
    return nullptr;
}

bool ABC_ScanVoicePrefix(const QString &AText, const TQvRange &ARange, int32_t &AEnd)
{
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange) || ARange.Length < 2)
        return false;
    const char16_t c = ABC_CharAt(AText, ARange.StartIndex);
    if ((c != u'V' && c != u'v') || ABC_CharAt(AText, ARange.StartIndex + 1) != u':')
        return false;
    AEnd = ARange.StartIndex + 1;
    return true;
}
