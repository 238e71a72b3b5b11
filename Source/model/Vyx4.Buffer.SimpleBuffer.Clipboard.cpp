// The internal clipboards of the score model: what a copied range of basic symbols carries
// (its voice text, the attachments hanging on it and the lyric verses inside it).
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Anchors.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Delete.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Lyrics.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "symbols/Vyx4.Symbol.AttachBranch.h"
#include "textformat/Vyx4.ABC.Buffer.h"

#include <algorithm>

void TVyx4SimpleBuffer::_ExtractClipBoardDataFromBasicIndexRange(const TQvRange &ABasicIndexRange,
                                                                 TrecVyx4ClipBoardData_StandardMode &AData) const
{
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
        if (inside(start) == inside(end))
            continue;
        TQvRange markStart, markEnd;
        GetABCTextRangeForArc_FromArcAttachIndex(arc.GetAttachIndex(), markStart, markEnd);
        const TQvRange mark = inside(start) ? markStart : markEnd;
        if (!mark.IsNonEmpty() || mark.StartIndex < text.StartIndex ||
            mark.StartIndex + mark.Length > text.StartIndex + text.Length)
            continue;
        marks.push_back(TQvRange::Create(mark.StartIndex - text.StartIndex, mark.Length));
    }
    std::sort(marks.begin(), marks.end(), [](const TQvRange &A, const TQvRange &B) { return A.StartIndex > B.StartIndex; });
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
    _ExtractClipBoardDataFromBasicIndexRange(InternalStatus.Selection.GetBasicIndexRange(),
                                             InternalStatus.ClipBoardData_StandardMode);
    Selection_GetEmpty(NewSelection);
    return true;
}

bool TVyx4SimpleBuffer::ClipBoard_StandardMode_CanCut(TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                      TrecVyx4Selection &NewSelection)
{
    TextReplaceItems.clear();
    if (Basic_IsEmpty() || Selection_IsEmpty())
        return false;
    _ExtractClipBoardDataFromBasicIndexRange(InternalStatus.Selection.GetBasicIndexRange(),
                                             InternalStatus.ClipBoardData_StandardMode);
    return CanDeleteBasicSymbol_Selection(*this, TextReplaceItems, NewSelection);
}

bool TVyx4SimpleBuffer::ClipBoard_StandardMode_CanPaste(TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                        TrecVyx4Selection &NewSelection) const
{
    TextReplaceItems.clear();
    const TrecVyx4ClipBoardData_StandardMode &clip = InternalStatus.ClipBoardData_StandardMode;
    if (clip.IsEmpty() || !Selection_IsEmpty() || !FABCBuffer)
        return false;
    const TrecVyx4CaretPos_Index caret = InternalStatus.Selection.CaretPos_End;
    const int32_t p = caret.GetRightPos();
    TrecVyx4ABCTextReplaceItem voice;
    const int32_t at = _GetABCTextInsertPosFromCaretPos(caret);
    if (at >= 0)
        voice.InitializeForInsert(at, u' ' + clip.ABCText_VoiceSection + u' ');
    else if (Basic_IsEmpty() || Basic_IsDocEnd(p))
        // No symbol to stand before (an empty document): the voice section takes it, or
        // the attachments and verses below would hang on symbols that never come.
        voice = FABCBuffer->SectionVoice_AppendSymbol(clip.ABCText_VoiceSection);
    else
        return false;
    if (voice.IsInvalid())
        return false;
    TextReplaceItems.push_back(voice);
    NewSelection = InternalStatus.Selection;
    NewSelection.AdjustCaretPos(clip.BasicSymbolCount);

    for (const TrecVyx4ClipBoardData_StandardMode_AttachmentsInfoItem &info : clip.AttachmentsInfoArray) {
        TrecVyx4SectionItem_Attachments item = info.AttachmentsItem;
        item.Header.HorzLocation.InitializeToAbsLocate_BasicIndex(p + info.BasicIndex);
        ABC_TextReplaceItems_Add(TextReplaceItems, FABCBuffer->SectionAttachments_AddItem(item));
    }
    TVyx4ABCTextReplaceItems moved;
    if (Attachments_CanInsertBasicSymbol(*this, p, clip.BasicSymbolCount, moved))
        TextReplaceItems.insert(TextReplaceItems.end(), moved.begin(), moved.end());
    Lyrics_AddVerseReplaceItems_ForInsertAtBasicIndex(*this, p, clip.NoteCount, TextReplaceItems);

    for (const TrecVyx4ClipboardData_StandardMode_LyricsInfoItem &info : clip.LyricsInfoArray) {
        TrecVyx4LyricVersePrefix_WithParseInfo prefix;
        int32_t colon = -1;
        if (!ABC_ParseLyricVersePrefix(info.ABCText, TQvRange::Create(0, int32_t(info.ABCText.size())), prefix, colon) ||
            colon < 0)
            continue;
        prefix.Value.HorzLocation.InitializeToAbsLocate_BasicIndex(p + info.StartOffset);
        const QString line = prefix.Value.ToABCText(true) + info.ABCText.mid(colon + 1);
        ABC_TextReplaceItems_Add(TextReplaceItems, FABCBuffer->SectionLyrics_AppendLyricsVerse(line));
    }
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
    clip.Clear();
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        if (Attach_GetBasicIndex(a) != ABasicIndex)
            continue;
        if (const TrecVyx4SectionItem_Attachments *item = Attachments_GetItemPtr_FromAttachIndex(a))
            clip.AddItem(*item);
    }
    return !clip.IsEmpty();
}

bool TVyx4SimpleBuffer::ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut(int32_t ABasicIndex,
                                                                                   TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (Basic_IsEmpty() || !ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(ABasicIndex))
        return false;
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        if (!Attach_IsAttachments(a) || Attach_GetBasicIndex(a) != ABasicIndex)
            continue;
        TrecVyx4ABCTextReplaceItem item;
        if (Attachments_CanDelete_FromAttachIndex(*this, a, item))
            TextReplaceItems.push_back(item);
    }
    return !TextReplaceItems.empty();
}

bool TVyx4SimpleBuffer::ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(
    int32_t ABasicIndex, TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TrecVyx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol &clip =
        InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol;
    if (clip.IsEmpty() || !Basic_CheckIndex(ABasicIndex) || !FABCBuffer)
        return false;
    const TrecVyx4HorzLocation location = GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
    for (const TrecVyx4SectionItem_Attachments &clipItem : clip.Items) {
        if (clipItem.IsBranch() && !Basic_IsNoteOrBarline(ABasicIndex))
            continue;
        if (clipItem.IsArc() && !Basic_IsNote(ABasicIndex))
            continue;
        TrecVyx4SectionItem_Attachments item = clipItem;
        item.Header.HorzLocation = location;
        ABC_TextReplaceItems_Add(TextReplaceItems, FABCBuffer->SectionAttachments_AddItem(item));
    }
    return !TextReplaceItems.empty();
}

bool TVyx4SimpleBuffer::ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy_Highlight(
    TrecVyx4Highlight &NewHighlight)
{
    if (!Selection_IsEmpty() || !Highlight_IsBasic() ||
        !ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(Highlight_GetBasicIndex()))
        return false;
    Highlight_Get(NewHighlight);
    return true;
}

bool TVyx4SimpleBuffer::ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut_Highlight(
    TVyx4ABCTextReplaceItems &TextReplaceItems, TrecVyx4Highlight &NewHighlight)
{
    TextReplaceItems.clear();
    if (!Selection_IsEmpty() || !Highlight_IsBasic() ||
        !ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut(Highlight_GetBasicIndex(), TextReplaceItems))
        return false;
    Highlight_Get(NewHighlight);
    return true;
}

bool TVyx4SimpleBuffer::ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste_Highlight(
    TVyx4ABCTextReplaceItems &TextReplaceItems, TrecVyx4Highlight &NewHighlight) const
{
    TextReplaceItems.clear();
    if (!Selection_IsEmpty() || !Highlight_IsBasic() ||
        !ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(Highlight_GetBasicIndex(), TextReplaceItems))
        return false;
    Highlight_Get(NewHighlight);
    return true;
}
