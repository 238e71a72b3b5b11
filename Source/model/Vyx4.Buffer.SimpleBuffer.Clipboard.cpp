// The internal clipboards of the score model: what a copied range of basic symbols carries
// (its voice text, the attachments hanging on it and the lyric verses inside it).
#include "model/Vyx4.Buffer.SimpleBuffer.h"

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
