// The lyric planners: adding, rewriting, splitting, merging, moving and deleting verses
// and lyrics in the ".Words" section, and the verses' follow-ups of inserting and
// deleting basic symbols, so lyrics stay on their notes or flow onto the neighbouring
// ones as the lyric lock mode asks.
//
// A verse starts where its prefix's location says and every further lyric is placed by
// the step (barlines and notes to skip) written after the lyric before it. To keep a
// lyric on its note across an edit, the step that spans the edit is written again as a
// plain count of notes worked out from the notes themselves: a step counted in barlines
// would otherwise land elsewhere once a barline or a note before the barline changes.
// A verse start is written as the ordinal of its note in the score for the same reason
// (a start relative to the verse before would follow that verse's flow).
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Lyrics.h"

#include "core/Vyx4.Basic.Common.Positions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <limits>

namespace {

// The places of a verse that made a lyric symbol (a verse stops at its song's end).
int32_t PlannersLyrics_PlacedCount(const TrecVyx4ABCParseInfo_Lyrics_Verse &AVerse)
{
    // A range that is invalid or empty counts as no lyric at all, so the planners that test a
    // position against this count refuse each position of such a verse.
    if (AVerse.AttachIndexRange.IsInvalidOrEmpty())
        return 0;
    // The smaller count is the one that can index both sides. With 8 words in LyricsArray and 5
    // attach symbols the answer is 5, and a position p below it has its word at LyricsArray[p] and
    // its symbol at AttachIndexRange.StartIndex + p. The split, delete and range planners lean on
    // that pairing.
    return std::min(AVerse.AttachIndexRange.Length, int32_t(AVerse.LyricsArray.size()));
}

// Reads the present text, to compare it with what a planner would write; without an ABC buffer it
// gives an empty string instead of dereferencing null.
QString PlannersLyrics_Text(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange)
{
    return AModel.GetABCBuffer() ? AModel.GetABCBuffer()->GetABCTextFromRange(ARange) : QString();
}

// The verse's prefix text with the vertical information and the location given.
QString PlannersLyrics_PrefixText(const TrecVyx4ABCParseInfo_Lyrics_Verse &AVerse,
                                  const TrecVyx4LyricVersePrefix_VertInfo &AVertInfo,
                                  const TrecVyx4HorzLocation &ALocation)
{
    // Works on a copy of the stored prefix, so its remaining fields, such as ExtraInfo, pass into
    // the new text unchanged and the model's verse is left alone.
    TrecVyx4LyricVersePrefix prefix = AVerse.VersePrefix.Value;
    prefix.VertInfo = AVertInfo;
    prefix.HorzLocation = ALocation;
    return prefix.ToABCText(true);
}

// The item that writes a new prefix text for the verse: over the old prefix, or for the
// verse that opens the section without one, as a line of its own before its words.
// False when the verse has no place for a prefix.
bool PlannersLyrics_PrefixItem(const TrecVyx4ABCParseInfo_Lyrics_Verse &AVerse, const QString &AText,
                               TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    const TQvRange range = TVyx4SimpleBuffer::Lyric_GetABCTextRange_VersePrefix(AVerse);
    if (!range.IsValid())
        return false;
    // An empty range marks the spot of a missing prefix, and there the break has to be supplied to
    // keep the words on a line below it. An existing prefix is replaced over its own range, so
    // what follows it stays and no break is added.
    if (range.Length == 0)
        AItem.InitializeForInsert(range.StartIndex, AText + u'\r');
    else
        AItem.Initialize(range, AText);
    return true;
}

// The verse's line with a new prefix written over the old one; no item when the text
// stays as it is.
bool PlannersLyrics_RewritePrefix(const TVyx4SimpleBuffer &AModel, const TrecVyx4ABCParseInfo_Lyrics_Verse &AVerse,
                                  const TrecVyx4LyricVersePrefix_VertInfo &AVertInfo,
                                  const TrecVyx4HorzLocation &ALocation, TrecVyx4ABCTextReplaceItem &AItem)
{
    // The return value and the item answer different questions. False means that the location is
    // invalid or the verse has no place for a prefix; true with an invalid item means that the
    // text already says this.
    AItem.SetToInvalid();
    if (!ALocation.IsValid())
        return false;
    const QString text = PlannersLyrics_PrefixText(AVerse, AVertInfo, ALocation);
    if (!PlannersLyrics_PrefixItem(AVerse, text, AItem))
        return false;
    if (PlannersLyrics_Text(AModel, AItem.TextRange) == text)
        AItem.SetToInvalid();
    return true;
}

// A note's ordinal in the score as a verse start.
TrecVyx4HorzLocation PlannersLyrics_NoteLocation(int64_t ANoteOrdinal)
{
    TrecVyx4HorzLocation loc;
    loc.SetToInvalid();
    // The ordinal comes in as 64 bits because the follow-ups add an offset to it first. Ordinal 1
    // with offset -3 gives -2, and a sum above the int32_t maximum keeps its true value; both
    // leave the location invalid, which makes PlannersLyrics_RewritePrefix refuse instead of
    // writing a wrapped number.
    if (ANoteOrdinal >= 0 && ANoteOrdinal <= std::numeric_limits<int32_t>::max())
        loc.InitializeToNoteIndex(int32_t(ANoteOrdinal));
    return loc;
}

// The item's step written as ASkip notes when it says anything else.
void PlannersLyrics_AddStep(const TVyx4SimpleBuffer &AModel, const TrecVyx4ABCParseInfo_Lyric &AItem, int64_t ASkip,
                            TVyx4ABCTextReplaceItems &AItems)
{
    // A skip below zero would put the next lyric on this one's note or before it, so the old step
    // is left as it is and no item is added.
    if (ASkip < 0 || ASkip > std::numeric_limits<int32_t>::max())
        return;
    // A lyric without step text counts as skipping nothing, whatever its parsed fields hold.
    const bool bHasStep = AItem.RightLocation.Header.ABCTextRange.IsNonEmpty();
    const int32_t barlines = bHasStep ? AItem.RightLocation.BarlinesCount : 0;
    const int32_t notes = bHasStep ? AItem.RightLocation.NotesCount : 0;
    // Only a pure note count can match: a step of 1 barline and 0 notes is written again even for
    // a skip of 0, because its barline part has to go.
    if (barlines == 0 && notes == ASkip)
        return;
    TrecVyx4HorzLocation step;
    step.InitializeToSkipNoteCount(int32_t(ASkip));
    TrecVyx4ABCTextReplaceItem item;
    if (Lyrics_CanChangeLyricRightLocation(AModel, AItem, step, item))
        ABC_TextReplaceItems_Add(AItems, item);
}

// Deletes by the item's own Header range, not by Text.Header, which belongs to the word alone. An
// item with no text adds nothing.
void PlannersLyrics_AddDeleteLyricItem(const TrecVyx4ABCParseInfo_Lyric &AItem, TVyx4ABCTextReplaceItems &AItems)
{
    if (AItem.Header.ABCTextRange.IsInvalidOrEmpty())
        return;
    TrecVyx4ABCTextReplaceItem item;
    item.InitializeForDelete(AItem.Header.ABCTextRange);
    ABC_TextReplaceItems_Add(AItems, item);
}

// A verse split before its item at APos: a line break, the prefix given and a blank go
// in before the item's word.
bool PlannersLyrics_SplitBefore(const TVyx4SimpleBuffer &AModel, const TrecVyx4ABCParseInfo_Lyrics_Verse &AVerse,
                                int32_t APos, const TrecVyx4LyricVersePrefix_VertInfo &AVertInfo,
                                TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    // Position 0 is refused because nothing would stay in front of the break, and a position past
    // the placed lyrics has no symbol to read a note from.
    if (APos <= 0 || APos >= PlannersLyrics_PlacedCount(AVerse))
        return false;
    // The second part gets an absolute start, taken from the note its first lyric stands on now,
    // so it does not depend on the step that stays written at the end of the first part.
    const int32_t note = AModel.Attach_GetBasicIndex(AVerse.AttachIndexRange.StartIndex + APos);
    const TrecVyx4HorzLocation loc = AModel.GetAbsHorzLocationFromBasicIndex_BarlineAndNote(note);
    const TQvRange word = AVerse.LyricsArray[size_t(APos)].Header.ABCTextRange;
    if (!loc.IsValid() || !word.IsValid())
        return false;
    AItem.InitializeForInsert(word.StartIndex,
                              QStringLiteral("\r") + PlannersLyrics_PrefixText(AVerse, AVertInfo, loc) + u' ');
    return true;
}

// The mode is view state, not part of the model, so the same score can yield different plans as
// the setting changes. llmNo switches the follow-ups at the end of the file off, llmYes holds
// lyrics on their notes, and llmAuto lets the lyrics of a verse around the edit flow, save for one
// case on insertion.
TVyx4LyricLockMode PlannersLyrics_LockMode() { return ViewStatus().LyricLockMode; }

} // namespace

// ---------------------------------------------------------------------------------
// Verses

bool CanAddLyricsVerse(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, const TrecVyx4LyricVerseInfo &AInfo,
                       TrecVyx4ABCTextReplaceItem &AItem, bool bUseBarlineCountToSkip)
{
    (void)ABasicIndex; // the value carries the start
    (void)bUseBarlineCountToSkip;
    AItem.SetToInvalid();
    if (!AModel.ABCBuffer())
        return false;
    TrecVyx4ABCParseInfo_Lyrics_Verse verse;
    AModel.Lyric_MakeVerseParseInfo(AInfo, verse);
    // A verse without content is refused here, whereas CanEditLyricVerse_Change asks only for a
    // valid one.
    if (!verse.IsValid() || verse.IsEmpty())
        return false;
    // The dialog's look of the verse (font, scale, room) goes with it.
    verse.VersePrefix.Value.ExtraInfo = AInfo.ExtraData;
    // The ABC buffer settles where the new verse goes; an invalid item from it is passed on as
    // false.
    AItem = AModel.ABCBuffer()->SectionLyrics_AppendLyricsVerse(verse.ToABCText());
    return !AItem.IsInvalid();
}

// Routes a request by edit type: setAdd builds a verse from AInfo, setChange rewrites the one at
// AVerseBufferIndex from AInfo, and setRemove needs the index alone. The caret and the highlight
// form both end here once their own preconditions hold. Another edit type gives false with an
// invalid item.
bool CanEditLyricVerse(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t ABasicIndex,
                       TrecVyx4ABCTextReplaceItem &AItem, const TrecVyx4LyricVerseInfo &AInfo,
                       int32_t AVerseBufferIndex)
{
    AItem.SetToInvalid();
    switch (AEditType) {
    case setAdd: return CanAddLyricsVerse(AModel, ABasicIndex, AInfo, AItem, false);
    case setChange: return CanEditLyricVerse_Change(AModel, AVerseBufferIndex, AInfo, AItem);
    case setRemove: return CanDeleteLyricsVerse(AModel, AVerseBufferIndex, AItem);
    default: return false;
    }
}

// The caret form needs an empty selection. Adding asks the model for a place first, and a negative
// answer refuses the edit; for a change or a removal basic stays -1, which those branches of
// CanEditLyricVerse do not read.
bool CanEditLyricVerse_Caret(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t AVerseBufferIndex,
                             TrecVyx4ABCTextReplaceItem &AItem, const TrecVyx4LyricVerseInfo &AInfo)
{
    AItem.SetToInvalid();
    if (!AModel.Selection_IsEmpty())
        return false;
    int32_t basic = -1;
    if (AEditType == setAdd) {
        basic = AModel.Lyric_GetBasicIndexForAddNewVerse();
        if (basic < 0)
            return false;
    }
    return CanEditLyricVerse(AModel, AEditType, basic, AItem, AInfo, AVerseBufferIndex);
}

// What must be highlighted depends on the edit: a note for adding, a lyric for anything else. The
// highlighted lyric only permits the edit; the verse that is changed or removed is the one at
// AVerseBufferIndex, so the caller has to pass an index that matches the highlight.
bool CanEditLyricVerse_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                 int32_t AVerseBufferIndex, TrecVyx4ABCTextReplaceItem &AItem,
                                 const TrecVyx4LyricVerseInfo &AInfo)
{
    AItem.SetToInvalid();
    if (AEditType == setAdd) {
        if (!AModel.Highlight_IsNote())
            return false;
        return CanEditLyricVerse(AModel, setAdd, AModel.Highlight_GetBasicIndex(), AItem, AInfo, AVerseBufferIndex);
    }
    if (!AModel.Highlight_IsLyric())
        return false;
    return CanEditLyricVerse(AModel, AEditType, -1, AItem, AInfo, AVerseBufferIndex);
}

// Replaces the verse's whole text range with one rebuilt from AInfo instead of patching it, so
// anything of the old line that AInfo leaves out is gone afterwards.
bool CanEditLyricVerse_Change(const TVyx4SimpleBuffer &AModel, int32_t AVerseBufferIndex,
                              const TrecVyx4LyricVerseInfo &AInfo, TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    const TrecVyx4ABCParseInfo_Lyrics_Verse *old =
        AModel.Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    const TQvRange oldRange = AModel.Lyric_GetABCTextRange_VerseIndex(AVerseBufferIndex);
    if (!old || oldRange.IsInvalidOrEmpty())
        return false;
    TrecVyx4ABCParseInfo_Lyrics_Verse verse;
    AModel.Lyric_MakeVerseParseInfo(AInfo, verse);
    if (!verse.IsValid())
        return false;
    verse.VersePrefix.Value.ExtraInfo = AInfo.ExtraData;
    QString text = verse.ToABCText();
    // The line's own break stays, so the verse after it keeps its line.
    const QString oldText = PlannersLyrics_Text(AModel, oldRange);
    if (oldText.endsWith(u'\r') && !text.endsWith(u'\r'))
        text += u'\r';
    AItem.Initialize(oldRange, text);
    return true;
}

// One deletion takes the whole range, so no step or prefix of the verse has to be repaired.
// Lyrics_CanDeleteLyric and the range follow-up turn to it when a verse would lose its last lyric.
bool CanDeleteLyricsVerse(const TVyx4SimpleBuffer &AModel, int32_t AVerseBufferIndex, TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    const TQvRange range = AModel.Lyric_GetABCTextRange_VerseIndex(AVerseBufferIndex);
    if (range.IsInvalidOrEmpty())
        return false;
    AItem.InitializeForDelete(range);
    return true;
}

// ---------------------------------------------------------------------------------
// Single lyrics

bool CanChangePureLyric(const TVyx4SimpleBuffer &AModel, int32_t ALyric, const TrecVyx4SymbolPureLyricData &AData,
                        TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    const TrecVyx4ABCParseInfo_Lyric *item = AModel.Lyric_GetParseInfoPtrFromAttachIndex(ALyric);
    const TQvRange range = AModel.Lyric_GetABCTextRange_Text(ALyric);
    // An empty word would join the next word to the step before it.
    if (!item || range.IsInvalidOrEmpty() || AData.Text.trimmed().isEmpty())
        return false;
    // A Western word with no step after it needs its blank to stay apart from the next.
    AItem.Initialize(range, AData.ToABCText(item->RightLocation.Header.ABCTextRange.IsInvalidOrEmpty()));
    return true;
}

bool CanChangePureLyric_Highlight(const TVyx4SimpleBuffer &AModel, const TrecVyx4SymbolPureLyricData &AData,
                                  TrecVyx4ABCTextReplaceItem &AItem, TrecVyx4Highlight &NewHighlight)
{
    AItem.SetToInvalid();
    // Set before the checks, so the caller gets the present highlight back on failure too; a
    // rewritten word leaves it unchanged.
    NewHighlight = AModel.InternalStatus.Highlight;
    if (!AModel.Selection_IsEmpty() || !AModel.Highlight_IsLyric())
        return false;
    return CanChangePureLyric(AModel, AModel.Highlight_GetAttachIndex(), AData, AItem);
}

// Removes the lyric and leaves its note. The attachment planner does the work, and of the list it
// answers with the first item is handed on. When the note goes as well, Lyrics_CanDeleteLyric is
// the planner that also repairs the steps.
bool CanDeleteLyric_FromLyric(const TVyx4SimpleBuffer &AModel, int32_t ALyric, TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    TVyx4ABCTextReplaceItems items;
    if (!AModel.Attach_IsLyric(ALyric) || !CanDeleteAttachSymbol(AModel, ALyric, items) || items.empty())
        return false;
    AItem = items.front();
    return true;
}

bool CanDeleteLyric_FromNote(const TVyx4SimpleBuffer &AModel, int32_t AVerseBufferIndex, int32_t ANote,
                             TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    // Lyric_Find turns verse and note into an attach index; a negative answer means that the verse
    // has no lyric on this note, and nothing is planned.
    const int32_t lyric = AModel.Lyric_Find(AVerseBufferIndex, ANote);
    return lyric >= 0 && CanDeleteLyric_FromLyric(AModel, lyric, AItem);
}

// Plans for one verse what follows when the symbol at ABasicIndex is itself removed from the
// score: its lyric goes, and the lyrics after it stay on their notes. The symbol must lie within
// the verse. True says that it does, even when no text needs to change, as when a barline goes and
// the step before it already holds the right note count.
bool Lyrics_CanDeleteLyric(const TVyx4SimpleBuffer &AModel, int32_t AVerseBufferIndex, int32_t ABasicIndex,
                           TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse =
        AModel.Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    if (!TVyx4SimpleBuffer::Lyric_CheckVerseInfo(verse) ||
        !AModel.Lyric_VerseIsIncludeBasicIndex(AVerseBufferIndex, ABasicIndex))
        return false;
    const int32_t count = PlannersLyrics_PlacedCount(*verse);
    TrecVyx4ABCTextReplaceItem item;
    // With one placed lyric or none the verse would be left without words, so its whole text goes.
    if (count <= 1) {
        if (CanDeleteLyricsVerse(AModel, AVerseBufferIndex, item))
            ABC_TextReplaceItems_Add(AItems, item);
        return true;
    }
    // The ordinals and counts below are those of the score before the deletion. A removed note
    // lowers the ones after it by 1, another symbol does not: a next lyric at ordinal 9 is written
    // as 8 in the first case and as 9 in the second.
    const int32_t offset = AModel.Basic_IsNote(ABasicIndex) ? -1 : 0;
    const int32_t on = AModel.Lyric_Find(AVerseBufferIndex, ABasicIndex);
    if (on >= 0)
        PlannersLyrics_AddDeleteLyricItem(verse->LyricsArray[size_t(on - verse->AttachIndexRange.StartIndex)], AItems);
    const int32_t next = AModel.Lyric_FindNext(AVerseBufferIndex, ABasicIndex);
    if (AModel.Lyric_VerseIsStartFromBasicIndex(AVerseBufferIndex, ABasicIndex)) {
        // The verse now starts on the next lyric's note.
        if (next >= 0 && PlannersLyrics_RewritePrefix(
                             AModel, *verse, verse->VersePrefix.Value.VertInfo,
                             PlannersLyrics_NoteLocation(
                                 int64_t(AModel.Lyrics_GetNoteIndex(AModel.Attach_GetBasicIndex(next))) + offset),
                             item))
            ABC_TextReplaceItems_Add(AItems, item);
        // The step repair below does not apply here: ahead of a verse's first lyric there is no
        // step, the prefix alone places it.
        return true;
    }
    // Inside the verse: the step before keeps the next lyric on its note.
    const int32_t prev = AModel.Lyric_FindPrev(AVerseBufferIndex, ABasicIndex);
    // Without a lyric on both sides there is no step to repair. The removed symbol need not carry
    // a lyric itself: deleting a note that is merely skipped between the two still shortens the
    // count, so a skip of 3 becomes 2.
    if (prev >= 0 && next >= 0) {
        const int64_t skip = int64_t(AModel.Lyrics_GetSkipNoteCount(AModel.Attach_GetBasicIndex(prev),
                                                                    AModel.Attach_GetBasicIndex(next))) +
                             offset;
        PlannersLyrics_AddStep(AModel, verse->LyricsArray[size_t(prev - verse->AttachIndexRange.StartIndex)], skip,
                               AItems);
    }
    return true;
}

// Joins a lyric with the one before it into a single lyric on the earlier note. ALyric - 1 may
// belong to another verse, so both indexes must resolve to the same verse and to adjacent
// positions; the first lyric of a verse therefore has nothing to merge with.
bool Lyrics_CanMergeLyric(const TVyx4SimpleBuffer &AModel, int32_t ALyric, TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    int32_t v = -1, pos = -1, vPrev = -1, posPrev = -1;
    if (!AModel.Lyric_GetVerseIndexAndBufferPosFromAttachIndex(ALyric, v, pos) ||
        !AModel.Lyric_GetVerseIndexAndBufferPosFromAttachIndex(ALyric - 1, vPrev, posPrev) || v != vPrev || pos < 1 ||
        posPrev != pos - 1)
        return false;
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = AModel.Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
    const int32_t note = AModel.Attach_GetBasicIndex(ALyric - 1);
    if (!verse || verse->LyricsArray.size() < 2 || !AModel.Basic_IsNote(note))
        return false;
    // The shorter the note, the more underlines the joined syllables get.
    TVyx4Duration d = AModel.BasicBuffer[size_t(note)]->GetDuration();
    // A note without a duration is judged as a quarter note. The comparisons rely on the order of
    // the TVyx4Duration values: up to sd16thDotDot the level is 3, up to sd8thDotDotDot it is 2,
    // and beyond that 1.
    if (d == sdNone)
        d = sd4th;
    const int32_t level = d <= sd16thDotDot ? 3 : d <= sd8thDotDotDot ? 2 : 1;
    const TrecVyx4ABCParseInfo_Lyric &first = verse->LyricsArray[size_t(pos - 1)];
    const TrecVyx4ABCParseInfo_Lyric &second = verse->LyricsArray[size_t(pos)];
    const TQvRange a = first.Text.Header.ABCTextRange, b = second.Text.Header.ABCTextRange;
    if (a.IsInvalidOrEmpty() || b.IsInvalidOrEmpty() || b.StartIndex < a.StartIndex)
        return false;
    TrecVyx4SymbolPureLyricData merged;
    TrecVyx4SymbolPureLyricData::Merge(first.Text.Data, second.Text.Data, level, merged);
    // One replacement from the start of the first word to the end of the second swallows the step
    // written between them. The second lyric's step stays in the text and now counts from the
    // earlier note, so the lyrics after it can move along.
    AItem.Initialize(TQvRange::Create2(a.StartIndex, b.GetEndIndex()),
                     merged.ToABCText(second.RightLocation.Header.ABCTextRange.IsInvalidOrEmpty()));
    return true;
}

bool Lyrics_CanMergeLyric_Highlight(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &AItem,
                                    TrecVyx4Highlight &NewHighlight)
{
    AItem.SetToInvalid();
    NewHighlight = AModel.InternalStatus.Highlight;
    if (!AModel.Highlight_IsLyric() || !Lyrics_CanMergeLyric(AModel, AModel.Highlight_GetAttachIndex(), AItem))
        return false;
    // The joined lyric stands where the one before was.
    NewHighlight.Offset(-1);
    return true;
}

// ---------------------------------------------------------------------------------
// Moves

bool Lyrics_CanMoveVerse_FromNoteIndex(const TVyx4SimpleBuffer &AModel, int32_t AVerseBufferIndex, int32_t ANoteIndex,
                                       TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse =
        AModel.Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    const TrecVyx4HorzLocation loc = PlannersLyrics_NoteLocation(ANoteIndex);
    if (!verse || !verse->IsValid() || !loc.IsValid())
        return false;
    // Goes through PlannersLyrics_PrefixItem directly, so a move to the note where the verse
    // already starts still yields an item, which PlannersLyrics_RewritePrefix would have dropped.
    return PlannersLyrics_PrefixItem(*verse, PlannersLyrics_PrefixText(*verse, verse->VersePrefix.Value.VertInfo, loc),
                                     AItem);
}

bool Lyrics_CanMoveVerse_FromNoteOffset(const TVyx4SimpleBuffer &AModel, int32_t AVerseBufferIndex, int32_t ANoteOffset,
                                        TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    // From the note the verse stands on: a start relative to the verse before names no
    // note by itself.
    const int32_t start = AModel.Lyric_GetBasicIndexOfVerseStart(AVerseBufferIndex);
    // The note field of this location is read below as an ordinal in the whole score, the unit
    // that Lyrics_CanMoveVerse_FromNoteIndex expects.
    const TrecVyx4HorzLocation loc = AModel.GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(start, ANoteOffset);
    if (start < 0 || !loc.IsValid())
        return false;
    return Lyrics_CanMoveVerse_FromNoteIndex(AModel, AVerseBufferIndex, loc.AbsLocate_BarlineAndNote_NotePos, AItem);
}

// Moves one lyric by ANoteOffset notes and takes the rest of its verse along, since each later
// lyric is placed from the one before it. The first lyric has no step ahead of it, so moving it
// means moving the verse start; any other moves by a change of the step written after its
// predecessor.
bool Lyrics_CanMoveLyrics(const TVyx4SimpleBuffer &AModel, int32_t ALyric, int32_t ANoteOffset,
                          TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    int32_t v = -1, pos = -1;
    if (!AModel.Lyric_GetVerseIndexAndBufferPosFromAttachIndex(ALyric, v, pos))
        return false;
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = AModel.Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
    // The target note is looked up even where only the step changes, so a move for which
    // Basic_FindNote finds no note is refused in both branches.
    const int32_t target = AModel.Basic_FindNote(AModel.Attach_GetBasicIndex(ALyric), ANoteOffset);
    if (!verse || target < 0)
        return false;
    if (pos == 0)
        return Lyrics_CanMoveVerse_FromNoteIndex(AModel, v, AModel.Lyrics_GetNoteIndex(target), AItem);
    if (pos > int32_t(verse->LyricsArray.size()))
        return false;
    const TrecVyx4ABCParseInfo_Lyric &prev = verse->LyricsArray[size_t(pos - 1)];
    TrecVyx4HorzLocation step;
    // The step counts notes to skip: 0 puts the lyric on the note right after its predecessor, and
    // a negative count would reach that lyric or go behind it. Such a move is refused, not cut
    // short.
    if (!prev.RightLocation.ToHorzLocation().AdjustForRelBarlineNote(ANoteOffset, step) ||
        step.RelLocate_BarlineAndNote_NotesCount < 0)
        return false;
    return Lyrics_CanChangeLyricRightLocation(AModel, prev, step, AItem);
}

// Moves a lyric and, with bMoveAllOfAfter, later verses of the same verse number. The move of
// ALyric alone decides the result; a later verse that cannot move is passed over and keeps its
// place.
bool Lyrics_CanMoveLyrics_All_FromLyric(const TVyx4SimpleBuffer &AModel, int32_t ALyric, int32_t ANoteOffset,
                                        TVyx4ABCTextReplaceItems &AItems, bool bMoveAllOfAfter)
{
    AItems.clear();
    TrecVyx4ABCTextReplaceItem item;
    if (!Lyrics_CanMoveLyrics(AModel, ALyric, ANoteOffset, item))
        return false;
    ABC_TextReplaceItems_Add(AItems, item);
    if (!bMoveAllOfAfter)
        return true;
    const int32_t own = AModel.Lyric_GetVerseBufferIndexFromAttachIndex(ALyric);
    const TQvRange numbers = AModel.Lyric_GetVerseNumberRangeFromAttachIndex(ALyric);
    const int32_t note = AModel.Attach_GetBasicIndex(ALyric);
    if (!numbers.IsValid() || !AModel.Basic_CheckIndex(note + 1))
        return true;
    std::vector<int32_t> after;
    // The search starts one past the lyric's own note and asks for the first verse number only,
    // even when the lyric's verse stands for several.
    AModel.Lyric_GetVerseArray_AfterNote(note + 1, numbers.StartIndex, after);
    for (int32_t v : after) {
        const TQvRange attach = AModel.Lyric_GetAttachIndexRangeFromVerseBufferIndex(v);
        // The lyric's own verse is left out because its later lyrics already follow the first
        // item. Moving the first lyric of another verse rewrites that verse's prefix, so one item
        // shifts the whole verse.
        if (v != own && attach.IsNonEmpty() && Lyrics_CanMoveLyrics(AModel, attach.StartIndex, ANoteOffset, item))
            ABC_TextReplaceItems_Add(AItems, item);
    }
    return true;
}

// Sets, replaces or removes the step written after a word; the lyric moves and
// PlannersLyrics_AddStep both end here. False also covers a lyric without a step whose new step
// has no text, where there is nothing to write, so it does not have to mean an error.
bool Lyrics_CanChangeLyricRightLocation(const TVyx4SimpleBuffer &AModel, const TrecVyx4ABCParseInfo_Lyric &ALyric,
                                        const TrecVyx4HorzLocation &ALocation, TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    // A step is relative; any other location written after a word would not read back.
    if (AModel.Basic_IsEmpty() || (ALocation.IsValid() && !ALocation.IsRelLocate_BarlineAndNote()) ||
        ALyric.Text.Header.ABCTextRange.IsInvalidOrEmpty())
        return false;
    QString text = ALocation.ToABCText();
    const TQvRange old = ALyric.RightLocation.Header.ABCTextRange;
    if (old.IsNonEmpty()) {
        // A Western word left without a step keeps a blank, so the next word stays apart.
        if (text.isEmpty() && ALyric.Text.Data.IsEnglishLyric() && !ALyric.Text.Data.EndsWithRightBiaoDianOrMinus())
            text = QStringLiteral(" ");
        AItem.Initialize(old, text);
        return true;
    }
    if (text.isEmpty())
        return false;
    // With no step there yet, the new one goes in directly behind the last character of the word.
    AItem.InitializeForInsert(ALyric.Text.Header.ABCTextRange.GetEndIndex() + 1, text);
    return true;
}

bool Lyrics_CanChangeLyricRightLocation(const TVyx4SimpleBuffer &AModel, int32_t ALyric,
                                        const TrecVyx4HorzLocation &ALocation, TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    const TrecVyx4ABCParseInfo_Lyric *item = AModel.Lyric_GetParseInfoPtrFromAttachIndex(ALyric);
    return item && Lyrics_CanChangeLyricRightLocation(AModel, *item, ALocation, AItem);
}

// ---------------------------------------------------------------------------------
// Splitting and vertical location

bool CanBreakLyricVerse(const TVyx4SimpleBuffer &AModel, int32_t ALyric, TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    int32_t v = -1, pos = -1;
    if (!AModel.Lyric_GetVerseIndexAndBufferPosFromAttachIndex(ALyric, v, pos) ||
        AModel.GetLineIndexFromBasicIndex(AModel.Attach_GetBasicIndex(ALyric)) < 0)
        return false;
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = AModel.Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
    if (!verse)
        return false;
    TrecVyx4LyricVersePrefix_VertInfo vert = verse->VersePrefix.Value.VertInfo;
    // The second part carries on the same verse, so the number is not shown a second time.
    vert.bShowVerseNumber = false;
    return PlannersLyrics_SplitBefore(AModel, *verse, pos, vert, AItem);
}

bool CanBreakLyricVerse_Highlight(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &AItem,
                                  TrecVyx4Highlight &NewHighlight)
{
    AItem.SetToInvalid();
    NewHighlight = AModel.InternalStatus.Highlight;
    if (!AModel.Selection_IsEmpty() || !AModel.Highlight_IsLyric() ||
        !CanBreakLyricVerse(AModel, AModel.Highlight_GetAttachIndex(), AItem))
        return false;
    // Success drops the highlight; on failure the present one is handed back.
    NewHighlight.Clear();
    return true;
}

// Locks a run of positions at a height of its own by cutting the verse into up to three lines: the
// lyrics before, the run with the locked height, and the lyrics after with the former vertical
// information. With 10 placed lyrics and positions 3 to 5, breaks go in before 3 and before 6;
// with positions 0 to 9 only the prefix changes.
bool CanChangeLyricVerseVertLocationOfPartial(const TVyx4SimpleBuffer &AModel, int32_t AVerseBufferIndex,
                                              const TQvRange &APositions, TVyx4ABCTextReplaceItems &AItems,
                                              float ANewVertLocation_Locked)
{
    AItems.clear();
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse =
        AModel.Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    if (!TVyx4SimpleBuffer::Lyric_CheckVerseInfo(verse) || !APositions.IsNonEmpty())
        return false;
    const int32_t count = PlannersLyrics_PlacedCount(*verse);
    if (APositions.StartIndex < 0 || APositions.GetEndIndex() >= count)
        return false;
    const TrecVyx4LyricVersePrefix_VertInfo former = verse->VersePrefix.Value.VertInfo;
    TrecVyx4LyricVersePrefix_VertInfo locked = former;
    locked.bLockVertLocation = true;
    locked.VertLocation_Locked = ANewVertLocation_Locked;
    TrecVyx4ABCTextReplaceItem item;
    // A run that opens the verse needs no break before it: the verse's own prefix takes the locked
    // height and keeps its location and number setting.
    if (APositions.StartIndex == 0) {
        if (!PlannersLyrics_PrefixItem(*verse, PlannersLyrics_PrefixText(*verse, locked, verse->VersePrefix.Value.HorzLocation),
                                       item))
            return false;
    } else {
        // Only the piece that holds the verse's first lyric keeps the number setting; the pieces
        // split off hide it.
        locked.bShowVerseNumber = false;
        if (!PlannersLyrics_SplitBefore(AModel, *verse, APositions.StartIndex, locked, item))
            return false;
    }
    ABC_TextReplaceItems_Add(AItems, item);
    // The lyrics behind the run need a prefix with the former height, or they would share the
    // locked one.
    if (APositions.GetEndIndex() < count - 1) {
        TrecVyx4LyricVersePrefix_VertInfo back = former;
        back.bShowVerseNumber = false;
        if (!PlannersLyrics_SplitBefore(AModel, *verse, APositions.GetEndIndex() + 1, back, item)) {
            // The first item alone would lock the tail as well, so a failure here withdraws the
            // whole plan.
            AItems.clear();
            return false;
        }
        ABC_TextReplaceItems_Add(AItems, item);
    }
    return true;
}

// Changes the height of a verse just on the line that holds ALyric; its parts on other lines keep
// theirs. With bForSet AValue is the new height itself, otherwise it is added to the height in use
// on that line: 3.0 with an AValue of -0.5 locks 2.5.
bool CanAdjustLyricVerseVertPos_WithinOneLine(const TVyx4SimpleBuffer &AModel, int32_t ALyric,
                                              TVyx4ABCTextReplaceItems &AItems, bool bForSet, float AValue)
{
    AItems.clear();
    const int32_t v = AModel.Lyric_GetVerseBufferIndexFromAttachIndex(ALyric);
    const int32_t line = AModel.GetLineIndexFromBasicIndex(AModel.Attach_GetBasicIndex(ALyric));
    TQvRange basic, attach, places;
    // Of the three ranges filled here only places is used: the positions within the verse that
    // fall on this line, which the partial planner takes as APositions.
    if (v < 0 || line < 0 ||
        !AModel.Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(v, line, basic, attach, places))
        return false;
    const float value = bForSet ? AValue : AModel.Lyric_GetActualVerseVertLocation(v, line) + AValue;
    return CanChangeLyricVerseVertLocationOfPartial(AModel, v, places, AItems, value);
}

// Appends the lyrics of ASecond to AFirst in memory; the caller writes the text once its joins are
// made. ALastBasicIndexOfFirst goes in and out: it is the note of the last lyric so far, moved on
// after a join so that the next one counts from there. AFirst.AttachIndexRange is not extended, so
// it cannot serve in its place.
bool _MergeVerse(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCParseInfo_Lyrics_Verse &AFirst,
                 const TrecVyx4ABCParseInfo_Lyrics_Verse &ASecond, int32_t &ALastBasicIndexOfFirst)
{
    // The second verse has to start on a later note than the last lyric so far. From the same note
    // or an earlier one no step could lead to it, and AFirst stays as it was.
    if (AFirst.LyricsArray.empty() || ASecond.LyricsArray.empty() || !AModel.Basic_IsNote(ALastBasicIndexOfFirst) ||
        ASecond.FromBasicIndex <= ALastBasicIndexOfFirst || !AModel.Basic_IsNote(ASecond.FromBasicIndex))
        return false;
    // The prefix of the second verse is not carried over, so the step behind the last lyric of the
    // first has to lead to its start. What that step said before is overwritten: with 3 notes to
    // skip it becomes 0 barlines and 3 notes.
    TrecVyx4ABCParseInfo_BarlinesAndNotesToSkip &step = AFirst.LyricsArray.back().RightLocation;
    step.BarlinesCount = 0;
    step.NotesCount = AModel.Lyrics_GetSkipNoteCount(ALastBasicIndexOfFirst, ASecond.FromBasicIndex);
    AFirst.LyricsArray.insert(AFirst.LyricsArray.end(), ASecond.LyricsArray.begin(), ASecond.LyricsArray.end());
    if (ASecond.AttachIndexRange.IsNonEmpty())
        ALastBasicIndexOfFirst = AModel.Attach_GetBasicIndex(ASecond.AttachIndexRange.GetEndIndex());
    return false;
}

// ---------------------------------------------------------------------------------
// Follow-ups of inserting and deleting basic symbols

void Lyrics_AddVerseReplaceItems_ForInsertAtBasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                                       int32_t ANoteCount, TVyx4ABCTextReplaceItems &AItems)
{
    // Plans against the score as it is before ANoteCount notes go in at ABasicIndex, so each
    // ordinal or step written below is an old value plus ANoteCount. A place outside the song
    // sections needs no follow-up.
    const TVyx4LyricLockMode mode = PlannersLyrics_LockMode();
    if (mode == llmNo || AModel.SectionInfo_IndexOf_FromBasicIndex(ABasicIndex) < 0)
        return;
    // Where Lyric_IsNoteFreeOrVerseStart holds, llmAuto treats a verse around the place as llmYes
    // does: the step is widened instead of the lyrics flowing.
    const bool bFreeOrStart = mode == llmAuto && AModel.Lyric_IsNoteFreeOrVerseStart(ABasicIndex);
    for (int32_t v = 0; v < AModel.Lyric_GetVerseBufferCount(); ++v) {
        const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = AModel.Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
        const TQvRange notes = AModel.Lyric_GetBasicIndexRangeFromVerseBufferIndex(v);
        // A verse that ends before the place keeps its start and its steps.
        if (!TVyx4SimpleBuffer::Lyric_CheckVerseInfo(verse) || !notes.IsNonEmpty() || notes.GetEndIndex() < ABasicIndex)
            continue;
        // Strictly less, because the new symbols go in before the one at ABasicIndex: a verse that
        // starts right there is pushed on as a whole. With 2 notes going in, a start at ordinal 7
        // is written as 9.
        const bool bIncludes = notes.StartIndex < ABasicIndex;
        if (mode == llmAuto && bIncludes && !bFreeOrStart)
            continue; // its lyrics flow over the new note
        TrecVyx4ABCTextReplaceItem item;
        if (!bIncludes) {
            const int64_t first = int64_t(AModel.Lyrics_GetNoteIndex(notes.StartIndex)) + ANoteCount;
            if (PlannersLyrics_RewritePrefix(AModel, *verse, verse->VersePrefix.Value.VertInfo,
                                             PlannersLyrics_NoteLocation(first), item))
                ABC_TextReplaceItems_Add(AItems, item);
            continue;
        }
        // The step that spans the new symbols keeps the lyric after them on its note.
        const int32_t next = AModel.Lyric_GetFirstLyricAfterNote(v, ABasicIndex);
        // The lyrics of a verse have consecutive attach indexes, so the one before next is one
        // lower. The test that follows makes sure that it still belongs to this verse and also
        // turns away a negative answer.
        const int32_t prev = next - 1;
        if (next <= verse->AttachIndexRange.StartIndex)
            continue;
        // A skip of 1 between the two lyrics becomes 3 when 2 notes go in.
        const int64_t skip = int64_t(AModel.Lyrics_GetSkipNoteCount(AModel.Attach_GetBasicIndex(prev),
                                                                    AModel.Attach_GetBasicIndex(next))) +
                             ANoteCount;
        PlannersLyrics_AddStep(AModel, verse->LyricsArray[size_t(prev - verse->AttachIndexRange.StartIndex)], skip,
                               AItems);
    }
}

// The counterpart for removing the one symbol at ABasicIndex, planned while it is still in the
// score. ANoteOffset is added to the old ordinals, so it has to be negative when a note goes: -1
// turns a verse start at 9 into 8.
void Lyrics_AddVerseReplaceItems_ForDeleteAtBasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                                       int32_t ANoteOffset, TVyx4ABCTextReplaceItems &AItems)
{
    const TVyx4LyricLockMode mode = PlannersLyrics_LockMode();
    if (mode == llmNo || AModel.SectionInfo_IndexOf_FromBasicIndex(ABasicIndex) < 0)
        return;
    for (int32_t v = 0; v < AModel.Lyric_GetVerseBufferCount(); ++v) {
        const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = AModel.Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
        const TQvRange notes = AModel.Lyric_GetBasicIndexRangeFromVerseBufferIndex(v);
        if (!TVyx4SimpleBuffer::Lyric_CheckVerseInfo(verse) || !notes.IsNonEmpty() || notes.GetEndIndex() < ABasicIndex)
            continue;
        // A verse that starts on the symbol counts as including it, unlike on insertion, since its
        // own first lyric is at stake.
        const bool bIncludes = notes.Include(ABasicIndex);
        if (mode == llmAuto && bIncludes)
            continue; // its lyrics flow onto the notes left
        if (!bIncludes) {
            TrecVyx4ABCTextReplaceItem item;
            const int64_t first = int64_t(AModel.Lyrics_GetNoteIndex(notes.StartIndex)) + ANoteOffset;
            if (PlannersLyrics_RewritePrefix(AModel, *verse, verse->VersePrefix.Value.VertInfo,
                                             PlannersLyrics_NoteLocation(first), item))
                ABC_TextReplaceItems_Add(AItems, item);
            continue;
        }
        TVyx4ABCTextReplaceItems items;
        // ANoteOffset is not passed on: Lyrics_CanDeleteLyric works out its own offset from the
        // kind of symbol at ABasicIndex.
        if (Lyrics_CanDeleteLyric(AModel, v, ABasicIndex, items))
            ABC_TextReplaceItems_AddItems(AItems, items);
    }
}

// Sorts the verses by how they lie to the range: one that ends before it is left alone, one that
// starts after it has its start moved by ANoteOffset, one wholly inside is deleted, and one that
// reaches over an edge or around the range is repaired under llmYes only. ANoteOffset is a single
// sum for the whole range, negative when notes go.
void Lyrics_AddVerseReplaceItems_ForDeleteRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange,
                                                int32_t ANoteOffset, TVyx4ABCTextReplaceItems &AItems)
{
    const TVyx4LyricLockMode mode = PlannersLyrics_LockMode();
    if (mode == llmNo || !ARange.IsNonEmpty() || !AModel.Basic_CheckIndex(ARange))
        return;
    const int32_t r0 = ARange.StartIndex, r1 = ARange.GetEndIndex();
    for (int32_t v = 0; v < AModel.Lyric_GetVerseBufferCount(); ++v) {
        const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = AModel.Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
        const TQvRange notes = AModel.Lyric_GetBasicIndexRangeFromVerseBufferIndex(v);
        if (!TVyx4SimpleBuffer::Lyric_CheckVerseInfo(verse) || !notes.IsNonEmpty() || notes.GetEndIndex() < r0)
            continue;
        TrecVyx4ABCTextReplaceItem item;
        if (notes.StartIndex > r1) {
            const int64_t first = int64_t(AModel.Lyrics_GetNoteIndex(notes.StartIndex)) + ANoteOffset;
            if (PlannersLyrics_RewritePrefix(AModel, *verse, verse->VersePrefix.Value.VertInfo,
                                             PlannersLyrics_NoteLocation(first), item))
                ABC_TextReplaceItems_Add(AItems, item);
            continue;
        }
        // Decided before the mode is asked, so a verse whose whole span goes is deleted under
        // llmAuto as well.
        if (notes.StartIndex >= r0 && notes.GetEndIndex() <= r1) {
            if (CanDeleteLyricsVerse(AModel, v, item))
                ABC_TextReplaceItems_Add(AItems, item);
            continue;
        }
        // A verse reaching over an edge of the range, or around it: under llmAuto its
        // text stays and its lyrics flow; locked, it loses the lyrics on deleted notes
        // and the others stay on their notes.
        if (mode != llmYes)
            continue;
        const int32_t base = verse->AttachIndexRange.StartIndex;
        const int32_t count = PlannersLyrics_PlacedCount(*verse);
        int32_t prev = -1, next = -1; // the last lyric before the range, the first after it
        // One pass sorts the lyrics into three groups and relies on their notes rising with p. For
        // a range of 10 to 14 and lyrics on 8, 11, 13 and 16, prev ends as position 0, the lyrics
        // on 11 and 13 are deleted, and next is position 3.
        for (int32_t p = 0; p < count; ++p) {
            const int32_t note = AModel.Attach_GetBasicIndex(base + p);
            if (note < r0)
                prev = p;
            else if (note <= r1)
                PlannersLyrics_AddDeleteLyricItem(verse->LyricsArray[size_t(p)], AItems);
            else if (next < 0)
                next = p;
        }
        // The deletions added in the loop still stand; only a lyric behind the range would need a
        // new place.
        if (next < 0)
            continue; // the verse now ends before the range
        const int32_t nextNote = AModel.Attach_GetBasicIndex(base + next);
        // With the head of the verse gone, its first remaining lyric becomes the start, and the
        // prefix is pointed at the ordinal its note has after the deletion.
        if (prev < 0) {
            const int64_t first = int64_t(AModel.Lyrics_GetNoteIndex(nextNote)) + ANoteOffset;
            if (PlannersLyrics_RewritePrefix(AModel, *verse, verse->VersePrefix.Value.VertInfo,
                                             PlannersLyrics_NoteLocation(first), item))
                ABC_TextReplaceItems_Add(AItems, item);
            continue;
        }
        // If 7 notes lay between the lyrics on 8 and 16 and ANoteOffset is -5, the step after the
        // lyric on 8 is written as 2.
        const int64_t skip =
            int64_t(AModel.Lyrics_GetSkipNoteCount(AModel.Attach_GetBasicIndex(base + prev), nextNote)) + ANoteOffset;
        PlannersLyrics_AddStep(AModel, verse->LyricsArray[size_t(prev)], skip, AItems);
    }
}
