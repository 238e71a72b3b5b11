// Symbols as ranges of the score text. Every planner says which characters to replace
// through these: a basic symbol, a range of them, an attach or page symbol or an arc
// becomes a range of the whole text (a line break is one character), an insert position
// or the text itself. They read the model and the parsed document and change nothing;
// the model also calls them while it builds.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "model/Vyx4.Buffer.SimpleBuffer.ArcMarks.h"
#include "notation/Vyx4.Symbol.Arc.Symbol.h"
#include "notation/Vyx4.Symbol.FangZi.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.SymbolNote.h"

#include <algorithm>

namespace {

// The parse header of the voice item a basic symbol was read from; nullptr when the
// symbol did not come from the voice section or names no item.
const TrecVyx4ABCParseInfo_SymbolHeader *TextMapping_VoiceHeader(const TVyx4ABCBuffer *ABuffer,
                                                                 const TVyx4Symbol *ASymbol)
{
    // The section type is tested first because SectionVoice_BufferIndex indexes the voice buffer
    // only; for a symbol from any other section it must not be used to pick an item there.
    if (!ABuffer || !ASymbol || ASymbol->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionVoice)
        return nullptr;
    const int32_t k = ASymbol->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex;
    const auto &items = ABuffer->Section_Voice.Buffer;
    // The index is checked against the voice buffer as it stands now, and an empty slot counts as
    // no item. Callers therefore test one pointer and turn nullptr into an invalid range.
    if (k < 0 || k >= int32_t(items.size()) || !items[size_t(k)])
        return nullptr;
    return &items[size_t(k)]->Header;
}

} // namespace

// ---------------------------------------------------------------------------------
// Basic symbols

TQvRange TVyx4SimpleBuffer::GetABCTextRangeFromBasicSymbol(const TVyx4Symbol *ASymbol) const
{
    const TrecVyx4ABCParseInfo_SymbolHeader *header = TextMapping_VoiceHeader(FABCBuffer, ASymbol);
    return header ? header->ABCTextRange : TQvRange::Invalid();
}

TQvRange TVyx4SimpleBuffer::GetABCTextRangeFromBasicSymbolAndTokenType(const TVyx4Symbol *ABasicSymbol,
                                                                       TVyx4ABCTokenType ATokenType) const
{
    // An unknown token type is turned away before the lookup, so it cannot match an item of the
    // symbol's token list.
    if (ATokenType == ttUnknown)
        return TQvRange::Invalid();
    const TrecVyx4ABCParseInfo_SymbolHeader *header = TextMapping_VoiceHeader(FABCBuffer, ABasicSymbol);
    return header ? ABC_TokenItems_GetRange(header->TokenItems, ATokenType) : TQvRange::Invalid();
}

// Answers both "which text is this symbol" and "where can text go". A real symbol gives the range
// of its characters; an empty score and the document end give a range of length 0 whose StartIndex
// is the insert position. Callers that replace the range can treat both alike, but must not take
// length 0 for failure: failure is an invalid range.
TQvRange TVyx4SimpleBuffer::GetABCTextRangeFromBasicIndex(int32_t ABasicIndex, bool bAll) const
{
    // This comes before the index is looked at, so in an empty score even -1 yields the insert
    // position of the voice section.
    if (Basic_IsEmpty()) {
        const int32_t pos = FABCBuffer ? FABCBuffer->SectionVoice_GetInsertPosWhenBufferIsEmtpy() : -1;
        return pos >= 0 ? TQvRange::Create(pos, 0) : TQvRange::Invalid();
    }
    if (ABasicIndex < 0)
        return TQvRange::Invalid();
    // The document end has no symbol behind it and must be answered before Basic_GetSymbol. If the
    // last insert position is 120, the result is the range starting at 120 with length 0.
    if (Basic_IsDocEnd(ABasicIndex)) {
        const int32_t pos = FABCBuffer ? FABCBuffer->SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy() : -1;
        return pos >= 0 ? TQvRange::Create(pos, 0) : TQvRange::Invalid();
    }
    const TVyx4Symbol *s = Basic_GetSymbol(ABasicIndex);
    if (!s)
        return TQvRange::Invalid();
    // With bAll the whole voice item is taken. Without it, the token list is narrowed to the part
    // that belongs to the symbol's own type.
    if (bAll)
        return GetABCTextRangeFromBasicSymbol(s);
    const TrecVyx4ABCParseInfo_SymbolHeader *header = TextMapping_VoiceHeader(FABCBuffer, s);
    return header ? ABC_TokenItems_GetOwnPartRange(header->TokenItems, s->SymbolType()) : TQvRange::Invalid();
}

// Only the two end symbols are mapped, and everything between them comes along. If the first
// symbol covers characters 10 to 12 and the last 20 to 24, the result is 10 to 24. This relies on
// basic symbols standing in the same order as their text.
TQvRange TVyx4SimpleBuffer::GetABCTextRangeFromBasicIndexRange(const TQvRange &ABasicIndexRange) const
{
    if (!Basic_CheckIndex(ABasicIndexRange))
        return TQvRange::Invalid();
    const TQvRange first = GetABCTextRangeFromBasicIndex(ABasicIndexRange.StartIndex, true);
    const TQvRange last = GetABCTextRangeFromBasicIndex(ABasicIndexRange.GetEndIndex(), true);
    // One end without text makes the whole range invalid; a half-known range would replace the
    // wrong characters.
    if (!first.IsValid() || !last.IsValid())
        return TQvRange::Invalid();
    return TQvRange::Create2(first.StartIndex, last.GetEndIndex());
}

// ---------------------------------------------------------------------------------
// Attach and page symbols

TQvRange TVyx4SimpleBuffer::GetABCTextRangeFromAttachmentsSymbolAndTokenType(const TVyx4Symbol *AAttachmentsSymbol,
                                                                             TVyx4ABCTokenType ATokenType) const
{
    // SectionAttachments_BufferIndex is read only once the symbol is known to come from the
    // attachments section, the same guard the voice lookup uses for its own index.
    if (!AAttachmentsSymbol || !AAttachmentsSymbol->CalcInfo.SymbolABCTextInfo.IsAttachments())
        return TQvRange::Invalid();
    const auto *item =
        Attachments_GetPtr_FromAttachmentsIndex(AAttachmentsSymbol->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex);
    return item ? ABC_TokenItems_GetRange(item->ParseInfo.TokenItems, ATokenType) : TQvRange::Invalid();
}

// Maps an attach symbol to the text that writes it, which often lies inside another symbol: arcs,
// articulations and voltas are tokens of a note or barline, while lyrics and attachments have text
// of their own. Pos_Page matters only for a full arc, which has two marks to choose from.
TQvRange TVyx4SimpleBuffer::GetABCTextRangeFromAttachIndex(int32_t AAttachIndex, const TGPPointF &Pos_Page) const
{
    TVyx4Symbol *s = Attach_GetSymbol(AAttachIndex);
    TVyx4Symbol *anchor = Attach_GetBasicSymbol(AAttachIndex);
    // The anchor is required for every kind, including lyrics and attachments whose text is found
    // without it.
    if (!s || !anchor)
        return TQvRange::Invalid();
    switch (s->SymbolType()) {
    case sbstArc: {
        const auto *arc = Symbol_As<TVyx4SymbolArc>(s);
        if (arc->IsFull()) {
            // A click left of the arc's middle names its start, right of it its end.
            const TGPRectF bounds = s->BoundsWithPos();
            // An arc at X 100 with width 40 has its middle at 120: a click at 110 gives the start
            // mark, and a click at exactly 120 already gives the end mark.
            if (bounds.X + bounds.Width / 2.0f > Pos_Page.X)
                return GetABCTextRangeFromBasicSymbolAndTokenType(anchor, ttNote_ArcStartings);
            // The end mark is written on the arc's second basic symbol, not on the anchor. If
            // there is none, the null symbol passes through the lookup and comes back as an
            // invalid range.
            return GetABCTextRangeFromBasicSymbolAndTokenType(Attach_GetBasicSymbol2(AAttachIndex), ttNote_ArcEndings);
        }
        // A half arc shows one end only, so the click position is not consulted: the left half
        // stands for the start mark, the other for the end mark, both looked up on the half's own
        // anchor.
        return GetABCTextRangeFromBasicSymbolAndTokenType(anchor, arc->IsLeft() ? ttNote_ArcStartings
                                                                                : ttNote_ArcEndings);
    }
    case sbstLyric: {
        const TrecVyx4ABCParseInfo_Lyric *item = Lyric_GetParseInfoPtrFromAttachIndex(AAttachIndex);
        return item ? item->Header.ABCTextRange : TQvRange::Invalid();
    }
    case sbstArticulation: return GetABCTextRangeFromBasicSymbolAndTokenType(anchor, ttNote_Articulations);
    case sbstFangZi: {
        // The volta text is written on the barline that opens it; a volta opening a line
        // without one is written on the barline closing the measure before.
        const int32_t header = Symbol_As<TVyx4SymbolFangZi>(s)->HeaderBasicIndex();
        if (Basic_IsBarline(header))
            return GetABCTextRangeFromBasicSymbolAndTokenType(Basic_GetSymbol(header), ttBarline_FangZi);
        const int32_t measure = GetMeasureIndexFromBasicIndex(header);
        // Covers two cases at once: a negative index means no measure was found, and 0 means the
        // first measure, which has no barline before it. For measure 3 the text is sought on the
        // last basic symbol of measure 2.
        if (measure <= 0)
            return TQvRange::Invalid();
        return GetABCTextRangeFromBasicSymbolAndTokenType(Basic_GetSymbol(Measure_GetLastBasicIndex(measure - 1)),
                                                          ttBarline_FangZi);
    }
    default:
        if (s->IsAttachments())
            return Attachments_GetABCTextRange(AAttachIndex);
        return TQvRange::Invalid();
    }
}

TQvRange TVyx4SimpleBuffer::GetABCTextRangeFromPageSymbolIndex(int32_t APageSymbolIndex) const
{
    const auto *item = GetSectionItemPtr_Page_WithParseInfo(APageSymbolIndex);
    return item ? item->ParseInfo.ABCTextRange : TQvRange::Invalid();
}

// ---------------------------------------------------------------------------------
// Arcs written in the notes

void TVyx4SimpleBuffer::GetABCTextRangeForArc_FromArcAttachIndex(int32_t AAttachIndex, TQvRange &ABCTextRange_ArcStart,
                                                                 TQvRange &ABCTextRange_ArcEnd) const
{
    // The attach index is first turned into an index into ArcInfoArray, since the marks are looked
    // up by arc and not by drawn symbol.
    SimpleBuffer_GetArcMarks(*this, SimpleBuffer_ArcInfoIndexOfAttachIndex(*this, AAttachIndex), ABCTextRange_ArcStart,
                             ABCTextRange_ArcEnd);
}

// True means that an arc joins exactly these two symbols, not that both marks were found. Callers
// still have to test the two ranges.
bool TVyx4SimpleBuffer::GetABCTextRangeForArc_FromArcBasicIndexRange(int32_t ABasicIndex_ArcStart,
                                                                     int32_t ABasicIndex_ArcEnd,
                                                                     TQvRange &ABCTextRange_ArcStart,
                                                                     TQvRange &ABCTextRange_ArcEnd) const
{
    // Both outputs are reset before any early return, so a false result never leaves old ranges
    // with the caller.
    ABCTextRange_ArcStart = TQvRange::Invalid();
    ABCTextRange_ArcEnd = TQvRange::Invalid();
    // Equal indices are refused too: an arc from a symbol to itself is not reported here.
    if (ABasicIndex_ArcStart >= ABasicIndex_ArcEnd)
        return false;
    const int32_t item = ArcInfoArray_BasicIndexOf(ABasicIndex_ArcStart, ABasicIndex_ArcEnd);
    if (item < 0)
        return false;
    SimpleBuffer_GetArcMarks(*this, item, ABCTextRange_ArcStart, ABCTextRange_ArcEnd);
    return true;
}

// Lists what must go when one symbol is deleted: its own text plus the mark at the far end of its
// arcs, which would otherwise be left without a partner.
TArrayOfTQvRange TVyx4SimpleBuffer::GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(int32_t ABasicIndex) const
{
    TArrayOfTQvRange result;
    const TVyx4Symbol *s = Basic_GetSymbol(ABasicIndex);
    if (!s)
        return result;
    // The symbol's own range must stay at the front until the sort, because the loop below tests
    // the far marks against result.front().
    result.push_back(GetABCTextRangeFromBasicSymbol(s));
    // The arcs starting or ending here, each once (an arc from the symbol to itself has
    // no far end).
    std::vector<int32_t> starting, ending;
    ArcInfoArray_GetArcArray_StartsFrom(ABasicIndex, starting);
    ArcInfoArray_GetArcArray_EndsFrom(ABasicIndex, ending);
    for (const bool bStartsHere : {true, false})
        for (const int32_t a : bStartsHere ? starting : ending) {
            TQvRange startMark, endMark;
            SimpleBuffer_GetArcMarks(*this, a, startMark, endMark);
            // A mark that cannot be found is left out: a planner deletes every range listed.
            const TQvRange far = bStartsHere ? endMark : startMark;
            // A far mark inside the symbol's own text is already covered by the first range;
            // listing it again would delete the same characters twice.
            if (far.IsValid() && !result.front().Include(far))
                result.push_back(far);
        }
    // Ranges run from the highest start to the lowest, so that deleting them in order leaves the
    // positions still to come unchanged. Starts of 40, 12 and 75 come out as 75, 40, 12.
    std::stable_sort(result.begin(), result.end(),
                     [](const TQvRange &a, const TQvRange &b) { return a.StartIndex > b.StartIndex; });
    return result;
}

// The first entry is the text of the whole index range; the far marks follow in the order of
// ArcInfoArray. Unlike the single-symbol variant, this list is not sorted by position.
TArrayOfTQvRange
TVyx4SimpleBuffer::_GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(const TQvRange &ABasicIndexRange) const
{
    TArrayOfTQvRange result;
    if (!Basic_CheckIndex(ABasicIndexRange))
        return result;
    result.push_back(GetABCTextRangeFromBasicIndexRange(ABasicIndexRange));
    for (size_t a = 0; a < ArcInfoArray.size(); ++a) {
        const TrecVyx4ArcInfoItem &arc = ArcInfoArray[a];
        const bool startInside = ABasicIndexRange.Include(arc.BasicIndexRange.StartIndex);
        const bool endInside = ABasicIndexRange.Include(arc.BasicIndexRange.GetEndIndex());
        // For the index range 5 to 9, an arc from 7 to 12 adds its end mark and one from 2 to 6
        // its start mark. Arcs from 6 to 8 or from 2 to 15 add nothing.
        if (startInside == endInside)
            continue; // wholly inside (deleted with the range) or wholly outside
        TQvRange startMark, endMark;
        SimpleBuffer_GetArcMarks(*this, int32_t(a), startMark, endMark);
        const TQvRange far = startInside ? endMark : startMark;
        if (far.IsValid() && !result.front().Include(far))
            result.push_back(far);
    }
    return result;
}

// ---------------------------------------------------------------------------------
// Texts

QString TVyx4SimpleBuffer::GetABCText(const TQvRange &ATextRange) const
{
    return FABCBuffer ? FABCBuffer->GetABCTextFromRange(ATextRange) : QString();
}

QString TVyx4SimpleBuffer::GetABCTextFromBasicIndex(int32_t ABasicIndex, bool bAll) const
{
    return GetABCText(GetABCTextRangeFromBasicIndex(ABasicIndex, bAll));
}

// Both ways of collecting the text end in the same final steps, so the line breaks are replaced
// even when the return symbols are kept.
void TVyx4SimpleBuffer::GetABCTextFromBasicIndexRange(const TQvRange &ABasicIndexRange, bool bRemoveReturnSymbol,
                                                      bool bUnlock, QString &AText) const
{
    AText.clear();
    if (!Basic_CheckIndex(ABasicIndexRange))
        return;
    if (!bRemoveReturnSymbol) {
        AText = GetABCText(GetABCTextRangeFromBasicIndexRange(ABasicIndexRange));
    } else {
        const int32_t first = ABasicIndexRange.StartIndex;
        const int32_t last = ABasicIndexRange.GetEndIndex();
        const int32_t lastLine = GetLineIndexFromBasicIndex(last);
        // The text is gathered line by line because the return symbols to be left out sit between
        // the lines. A negative line index, meaning no line was found, ends the loop at once.
        for (int32_t line = GetLineIndexFromBasicIndex(first); line >= 0 && line <= lastLine; ++line) {
            const TQvRange part = Line_GetBasicIndexRange_NoReturn(line);
            QString text;
            if (part.IsValid()) {
                // Each line is cut to the requested part. For symbols 8 to 20 and lines without
                // their returns of 0 to 9, 11 to 18 and 20 to 25, the pieces are 8 to 9, 11 to 18
                // and 20 to 20.
                const int32_t start = std::max(part.StartIndex, first);
                const int32_t end = std::min(part.GetEndIndex(), last);
                // The cut is empty when the request begins on a line's return symbol: starting at
                // 10 with a line ending at 9 gives start 10 and end 9.
                if (start <= end)
                    text = GetABCText(GetABCTextRangeFromBasicIndexRange(TQvRange::Create2(start, end)));
            }
            // The space goes before every line, the first and the empty ones included, so on this
            // path the text begins with a space until the steps below have run.
            AText += u' ';
            AText += text;
        }
    }
    if (bUnlock)
        AText = ABC_ResetChordMarkValues(AText);
    AText = ABC_LineBreaksToSpaces(AText);
}

// Entry i of one array belongs to entry i of the other, so arrays of different length give an
// empty text. An entry without pitches is skipped together with its duration.
QString TVyx4SimpleBuffer::GetABCTextFromPitchesArrayAndDurationArray(const std::vector<TVyx4Pitches> &APitchesArray,
                                                                      const TVyx4DurationArray &ADurationArray)
{
    QString result;
    if (APitchesArray.size() != ADurationArray.size())
        return result;
    for (size_t i = 0; i < APitchesArray.size(); ++i)
        if (!APitchesArray[i].empty())
            result += Pitches_ToABCText_Chord(APitchesArray[i]) + Duration_ToABCText(ADurationArray[i]);
    return result;
}

// The returned texts and ADVGroupItems run in parallel: text i is the current notes written in the
// rhythm of item i.
QStringList TVyx4SimpleBuffer::GetABCTextArrayForDVGroup_CaretOrSelection(bool bAllNotesMustBe4th,
                                                                          bool bStartAtFullBeat,
                                                                          std::vector<int32_t> &ADVGroupItems) const
{
    QStringList texts;
    ADVGroupItems.clear();
    const TQvRange range = GetNoteRangeForDVGroup_CaretOrSelection(bAllNotesMustBe4th, bStartAtFullBeat);
    if (range.IsInvalidOrEmpty() || !FDVGroupItems)
        return texts;
    int32_t own = -1;
    std::vector<TVyx4Pitches> pitches;
    TVyx4DurationArray durations;
    TVyx4UCDV ucdv{};
    // The last argument is set only for a bare caret: with a selection, the full-beat start is not
    // asked for here.
    if (!GetDVGroupInfo_Range(range, own, ADVGroupItems, pitches, durations, ucdv,
                              bStartAtFullBeat && Selection_IsEmpty()))
        return texts;
    // The pitches stay the same and only the durations change from item to item. An item whose
    // duration count differs from the pitch count adds an empty text instead of being skipped,
    // which keeps the two lists aligned.
    for (int32_t item : ADVGroupItems)
        texts << GetABCTextFromPitchesArrayAndDurationArray(pitches, FDVGroupItems->GetItem(item).ToDurationArray());
    return texts;
}

// ---------------------------------------------------------------------------------
// Insert positions

int32_t TVyx4SimpleBuffer::GetABCTextInsertPosFromBasicIndex(int32_t ABasicIndex) const
{
    return GetABCTextRangeFromBasicIndex(ABasicIndex, true).StartIndex;
}

int32_t TVyx4SimpleBuffer::GetABCTextInsertPosFromCaretRightPos() const
{
    return GetABCTextInsertPosFromBasicIndex(GetCaretRightPos());
}

int32_t TVyx4SimpleBuffer::_GetABCTextInsertPosFromBufferInsertPos(int32_t ABufferInsertPos) const
{
    // An empty score gives -1 here, although GetABCTextRangeFromBasicIndex would offer an insert
    // position for it. Callers of this variant have to deal with the empty score themselves.
    if (Basic_IsEmpty())
        return -1;
    const TQvRange r = GetABCTextRangeFromBasicIndex(ABufferInsertPos, true);
    return r.IsValid() ? r.StartIndex : -1;
}

int32_t TVyx4SimpleBuffer::_GetABCTextInsertPosFromCaretPos(const TrecVyx4CaretPos_Index &ACaretPos) const
{
    // New text goes in front of the symbol to the right of the caret, so the right position is the
    // one mapped.
    return _GetABCTextInsertPosFromBufferInsertPos(ACaretPos.GetRightPos());
}

int32_t TVyx4SimpleBuffer::_GetABCTextInsertPosFromCaretPos() const
{
    return _GetABCTextInsertPosFromCaretPos(InternalStatus.Selection.CaretPos_End);
}
