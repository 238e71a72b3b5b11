// Changing notes in place: pitches, chord pitches, octave, accidental, duration, the grace
// group and the articulations a note token carries, transposing, and turning a run of
// notes into the grace group of a neighbour.
//
// Each change rewrites only the part of the token it changes (an absent part is written
// into the empty place the text mapping gives for it), so arc marks, options and the
// other parts stay as typed: raising " 5_ " by an octave gives " 5g_ ". Changing a note
// adds or removes no basic symbol, so attachments and lyrics stay where they are; the
// grace conversions, which do delete notes, re-anchor both like any deletion.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Notes.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Delete.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Lyrics.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Spacing.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.SymbolEdit.h"
#include "notation/Vyx4.Symbol.Articulation.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.DataToText.h"
#include "notation/Vyx4.ABC.RichEdit.h"

#include <algorithm>

namespace {

// The most pitches a chord or a grace group holds, and notes a conversion takes.
constexpr size_t PlannersNotes_MaxPitches = 8;

// Null when the symbol at the index is not a note. Rests and drums are notes too (IsRest, IsDrum),
// so a planner that must leave them alone tests for them itself after the null test.
const TVyx4SymbolNote *PlannersNotes_Note(const TVyx4SimpleBuffer &ABuffer, int32_t AIndex)
{
    return Symbol_As<TVyx4SymbolNote>(ABuffer.Basic_GetSymbol(AIndex));
}

// The last step of the planners that write a single part. An empty but valid range is accepted and
// makes the item an insertion, which is how a part the token lacks gets written. On an invalid
// range AItem is not touched, so it keeps the invalid state its caller gave it.
bool PlannersNotes_Replace(const TQvRange &ARange, const QString &AText, TrecVyx4ABCTextReplaceItem &AItem)
{
    if (!ARange.IsValid())
        return false;
    AItem.Initialize(ARange, AText);
    return true;
}

// One base planner over every index of a range; true when a note gave an item.
template <class TPlan>
bool PlannersNotes_OverRange(const TVyx4SimpleBuffer &ABuffer, const TQvRange &ARange, TVyx4ABCTextReplaceItems &AItems,
                             TPlan APlan)
{
    // Emptied before any test, so a refusal never leaves items of an earlier plan in the list.
    AItems.clear();
    if (ARange.IsInvalidOrEmpty() || !ABuffer.Basic_CheckIndex(ARange))
        return false;
    // The end index is inclusive: a range starting at 3 with length 2 visits 3 and 4.
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        TrecVyx4ABCTextReplaceItem item;
        // Each index starts from an invalid item, so nothing carries over from the symbol before
        // it.
        item.SetToInvalid();
        // A symbol the base planner refuses is skipped and does not fail the range: a pitch change
        // over note, bar line, note gives two items.
        if (APlan(i, item))
            ABC_TextReplaceItems_Add(AItems, item);
    }
    return !AItems.empty();
}

// The range a caret-or-selection planner works on: the selection's, else the caret's
// symbol; invalid while something is highlighted.
TQvRange PlannersNotes_CaretOrSelection(const TVyx4SimpleBuffer &ABuffer)
{
    // An invalid range is enough to refuse the edit, because both PlannersNotes_OverRange and the
    // accidental toggle return false for it.
    if (!ABuffer.InternalStatus.Highlight.IsEmpty())
        return TQvRange::Invalid();
    // The argument false means that without a selection the range is not widened to the whole
    // document. The transposing planner passes its own flag here for that.
    return ABuffer.GetBasicIndexRangeFromSelection(false);
}

// A note that takes an accidental of its own: one pitch, no rest, no drum.
bool PlannersNotes_TakesAccidental(const TVyx4SymbolNote *ANote)
{
    // Null is accepted and gives false, so callers pass the result of PlannersNotes_Note straight
    // in and may use the note once this returns true.
    return ANote && !ANote->IsChord() && !ANote->IsRest() && !ANote->IsDrum();
}

// The articulation after AValue in the toggle's cycle; false for none (the cycle's end).
bool PlannersNotes_NextArticulation(TVyx4Articulation AValue, TVyx4Articulation &ANext)
{
    // With the toggle planner this closes a ring: no articulation, mfsaBoYin, then the cases in
    // this order up to mfsaChanYin, then none again. A value outside the ring also lands in the
    // default, so toggling it takes it away.
    switch (AValue) {
    case mfsaBoYin: ANext = mfsaZhongYin; return true;
    case mfsaZhongYin: ANext = mfsaDunYin; return true;
    case mfsaDunYin: ANext = mfsaBaoChiYin; return true;
    case mfsaBaoChiYin: ANext = mfsaYanYin; return true;
    case mfsaYanYin: ANext = mfsaChanYin; return true;
    default: return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------------
// Pitches

bool CanChangeNote_Pitch(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, const TrecVyx4Pitch &APitch,
                         TrecVyx4ABCTextReplaceItem &AItem)
{
    // The whole pitches part is replaced by one pitch, so a chord becomes a single note. Rests and
    // drums are not refused here; planners that must not change them test before calling this.
    AItem.SetToInvalid();
    const TVyx4SymbolNote *note = PlannersNotes_Note(AModel, ABasicIndex);
    return note && PlannersNotes_Replace(AModel.GetABCTextRangeForNote_Pitches(note), DataToText_Pitch(APitch), AItem);
}

bool CanChangeNote_Pitch_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, const TrecVyx4Pitch &APitch,
                               TVyx4ABCTextReplaceItems &AItems)
{
    return PlannersNotes_OverRange(AModel, ARange, AItems, [&](int32_t i, TrecVyx4ABCTextReplaceItem &item) {
        return CanChangeNote_Pitch(AModel, i, APitch, item);
    });
}

bool CanChangeNote_Pitch_Selection(const TVyx4SimpleBuffer &AModel, const TrecVyx4Pitch &APitch,
                                   TVyx4ABCTextReplaceItems &AItems, TrecVyx4Selection &NewSelection)
{
    // NewSelection is filled with the current selection before anything can fail, so a caller that
    // gets false still holds a usable value.
    AItems.clear();
    AModel.Selection_Get(NewSelection);
    if (AModel.Selection_IsEmpty())
        return false;
    TQvRange range;
    AModel.Selection_GetBasicRange(range);
    if (!CanChangeNote_Pitch_Range(AModel, range, APitch, AItems))
        return false;
    // Changed only once the plan has succeeded.
    NewSelection.ClearToTail();
    return true;
}

// Accepts one to eight pitches. A longer list is refused, not cut, and an empty one is refused
// because a note needs at least one pitch; the grace planner below does accept an empty list.
bool CanChangeNote_Pitches(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, const TVyx4Pitches &APitches,
                           TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    const TVyx4SymbolNote *note = PlannersNotes_Note(AModel, ABasicIndex);
    if (!note || APitches.empty() || APitches.size() > PlannersNotes_MaxPitches)
        return false;
    return PlannersNotes_Replace(AModel.GetABCTextRangeForNote_Pitches(note), DataToText_ChordPitches(APitches), AItem);
}

// Shifts a copy of the note's record and writes its grace pitches and main pitches again together,
// so the two cannot end up an octave apart. The result is one item, which is why the two parts
// must touch in the text.
bool CanChangeNote_Octave(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, bool bDecrease,
                          TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    const TVyx4SymbolNote *note = PlannersNotes_Note(AModel, ABasicIndex);
    if (!note || note->IsRest() || note->IsDrum())
        return false;
    // A copy, because the model is const: the edit exists only as text until the replacements are
    // applied.
    TrecVyx4SymbolNote rec = note->SymbolRec;
    if (bDecrease ? !rec.CanDecreaseOctave() : !rec.CanIncreaseOctave())
        return false;
    if (bDecrease ? !rec.DecreaseOctave() : !rec.IncreaseOctave())
        return false;
    const TQvRange pitches = AModel.GetABCTextRangeForNote_Pitches(note);
    const TQvRange grace = AModel.GetABCTextRangeForNote_Grace(note);
    // The pitches must be there in the text, while the grace range may be empty: a note without
    // grace notes still has a place for them.
    if (!pitches.IsNonEmpty() || !grace.IsValid())
        return false;
    // Both texts come from the shifted record. With the grace group at characters 4 to 6 and the
    // pitch at 7, the single item covers 4 to 7 and its text is the grace text followed by the
    // pitch text.
    const QString graceText = DataToText_NoteGracePitches(rec);
    const QString pitchesText = DataToText_NotePitches(rec);
    // The two parts as one item, in the order the token has them; a grace group kept
    // apart from the pitches by other parts cannot be rewritten with them in one item.
    if (grace.GetEndIndex() + 1 == pitches.StartIndex || grace.StartIndex == pitches.StartIndex)
        return PlannersNotes_Replace(TQvRange::Create2(grace.StartIndex, pitches.GetEndIndex()),
                                     graceText + pitchesText, AItem);
    // The mirrored order, with the grace group written directly after the pitches; the two texts
    // are joined the other way round to keep it.
    if (pitches.GetEndIndex() + 1 == grace.StartIndex)
        return PlannersNotes_Replace(TQvRange::Create2(pitches.StartIndex, grace.GetEndIndex()),
                                     pitchesText + graceText, AItem);
    return false;
}

// Needs an empty selection only; unlike the caret form for durations it does not test the
// highlight.
bool CanChangeNote_Octave_Caret(const TVyx4SimpleBuffer &AModel, bool bDecrease, TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    return AModel.Selection_IsEmpty() && CanChangeNote_Octave(AModel, AModel.GetCaretEditPos(), bDecrease, AItem);
}

bool CanChangeNote_Octave_Selection(const TVyx4SimpleBuffer &AModel, bool bDecrease, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    if (AModel.Selection_IsEmpty())
        return false;
    TQvRange range;
    AModel.Selection_GetBasicRange(range);
    // Notes are shifted one by one. A note that cannot go further, a rest or a drum is left as it
    // is while the others move, so the distance between notes can change at the limit of the
    // octaves.
    return PlannersNotes_OverRange(AModel, range, AItems, [&](int32_t i, TrecVyx4ABCTextReplaceItem &item) {
        return CanChangeNote_Octave(AModel, i, bDecrease, item);
    });
}

// ---------------------------------------------------------------------------------
// Accidentals and durations

bool CanChangeNote_SetAccidental(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4Accidental AAccidental,
                                 TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    const TVyx4SymbolNote *note = PlannersNotes_Note(AModel, ABasicIndex);
    if (!PlannersNotes_TakesAccidental(note))
        return false;
    // The accidental is set on a copy of the existing pitch, so everything else in the pitch is
    // written back as it was. The pitches part can be replaced whole because chords were refused
    // above.
    TrecVyx4Pitch pitch = note->GetMainNotePitch();
    pitch.Accidental = AAccidental;
    return PlannersNotes_Replace(AModel.GetABCTextRangeForNote_Pitches(note), DataToText_Pitch(pitch), AItem);
}

bool CanChangeNote_SetAccidental_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange,
                                       TVyx4Accidental AAccidental, TVyx4ABCTextReplaceItems &AItems)
{
    return PlannersNotes_OverRange(AModel, ARange, AItems, [&](int32_t i, TrecVyx4ABCTextReplaceItem &item) {
        return CanChangeNote_SetAccidental(AModel, i, AAccidental, item);
    });
}

bool CanChangeNote_SetAccidental_CaretOrSelection(const TVyx4SimpleBuffer &AModel, TVyx4Accidental AAccidental,
                                                  TVyx4ABCTextReplaceItems &AItems)
{
    return CanChangeNote_SetAccidental_Range(AModel, PlannersNotes_CaretOrSelection(AModel), AAccidental, AItems);
}

// Steps the accidental once and gives the same value to the whole range, so notes with different
// accidentals come out alike instead of each moving through its own cycle.
bool CanChangeNote_ToggleAccidental_CaretOrSelection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    const TQvRange range = PlannersNotes_CaretOrSelection(AModel);
    if (range.IsInvalidOrEmpty() || !AModel.Basic_CheckIndex(range))
        return false;
    // The first note that takes an accidental decides the starting value. If no note does, the
    // loop leaves ssNone, and the range planner below then refuses every symbol and returns false.
    TVyx4Accidental accidental = ssNone;
    for (int32_t i = range.StartIndex; i <= range.GetEndIndex(); ++i) {
        const TVyx4SymbolNote *note = PlannersNotes_Note(AModel, i);
        if (PlannersNotes_TakesAccidental(note)) {
            accidental = note->GetMainNotePitch().Accidental;
            break;
        }
    }
    Accidental_Cycle(accidental);
    return CanChangeNote_SetAccidental_Range(AModel, range, accidental, AItems);
}

// Only a missing note is refused, since rests, drums and chords have a duration as well. The other
// parts of the token lie outside the replaced range and stay as typed.
bool CanChangeNote_SetDuration(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4Duration ADuration,
                               TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    const TVyx4SymbolNote *note = PlannersNotes_Note(AModel, ABasicIndex);
    if (!note)
        return false;
    return PlannersNotes_Replace(AModel.GetABCTextRangeForNote_Duration(note), Duration_ToABCText(ADuration), AItem);
}

bool CanChangeNote_SetDuration_Caret(const TVyx4SimpleBuffer &AModel, TVyx4Duration ADuration,
                                     TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    return AModel.InternalStatus.IsEmpty_SelectionAndHighlight() &&
           CanChangeNote_SetDuration(AModel, AModel.GetCaretEditPos(), ADuration, AItem);
}

bool CanChangeNote_SetDuration_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, TVyx4Duration ADuration,
                                     TVyx4ABCTextReplaceItems &AItems)
{
    return PlannersNotes_OverRange(AModel, ARange, AItems, [&](int32_t i, TrecVyx4ABCTextReplaceItem &item) {
        return CanChangeNote_SetDuration(AModel, i, ADuration, item);
    });
}

// A highlight makes the range invalid, so this returns false with an empty list.
bool CanChangeNote_SetDuration_CaretOrSelection(const TVyx4SimpleBuffer &AModel, TVyx4Duration ADuration,
                                                TVyx4ABCTextReplaceItems &AItems)
{
    return CanChangeNote_SetDuration_Range(AModel, PlannersNotes_CaretOrSelection(AModel), ADuration, AItems);
}

// ---------------------------------------------------------------------------------
// Grace and chord pitches

bool CanChangeNote_AddOrRemoveGracePitch(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                         const TrecVyx4Pitch &APitch, TrecVyx4ABCTextReplaceItem &AItem)
{
    // Works like typing into the grace group: the pitch is compared with the last one only. With 1
    // 2 in the group, giving 2 leaves 1, while giving 1 makes 1 2 1.
    AItem.SetToInvalid();
    const TVyx4SymbolNote *note = PlannersNotes_Note(AModel, ABasicIndex);
    if (!note)
        return false;
    TrecVyx4SymbolNote rec = note->SymbolRec;
    // A reference into the local copy, so changing it changes the record the text is made from
    // below and not the model.
    TVyx4Pitches &grace = rec.GraceNote.Pitches;
    if (!grace.empty() && grace.back() == APitch)
        grace.pop_back();
    else if (grace.size() < PlannersNotes_MaxPitches)
        grace.push_back(APitch);
    else
        return false;
    return PlannersNotes_Replace(AModel.GetABCTextRangeForNote_Grace(note), DataToText_NoteGracePitches(rec), AItem);
}

bool CanChangeNote_AddOrRemoveGracePitch_Caret(const TVyx4SimpleBuffer &AModel, const TrecVyx4Pitch &APitch,
                                               TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    return AModel.InternalStatus.IsEmpty_SelectionAndHighlight() &&
           CanChangeNote_AddOrRemoveGracePitch(AModel, AModel.GetCaretEditPos(), APitch, AItem);
}

// Replaces the whole grace group whatever it held. Zero to eight pitches are accepted.
bool CanSetPitchesOfLeftGrace(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, const TVyx4Pitches &APitches,
                              TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    const TVyx4SymbolNote *note = PlannersNotes_Note(AModel, ABasicIndex);
    if (!note || APitches.size() > PlannersNotes_MaxPitches)
        return false;
    return PlannersNotes_Replace(AModel.GetABCTextRangeForNote_Grace(note), DataToText_GracePitches(APitches), AItem);
}

// Unlike the grace form this looks for the pitch anywhere in the chord. A pitch not in it is added
// at the end and one already there is taken out; the rewriting itself is left to
// CanChangeNote_Pitches.
bool CanChangeNote_AddOrRemoveChordPitch(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                         const TrecVyx4Pitch &APitch, TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    const TVyx4SymbolNote *note = PlannersNotes_Note(AModel, ABasicIndex);
    if (AModel.Basic_IsEmpty() || !note || note->IsDrum() || APitch.IsDrum())
        return false;
    TVyx4Pitches pitches = note->GetPitches();
    const auto it = std::find(pitches.begin(), pitches.end(), APitch);
    // With bEnableSamePitch on, this branch is taken for every pitch, so the call can only add: 1
    // 3 given 3 becomes 1 3 3. With it off the same call leaves 1.
    if (it == pitches.end() || DocOptions().Param_Chord.bEnableSamePitch) {
        if (pitches.size() >= PlannersNotes_MaxPitches)
            return false;
        pitches.push_back(APitch);
    } else {
        // The last pitch is never taken out, because the token would be left without a pitch.
        if (pitches.size() <= 1)
            return false;
        pitches.erase(it);
    }
    return CanChangeNote_Pitches(AModel, ABasicIndex, pitches, AItem);
}

bool CanChangeNote_AddOrRemoveChordPitch_Caret(const TVyx4SimpleBuffer &AModel, const TrecVyx4Pitch &APitch,
                                               TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    return !AModel.Basic_IsEmpty() && AModel.Selection_IsEmpty() &&
           CanChangeNote_AddOrRemoveChordPitch(AModel, AModel.GetCaretEditPos(), APitch, AItem);
}

// ---------------------------------------------------------------------------------
// Transposing

bool CanTranspose(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, int32_t AOffset, bool bSemitone,
                  bool bAllowDrumChar, TrecVyx4ABCTextReplaceItem &AItem)
{
    // Moves all pitches of one note or refuses the note. Grace notes are not touched here, in
    // contrast to the octave change, which writes both parts.
    AItem.SetToInvalid();
    const TVyx4SymbolNote *note = PlannersNotes_Note(AModel, ABasicIndex);
    if (!note || note->IsRest())
        return false;
    if (note->IsDrum()) {
        if (!bAllowDrumChar || note->IsChord())
            return false;
        TrecVyx4Pitch pitch = note->GetMainNotePitch();
        // For a drum only the sign of AOffset counts: 1 and 12 both go one character forward.
        // bSemitone has no effect on it.
        if (AOffset > 0 ? !pitch.DrumPitch_NextChar() : !pitch.DrumPitch_PrevChar())
            return false;
        return CanChangeNote_Pitch(AModel, ABasicIndex, pitch, AItem);
    }
    // Transposed on a copy, so when one pitch of a chord cannot move the whole chord is refused
    // and no half-moved chord is written.
    TVyx4Pitches pitches = note->GetPitches();
    for (TrecVyx4Pitch &p : pitches)
        if (!p.Transpose(AOffset, bSemitone))
            return false;
    // A chord goes through the chord writer and a single note through the pitch writer, so each
    // keeps its own form of text.
    if (note->IsChord())
        return CanChangeNote_Pitches(AModel, ABasicIndex, pitches, AItem);
    return !pitches.empty() && CanChangeNote_Pitch(AModel, ABasicIndex, pitches.front(), AItem);
}

bool CanTranspose_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, int32_t AOffset, bool bSemitone,
                        TVyx4ABCTextReplaceItems &AItems)
{
    // Drum characters step only when the range is exactly one symbol. In a longer passage the
    // drums are skipped and the pitched notes around them still move.
    const bool bAllowDrumChar = ARange.Length == 1;
    return PlannersNotes_OverRange(AModel, ARange, AItems, [&](int32_t i, TrecVyx4ABCTextReplaceItem &item) {
        return CanTranspose(AModel, i, AOffset, bSemitone, bAllowDrumChar, item);
    });
}

// Transposing adds or removes no symbol, so NewSelection is simply the current selection and stays
// valid after the edit.
bool CanTranspose_CaretOrSelection(const TVyx4SimpleBuffer &AModel, int32_t AOffset, bool bSemitone,
                                   TVyx4ABCTextReplaceItems &AItems, TrecVyx4Selection &NewSelection,
                                   bool bAllDocWhenNoSelection)
{
    AItems.clear();
    AModel.Selection_Get(NewSelection);
    if (!AModel.InternalStatus.Highlight.IsEmpty())
        return false;
    return CanTranspose_Range(AModel, AModel.GetBasicIndexRangeFromSelection(bAllDocWhenNoSelection), AOffset,
                              bSemitone, AItems);
}

// ---------------------------------------------------------------------------------
// Articulations written in the note token

bool CanEditArticulation(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t ABasicIndex,
                         bool bRemoveDuplicateWhenAdd, TrecVyx4ABCTextReplaceItem &AItem,
                         TVyx4Articulation AArticulation, int32_t AAttachIndex)
{
    // Reads the articulations the token carries into a list, changes that list and writes it back
    // whole. For setAdd the note is named by ABasicIndex; for a change or removal it is found from
    // AAttachIndex and ABasicIndex is ignored, which is why the highlight form can pass -1.
    AItem.SetToInvalid();
    int32_t index = ABasicIndex;
    if (AEditType != setAdd) {
        // The attachment must be an articulation. This test also covers the later branch, which
        // reads the same symbol again without testing it for null.
        const auto *symbol = Symbol_As<TVyx4SymbolArticulation>(AModel.Attach_GetSymbol(AAttachIndex));
        if (!symbol)
            return false;
        index = AModel.Attach_GetBasicIndex(AAttachIndex);
    }
    const TVyx4SymbolNote *note = PlannersNotes_Note(AModel, index);
    if (!note)
        return false;
    TVyx4ArticulationArray list;
    note->ABCAttachmentsInfo().GetArticulationArray(list);
    // Adding an articulation the note already has either takes it away (bRemoveDuplicateWhenAdd)
    // or refuses the edit, so the list never gains the same one twice.
    if (AEditType == setAdd) {
        const int32_t at = ArticulationArray_IndexOf(list, AArticulation);
        if (at < 0)
            list.push_back(AArticulation);
        else if (bRemoveDuplicateWhenAdd)
            list.erase(list.begin() + at);
        else
            return false;
    } else {
        const auto *symbol = Symbol_As<TVyx4SymbolArticulation>(AModel.Attach_GetSymbol(AAttachIndex));
        // Looked up in the list read from the token. An articulation that is attached but not in
        // that list has no text here to rewrite, so the edit is refused.
        const int32_t at = ArticulationArray_IndexOf(list, symbol->Articulation());
        if (at < 0)
            return false;
        if (AEditType == setRemove) {
            list.erase(list.begin() + at);
        } else {
            // Example: the list holds mfsaBoYin and mfsaDunYin and the first is changed to
            // mfsaDunYin. Both places now hold mfsaDunYin, the loop finds the one at k = 1 and
            // erases place 0, leaving a single mfsaDunYin.
            list[size_t(at)] = AArticulation;
            // One articulation is written once: a change to one the note has already
            // only takes the old one away.
            for (size_t k = 0; k < list.size(); ++k)
                if (k != size_t(at) && list[k] == AArticulation) {
                    list.erase(list.begin() + at);
                    // The loop must end here: after the erase, the place in at belongs to another
                    // articulation or lies past the end, and a further match would erase that one
                    // too.
                    break;
                }
        }
    }
    // The list is written as one text over the whole articulations part. When the list has become
    // empty, this is what clears the part.
    return PlannersNotes_Replace(AModel.GetABCTextRangeForNote_Articulations(note), DataToText_Articulations(list),
                                 AItem);
}

// A note that has the articulation already is refused by the base planner and skipped, so the
// result is false when there was nothing to add anywhere in the range.
bool CanAddArticulation_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, TVyx4Articulation AArticulation,
                              TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    if (!AModel.InternalStatus.Highlight.IsEmpty())
        return false;
    return PlannersNotes_OverRange(AModel, ARange, AItems, [&](int32_t i, TrecVyx4ABCTextReplaceItem &item) {
        return CanEditArticulation(AModel, setAdd, i, false, item, AArticulation, -1);
    });
}

bool CanAddArticulation_Caret(const TVyx4SimpleBuffer &AModel, TVyx4Articulation AArticulation,
                              TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    return AModel.InternalStatus.IsEmpty_SelectionAndHighlight() &&
           CanEditArticulation(AModel, setAdd, AModel.GetCaretEditPos(), false, AItem, AArticulation, -1);
}

// With bRemoveDuplicateWhenAdd each note is judged alone: over a selection where only some notes
// have the articulation, those lose it and the others gain it.
bool CanAddArticulation_CaretOrSelection(const TVyx4SimpleBuffer &AModel, TVyx4Articulation AArticulation,
                                         bool bRemoveDuplicateWhenAdd, TVyx4ABCTextReplaceItems &AItems)
{
    return PlannersNotes_OverRange(
        AModel, PlannersNotes_CaretOrSelection(AModel), AItems, [&](int32_t i, TrecVyx4ABCTextReplaceItem &item) {
            return CanEditArticulation(AModel, setAdd, i, bRemoveDuplicateWhenAdd, item, AArticulation, -1);
        });
}

bool CanAddArticulation_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4Articulation AArticulation,
                                  TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    return AModel.Highlight_IsNote() &&
           CanEditArticulation(AModel, setAdd, AModel.Highlight_GetBasicIndex(), false, AItem, AArticulation, -1);
}

// Works on the articulation under the highlight, so setAdd is refused here; adding to a
// highlighted note has its own planner above.
bool CanChangeOrRemoveArticulation_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                             TVyx4Articulation AArticulation, TrecVyx4ABCTextReplaceItem &AItem,
                                             TrecVyx4Highlight &NewHighlight)
{
    AItem.SetToInvalid();
    NewHighlight = AModel.InternalStatus.Highlight;
    if (AEditType == setAdd || !AModel.Highlight_IsArticulation())
        return false;
    if (!CanEditArticulation(AModel, AEditType, -1, false, AItem, AArticulation, AModel.Highlight_GetAttachIndex()))
        return false;
    // The highlighted articulation may be gone or be another one after the edit, so the highlight
    // is dropped. Before this line NewHighlight is a copy of the current one, which is what a
    // refusal returns.
    NewHighlight.Clear();
    return true;
}

// Goes by the articulations attached to the note rather than by the list in its token. None gives
// the first of the cycle; one is replaced by its successor or removed at the end of the cycle.
bool CanChangeNote_ToggleArticulation(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                      TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    const TVyx4SymbolNote *note = PlannersNotes_Note(AModel, ABasicIndex);
    if (!note)
        return false;
    const TVyx4AttachIndexArray &attached = note->CalcInfo.AttachmentsInfo().Articulations.AttachIndexArray;
    if (attached.empty())
        return PlannersNotes_Replace(AModel.GetABCTextRangeForNote_Articulations(note),
                                     DataToText_Articulation(mfsaBoYin), AItem);
    // With several articulations there is no single current value to step from.
    if (attached.size() > 1)
        return false;
    const auto *symbol = Symbol_As<TVyx4SymbolArticulation>(AModel.Attach_GetSymbol(attached.front()));
    if (!symbol)
        return false;
    // The starting value only fills the variable: at the end of the cycle next is not used and the
    // text is an empty string, which turns the replacement into a deletion.
    TVyx4Articulation next = mfsaBoYin;
    const QString text =
        PlannersNotes_NextArticulation(symbol->Articulation(), next) ? DataToText_Articulation(next) : QString();
    // The range of this one articulation and not the note's whole articulations part. It must be
    // non-empty, since writing into an empty range would insert a second articulation instead of
    // replacing the first.
    const TQvRange range = AModel.GetABCTextRangeFromAttachIndex(attached.front(), TGPPointF(0, 0));
    return range.IsNonEmpty() && PlannersNotes_Replace(range, text, AItem);
}

bool CanChangeNote_ToggleArticulation_Caret(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    return AModel.Selection_IsEmpty() && CanChangeNote_ToggleArticulation(AModel, AModel.GetCaretEditPos(), AItem);
}

// ---------------------------------------------------------------------------------
// Notes turned into grace notes

bool CanConvertRangeToGrace(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, TVyx4ABCTextReplaceItems &AItems)
{
    // Does two different things. An empty range removes the grace group of the note at its start;
    // any other range is deleted, and its pitches become the grace group of the note right after
    // it.
    AItems.clear();
    if (ARange.IsEmpty()) {
        const TVyx4SymbolNote *note = PlannersNotes_Note(AModel, ARange.StartIndex);
        if (!note || !note->WithGrace())
            return false;
        TrecVyx4ABCTextReplaceItem item;
        item.InitializeForDelete(AModel.GetABCTextRangeForNote_Grace(note));
        ABC_TextReplaceItems_Add(AItems, item);
        return !AItems.empty();
    }
    TVyx4Duration duration = sdNone;
    TVyx4Pitches pitches;
    // The run must be one to eight single notes of equal duration. The check also fills pitches,
    // in which the grace group is written below.
    if (ARange.IsInvalidOrEmpty() || ARange.Length > int32_t(PlannersNotes_MaxPitches) ||
        !AModel.Basic_CheckIndex(ARange) ||
        !AModel.Basic_AllIsNormalSingleNoteAndSameDuraiton(ARange, false, duration, pitches))
        return false;
    // For a range over 3 to 5 the host is 6. A run with no note directly after it, such as one
    // before a bar line, is refused.
    const int32_t host = ARange.GetEndIndex() + 1;
    const TVyx4SymbolNote *note = PlannersNotes_Note(AModel, host);
    if (!note)
        return false;
    const TQvRange grace = AModel.GetABCTextRangeForNote_Grace(note);
    // Valid is enough: the place may be empty. If the host has a grace group already, the new
    // pitches replace it and are not added to it.
    if (!grace.IsValid())
        return false;
    // The notes go as a range deletion does, with the far marks of the arcs crossing its
    // edges, so that no mark left behind pairs with another note.
    if (!CanDeleteBasicSymbol_Range(AModel, ARange, AItems))
        return false;
    // All ranges are read from the unchanged model, so this item's place is given in the same old
    // text as the deletions and needs no shift for the characters they remove.
    TrecVyx4ABCTextReplaceItem item;
    item.Initialize(grace, DataToText_GracePitches(pitches));
    ABC_TextReplaceItems_Add(AItems, item);
    // The offset is minus the number of notes removed, for example -3 for three notes, so that the
    // verses after the run stay on their notes.
    Lyrics_AddVerseReplaceItems_ForDeleteRange(AModel, ARange, -AModel.GetNoteCount(ARange), AItems);
    return true;
}

bool CanConvertRangeToGrace_Selection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems,
                                      TrecVyx4Selection &NewSelection)
{
    AItems.clear();
    AModel.Selection_Get(NewSelection);
    TQvRange range;
    // With an empty selection the range is empty too, and the call below becomes the removal of
    // the grace group.
    AModel.Selection_GetBasicRange(range);
    if (!CanConvertRangeToGrace(AModel, range, AItems))
        return false;
    // After the notes 3 to 5 are gone, the host that stood at 6 stands at 3, so the caret goes to
    // the start of the old range. When only a grace group was removed no symbol moved and the
    // selection stays as it was.
    if (range.IsNonEmpty())
        NewSelection.InitializeToEmpty(range.StartIndex, true);
    return true;
}

// The counterpart of CanConvertRangeToGrace with the host before the run: notes 3 to 5 become the
// right grace of note 2. It has no special case for an empty range, which is refused.
bool CanConvertRangeToRightGrace(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange,
                                 TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    TVyx4Duration duration = sdNone;
    TVyx4Pitches pitches;
    if (ARange.IsInvalidOrEmpty() || ARange.Length > int32_t(PlannersNotes_MaxPitches) ||
        !AModel.Basic_CheckIndex(ARange) ||
        !AModel.Basic_AllIsNormalSingleNoteAndSameDuraiton(ARange, false, duration, pitches))
        return false;
    const int32_t host = ARange.StartIndex - 1;
    if (!PlannersNotes_Note(AModel, host))
        return false;
    // Planned into a local item before the deletion, so a host that cannot take the right grace
    // ends the call while AItems is still empty.
    TrecVyx4ABCTextReplaceItem grace;
    if (!CanAddRightGrace(AModel, host, pitches, grace))
        return false;
    if (!CanDeleteBasicSymbol_Range(AModel, ARange, AItems))
        return false;
    ABC_TextReplaceItems_Add(AItems, grace);
    Lyrics_AddVerseReplaceItems_ForDeleteRange(AModel, ARange, -AModel.GetNoteCount(ARange), AItems);
    return true;
}

bool CanConvertSelectionToRightGrace(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems,
                                     TrecVyx4Selection &NewSelection)
{
    AItems.clear();
    AModel.Selection_Get(NewSelection);
    if (!AModel.InternalStatus.Highlight.IsEmpty() || AModel.Selection_IsEmpty())
        return false;
    TQvRange range;
    AModel.Selection_GetBasicRange(range);
    if (!CanConvertRangeToRightGrace(AModel, range, AItems))
        return false;
    // The host stands before the deleted notes, so its index does not change: for notes 3 to 5 the
    // caret goes to 2, during the edit and after it.
    NewSelection.InitializeToEmpty(range.StartIndex - 1, true);
    return true;
}

// ---------------------------------------------------------------------------------
// The change-to-drum preview

QString ABCText_ConvertNoteToDrum_ForPreview(const QString &AVoiceText, int32_t AFirstNote, const QString &ADrumText)
{
    // The text is parsed in a temporary branch, so a preview can be made without a document being
    // changed. Every failure below returns the given text, and the caller has something to show in
    // each case.
    TrecVyx4SymbolAttachBranch branch;
    branch.SetABCText_Voice(AVoiceText);
    // Read back from the branch because the replacement ranges are places in the branch's own
    // text, which need not equal the given text character for character.
    const QString voice = branch.GetABCText_Voice();
    const TrecVyx4AttachBranchData *data = branch.GetDataPtr(true);
    if (!data || !data->Basic_CheckIndex(AFirstNote))
        return AVoiceText;
    TVyx4ABCTextReplaceItems items;
    // Runs from the first note to the last symbol of the voice.
    if (!data->CanConvertNoteToDrum_Range(TQvRange::Create2(AFirstNote, data->Basic_GetLast()), ADrumText, items))
        return AVoiceText;
    QString result;
    if (!ABC_RichEdit_ReplaceTextInString(voice, items, result))
        return AVoiceText;
    return result;
}

// ---------------------------------------------------------------------------------
// The selection's edits through parameter dialogs: duration scaling, beam grouping and
// accidental rewriting

bool CanZoomDuration_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, bool bHalve,
                           TVyx4ABCTextReplaceItems &AItems)
{
    // Doubles or halves every duration in the range, rests included. Other symbols are passed
    // over, and a range without notes returns false.
    AItems.clear();
    if (ARange.IsInvalidOrEmpty() || !AModel.Basic_CheckIndex(ARange))
        return false;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        const TVyx4SymbolNote *note = PlannersNotes_Note(AModel, i);
        if (!note)
            continue;
        // All or nothing: a passage half scaled would change its rhythm.
        TVyx4Duration scaled = sdNone;
        const float dv = Duration_ToDV(note->GetDuration());
        TrecVyx4ABCTextReplaceItem item;
        // Duration_FromDV fails when no duration has the scaled value, and one such note refuses
        // the whole range.
        if (!Duration_FromDV(scaled, bHalve ? dv / 2.0f : dv * 2.0f) ||
            !CanChangeNote_SetDuration(AModel, i, scaled, item)) {
            // Drops the items already planned for the notes before this one, so the caller cannot
            // apply part of the passage.
            AItems.clear();
            return false;
        }
        ABC_TextReplaceItems_Add(AItems, item);
    }
    return !AItems.empty();
}

// Writes on each note whether its beam goes on to the next or stops, from a repeating list of
// group lengths. With groups 3 and 2 over eighth notes the third, fifth and eighth notes stop the
// beam.
bool CanSetUnderlineGroup_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange,
                                const std::vector<int32_t> &AGroups, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    // An empty list must be refused here, since the first group is read directly and the group
    // index is taken modulo the list's size.
    if (ARange.IsInvalidOrEmpty() || !AModel.Basic_CheckIndex(ARange) || AGroups.empty())
        return false;
    // Each group must be positive: the inner loop below ends only because groupEnd grows with
    // every step.
    if (std::any_of(AGroups.begin(), AGroups.end(), [](int32_t g) { return g <= 0; }))
        return false;
    // Lengths in eighths from the first note; a note that reaches the end of its group
    // stops the beam there, and the list of groups starts again.
    constexpr double eps = 1e-4;
    // Both at and groupEnd are counted from the first note of the range and never reset, so a note
    // that runs over a group's end does not shift the groups after it.
    double at = 0.0;
    double groupEnd = AGroups[0];
    size_t group = 0;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        const TVyx4SymbolNote *note = PlannersNotes_Note(AModel, i);
        if (!note)
            continue;
        // Rests and notes that later refuse the connect type are counted too, so the groups stay
        // in step with the rhythm.
        at += double(Duration_ToDV(note->GetDuration())) * 2.0;
        // Must be decided before the loop below moves groupEnd on. The tolerance lets a sum that
        // rounding leaves slightly short, such as 2.99995 for 3, still end its group.
        const bool bEndsGroup = at >= groupEnd - eps;
        // A loop and not a single step, because one long note can pass several groups: with groups
        // of 2, a note of 4 eighths at the start moves groupEnd from 2 to 4 and then to 6.
        while (at >= groupEnd - eps) {
            group = (group + 1) % AGroups.size();
            groupEnd += AGroups[group];
        }
        TrecVyx4ABCTextReplaceItem item;
        if (CanSetUnderlineConnectType(AModel, i, bEndsGroup ? ulctAlwaysUnconnect : ulctAlwaysConnect, item))
            ABC_TextReplaceItems_Add(AItems, item);
    }
    return !AItems.empty();
}

namespace {

// The five black keys by their sharp spelling (#1, #2, #4, #5, #6) and their flat one
// (b2, b3, b5, b6, b7).
constexpr TVyx4Digit PlannersNotes_SharpDigits[5] = {Digit1, Digit2, Digit4, Digit5, Digit6};

// The pitch spelt as the rewrite asks; false when it stays as it is.
bool PlannersNotes_Respell(const TVyx4RewriteAccidentData &AData, TrecVyx4Pitch &APitch)
{
    // Drums and Digit0 have no spelling to change.
    if (APitch.IsDrum() || APitch.Digit == Digit0)
        return false;
    for (size_t k = 0; k < 5; ++k) {
        const TVyx4Digit sharpDigit = PlannersNotes_SharpDigits[k];
        // The flat name of a black key is on the next digit, so this relies on the digit values
        // being consecutive: #4 gives b5. Both names lie in the same octave for all five keys, so
        // the octave needs no change.
        const TVyx4Digit flatDigit = TVyx4Digit(sharpDigit + 1);
        // AData is indexed in the order of the sharp digits, so entry 2 rules #4 and b5. Only the
        // opposite spelling is changed; a pitch already spelt as asked falls through to false.
        if (AData[k] == aditFlat && APitch.Digit == sharpDigit && APitch.Accidental == ssSharp) {
            APitch.Digit = flatDigit;
            APitch.Accidental = ssFlat;
            return true;
        }
        if (AData[k] == aditSharp && APitch.Digit == flatDigit && APitch.Accidental == ssFlat) {
            APitch.Digit = sharpDigit;
            APitch.Accidental = ssSharp;
            return true;
        }
    }
    return false;
}

} // namespace

// Respells the black keys of each note and gives items only for notes that changed, so the result
// is false when the whole range is spelt as asked already.
bool CanRewriteAccidental_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange,
                                const TrecVyx4RewriteAccidentAttr &AAttr, TVyx4ABCTextReplaceItems &AItems)
{
    // A custom rewrite brings its own five choices; the other modes are turned into the same
    // table, so the code below needs no cases for them.
    const TVyx4RewriteAccidentData data = AAttr.Mode == rmCustom
                                              ? AAttr.Data
                                              : TrecVyx4RewriteAccidentAttr::GetDataFromModeForRewriteAddident(AAttr.Mode);
    // The main voice's pitches, chords included; grace notes and branches keep theirs.
    return PlannersNotes_OverRange(AModel, ARange, AItems, [&](int32_t I, TrecVyx4ABCTextReplaceItem &AItem) {
        const TVyx4SymbolNote *note = PlannersNotes_Note(AModel, I);
        if (!note)
            return false;
        TVyx4Pitches pitches = note->GetPitches();
        bool bChanged = false;
        // The respelling call stands before the || on purpose. The other way round, it would be
        // skipped once bChanged is true, and in a chord of #1 and #4 only the first pitch would be
        // respelt.
        for (TrecVyx4Pitch &pitch : pitches)
            bChanged = PlannersNotes_Respell(data, pitch) || bChanged;
        return bChanged && CanChangeNote_Pitches(AModel, I, pitches, AItem);
    });
}
