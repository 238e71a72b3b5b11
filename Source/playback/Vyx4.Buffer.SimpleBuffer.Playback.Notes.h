// One note of the score into the melody player's buffer, free functions over the score
// model.
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include <span>

// ---- one note into the melody player's buffer.
// Times and durations in quarter notes; the end time is where the next note starts.
// False when ANote is no note (the end time is then AtTime).
bool _Melody_MakeBuffer_ForNote(const TVyx4SimpleBuffer &AModel, int32_t APartIndex, int32_t ANote,
                                const TrecVyx5MakeBufferOptions &AOptions, float ADuration_Force, float &AtTime_End,
                                float AtTime, bool bIsPickup, bool bAsTie);
// The note with the notes tied to it (up to AMaxNoteForTieEnd); ANoteForTieEnd is the
// last note it played.
bool _Melody_MakeBuffer_ForNote_Tie(const TVyx4SimpleBuffer &AModel, int32_t APartIndex, int32_t ANote,
                                    const TrecVyx5MakeBufferOptions &AOptions, float &AtTime_End,
                                    int32_t &ANoteForTieEnd, int32_t AMaxNoteForTieEnd, float AtTime, bool bIsPickup);
// The clicks, the tempo changes within the measure and its branch attachment, when
// ANote opens its measure; false otherwise.
bool _Melody_MakeBuffer_ForFirstNoteOfMeasure(const TVyx4SimpleBuffer &AModel, int32_t APartIndex, int32_t ANote,
                                              const TrecVyx5MakeBufferOptions &AOptions, float AtTime, bool bIsPickup);
// A slur (not a tie) carries the note on to the next one, whose first sound differs.
bool _CanSlur(const TVyx4SimpleBuffer &AModel, int32_t ANote);
bool _Basic_LastGraceNoteIsSameWithMainNote_ForSlur(const TVyx4SimpleBuffer &AModel, int32_t ANote);
// GetAttachBranch_AttachToMeasure_ForPlay from the attachments of the measure's own
// symbols (and the barline before it), not from every attachment of the score.
int32_t _Melody_GetAttachBranchForPlay(const TVyx4SimpleBuffer &AModel, int32_t AMeasure);
// The measure is the first measure with notes of its song and lacks part of its meter.
bool Measure_IsPickupMeasure(const TVyx4SimpleBuffer &AModel, int32_t AMeasureIndex);
// The song's last change event at or before the basic index (with bExact only one at
// it); -1. A binary search: the builders ask for every note.
int32_t _Melody_FindEventItem(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex, int32_t APos_BasicIndex,
                              bool bExact);
// Seconds as quarter notes at the tempo in force at the note.
float _Melody_SecondsToQuarters(const TVyx4SimpleBuffer &AModel, int32_t ANote, float ASeconds);

// What one build asks of the same measure or symbol again and again, kept while an
// instance lives: the branch a measure plays (the accompaniment scan asks each measure
// of a line once for every marker it looks for, and the walk once a pass) and the tempo
// change a symbol carries (once a pass of a repeat). What the build asks of every symbol
// it reads from the model's play facts (TrecVyx4PlaySymbolFacts), which the model keeps
// from one build to the next.
// Only the build on this thread over this model reads it; the model does not change
// while it lives. A build makes one for its duration; without one every question is
// answered afresh.
class TPlaybackBuildMemo
{
public:
    explicit TPlaybackBuildMemo(const TVyx4SimpleBuffer &AModel);
    ~TPlaybackBuildMemo();
    TPlaybackBuildMemo(const TPlaybackBuildMemo &) = delete;
    TPlaybackBuildMemo &operator=(const TPlaybackBuildMemo &) = delete;

    // The memo of the build running on this thread over AModel; nullptr for none.
    static TPlaybackBuildMemo *Of(const TVyx4SimpleBuffer &AModel);

    const TVyx4SimpleBuffer &Model;
    const TrecVyx4PlaySymbolFacts &Facts;
    // Whether the score may hold an accompaniment marker and a branch attachment: false
    // only when the facts' kinds cover every symbol and name none. Most scores have
    // neither, and then no line is searched for them.
    const bool MayHaveAccompMarker;
    const bool MayHaveBranch;
    // Whether an attached text of the score writes a tempo (the facts' texts): without one
    // only text symbols and title blocks can change the tempo.
    const bool MayHaveTextTempo;
    // Whether an often-used sign of the score may be a tremolo: false only when the facts
    // cover every attach symbol and none is one.
    const bool MayHaveTremolo;
    // Per measure: its branch for play, -1 none, -2 not asked yet.
    std::vector<int32_t> BranchOfMeasure;
    // Per basic symbol: the tempo it changes to, 0 none, -1 not asked yet.
    std::vector<int32_t> TempoOfSymbol;
    // Where _Melody_FindEventItem's last search in a song's change events ended (the
    // index of the first item after the position asked); where the next one starts looking.
    size_t EventItemHint = 0;
    // The same for Playback_MeasureOf's searches in the measures.
    size_t MeasureHint = 0;
    // The run of notes last found to count their lengths in seconds at one tempo (one
    // song's notes under the same change event): SecondsTempoFrom .. SecondsTempoTo, empty
    // before the first question.
    int32_t SecondsTempoFrom = 0;
    int32_t SecondsTempoTo = -1;
    int32_t SecondsTempo = 120;
    // The tempo the song's start or its change events set last in the buffer (0 before
    // the build began): a change event brings its tempo only when it differs, so that one
    // that changes only the key, meter or voice leaves a ritardando running.
    int32_t ChangeTempo = 0;

private:
    TPlaybackBuildMemo *FOuter;
};
// The kind of a basic symbol (sbstNone outside the buffer), the attachments group hanging
// on it and the kind of an attach symbol, through the build's memo when there is one.
TVyx4SymbolType Playback_SymbolType(const TVyx4SimpleBuffer &AModel, int32_t AIndex);
std::span<const int32_t> Playback_Attachments(const TVyx4SimpleBuffer &AModel, int32_t AIndex);
TVyx4SymbolType Playback_AttachType(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex);
// Basic_IsWithArticulation, the arcs at a symbol (its TVyx4ArcPassTypes, 0 outside the
// buffer) and a symbol's pitches as MIDI notes, through the build's memo when there is one.
bool Playback_IsWithArticulation(const TVyx4SimpleBuffer &AModel, int32_t AIndex, TVyx4Articulation AArticulation);
TVyx4ArcPassTypes Playback_ArcPassTypes(const TVyx4SimpleBuffer &AModel, int32_t AIndex);
std::span<const uint8_t> Playback_MidiNotes(const TVyx4SimpleBuffer &AModel, int32_t AIndex);
// What the walk reads of a note to play it (all zero for any other symbol), through the
// build's memo when there is one.
TrecVyx4PlaySymbolFacts::TNote Playback_Note(const TVyx4SimpleBuffer &AModel, int32_t AIndex);
// Basic_WithTempoChange, through the build's memo when there is one.
bool Playback_TempoChange(const TVyx4SimpleBuffer &AModel, int32_t AIndex, int32_t &ATempo);
// Whether an attached text sets a voice (Attach_GetMeterAndKeyAndTempo's voice), through
// the build's memo when there is one.
bool Playback_TextSetsVoice(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex);
// Basic_IsWithZhenYin and Measure_HasNote, looking at the symbols only where the memo's
// kinds say they can answer.
bool Playback_IsWithZhenYin(const TVyx4SimpleBuffer &AModel, int32_t ANote);
bool Playback_MeasureHasNote(const TVyx4SimpleBuffer &AModel, int32_t AMeasure);
// The style of a barline (a TVyx4BarlineStyle), -1 for any other symbol; the memo's when
// there is one.
int32_t Playback_BarlineStyle(const TVyx4SimpleBuffer &AModel, int32_t AIndex);
// IsFirstNoteWithinMeasure, through the memo's kinds when there is one.
bool Playback_IsFirstNoteWithinMeasure(const TVyx4SimpleBuffer &AModel, int32_t AIndex);
// GetMeasureIndexFromBasicIndex; with a memo, looked for from where its last search ended.
int32_t Playback_MeasureOf(const TVyx4SimpleBuffer &AModel, int32_t AIndex);
// Basic_FindNextNote, through the memo's kinds when there is one.
int32_t Playback_FindNextNote(const TVyx4SimpleBuffer &AModel, int32_t AFrom);
// The type of an often-used sign (a TVyx4AttachmentsGroupItemType_Often), -1 for any other
// attach symbol; the play facts' when there is a memo.
int32_t Playback_OftenType(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex);
