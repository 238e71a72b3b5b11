// Pitch lists: the pitches of chords (ascending once sorted), of grace groups (in playing
// order) and of many edit operations. Order and equality are those of the pitch record:
// MIDI note numbers under key 0, so enharmonic spellings are equal.
#pragma once

#include "core/KvSmallVector.h"
#include "core/Vyx4.Basic.Common.h"

#include <QString>

#include <cstdint>
#include <vector>

// Nearly every note has one pitch and a chord a few: the first two are kept inside the
// list (see KvSmallVector.h), so the many parsed notes allocate nothing for them.
using TVyx4Pitches = TKvSmallVector<TrecVyx4Pitch, 2>;

void Pitches_Add(TVyx4Pitches &AList, const TrecVyx4Pitch &APitch);
// Index of the first pitch equal to APitch, -1 when none.
int32_t Pitches_IndexOf(const TVyx4Pitches &AList, const TrecVyx4Pitch &APitch);
// The first index whose pitch equals a later one, -1 when none.
int32_t Pitches_IndexOfFirstDuplicate(const TVyx4Pitches &AList);
// Deletes the earlier pitch of every equal pair, so the last occurrence stays; true
// when anything was deleted.
bool Pitches_RemoveDuplicates(TVyx4Pitches &AList);
// Nothing for an index outside the list or a count of 0; a negative count deletes to the
// end, a count past the end is cut there.
void Pitches_Delete(TVyx4Pitches &AList, int32_t AIndex, int32_t ACount);
// Ascending by MIDI note (descending with bReverse); equal pitches keep their order.
void Pitches_Sort(TVyx4Pitches &AList, bool bReverse = false);
// Both non-empty, of the same length and equal item by item.
bool Pitches_IsEqual(const TVyx4Pitches &A, const TVyx4Pitches &B);
bool Pitches_IsSingle(const TVyx4Pitches &AList);
bool Pitches_CanIncreaseOctave(const TVyx4Pitches &AList);
bool Pitches_CanDecreaseOctave(const TVyx4Pitches &AList);
// Every pitch one octave up (down) when all of them can move; the result says whether
// they moved.
bool Pitches_IncreaseOctave(TVyx4Pitches &AList);
bool Pitches_DecreaseOctave(TVyx4Pitches &AList);
bool Pitches_IncludeSharp3(const TVyx4Pitches &AList);
// One MIDI note per pitch under the key (in semitones); 0 for an invalid pitch.
void Pitches_ToMidiNotes(const TVyx4Pitches &AList, int32_t AKey, std::vector<uint8_t> &ABytes);

// The sharps and flats a measure has written so far, and what they do to the notes after
// them: a sharp or flat holds for the same digit in the same octave until the measure ends
// or a natural cancels it. Take the pitches of the measure's notes (1 to 7) in order.
class TVyx4MeasureAccidentals
{
public:
    void Clear() { FWritten.clear(); }
    bool IsEmpty() const { return FWritten.empty(); }
    // The semitones (-1, 0 or 1) a pitch written here sounds away from what it names: a
    // pitch without an accidental takes the one carried to its digit and octave.
    int32_t Carried(const TrecVyx4Pitch &APitch) const;
    // Takes in a pitch the measure writes next; the answer is Carried for it.
    int32_t Take(const TrecVyx4Pitch &APitch);

private:
    TVyx4Pitches FWritten;
};

// Score-text forms.
QString Pitches_ToABCText(const TVyx4Pitches &AList);       // the pitch texts one after another
QString Pitches_ToABCText_Grace(const TVyx4Pitches &AList); // "{...}"
QString Pitches_ToABCText_Chord(const TVyx4Pitches &AList); // a single pitch bare, else "[...]"
// Every pitch as a note token of its own with its advance width locked at AValue.
QString Pitches_ToABCText_WithChordMark(const TVyx4Pitches &AList, float AValue);
