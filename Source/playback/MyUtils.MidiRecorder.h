// The recorder of the speed entry: what the user plays on the computer-keyboard piano
// while tapping the beat on the space bar, turned into score text. Every note is placed
// on a measure scale drawn through the taps (the first tap is the first beat of measure
// 0, each tap one beat or half a beat), one melody line of channel 0 is kept, starts and
// ends are snapped to a grid, and the notes are written with their durations, the gaps
// between beats, bar lines, ties and a line break after every fourth bar line.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

enum TMidiRecordEventType : uint8_t {
    mretInvalid,
    mretNoteOn,
    mretNoteOff,
    mretManualTap,
    mretEnd,
    mretTempoChange,
    mretKeyChange,
    mretMeterChange,
    mretPatchChange,
    mretMidiShortMsg,
};

enum TRecordMode : uint8_t { rmManualTap, rmMetronome };

enum TResolutionMode : uint8_t { rmAuto, rm8th, rm16th, rm32th };

struct TrecMidiRecordEvent
{
    float AtTime_ms = 0.0f;
    float AtTime_Measure = 0.0f;
    TMidiRecordEventType AType = mretInvalid;
    // By type: a note-on's channel, note and velocity; a note-off's channel and note.
    uint8_t ch_NoteOn = 0;
    uint8_t note_NoteOn = 0;
    uint8_t vel = 0;
    uint8_t ch_NoteOff = 0;
    uint8_t note_NoteOff = 0;
    float NewTempo = 0.0f;
    int32_t NewKey = 0;
    int32_t NewMeter_FenZi = 0;
    int32_t NewMeter_FenMu = 0;
    uint8_t NewPatch = 0;
};

struct TManualTapItem
{
    float AtTime_ms = 0.0f;
    float AtTime_Measure = 0.0f;
    // Milliseconds per measure from this tap to the next.
    float MsPerMeasure_WithinTap = 0.0f;
};

struct TrecMidiNoteBufferItem
{
    float AtTime_ms = 0.0f;
    float AtTime_Measure = 0.0f;
    int32_t ch = 0;
    int32_t NoteIndex = 0; // 0 is a rest
    std::vector<int32_t> OtherNotes;
    int32_t Vel = 100;
    float Duration_ms = 0.0f;
    float Duration_Measure = 0.0f;

    void SetToDefault() { *this = TrecMidiNoteBufferItem(); }
};

struct TrecMidiRecordEventBuffer
{
    float InitTempo = 100.0f;
    int32_t InitMeter_FenZi = 2;
    int32_t InitMeter_FenMu = 4;
    std::array<uint8_t, 16> InitPatches{};
    std::vector<TrecMidiRecordEvent> Events;
    TRecordMode RecordMode = rmManualTap;
    bool bHalfBeatPerTap = false;
    std::vector<TManualTapItem> ManualTapItemArray;
    TResolutionMode ResolutionMode = rmAuto;
    std::vector<TrecMidiNoteBufferItem> NoteArray_Raw;
    std::vector<TrecMidiNoteBufferItem> NoteArray_Monoed;
    std::vector<TrecMidiNoteBufferItem> NoteArray_Quantified;

    // Tempo 100, 2/4, every patch 0, no events or notes; the modes are kept.
    void SetToDefault();
    void Clear();
    bool IsEmpty() const { return Events.empty(); }

    // In manual-tap mode the event's measure is not known yet and is set to 0.
    void AddEvent(const TrecMidiRecordEvent &AEvent);
    void AddEvent_ManualTap(float AAtTime_ms);
    void AddEvent_End(float AAtTime_Measure, float AAtTime_ms);
    void AddEvent_NoteOn(int32_t ACh, int32_t ANote, int32_t AVel, float AAtTime_Measure, float AAtTime_ms);
    void AddEvent_NoteOff(int32_t ACh, int32_t ANote, float AAtTime_Measure, float AAtTime_ms);

    // The events into notes: raw, then one melody line, then snapped to the grid.
    void Process();
    // The score text of the snapped notes (empty when there are none).
    void NoteArray_ToString(QString &AText) const;

    void ConvertToMidiNoteBuffer();
    void NoteArray_Mono();
    void NoteArray_Quantify();
    void NoteArray_AddItem(std::vector<TrecMidiNoteBufferItem> &AArray, const TrecMidiNoteBufferItem &AItem) const;
    void NoteArray_AddItem_Raw(const TrecMidiNoteBufferItem &AItem) { NoteArray_AddItem(NoteArray_Raw, AItem); }
    bool NoteArray_IsEmpty_Raw() const { return NoteArray_Raw.empty(); }
    // The grid at a measure position in 32nds (4, 2 or 1), and the same in measures.
    int32_t NoteArray_AutoCalcQuantifyResolution_32th(float AMeasure) const;
    float NoteArray_GetResolution_Measure(float AMeasure) const;

    int32_t Get32thPerBeat() const;
    int32_t Get32thPerMeasure() const;
    // The time scale drawn through the taps (a constant rate in metronome mode).
    float MsToMeasure(float AMs) const;
    float MeasureToMs(float AMeasure) const;
    float GetMsPerMeasureAtMeasure(float AMeasure) const;
};

// The recorder of the speed entry (one for the process).
TrecMidiRecordEventBuffer &MidiRecordEventBuffer();

// The name of a MIDI note in the score text ("0" for 0, a rest): the scale degree from C
// with its sharp, and the octave marks.
QString MidiRecorder_NoteName(int32_t ANote);
// The text of one segment ALength32 32nds long of the note named AName (a rest with
// bRest); empty outside 1..32.
QString MidiRecorder_SegmentText(const QString &AName, int32_t ALength32, bool bRest);
// The text of one note (0 a rest) ALength32 32nds long starting at APos32 in its measure,
// in a meter of ABeat32 32nds per beat and AMeasure32 per measure, with its ties.
QString MidiRecorder_NoteText(int32_t ANote, int32_t ALength32, int32_t APos32, int32_t ABeat32, int32_t AMeasure32);
