#include "notation/Vyx4.ABC.SymbolCommon.Voice.h"

#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.SymbolAccompMarker.h"
#include "notation/Vyx4.ABC.SymbolBarline.h"
#include "notation/Vyx4.ABC.SymbolMeter.h"
#include "notation/Vyx4.ABC.SymbolNote.h"
#include "notation/Vyx4.ABC.SymbolReturn.h"
#include "notation/Vyx4.ABC.SymbolText.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Runs one token reader on a fresh record of its kind. The record is kept only when the
// reader accepts, gives it the header type of its kind and ends inside the range (so that
// the scan always moves on). Most readers refuse most tokens, so by default the record is
// read on the stack and goes to the heap only when it is kept; a reader that nearly
// always accepts what reaches it (bOnHeap) reads straight into the heap record.
template <class TRecord, bool bOnHeap = false, class TReader>
std::unique_ptr<TRecord> ReadRecord(TReader AReader, TVyx4ABCParseInfoType AType, const QString &AText,
                                    const TQvRange &ARange, int32_t &AEnd)
{
    const auto accepted = [&](const TRecord &ARec, int32_t AEndRead) {
        return ARec.Header.aType == AType && AEndRead >= ARange.StartIndex && AEndRead <= ARange.GetEndIndex();
    };
    int32_t end = -1;
    if constexpr (bOnHeap) {
        // Not value-initialised (which would first clear the whole record): every reader
        // sets its record to its invalid state before reading, or, like the note's, reads
        // into a record as it is made.
        std::unique_ptr<TRecord> rec(new TRecord);
        if (!AReader(AText, ARange, *rec, end) || !accepted(*rec, end))
            return nullptr;
        AEnd = end;
        return rec;
    } else {
        TRecord rec;
        if (!AReader(AText, ARange, rec, end) || !accepted(rec, end))
            return nullptr;
        AEnd = end;
        return std::make_unique<TRecord>(std::move(rec));
    }
}

// The token readers in the order in which they are offered each position of a token.
// A kind whose reader is not part of the program yet accepts nothing; its reader joins
// at the marked place.

TVyx4ABCVoiceRecordPtr ReadMeter(const QString &AText, const TQvRange &ARange, TVyx4ABCMeterStartFinder &AFinder,
                                 int32_t &AEnd)
{
    // The record is not even made where no meter starts, such as at nearly every note.
    if (!AFinder.CanStartAt(AText, ARange))
        return nullptr;
    return ReadRecord<TrecVyx4ABCParseInfo_Meter>(ABC_ParseMeter, pitMeter, AText, ARange, AEnd);
}

TVyx4ABCVoiceRecordPtr ReadNote(const QString &AText, const TQvRange &ARange, int32_t &AEnd)
{
    // A note record is large: it is not even made for a token that cannot be a note, and
    // nearly every token that can is one.
    if (!ABC_IsNoteStartChar(ABC_CharAt(AText, ARange.StartIndex)))
        return nullptr;
    auto rec = ReadRecord<TrecVyx4ABCParseInfo_Note, true>(ABC_ParseNote_IntoNew, pitNote, AText, ARange, AEnd);
    // A note written without a duration is a quarter note.
    if (rec && rec->Duration.Value == sdNone)
        rec->Duration.Value = sd4th;
    return rec;
}

TVyx4ABCVoiceRecordPtr ReadBarline(const QString &AText, const TQvRange &ARange, int32_t &AEnd)
{
    // A token that gets here and starts like a barline nearly always is one.
    if (!ABC_IsBarlineStartChar(ABC_CharAt(AText, ARange.StartIndex)))
        return nullptr;
    return ReadRecord<TrecVyx4ABCParseInfo_Barline, true>(ABC_ParseBarline, pitBarline, AText, ARange, AEnd);
}

TVyx4ABCVoiceRecordPtr ReadAccompMarker(const QString &AText, const TQvRange &ARange, int32_t &AEnd)
{
    return ReadRecord<TrecVyx4ABCParseInfo_AccompMarker>(ABC_ParseAccompMarker, pitAccompMarker, AText, ARange,
                                                         AEnd);
}

TVyx4ABCVoiceRecordPtr ReadText(const QString &AText, const TQvRange &ARange, int32_t &AEnd)
{
    const auto quoted = [](const QString &T, const TQvRange &R, TrecVyx4ABCParseInfo_Text &I, int32_t &E) {
        return ABC_ParseText(T, R, true, I, E);
    };
    return ReadRecord<TrecVyx4ABCParseInfo_Text>(quoted, pitText, AText, ARange, AEnd);
}

TVyx4ABCVoiceRecordPtr ReadReturn(const QString &AText, const TQvRange &ARange, int32_t &AEnd)
{
    return ReadRecord<TrecVyx4ABCParseInfo_Return>(ABC_ParseReturn, pitReturn, AText, ARange, AEnd);
}

} // namespace

void TrecVyx4ABCParseInfo_Section_Voice::Clear()
{
    ABCTextRange_SectionName = TQvRange::Invalid();
    ABCTextRange_All = TQvRange::Invalid();
    ABCTextRange_Line = TQvRange::Invalid();
    PrefixRange = TQvRange::Invalid();
    Buffer.clear();
    SkippedRanges.clear();
}

bool TrecVyx4ABCParseInfo_Section_Voice::AddItem(TVyx4ABCVoiceRecordPtr AItem)
{
    if (!AItem || !AItem->Header.IsValid())
        return false;
    Buffer.push_back(std::move(AItem));
    return true;
}

TVyx4ABCVoiceRecordPtr ABC_ParseVoiceSymbol(const QString &AText, const TQvRange &ARange, int32_t &AEnd)
{
    TVyx4ABCVoiceTokenScan scan;
    return ABC_ParseVoiceSymbol(AText, ARange, AEnd, scan);
}

TVyx4ABCVoiceRecordPtr ABC_ParseVoiceSymbol(const QString &AText, const TQvRange &ARange, int32_t &AEnd,
                                            TVyx4ABCVoiceTokenScan &AScan)
{
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return nullptr;
    // Called one by one rather than through a table, so that each reader's quick refusal
    // of a token it cannot read costs no call.
    int32_t end = -1;
    TVyx4ABCVoiceRecordPtr p;
    if ((p = ReadMeter(AText, ARange, AScan.Meters, end)) || (p = ReadNote(AText, ARange, end)) ||
        (p = ReadBarline(AText, ARange, end)) || (p = ReadAccompMarker(AText, ARange, end)) ||
        (p = ReadText(AText, ARange, end)) || (p = ReadReturn(AText, ARange, end)))
        AEnd = end;
    return p;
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
