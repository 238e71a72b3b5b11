// Arcs, ties and tuplets: adding, toggling, extending and deleting them, the tuplet of
// the quarter notes just typed, and rewriting an arc's start mark.
//
// An arc is no symbol of its own: a start mark ("(" or a "{(...}" group) stands in the
// token of its first note and ")" in that of its last, and the reader pairs the marks as
// brackets. So where several arcs start at one note the longer one's mark goes first,
// and a new arc may hold or lie inside the existing ones but never cross them:
// " ((1 2) 3) " is a slur over three notes around one over two.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Arcs.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "model/Vyx4.Buffer.SimpleBuffer.ArcMarks.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.RichEdit.h"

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

// The start and end marks of an arc item (its own, where two arcs join the same notes);
// false when either cannot be found.
bool PlannersArcs_Marks(const TVyx4SimpleBuffer &ABuffer, int32_t AArcInfoIndex, TQvRange &AStart, TQvRange &AEnd)
{
    // Both marks have to be non-empty because callers delete these ranges or copy their text;
    // handling one without the other would leave the brackets unpaired.
    return SimpleBuffer_GetArcMarks(ABuffer, AArcInfoIndex, AStart, AEnd) && AStart.IsNonEmpty() && AEnd.IsNonEmpty();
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
    // The duration is the one of which the largest power of two not above ACount fills a quarter.
    // Three notes take eighths, as two of them fill it; five take sixteenths, as four do; nine
    // take 32nds, as eight do.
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

bool CanAddArc(const TVyx4SimpleBuffer &AModel, int32_t AStartIndex, int32_t AEndIndex, int32_t &AEndInsertPos,
               int32_t &AStartInsertPos)
{
    AEndInsertPos = -1;
    AStartInsertPos = -1;
    // The index checks stand first because the tests after them read the symbols. An arc needs two
    // different notes, and a second one over exactly the same notes is refused.
    if (!AModel.Basic_CheckIndex(AStartIndex) || !AModel.Basic_CheckIndex(AEndIndex) || AStartIndex >= AEndIndex ||
        AModel.ArcInfoArray_BasicIndexOf(AStartIndex, AEndIndex) >= 0 || !AModel.Basic_IsNote(AStartIndex) ||
        !AModel.Basic_IsNote(AEndIndex) || !AModel.ArcInfoArray_CanAddArc(AStartIndex, AEndIndex))
        return false;
    const TVyx4Symbol *first = AModel.Basic_GetSymbol(AStartIndex);
    const TQvRange starts = AModel.GetABCTextRangeForNote_ArcStartings(first);
    const TQvRange ends = AModel.GetABCTextRangeForNote_ArcEndings(AModel.Basic_GetSymbol(AEndIndex));
    if (!starts.IsValid() || !ends.IsValid())
        return false;
    // When no other arc starts at the note, the mark goes to the front of the place for start
    // marks.
    int32_t startPos = starts.StartIndex;
    std::vector<int32_t> starting; // by end ascending
    AModel.ArcInfoArray_GetArcArray_StartsFrom(AStartIndex, starting);
    if (!starting.empty()) {
        // Before the longest arc there that is shorter than the new one (its mark comes
        // after those of the longer ones); after them all when none is shorter.
        startPos = starts.StartIndex + starts.Length;
        // The list runs by end ascending, so going backwards meets the longest arc first. With
        // arcs to notes 2, 3 and 6 and a new one to 5, the arc to 6 is passed over and the new
        // mark goes before that of the arc to 3.
        for (auto it = starting.rbegin(); it != starting.rend(); ++it) {
            if (AModel.ArcInfoArray[size_t(*it)].BasicIndexRange.GetEndIndex() >= AEndIndex)
                continue;
            TQvRange startMark, endMark;
            // If the mark cannot be found the order of the brackets cannot be kept, so the arc is
            // refused. Both outputs are still -1 at this point, because they are set only at the
            // end.
            if (!PlannersArcs_Marks(AModel, *it, startMark, endMark))
                return false;
            startPos = startMark.StartIndex;
            break;
        }
    }
    AStartInsertPos = startPos;
    // The new closing mark goes before those already there. As closing marks are paired like
    // brackets, from the inside out, it can stand first whichever arc it ends.
    AEndInsertPos = ends.StartIndex;
    return AStartInsertPos >= 0 && AEndInsertPos >= 0;
}

bool CanAddArc(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange)
{
    // The positions are thrown away; this form only answers whether the arc is possible.
    // GetEndIndex is the last index inside the range, so a start of 3 with a length of 4 asks for
    // an arc from 3 to 6.
    int32_t endPos = -1, startPos = -1;
    return ARange.IsNonEmpty() && CanAddArc(AModel, ARange.StartIndex, ARange.GetEndIndex(), endPos, startPos);
}

bool CanAddArc_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, TVyx4ABCTextReplaceItems &AItems,
                     bool bWithTuplet)
{
    AItems.clear();
    int32_t endPos = -1, startPos = -1;
    if (ARange.IsInvalidOrEmpty() || !CanAddArc(AModel, ARange.StartIndex, ARange.GetEndIndex(), endPos, startPos))
        return false;
    // The tuplet number counts the notes in the range rather than its symbols, so something else
    // between the two ends does not raise it. Three notes give "{(3}".
    const QString start = bWithTuplet ? QStringLiteral("{(%1}").arg(AModel.GetNoteCount(ARange)) : QStringLiteral("(");
    ABC_TextReplaceItems_Add(AItems, PlannersArcs_Insert(startPos, start));
    ABC_TextReplaceItems_Add(AItems, PlannersArcs_Insert(endPos, QStringLiteral(")")));
    // Both marks have to be in the plan, since a lone one would upset the pairing of the arcs
    // around it.
    return AItems.size() == 2;
}

bool CanToggleArc_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, bool bWithTuplet,
                        TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    if (ARange.IsInvalidOrEmpty() || !AModel.Basic_CheckIndex(ARange) || !AModel.Basic_IsNote(ARange.StartIndex) ||
        !AModel.Basic_IsNote(ARange.GetEndIndex()))
        return false;
    // Only an arc over exactly this range is switched off; a longer or shorter one does not count,
    // and the new arc is then added beside it if it fits. On removal bWithTuplet plays no part: a
    // plain arc and a tuplet are both deleted.
    const int32_t arc = AModel.ArcInfoArray_BasicIndexOf(ARange);
    if (arc < 0)
        return CanAddArc_Range(AModel, ARange, AItems, bWithTuplet);
    TQvRange start, end;
    if (!PlannersArcs_Marks(AModel, arc, start, end))
        return false;
    ABC_TextReplaceItems_Add(AItems, PlannersArcs_Delete(start));
    ABC_TextReplaceItems_Add(AItems, PlannersArcs_Delete(end));
    return true;
}

bool CanToggleArc_Selection(const TVyx4SimpleBuffer &AModel, bool bWithTuplet, TVyx4ABCTextReplaceItems &AItems,
                            TrecVyx4Selection &NewSelection)
{
    AItems.clear();
    // The caller's selection is filled with the present one before any test, so it can be restored
    // unchanged when nothing is planned; the cleared form replaces it only on success.
    AModel.Selection_Get(NewSelection);
    if (AModel.Selection_IsEmpty())
        return false;
    TQvRange range;
    AModel.Selection_GetBasicRange(range);
    if (!CanToggleArc_Range(AModel, range, bWithTuplet, AItems))
        return false;
    AModel.Selection_GetNewSelectionForClear(NewSelection);
    return true;
}

bool CanAddArc_From_Forward(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    // A note where an arc already starts is refused rather than given a second one; lengthening
    // that arc is the job of CanExtendArc_From_Forward.
    if (!AModel.Basic_IsNote(ABasicIndex) || GetArcCountStartsFrom(AModel, ABasicIndex) > 0)
        return false;
    // The first success is the shortest arc possible. Symbols that are no notes and ends that
    // would cross another arc are refused inside the call and passed over: from a note at 4 with a
    // barline at 5 and a note at 6, the arc runs from 4 to 6. Create2 takes both end indexes,
    // while Create takes a start and a length.
    for (int32_t b = ABasicIndex + 1; b < AModel.Basic_GetCount(); ++b)
        if (CanAddArc_Range(AModel, TQvRange::Create2(ABasicIndex, b), AItems, false))
            return true;
    AItems.clear();
    return false;
}

bool CanAddArc_From_Backward(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    if (!AModel.Basic_IsNote(ABasicIndex) || GetArcCountEndsFrom(AModel, ABasicIndex) > 0)
        return false;
    // Going down from the note finds the nearest possible start first, so this too gives the
    // shortest arc.
    for (int32_t a = ABasicIndex - 1; a >= 0; --a)
        if (CanAddArc_Range(AModel, TQvRange::Create2(a, ABasicIndex), AItems, false))
            return true;
    AItems.clear();
    return false;
}

bool CanAddArc_From_Highlight_Forward(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    // The highlighted index is read only once the highlight is known to be on a note.
    return AModel.Highlight_IsNote() && CanAddArc_From_Forward(AModel, AModel.Highlight_GetBasicIndex(), AItems);
}

bool CanAddArc_From_Highlight_Backward(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    return AModel.Highlight_IsNote() && CanAddArc_From_Backward(AModel, AModel.Highlight_GetBasicIndex(), AItems);
}

// ---------------------------------------------------------------------------------
// Extending

bool CanExtendArc_From_Forward(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    // With several arcs starting at the note it would be unclear which one is meant, so nothing is
    // extended. Being the only one also lets its start mark stay in place: there is no other mark
    // to change order with.
    const int32_t arc = PlannersArcs_OnlyArc(AModel, ABasicIndex, true);
    TQvRange start, end;
    if (arc < 0 || !PlannersArcs_Marks(AModel, arc, start, end))
        return false;
    // The arc's own marks stay as they are written (a tuplet's number, an offset, an
    // arrow); only the end mark moves. The longer arc holds the old one, so the old one
    // never stands in its way.
    const QString endText = AModel.GetABCText(end);
    for (int32_t b = AModel.ArcInfoArray[size_t(arc)].BasicIndexRange.GetEndIndex() + 1; b < AModel.Basic_GetCount();
         ++b) {
        int32_t endPos = -1, startPos = -1;
        // The model still holds the old arc, so this asks whether a longer one could be added
        // around it. The start position is not used; ends that are no notes or would cross another
        // arc are passed over.
        if (!CanAddArc(AModel, ABasicIndex, b, endPos, startPos))
            continue;
        // Deletion and insertion both refer to the unedited text. For an arc from 2 to 4 with a
        // note at 5, the mark leaves the token of note 4 and goes into that of note 5.
        ABC_TextReplaceItems_Add(AItems, PlannersArcs_Delete(end));
        ABC_TextReplaceItems_Add(AItems, PlannersArcs_Insert(endPos, endText));
        return AItems.size() == 2;
    }
    return false;
}

bool CanExtendArc_From_Backward(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    const int32_t arc = PlannersArcs_OnlyArc(AModel, ABasicIndex, false);
    TQvRange start, end;
    if (arc < 0 || !PlannersArcs_Marks(AModel, arc, start, end))
        return false;
    // The start mark moves with its whole text, so that a tuplet keeps its number and
    // the arc its offset and arrow.
    const QString startText = AModel.GetABCText(start);
    // The search starts one symbol before the old start and goes towards the beginning, so the arc
    // grows by as little as possible.
    for (int32_t a = AModel.ArcInfoArray[size_t(arc)].BasicIndexRange.StartIndex - 1; a >= 0; --a) {
        int32_t endPos = -1, startPos = -1;
        if (!CanAddArc(AModel, a, ABasicIndex, endPos, startPos))
            continue;
        ABC_TextReplaceItems_Add(AItems, PlannersArcs_Delete(start));
        // Other arcs may already start at the new note; startPos has been chosen by their lengths,
        // so the moved mark keeps the longer ones before it.
        ABC_TextReplaceItems_Add(AItems, PlannersArcs_Insert(startPos, startText));
        return AItems.size() == 2;
    }
    return false;
}

bool CanExtendArc_From_Highlight_Forward(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    return AModel.Highlight_IsNote() && CanExtendArc_From_Forward(AModel, AModel.Highlight_GetBasicIndex(), AItems);
}

bool CanExtendArc_From_Highlight_Backward(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    return AModel.Highlight_IsNote() && CanExtendArc_From_Backward(AModel, AModel.Highlight_GetBasicIndex(), AItems);
}

int32_t GetArcCountStartsFrom(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex)
{
    std::vector<int32_t> arcs;
    AModel.ArcInfoArray_GetArcArray_StartsFrom(ABasicIndex, arcs);
    return int32_t(arcs.size());
}

int32_t GetArcCountEndsFrom(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex)
{
    std::vector<int32_t> arcs;
    AModel.ArcInfoArray_GetArcArray_EndsFrom(ABasicIndex, arcs);
    return int32_t(arcs.size());
}

// ---------------------------------------------------------------------------------
// Deleting

bool CanDeleteArc_FromArcInfoIndex(const TVyx4SimpleBuffer &AModel, int32_t AArcInfoIndex,
                                   TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    TQvRange start, end;
    // An arc with only one mark found is left alone, since deleting that one would make the reader
    // pair the remaining brackets differently.
    if (!PlannersArcs_Marks(AModel, AArcInfoIndex, start, end))
        return false;
    ABC_TextReplaceItems_Add(AItems, PlannersArcs_Delete(start));
    ABC_TextReplaceItems_Add(AItems, PlannersArcs_Delete(end));
    return AItems.size() == 2;
}

bool CanDeleteArc_FromInternalBasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                         TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    std::vector<int32_t> arcs;
    AModel.ArcInfoArray_GetArcsPassBy(ABasicIndex, arcs);
    int32_t chosen = -1;
    // The arc that starts last is the innermost one around the symbol. With arcs over 1 to 8 and 3
    // to 5, index 4 picks the second. Between arcs with the same start the first one listed wins,
    // as the comparison is strict.
    for (int32_t a : arcs)
        if (chosen < 0 || AModel.ArcInfoArray[size_t(a)].BasicIndexRange.StartIndex >
                              AModel.ArcInfoArray[size_t(chosen)].BasicIndexRange.StartIndex)
            chosen = a;
    return chosen >= 0 && CanDeleteArc_FromArcInfoIndex(AModel, chosen, AItems);
}

bool CanDeleteArc_FromCaret(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    // An empty voice has no symbol at the caret, so the caret position is not even asked for.
    return !AModel.Basic_IsEmpty() && CanDeleteArc_FromInternalBasicIndex(AModel, AModel.GetCaretEditPos(), AItems);
}

bool CanDeleteArc_All(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    for (size_t a = 0; a < AModel.ArcInfoArray.size(); ++a) {
        // A tuplet's start mark carries its number, so deleting it would also change how its notes
        // are timed; tuplets are therefore left in place.
        if (AModel.ArcInfoArray[a].WithTuplet())
            continue;
        // A separate list is needed because the planner for one arc empties its output on entry
        // and would throw away the arcs collected so far.
        TVyx4ABCTextReplaceItems one;
        if (CanDeleteArc_FromArcInfoIndex(AModel, int32_t(a), one))
            ABC_TextReplaceItems_AddItems(AItems, one);
    }
    return !AItems.empty();
}

// ---------------------------------------------------------------------------------
// Tuplets

bool CanAddTupletArc(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange)
{
    // The arc test looks at the two end notes but not at the kind of the symbols between them. The
    // second test refuses a range that runs over a barline, which a plain arc may do.
    return CanAddArc(AModel, ARange) && AModel.Basic_AllIsNote(ARange);
}

bool CanAddTupletArc_Caret(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    if (!AModel.InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    // The quarter notes typed one after another into this beat group, back from the caret.
    const int32_t last = AModel.GetCaretEditPos();
    // Starting one past the caret makes the count zero until a note has been accepted. With the
    // caret at 9 and three notes typed, first goes from 10 down to 7.
    int32_t first = last + 1;
    // This count is kept outside the model, so the result depends on the typing state as well as
    // on the score. It bounds the walk, which keeps quarter notes that were there before out of
    // the tuplet.
    const int32_t typed = NoteInputCount();
    while (first - 1 >= 0 && last - first + 1 < typed) {
        const auto *note = Symbol_As<TVyx4SymbolNote>(AModel.Basic_GetSymbol(first - 1));
        // A note with sdNone as its duration is accepted as a quarter too; any other duration, or
        // a symbol that is no note, ends the group.
        if (!note || (note->GetDuration() != sd4th && note->GetDuration() != sdNone))
            break;
        --first;
    }
    const int32_t count = last - first + 1;
    // More notes than the shortest duration shares a beat among get no tuplet.
    const TVyx4Duration duration = PlannersArcs_TupletDuration(count);
    // This also covers a count of 0 or 1, so from here on first is at most last and names a note
    // the loop has looked at. The next test reads that symbol without a null check and depends on
    // it.
    if (duration == sdNone)
        return false;
    // The group has to begin on a full beat, because the shortened notes are meant to fill one
    // beat together.
    if (!AModel.Basic_GetSymbol(first)->CalcInfo.DV.bAtFullBeat_Before)
        return false;
    int32_t endPos = -1, startPos = -1;
    if (!CanAddArc(AModel, first, last, endPos, startPos))
        return false;
    const QString suffix = Duration_ToABCText(duration);
    for (int32_t i = first; i <= last; ++i) {
        const TQvRange range = AModel.GetABCTextRangeForNote_Duration(AModel.Basic_GetSymbol(i));
        if (!range.IsValid()) {
            // The tuplet is planned whole or not at all: with only some of the durations changed,
            // the measure would no longer add up.
            AItems.clear();
            return false;
        }
        TrecVyx4ABCTextReplaceItem item;
        // A valid range may be empty, as for a note with no duration written, and the suffix is
        // then put in at that place. Three typed quarters all get the eighth suffix, under a
        // "{(3}" mark.
        item.Initialize(range, suffix);
        // The closing mark right behind the last duration is one text with it, so that
        // the two never trade places.
        if (i == last && endPos == range.GetEndIndex() + 1) {
            item.NewText += u')';
            // The -1 records that the closing mark has been written, so the insertion after the
            // loop does not add a second one.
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

bool CanSetArcABCInfo(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, const TrecVyx4ArcABCInfo &AInfo,
                      TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    if (!AModel.Attach_IsArc(AAttachIndex))
        return false;
    TQvRange start, end;
    AModel.GetABCTextRangeForArc_FromArcAttachIndex(AAttachIndex, start, end);
    // Only the start mark is rewritten, but an arc whose end mark cannot be found is refused as
    // well.
    if (start.IsInvalidOrEmpty() || end.IsInvalidOrEmpty())
        return false;
    // The whole start mark is replaced, including a tuplet's number, so AInfo has to carry
    // everything that should survive the change.
    AItem.Initialize(start, AInfo.ToABCText_ArcStarting());
    return true;
}

bool CanSetArcABCInfo_Highlight(const TVyx4SimpleBuffer &AModel, const TrecVyx4ArcABCInfo &AInfo,
                                TrecVyx4ABCTextReplaceItem &AItem, TrecVyx4Highlight &NewHighlight)
{
    AItem.SetToInvalid();
    // The highlight is handed back as it was, whatever the result, since rewriting the mark leaves
    // the arc in place.
    NewHighlight = AModel.InternalStatus.Highlight;
    return AModel.Highlight_IsArc() && CanSetArcABCInfo(AModel, AModel.Highlight_GetAttachIndex(), AInfo, AItem);
}

bool CanEditSymbol_Arc(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t AAttachIndex,
                       const TrecVyx4ArcABCInfo &AInfo, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    if (!AModel.Attach_IsArc(AAttachIndex))
        return false;
    switch (AEditType) {
    case setChange: {
        TrecVyx4ABCTextReplaceItem item;
        if (!CanSetArcABCInfo(AModel, AAttachIndex, AInfo, item))
            return false;
        ABC_TextReplaceItems_Add(AItems, item);
        return !AItems.empty();
    }
    case setRemove: return CanDeleteAttachSymbol(AModel, AAttachIndex, AItems);
    default: return false; // arcs are added over notes, not through the dialog
    }
}

bool CanEditSymbol_Arc_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                 const TrecVyx4ArcABCInfo &AInfo, TrecVyx4Highlight &NewHighlight,
                                 TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    NewHighlight = AModel.InternalStatus.Highlight;
    if (!AModel.Highlight_IsArc() ||
        !CanEditSymbol_Arc(AModel, AEditType, AModel.Highlight_GetAttachIndex(), AInfo, AItems))
        return false;
    // Cleared for a change as well as for a removal, unlike in CanSetArcABCInfo_Highlight: after a
    // removal the highlighted attach index would no longer name this arc.
    NewHighlight.Clear();
    return true;
}

// ---------------------------------------------------------------------------------
// The add-tuplet dialog's preview

void ABCText_AddTupletArc_ForPreview(const QString &AVoiceText, int32_t AUnderlineCount, QString &AText,
                                     int32_t ATupletNumber)
{
    // The plain voice text is the fallback. Each early return below leaves it in AText, so the
    // preview shows the unchanged notes when a step fails.
    AText = AVoiceText;
    TrecVyx4SymbolAttachBranch first;
    first.SetABCText_Voice(AVoiceText);
    // The text is read back from the branch symbol, because the positions planned from its data
    // refer to the text it holds and not necessarily to AVoiceText.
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
    // The tuplet marks have moved the positions, so the new text is parsed again in a second
    // symbol before the underlines are planned on it.
    TrecVyx4SymbolAttachBranch second;
    second.SetABCText_Voice(tuplet);
    const TrecVyx4AttachBranchData *data2 = second.GetDataPtr(true);
    if (!data2 || data2->Basic_IsEmpty() ||
        !data2->CanSetUnderline_Range(TQvRange::Create(0, data2->Basic_GetCount()), AUnderlineCount, items))
        return;
    QString result;
    // The output is set only when both steps have worked; a tuplet without its underlines is never
    // shown.
    if (ABC_RichEdit_ReplaceTextInString(second.GetABCText_Voice(), items, result))
        AText = result;
}
