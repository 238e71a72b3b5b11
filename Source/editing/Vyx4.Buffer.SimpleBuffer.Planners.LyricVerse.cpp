// The verse-wide lyric planners: merging the verses of one verse number that follow each
// other in a song section into one verse line, and stepping the highlight from lyric to
// lyric.
//
// Only a run of plain verses merges: a verse that stands for several verse numbers or
// sits at a vertical place of its own would change rows once joined to its neighbour,
// and a verse in a system of several parts belongs to one part's row, which a range
// over more than one line cannot join across.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.LyricVerse.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Lyrics.h"

#include <algorithm>
#include <cmath>

bool CanMergeAllVerses_Range(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                             const TQvRange &VerseStartBasicIndexRange)
{
    TextReplaceItems.clear();
    if (!VerseStartBasicIndexRange.IsNonEmpty() || !AModel.Basic_CheckIndex(VerseStartBasicIndexRange.StartIndex) ||
        !AModel.Basic_CheckIndex(VerseStartBasicIndexRange.GetEndIndex()))
        return false;
    return CanMergeAllVerses(AModel, TextReplaceItems, VerseStartBasicIndexRange);
}

bool CanMergeAllVerses(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                       const TQvRange &VerseStartBasicIndexRange)
{
    TextReplaceItems.clear();
    const TQvRange numbers = AModel.Lyric_GetVerseNumberRange(VerseStartBasicIndexRange);
    if (!numbers.IsNonEmpty())
        return false;
    bool bMerged = false;
    for (int32_t n = numbers.StartIndex; n <= numbers.GetEndIndex(); ++n) {
        TVyx4ABCTextReplaceItems items;
        if (!CanMergeAllVersesWithSameVerseNumber(AModel, n, items, VerseStartBasicIndexRange))
            continue;
        TextReplaceItems.insert(TextReplaceItems.end(), items.begin(), items.end());
        bMerged = true;
    }
    if (!bMerged)
        TextReplaceItems.clear();
    return bMerged;
}

bool CanMergeAllVersesWithSameVerseNumber(const TVyx4SimpleBuffer &AModel, int32_t VerseNumber,
                                          TVyx4ABCTextReplaceItems &TextReplaceItems, const TQvRange &BasicIndexRange)
{
    TextReplaceItems.clear();
    // A negative number would ask the verse query for verses of every number.
    if (VerseNumber < 0 || !BasicIndexRange.IsNonEmpty() || !AModel.Basic_CheckIndex(BasicIndexRange.StartIndex) ||
        !AModel.Basic_CheckIndex(BasicIndexRange.GetEndIndex()))
        return false;
    const bool bOneLine = AModel.Line_IsAtSameLine_FromBasicIndexRange(BasicIndexRange);

    std::vector<int32_t> verses;
    AModel.Lyric_GetVerseArray(BasicIndexRange, VerseNumber, verses);
    std::sort(verses.begin(), verses.end());

    // The leading run of verses that can share one line.
    std::vector<const TrecVyx4ABCParseInfo_Lyrics_Verse *> run;
    for (const int32_t v : verses) {
        const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = AModel.Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
        if (!TVyx4SimpleBuffer::Lyric_CheckVerseInfo(verse) || verse->LyricsArray.empty() ||
            verse->AttachIndexRange.IsInvalidOrEmpty() || !verse->ABCTextRange.IsNonEmpty())
            break;
        const TrecVyx4LyricVersePrefix_VertInfo &vert = verse->VersePrefix.Value.VertInfo;
        if (vert.VerseCount > 1 || vert.RealVertLocationNotSameWithVerseNumber())
            break;
        if (!bOneLine && AModel.System_IsMultiParts_FromBasicIndex(verse->FromBasicIndex))
            break;
        run.push_back(verse);
    }
    if (run.size() < 2)
        return false;

    TrecVyx4ABCParseInfo_Lyrics_Verse merged = *run.front();
    // Each join starts from the note of the last lyric placed so far.
    int32_t last = AModel.Attach_GetBasicIndex(merged.AttachIndexRange.GetEndIndex());
    size_t joined = 1;
    for (size_t k = 1; k < run.size(); ++k) {
        const size_t before = merged.LyricsArray.size();
        _MergeVerse(AModel, merged, *run[k], last);
        if (merged.LyricsArray.size() == before)
            break; // a verse that does not start after the lyrics so far ends the run
        ++joined;
    }
    if (joined < 2)
        return false;

    TrecVyx4ABCTextReplaceItem first;
    first.TextRange = run.front()->ABCTextRange;
    first.NewText = merged.ToABCText();
    TextReplaceItems.push_back(first);
    for (size_t k = 1; k < joined; ++k) {
        TrecVyx4ABCTextReplaceItem item;
        item.InitializeForDelete(run[k]->ABCTextRange);
        TextReplaceItems.push_back(item);
    }
    return true;
}

bool CanSelectLyricToEdit_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4MoveDirection ADirection,
                                    TrecVyx4Highlight &NewHighlight)
{
    if (!AModel.Highlight_IsLyric())
        return false;
    int32_t next = -1;
    if (!AModel._SelectLyricToEdit2(AModel.Highlight_GetAttachIndex(), ADirection, next) ||
        !AModel.Attach_IsLyric(next))
        return false;
    NewHighlight.InitializeToAttach(next);
    return true;
}
