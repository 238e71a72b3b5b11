// One note of the score into the melody player's buffer: the note with its chord, grace
// notes, articulations and ornaments, its tie, its dashes, and for the first note of a
// measure in part 0 the clicks, the tempo changes and the branch attachment of the measure.
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Notes.h"

#include "core/KvSortedSearch.h"
#include "playback/MyUtils.Melody.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"
#include "notation/Vyx4.Symbol.AttachOften.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.Symbol.Barline.Symbol.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.Symbol.Text.h"
#include "notation/Vyx4.Basic.Pitches.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Shortening, slur overlap and ornament strokes, in seconds.
constexpr float NotesSlurOverlapSeconds = 0.01f;
constexpr float NotesOrnamentStrokeSeconds = 0.08f;
constexpr float NotesTremoloStrokeSeconds = 0.1f;
// The General MIDI drum note and the channels of a branch attachment.
constexpr uint8_t NotesDrumNote = 65;
constexpr int32_t NotesDrumChannel = 9;
constexpr int32_t NotesBranchChannel = 8;

// How much earlier a note of ADuration quarters lets go, in seconds.
float Notes_ShortenSeconds(float ADuration)
{
    if (ADuration <= 0.25f)
        return 0.01f;
    if (ADuration <= 0.5f)
        return 0.02f;
    if (ADuration <= 1.0f)
        return 0.05f;
    if (ADuration <= 1.5f)
        return 0.1f;
    if (ADuration <= 2.0f)
        return 0.15f;
    if (ADuration <= 3.0f)
        return 0.2f;
    return 0.25f;
}

// Halves go to the even neighbour, as the stroke counts are meant to.
int32_t Notes_RoundHalfEven(float AValue)
{
    return int32_t(std::nearbyint(AValue));
}

// The pairs of strokes (note, upper neighbour) of a trill on a note of ADuration quarters,
// strokes of AStroke quarters: as many as fill the note but a quarter, and never so many
// that what is left for the closing stroke is shorter than a stroke. A quick tempo takes
// pairs away rather than the note: 0 when not even one pair fits (the note is played
// plain).
int32_t Notes_TrillStrokes(float ADuration, float AStroke)
{
    if (AStroke <= 0.0f)
        return 0;
    int32_t count = std::max(Notes_RoundHalfEven((ADuration - 0.25f) / (2.0f * AStroke)), 0);
    while (count > 0 && AStroke > ADuration - 2.0f * float(count) * AStroke)
        --count;
    return count;
}

// The strokes of a tremolo on a note of ADuration quarters, strokes of AStroke quarters:
// as many as fill the note but an eighth, and never more than the note holds; 0 when not
// even one fits (the note is played plain).
int32_t Notes_TremoloStrokes(float ADuration, float AStroke)
{
    if (AStroke <= 0.0f)
        return 0;
    int32_t count = std::max(Notes_RoundHalfEven((ADuration - 0.125f) / AStroke), 0);
    while (count > 0 && ADuration - float(count) * AStroke < 0.0f)
        --count;
    return count;
}

} // namespace

namespace {

thread_local TPlaybackBuildMemo *NotesBuildMemo = nullptr;

// TPlaybackBuildMemo::Of for this file's readers, which ask it for every symbol and note
// a build reads: kept here, where it is inlined, the exported function is a call each time.
inline TPlaybackBuildMemo *Notes_MemoOf(const TVyx4SimpleBuffer &AModel)
{
    return NotesBuildMemo && &NotesBuildMemo->Model == &AModel ? NotesBuildMemo : nullptr;
}

// Playback_SymbolType, inlined for the same readers.
inline TVyx4SymbolType Notes_SymbolType(const TVyx4SimpleBuffer &AModel, int32_t AIndex)
{
    const TPlaybackBuildMemo *memo = Notes_MemoOf(AModel);
    if (memo && AIndex >= 0 && size_t(AIndex) < memo->Facts.KindOfSymbol.size())
        return memo->Facts.KindOfSymbol[size_t(AIndex)];
    return AModel.Basic_GetSymbolType(AIndex);
}

} // namespace

int32_t _Melody_FindEventItem(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex, int32_t APos_BasicIndex, bool bExact)
{
    if (ASongIndex < 0 || ASongIndex >= int32_t(AModel.EventArray_MeterAndKeyAndTempoChange.size()))
        return -1;
    const auto &items = AModel.EventArray_MeterAndKeyAndTempoChange[size_t(ASongIndex)];
    // The items stand in note order: the answer is the item before the first one after
    // the position. A build asks for its notes in turn, from where its last question ended.
    TPlaybackBuildMemo *memo = Notes_MemoOf(AModel);
    size_t hint = memo ? memo->EventItemHint : items.size() + 1;
    const size_t k = KvSorted_UpperBoundFrom(items, APos_BasicIndex, hint,
                                             [](const TrecMeterAndKeyAndTempoChangeEventItem &AItem) { return AItem.Pos; });
    if (memo)
        memo->EventItemHint = hint;
    if (k == 0)
        return -1;
    const int32_t i = int32_t(k) - 1;
    return !bExact || items[size_t(i)].Pos == APos_BasicIndex ? i : -1;
}

namespace {

// The tempo of the change in force at a note, found afresh; with a memo, the run of notes
// that share it is kept there.
int32_t Notes_TempoForSecondsFound(const TVyx4SimpleBuffer &AModel, int32_t ANote, TPlaybackBuildMemo *AMemo)
{
    const int32_t song = AModel.SectionInfo_IndexOf_FromBasicIndex(ANote);
    const int32_t item = _Melody_FindEventItem(AModel, song, ANote, false);
    const int32_t tempo =
        item >= 0 ? AModel.EventArray_MeterAndKeyAndTempoChange[size_t(song)][size_t(item)].Value.Tempo : 120;
    if (!AMemo || song < 0)
        return tempo;
    // The same answer holds up to the next change event, within the song: the notes from
    // this item's position (or the song's start) to the next item's, where no song before
    // this one reaches (the first song holding a note is its song).
    const auto &items = AModel.EventArray_MeterAndKeyAndTempoChange[size_t(song)];
    const TQvRange songRange = AModel.SectionInfo_Get_BasicIndexRange(song);
    int32_t from = std::max(item >= 0 ? items[size_t(item)].Pos : songRange.StartIndex, songRange.StartIndex);
    int32_t to = std::min(size_t(item + 1) < items.size() ? items[size_t(item + 1)].Pos - 1 : songRange.GetEndIndex(),
                          songRange.GetEndIndex());
    for (int32_t s = 0; s < song && from <= to; ++s) {
        const TQvRange earlier = AModel.SectionInfo_Get_BasicIndexRange(s);
        if (earlier.IsNonEmpty() && earlier.StartIndex <= to && earlier.GetEndIndex() >= from)
            to = from - 1; // an overlap: nothing is kept
    }
    if (from <= ANote && ANote <= to) {
        AMemo->SecondsTempoFrom = from;
        AMemo->SecondsTempoTo = to;
        AMemo->SecondsTempo = tempo;
    }
    return tempo;
}

// The tempo of the change in force at a note (120 before the song's first), in which its
// lengths given in seconds are counted. A build asks it of every note: the answer is kept
// for the notes up to the next change.
int32_t Notes_TempoForSeconds(const TVyx4SimpleBuffer &AModel, int32_t ANote)
{
    TPlaybackBuildMemo *memo = Notes_MemoOf(AModel);
    if (memo && memo->SecondsTempoFrom <= ANote && ANote <= memo->SecondsTempoTo)
        return memo->SecondsTempo;
    return Notes_TempoForSecondsFound(AModel, ANote, memo);
}

float Notes_QuartersOfSeconds(float ASeconds, int32_t ATempo) { return ASeconds * float(ATempo) / 60.0f; }

} // namespace

float _Melody_SecondsToQuarters(const TVyx4SimpleBuffer &AModel, int32_t ANote, float ASeconds)
{
    return Notes_QuartersOfSeconds(ASeconds, Notes_TempoForSeconds(AModel, ANote));
}

bool Measure_IsPickupMeasure(const TVyx4SimpleBuffer &AModel, int32_t AMeasureIndex)
{
    const int32_t first = AModel.Measure_GetFirstBasicIndex(AMeasureIndex);
    if (first < 0)
        return false;
    float rest = 0.0f;
    return Song_IsPickupMeasure(AModel, AModel.SectionInfo_IndexOf_FromBasicIndex(first), AMeasureIndex, rest,
                                AModel.Measure_GetFinalMeter(AMeasureIndex));
}

namespace {

// Whether AKinds (the facts' kinds of ACount symbols) may hold AKind: true too when they do
// not cover every symbol, where the model's own kinds answer.
bool Notes_KindsMayHold(const std::vector<TVyx4SymbolType> &AKinds, int32_t ACount, TVyx4SymbolType AKind)
{
    return AKinds.size() != size_t(std::max(ACount, 0)) ||
           std::find(AKinds.begin(), AKinds.end(), AKind) != AKinds.end();
}

// Whether an often-used sign among the facts' ACount attach symbols may be a tremolo.
bool Notes_MayHaveTremolo(const TrecVyx4PlaySymbolFacts &AFacts, int32_t ACount)
{
    const size_t count = size_t(std::max(ACount, 0));
    if (AFacts.KindOfAttach.size() != count || AFacts.OftenTypeOfAttach.size() != count)
        return true;
    for (size_t a = 0; a < count; ++a)
        if (AFacts.OftenTypeOfAttach[a] == uint8_t(agitoZhenYin) &&
            AFacts.KindOfAttach[a] == TVyx4SymbolAttachOften::Kind)
            return true;
    return false;
}

} // namespace

TPlaybackBuildMemo::TPlaybackBuildMemo(const TVyx4SimpleBuffer &AModel)
    : Model(AModel), Facts(AModel.PlaySymbolFacts()),
      MayHaveAccompMarker(Notes_KindsMayHold(Facts.KindOfSymbol, AModel.Basic_GetCount(), sbstAccompMarker)),
      MayHaveBranch(Notes_KindsMayHold(Facts.KindOfAttach, AModel.Attach_GetCount(), sbstAttachBranch)),
      MayHaveTextTempo(
          std::any_of(Facts.ChangeOfText.begin(), Facts.ChangeOfText.end(),
                      [](const TrecVyx4PlaySymbolFacts::TTextChange &AChange) { return AChange.Tempo > 0; })),
      MayHaveTremolo(Notes_MayHaveTremolo(Facts, AModel.Attach_GetCount())),
      BranchOfMeasure(size_t(std::max(AModel.Measure_GetCount(), 0)), -2),
      TempoOfSymbol(size_t(std::max(AModel.Basic_GetCount(), 0)), -1), FOuter(NotesBuildMemo)
{
    NotesBuildMemo = this;
}

TPlaybackBuildMemo::~TPlaybackBuildMemo()
{
    NotesBuildMemo = FOuter;
}

TPlaybackBuildMemo *TPlaybackBuildMemo::Of(const TVyx4SimpleBuffer &AModel) { return Notes_MemoOf(AModel); }

namespace {

// The run of a symbol in a list kept per symbol: AFrom[i] to AFrom[i + 1] in AList.
template <typename T>
std::span<const T> Notes_RunOf(const std::vector<int32_t> &AFrom, const std::vector<T> &AList, int32_t AIndex)
{
    const int32_t from = AFrom[size_t(AIndex)];
    const int32_t to = AFrom[size_t(AIndex) + 1];
    return {AList.data() + from, size_t(to - from)};
}

} // namespace

TVyx4SymbolType Playback_SymbolType(const TVyx4SimpleBuffer &AModel, int32_t AIndex)
{
    return Notes_SymbolType(AModel, AIndex);
}

namespace {

// Playback_Attachments, inlined for this file's readers.
inline std::span<const int32_t> Notes_Attachments(const TVyx4SimpleBuffer &AModel, int32_t AIndex)
{
    if (const TPlaybackBuildMemo *memo = Notes_MemoOf(AModel);
        memo && AIndex >= 0 && size_t(AIndex) + 1 < memo->Facts.AttachmentsFrom.size())
        return Notes_RunOf(memo->Facts.AttachmentsFrom, memo->Facts.Attachments, AIndex);
    const TVyx4Symbol *s = AModel.Basic_GetSymbol(AIndex);
    if (!s)
        return {};
    const TVyx4AttachIndexArray &group = s->CalcInfo.AttachmentsInfo().Attachments.AttachIndexArray;
    return {group.data(), group.size()};
}

} // namespace

std::span<const int32_t> Playback_Attachments(const TVyx4SimpleBuffer &AModel, int32_t AIndex)
{
    return Notes_Attachments(AModel, AIndex);
}

namespace {

// Playback_IsWithArticulation, inlined for this file's readers.
inline bool Notes_IsWithArticulation(const TVyx4SimpleBuffer &AModel, int32_t AIndex, TVyx4Articulation AArticulation)
{
    const TPlaybackBuildMemo *memo = Notes_MemoOf(AModel);
    if (!memo || AIndex < 0 || size_t(AIndex) >= memo->Facts.ArticulationsOfSymbol.size() ||
        AArticulation >= TrecVyx4PlaySymbolFacts::ArticulationBits)
        return AModel.Basic_IsWithArticulation(AIndex, AArticulation);
    return (memo->Facts.ArticulationsOfSymbol[size_t(AIndex)] & (1u << AArticulation)) != 0;
}

} // namespace

bool Playback_IsWithArticulation(const TVyx4SimpleBuffer &AModel, int32_t AIndex, TVyx4Articulation AArticulation)
{
    return Notes_IsWithArticulation(AModel, AIndex, AArticulation);
}

TVyx4ArcPassTypes Playback_ArcPassTypes(const TVyx4SimpleBuffer &AModel, int32_t AIndex)
{
    const TPlaybackBuildMemo *memo = Notes_MemoOf(AModel);
    if (memo && AIndex >= 0 && size_t(AIndex) < memo->Facts.ArcOfSymbol.size())
        return memo->Facts.ArcOfSymbol[size_t(AIndex)];
    const TVyx4Symbol *s = AModel.Basic_GetSymbol(AIndex);
    return s ? s->CalcInfo.Arc.PassTypes : TVyx4ArcPassTypes(0);
}

std::span<const uint8_t> Playback_MidiNotes(const TVyx4SimpleBuffer &AModel, int32_t AIndex)
{
    if (const TPlaybackBuildMemo *memo = Notes_MemoOf(AModel);
        memo && AIndex >= 0 && size_t(AIndex) + 1 < memo->Facts.MidiNotesFrom.size())
        return Notes_RunOf(memo->Facts.MidiNotesFrom, memo->Facts.MidiNotes, AIndex);
    const TVyx4Symbol *s = AModel.Basic_GetSymbol(AIndex);
    if (!s)
        return {};
    return {s->CalcInfo.MidiNotes.data(), s->CalcInfo.MidiNotes.size()};
}

namespace {

// Playback_Note, inlined for this file's readers.
inline TrecVyx4PlaySymbolFacts::TNote Notes_Note(const TVyx4SimpleBuffer &AModel, int32_t AIndex)
{
    if (const TPlaybackBuildMemo *memo = Notes_MemoOf(AModel);
        memo && AIndex >= 0 && size_t(AIndex) < memo->Facts.NoteOfSymbol.size())
        return memo->Facts.NoteOfSymbol[size_t(AIndex)];
    const auto *note = Symbol_As<TVyx4SymbolNote>(AModel.Basic_GetSymbol(AIndex));
    if (!note)
        return {};
    const auto *next = Symbol_As<TVyx4SymbolNote>(AModel.Basic_GetSymbol(AModel.Basic_FindNextNote(AIndex + 1)));
    return TVyx4SimpleBuffer::PlayFacts_Note(*note, next ? &TVyx4SimpleBuffer::PlayFacts_StartOf(*next) : nullptr);
}

} // namespace

TrecVyx4PlaySymbolFacts::TNote Playback_Note(const TVyx4SimpleBuffer &AModel, int32_t AIndex)
{
    return Notes_Note(AModel, AIndex);
}

namespace {

// Playback_AttachType, inlined for this file's readers.
inline TVyx4SymbolType Notes_AttachType(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex)
{
    const TPlaybackBuildMemo *memo = Notes_MemoOf(AModel);
    if (!memo || AAttachIndex < 0 || size_t(AAttachIndex) >= memo->Facts.KindOfAttach.size())
        return AModel.Attach_GetSymbolType(AAttachIndex);
    return memo->Facts.KindOfAttach[size_t(AAttachIndex)];
}

} // namespace

TVyx4SymbolType Playback_AttachType(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex)
{
    return Notes_AttachType(AModel, AAttachIndex);
}

namespace {

int32_t Notes_AttachBranchForPlay(const TVyx4SimpleBuffer &AModel, int32_t AMeasure)
{
    // A branch belongs to the measure of its anchor, or to the next one when anchored on
    // a measure's last symbol: the candidates hang on this measure or on the last symbol
    // of the one before.
    const int32_t first =
        AMeasure > 0 ? AModel.Measure_GetLastBasicIndex(AMeasure - 1) : AModel.Measure_GetFirstBasicIndex(AMeasure);
    const int32_t last = AModel.Measure_GetLastBasicIndex(AMeasure);
    int32_t found = -1;
    int32_t count = 0;
    for (int32_t i = std::max(first, 0); i <= last; ++i) {
        // Branches are registered in the attachments group only: the lyrics, articulations,
        // arcs and voltas a symbol carries are not looked at, which would bring every lyric
        // of a long score into the cache once for each scan of its measure.
        for (int32_t a : Notes_Attachments(AModel, i))
            if (Notes_AttachType(AModel, a) == sbstAttachBranch &&
                AModel.AttachBranch_GetMeasureOfAttachTo(a) == AMeasure) {
                found = a;
                ++count;
            }
    }
    if (count != 1 || !AModel.AttachBranch_AboveBasicSymbol(found))
        return -1;
    return found;
}

} // namespace

namespace {

// Basic_WithTempoChange's tempo (0 for none) from the memo: a symbol that is no text and
// has no page title block at it takes the tempo of its last attached text that sets one,
// and only its attached texts are looked at.
int32_t Notes_TempoOfSymbol(TPlaybackBuildMemo &AMemo, int32_t AIndex)
{
    const TVyx4SimpleBuffer &model = AMemo.Model;
    // Whether a page title block stands at the symbol is all that is asked of the blocks:
    // their values are not copied out for each symbol.
    const auto &blocks = model.PageTitleBlockInfoArray_WithAttachPos;
    if (Notes_SymbolType(model, AIndex) == TVyx4SymbolText::Kind ||
        std::any_of(blocks.begin(), blocks.end(), [AIndex](const TrecVyx5PageTitleBlockInfoItem_WithAttachPos &t) {
            return t.AttachPos_BasicIndex == AIndex;
        })) {
        int32_t tempo = 0;
        return model.Basic_WithTempoChange(AIndex, tempo) ? tempo : 0;
    }
    if (!AMemo.MayHaveTextTempo)
        return 0;
    int32_t tempo = 0;
    for (int32_t a : Notes_Attachments(model, AIndex))
        if (Notes_AttachType(model, a) == TVyx4SymbolAttachText::Kind && a >= 0 &&
            size_t(a) < AMemo.Facts.ChangeOfText.size())
            if (const int32_t t = AMemo.Facts.ChangeOfText[size_t(a)].Tempo; t > 0)
                tempo = t;
    return tempo;
}

} // namespace

bool Playback_TempoChange(const TVyx4SimpleBuffer &AModel, int32_t AIndex, int32_t &ATempo)
{
    TPlaybackBuildMemo *memo = Notes_MemoOf(AModel);
    if (!memo || AIndex < 0 || size_t(AIndex) >= memo->TempoOfSymbol.size())
        return AModel.Basic_WithTempoChange(AIndex, ATempo);
    int32_t &known = memo->TempoOfSymbol[size_t(AIndex)];
    if (known < 0)
        known = Notes_TempoOfSymbol(*memo, AIndex);
    ATempo = known;
    return known > 0;
}

bool Playback_TextSetsVoice(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex)
{
    const TPlaybackBuildMemo *memo = Notes_MemoOf(AModel);
    if (!memo || AAttachIndex < 0 || size_t(AAttachIndex) >= memo->Facts.ChangeOfText.size()) {
        TrecVyx5Voice voice;
        const auto *text = Symbol_As<TVyx4SymbolAttachText>(AModel.Attach_GetSymbol(AAttachIndex));
        return text && text->IsVoice(voice) && voice.IsValid();
    }
    return memo->Facts.ChangeOfText[size_t(AAttachIndex)].Voice;
}

bool Playback_IsWithZhenYin(const TVyx4SimpleBuffer &AModel, int32_t ANote)
{
    const TPlaybackBuildMemo *memo = Notes_MemoOf(AModel);
    if (!memo)
        return AModel.Basic_IsWithZhenYin(ANote);
    if (!memo->MayHaveTremolo)
        return false;
    // The tremolo is an often-used sign, whose type the memo read with its kind: neither
    // the signs nor the chord names and other texts beside them on a note are read again.
    for (int32_t a : Notes_Attachments(AModel, ANote)) {
        if (Notes_AttachType(AModel, a) != TVyx4SymbolAttachOften::Kind)
            continue;
        if (a >= 0 && size_t(a) < memo->Facts.OftenTypeOfAttach.size()) {
            if (memo->Facts.OftenTypeOfAttach[size_t(a)] == uint8_t(agitoZhenYin))
                return true;
        } else if (const auto *often = Symbol_As<TVyx4SymbolAttachOften>(AModel.Attach_GetSymbol(a));
                   often && often->GetType() == agitoZhenYin) {
            return true;
        }
    }
    return false;
}

int32_t Playback_OftenType(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex)
{
    const TPlaybackBuildMemo *memo = Notes_MemoOf(AModel);
    if (Notes_AttachType(AModel, AAttachIndex) != TVyx4SymbolAttachOften::Kind)
        return -1;
    if (memo && AAttachIndex >= 0 && size_t(AAttachIndex) < memo->Facts.OftenTypeOfAttach.size())
        return memo->Facts.OftenTypeOfAttach[size_t(AAttachIndex)];
    const auto *often = Symbol_As<TVyx4SymbolAttachOften>(AModel.Attach_GetSymbol(AAttachIndex));
    return often ? int32_t(often->GetType()) : -1;
}

int32_t Playback_BarlineStyle(const TVyx4SimpleBuffer &AModel, int32_t AIndex)
{
    if (Notes_SymbolType(AModel, AIndex) != TVyx4SymbolBarline::Kind)
        return -1;
    const TPlaybackBuildMemo *memo = Notes_MemoOf(AModel);
    if (memo && AIndex >= 0 && size_t(AIndex) < memo->Facts.BarlineStyleOfSymbol.size())
        return memo->Facts.BarlineStyleOfSymbol[size_t(AIndex)];
    const auto *barline = Symbol_As<TVyx4SymbolBarline>(AModel.Basic_GetSymbol(AIndex));
    return barline ? int32_t(barline->Style()) : -1;
}

bool Playback_IsFirstNoteWithinMeasure(const TVyx4SimpleBuffer &AModel, int32_t AIndex)
{
    if (!Notes_MemoOf(AModel))
        return AModel.IsFirstNoteWithinMeasure(AIndex);
    // The symbols before a measure's first note are its barline, which would be read for
    // nothing but its kind.
    if (Notes_SymbolType(AModel, AIndex) != sbstNote)
        return false;
    for (int32_t i = AIndex - 1; i >= 0; --i) {
        const TVyx4SymbolType kind = Notes_SymbolType(AModel, i);
        if (kind == sbstBarline || kind == sbstReturn)
            return true;
        if (kind == sbstNote)
            return false;
    }
    return true;
}

int32_t Playback_MeasureOf(const TVyx4SimpleBuffer &AModel, int32_t AIndex)
{
    TPlaybackBuildMemo *memo = Notes_MemoOf(AModel);
    if (!memo)
        return AModel.GetMeasureIndexFromBasicIndex(AIndex);
    if (!AModel.Basic_CheckIndex(AIndex))
        return -1;
    // The measure is the last one starting at or before the symbol, as the model's search
    // finds it; the walk asks for its notes in turn, from where its last question ended.
    const std::vector<TrecVyx4MeasureInfoItem> &measures = AModel.MeasureInfoArray;
    const size_t k = KvSorted_UpperBoundFrom(measures, AIndex, memo->MeasureHint, [](const TrecVyx4MeasureInfoItem &m) {
        return m.BasicIndexRange.StartIndex;
    });
    if (k == 0)
        return -1;
    return measures[k - 1].BasicIndexRange.Include(AIndex) ? int32_t(k) - 1 : -1;
}

int32_t Playback_FindNextNote(const TVyx4SimpleBuffer &AModel, int32_t AFrom)
{
    const TPlaybackBuildMemo *memo = Notes_MemoOf(AModel);
    if (!memo || memo->Facts.KindOfSymbol.size() != AModel.BasicBuffer.size())
        return AModel.Basic_FindNextNote(AFrom);
    const std::vector<TVyx4SymbolType> &kinds = memo->Facts.KindOfSymbol;
    for (size_t i = size_t(std::max(AFrom, 0)); i < kinds.size(); ++i)
        if (kinds[i] == sbstNote)
            return int32_t(i);
    return -1;
}

bool Playback_MeasureHasNote(const TVyx4SimpleBuffer &AModel, int32_t AMeasure)
{
    if (!Notes_MemoOf(AModel))
        return AModel.Measure_HasNote(AMeasure);
    const TQvRange range = AModel.Measure_GetBasicIndexRange(AMeasure);
    if (!AModel.Basic_CheckIndex(range))
        return false;
    for (int32_t i = range.StartIndex; i <= range.GetEndIndex(); ++i)
        if (Notes_SymbolType(AModel, i) == sbstNote)
            return true;
    return false;
}

int32_t _Melody_GetAttachBranchForPlay(const TVyx4SimpleBuffer &AModel, int32_t AMeasure)
{
    if (!AModel.Measure_CheckIndex(AMeasure))
        return -1;
    TPlaybackBuildMemo *memo = Notes_MemoOf(AModel);
    if (memo && !memo->MayHaveBranch)
        return -1;
    if (!memo || size_t(AMeasure) >= memo->BranchOfMeasure.size())
        return Notes_AttachBranchForPlay(AModel, AMeasure);
    int32_t &known = memo->BranchOfMeasure[size_t(AMeasure)];
    if (known == -2)
        known = Notes_AttachBranchForPlay(AModel, AMeasure);
    return known;
}

bool _Basic_LastGraceNoteIsSameWithMainNote_ForSlur(const TVyx4SimpleBuffer &AModel, int32_t ANote)
{
    const auto *note = Symbol_As<TVyx4SymbolNote>(AModel.Basic_GetSymbol(ANote));
    if (!note || note->SymbolRec.GetGracePitches().empty())
        return false;
    return note->SymbolRec.GetGracePitches().back().CompareTo(note->SymbolRec.GetMainNotePitch()) == 0;
}

bool _CanSlur(const TVyx4SimpleBuffer &AModel, int32_t ANote)
{
    if (Notes_SymbolType(AModel, ANote) != sbstNote)
        return false;
    // A note that no arc starts at or passes over has no slur: asked first, as most notes
    // have none, before the next note is looked for.
    if (!(Playback_ArcPassTypes(AModel, ANote) & ((1u << aptStart) | (1u << aptPass))))
        return false;
    // A slur over two notes where the second starts at the first one's pitch plays them
    // as written: nothing to overlap.
    if (!(Notes_Note(AModel, ANote).Flags & TrecVyx4PlaySymbolFacts::TNote::NextStartsElsewhere))
        return false;
    const int32_t next = Playback_FindNextNote(AModel, ANote + 1);
    if (next < 0)
        return false;
    // Only the arcs through this note are looked at, not every arc of the score: they
    // start at it or at a symbol before it that every symbol up to it is passed over from.
    // The arcs of the symbols before it come from the memo's facts: the symbol objects
    // (barlines among them) are not read for them.
    std::vector<int32_t> arcs;
    for (int32_t from = ANote; from >= 0; --from) {
        if (Notes_SymbolType(AModel, from) == sbstNone)
            break;
        const TVyx4ArcPassTypes passes = Playback_ArcPassTypes(AModel, from);
        if (passes & (1u << aptStart)) {
            AModel.ArcInfoArray_GetArcArray_StartsFrom(from, arcs);
            if (std::any_of(arcs.begin(), arcs.end(), [&](int32_t i) {
                    const TrecVyx4ArcInfoItem &arc = AModel.ArcInfoArray[size_t(i)];
                    return !arc.bTie && arc.BasicIndexRange.Include(ANote) && arc.BasicIndexRange.Include(next) &&
                           arc.BasicIndexRange.GetEndIndex() != ANote;
                }))
                return true;
        }
        if (!(passes & (1u << aptPass)))
            break;
    }
    return false;
}

bool _Melody_MakeBuffer_ForFirstNoteOfMeasure(const TVyx4SimpleBuffer &AModel, int32_t APartIndex, int32_t ANote,
                                              const TrecVyx5MakeBufferOptions &AOptions, float AtTime, bool bIsPickup)
{
    (void)APartIndex;
    TVyx4Melody *m = Melody().get();
    if (!m || !Playback_IsFirstNoteWithinMeasure(AModel, ANote))
        return false;
    const int32_t measure = Playback_MeasureOf(AModel, ANote);
    const TQvRange range = AModel.Measure_GetBasicIndexRange(measure);
    if (AOptions.bWithMetronome) {
        const TrecVyx4Meter meter = AModel.Measure_GetFinalMeter(measure);
        const float beat = meter.GetDVPerBeat() > 0.0f ? meter.GetDVPerBeat() : 1.0f;
        const float sum = AModel.Measure_GetDVSum(measure);
        float length = sum;
        float start = AtTime;
        // Only the song's first pass through a pickup measure clicks the whole meter from
        // the song's start; a later pass (a repeat, a D.C.) clicks from its own time, or
        // its clicks would pile on the first pass's.
        const float full = meter.GetFullDV();
        if (bIsPickup && full > 0.0f && std::fabs(AtTime - (full - sum)) < 0.001f) {
            length = full;
            start = 0.0f;
        }
        // A tempo change sounds where the walk puts it: at the onset of the note it is
        // written on.
        // The onsets are summed only up to the symbols that change the tempo, in the same
        // order, so each comes out as a sum over every symbol before it would: the other
        // symbols' objects are not read for their durations.
        float t = AtTime;
        int32_t summed = ANote; // the durations of the symbols before it are in t
        const int32_t last = AModel.Basic_CheckIndex(range) ? range.GetEndIndex() : ANote;
        for (int32_t i = ANote + 1; i <= last; ++i) {
            int32_t tempo = 0;
            if (!Playback_TempoChange(AModel, i, tempo))
                continue;
            for (; summed < i; ++summed)
                t += AModel.Basic_GetDV(summed);
            m->AddTempo(float(tempo), t);
        }
        for (int32_t n = 0; float(n) * beat <= length - 0.1f; ++n)
            m->AddMetronome(n == 0, start + float(n) * beat, AOptions);
    }
    if (AOptions.bWithAttachBranch) {
        const int32_t branch = _Melody_GetAttachBranchForPlay(AModel, measure);
        if (branch >= 0 && AModel.AttachBranch_GetDataPtr(branch)) {
            const auto *symbol = Symbol_As<TVyx4SymbolAttachBranch>(AModel.Attach_GetSymbol(branch));
            const float origin = AtTime + (symbol ? float(symbol->SymbolRec.InitBeatPos_8thCount) * 0.5f : 0.0f);
            std::vector<TrecVyx5AttachBranchPlayInfoItem> items;
            AModel.AttachBranch_GetPlayInfo(branch, items);
            for (const TrecVyx5AttachBranchPlayInfoItem &item : items) {
                if (item.bRest)
                    continue;
                if (item.bDrumX)
                    m->AddNotes(NotesDrumChannel, {NotesDrumNote}, -2, AOptions.VelocityForAccomp, item.Duration,
                                origin + item.AtTime);
                else
                    m->AddNotes(NotesBranchChannel, item.MidiNotes, -2, AOptions.VelocityForAccomp, item.Duration,
                                origin + item.AtTime);
            }
        }
    }
    return true;
}

bool _Melody_MakeBuffer_ForNote(const TVyx4SimpleBuffer &AModel, int32_t APartIndex, int32_t ANote,
                                const TrecVyx5MakeBufferOptions &AOptions, float ADuration_Force, float &AtTime_End,
                                float AtTime, bool bIsPickup, bool bAsTie)
{
    AtTime_End = AtTime;
    // What the note holds comes from the memo's facts: the note object is read for its
    // grace notes only.
    if (Notes_SymbolType(AModel, ANote) != sbstNote)
        return false;
    using TNote = TrecVyx4PlaySymbolFacts::TNote;
    // The facts, when they hold this note's record, pitches and articulations: read here
    // straight, once for the note, where the readers above would each look for the memo.
    const TPlaybackBuildMemo *memo = Notes_MemoOf(AModel);
    const TrecVyx4PlaySymbolFacts *facts = memo && size_t(ANote) < memo->Facts.NoteOfSymbol.size() &&
                                                   size_t(ANote) + 1 < memo->Facts.MidiNotesFrom.size() &&
                                                   size_t(ANote) < memo->Facts.ArticulationsOfSymbol.size()
                                               ? &memo->Facts
                                               : nullptr;
    const TNote rec = facts ? facts->NoteOfSymbol[size_t(ANote)] : Notes_Note(AModel, ANote);
    const auto withArticulation = [&](TVyx4Articulation AArticulation) {
        if (facts && AArticulation < TrecVyx4PlaySymbolFacts::ArticulationBits)
            return (facts->ArticulationsOfSymbol[size_t(ANote)] & (1u << AArticulation)) != 0;
        return Notes_IsWithArticulation(AModel, ANote, AArticulation);
    };
    TVyx4Melody *m = Melody().get();
    // Asked here first: most notes are not their measure's first.
    if (APartIndex == 0 && m && Playback_IsFirstNoteWithinMeasure(AModel, ANote))
        _Melody_MakeBuffer_ForFirstNoteOfMeasure(AModel, 0, ANote, AOptions, AtTime, bIsPickup);

    const float D = ADuration_Force >= 0.0f ? ADuration_Force : rec.DV;
    AtTime_End = AtTime + D;
    if (!m)
        return true;
    if (AOptions.PartIndexOfSolo >= 0 && APartIndex != AOptions.PartIndexOfSolo)
        return true;

    const std::span<const uint8_t> notes =
        facts ? Notes_RunOf(facts->MidiNotesFrom, facts->MidiNotes, ANote) : Playback_MidiNotes(AModel, ANote);
    // Lengths in seconds are counted in the tempo at the note, looked up once for all.
    std::optional<int32_t> tempoForSeconds;
    const auto secondsToQuarters = [&](float ASeconds) {
        if (!tempoForSeconds)
            tempoForSeconds = Notes_TempoForSeconds(AModel, ANote);
        return Notes_QuartersOfSeconds(ASeconds, *tempoForSeconds);
    };
    const float sh = AOptions.bShortenDuration
                         ? secondsToQuarters(Notes_ShortenSeconds(D > 0.0f ? D : rec.DV))
                         : 0.0f;
    float ov = AOptions.bWithSlur ? secondsToQuarters(NotesSlurOverlapSeconds) : 0.0f;
    const auto lengthFactor = [&]() {
        if (D <= 0.0f)
            return 1.0f;
        if (AOptions.bWithSlur && _CanSlur(AModel, ANote))
            return 1.0f + ov / D;
        if (AOptions.bShortenDuration)
            return 1.0f - sh / D;
        return 1.0f;
    };
    const bool single = !(rec.Flags & TNote::Chord) && !notes.empty();
    const int32_t upper = (rec.Flags & TNote::SemitoneAbove) ? 1 : 2;

    if (bAsTie || (rec.Flags & TNote::Rest)) {
        m->AddRest_PartIndex(APartIndex, ANote, D, AtTime);
    } else if (rec.Flags & TNote::Drum) {
        m->AddDrum(ANote, D, AtTime);
    } else if (!AOptions.bWithZhuangShiYin) {
        m->AddNotes_PartIndex(APartIndex, notes, ANote, D, AtTime);
    } else if (rec.Flags & TNote::Grace) {
        const auto *note = Symbol_As<TVyx4SymbolNote>(AModel.Basic_GetSymbol(ANote));
        std::vector<uint8_t> grace;
        if (note)
            Pitches_ToMidiNotes(note->SymbolRec.GetGracePitches(), note->CalcInfo.Key, grace);
        const int32_t k = int32_t(grace.size());
        float step = 0.0f;
        if (k > 0) {
            step = 0.25f;
            const float ratio = D > 0.0f ? float(k) * 0.25f / D : 2.0f;
            if (ratio > 0.5f && ratio <= 1.0f)
                step = 0.125f;
            if (D - float(k) * step < step)
                step = 0.0f;
            else
                for (int32_t i = 0; i < k; ++i) {
                    if (i == k - 1 && _Basic_LastGraceNoteIsSameWithMainNote_ForSlur(AModel, ANote))
                        ov = 0.0f;
                    m->AddNote_PartIndex_ForGrace(APartIndex, grace[size_t(i)], ANote, step + ov,
                                                  AtTime + float(i) * step);
                }
        }
        const float played = step > 0.0f ? float(k) * step : 0.0f;
        m->AddNotes_PartIndex(APartIndex, notes, ANote, D * lengthFactor() - played, AtTime + played);
    } else if (withArticulation(mfsaZhongYin)) {
        const int32_t channel = TVyx4Melody::GetMidiChannelFromPartIndex(APartIndex);
        if (channel >= 0)
            m->AddNotes(channel, notes, ANote, std::min(m->GetNoteVelocity_ForAddXXX_PartIndex() + 30, 127), D * 0.5f,
                        AtTime);
    } else if (withArticulation(mfsaDunYin)) {
        m->AddNotes_PartIndex(APartIndex, notes, ANote, D * 0.5f, AtTime);
    } else if (single && withArticulation(mfsaBoYin)) {
        const int32_t n = notes[0];
        float d = secondsToQuarters(NotesOrnamentStrokeSeconds);
        if (d <= D - 2.0f * d) {
            m->AddNote_PartIndex(APartIndex, n, ANote, d + ov, AtTime);
            m->AddNote_PartIndex(APartIndex, n + upper, ANote, d + ov, AtTime + d);
        } else {
            d = 0.0f;
        }
        m->AddNote_PartIndex(APartIndex, n, ANote, D * lengthFactor() - 2.0f * d, AtTime + 2.0f * d);
    } else if (single && D >= 1.0f && withArticulation(mfsaChanYin) &&
               Notes_TrillStrokes(D, secondsToQuarters(NotesOrnamentStrokeSeconds)) > 0) {
        // Pairs of strokes, then what is left of the note at its own pitch.
        const int32_t n = notes[0];
        const float t = secondsToQuarters(NotesOrnamentStrokeSeconds);
        const int32_t count = Notes_TrillStrokes(D, t);
        const float r = D - 2.0f * float(count) * t;
        for (int32_t i = 0; i < count; ++i) {
            m->AddNote_PartIndex(APartIndex, n, i == 0 ? ANote : -2, t + ov, AtTime + 2.0f * float(i) * t);
            m->AddNote_PartIndex(APartIndex, n + upper, -2, t + ov, AtTime + float(2 * i + 1) * t);
        }
        m->AddNote_PartIndex(APartIndex, n, -2, r, AtTime + 2.0f * float(count) * t);
    } else if (single && D >= 0.5f && Playback_IsWithZhenYin(AModel, ANote) &&
               Notes_TremoloStrokes(D, secondsToQuarters(NotesTremoloStrokeSeconds)) > 0) {
        const int32_t n = notes[0];
        const float t = secondsToQuarters(NotesTremoloStrokeSeconds);
        const int32_t count = Notes_TremoloStrokes(D, t);
        for (int32_t i = 0; i < count; ++i)
            m->AddNote_PartIndex(APartIndex, n, i == 0 ? ANote : -2, t, AtTime + float(i) * t);
    } else {
        m->AddNotes_PartIndex(APartIndex, notes, ANote, D * lengthFactor(), AtTime);
    }

    // The dashes: markers only, the note's duration already covers them. The dash number
    // travels beside the index, so a score of any size keeps both.
    for (int32_t k = 1; k <= rec.RightLines; ++k)
        m->AddRest_PartIndex(APartIndex, ANote, 1.0f, AtTime + float(k), k);
    return true;
}

bool _Melody_MakeBuffer_ForNote_Tie(const TVyx4SimpleBuffer &AModel, int32_t APartIndex, int32_t ANote,
                                    const TrecVyx5MakeBufferOptions &AOptions, float &AtTime_End,
                                    int32_t &ANoteForTieEnd, int32_t AMaxNoteForTieEnd, float AtTime, bool bIsPickup)
{
    ANoteForTieEnd = ANote;
    AtTime_End = AtTime;
    if (Notes_SymbolType(AModel, ANote) != sbstNote || ANote > AMaxNoteForTieEnd)
        return false;
    // The ties from the note, followed through the arcs that start at each note (an index
    // per symbol), not through every arc of the score.
    int32_t tieEnd = -1;
    std::vector<int32_t> arcs;
    for (int32_t current = ANote;;) {
        if (!(Playback_ArcPassTypes(AModel, current) & (1u << aptStart)))
            break;
        AModel.ArcInfoArray_GetArcArray_StartsFrom(current, arcs);
        int32_t next = -1;
        for (int32_t i : arcs)
            if (AModel.ArcInfoArray[size_t(i)].bTie) {
                next = AModel.ArcInfoArray[size_t(i)].BasicIndexRange.GetEndIndex();
                break;
            }
        if (next <= current)
            break;
        tieEnd = current = next;
    }
    if (tieEnd <= ANote)
        return _Melody_MakeBuffer_ForNote(AModel, APartIndex, ANote, AOptions, -1.0f, AtTime_End, AtTime, bIsPickup,
                                          false);
    const int32_t e = std::min(AMaxNoteForTieEnd, tieEnd);
    ANoteForTieEnd = e;
    const float total = AModel.GetTotalDuration(TQvRange::Create2(ANote, e));
    float ignored = 0.0f;
    _Melody_MakeBuffer_ForNote(AModel, APartIndex, ANote, AOptions, total, ignored, AtTime, bIsPickup, false);
    AtTime_End = AtTime + total;
    for (int32_t k = ANote + 1; k <= e; ++k)
        if (Notes_SymbolType(AModel, k) == sbstNote)
            _Melody_MakeBuffer_ForNote(AModel, APartIndex, k, AOptions, -1.0f, ignored,
                                       AtTime + AModel.GetTotalDuration(TQvRange::Create2(ANote, k - 1)), false, true);
    return true;
}
