/*
 * Records time stamps per timer and turns them into lines of text when a timer is stopped. Start
 * clears a timer and stamps item 0, Pause appends points, and Stop pairs enters with exits,
 * computes the durations and stores the report for FineTimerResults. All state sits in one static
 * object without locking, including an enabled flag and a tick rate that the timers share. Pause
 * and Stop do nothing unless a Start has set that flag.
 */
#include "core/MyUtils.FineTimer.h"

#include "core/KvNumberText.h"

#include <array>
#include <chrono>

namespace {

struct TimerState
{
    // Index of the last point, not counting the start in item 0. It goes on rising after the items
    // are full.
    int32_t Count = 0;
    std::array<TQvFineTimerItem, TQvFineTimer::MaxItemCount + 1> Items;
    QStringList Results;
};

struct FineTimerGlobals
{
    // One flag for all the timers: a Start on one sets it and a Stop on one clears it.
    bool Enabled = false;
    // Ticks per second used for the report. Start copies it from CounterFrequency, so a new clock
    // has to be set before Start.
    int64_t Frequency = 1000000000;
    std::function<int64_t()> Counter;
    int64_t CounterFrequency = 1000000000;
    std::array<TimerState, TQvFineTimer::TimerCount> Timers;
};

FineTimerGlobals &G()
{
    static FineTimerGlobals g;
    return g;
}

int64_t ReadCounter()
{
    if (G().Counter)
        return G().Counter();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool ValidIndex(int TimerIndex)
{
    return TimerIndex >= 0 && TimerIndex < TQvFineTimer::TimerCount;
}

float Milliseconds(int64_t AFrom, int64_t ATo)
{
    const int64_t f = G().Frequency > 0 ? G().Frequency : 1;
    // The ticks are subtracted as integers first, so large counter values lose no precision. At
    // 1000000000 ticks per second, 1500000 ticks give 1.5 ms.
    return float(double(ATo - AFrom) / double(f) * 1000.0);
}

QString MsText(float AMs)
{
    return u'=' + FormatFixed(double(AMs), 2) + QStringLiteral("ms, ");
}

} // namespace

void TQvFineTimer::Start(int TimerIndex)
{
    if (!ValidIndex(TimerIndex))
        return;
    FineTimerGlobals &g = G();
    g.Enabled = true;
    TimerState &t = g.Timers[TimerIndex];
    t.Results = QStringList();
    g.Frequency = g.CounterFrequency;
    for (TQvFineTimerItem &item : t.Items)
        item.SetToDefault();
    t.Count = 0;
    // Read last, so that clearing the items isn't counted in the measured time.
    t.Items[0].AtTime = ReadCounter();
}

void TQvFineTimer::Pause(int TimerIndex, const QString &AHint, TQvFineTimerItemType AType)
{
    FineTimerGlobals &g = G();
    if (!g.Enabled || !ValidIndex(TimerIndex))
        return;
    TimerState &t = g.Timers[TimerIndex];
    if (t.Count < INT32_MAX)
        ++t.Count;
    // Item 255 is the last one stored; later points are dropped and don't reach the report.
    if (t.Count > MaxItemCount - 1)
        return;
    TQvFineTimerItem &item = t.Items[t.Count];
    item.aType = AType;
    item.AtTime = ReadCounter();
    item.ID = AHint;
    // Depth runs on from the previous item: an enter is one deeper, an exit one shallower. Stop
    // later sets a paired exit to its enter's depth, while the points after it keep the outer
    // depth.
    item.CalcInfo_Deepth = t.Items[t.Count - 1].CalcInfo_Deepth;
    if (AType == titEnter)
        ++item.CalcInfo_Deepth;
    else if (AType == titExit)
        --item.CalcInfo_Deepth;
}

void TQvFineTimer::Stop(int TimerIndex)
{
    FineTimerGlobals &g = G();
    if (!g.Enabled)
        return;
    g.Enabled = false;
    if (!ValidIndex(TimerIndex))
        return;
    TimerState &t = g.Timers[TimerIndex];
    auto &items = t.Items;
    const int n = std::min(t.Count + 1, MaxItemCount);

    // Pair every exit with the nearest earlier enter that is still unpaired; the exit
    // takes the depth of its enter.
    for (bool paired = true; paired;) {
        // Each pass makes at most one pair and then starts over; a pass without a pair ends the
        // loop. Hints aren't compared, only the order counts, and an exit without an enter keeps
        // its running depth.
        paired = false;
        for (int i = 1; i < n && !paired; ++i) {
            if (!items[i].TypeIsExit() || items[i].CalcInfo_bDeepthIsProcessed)
                continue;
            for (int j = i - 1; j >= 1; --j) {
                if (items[j].TypeIsEnter() && !items[j].CalcInfo_bDeepthIsProcessed) {
                    items[i].CalcInfo_Deepth = items[j].CalcInfo_Deepth;
                    items[i].CalcInfo_bDeepthIsProcessed = true;
                    items[j].CalcInfo_bDeepthIsProcessed = true;
                    paired = true;
                    break;
                }
            }
        }
    }

    QStringList report;
    // The total runs to the last recorded point, not to the call of Stop; with no points it is
    // zero.
    report << QStringLiteral("TotalTime=") + FormatFixed(double(Milliseconds(items[0].AtTime, items[n - 1].AtTime)), 2)
                  + QStringLiteral("ms, ");
    // Report line of each item, so that an exit can complete its enter's line.
    std::array<int, MaxItemCount> lineOf{};
    for (int i = 1; i < n; ++i) {
        TQvFineTimerItem &item = items[i];
        const QString name = item.ID.isEmpty() ? QString::number(i) + u'#' : item.ID;
        // Two spaces a level; exits without an enter can bring the depth below zero, which is held
        // at none.
        const QString indent(2 * std::max(0, item.CalcInfo_Deepth), u' ');
        // A normal point shows the time since the item just before it, of whatever type. An enter
        // gets its time only when its exit is reached.
        if (item.TypeIsNormal())
            item.CalcInfo_Result = indent + name + MsText(Milliseconds(items[i - 1].AtTime, item.AtTime));
        else
            item.CalcInfo_Result = indent + name;
        if (item.TypeIsExit()) {
            for (int j = i - 1; j >= 1; --j) {
                if (items[j].TypeIsEnter() && items[j].CalcInfo_Deepth == item.CalcInfo_Deepth) {
                    items[j].CalcInfo_Result += MsText(Milliseconds(items[j].AtTime, item.AtTime));
                    // The report holds its own copy of the line, so the completed text has to be
                    // written back.
                    report[lineOf[j]] = items[j].CalcInfo_Result;
                    break;
                }
            }
        }
        lineOf[i] = int(report.size());
        report << item.CalcInfo_Result;
    }
    t.Results = report;
}

QStringList TQvFineTimer::FineTimerResults(int TimerIndex)
{
    return ValidIndex(TimerIndex) ? G().Timers[TimerIndex].Results : QStringList();
}

bool TQvFineTimer::Enabled()
{
    return G().Enabled;
}

void TQvFineTimer::ResetAll()
{
    G() = FineTimerGlobals();
}

void TQvFineTimer::SetCounter(std::function<int64_t()> ACounter, int64_t AFrequency)
{
    FineTimerGlobals &g = G();
    // A function without a positive frequency also restores the steady clock, counted in
    // nanoseconds.
    if (ACounter && AFrequency > 0) {
        g.Counter = std::move(ACounter);
        g.CounterFrequency = AFrequency;
    } else {
        g.Counter = nullptr;
        g.CounterFrequency = 1000000000;
    }
}
