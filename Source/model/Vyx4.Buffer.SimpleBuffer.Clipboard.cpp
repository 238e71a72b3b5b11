// The internal clipboards of the score model: what a copied range of basic symbols carries
// (its voice text, the attachments hanging on it and the lyric verses inside it).
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>

// Fills the model's internal clipboard records from three sources: a range of basic symbols, an
// attached branch, or the attachments on one symbol. Range and branch copies write the same
// standard-mode record, so each replaces the other's content; the single-symbol copy keeps a
// record of its own. The range extraction takes the voice text first, strips unpaired arc marks
// from it, then adds attachments and lyric verses at positions relative to the first copied
// symbol. The highlight variants wrap the plain copies and hand the caller the highlight to use
// next.
void TVyx4SimpleBuffer::_ExtractClipBoardDataFromBasicIndexRange(const TQvRange &ABasicIndexRange,
                                                                 TrecVyx4ClipBoardData_StandardMode &AData) const
{
    // Cleared before the checks, so a rejected range leaves an empty record instead of the
    // previous copy.
    AData.Clear();
    if (!ABasicIndexRange.IsNonEmpty() || !Basic_CheckIndex(ABasicIndexRange) || !ABCBuffer())
        return;
    const TQvRange text = GetABCTextRangeFromBasicIndexRange(ABasicIndexRange);
    if (!text.IsValid())
        return;
    const int32_t first = ABasicIndexRange.StartIndex;
    const int32_t last = ABasicIndexRange.GetEndIndex();
    AData.BasicSymbolCount = ABasicIndexRange.Length;
    AData.NoteCount = GetNoteCount(ABasicIndexRange);
    AData.ABCText_VoiceSection = ABCBuffer()->GetABCTextFromRange(text);

    // A pasted copy never holds half an arc: the mark of an arc that leaves the range
    // is taken out of the copied text.
    auto inside = [first, last](int32_t B) { return B >= first && B <= last; };
    std::vector<TQvRange> marks;
    for (const TrecVyx4ArcInfoItem &arc : ArcInfoArray) {
        const int32_t start = arc.BasicIndexRange.StartIndex;
        const int32_t end = arc.BasicIndexRange.GetEndIndex();
        // Equal answers mean both ends are inside, where the pair stays whole, or both outside,
        // where neither end belongs to the copy. With symbols 10 to 13 copied, an arc from 12 to
        // 15 goes on and loses its start mark.
        if (inside(start) == inside(end))
            continue;
        TQvRange markStart, markEnd;
        GetABCTextRangeForArc_FromArcAttachIndex(arc.GetAttachIndex(), markStart, markEnd);
        const TQvRange mark = inside(start) ? markStart : markEnd;
        // The mark must lie wholly within the copied text, or the offset computed next would not
        // point into that text.
        if (!mark.IsNonEmpty() || mark.StartIndex < text.StartIndex ||
            mark.StartIndex + mark.Length > text.StartIndex + text.Length)
            continue;
        // Turned from a buffer position into an offset in the copy: a mark at 120 in text starting
        // at 100 becomes 20.
        marks.push_back(TQvRange::Create(mark.StartIndex - text.StartIndex, mark.Length));
    }
    // Descending order keeps the remaining offsets valid during removal. With one-character marks
    // at 5 and 20, removing 5 first would move the other to 19.
    std::sort(marks.begin(), marks.end(), [](const TQvRange &A, const TQvRange &B) { return A.StartIndex > B.StartIndex; });
    // Two arcs can yield the same mark, and removing it twice would eat the text behind it. The
    // sort has put equal starts side by side, as std::unique needs.
    marks.erase(std::unique(marks.begin(), marks.end(),
                            [](const TQvRange &A, const TQvRange &B) { return A.StartIndex == B.StartIndex; }),
                marks.end());
    for (const TQvRange &mark : marks)
        AData.ABCText_VoiceSection.remove(mark.StartIndex, mark.Length);

    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        const TrecVyx4SectionItem_Attachments *item = Attachments_GetItemPtr_FromAttachIndex(a);
        const int32_t anchor = Attach_GetBasicIndex(a);
        if (!item || !inside(anchor))
            continue;
        TrecVyx4ClipBoardData_StandardMode_AttachmentsInfoItem info;
        // Relative to the copy: an anchor at 12 in a range starting at 10 is stored as 2.
        info.BasicIndex = anchor - first;
        info.AttachmentsItem = *item;
        AData.AttachmentsInfoArray.push_back(info);
    }

    std::vector<int32_t> verses;
    Lyric_GetVerseArray_IncludedByBasicIndexRange(ABasicIndexRange, verses);
    for (int32_t v : verses) {
        const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
        if (!Lyric_CheckVerseInfo(verse))
            continue;
        TrecVyx4ClipboardData_StandardMode_LyricsInfoItem info;
        info.VerseIndex = v;
        // Counted in basic symbols, not characters, from the first copied symbol.
        info.StartOffset = Lyric_GetBasicIndexRangeFromVerseBufferIndex(v).StartIndex - first;
        info.ABCText = ABCBuffer()->GetABCTextFromRange(verse->ABCTextRange);
        AData.LyricsInfoArray.push_back(info);
    }
}

// ---------------------------------------------------------------------------------
// Standard mode

bool TVyx4SimpleBuffer::ClipBoard_StandardMode_CanCopy(TrecVyx4Selection &NewSelection)
{
    if (Basic_IsEmpty() || Selection_IsEmpty())
        return false;
    // This performs the copy as well as answering whether it is possible. The early return above
    // leaves the earlier clipboard content untouched.
    _ExtractClipBoardDataFromBasicIndexRange(InternalStatus.Selection.GetBasicIndexRange(),
                                             InternalStatus.ClipBoardData_StandardMode);
    Selection_GetEmpty(NewSelection);
    return true;
}

bool TVyx4SimpleBuffer::CopyAttachBranchToInternalClipboard(int32_t AAttachBranch)
{
    if (!Attach_IsAttachBranch(AAttachBranch))
        return false;
    const TrecVyx4AttachBranchData *data = AttachBranch_GetDataPtr(AAttachBranch);
    if (!data)
        return false;
    TrecVyx4ClipBoardData_StandardMode &clip = InternalStatus.ClipBoardData_StandardMode;
    // Cleared only after both checks, so a failed call keeps the previous copy. The attachment and
    // lyric lists are not filled here; a branch contributes just its text and counts.
    clip.Clear();
    clip.ABCText_VoiceSection = data->GetVoiceText();
    clip.BasicSymbolCount = data->Basic_GetCount();
    clip.NoteCount = data->Basic_GetNoteCount();
    return true;
}

bool TVyx4SimpleBuffer::CopyAttachBranchToInternalClipboard_Highlight(TrecVyx4Highlight &NewHighlight)
{
    if (!Highlight_IsAttach() || !CopyAttachBranchToInternalClipboard(Highlight_GetAttachIndex()))
        return false;
    NewHighlight.Clear();
    return true;
}

int32_t TVyx4SimpleBuffer::ClipBoard_CountNotesOfVoiceText(const QString &AABCText_Voice)
{
    // Works on a local branch record and leaves the clipboard alone. The text is parsed first,
    // then symbols are created from it, and the count is read last.
    TrecVyx4AttachBranchData data;
    AttachBranch_ParseVoiceText(AABCText_Voice, data);
    AttachBranch_CreateBasicSymbols(data);
    return data.Basic_GetNoteCount();
}

// ---------------------------------------------------------------------------------
// The attachments of one basic symbol

bool TVyx4SimpleBuffer::ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(int32_t ABasicIndex)
{
    if (!Basic_CheckIndex(ABasicIndex))
        return false;
    TrecVyx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol &clip =
        InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol;
    // An invalid index returned before this point and kept the old record; a valid symbol without
    // attachments empties it and yields false.
    clip.Clear();
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        if (Attach_GetBasicIndex(a) != ABasicIndex)
            continue;
        if (const TrecVyx4SectionItem_Attachments *item = Attachments_GetItemPtr_FromAttachIndex(a))
            clip.AddItem(*item);
    }
    return !clip.IsEmpty();
}

bool TVyx4SimpleBuffer::ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy_Highlight(
    TrecVyx4Highlight &NewHighlight)
{
    // The copy stands last in the condition, so an existing selection or a highlight of another
    // kind refuses the call without touching the clipboard.
    if (!Selection_IsEmpty() || !Highlight_IsBasic() ||
        !ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(Highlight_GetBasicIndex()))
        return false;
    Highlight_Get(NewHighlight);
    return true;
}

