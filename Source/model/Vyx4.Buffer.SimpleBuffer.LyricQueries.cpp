// Queries on lyric verses: which verse a lyric symbol came from, a verse's lyric symbols,
// notes and verse numbers, its part on a line, and the verses that start on a note or
// cover it. The lyric planners, the verse dialog and the rules check ask these; none of
// them changes the model.
//
// A verse is sound when its record is valid and has lyrics. Its attach range lists its
// lyric symbols in order, and their notes ascend, so a verse's notes are read from its
// first and last symbol and its part on a line is found by a binary search.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "textformat/Vyx4.ABC.Buffer.h"

#include <algorithm>

// ---------------------------------------------------------------------------------
// Verses and lyric symbols

int32_t TVyx4SimpleBuffer::Lyric_GetVerseBufferCount() const
{
    return FABCBuffer ? FABCBuffer->Section_Lyrics.GetBufferItemCount() : 0;
}

TrecVyx4ABCSectionCalcInfo_Lyrics *TVyx4SimpleBuffer::Lyric_GetSectionCalcInfoPtr() const
{
    return FABCBuffer ? &FABCBuffer->Section_Lyrics.CalcInfo : nullptr;
}

TrecVyx4ABCParseInfo_Lyrics_Verse *
TVyx4SimpleBuffer::Lyric_GetVerseBufferPtrFromVerseBufferIndex(int32_t AVerseBufferIndex) const
{
    return Lyric_CheckVerseBufferIndex(AVerseBufferIndex)
               ? &FABCBuffer->Section_Lyrics.VerseBuffer[size_t(AVerseBufferIndex)]
               : nullptr;
}

TrecVyx4ABCParseInfo_Lyrics_Verse *TVyx4SimpleBuffer::Lyric_GetVerseBufferPtrFromAttachIndex(int32_t ALyric) const
{
    return Lyric_GetVerseBufferPtrFromVerseBufferIndex(Lyric_GetVerseBufferIndexFromAttachIndex(ALyric));
}

int32_t TVyx4SimpleBuffer::Lyric_GetVerseBufferIndexFromAttachIndex(int32_t ALyric) const
{
    if (!Attach_IsLyric(ALyric))
        return -1;
    const TrecVyx4CalcInfo_SymboABCTextInfo &t = AttachBuffer[size_t(ALyric)]->CalcInfo.SymbolABCTextInfo;
    return t.aType == spwabtSectionLyrics ? t.SectionLyrics_VerseBufferIndex : -1;
}

int32_t TVyx4SimpleBuffer::Lyric_GetVerseBufferPosFromAttachIndex(int32_t ALyric) const
{
    if (!Attach_IsLyric(ALyric))
        return -1;
    const TrecVyx4CalcInfo_SymboABCTextInfo &t = AttachBuffer[size_t(ALyric)]->CalcInfo.SymbolABCTextInfo;
    return t.aType == spwabtSectionLyrics ? t.SectionLyrics_VerseBufferPos : -1;
}

bool TVyx4SimpleBuffer::Lyric_GetVerseIndexAndBufferPosFromAttachIndex(int32_t ALyric, int32_t &AVerseIndex,
                                                                       int32_t &ABufferPos) const
{
    AVerseIndex = Lyric_GetVerseBufferIndexFromAttachIndex(ALyric);
    ABufferPos = Lyric_GetVerseBufferPosFromAttachIndex(ALyric);
    return AVerseIndex >= 0 && ABufferPos >= 0;
}

const TrecVyx4ABCParseInfo_Lyric *TVyx4SimpleBuffer::Lyric_GetParseInfoPtrFromAttachIndex(int32_t ALyric) const
{
    int32_t v = -1, pos = -1;
    if (!Lyric_GetVerseIndexAndBufferPosFromAttachIndex(ALyric, v, pos))
        return nullptr;
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
    return verse && pos < int32_t(verse->LyricsArray.size()) ? &verse->LyricsArray[size_t(pos)] : nullptr;
}

// ---------------------------------------------------------------------------------
// One verse: its symbols, notes and verse numbers

TQvRange TVyx4SimpleBuffer::Lyric_GetAttachIndexRangeFromVerseBufferIndex(int32_t AVerseBufferIndex) const
{
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    return verse ? verse->AttachIndexRange : TQvRange::Invalid();
}

TQvRange TVyx4SimpleBuffer::Lyric_GetBasicIndexRangeFromVerseBufferIndex(int32_t AVerseBufferIndex) const
{
    const TQvRange attach = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    if (attach.IsInvalidOrEmpty())
        return TQvRange::Invalid();
    const int32_t first = Attach_GetBasicIndex(attach.StartIndex);
    const int32_t last = Attach_GetBasicIndex(attach.GetEndIndex());
    return first >= 0 && last >= first ? TQvRange::Create2(first, last) : TQvRange::Invalid();
}

int32_t TVyx4SimpleBuffer::Lyric_GetBasicIndexOfVerseStart(int32_t AVerseBufferIndex) const
{
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    return Lyric_CheckVerseInfo(verse) ? verse->FromBasicIndex : -1;
}

TQvRange TVyx4SimpleBuffer::Lyric_GetVerseNumberRangeFromVerseBufferIndex(int32_t AVerseBufferIndex) const
{
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    return Lyric_CheckVerseInfo(verse) ? verse->VersePrefix.Value.VertInfo.GetVerseNumberRange() : TQvRange::Invalid();
}

TQvRange TVyx4SimpleBuffer::Lyric_GetVerseNumberRangeFromAttachIndex(int32_t ALyric) const
{
    return Lyric_GetVerseNumberRangeFromVerseBufferIndex(Lyric_GetVerseBufferIndexFromAttachIndex(ALyric));
}

bool TVyx4SimpleBuffer::Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(int32_t AVerseBufferIndex,
                                                                            int32_t ALineIndex,
                                                                            TQvRange &ARange_BasicBuffer,
                                                                            TQvRange &ARange_AttachBuffer,
                                                                            TQvRange &ARange_VerseBuffer) const
{
    ARange_BasicBuffer = TQvRange::Invalid();
    ARange_AttachBuffer = TQvRange::Invalid();
    ARange_VerseBuffer = TQvRange::Invalid();
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    if (!Lyric_CheckVerseInfo(verse) || verse->AttachIndexRange.IsInvalidOrEmpty() || !Line_CheckIndex(ALineIndex))
        return false;
    const TQvRange line = Line_GetBasicIndexRange(ALineIndex);
    if (!line.IsNonEmpty())
        return false;
    // Only places of the verse that made a symbol count.
    const int32_t count = std::min(verse->AttachIndexRange.Length, int32_t(verse->LyricsArray.size()));
    const int32_t first = Lyric_FirstVersePosAtOrAfter(*verse, line.StartIndex);
    int32_t end = Lyric_FirstVersePosAtOrAfter(*verse, line.GetEndIndex() + 1);
    end = std::min(end, count);
    if (first >= end)
        return false;
    ARange_VerseBuffer = TQvRange::Create2(first, end - 1);
    ARange_AttachBuffer =
        TQvRange::Create2(verse->AttachIndexRange.StartIndex + first, verse->AttachIndexRange.StartIndex + end - 1);
    ARange_BasicBuffer = TQvRange::Create2(Lyric_NoteOfVersePos(*verse, first), Lyric_NoteOfVersePos(*verse, end - 1));
    return true;
}

// ---------------------------------------------------------------------------------
// Verse sets

void TVyx4SimpleBuffer::Lyric_GetVerseArray(const TQvRange &ABasicIndexRange, int32_t AVerseNumber,
                                            std::vector<int32_t> &AArray) const
{
    AArray.clear();
    if (!ABasicIndexRange.IsNonEmpty())
        return;
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v) {
        const TQvRange notes = Lyric_GetBasicIndexRangeFromVerseBufferIndex(v);
        const TQvRange numbers = Lyric_GetVerseNumberRangeFromVerseBufferIndex(v);
        if (!numbers.IsValid() || !notes.IsNonEmpty() || !notes.IntersectsWith(ABasicIndexRange))
            continue;
        if (AVerseNumber < 0 || numbers.Include(AVerseNumber))
            AArray.push_back(v);
    }
    std::stable_sort(AArray.begin(), AArray.end(), [this](int32_t a, int32_t b) {
        return Lyric_GetBasicIndexOfVerseStart(a) < Lyric_GetBasicIndexOfVerseStart(b);
    });
}

void TVyx4SimpleBuffer::Lyric_GetVerseArrayFromStartNote(int32_t ANoteForLyricsStarts,
                                                         std::vector<int32_t> &AArray) const
{
    AArray.clear();
    if (!Basic_IsNote(ANoteForLyricsStarts) || !BasicBuffer[size_t(ANoteForLyricsStarts)]->WithLyric())
        return;
    // The placed verses by their first note, verses of one note in buffer order.
    for (auto it = std::lower_bound(FLyricVerseStarts.begin(), FLyricVerseStarts.end(),
                                    std::make_pair(ANoteForLyricsStarts, int32_t(-1)));
         it != FLyricVerseStarts.end() && it->first == ANoteForLyricsStarts; ++it)
        if (Lyric_GetVerseBufferPtrFromVerseBufferIndex(it->second)->IsValid())
            AArray.push_back(it->second);
}

void TVyx4SimpleBuffer::Lyric_GetVerseArray_IncludeBasicIndex(int32_t ABasicIndex, std::vector<int32_t> &AArray) const
{
    AArray.clear();
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v)
        if (Lyric_GetBasicIndexRangeFromVerseBufferIndex(v).Include(ABasicIndex))
            AArray.push_back(v);
}

int32_t TVyx4SimpleBuffer::Lyric_GetVerseCountFromStartNote(int32_t ANoteForLyricsStarts) const
{
    std::vector<int32_t> verses;
    Lyric_GetVerseArrayFromStartNote(ANoteForLyricsStarts, verses);
    return int32_t(verses.size());
}

int32_t TVyx4SimpleBuffer::Lyric_GetVerseCount_IncludeBasicIndex(int32_t ABasicIndex) const
{
    int32_t count = 0;
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v)
        count += Lyric_GetBasicIndexRangeFromVerseBufferIndex(v).Include(ABasicIndex) ? 1 : 0;
    return count;
}

void TVyx4SimpleBuffer::Lyric_GetVerseArray_AfterNote(int32_t ANote_After, int32_t AVerseNumber,
                                                      std::vector<int32_t> &AArray) const
{
    AArray.clear();
    if (!Basic_CheckIndex(ANote_After))
        return;
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v) {
        const TQvRange notes = Lyric_GetBasicIndexRangeFromVerseBufferIndex(v);
        const TQvRange numbers = Lyric_GetVerseNumberRangeFromVerseBufferIndex(v);
        if (notes.IsNonEmpty() && notes.StartIndex >= ANote_After && numbers.IsValid() &&
            (AVerseNumber < 0 || numbers.Include(AVerseNumber)))
            AArray.push_back(v);
    }
}

void TVyx4SimpleBuffer::Lyric_GetVerseArray_IncludedByBasicIndexRange(const TQvRange &ABasicIndexRange,
                                                                      std::vector<int32_t> &AArray) const
{
    AArray.clear();
    if (!Basic_CheckIndex(ABasicIndexRange))
        return;
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v)
        if (Lyric_BasicIndexRangeIsIncludeVerse(ABasicIndexRange, v))
            AArray.push_back(v);
}

int32_t TVyx4SimpleBuffer::Lyric_GetFirstLyricAfterNote(int32_t AVerseBufferIndex, int32_t AFrom) const
{
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    if (!verse || verse->AttachIndexRange.IsInvalidOrEmpty())
        return -1;
    const int32_t p = Lyric_FirstVersePosAtOrAfter(*verse, AFrom);
    return p < verse->AttachIndexRange.Length ? verse->AttachIndexRange.StartIndex + p : -1;
}

TrecVyx4SymbolPureLyricData TVyx4SimpleBuffer::Lyric_GetPureLyricData(int32_t ALyric) const
{
    const TrecVyx4ABCParseInfo_Lyric *item = Lyric_GetParseInfoPtrFromAttachIndex(ALyric);
    return item ? item->Text.Data : TrecVyx4SymbolPureLyricData();
}

bool TVyx4SimpleBuffer::Lyric_IsVerseStart_FromAttachIndex(int32_t ALyric, int32_t &AVerseBufferIndex) const
{
    AVerseBufferIndex = Lyric_GetVerseBufferIndexFromAttachIndex(ALyric);
    const TQvRange r = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    return r.IsNonEmpty() && r.StartIndex == ALyric;
}

void TVyx4SimpleBuffer::Lyric_GetInfo(int32_t &AVerseCount, int32_t &ALyricCount) const
{
    AVerseCount = 0;
    ALyricCount = 0;
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v) {
        const TQvRange r = Lyric_GetAttachIndexRangeFromVerseBufferIndex(v);
        if (r.IsNonEmpty()) {
            ++AVerseCount;
            ALyricCount += r.Length;
        }
    }
}

TQvRange TVyx4SimpleBuffer::Lyric_GetVerseNumberRange(const TQvRange &AVerseStartBasicIndexRange) const
{
    TQvRange result = TQvRange::Invalid();
    if (!AVerseStartBasicIndexRange.IsNonEmpty())
        return result;
    // The placed verses by their first note: only those starting in the range are read.
    for (auto it = std::lower_bound(FLyricVerseStarts.begin(), FLyricVerseStarts.end(),
                                    std::make_pair(AVerseStartBasicIndexRange.StartIndex, int32_t(-1)));
         it != FLyricVerseStarts.end() && it->first <= AVerseStartBasicIndexRange.GetEndIndex(); ++it)
        result.MyMerge(Lyric_GetVerseNumberRangeFromVerseBufferIndex(it->second));
    return result;
}

TQvRange TVyx4SimpleBuffer::Lyric_GetVerseNumberRange() const
{
    return Basic_IsEmpty() ? TQvRange::Invalid() : Lyric_GetVerseNumberRange(TQvRange::Create(0, Basic_GetCount()));
}

int32_t TVyx4SimpleBuffer::GetLyricVerseCountFromBasicIndexRange(const TQvRange &ABasicIndexRange) const
{
    const TQvRange numbers = Lyric_GetVerseNumberRange(ABasicIndexRange);
    return numbers.IsValid() ? numbers.Length : 0;
}

// ---------------------------------------------------------------------------------
// A verse's notes against basic indexes

bool TVyx4SimpleBuffer::Lyric_VerseIsStartFromBasicIndex(int32_t AVerseBufferIndex, int32_t ABasicIndex) const
{
    const TQvRange r = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    return r.IsNonEmpty() && r.StartIndex == ABasicIndex;
}

bool TVyx4SimpleBuffer::Lyric_VerseIsIncludeBasicIndex(int32_t AVerseBufferIndex, int32_t ABasicIndex) const
{
    const TQvRange r = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    return r.IsNonEmpty() && r.Include(ABasicIndex);
}

bool TVyx4SimpleBuffer::Lyric_VerseIsIncludeBasicIndexRange(int32_t AVerseBufferIndex, const TQvRange &ARange) const
{
    const TQvRange r = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    return r.IsNonEmpty() && ARange.IsNonEmpty() && r.Include(ARange);
}

bool TVyx4SimpleBuffer::Lyric_VerseIsAfterBasicIndex(int32_t AVerseBufferIndex, int32_t ABasicIndex) const
{
    const TQvRange r = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    return r.IsNonEmpty() && ABasicIndex < r.StartIndex;
}

bool TVyx4SimpleBuffer::Lyric_VerseIsAfterBasicIndexRange(int32_t AVerseBufferIndex, const TQvRange &ARange) const
{
    return ARange.IsNonEmpty() && Lyric_VerseIsAfterBasicIndex(AVerseBufferIndex, ARange.GetEndIndex());
}

bool TVyx4SimpleBuffer::Lyric_VerseIsBeforeBasicIndex(int32_t AVerseBufferIndex, int32_t ABasicIndex) const
{
    const TQvRange r = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    return r.IsNonEmpty() && r.GetEndIndex() < ABasicIndex;
}

bool TVyx4SimpleBuffer::Lyric_VerseIsBeforeBasicIndexRange(int32_t AVerseBufferIndex, const TQvRange &ARange) const
{
    return ARange.IsNonEmpty() && Lyric_VerseIsBeforeBasicIndex(AVerseBufferIndex, ARange.StartIndex);
}

bool TVyx4SimpleBuffer::Lyric_VerseIntersectsWithBasicIndexRange(int32_t AVerseBufferIndex,
                                                                 const TQvRange &ARange) const
{
    const TQvRange r = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    return Basic_CheckIndex(ARange) && r.IsNonEmpty() && r.IntersectsWith(ARange);
}

TQvRange TVyx4SimpleBuffer::_Lyric_GetAttachIndexRangeFromBasicIndexRange(int32_t AVerseBufferIndex,
                                                                         const TQvRange &ABasicIndexRange) const
{
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    if (!Lyric_CheckVerseInfo(verse) || verse->AttachIndexRange.IsInvalidOrEmpty() || !ABasicIndexRange.IsNonEmpty())
        return TQvRange::Invalid();
    // The verse's notes ascend: its lyrics in the range are one run found by two searches.
    const int32_t count = std::min(verse->AttachIndexRange.Length, int32_t(verse->LyricsArray.size()));
    const int32_t first = Lyric_FirstVersePosAtOrAfter(*verse, ABasicIndexRange.StartIndex);
    const int32_t end = std::min(Lyric_FirstVersePosAtOrAfter(*verse, ABasicIndexRange.GetEndIndex() + 1), count);
    if (first >= end)
        return TQvRange::Invalid();
    return TQvRange::Create2(verse->AttachIndexRange.StartIndex + first, verse->AttachIndexRange.StartIndex + end - 1);
}
