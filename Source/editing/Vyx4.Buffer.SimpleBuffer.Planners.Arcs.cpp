// Arcs, ties and tuplets: adding, toggling, extending and deleting them, the tuplet of
// the quarter notes just typed, and rewriting an arc's start mark.
//
// An arc is no symbol of its own: a start mark ("(" or a "{(...}" group) stands in the
// token of its first note and ")" in that of its last, and the reader pairs the marks as
// brackets. So where several arcs start at one note the longer one's mark goes first,
// and a new arc may hold or lie inside the existing ones but never cross them:
// " ((1 2) 3) " is a slur over three notes around one over two.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "symbols/Vyx4.Symbol.AttachBranch.h"
#include "symbols/Vyx4.Symbol.Note.Symbol.h"
#include "textformat/Vyx4.ABC.Buffer.h"
#include "textformat/Vyx4.ABC.RichEdit.h"

#include <algorithm>

namespace {

TrecVyx4ABCTextReplaceItem PlannersArcs_Insert(int32_t APos, const QString &AText)
{
    TrecVyx4ABCTextReplaceItem item;
    item.InitializeForInsert(APos, AText);
    return item;
}

TrecVyx4ABCTextReplaceItem PlannersArcs_Delete(const TQvRange &ARange)
{
    TrecVyx4ABCTextReplaceItem item;
    item.InitializeForDelete(ARange);
    return item;
}

// The start and end marks of an arc item; false when either cannot be found.
bool PlannersArcs_Marks(const TVyx4SimpleBuffer &ABuffer, int32_t AArcInfoIndex, TQvRange &AStart, TQvRange &AEnd)
{
    AStart = TQvRange::Invalid();
    AEnd = TQvRange::Invalid();
    if (AArcInfoIndex < 0 || AArcInfoIndex >= int32_t(ABuffer.ArcInfoArray.size()))
        return false;
    const TQvRange &range = ABuffer.ArcInfoArray[size_t(AArcInfoIndex)].BasicIndexRange;
    return ABuffer.GetABCTextRangeForArc_FromArcBasicIndexRange(range.StartIndex, range.GetEndIndex(), AStart, AEnd) &&
           AStart.IsNonEmpty() && AEnd.IsNonEmpty();
}

// The one arc starting (bStart) or ending at the note; -1 unless there is exactly one.
int32_t PlannersArcs_OnlyArc(const TVyx4SimpleBuffer &ABuffer, int32_t ANote, bool bStart)
{
    std::vector<int32_t> arcs;
    if (bStart)
        ABuffer.ArcInfoArray_GetArcArray_StartsFrom(ANote, arcs);
    else
        ABuffer.ArcInfoArray_GetArcArray_EndsFrom(ANote, arcs);
    return arcs.size() == 1 ? arcs.front() : -1;
}

// The new duration of the notes of a typed tuplet of ACount notes; sdNone for more notes
// than the shortest duration can share a beat among.
TVyx4Duration PlannersArcs_TupletDuration(int32_t ACount)
{
    if (ACount < 2)
        return sdNone;
    if (ACount <= 3)
        return sd8th;
    if (ACount <= 7)
        return sd16th;
    if (ACount <= 15)
        return sd32th;
    if (ACount <= 31)
        return sd64th;
    return sdNone;
}

} // namespace

// ---------------------------------------------------------------------------------
// Adding and toggling

bool TVyx4SimpleBuffer::CanAddArc(int32_t AStartIndex, int32_t AEndIndex, int32_t &AEndInsertPos,
                                  int32_t &AStartInsertPos) const
{
    AEndInsertPos = -1;
    AStartInsertPos = -1;
    if (!Basic_CheckIndex(AStartIndex) || !Basic_CheckIndex(AEndIndex) || AStartIndex >= AEndIndex ||
        ArcInfoArray_BasicIndexOf(AStartIndex, AEndIndex) >= 0 || !Basic_IsNote(AStartIndex) ||
        !Basic_IsNote(AEndIndex) || !ArcInfoArray_CanAddArc(AStartIndex, AEndIndex))
        return false;
    const TVyx4Symbol *first = Basic_GetSymbol(AStartIndex);
    const TQvRange starts = GetABCTextRangeForNote_ArcStartings(first);
    const TQvRange ends = GetABCTextRangeForNote_ArcEndings(Basic_GetSymbol(AEndIndex));
    if (!starts.IsValid() || !ends.IsValid())
        return false;
    int32_t startPos = starts.StartIndex;
    std::vector<int32_t> starting; // by end ascending
    ArcInfoArray_GetArcArray_StartsFrom(AStartIndex, starting);
    if (!starting.empty()) {
        // Before the longest arc there that is shorter than the new one (its mark comes
        // after those of the longer ones); after them all when none is shorter.
        startPos = starts.StartIndex + starts.Length;
        for (auto it = starting.rbegin(); it != starting.rend(); ++it) {
            if (ArcInfoArray[size_t(*it)].BasicIndexRange.GetEndIndex() >= AEndIndex)
                continue;
            TQvRange startMark, endMark;
            if (!PlannersArcs_Marks(*this, *it, startMark, endMark))
                return false;
            startPos = startMark.StartIndex;
            break;
        }
    }
    AStartInsertPos = startPos;
    AEndInsertPos = ends.StartIndex;
    return AStartInsertPos >= 0 && AEndInsertPos >= 0;
}

bool TVyx4SimpleBuffer::CanAddArc(const TQvRange &ARange) const
{
    int32_t endPos = -1, startPos = -1;
    return ARange.IsNonEmpty() && CanAddArc(ARange.StartIndex, ARange.GetEndIndex(), endPos, startPos);
}

bool TVyx4SimpleBuffer::CanAddArc_Range(const TQvRange &ARange, TVyx4ABCTextReplaceItems &AItems, bool bWithTuplet) const
{
    AItems.clear();
    int32_t endPos = -1, startPos = -1;
    if (ARange.IsInvalidOrEmpty() || !CanAddArc(ARange.StartIndex, ARange.GetEndIndex(), endPos, startPos))
        return false;
    const QString start =
        bWithTuplet ? QStringLiteral("{(%1}").arg(GetNoteCount(ARange)) : QStringLiteral("(");
    ABC_TextReplaceItems_Add(AItems, PlannersArcs_Insert(startPos, start));
    ABC_TextReplaceItems_Add(AItems, PlannersArcs_Insert(endPos, QStringLiteral(")")));
    return AItems.size() == 2;
}

bool TVyx4SimpleBuffer::CanToggleArc_Range(const TQvRange &ARange, bool bWithTuplet, TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (ARange.IsInvalidOrEmpty() || !Basic_CheckIndex(ARange) || !Basic_IsNote(ARange.StartIndex) ||
        !Basic_IsNote(ARange.GetEndIndex()))
        return false;
    const int32_t arc = ArcInfoArray_BasicIndexOf(ARange);
    if (arc < 0)
        return CanAddArc_Range(ARange, AItems, bWithTuplet);
    TQvRange start, end;
    if (!PlannersArcs_Marks(*this, arc, start, end))
        return false;
    ABC_TextReplaceItems_Add(AItems, PlannersArcs_Delete(start));
    ABC_TextReplaceItems_Add(AItems, PlannersArcs_Delete(end));
    return true;
}

bool TVyx4SimpleBuffer::CanToggleArc_Selection(bool bWithTuplet, TVyx4ABCTextReplaceItems &AItems,
                                               TrecVyx4Selection &NewSelection) const
{
    AItems.clear();
    Selection_Get(NewSelection);
    if (Selection_IsEmpty())
        return false;
    TQvRange range;
    Selection_GetBasicRange(range);
    if (!CanToggleArc_Range(range, bWithTuplet, AItems))
        return false;
    Selection_GetNewSelectionForClear(NewSelection);
    return true;
}

bool TVyx4SimpleBuffer::CanAddArc_From_Forward(int32_t ABasicIndex, TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Basic_IsNote(ABasicIndex) || GetArcCountStartsFrom(ABasicIndex) > 0)
        return false;
    for (int32_t b = ABasicIndex + 1; b < Basic_GetCount(); ++b)
        if (CanAddArc_Range(TQvRange::Create2(ABasicIndex, b), AItems, false))
            return true;
    AItems.clear();
    return false;
}

bool TVyx4SimpleBuffer::CanAddArc_From_Backward(int32_t ABasicIndex, TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Basic_IsNote(ABasicIndex) || GetArcCountEndsFrom(ABasicIndex) > 0)
        return false;
    for (int32_t a = ABasicIndex - 1; a >= 0; --a)
        if (CanAddArc_Range(TQvRange::Create2(a, ABasicIndex), AItems, false))
            return true;
    AItems.clear();
    return false;
}

bool TVyx4SimpleBuffer::CanAddArc_From_Highlight_Forward(TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    return Highlight_IsNote() && CanAddArc_From_Forward(Highlight_GetBasicIndex(), AItems);
}

bool TVyx4SimpleBuffer::CanAddArc_From_Highlight_Backward(TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    return Highlight_IsNote() && CanAddArc_From_Backward(Highlight_GetBasicIndex(), AItems);
}

// ---------------------------------------------------------------------------------
// Extending

bool TVyx4SimpleBuffer::CanExtendArc_From_Forward(int32_t ABasicIndex, TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    const int32_t arc = PlannersArcs_OnlyArc(*this, ABasicIndex, true);
    TQvRange start, end;
    if (arc < 0 || !PlannersArcs_Marks(*this, arc, start, end))
        return false;
    // The arc's own marks stay as they are written (a tuplet's number, an offset, an
    // arrow); only the end mark moves. The longer arc holds the old one, so the old one
    // never stands in its way.
    const QString endText = GetABCText(end);
    for (int32_t b = ArcInfoArray[size_t(arc)].BasicIndexRange.GetEndIndex() + 1; b < Basic_GetCount(); ++b) {
        int32_t endPos = -1, startPos = -1;
        if (!CanAddArc(ABasicIndex, b, endPos, startPos))
            continue;
        ABC_TextReplaceItems_Add(AItems, PlannersArcs_Delete(end));
        ABC_TextReplaceItems_Add(AItems, PlannersArcs_Insert(endPos, endText));
        return AItems.size() == 2;
    }
    return false;
}

bool TVyx4SimpleBuffer::CanExtendArc_From_Backward(int32_t ABasicIndex, TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    const int32_t arc = PlannersArcs_OnlyArc(*this, ABasicIndex, false);
    TQvRange start, end;
    if (arc < 0 || !PlannersArcs_Marks(*this, arc, start, end))
        return false;
    // The start mark moves with its whole text, so that a tuplet keeps its number and
    // the arc its offset and arrow.
    const QString startText = GetABCText(start);
    for (int32_t a = ArcInfoArray[size_t(arc)].BasicIndexRange.StartIndex - 1; a >= 0; --a) {
        int32_t endPos = -1, startPos = -1;
        if (!CanAddArc(a, ABasicIndex, endPos, startPos))
            continue;
        ABC_TextReplaceItems_Add(AItems, PlannersArcs_Delete(start));
        ABC_TextReplaceItems_Add(AItems, PlannersArcs_Insert(startPos, startText));
        return AItems.size() == 2;
    }
    return false;
}

bool TVyx4SimpleBuffer::CanExtendArc_From_Highlight_Forward(TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    return Highlight_IsNote() && CanExtendArc_From_Forward(Highlight_GetBasicIndex(), AItems);
}

bool TVyx4SimpleBuffer::CanExtendArc_From_Highlight_Backward(TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    return Highlight_IsNote() && CanExtendArc_From_Backward(Highlight_GetBasicIndex(), AItems);
}

int32_t TVyx4SimpleBuffer::GetArcCountStartsFrom(int32_t ABasicIndex) const
{
    std::vector<int32_t> arcs;
    ArcInfoArray_GetArcArray_StartsFrom(ABasicIndex, arcs);
    return int32_t(arcs.size());
}

int32_t TVyx4SimpleBuffer::GetArcCountEndsFrom(int32_t ABasicIndex) const
{
    std::vector<int32_t> arcs;
    ArcInfoArray_GetArcArray_EndsFrom(ABasicIndex, arcs);
    return int32_t(arcs.size());
}

// ---------------------------------------------------------------------------------
// Deleting

bool TVyx4SimpleBuffer::CanDeleteArc_FromArcInfoIndex(int32_t AArcInfoIndex, TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    TQvRange start, end;
    if (!PlannersArcs_Marks(*this, AArcInfoIndex, start, end))
        return false;
    ABC_TextReplaceItems_Add(AItems, PlannersArcs_Delete(start));
    ABC_TextReplaceItems_Add(AItems, PlannersArcs_Delete(end));
    return AItems.size() == 2;
}

bool TVyx4SimpleBuffer::CanDeleteArc_FromInternalBasicIndex(int32_t ABasicIndex, TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    std::vector<int32_t> arcs;
    ArcInfoArray_GetArcsPassBy(ABasicIndex, arcs);
    int32_t chosen = -1;
    for (int32_t a : arcs)
        if (chosen < 0 ||
            ArcInfoArray[size_t(a)].BasicIndexRange.StartIndex > ArcInfoArray[size_t(chosen)].BasicIndexRange.StartIndex)
            chosen = a;
    return chosen >= 0 && CanDeleteArc_FromArcInfoIndex(chosen, AItems);
}

bool TVyx4SimpleBuffer::CanDeleteArc_FromCaret(TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    return !Basic_IsEmpty() && CanDeleteArc_FromInternalBasicIndex(GetCaretEditPos(), AItems);
}

bool TVyx4SimpleBuffer::CanDeleteArc_All(TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    for (size_t a = 0; a < ArcInfoArray.size(); ++a) {
        if (ArcInfoArray[a].WithTuplet())
            continue;
        TVyx4ABCTextReplaceItems one;
        if (CanDeleteArc_FromArcInfoIndex(int32_t(a), one))
            ABC_TextReplaceItems_AddItems(AItems, one);
    }
    return !AItems.empty();
}

// ---------------------------------------------------------------------------------
// Tuplets

bool TVyx4SimpleBuffer::CanAddTupletArc(const TQvRange &ARange) const
{
    return CanAddArc(ARange) && Basic_AllIsNote(ARange);
}

bool TVyx4SimpleBuffer::CanAddTupletArc_Caret(TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    // The quarter notes typed one after another into this beat group, back from the caret.
    const int32_t last = GetCaretEditPos();
    int32_t first = last + 1;
    const int32_t typed = NoteInputCount();
    while (first - 1 >= 0 && last - first + 1 < typed) {
        const auto *note = Symbol_As<TVyx4SymbolNote>(Basic_GetSymbol(first - 1));
        if (!note || (note->GetDuration() != sd4th && note->GetDuration() != sdNone))
            break;
        --first;
    }
    const int32_t count = last - first + 1;
    // More notes than the shortest duration shares a beat among get no tuplet.
    const TVyx4Duration duration = PlannersArcs_TupletDuration(count);
    if (duration == sdNone)
        return false;
    if (!Basic_GetSymbol(first)->CalcInfo.DV.bAtFullBeat_Before)
        return false;
    int32_t endPos = -1, startPos = -1;
    if (!CanAddArc(first, last, endPos, startPos))
        return false;
    const QString suffix = Duration_ToABCText(duration);
    for (int32_t i = first; i <= last; ++i) {
        const TQvRange range = GetABCTextRangeForNote_Duration(Basic_GetSymbol(i));
        if (!range.IsValid()) {
            AItems.clear();
            return false;
        }
        TrecVyx4ABCTextReplaceItem item;
        item.Initialize(range, suffix);
        // The closing mark right behind the last duration is one text with it, so that
        // the two never trade places.
        if (i == last && endPos == range.GetEndIndex() + 1) {
            item.NewText += u')';
            endPos = -1;
        }
        ABC_TextReplaceItems_Add(AItems, item);
    }
    if (endPos >= 0)
        ABC_TextReplaceItems_Add(AItems, PlannersArcs_Insert(endPos, QStringLiteral(")")));
    ABC_TextReplaceItems_Add(AItems, PlannersArcs_Insert(startPos, QStringLiteral("{(%1}").arg(count)));
    return true;
}

// ---------------------------------------------------------------------------------
// An arc's start mark

bool TVyx4SimpleBuffer::CanSetArcABCInfo(int32_t AAttachIndex, const TrecVyx4ArcABCInfo &AInfo,
                                         TrecVyx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!Attach_IsArc(AAttachIndex))
        return false;
    TQvRange start, end;
    GetABCTextRangeForArc_FromArcAttachIndex(AAttachIndex, start, end);
    if (start.IsInvalidOrEmpty() || end.IsInvalidOrEmpty())
        return false;
    AItem.Initialize(start, AInfo.ToABCText_ArcStarting());
    return true;
}

bool TVyx4SimpleBuffer::CanSetArcABCInfo_Highlight(const TrecVyx4ArcABCInfo &AInfo, TrecVyx4ABCTextReplaceItem &AItem,
                                                   TrecVyx4Highlight &NewHighlight) const
{
    AItem.SetToInvalid();
    NewHighlight = InternalStatus.Highlight;
    return Highlight_IsArc() && CanSetArcABCInfo(Highlight_GetAttachIndex(), AInfo, AItem);
}

bool TVyx4SimpleBuffer::CanEditSymbol_Arc(TVyx4SymbolEditType AEditType, int32_t AAttachIndex,
                                          const TrecVyx4ArcABCInfo &AInfo, TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Attach_IsArc(AAttachIndex))
        return false;
    switch (AEditType) {
    case setChange: {
        TrecVyx4ABCTextReplaceItem item;
        if (!CanSetArcABCInfo(AAttachIndex, AInfo, item))
            return false;
        ABC_TextReplaceItems_Add(AItems, item);
        return !AItems.empty();
    }
    case setRemove: return CanDeleteAttachSymbol(AAttachIndex, AItems);
    default: return false; // arcs are added over notes, not through the dialog
    }
}

bool TVyx4SimpleBuffer::CanEditSymbol_Arc_Highlight(TVyx4SymbolEditType AEditType, const TrecVyx4ArcABCInfo &AInfo,
                                                    TrecVyx4Highlight &NewHighlight,
                                                    TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    NewHighlight = InternalStatus.Highlight;
    if (!Highlight_IsArc() || !CanEditSymbol_Arc(AEditType, Highlight_GetAttachIndex(), AInfo, AItems))
        return false;
    NewHighlight.Clear();
    return true;
}

// ---------------------------------------------------------------------------------
// The add-tuplet dialog's preview

void TVyx4SimpleBuffer::ABCText_AddTupletArc_ForPreview(const QString &AVoiceText, int32_t AUnderlineCount,
                                                        QString &AText, int32_t ATupletNumber)
{
    AText = AVoiceText;
    TrecVyx4SymbolAttachBranch first;
    first.SetABCText_Voice(AVoiceText);
    const QString voice = first.GetABCText_Voice();
    const TrecVyx4AttachBranchData *data = first.GetDataPtr(true);
    if (!data || data->Basic_IsEmpty())
        return;
    TVyx4ABCTextReplaceItems items;
    if (!data->CanAddTupletArc_Range(TQvRange::Create(0, data->Basic_GetCount()), items, ATupletNumber))
        return;
    QString tuplet;
    if (!ABC_RichEdit_ReplaceTextInString(voice, items, tuplet))
        return;
    TrecVyx4SymbolAttachBranch second;
    second.SetABCText_Voice(tuplet);
    const TrecVyx4AttachBranchData *data2 = second.GetDataPtr(true);
    if (!data2 || data2->Basic_IsEmpty() ||
        !data2->CanSetUnderline_Range(TQvRange::Create(0, data2->Basic_GetCount()), AUnderlineCount, items))
        return;
    QString result;
    if (ABC_RichEdit_ReplaceTextInString(second.GetABCText_Voice(), items, result))
        AText = result;
}
