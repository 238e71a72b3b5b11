// Horizontal locations: the way the attachments and lyrics sections name a place in the
// voice (a barline of a measure, a note counted from a measure's first note, a basic
// index, or barlines and notes counted on from a given symbol), resolved to basic indexes
// and made from them.
//
// Notes are found through the ascending list of the notes' basic indexes, so a location
// costs a binary search however far it counts. Counts are added in 64 bits and a place
// beyond the last note or measure is -1: a count near the 32-bit limit never wraps round
// to a small index.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.h"

#include <algorithm>
#include <limits>

const std::vector<int32_t> &TVyx4SimpleBuffer::NoteIndexes() const
{
    if (FNoteIndexes_BasicCount != Basic_GetCount()) {
        FNoteIndexes.clear();
        for (int32_t i = 0; i < Basic_GetCount(); ++i)
            if (BasicBuffer[size_t(i)]->IsNote())
                FNoteIndexes.push_back(i);
        FNoteIndexes_BasicCount = Basic_GetCount();
    }
    return FNoteIndexes;
}

namespace {

// The position in ANotes of the first note at or after AIndex (ANotes.size() when none).
int64_t LineBreak_FirstNoteAtOrAfter(const std::vector<int32_t> &ANotes, int64_t AIndex)
{
    return int64_t(std::lower_bound(ANotes.begin(), ANotes.end(), AIndex,
                                    [](int32_t a, int64_t b) { return int64_t(a) < b; }) -
                   ANotes.begin());
}

// The note at position APos of ANotes; -1 outside.
int32_t LineBreak_NoteAt(const std::vector<int32_t> &ANotes, int64_t APos)
{
    return APos >= 0 && APos < int64_t(ANotes.size()) ? ANotes[size_t(APos)] : -1;
}

} // namespace

// ---------------------------------------------------------------------------------
// Resolving a location

int32_t TVyx4SimpleBuffer::GetBasicIndexFromHorzLocation(const TrecVyx4HorzLocation &ALocation, int32_t AFrom) const
{
    const std::vector<int32_t> &notes = NoteIndexes();
    switch (ALocation.aType) {
    case hltAbsLocate_Barline: {
        const int32_t m = ALocation.AbsLocate_Barline_MeasurePos;
        if (!Measure_CheckIndex(m))
            return -1;
        if (!ALocation.AbsLocate_Barline_bLeft)
            return Measure_GetLastBasicIndex(m);
        // A measure that does not open with a barline has no left barline of its own.
        const int32_t first = Measure_GetFirstBasicIndex(m);
        return Basic_IsBarline(first) ? first : -1;
    }
    case hltAbsLocate_BarlineAndNote: {
        const int32_t m = ALocation.AbsLocate_BarlineAndNote_BarlinePos;
        const int32_t n = ALocation.AbsLocate_BarlineAndNote_NotePos;
        if (!Measure_CheckIndex(m) || n < 0)
            return -1;
        // Notes are counted on past the measure's end.
        return LineBreak_NoteAt(notes, LineBreak_FirstNoteAtOrAfter(notes, Measure_GetFirstBasicIndex(m)) + n);
    }
    case hltAbsLocate_BasicIndex:
        return Basic_CheckIndex(ALocation.AbsLocate_BasicIndex_BasicIndex) ? ALocation.AbsLocate_BasicIndex_BasicIndex
                                                                           : -1;
    case hltRelLocate_BarlineAndNote: {
        const int32_t b = ALocation.RelLocate_BarlineAndNote_BarlinesCount;
        const int32_t n = ALocation.RelLocate_BarlineAndNote_NotesCount;
        if (!Basic_CheckIndex(AFrom) || b < 0 || n < 0)
            return -1;
        if (b == 0 && n == 0)
            return LineBreak_NoteAt(notes, LineBreak_FirstNoteAtOrAfter(notes, Basic_IsNote(AFrom) ? AFrom + 1 : AFrom));
        if (b == 0)
            return LineBreak_NoteAt(notes, LineBreak_FirstNoteAtOrAfter(notes, AFrom) + int64_t(n) + 1);
        const int32_t m0 = GetMeasureIndexFromBasicIndex(AFrom);
        const int64_t m = int64_t(m0) + b;
        if (m0 < 0 || m >= int64_t(GetMeasuresCount()))
            return -1;
        return LineBreak_NoteAt(notes,
                                LineBreak_FirstNoteAtOrAfter(notes, Measure_GetFirstBasicIndex(int32_t(m))) + n);
    }
    case hltAbsLocate_MeasurePos:
    case hltNone:
    default: return -1;
    }
}

// ---------------------------------------------------------------------------------
// Making a location

TrecVyx4HorzLocation TVyx4SimpleBuffer::GetAbsHorzLocationFromBasicIndex_BarlineAndNote(int32_t ABasicIndex) const
{
    TrecVyx4HorzLocation loc;
    loc.SetToInvalid();
    const int32_t m = GetMeasureIndexFromBasicIndex(ABasicIndex);
    if (m < 0)
        return loc;
    if (Basic_IsNote(ABasicIndex)) {
        loc.InitializeToAbsLocate_BarlineAndNote(m, Basic_GetNoteIndexAtMeasure(ABasicIndex));
    } else if (Basic_IsBarline(ABasicIndex)) {
        if (ABasicIndex == Measure_GetLastBasicIndex(m))
            loc.InitializeToAbsLocate_Barline(m, false);
        else if (ABasicIndex == Measure_GetFirstBasicIndex(m))
            loc.InitializeToAbsLocate_Barline(m, true);
    }
    return loc;
}

TrecVyx4HorzLocation TVyx4SimpleBuffer::GetAbsHorzLocationFromBasicIndex_BarlineAndNote(
    const TrecVyx4HorzLocation &ALocation) const
{
    return GetAbsHorzLocationFromBasicIndex_BarlineAndNote(GetBasicIndexFromHorzLocation(ALocation, 0));
}

TrecVyx4HorzLocation TVyx4SimpleBuffer::GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(
    int32_t ABasicIndex) const
{
    if (Basic_IsNoteOrBarline(ABasicIndex))
        return GetAbsHorzLocationFromBasicIndex_BarlineAndNote(ABasicIndex);
    return GetAbsHorzLocationFromBasicIndex_BasicIndex(ABasicIndex);
}

TrecVyx4HorzLocation TVyx4SimpleBuffer::GetAbsHorzLocationFromBasicIndex_BasicIndex(int32_t ABasicIndex) const
{
    TrecVyx4HorzLocation loc;
    loc.SetToInvalid();
    if (Basic_CheckIndex(ABasicIndex))
        loc.InitializeToAbsLocate_BasicIndex(ABasicIndex);
    return loc;
}

TrecVyx4HorzLocation TVyx4SimpleBuffer::GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(int32_t ABasicIndex,
                                                                                                int32_t ANoteOffset) const
{
    TrecVyx4HorzLocation loc;
    loc.SetToInvalid();
    const int32_t k = Lyrics_GetNoteIndex(ABasicIndex);
    const int64_t note = int64_t(k) + ANoteOffset;
    if (k < 0 || note < 0 || note > std::numeric_limits<int32_t>::max())
        return loc;
    // Counted over the whole score: from the first note of measure 0.
    loc.InitializeToAbsLocate_BarlineAndNote(0, int32_t(note));
    return loc;
}

TrecVyx4HorzLocation TVyx4SimpleBuffer::GetAbsHorzLocationFromHorzLocationAndNoteOffset_NoteIndex(
    const TrecVyx4HorzLocation &ALocation, int32_t ANoteOffset) const
{
    const int32_t basic = GetBasicIndexFromHorzLocation(ALocation, 0);
    if (basic < 0) {
        TrecVyx4HorzLocation loc;
        loc.SetToInvalid();
        return loc;
    }
    return GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(basic, ANoteOffset);
}

int32_t TVyx4SimpleBuffer::Lyrics_GetNoteIndex(int32_t ANote) const
{
    if (ANote < 0)
        return -1;
    const std::vector<int32_t> &notes = NoteIndexes();
    return int32_t(std::upper_bound(notes.begin(), notes.end(), ANote) - notes.begin()) - 1;
}

// ---------------------------------------------------------------------------------
// A place on a line

int32_t TVyx4SimpleBuffer::GetBasicIndexFromPagePosAndLineIndex(const TrecVyx4PagePos &APagePos, int32_t ALineIndex,
                                                                bool &bExactly) const
{
    bExactly = false;
    if (!APagePos.IsValid() || Basic_IsEmpty() || ALineIndex < 0 || ALineIndex >= GetLinesCount())
        return -1;
    const TQvRange r = LineInfoArray[size_t(ALineIndex)].BasicIndexRange;
    if (!Basic_CheckIndex(r))
        return -1;
    const float x = APagePos.PosAtPage.X;
    const int32_t first = r.StartIndex;
    const int32_t last = r.GetEndIndex();
    int32_t found = last;
    if (BasicBuffer[size_t(first)]->Pos().X > x) {
        found = first;
    } else if (BasicBuffer[size_t(last)]->Pos().X >= x) {
        for (int32_t i = first; i < last; ++i)
            if (BasicBuffer[size_t(i + 1)]->Pos().X > x) {
                found = i;
                break;
            }
    }
    bExactly = GPRect_ContainsPt_2Px(BasicBuffer[size_t(found)]->BoundsWithPos(), APagePos.PosAtPage);
    return found;
}
