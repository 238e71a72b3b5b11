// The playback clock: score time in milliseconds and measures, counted from the real
// time of a periodic timer, scaled by a speed ratio and divided by tempo and meter. Every
// tick runs the notifies hung on it (every tick, a new measure, beat, sixteenth or second,
// a real-time span, a given measure or beat); it can also click every beat through two
// note procedures of its owner. One metronome exists at a time (Metronome()).
#pragma once

#include "core/MidiGloable.h"
#include "playback/QvTimer.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

enum TMetronomeNotifyEvent : uint16_t {
    mneNewTimer = 1 << 0,
    mneNewMeasure = 1 << 1,
    mneNewBeat = 1 << 2,
    mneNew16thBeat = 1 << 3,
    mneNewSecond = 1 << 4,
    mneNewTime = 1 << 5, // never raised
    mneNewRealTime = 1 << 6,
    mneAtMeasure = 1 << 7,
    mneAtBeat = 1 << 8,
};
using TMetronomeNotifyFilter = uint16_t;

class TMetronome;

using TMetronomeNotifyProc =
    std::function<void(TMetronome *ASender, TMetronomeNotifyFilter AEventType, float ATimeEscaped,
                       float AMeasureEscaped, const TTact &ATact, int32_t AParam1, int32_t AParam2,
                       bool &ADeleteThisNotify)>;
using TOnNewBeatAndNewSecondProc =
    std::function<void(TMetronome *ASender, TMetronomeNotifyFilter AEventType, int32_t ANewMeasure,
                       int32_t ANewBeat, int32_t ANewSecond)>;
using TProc_MetronomeNoteOn = std::function<void(int32_t ACh, int32_t ANote, int32_t AVel)>;
using TProc_MetronomeNoteOff = std::function<void(int32_t ACh, int32_t ANote)>;

struct TMetronomeNotify
{
    QString Name; // at most 60 characters
    bool PeriodFlag = true;
    TMetronomeNotifyFilter EventFilter = 0;
    TMetronomeNotifyProc NotifyProc;
    int32_t Value = 0;
    int32_t AtTimeWhenLastNotify = 0;
};

struct TMetronomeNoteParam
{
    int32_t Channel = 9;
    int32_t FirstNote_NoteIndex = 39;
    int32_t FirstNote_Velocity = 127;
    int32_t FirstNote_Duration = 100;
    int32_t OtherNote_NoteIndex = 76;
    int32_t OtherNote_Velocity = 127;
    int32_t OtherNote_Duration = 100;
};

class TMetronome
{
public:
    TMetronome();
    ~TMetronome();
    TMetronome(const TMetronome &) = delete;
    TMetronome &operator=(const TMetronome &) = delete;

    std::unique_ptr<TQvHiTimer> HighTimer;
    std::function<void(TMetronome *)> OnStart;
    std::function<void(TMetronome *)> OnStop;
    TProc_MetronomeNoteOn Proc_MetronomeNoteOn;
    TProc_MetronomeNoteOff Proc_MetronomeNoteOff;
    TOnNewBeatAndNewSecondProc OnNewBeatAndNewSecondProc;
    TMetronomeNoteParam MetronomeNoteParam;
    // While true the click procedures are not called.
    bool NoSound = true;

    bool Start() const { return FStart; }
    void SetStart(bool AValue);
    const TTact &Tact() const { return FTact; }
    void SetTact(const TTact &AValue);
    float Tempo() const { return FTempo; }
    void SetTempo(float AValue);
    float SpeedRatio() const { return FSpeedRatio; }
    void SetSpeedRatio(float AValue);
    int32_t TimerInterval() const { return FTimerInterval; }
    void SetTimerInterval(int32_t AValue);
    bool Pause() const { return FPause; }
    void SetPause(bool AValue) { FPause = AValue; }
    bool MetronomeOn() const { return FMetronomeOn; }
    void SetMetronomeOn(bool AValue);

    float MeasureEscaped() const { return FMeasureEscaped; }
    float TimeEscaped() const { return FTimeEscaped; }
    int32_t RealTimeEscaped() const { return FRealTimeEscaped; }

    void StartFrom(const TTact &ATact, float AMeasureEscaped, float ATimeEscaped, float ATempo);
    float GetTimeEscaped(uint32_t ATick) const;
    float GetMeasureEscaped(float ATime) const;
    static void GetBeatAnd16thBeatFromMeasureAndTact(const TTact &ATact, int32_t &ABeat, int32_t &A16thBeat,
                                                     float AMeasure);
    int32_t GetBeatNumFromMeasure(float AMeasure) const;

    bool AddNotify_Period_Normal(const QString &AName, TMetronomeNotifyFilter AFilter, TMetronomeNotifyProc AProc);
    bool AddNotify_OneShot_RealTime(const QString &AName, int32_t ATimeValue, TMetronomeNotifyProc AProc);
    int32_t FindNotify(const QString &AName) const;
    bool DeleteNotify(int32_t AIndex);
    bool DeleteNotify(const QString &AName);
    void ClearEventList();
    // The slots (an empty one after its notify was deleted).
    int32_t NotifySlotCount() const { return int32_t(NotifyEventList.size()); }

    void ResetMetronomeStatus();
    void SuspendThread() { HighTimer->SuspendTimerThread(); }
    void ResumeThread() { HighTimer->ResumeTimerThread(); }

private:
    void OnHighTimer();
    void Notify_MetronomeNoteOn(TMetronomeNotifyFilter AEventType);
    void Notify_MetronomeNoteOff();
    void ClickNoteOn(int32_t ANote, int32_t AVel);
    void ClickNoteOff(int32_t ANote);
    void MoveTempoAnchorToNow();

    bool FirstTimer = false;
    uint32_t LastTickCount = 0;
    uint32_t TotalTickCount_Pause = 0;
    uint32_t TickCount_NoPause = 0;
    uint32_t AtTickWhenStart = 0;
    std::vector<std::unique_ptr<TMetronomeNotify>> NotifyEventList;
    // Notifies deleted while a tick runs them; freed when the tick ends.
    std::vector<std::unique_ptr<TMetronomeNotify>> FDeletedInTick;
    bool FInTick = false;
    int32_t LastNewSecond = -1, LastNewMeasure = -1, LastNewBeat = -1, LastNew16thBeat = -1;
    uint32_t AtTickWhenLastSpeedRatioChange = 0;
    float AtTimeWhenLastSpeedRatioChange = 0.0f;
    float AtTimeWhenLastTempoOrTactChange = 0.0f;
    float AtMeasureWhenLastTempoOrTactChange = 0.0f;
    bool FStart = false;
    TTact FTact;
    float FTempo = 120.0f;
    float FMeasureEscaped = 0.0f;
    float FTimeEscaped = 0.0f;
    int32_t FRealTimeEscaped = 0;
    int32_t FTimerInterval = 5;
    float FSpeedRatio = 1.0f;
    bool FMetronomeOn = false;
    bool FPause = false;
};

// Measures per millisecond at a tempo (quarter notes per minute) and meter; 0 for a
// meter without length.
float GetMeasuresPerMsFromTempoAndTact(const TTact &ATact, float ATempo);

// The one metronome of the process (none at start).
std::unique_ptr<TMetronome> &Metronome();
