// TQvFineTimer: an in-memory profiling aid. Four independent timers each record up to
// 255 named points with a high-resolution clock; enter and exit points nest; Stop
// builds a text report of the time between the points.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

enum TQvFineTimerItemType : uint8_t { titNormal, titEnter, titExit };

struct TQvFineTimerItem
{
    TQvFineTimerItemType aType = titNormal;
    int64_t AtTime = 0;
    QString ID;
    QString CalcInfo_Result;
    int32_t CalcInfo_Deepth = 0;
    bool CalcInfo_bDeepthIsProcessed = false;

    void SetToDefault() { *this = TQvFineTimerItem(); }
    bool TypeIsNormal() const { return aType == titNormal; }
    bool TypeIsEnter() const { return aType == titEnter; }
    bool TypeIsExit() const { return aType == titExit; }
};

struct TQvFineTimer
{
    static constexpr int TimerCount = 4;
    static constexpr int MaxItemCount = 256; // item 0 is the start

    static void Start(int TimerIndex);
    static void Pause(int TimerIndex, const QString &AHint, TQvFineTimerItemType AType = titNormal);
    static void Pause_Enter(int TimerIndex, const QString &AHint) { Pause(TimerIndex, AHint, titEnter); }
    static void Pause_Exit(int TimerIndex, const QString &AHint) { Pause(TimerIndex, AHint, titExit); }
    static void Stop(int TimerIndex);

    // The report of the timer's last Stop (empty for an index outside 0..3).
    static QStringList FineTimerResults(int TimerIndex);
    static bool Enabled();

    // Back to the start-up state: disabled, no points, no reports, the real clock.
    static void ResetAll();
    // Tests drive the clock: ACounter returns ticks, AFrequency ticks per second.
    // An empty function restores the real clock (nanoseconds).
    static void SetCounter(std::function<int64_t()> ACounter, int64_t AFrequency);
};
