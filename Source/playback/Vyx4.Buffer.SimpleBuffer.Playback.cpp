// The score model's playback share: what the builders of a song's MIDI buffer ask of a
// song (its first note, pickup, closing ritardando, the values at its first note and
// where meter, key, tempo, voice or transposition change), and the MIDI note numbers of
// every note. Both the change events and the note numbers are computed on every compile,
// after layout; the events again before each play.
//
// In numbered notation a digit names a degree of the current key, so a note's number
// depends on the key in force at it, its octave dots and its accidentals, including
// accidentals written earlier in the same measure.
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Notes.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include "core/KvSortedSearch.h"

#include "notation/Vyx4.Symbol.AttachOften.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace {

// The song's system lines (a line outside any brace is a system line of one part);
// invalid when it has none.
TQvRange Playback_SongSystemLines(const TVyx4SimpleBuffer &M, int32_t ASongIndex)
{
    const TQvRange r = M.SectionInfo_Get_SystemLineIndexRange(ASongIndex);
    return M.System_CheckSystemLineRange(r) ? r : TQvRange::Invalid();
}

// The basic symbols of part 0's line of a system line; invalid when it has none.
TQvRange Playback_Part0BasicRange(const TVyx4SimpleBuffer &M, int32_t ASystemLine)
{
    const TQvRange r = M.System_GetBasicIndexRange(ASystemLine, 0);
    return M.Basic_CheckIndex(r) ? r : TQvRange::Invalid();
}

// The song of the caret's edit position; a caret past the last symbol is in the last song.
int32_t Playback_GetSongOfCaret(const TVyx4SimpleBuffer &M)
{
    if (M.GetSongsCount() == 0)
        return -1;
    const int32_t pos = M.InternalStatus.Selection.GetCaretEditPos();
    if (M.Basic_IsDocEnd(pos))
        return M.GetSongsCount() - 1;
    return M.GetSongIndexFromBasicIndex(std::max(pos, 0));
}

// A ritardando mark among the attachments of a note: the often-used "rit." sign, or an
// attached text that is exactly one of the written forms (case matters).
bool Playback_IsRitardandoMark(const TVyx4Symbol *AAttach)
{
    if (const auto *often = Symbol_As<TVyx4SymbolAttachOften>(AAttach))
        return often->GetType() == agitoRit;
    if (const auto *text = Symbol_As<TVyx4SymbolAttachText>(AAttach)) {
        QString s;
        return text->IsNormalText(s) &&
               (s == QStringLiteral("渐慢") || s == QStringLiteral("rit") || s == QStringLiteral("rit."));
    }
    return false;
}

// The note's MIDI numbers and key under the key offset AKey.
void Playback_SetMidiNotes(TVyx4Symbol *ASymbol, int32_t AKey)
{
    const auto *note = Symbol_As<TVyx4SymbolNote>(ASymbol);
    if (!note)
        return;
    Pitches_ToMidiNotes(note->GetPitches(), AKey, ASymbol->CalcInfo.MidiNotes);
    ASymbol->CalcInfo.Key = AKey;
}

// The key offset of an event item relative to the one before: a key change moves to the
// nearest octave, at most a tritone away.
int32_t Playback_KeyOffset(const TrecVyx4KeySignature &AKey, int32_t AItemIndex, int32_t APrev)
{
    int32_t k = AKey.ToKey12();
    if (AItemIndex > 0) {
        if (k - APrev > 6)
            k -= 12;
        else if (k - APrev < -6)
            k += 12;
    }
    return k;
}

// The item before has a valid key spelled the same: its stretch runs on over this item's,
// with the same offset.
bool Playback_KeepsKeyOfItemBefore(const std::vector<TrecMeterAndKeyAndTempoChangeEventItem> &AItems, size_t AIndex)
{
    return AIndex > 0 && AItems[AIndex - 1].Value.KeyIsValid() &&
           AItems[AIndex - 1].Value.Key.SameWith(AItems[AIndex].Value.Key);
}

// The key stretches of a song: for every event item that brings a key, AStretch(key offset,
// item index, index of the next key change or -1). An item that keeps the key of the one
// before (a tempo or voice change) lies in that one's stretch and gets the same offset, so
// it starts no stretch of its own.
template <class TStretch>
void Playback_ForEachKeyStretch(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex,
                                const std::vector<TrecMeterAndKeyAndTempoChangeEventItem> &AItems, TStretch AStretch)
{
    int32_t prev = 0;
    bool bApplied = false;
    for (size_t i = 0; i < AItems.size(); ++i) {
        if (!AItems[i].Value.KeyIsValid())
            continue;
        const int32_t k = Playback_KeyOffset(AItems[i].Value.Key, int32_t(i), prev);
        prev = k;
        if (bApplied && Playback_KeepsKeyOfItemBefore(AItems, i))
            continue;
        bApplied = true;
        AStretch(k, i, EventArray_MeterAndKeyAndTempoChange_FindNext_KeySignature(AModel, ASongIndex, int32_t(i)));
    }
}

// The song position of every event item's symbol, as Basic_GetDVPosWithinSong gives it,
// in one pass: the items come in the order of their symbols, so the search for the next
// note after a symbol that has no position of its own only moves forward.
std::vector<float> Playback_ItemPositionsWithinSong(const TVyx4SimpleBuffer &AModel, const TQvRange &ASong,
                                                    const std::vector<TrecMeterAndKeyAndTempoChangeEventItem> &AItems)
{
    std::vector<float> result(AItems.size(), 0.0f);
    int32_t searched = -1; // the last symbol searched; no note lies after the last query up to it
    int32_t found = -1;    // the note that search ended at, -1 for none up to the song's end
    int32_t asked = -1;
    for (size_t i = 0; i < AItems.size(); ++i) {
        const int32_t index = AItems[i].Pos;
        const TVyx4Symbol *s = AModel.Basic_GetSymbol(index);
        if (!s)
            continue;
        const float pos = s->CalcInfo.DV.DVPosWithinSong;
        if (pos != 0.0f || s->IsNote() || !ASong.Include(index)) {
            result[i] = AModel.Basic_GetDVPosWithinSong(index);
            continue;
        }
        if (index < asked || index > searched) {
            // Out of order, or past what was searched: search on from here.
            found = AModel.Basic_FindFirstNote(TQvRange::Create2(index, ASong.GetEndIndex()));
            searched = found >= 0 ? found : ASong.GetEndIndex();
        }
        asked = index;
        result[i] = found >= 0 ? AModel.Basic_GetSymbol(found)->CalcInfo.DV.DVPosWithinSong : pos;
    }
    return result;
}

struct TPlayback_KeyStretch
{
    float Start = 0.0f; // the first song position of the stretch
    float End = 0.0f;   // the song position after it
    int32_t Key = 0;
};

// For every note of ANotes (basic indices) whose song position lies in a stretch
// (Start <= position < End), AApply(note, key of the last such stretch in the list): what
// setting each stretch's notes in turn leaves, in (notes + stretches) log time rather than
// notes times stretches.
template <class TApply>
void Playback_ForEachNoteInLastStretch(const TVyx4SimpleBuffer &AModel, const std::vector<int32_t> &ANotes,
                                       const std::vector<TPlayback_KeyStretch> &AStretches, TApply AApply)
{
    // Stretches one after another in the song's time, as key changes mostly come: the one
    // holding a note is found by its start, the notes visited in the order they lie in.
    bool bInTurn = true;
    for (size_t j = 0; bInTurn && j < AStretches.size(); ++j)
        bInTurn = AStretches[j].Start < AStretches[j].End &&
                  (j + 1 == AStretches.size() || AStretches[j].End <= AStretches[j + 1].Start);
    if (bInTurn) {
        const auto before = [](float p, const TPlayback_KeyStretch &s) { return p < s.Start; };
        for (const int32_t n : ANotes) {
            const float p = AModel.Basic_GetSymbol(n)->CalcInfo.DV.DVPosWithinSong;
            const auto it = std::upper_bound(AStretches.begin(), AStretches.end(), p, before);
            if (it != AStretches.begin() && p < std::prev(it)->End)
                AApply(n, std::prev(it)->Key);
        }
        return;
    }
    std::vector<std::pair<float, int32_t>> notes; // position, note
    notes.reserve(ANotes.size());
    for (const int32_t n : ANotes) {
        const float p = AModel.Basic_GetSymbol(n)->CalcInfo.DV.DVPosWithinSong;
        if (!std::isnan(p))
            notes.emplace_back(p, n);
    }
    std::vector<int32_t> order; // stretches by start
    for (size_t j = 0; j < AStretches.size(); ++j)
        if (AStretches[j].Start < AStretches[j].End) // an empty or unordered stretch holds no note
            order.push_back(int32_t(j));
    std::stable_sort(notes.begin(), notes.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) { return AStretches[size_t(a)].Start < AStretches[size_t(b)].Start; });
    // The stretches begun so far, the latest in the list on top; those ended are dropped
    // when they reach the top.
    std::priority_queue<int32_t> open;
    size_t next = 0;
    for (const auto &[p, n] : notes) {
        while (next < order.size() && AStretches[size_t(order[next])].Start <= p)
            open.push(order[next++]);
        while (!open.empty() && !(p < AStretches[size_t(open.top())].End))
            open.pop();
        if (!open.empty())
            AApply(n, AStretches[size_t(open.top())].Key);
    }
}

// The key changes written in the lower parts of a multi-part song, after the song's keys
// (part 0's changes, for every part) are set: such a change holds for the notes of its own
// part from the first note at or after it, to the nearest octave of the key that part
// sounded in, until the part changes key again or part 0 does (a change of the whole
// system overrules what a lower part wrote before it).
void Playback_SetKeysOfLowerParts(TVyx4SimpleBuffer &AModel, const TQvRange &ASystemLines)
{
    int32_t parts = 0;
    for (int32_t s = ASystemLines.StartIndex; s <= ASystemLines.GetEndIndex(); ++s)
        parts = std::max(parts, AModel.System_GetPartsCount(s));
    for (int32_t p = 1; p < parts; ++p) {
        bool bOwnKey = false; // a key written in the part holds
        int32_t ownKey = 0;
        int32_t songKey = 0; // the song's key where the part's own began
        TrecVyx4KeySignature pending;
        pending.SetToInvalid();
        for (int32_t s = ASystemLines.StartIndex; s <= ASystemLines.GetEndIndex(); ++s) {
            if (AModel.System_GetPartsCount(s) <= p)
                continue;
            const TQvRange r = AModel.System_GetBasicIndexRange(s, p);
            if (!AModel.Basic_CheckIndex(r))
                continue;
            for (int32_t i = r.StartIndex; i <= r.GetEndIndex(); ++i) {
                TrecVyx4KeySignature change;
                if (AModel.Basic_WithKeyChange(i, change))
                    pending = change;
                TVyx4Symbol *symbol = AModel.Basic_GetSymbol(i);
                if (!symbol || !symbol->IsNote())
                    continue;
                const int32_t key = symbol->CalcInfo.Key;
                if (bOwnKey && key != songKey)
                    bOwnKey = false;
                if (pending.IsValid()) {
                    ownKey = Playback_KeyOffset(pending, 1, bOwnKey ? ownKey : key);
                    songKey = key;
                    bOwnKey = true;
                    pending.SetToInvalid();
                }
                if (bOwnKey && ownKey != key)
                    Playback_SetMidiNotes(symbol, ownKey);
            }
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------------
// Song queries

int32_t Song_GetFirstNote(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex)
{
    return AModel.Basic_FindFirstNote(AModel.SectionInfo_Get_BasicIndexRange(ASongIndex));
}

int32_t Song_GetNoteCount(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex)
{
    return AModel.GetNoteCount(AModel.SectionInfo_Get_BasicIndexRange(ASongIndex));
}

int32_t Song_GetFirstMeasureHasNote(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex)
{
    const TQvRange r = AModel.SectionInfo_Get_MeasureIndexRange(ASongIndex);
    if (!AModel.Measure_CheckIndex(r))
        return -1;
    for (int32_t m = r.StartIndex; m <= r.GetEndIndex(); ++m)
        if (Playback_MeasureHasNote(AModel, m))
            return m;
    return -1;
}

bool Song_IsFirstMeasureHasNote(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex, int32_t AMeasureIndex)
{
    if (Song_IsEmpty(AModel, ASongIndex))
        return false;
    const int32_t first = Song_GetFirstMeasureHasNote(AModel, ASongIndex);
    if (!AModel.SectionInfo_SongIsMultiPart(ASongIndex))
        return AMeasureIndex == first;
    const int32_t system = AModel.System_GetSystemMeasureIndexFromMeasureIndex(first);
    return system >= 0 && AModel.System_GetSystemMeasureIndexFromMeasureIndex(AMeasureIndex) == system;
}

bool Song_IsPickupMeasure(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex, int32_t AMeasureIndex, float &ADV_Rest,
                          const TrecVyx4Meter &AMeterShouldBe)
{
    ADV_Rest = 0.0f;
    if (!Song_IsFirstMeasureHasNote(AModel, ASongIndex, AMeasureIndex))
        return false;
    const float extra = AModel.Measure_GetExtraDV(AMeasureIndex, AMeterShouldBe);
    ADV_Rest = -extra;
    return extra < -0.1f;
}

TQvRange Song_GetPartCountRange(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex)
{
    return AModel.System_GetPartCountRange_FromSystemLineRange(AModel.SectionInfo_Get_SystemLineIndexRange(ASongIndex));
}

TrecVyx5MeterAndKeyAndTempo Song_GetMeterAndKeyAndTempo_ForFirstNote(const TVyx4SimpleBuffer &AModel,
                                                                     int32_t ASongIndex,
                                                                     bool bUseInitVoiceOfMelodyPlayInfo)
{
    TrecVyx5MeterAndKeyAndTempo value = AModel.SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(ASongIndex);
    if (bUseInitVoiceOfMelodyPlayInfo)
        value.Voice = PlayOptions().InitVoice;
    const TQvRange r = AModel.SectionInfo_Get_BasicIndexRange(ASongIndex);
    const int32_t first = Song_GetFirstNote(AModel, ASongIndex);
    if (first < 0)
        return value;
    for (int32_t i = r.StartIndex; i <= first; ++i) {
        TrecVyx5MeterAndKeyAndTempo change;
        if (AModel.Basic_WithMeterAndKeyAndTempoChange(i, change))
            value.Merge(change);
    }
    return value;
}

int32_t Song_GetNoteOfJianManStart(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex)
{
    if (Song_IsEmpty(AModel, ASongIndex))
        return -1;
    // The song's last line with notes: part 0 of its system lines, or, where the song
    // has no system lines, its own lines (each non-empty line of a single-part score is
    // a system line of its own).
    TQvRange lastLine = TQvRange::Invalid();
    const TQvRange systems = Playback_SongSystemLines(AModel, ASongIndex);
    if (systems.IsValid()) {
        for (int32_t s = systems.GetEndIndex(); s >= systems.StartIndex && !lastLine.IsValid(); --s) {
            const TQvRange r = Playback_Part0BasicRange(AModel, s);
            if (r.IsValid() && AModel.Basic_FindFirstNote(r) >= 0)
                lastLine = r;
        }
    } else {
        const TQvRange lines = AModel.SectionInfo_Get_LineIndexRange(ASongIndex);
        for (int32_t l = lines.GetEndIndex(); lines.IsValid() && l >= lines.StartIndex && !lastLine.IsValid(); --l) {
            const TQvRange r = AModel.Line_GetBasicIndexRange(l);
            if (AModel.Basic_CheckIndex(r) && AModel.Basic_FindFirstNote(r) >= 0)
                lastLine = r;
        }
    }
    if (!lastLine.IsValid())
        return -1;
    std::vector<int32_t> attachments;
    for (int32_t i = lastLine.GetEndIndex(); i >= lastLine.StartIndex; --i) {
        if (!AModel.Basic_IsNote(i))
            continue;
        AModel.Basic_GetSymbol(i)->CalcInfo.AttachmentsInfo().GetAllAttachIndexArray(attachments);
        for (int32_t a : attachments)
            if (Playback_IsRitardandoMark(AModel.Attach_GetSymbol(a)))
                return i;
    }
    return -1;
}

int32_t Song_GetTempoFromBasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex, int32_t APos_BasicIndex)
{
    return EventArray_MeterAndKeyAndTempoChange_GetTempo_FromBasicIndex(AModel, ASongIndex, APos_BasicIndex);
}

bool AttachBufferIncludeVoiceChange(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex)
{
    const TQvRange r = AModel.SectionInfo_Get_BasicIndexRange(ASongIndex);
    if (!AModel.Basic_CheckIndex(r))
        return false;
    // Voice changes are attached texts, which hang in their symbol's attachments group:
    // the song's symbols lead to them without a walk over every lyric and arc of the score.
    // Only the voice is asked of each text, not its meter, key and transposition; a build
    // reads its tempo with it, which the walk asks next.
    for (int32_t i = r.StartIndex; i <= r.GetEndIndex(); ++i)
        for (int32_t a : Playback_Attachments(AModel, i))
            if (Playback_AttachType(AModel, a) == sbstAttachText && Playback_TextSetsVoice(AModel, a))
                return true;
    return false;
}

// ---------------------------------------------------------------------------------
// The compile's part

void Playback_Compile(TVyx4SimpleBuffer &AModel)
{
    EventArray_MeterAndKeyAndTempoChange_Update_AllSong(AModel);
    UpdateMidiNotes_AllSong(AModel);
}

// ---------------------------------------------------------------------------------
// Change events

void EventArray_MeterAndKeyAndTempoChange_Update_AllSong(TVyx4SimpleBuffer &AModel)
{
    AModel.EventArray_MeterAndKeyAndTempoChange.clear();
    AModel.EventArray_MeterAndKeyAndTempoChange.resize(size_t(AModel.GetSongsCount()));
    for (int32_t s = 0; s < AModel.GetSongsCount(); ++s)
        EventArray_MeterAndKeyAndTempoChange_Update_ForAnySong(AModel, s);
}

void EventArray_MeterAndKeyAndTempoChange_Update_ForAnySong(TVyx4SimpleBuffer &AModel, int32_t ASongIndex)
{
    if (Song_IsEmpty(AModel, ASongIndex))
        return;
    if (AModel.SectionInfo_SongIsMultiPart(ASongIndex))
        EventArray_MeterAndKeyAndTempoChange_Update_ForMultiPartSong(AModel, ASongIndex);
    else
        EventArray_MeterAndKeyAndTempoChange_Update_ForSinglePartSong(AModel, ASongIndex);
}

void EventArray_MeterAndKeyAndTempoChange_Update_ForCaretSong(TVyx4SimpleBuffer &AModel)
{
    const int32_t song = Playback_GetSongOfCaret(AModel);
    if (song < 0)
        return;
    if (int32_t(AModel.EventArray_MeterAndKeyAndTempoChange.size()) < AModel.GetSongsCount())
        AModel.EventArray_MeterAndKeyAndTempoChange.resize(size_t(AModel.GetSongsCount()));
    EventArray_MeterAndKeyAndTempoChange_Update_ForAnySong(AModel, song);
}

namespace {

// The walk over a song's symbols after its first note that both event-array forms share.
// A change written anywhere takes effect at the next note. With meter insertion on, the
// first note of a measure whose content does not fill its meter brings a meter of the
// measure's real length; the first note of a measure that yields no such meter brings
// back the measure's own meter when an inserted one was in force, so the metronome does
// not keep counting a short measure's meter after it.
class TPlaybackEventWalk
{
public:
    TPlaybackEventWalk(const TVyx4SimpleBuffer &AModel, std::vector<TrecMeterAndKeyAndTempoChangeEventItem> &AItems,
                       int32_t AFirstNote, const TrecVyx5MeterAndKeyAndTempo &AFirstValue)
        : M(AModel), Items(AItems), Current(AFirstValue), Last(AFirstValue),
          bInsertMeter(PlayOptions().bInsertMeter), PrevIndex(AFirstNote)
    {
        TrecMeterAndKeyAndTempoChangeEventItem item;
        item.Initialize(AFirstNote, AFirstValue);
        Items.push_back(item);
    }

    void Visit(int32_t AIndex)
    {
        TrecVyx5MeterAndKeyAndTempo change;
        if (M.Basic_WithMeterAndKeyAndTempoChange(AIndex, change)) {
            Current.Merge(change);
            bCurrentTouched = true;
            if (change.MeterIsValid())
                bMeterInserted = false;
        }
        const TVyx4SymbolType type = M.Basic_GetSymbolType(AIndex);
        const bool bFirstNote = type == sbstNote && bInsertMeter && IsFirstNoteWithinMeasure(AIndex);
        NotePlace = NextNotePlace(AIndex, type);
        if (type != sbstNote)
            return;
        if (bFirstNote)
            InsertMeter(MeasureOf(AIndex));
        // Current is compared only when something may have changed it since it last
        // became Last.
        if (bCurrentTouched && !Current.SameWith(Last)) {
            TrecMeterAndKeyAndTempoChangeEventItem item;
            item.Initialize(AIndex, Current);
            Items.push_back(item);
            Last = Current;
        }
        bCurrentTouched = false;
    }

private:
    // What lies between the last visited symbol and the nearest note before it, the
    // model's first-note-of-measure test as the walk goes: a note whose nearest barline,
    // Return or note before it is a note is not the first of its measure.
    enum TNotePlace : uint8_t { npUnknown, npAfterNote, npAfterBarline };

    // The model's own test when the walk jumped (the parts of a multi-part song are
    // walked a line at a time) or has not seen what lies before.
    bool IsFirstNoteWithinMeasure(int32_t AIndex) const
    {
        if (AIndex == PrevIndex + 1 && NotePlace != npUnknown)
            return NotePlace == npAfterBarline;
        return M.IsFirstNoteWithinMeasure(AIndex);
    }

    TNotePlace NextNotePlace(int32_t AIndex, TVyx4SymbolType AType)
    {
        const TNotePlace before = AIndex == PrevIndex + 1 ? NotePlace : npUnknown;
        PrevIndex = AIndex;
        if (AType == sbstNote)
            return npAfterNote;
        if (AType == sbstBarline || AType == sbstReturn)
            return npAfterBarline;
        return before;
    }

    // GetMeasureIndexFromBasicIndex: the last measure starting at or before the symbol, when
    // it holds it. The walk asks for its notes in turn, so the search starts where the last
    // one ended.
    int32_t MeasureOf(int32_t AIndex)
    {
        if (!M.Basic_CheckIndex(AIndex))
            return -1;
        const size_t k = KvSorted_UpperBoundFrom(
            M.MeasureInfoArray, AIndex, MeasureHint,
            [](const TrecVyx4MeasureInfoItem &AMeasure) { return AMeasure.BasicIndexRange.StartIndex; });
        if (k == 0)
            return -1;
        return M.MeasureInfoArray[k - 1].BasicIndexRange.Include(AIndex) ? int32_t(k) - 1 : -1;
    }

    void InsertMeter(int32_t AMeasureIndex)
    {
        if (!M.Measure_CheckIndex(AMeasureIndex))
            return;
        const TrecVyx4Meter final = M.Measure_GetFinalMeter(AMeasureIndex);
        TrecVyx4Meter derived;
        M.MeasureInfoArray[size_t(AMeasureIndex)].GetNewMeterFromRealDV(derived);
        if (derived.IsValid() && !derived.Equal(final)) {
            Current.Meter = derived;
            bMeterInserted = true;
            bCurrentTouched = true;
        } else if (!derived.IsValid() && bMeterInserted && final.IsValid()) {
            Current.Meter = final;
            bMeterInserted = false;
            bCurrentTouched = true;
        }
    }

    const TVyx4SimpleBuffer &M;
    std::vector<TrecMeterAndKeyAndTempoChangeEventItem> &Items;
    TrecVyx5MeterAndKeyAndTempo Current;
    TrecVyx5MeterAndKeyAndTempo Last;
    bool bInsertMeter;
    bool bMeterInserted = false;
    // Whether Current may differ from Last.
    bool bCurrentTouched = false;
    // The last symbol visited (at first the song's first note) and what lay before it.
    int32_t PrevIndex;
    TNotePlace NotePlace = npAfterNote;
    // Where MeasureOf's last search ended.
    size_t MeasureHint = 0;
};

} // namespace

void EventArray_MeterAndKeyAndTempoChange_Update_ForSinglePartSong(TVyx4SimpleBuffer &AModel, int32_t ASongIndex)
{
    if (ASongIndex >= 0 && ASongIndex < int32_t(AModel.EventArray_MeterAndKeyAndTempoChange.size()))
        AModel.EventArray_MeterAndKeyAndTempoChange[size_t(ASongIndex)].clear();
    const TQvRange r = AModel.SectionInfo_Get_BasicIndexRange(ASongIndex);
    const int32_t first = Song_GetFirstNote(AModel, ASongIndex);
    if (first < 0 || !AModel.Basic_CheckIndex(r) ||
        ASongIndex >= int32_t(AModel.EventArray_MeterAndKeyAndTempoChange.size()))
        return;
    TPlaybackEventWalk walk(AModel, AModel.EventArray_MeterAndKeyAndTempoChange[size_t(ASongIndex)], first,
                            Song_GetMeterAndKeyAndTempo_ForFirstNote(AModel, ASongIndex, true));
    for (int32_t i = first + 1; i <= r.GetEndIndex(); ++i)
        walk.Visit(i);
}

void EventArray_MeterAndKeyAndTempoChange_Update_ForMultiPartSong(TVyx4SimpleBuffer &AModel, int32_t ASongIndex)
{
    if (ASongIndex >= 0 && ASongIndex < int32_t(AModel.EventArray_MeterAndKeyAndTempoChange.size()))
        AModel.EventArray_MeterAndKeyAndTempoChange[size_t(ASongIndex)].clear();
    const int32_t first = Song_GetFirstNote(AModel, ASongIndex);
    const TQvRange systems = Playback_SongSystemLines(AModel, ASongIndex);
    if (first < 0 || !systems.IsValid() || ASongIndex >= int32_t(AModel.EventArray_MeterAndKeyAndTempoChange.size()))
        return;
    TPlaybackEventWalk walk(AModel, AModel.EventArray_MeterAndKeyAndTempoChange[size_t(ASongIndex)], first,
                            Song_GetMeterAndKeyAndTempo_ForFirstNote(AModel, ASongIndex, true));
    // Only part 0 is read: the song's changes hold for every part. A key change written in
    // a lower part holds for that part alone, in its notes' numbers (Playback_SetKeysOfLowerParts).
    for (int32_t s = systems.StartIndex; s <= systems.GetEndIndex(); ++s) {
        const TQvRange r = Playback_Part0BasicRange(AModel, s);
        if (!r.IsValid())
            continue;
        for (int32_t i = std::max(r.StartIndex, first + 1); i <= r.GetEndIndex(); ++i)
            walk.Visit(i);
    }
}

int32_t EventArray_MeterAndKeyAndTempoChange_Find_FromExactBasicIndex(const TVyx4SimpleBuffer &AModel,
                                                                      int32_t ASongIndex, int32_t APos_BasicIndex)
{
    if (ASongIndex < 0 || ASongIndex >= int32_t(AModel.EventArray_MeterAndKeyAndTempoChange.size()))
        return -1;
    const auto &items = AModel.EventArray_MeterAndKeyAndTempoChange[size_t(ASongIndex)];
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Pos == APos_BasicIndex)
            return int32_t(i);
    return -1;
}

int32_t EventArray_MeterAndKeyAndTempoChange_GetTempo_FromBasicIndex(const TVyx4SimpleBuffer &AModel,
                                                                     int32_t ASongIndex, int32_t APos_BasicIndex)
{
    int32_t tempo = 120;
    if (ASongIndex < 0 || ASongIndex >= int32_t(AModel.EventArray_MeterAndKeyAndTempoChange.size()))
        return tempo;
    for (const TrecMeterAndKeyAndTempoChangeEventItem &item :
         AModel.EventArray_MeterAndKeyAndTempoChange[size_t(ASongIndex)]) {
        if (item.Pos > APos_BasicIndex)
            break;
        tempo = item.Value.Tempo;
    }
    return tempo;
}

int32_t EventArray_MeterAndKeyAndTempoChange_FindNext_KeySignature(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex,
                                                                   int32_t APos_from)
{
    if (ASongIndex < 0 || ASongIndex >= int32_t(AModel.EventArray_MeterAndKeyAndTempoChange.size()))
        return -1;
    const auto &items = AModel.EventArray_MeterAndKeyAndTempoChange[size_t(ASongIndex)];
    if (APos_from < 0 || APos_from >= int32_t(items.size()))
        return -1;
    const TrecVyx4KeySignature &key = items[size_t(APos_from)].Value.Key;
    for (size_t i = size_t(APos_from) + 1; i < items.size(); ++i)
        if (!items[i].Value.Key.SameWith(key))
            return int32_t(i);
    return -1;
}

bool _Melody_MakeBuffer_UpdateInitParams(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex,
                                         TrecVyx4Melody_PlayInfo_AboutSong_InitParams &AValue)
{
    AValue = TrecVyx4Melody_PlayInfo_AboutSong_InitParams();
    if (Song_IsEmpty(AModel, ASongIndex))
        return false;
    AValue.SongIndex = ASongIndex;
    AValue.BasicIndexRange = AModel.SectionInfo_Get_BasicIndexRange(ASongIndex);
    AValue.MeasureRange = AModel.SectionInfo_Get_MeasureIndexRange(ASongIndex);
    AValue.SystemMeasureRange = AModel.SectionInfo_Get_SystemMeasureIndexRange(ASongIndex);
    AValue.FirstNote = Song_GetFirstNote(AModel, ASongIndex);
    AValue.MeasureOfFirstNote = AModel.GetMeasureIndexFromBasicIndex(AValue.FirstNote);
    AValue.MeterAndKeyAndTempoOfFirstNote = Song_GetMeterAndKeyAndTempo_ForFirstNote(AModel, ASongIndex, true);
    float rest = 0.0f;
    if (Song_IsPickupMeasure(AModel, ASongIndex, AValue.MeasureOfFirstNote, rest,
                             AValue.MeterAndKeyAndTempoOfFirstNote.Meter))
        AValue.AtTimeOfFirstNote = rest;
    AModel.SectionInfo_GetMeasureRangeArray_FromPartIndex(ASongIndex, 0,
                                                          AValue.MeasureRangeArrayForFirstPart.RangeArray);
    AModel.SectionInfo_GetBasicIndexRangeArray_FromPartIndex(ASongIndex, 0,
                                                             AValue.BasicIndexRangeArrayForFirstPart.RangeArray);
    AValue.bAttachBufferIncludeVoiceChange = AttachBufferIncludeVoiceChange(AModel, ASongIndex);
    AValue.Note_JianManStart = Song_GetNoteOfJianManStart(AModel, ASongIndex);
    return true;
}

// ---------------------------------------------------------------------------------
// MIDI note numbers

void UpdateMidiNotes_AllSong(TVyx4SimpleBuffer &AModel)
{
    // From nothing, so that running this again gives the same numbers (the accidental
    // carry edits them in place).
    for (const TVyx4SymbolPtr &p : AModel.BasicBuffer)
        if (p->IsNote()) {
            p->CalcInfo.MidiNotes.clear();
            p->CalcInfo.Key = 0;
        }
    for (int32_t s = 0; s < AModel.GetSongsCount(); ++s)
        UpdateMidiNotes_ForAnySong(AModel, s);
    UpdateMidiNotes_ModifiedByAccidental(AModel);
}

void UpdateMidiNotes_ForAnySong(TVyx4SimpleBuffer &AModel, int32_t ASongIndex)
{
    if (Song_IsEmpty(AModel, ASongIndex))
        return;
    if (AModel.SectionInfo_SongIsMultiPart(ASongIndex))
        UpdateMidiNotes_ForMultiPartSong(AModel, ASongIndex);
    else
        UpdateMidiNotes_ForSinglePartSong(AModel, ASongIndex);
}

void UpdateMidiNotes_ForSinglePartSong(TVyx4SimpleBuffer &AModel, int32_t ASongIndex)
{
    const TQvRange r = AModel.SectionInfo_Get_BasicIndexRange(ASongIndex);
    if (ASongIndex < 0 || ASongIndex >= int32_t(AModel.EventArray_MeterAndKeyAndTempoChange.size()) ||
        !AModel.Basic_CheckIndex(r))
        return;
    const auto &items = AModel.EventArray_MeterAndKeyAndTempoChange[size_t(ASongIndex)];
    // A stretch runs from the item's symbol up to the symbol before the next key change.
    Playback_ForEachKeyStretch(AModel, ASongIndex, items, [&](int32_t k, size_t i, int32_t next) {
        const int32_t last = next >= 0 ? items[size_t(next)].Pos - 1 : r.GetEndIndex();
        for (int32_t n = std::max(items[i].Pos, r.StartIndex); n <= std::min(last, r.GetEndIndex()); ++n)
            Playback_SetMidiNotes(AModel.Basic_GetSymbol(n), k);
    });
}

void UpdateMidiNotes_ForMultiPartSong(TVyx4SimpleBuffer &AModel, int32_t ASongIndex)
{
    const TQvRange r = AModel.SectionInfo_Get_BasicIndexRange(ASongIndex);
    if (ASongIndex < 0 || ASongIndex >= int32_t(AModel.EventArray_MeterAndKeyAndTempoChange.size()) ||
        !AModel.Basic_CheckIndex(r))
        return;
    const auto &items = AModel.EventArray_MeterAndKeyAndTempoChange[size_t(ASongIndex)];
    // A stretch is a span of the song's time covering the notes of every part: from the
    // item's note up to the next key change's note, that one excluded. (Ending at the
    // symbol before the change would leave the notes of other parts that start after that
    // symbol but before the change without numbers.) Where stretches overlap, the later
    // one sets the note.
    const std::vector<float> at = Playback_ItemPositionsWithinSong(AModel, r, items);
    std::vector<TPlayback_KeyStretch> stretches;
    Playback_ForEachKeyStretch(AModel, ASongIndex, items, [&](int32_t k, size_t i, int32_t next) {
        stretches.push_back({at[i], next >= 0 ? at[size_t(next)] : std::numeric_limits<float>::infinity(), k});
    });
    if (stretches.empty())
        return;
    std::vector<int32_t> notes;
    for (int32_t n = r.StartIndex; n <= r.GetEndIndex(); ++n)
        if (AModel.Basic_IsNote(n))
            notes.push_back(n);
    Playback_ForEachNoteInLastStretch(AModel, notes, stretches, [&AModel](int32_t ANote, int32_t AKey) {
        Playback_SetMidiNotes(AModel.Basic_GetSymbol(ANote), AKey);
    });
    if (const TQvRange systems = Playback_SongSystemLines(AModel, ASongIndex); systems.IsValid())
        Playback_SetKeysOfLowerParts(AModel, systems);
}

void UpdateMidiNotes_ModifiedByAccidental(TVyx4SimpleBuffer &AModel)
{
    // The list of written sharps and flats does not carry over to the next measure.
    TVyx4MeasureAccidentals written;
    for (const TrecVyx4MeasureInfoItem &measure : AModel.MeasureInfoArray) {
        written.Clear();
        const TQvRange r = measure.BasicIndexRange;
        if (!AModel.Basic_CheckIndex(r))
            continue;
        for (int32_t n = r.StartIndex; n <= r.GetEndIndex(); ++n) {
            auto *note = Symbol_As<TVyx4SymbolNote>(AModel.Basic_GetSymbol(n));
            if (!note || !note->Is1To7())
                continue;
            // Before the measure's first sharp or flat, only a note that writes one has
            // anything to do here.
            if (written.IsEmpty() && !note->WithAccidental())
                continue;
            const TVyx4Pitches pitches = note->GetPitches();
            std::vector<uint8_t> &midi = note->CalcInfo.MidiNotes;
            for (size_t i = 0; i < pitches.size(); ++i) {
                const int32_t carried = written.Take(pitches[i]);
                if (carried != 0 && i < midi.size() && midi[i] != 0)
                    midi[i] = uint8_t(std::clamp(int32_t(midi[i]) + carried, 1, 127));
            }
        }
    }
}
