// Queries on lyric verses: which verse a lyric symbol came from, a verse's lyric symbols,
// notes and verse numbers, its part on a line, and the verses that start on a note or
// cover it. The lyric planners, the verse dialog and the rules check ask these; none of
// them changes the model.
//
// A verse is sound when its record is valid and has lyrics. Its attach range lists its
// lyric symbols in order, and their notes ascend, so a verse's notes are read from its
// first and last symbol and its part on a line is found by a binary search.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------------
// Verses and lyric symbols

int32_t TVyx4SimpleBuffer::Lyric_GetVerseBufferCount() const
{
    // Without an ABC buffer the count is 0, so the loops over verse indexes in the queries below
    // run zero times and need no null test of their own.
    return FABCBuffer ? FABCBuffer->Section_Lyrics.GetBufferItemCount() : 0;
}

TrecVyx4ABCSectionCalcInfo_Lyrics *TVyx4SimpleBuffer::Lyric_GetSectionCalcInfoPtr() const
{
    // Points into the ABC buffer, which keeps ownership. The const of this method does not reach
    // the object pointed at, so a caller can write through the pointer.
    return FABCBuffer ? &FABCBuffer->Section_Lyrics.CalcInfo : nullptr;
}

TrecVyx4ABCParseInfo_Lyrics_Verse *
TVyx4SimpleBuffer::Lyric_GetVerseBufferPtrFromVerseBufferIndex(int32_t AVerseBufferIndex) const
{
    // The index check has to come first and has to fail without an ABC buffer, because the other
    // branch dereferences FABCBuffer directly. The result is the stored verse itself, not a copy.
    return Lyric_CheckVerseBufferIndex(AVerseBufferIndex)
               ? &FABCBuffer->Section_Lyrics.VerseBuffer[size_t(AVerseBufferIndex)]
               : nullptr;
}

TrecVyx4ABCParseInfo_Lyrics_Verse *TVyx4SimpleBuffer::Lyric_GetVerseBufferPtrFromAttachIndex(int32_t ALyric) const
{
    // A symbol that is no lyric of the lyrics section gives index -1, which the index check then
    // turns into nullptr. Callers test one pointer instead of both steps.
    return Lyric_GetVerseBufferPtrFromVerseBufferIndex(Lyric_GetVerseBufferIndexFromAttachIndex(ALyric));
}

int32_t TVyx4SimpleBuffer::Lyric_GetVerseBufferIndexFromAttachIndex(int32_t ALyric) const
{
    // This test guards the indexing of AttachBuffer below, so it must stay ahead of it.
    if (!Attach_IsLyric(ALyric))
        return -1;
    const TrecVyx4CalcInfo_SymboABCTextInfo &t = AttachBuffer[size_t(ALyric)]->CalcInfo.SymbolABCTextInfo;
    // aType tells whether the SectionLyrics fields apply. For a lyric symbol whose text came from
    // elsewhere they say nothing about a verse, hence -1.
    return t.aType == spwabtSectionLyrics ? t.SectionLyrics_VerseBufferIndex : -1;
}

int32_t TVyx4SimpleBuffer::Lyric_GetVerseBufferPosFromAttachIndex(int32_t ALyric) const
{
    if (!Attach_IsLyric(ALyric))
        return -1;
    const TrecVyx4CalcInfo_SymboABCTextInfo &t = AttachBuffer[size_t(ALyric)]->CalcInfo.SymbolABCTextInfo;
    // The place counts within the verse's LyricsArray, from 0; it is not an attach index.
    // Lyric_GetParseInfoPtrFromAttachIndex uses it as the subscript there.
    return t.aType == spwabtSectionLyrics ? t.SectionLyrics_VerseBufferPos : -1;
}

bool TVyx4SimpleBuffer::Lyric_GetVerseIndexAndBufferPosFromAttachIndex(int32_t ALyric, int32_t &AVerseIndex,
                                                                       int32_t &ABufferPos) const
{
    // Both outputs are written even when the result is false; either may then be -1, so they are
    // to be read after a true result.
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
    // The lower bound of pos is settled by the call above, which fails on a negative place; the
    // upper bound is tested here against the array as it stands now. The pointer aims at the
    // verse's own item, so it must not be kept across a change of that array.
    return verse && pos < int32_t(verse->LyricsArray.size()) ? &verse->LyricsArray[size_t(pos)] : nullptr;
}

// ---------------------------------------------------------------------------------
// One verse: its symbols, notes and verse numbers

TQvRange TVyx4SimpleBuffer::Lyric_GetAttachIndexRangeFromVerseBufferIndex(int32_t AVerseBufferIndex) const
{
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    // The stored range is passed on as it is, without the soundness check that the start and verse
    // number queries make. It can be empty for a verse that made no symbols, so callers test it
    // before use.
    return verse ? verse->AttachIndexRange : TQvRange::Invalid();
}

// Spans from the note of the verse's first symbol to the note of its last, including whatever lies
// between. With lyrics on basic indexes 4, 7 and 9 the result is 4..9, so index 5 counts as
// covered though it carries no word of this verse.
TQvRange TVyx4SimpleBuffer::Lyric_GetBasicIndexRangeFromVerseBufferIndex(int32_t AVerseBufferIndex) const
{
    const TQvRange attach = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    if (attach.IsInvalidOrEmpty())
        return TQvRange::Invalid();
    const int32_t first = Attach_GetBasicIndex(attach.StartIndex);
    const int32_t last = Attach_GetBasicIndex(attach.GetEndIndex());
    // A symbol without a basic index gives a negative end, and a last note before the first cannot
    // form a range; both come back as Invalid, which the predicates below treat as a verse without
    // notes.
    return first >= 0 && last >= first ? TQvRange::Create2(first, last) : TQvRange::Invalid();
}

int32_t TVyx4SimpleBuffer::Lyric_GetBasicIndexOfVerseStart(int32_t AVerseBufferIndex) const
{
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    // Reads the start recorded in the verse, not the note of its first lyric symbol as
    // Lyric_GetBasicIndexRangeFromVerseBufferIndex does. Lyric_GetVerseArray sorts by this value.
    return Lyric_CheckVerseInfo(verse) ? verse->FromBasicIndex : -1;
}

TQvRange TVyx4SimpleBuffer::Lyric_GetVerseNumberRangeFromVerseBufferIndex(int32_t AVerseBufferIndex) const
{
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    // The numbers come from the verse's prefix. They form a range because one verse text can stand
    // for several verse numbers, so callers test with Include rather than for equality.
    return Lyric_CheckVerseInfo(verse) ? verse->VersePrefix.Value.VertInfo.GetVerseNumberRange() : TQvRange::Invalid();
}

TQvRange TVyx4SimpleBuffer::Lyric_GetVerseNumberRangeFromAttachIndex(int32_t ALyric) const
{
    return Lyric_GetVerseNumberRangeFromVerseBufferIndex(Lyric_GetVerseBufferIndexFromAttachIndex(ALyric));
}

// Gives a verse's part on one line in three index spaces: basic indexes, attach indexes and places
// in LyricsArray. If the verse's attach range starts at 40, its notes are 3, 5, 8 and 12 and the
// line holds 5..10, the searches give first = 1 and end = 3. The places are then 1..2, the attach
// indexes 41..42 and the basic indexes 5..8.
bool TVyx4SimpleBuffer::Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(int32_t AVerseBufferIndex,
                                                                            int32_t ALineIndex,
                                                                            TQvRange &ARange_BasicBuffer,
                                                                            TQvRange &ARange_AttachBuffer,
                                                                            TQvRange &ARange_VerseBuffer) const
{
    // All three are reset before the first test, so a false result leaves no range from an earlier
    // call behind.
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
    // The run is half open: first is the first place on or after the line's start, end the first
    // place past the line's end. Searching for the index after the line keeps a lyric on the
    // line's last symbol inside.
    const int32_t first = Lyric_FirstVersePosAtOrAfter(*verse, line.StartIndex);
    int32_t end = Lyric_FirstVersePosAtOrAfter(*verse, line.GetEndIndex() + 1);
    // LyricsArray can be longer than the list of symbols, so the search may stop at a place
    // without a symbol. With 5 items and 3 symbols, count is 3 and end is cut to 3; without the
    // cut the attach range would run into symbols that follow the verse.
    end = std::min(end, count);
    if (first >= end)
        return false;
    ARange_VerseBuffer = TQvRange::Create2(first, end - 1);
    // A verse's symbols are consecutive in the attach buffer in the order of its places, so place
    // and attach index differ by the verse's first attach index.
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
    // Cleared before the range test, so an empty request gives an empty list instead of the
    // caller's old contents. The list queries below do the same.
    AArray.clear();
    if (!ABasicIndexRange.IsNonEmpty())
        return;
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v) {
        const TQvRange notes = Lyric_GetBasicIndexRangeFromVerseBufferIndex(v);
        const TQvRange numbers = Lyric_GetVerseNumberRangeFromVerseBufferIndex(v);
        // Overlap is enough: a verse that began before the range and reaches into it is listed
        // too. Lyric_GetVerseNumberRange, in contrast, looks at where verses start.
        if (!numbers.IsValid() || !notes.IsNonEmpty() || !notes.IntersectsWith(ABasicIndexRange))
            continue;
        // A negative verse number means no filter by number.
        if (AVerseNumber < 0 || numbers.Include(AVerseNumber))
            AArray.push_back(v);
    }
    // Ordered by start note rather than buffer order. The sort is stable, so verses that start on
    // the same note stay in buffer order.
    std::stable_sort(AArray.begin(), AArray.end(), [this](int32_t a, int32_t b) {
        return Lyric_GetBasicIndexOfVerseStart(a) < Lyric_GetBasicIndexOfVerseStart(b);
    });
}

// FLyricVerseStarts holds pairs of first note and verse index in ascending order, which the binary
// search relies on. The key (note, -1) sorts before (note, 0), so the search lands on the first
// verse of that note and the loop runs until the note changes. The entries must name existing
// verses, because the pointer looked up for each is used without a null test.
void TVyx4SimpleBuffer::Lyric_GetVerseArrayFromStartNote(int32_t ANoteForLyricsStarts,
                                                         std::vector<int32_t> &AArray) const
{
    AArray.clear();
    // Rejects a note without lyrics before any search is made.
    if (!Basic_IsNote(ANoteForLyricsStarts) || !BasicBuffer[size_t(ANoteForLyricsStarts)]->WithLyric())
        return;
    // The placed verses by their first note, verses of one note in buffer order.
    for (auto it = std::lower_bound(FLyricVerseStarts.begin(), FLyricVerseStarts.end(),
                                    std::make_pair(ANoteForLyricsStarts, int32_t(-1)));
         it != FLyricVerseStarts.end() && it->first == ANoteForLyricsStarts; ++it)
        if (Lyric_GetVerseBufferPtrFromVerseBufferIndex(it->second)->IsValid())
            AArray.push_back(it->second);
}

// Tests against the whole span of a verse, so a note skipped between two of its words still finds
// it. The result is in buffer order.
void TVyx4SimpleBuffer::Lyric_GetVerseArray_IncludeBasicIndex(int32_t ABasicIndex, std::vector<int32_t> &AArray) const
{
    AArray.clear();
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v)
        if (Lyric_GetBasicIndexRangeFromVerseBufferIndex(v).Include(ABasicIndex))
            AArray.push_back(v);
}

int32_t TVyx4SimpleBuffer::Lyric_GetVerseCountFromStartNote(int32_t ANoteForLyricsStarts) const
{
    // Goes through the list query so that the count follows the same filter, including the
    // validity test of each verse.
    std::vector<int32_t> verses;
    Lyric_GetVerseArrayFromStartNote(ANoteForLyricsStarts, verses);
    return int32_t(verses.size());
}

int32_t TVyx4SimpleBuffer::Lyric_GetVerseCount_IncludeBasicIndex(int32_t ABasicIndex) const
{
    // Same test as Lyric_GetVerseArray_IncludeBasicIndex, counted without building the list. The
    // two must change together.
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
        // The limit itself counts: with ANote_After = 10 a verse starting on 10 is taken, one
        // starting on 9 is not, even if it runs on past 10. A negative AVerseNumber takes every
        // number.
        if (notes.IsNonEmpty() && notes.StartIndex >= ANote_After && numbers.IsValid() &&
            (AVerseNumber < 0 || numbers.Include(AVerseNumber)))
            AArray.push_back(v);
    }
}

void TVyx4SimpleBuffer::Lyric_GetVerseArray_IncludedByBasicIndexRange(const TQvRange &ABasicIndexRange,
                                                                      std::vector<int32_t> &AArray) const
{
    AArray.clear();
    // The range has to lie within the voice, not merely be non-empty; otherwise the list stays
    // empty.
    if (!Basic_CheckIndex(ABasicIndexRange))
        return;
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v)
        if (Lyric_BasicIndexRangeIsIncludeVerse(ABasicIndexRange, v))
            AArray.push_back(v);
}

// Finds the verse's first lyric symbol on or after AFrom, so a lyric standing on AFrom itself is
// returned.
int32_t TVyx4SimpleBuffer::Lyric_GetFirstLyricAfterNote(int32_t AVerseBufferIndex, int32_t AFrom) const
{
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    if (!verse || verse->AttachIndexRange.IsInvalidOrEmpty())
        return -1;
    const int32_t p = Lyric_FirstVersePosAtOrAfter(*verse, AFrom);
    // The search can end past the last symbol, either because no lyric follows or because the
    // remaining items made no symbol. With the attach range 40..42, place 1 gives 41 and place 3
    // gives -1.
    return p < verse->AttachIndexRange.Length ? verse->AttachIndexRange.StartIndex + p : -1;
}

TrecVyx4SymbolPureLyricData TVyx4SimpleBuffer::Lyric_GetPureLyricData(int32_t ALyric) const
{
    const TrecVyx4ABCParseInfo_Lyric *item = Lyric_GetParseInfoPtrFromAttachIndex(ALyric);
    // Default data stands in for a symbol without an item, so a caller that must tell the two
    // apart should use Lyric_GetParseInfoFromAttachIndex.
    return item ? item->Text.Data : TrecVyx4SymbolPureLyricData();
}

bool TVyx4SimpleBuffer::Lyric_IsVerseStart_FromAttachIndex(int32_t ALyric, int32_t &AVerseBufferIndex) const
{
    // Set whatever the result is: for a lyric in the middle of a verse the method returns false,
    // yet the caller still learns which verse it belongs to.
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
        // Verses without symbols are left out of both counts. The lyrics are counted as attach
        // symbols, not as items of LyricsArray, so words that found no note do not add to the
        // total.
        if (r.IsNonEmpty()) {
            ++AVerseCount;
            ALyricCount += r.Length;
        }
    }
}

// Merges the numbers of the verses that start within the given basic indexes. A verse that began
// earlier and sings on through the range adds nothing.
TQvRange TVyx4SimpleBuffer::Lyric_GetVerseNumberRange(const TQvRange &AVerseStartBasicIndexRange) const
{
    // Starts as Invalid, which is also the answer when no verse starts in the range; the merge
    // builds on it.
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
    // The empty voice is handled apart; otherwise the range runs from 0 to the last basic index
    // and so takes in each verse start.
    return Basic_IsEmpty() ? TQvRange::Invalid() : Lyric_GetVerseNumberRange(TQvRange::Create(0, Basic_GetCount()));
}

int32_t TVyx4SimpleBuffer::GetLyricVerseCountFromBasicIndexRange(const TQvRange &ABasicIndexRange) const
{
    const TQvRange numbers = Lyric_GetVerseNumberRange(ABasicIndexRange);
    // This is the length of the merged number range, not the number of verse records. Two verses
    // both numbered 1 that start on different notes of the range count as 1.
    return numbers.IsValid() ? numbers.Length : 0;
}

// ---------------------------------------------------------------------------------
// A verse's notes against basic indexes

bool TVyx4SimpleBuffer::Lyric_VerseIsStartFromBasicIndex(int32_t AVerseBufferIndex, int32_t ABasicIndex) const
{
    // The tests in this group need a verse with notes and are false without one. A false "after"
    // and a false "before" together therefore do not prove that the verse overlaps the index.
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
    // The verse must contain the whole range; an overlap at one end is not enough.
    // Lyric_VerseIntersectsWithBasicIndexRange answers the weaker question.
    return r.IsNonEmpty() && ARange.IsNonEmpty() && r.Include(ARange);
}

bool TVyx4SimpleBuffer::Lyric_VerseIsAfterBasicIndex(int32_t AVerseBufferIndex, int32_t ABasicIndex) const
{
    const TQvRange r = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    // Strict: a verse starting on ABasicIndex itself is not after it.
    return r.IsNonEmpty() && ABasicIndex < r.StartIndex;
}

bool TVyx4SimpleBuffer::Lyric_VerseIsAfterBasicIndexRange(int32_t AVerseBufferIndex, const TQvRange &ARange) const
{
    // Being after the range's last index means being after the rest of it as well. For the range
    // 4..9 a verse starting at 10 is after it, one starting at 9 is not.
    return ARange.IsNonEmpty() && Lyric_VerseIsAfterBasicIndex(AVerseBufferIndex, ARange.GetEndIndex());
}

bool TVyx4SimpleBuffer::Lyric_VerseIsBeforeBasicIndex(int32_t AVerseBufferIndex, int32_t ABasicIndex) const
{
    const TQvRange r = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    // Strict at the verse's last note, mirroring Lyric_VerseIsAfterBasicIndex.
    return r.IsNonEmpty() && r.GetEndIndex() < ABasicIndex;
}

bool TVyx4SimpleBuffer::Lyric_VerseIsBeforeBasicIndexRange(int32_t AVerseBufferIndex, const TQvRange &ARange) const
{
    // The mirror case compares with the range's first index: a verse whose last note is 3 is
    // before 4..9, one that ends on 4 is not.
    return ARange.IsNonEmpty() && Lyric_VerseIsBeforeBasicIndex(AVerseBufferIndex, ARange.StartIndex);
}

bool TVyx4SimpleBuffer::Lyric_VerseIntersectsWithBasicIndexRange(int32_t AVerseBufferIndex,
                                                                 const TQvRange &ARange) const
{
    const TQvRange r = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    // Unlike its neighbours this asks for a range that lies within the voice, so a range running
    // past the end of the score gives false even where it overlaps the verse.
    return Basic_CheckIndex(ARange) && r.IsNonEmpty() && r.IntersectsWith(ARange);
}

// The attach part of Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex for a free range of basic
// indexes instead of a line; the same clipping to places with a symbol applies.
TQvRange TVyx4SimpleBuffer::_Lyric_GetAttachIndexRangeFromBasicIndexRange(int32_t AVerseBufferIndex,
                                                                         const TQvRange &ABasicIndexRange) const
{
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    if (!Lyric_CheckVerseInfo(verse) || verse->AttachIndexRange.IsInvalidOrEmpty() || !ABasicIndexRange.IsNonEmpty())
        return TQvRange::Invalid();
    // The verse's notes ascend: its lyrics in the range are one run found by two searches.
    const int32_t count = std::min(verse->AttachIndexRange.Length, int32_t(verse->LyricsArray.size()));
    // The end is exclusive and searched from the index after the range, so a lyric on the range's
    // last index is kept. When both searches meet, no lyric of the verse lies in the range.
    const int32_t first = Lyric_FirstVersePosAtOrAfter(*verse, ABasicIndexRange.StartIndex);
    const int32_t end = std::min(Lyric_FirstVersePosAtOrAfter(*verse, ABasicIndexRange.GetEndIndex() + 1), count);
    if (first >= end)
        return TQvRange::Invalid();
    return TQvRange::Create2(verse->AttachIndexRange.StartIndex + first, verse->AttachIndexRange.StartIndex + end - 1);
}

// ---------------------------------------------------------------------------------
// Note counting for lyric steps

int32_t TVyx4SimpleBuffer::Lyrics_GetSkipNoteCount(int32_t ANote_From, int32_t ANote_To) const
{
    // A backward step gets its own value, -2, which cannot be taken for a count of skipped notes.
    if (ANote_To < ANote_From)
        return -2;
    // Counts the notes from ANote_From to ANote_To inclusive and takes off the two ends. With
    // notes on 2, 4, 5 and 9, the step from 2 to 9 gives 3 - (-1) - 2 = 2, the notes 4 and 5; from
    // 2 to 4 it gives 0, and from a note to itself -1. For ANote_From = 0 the lookup of -1 yields
    // -1, which fits as "no note before".
    return Lyrics_GetNoteIndex(ANote_To) - Lyrics_GetNoteIndex(ANote_From - 1) - 2;
}

// Describes the step between two notes as barlines crossed and notes counted, the pair that
// GetBasicIndexFromHorzLocation resolves for hltRelLocate_BarlineAndNote. The two must keep the
// same counting, or lyrics would land on other notes.
bool TVyx4SimpleBuffer::Lyrics_GetRightLocation(int32_t AFrom, int32_t ATo, int32_t &ANoteCount,
                                                int32_t &ABarlineCount) const
{
    ANoteCount = -1;
    ABarlineCount = -1;
    // ATo has to lie strictly to the right. Both counts stay at -1 on failure.
    if (!Basic_IsNote(AFrom) || !Basic_IsNote(ATo) || AFrom >= ATo)
        return false;
    const int32_t mFrom = GetMeasureIndexFromBasicIndex(AFrom);
    const int32_t mTo = GetMeasureIndexFromBasicIndex(ATo);
    if (mFrom < 0 || mTo < 0)
        return false;
    ABarlineCount = mTo - mFrom;
    const int32_t k = Basic_GetNoteIndexAtMeasure(ATo);
    // After a barline the count starts anew at the target measure: from measure 3 to the third
    // note of measure 5 gives 2 barlines and 2 notes. Within one measure it is the notes strictly
    // between: from note 1 to note 4, counted from 0, gives 4 - 1 - 1 = 2.
    ANoteCount = ABarlineCount > 0 ? k : k - Basic_GetNoteIndexAtMeasure(AFrom) - 1;
    return true;
}

// ---------------------------------------------------------------------------------
// Verse texts

void TVyx4SimpleBuffer::Lyric_MakeVerseParseInfo(const TrecVyx4LyricVerseInfo &ALyricVerseInfo,
                                                 TrecVyx4ABCParseInfo_Lyrics_Verse &AVerse) const
{
    // Made invalid first, so text that is empty after trimming leaves a verse that callers can
    // recognise as none.
    AVerse.SetToInvalid();
    const QString text = ABC_TrimLines(ALyricVerseInfo.ABCText_Lyrics);
    if (text.isEmpty())
        return;
    // This range and the text ranges of the items refer to the trimmed text, not to
    // ALyricVerseInfo.ABCText_Lyrics as passed in.
    const TQvRange all = TQvRange::Create(0, int32_t(text.size()));
    TrecVyx4LyricVersePrefix_WithParseInfo prefix;
    prefix.SetToDefaultForLyrics(all);
    prefix.Value.Initialize(ALyricVerseInfo.VertInfo, ALyricVerseInfo.HorzLocation, TrecVyx4LyricExtraData());
    AVerse.Initialize(prefix, {}, TQvRange::Invalid());
    // Without automatic location the whole text goes to the verse's own reader, and the steps
    // between lyrics are not recomputed here.
    if (!ALyricVerseInfo.bAutoRightLocate) {
        AVerse.AppendToLyricsArray(text, all);
        return;
    }
    const int32_t last = all.GetEndIndex();
    for (int32_t p = 0; p <= last;) {
        TrecVyx4ABCParseInfo_Lyric item;
        int32_t end = -1;
        // An end before p would leave the loop standing on the same character, so it stops the
        // reading just as a failed parse does; the words read so far are kept.
        if (!ABC_ParsePureLyric(text, TQvRange::Create2(p, last), item.Text, end) || end < p)
            break;
        // Moved on before the "/" test, since the continue there would otherwise read the same
        // character again without end.
        p = end + 1;
        // A lone "/" makes no item; the steps are worked out afresh below, so the words around it
        // simply follow one another.
        if (item.Text.Data.Text == QStringLiteral("/"))
            continue;
        item.Header.aType = pitLyric;
        item.Header.ABCTextRange = item.Text.Header.ABCTextRange;
        // Invalid until Lyrics_ReformatLyricsVerse finds a next place. Words beyond the last
        // usable note keep this state.
        item.RightLocation.SetToInvalid();
        AVerse.AddItem(std::move(item));
    }
    // Has to follow the loop, because the steps depend on the finished list of words. The last
    // argument keeps the steps in plain note counts, without barlines.
    Lyrics_ReformatLyricsVerse(AVerse, true, false);
}

// Walks the voice alongside the words: a is the note of the current item, and the item stores the
// step from a to the place of the next one. It changes nothing when automatic location is off or
// when the verse's start cannot be resolved.
void TVyx4SimpleBuffer::Lyrics_ReformatLyricsVerse(TrecVyx4ABCParseInfo_Lyrics_Verse &AVerse, bool bAutoRightLocate,
                                                   bool bUseBarlineCountToSkip) const
{
    if (!bAutoRightLocate)
        return;
    int32_t a = GetBasicIndexFromHorzLocation(AVerse.VersePrefix.Value.HorzLocation, 0);
    if (a < 0)
        return;
    for (TrecVyx4ABCParseInfo_Lyric &item : AVerse.LyricsArray) {
        int32_t skipped = 0;
        const int32_t to = FindNextLyricPos(a, true, skipped);
        // With no further place the walk ends, and this item and those after it keep the
        // RightLocation they came with.
        if (to < 0)
            break;
        // The plain note count is written first and stays in force when the barline form is not
        // wanted or cannot be made, so the item is never left half filled.
        item.RightLocation.BarlinesCount = 0;
        item.RightLocation.NotesCount = skipped;
        int32_t notes = 0, barlines = 0;
        if (bUseBarlineCountToSkip && Lyrics_GetRightLocation(a, to, notes, barlines)) {
            item.RightLocation.BarlinesCount = barlines;
            item.RightLocation.NotesCount = notes;
        }
        // The place found becomes the start of the next step; otherwise each step would be
        // measured from the verse's first note.
        a = to;
    }
}

// Rewrites a verse text by reading it into a temporary verse, which assigns the steps, and writing
// that verse out again. The model's own verses are not touched.
void TVyx4SimpleBuffer::Lyric_GetABCTextOfVerse_AutoRightLocation(const QString &AOldABCTextOfVerse,
                                                                  const TrecVyx4HorzLocation &AHorzLocation,
                                                                  QString &AText, bool bNoReturn) const
{
    TrecVyx4LyricVerseInfo info;
    info.SetToDefault();
    // Set regardless of how the caller's verse is marked, since the recomputed steps are the point
    // of this round trip.
    info.bAutoRightLocate = true;
    info.HorzLocation = AHorzLocation;
    info.ABCText_Lyrics = AOldABCTextOfVerse;
    TrecVyx4ABCParseInfo_Lyrics_Verse verse;
    Lyric_MakeVerseParseInfo(info, verse);
    // Filled because the writer asks for it; the ranges are not used here.
    std::vector<TQvRange> ranges;
    verse.ToABCText_Lyrics(ranges, AText);
    if (bNoReturn)
        AText = ABC_LineBreaksToSpaces(AText);
}

void TVyx4SimpleBuffer::Lyric_GetABCTextOfVerse(const TrecVyx4LyricVerseInfo &ALyricVerseInfo, bool bNoReturn,
                                                QString &AText) const
{
    if (ALyricVerseInfo.bAutoRightLocate) {
        Lyric_GetABCTextOfVerse_AutoRightLocation(ALyricVerseInfo.ABCText_Lyrics, ALyricVerseInfo.HorzLocation, AText,
                                                  bNoReturn);
        return;
    }
    // A verse with fixed locations keeps its text as written, without trimming or rereading, so
    // the steps in it stay as they are.
    AText = ALyricVerseInfo.ABCText_Lyrics;
    if (bNoReturn)
        AText = ABC_LineBreaksToSpaces(AText);
}

void TVyx4SimpleBuffer::LyricVersePreview_GetABCText_FromBasicIndex(int32_t AFrom, bool bTwoLines,
                                                                    QString &AText) const
{
    AText.clear();
    if (!Basic_CheckIndex(AFrom))
        return;
    const int32_t line = GetLineIndexFromBasicIndex(AFrom);
    // Without a line for AFrom the preview runs to the end of the voice. With AFrom = 12 on a line
    // ending at 20 and a next non-empty line ending at 33, it covers 12..20, or 12..33 when two
    // lines are asked for and neither belongs to a system of several parts.
    int32_t last = line >= 0 ? Line_GetLastBasicIndex(line) : Basic_GetCount() - 1;
    if (bTwoLines && line >= 0) {
        // Two lines of different systems of several parts would join parts that are not
        // one melody: the preview then keeps to the first line.
        const int32_t next = Line_FindNextNonEmptyLine(line, false);
        if (next > line && !System_IsMultiParts_FromLineIndex(line) && !System_IsMultiParts_FromLineIndex(next))
            last = Line_GetLastBasicIndex(next);
    }
    if (last < AFrom)
        return;
    // Line by line when the score is laid out in lines; a model without lines has one run.
    GetABCTextFromBasicIndexRange(TQvRange::Create2(AFrom, last), line >= 0, false, AText);
}

void TVyx4SimpleBuffer::LyricVersePreview_GetABCText_FromHorzLocation(const TrecVyx4HorzLocation &AFrom,
                                                                      bool bTwoLines, QString &AText,
                                                                      int32_t &AInitBeatPos_8thCount_FullBeat,
                                                                      TrecVyx4Meter &AInitMeter_FullBeat,
                                                                      int32_t &ANoteOffset_FullBeat) const
{
    // The outputs are reset before the location is resolved, so a location that names no place
    // gives an empty text with zero offsets.
    AText.clear();
    AInitBeatPos_8thCount_FullBeat = 0;
    AInitMeter_FullBeat = TrecVyx4Meter();
    ANoteOffset_FullBeat = 0;
    const int32_t basic = GetBasicIndexFromHorzLocation(AFrom, 0);
    if (basic < 0)
        return;
    // The preview may have to start at another note than the one asked for. The offset, beat
    // position and meter returned belong to that start, so the caller needs them together with the
    // text. Should no start be found, the index check in the next call leaves the text empty.
    const int32_t from = FindFullBeatNote_ForAttachBranchPreview(basic, ANoteOffset_FullBeat,
                                                                 AInitBeatPos_8thCount_FullBeat, AInitMeter_FullBeat);
    LyricVersePreview_GetABCText_FromBasicIndex(from, bTwoLines, AText);
}

// ---------------------------------------------------------------------------------
// A lyric's item, a verse's words, and where a new verse starts

bool TVyx4SimpleBuffer::Lyric_GetParseInfoFromAttachIndex(int32_t ALyric, TrecVyx4ABCParseInfo_Lyric &AItem) const
{
    const TrecVyx4ABCParseInfo_Lyric *item = Lyric_GetParseInfoPtrFromAttachIndex(ALyric);
    if (!item) {
        AItem.SetToInvalid();
        return false;
    }
    // A copy, unlike the pointer from Lyric_GetParseInfoPtrFromAttachIndex, so the caller may
    // change it without touching the verse.
    AItem = *item;
    return true;
}

// Joins the words from LyricsArray rather than from the attach symbols, so words that found no
// note are part of the text too.
void TVyx4SimpleBuffer::Lyric_GetLyricText_FromVerseIndex(int32_t AVerseBufferIndex, QString &AText) const
{
    AText.clear();
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    if (!verse)
        return;
    // A Western word keeps a space after it so that the next one stays apart.
    for (const TrecVyx4ABCParseInfo_Lyric &item : verse->LyricsArray)
        AText += item.Text.Data.ExtractLyric(true);
}

void TVyx4SimpleBuffer::Lyric_GetLyricText_FromLyric(int32_t ALyric, QString &AText) const
{
    Lyric_GetLyricText_FromVerseIndex(Lyric_GetVerseBufferIndexFromAttachIndex(ALyric), AText);
}

int32_t TVyx4SimpleBuffer::Lyric_GetBasicIndexForAddNewVerse() const
{
    // A highlight decides alone: if it is not on a note the answer is -1, and the caret is not
    // asked. The order highlight, selection, caret matters here.
    if (!InternalStatus.Highlight.IsEmpty())
        return Highlight_IsNote() ? Highlight_GetBasicIndex() : -1;
    if (!Selection_IsEmpty())
        return -1;
    // With neither highlight nor selection, the search starts at the caret and stays on its line,
    // so a new verse does not start on a later line unnoticed.
    return Basic_FindNextNote_AtSameLine(GetCaretEditPos());
}

bool TVyx4SimpleBuffer::Lyric_IsNoteFree(int32_t ABasicIndex) const
{
    // Free means outside the span of each verse, not merely without a word: between lyrics on 4
    // and 7 a note on 5 is not free.
    return Lyric_GetVerseCount_IncludeBasicIndex(ABasicIndex) == 0;
}

bool TVyx4SimpleBuffer::Lyric_IsNoteFreeOrVerseStart(int32_t ABasicIndex) const
{
    // A note where a verse already starts is accepted although it is covered, so another verse can
    // be set to the same start. A note in the middle of one verse passes as well if a different
    // verse starts on it.
    return Lyric_IsNoteFree(ABasicIndex) || Lyric_GetVerseCountFromStartNote(ABasicIndex) > 0;
}

int32_t TVyx4SimpleBuffer::GetLyricVerseCountFromMeasureRange(const TQvRange &AMeasureRange) const
{
    if (!AMeasureRange.IsNonEmpty())
        return 0;
    // Inherits the counting of verse numbers, not records, and considers just the verses that
    // start in these measures.
    return GetLyricVerseCountFromBasicIndexRange(MeasureRange_GetBasicIndexRange(AMeasureRange));
}

// ---------------------------------------------------------------------------------
// Text ranges in the score text

TQvRange TVyx4SimpleBuffer::Lyric_GetABCTextRange_All(int32_t ALyric) const
{
    return Attach_IsLyric(ALyric) ? GetABCTextRangeFromAttachIndex(ALyric, TGPPointF(0, 0)) : TQvRange::Invalid();
}

TQvRange TVyx4SimpleBuffer::Lyric_GetABCTextRange_Text(int32_t ALyric) const
{
    const TrecVyx4ABCParseInfo_Lyric *item = Lyric_GetParseInfoPtrFromAttachIndex(ALyric);
    // The range of the word's own text, taken from item->Text rather than from the item's header.
    return item ? item->Text.Header.ABCTextRange : TQvRange::Invalid();
}

TQvRange TVyx4SimpleBuffer::Lyric_GetABCTextRange_VerseIndex(int32_t AVerseBufferIndex) const
{
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    if (!verse)
        return TQvRange::Invalid();
    // A verse begun by a prefix line before the sections goes on in the words section, so
    // its text can reach over whole sections between. Rewritten or deleted as one range it
    // would take their text along: such a verse is no range to edit.
    if (const TVyx4ABCBuffer *b = GetABCBuffer()) {
        // The lyrics section is absent from this list because a verse may lie there; touching one
        // of the listed sections is what rules the range out.
        const TQvRange others[] = {b->Section_Options.ABCTextRange_All, b->Section_Fonts.ABCTextRange_All,
                                   b->Section_Title.ABCTextRange_All,   b->Section_Voice.ABCTextRange_All,
                                   b->Section_Attachments.ABCTextRange_All, b->Section_Page.ABCTextRange_All};
        for (const TQvRange &other : others)
            if (other.IsNonEmpty() && verse->ABCTextRange.IntersectsWith(other))
                return TQvRange::Invalid();
    }
    return verse->ABCTextRange;
}

TQvRange TVyx4SimpleBuffer::Lyric_GetABCTextRange_VersePrefix(const TrecVyx4ABCParseInfo_Lyrics_Verse &AVerse)
{
    // Works on the verse handed in, so it also serves one that is not in the verse buffer.
    return AVerse.IsValid() ? AVerse.VersePrefix.Header.ABCTextRange : TQvRange::Invalid();
}

// ---------------------------------------------------------------------------------
// Choosing a lyric

bool TVyx4SimpleBuffer::_SelectLyricToEdit2(int32_t AFrom, TVyx4MoveDirection ADirection,
                                            int32_t &ANewHighlightPos) const
{
    // Stays -1 on each path that returns false, so a caller cannot pick up a stale target.
    ANewHighlightPos = -1;
    const int32_t v = Lyric_GetVerseBufferIndexFromAttachIndex(AFrom);
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
    const TQvRange attach = Lyric_GetAttachIndexRangeFromVerseBufferIndex(v);
    // The lyric must lie in a sound verse with placed notes, because the cases below step by
    // attach index and count on its neighbours within attach belonging to the same verse.
    if (!Lyric_CheckVerseInfo(verse) || !attach.IsNonEmpty() || !attach.Include(AFrom) ||
        !Lyric_GetBasicIndexRangeFromVerseBufferIndex(v).IsNonEmpty())
        return false;
    const int32_t first = attach.StartIndex, last = attach.GetEndIndex();
    switch (ADirection) {
    case mdLeft:
        // Left and right stop at the ends of the verse instead of passing into a neighbouring one,
        // whose symbols may be adjacent in the attach buffer.
        if (AFrom <= first)
            return false;
        ANewHighlightPos = AFrom - 1;
        return true;
    case mdRight:
        if (AFrom >= last)
            return false;
        ANewHighlightPos = AFrom + 1;
        return true;
    case mdUp:
    // Up and down leave the verse, so they go by position on the page rather than by index.
    case mdDown: return _SelectLyricToEdit(AFrom, ADirection, ANewHighlightPos);
    case mdLineStart:
    case mdLineEnd: {
        // The call fills three ranges, but just the attach part is needed. If the verse's lyrics
        // 43..46 stand on the line of AFrom, line start goes to 43 and line end to 46.
        TQvRange basic, onLine, places;
        const int32_t line = GetLineIndexFromBasicIndex(Attach_GetBasicIndex(AFrom));
        if (line < 0 || !Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(v, line, basic, onLine, places))
            return false;
        ANewHighlightPos = ADirection == mdLineStart ? onLine.StartIndex : onLine.GetEndIndex();
        return true;
    }
    // Document start and end mean the first and last lyric of this verse, not of the score.
    case mdDocStart: ANewHighlightPos = first; return true;
    case mdDocEnd: ANewHighlightPos = last; return true;
    default: return false;
    }
}

bool TVyx4SimpleBuffer::_SelectLyricToEdit(int32_t AFrom, TVyx4MoveDirection ADirection,
                                           int32_t &ANewHighlightPos) const
{
    ANewHighlightPos = -1;
    const int32_t page = Attach_IsLyric(AFrom) ? Attach_GetPageIndex(AFrom) : -1;
    // The other directions are turned away here, which is what lets the default branches of the
    // two switches below stand for mdDown.
    if (page < 0 || (ADirection != mdLeft && ADirection != mdRight && ADirection != mdUp && ADirection != mdDown))
        return false;
    const TGPPointF p0 = AttachBuffer[size_t(AFrom)]->Pos();
    // Coordinates are floats, so lyrics of one row are matched within this tolerance, and a move
    // must exceed it to count as one.
    constexpr float tol = 0.01f;
    // The candidates in attach order, so that of equal keys the lower index wins.
    struct TCandidate
    {
        int32_t Index;
        float X, Y;
    };
    std::vector<TCandidate> found;
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        // Positions are those of each symbol's own page, so lyrics on different pages cannot be
        // compared by X and Y.
        if (a == AFrom || !Attach_IsLyric(a) || Attach_GetPageIndex(a) != page)
            continue;
        const TGPPointF p = AttachBuffer[size_t(a)]->Pos();
        bool bTake = false;
        switch (ADirection) {
        // Sideways moves stay in the row: Y must agree within tol and X must differ by more than
        // tol.
        case mdLeft: bTake = std::fabs(p.Y - p0.Y) < tol && p.X < p0.X - tol; break;
        case mdRight: bTake = std::fabs(p.Y - p0.Y) < tol && p.X > p0.X + tol; break;
        // Y grows downwards, so up means a smaller Y. X may differ by less than 10, since words in
        // neighbouring rows are seldom centred exactly alike.
        case mdUp: bTake = std::fabs(p.X - p0.X) < 10.0f && p.Y < p0.Y - tol; break;
        default: bTake = std::fabs(p.X - p0.X) < 10.0f && p.Y > p0.Y + tol; break;
        }
        if (bTake)
            found.push_back({a, p.X, p.Y});
    }
    // Needed before the calls of front() below, which require at least one candidate.
    if (found.empty())
        return false;
    // The nearest first in the direction of the move.
    const auto key = [ADirection, p0](const TCandidate &c) {
        // The distance along the move, positive for each candidate because the filter above took
        // just those on the right side.
        switch (ADirection) {
        case mdLeft: return p0.X - c.X;
        case mdRight: return c.X - p0.X;
        case mdUp: return p0.Y - c.Y;
        default: return c.Y - p0.Y;
        }
    };
    // The stable sort keeps attach order between candidates at the same distance.
    std::stable_sort(found.begin(), found.end(),
                     [&key](const TCandidate &a, const TCandidate &b) { return key(a) < key(b); });
    if (ADirection == mdLeft || ADirection == mdRight) {
        ANewHighlightPos = found.front().Index;
        return true;
    }
    // Up and down: of the nearest row, the lyric closest to the side.
    const float row = found.front().Y;
    const TCandidate *best = nullptr;
    // Moving down from (100, 50) with candidates (107, 60), (97, 60) and (101, 70), the nearest
    // row is 60, and 97 wins with a distance of 3 against 7. The lyric at 101 is closer in X but
    // stands in a farther row. On equal distance the lower index is chosen explicitly, since small
    // differences of Y within a row can put the sorted list in another order.
    for (const TCandidate &c : found)
        if (std::fabs(c.Y - row) < tol && (!best || std::fabs(c.X - p0.X) < std::fabs(best->X - p0.X) ||
                                           (std::fabs(c.X - p0.X) == std::fabs(best->X - p0.X) && c.Index < best->Index)))
            best = &c;
    // best is set by now: the front candidate defines the row and so passes the row test itself.
    ANewHighlightPos = best->Index;
    return true;
}
