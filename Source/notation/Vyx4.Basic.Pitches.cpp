/*
 * Edits and searches pitch lists held by the caller, and turns them into MIDI bytes and score
 * text. Searching, duplicate removal and sorting all rest on the pitch record's own comparison
 * operators, so they agree on which pitches are the same. The accidental carry is the one part
 * with state: it keeps its list from call to call, so it needs a measure's pitches in order and a
 * Clear before the next measure. The grace and chord texts wrap the plain joined text in brackets.
 */
#include "notation/Vyx4.Basic.Pitches.h"

#include "core/KvListEdit.h"
#include "core/KvNumberText.h"

#include <algorithm>

void Pitches_Add(TVyx4Pitches &AList, const TrecVyx4Pitch &APitch)
{
    AList.push_back(APitch);
}

int32_t Pitches_IndexOf(const TVyx4Pitches &AList, const TrecVyx4Pitch &APitch)
{
    for (size_t i = 0; i < AList.size(); ++i)
        if (AList[i] == APitch)
            return int32_t(i);
    return -1;
}

int32_t Pitches_IndexOfFirstDuplicate(const TVyx4Pitches &AList)
{
    for (size_t i = 0; i < AList.size(); ++i)
        for (size_t j = i + 1; j < AList.size(); ++j)
            if (AList[i] == AList[j])
                return int32_t(i);
    return -1;
}

bool Pitches_RemoveDuplicates(TVyx4Pitches &AList)
{
    bool removed = false;
    // The search starts over after each deletion because the indexes have shifted; every pass
    // shortens the list, so the loop ends. Notes 60, 62, 60 lose index 0 and become 62, 60.
    for (int32_t i = Pitches_IndexOfFirstDuplicate(AList); i >= 0; i = Pitches_IndexOfFirstDuplicate(AList)) {
        AList.erase(AList.begin() + i);
        removed = true;
    }
    return removed;
}

void Pitches_Delete(TVyx4Pitches &AList, int32_t AIndex, int32_t ACount)
{
    KvList_DeleteRange(AList, AIndex, ACount);
}

void Pitches_Sort(TVyx4Pitches &AList, bool bReverse)
{
    // Both directions compare strictly, as the sort requires. Turning an ascending result round
    // instead would also reverse the pitches that are equal.
    std::stable_sort(AList.begin(), AList.end(), [bReverse](const TrecVyx4Pitch &A, const TrecVyx4Pitch &B) {
        return bReverse ? A > B : B > A;
    });
}

bool Pitches_IsEqual(const TVyx4Pitches &A, const TVyx4Pitches &B)
{
    // Two empty lists count as different, so a true result also tells the caller that there are
    // pitches.
    if (A.empty() || B.empty() || A.size() != B.size())
        return false;
    for (size_t i = 0; i < A.size(); ++i)
        if (!(A[i] == B[i]))
            return false;
    return true;
}

bool Pitches_IsSingle(const TVyx4Pitches &AList)
{
    return AList.size() == 1;
}

bool Pitches_CanIncreaseOctave(const TVyx4Pitches &AList)
{
    if (AList.empty())
        return false;
    for (const TrecVyx4Pitch &p : AList)
        if (!Octave_CanIncrease(p.Octave))
            return false;
    return true;
}

bool Pitches_CanDecreaseOctave(const TVyx4Pitches &AList)
{
    if (AList.empty())
        return false;
    for (const TrecVyx4Pitch &p : AList)
        if (!Octave_CanDecrease(p.Octave))
            return false;
    return true;
}

bool Pitches_IncreaseOctave(TVyx4Pitches &AList)
{
    // All pitches are tested before the first is moved, so a refusal leaves the list untouched and
    // a chord keeps its intervals.
    if (!Pitches_CanIncreaseOctave(AList))
        return false;
    for (TrecVyx4Pitch &p : AList)
        Octave_Increase(p.Octave);
    return true;
}

bool Pitches_DecreaseOctave(TVyx4Pitches &AList)
{
    if (!Pitches_CanDecreaseOctave(AList))
        return false;
    for (TrecVyx4Pitch &p : AList)
        Octave_Decrease(p.Octave);
    return true;
}

bool Pitches_IncludeSharp3(const TVyx4Pitches &AList)
{
    return std::any_of(AList.begin(), AList.end(), [](const TrecVyx4Pitch &p) { return p.IncludeSharp3(); });
}

void Pitches_ToMidiNotes(const TVyx4Pitches &AList, int32_t AKey, std::vector<uint8_t> &ABytes)
{
    ABytes.clear();
    ABytes.reserve(AList.size());
    // An invalid pitch still takes a byte, which keeps the indexes of the bytes and the pitches in
    // step.
    for (const TrecVyx4Pitch &p : AList)
        ABytes.push_back(p.IsValid() ? p.ToMidiNote(AKey) : uint8_t(0));
}

namespace {

// A pitch that takes part in the carry: a note's digit (rests and drums do not).
bool MeasureAccidentals_Counts(const TrecVyx4Pitch &APitch)
{
    return APitch.IsValid() && !APitch.IsDrum() && APitch.Digit != Digit0;
}

} // namespace

int32_t TVyx4MeasureAccidentals::Carried(const TrecVyx4Pitch &APitch) const
{
    if (APitch.Accidental != ssNone || !MeasureAccidentals_Counts(APitch))
        return 0;
    // Accidentals are stripped from both sides before comparing, since a sharp 1 and a flat 2 are
    // equal as pitches but belong to different digits.
    const TrecVyx4Pitch plain = APitch.RemoveAccidental();
    for (auto it = FWritten.rbegin(); it != FWritten.rend(); ++it)
        if (it->RemoveAccidental() == plain)
            return it->Accidental == ssSharp ? 1 : -1;
    return 0;
}

int32_t TVyx4MeasureAccidentals::Take(const TrecVyx4Pitch &APitch)
{
    if (!MeasureAccidentals_Counts(APitch))
        return 0;
    if (APitch.Accidental == ssNone)
        return Carried(APitch);
    const TrecVyx4Pitch plain = APitch.RemoveAccidental();
    // The last written pitch of the same digit and octave.
    auto found = std::find_if(FWritten.rbegin(), FWritten.rend(),
                              [&plain](const TrecVyx4Pitch &w) { return w.RemoveAccidental() == plain; });
    // A natural is not stored: it removes the entry, and later plain notes of that digit and
    // octave find nothing and get 0.
    if (APitch.Accidental == ssNatural) {
        if (found != FWritten.rend())
            FWritten.erase(std::next(found).base());
    } else if (found != FWritten.rend()) {
        *found = APitch;
    } else {
        FWritten.push_back(APitch);
    }
    return 0;
}

QString Pitches_ToABCText(const TVyx4Pitches &AList)
{
    QString s;
    for (const TrecVyx4Pitch &p : AList)
        s += p.ToABCText();
    return s;
}

QString Pitches_ToABCText_Grace(const TVyx4Pitches &AList)
{
    return u'{' + Pitches_ToABCText(AList) + u'}';
}

QString Pitches_ToABCText_Chord(const TVyx4Pitches &AList)
{
    if (AList.size() == 1)
        return AList.front().ToABCText();
    // An empty list gives a bare pair of brackets.
    return u'[' + Pitches_ToABCText(AList) + u']';
}

QString Pitches_ToABCText_WithChordMark(const TVyx4Pitches &AList, float AValue)
{
    const QString mark = QStringLiteral("{C:") + FormatFixed(double(AValue), 3) + u'}';
    QString s;
    for (const TrecVyx4Pitch &p : AList)
        s += p.ToABCText() + mark;
    return s;
}
