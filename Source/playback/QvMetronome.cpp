/*
 * Score time is derived from a periodic timer in two linear steps: pause-free ticks become
 * milliseconds from the last speed-ratio anchor, and milliseconds become measures from the last
 * tempo or meter anchor. Setters that change a rate move its anchor first, so the position does
 * not jump. Each running tick compares whole seconds, measures, beats and sixteenths with the
 * previous tick's and offers the differences as event bits to the notifies. The click is such a
 * notify itself, and it adds a one-shot notify for its note-off.
 */
#include "playback/QvMetronome.h"

#include "platform/time/TickCount.h"

#include <cmath>

namespace {

const QString MetronomeNoteOnName = QStringLiteral("Metronome_NoteOn");
const QString MetronomeNoteOffName = QStringLiteral("Metronome_NoteOff");

} // namespace

// With four quarters to the measure at tempo 120 this gives 120 / 60000 / 4 = 0.0005, so a measure
// lasts 2000 ms.
float GetMeasuresPerMsFromTempoAndTact(const TTact &ATact, float ATempo)
{
    const float quarters = ATact.Get4thPerMeasure();
    if (quarters <= 0.0f)
        return 0.0f;
    return ATempo / 60000.0f / quarters;
}

std::unique_ptr<TMetronome> &Metronome()
{
    static std::unique_ptr<TMetronome> m;
    return m;
}

TMetronome::TMetronome() : HighTimer(std::make_unique<TQvHiTimer>(5))
{
    HighTimer->TimerRes = 1;
    HighTimer->Synchronize = false;
    HighTimer->SetUseThread(false);
    HighTimer->SetOnTimer([this](TQvHiTimer *) { OnHighTimer(); });
}

TMetronome::~TMetronome()
{
    // The timer goes first, so no tick can reach the list while it is emptied.
    HighTimer.reset();
    ClearEventList();
}

// ---------------------------------------------------------------------------------
// Properties

void TMetronome::SetStart(bool AValue)
{
    if (AValue) {
        HighTimer->SetEnabled(false);
        ResetMetronomeStatus();
        FStart = true;
        AtTickWhenStart = plat::GetTickCount();
        // The first tick takes the tick anchors afresh, so time spent in OnStart does not count as
        // played; a position set there through StartFrom stays.
        FirstTimer = true;
        if (OnStart)
            OnStart(this);
        HighTimer->SetEnabled(true);
    } else {
        HighTimer->SetEnabled(false);
        // Cleared before OnStop runs: DeleteNotify stops the metronome only while FStart is true,
        // so a handler deleting the last notify does not stop it again.
        FStart = false;
        ResetMetronomeStatus();
        FirstTimer = false;
        if (OnStop)
            OnStop(this);
    }
}

// Must run before the tempo or meter changes, since the measure so far is worked out at the old
// rate. With four quarters at tempo 120, 3000 ms is measure 1.5; after a change to 60 there, 4000
// ms gives 1.5 + 1000 * 0.00025 = 1.75. "Now" is the last unpaused tick.
void TMetronome::MoveTempoAnchorToNow()
{
    const float t = GetTimeEscaped(TickCount_NoPause);
    const float m = GetMeasureEscaped(t);
    AtTimeWhenLastTempoOrTactChange = t;
    AtMeasureWhenLastTempoOrTactChange = m;
}

void TMetronome::SetTact(const TTact &AValue)
{
    if (AValue.FenZi == FTact.FenZi && AValue.FenMu == FTact.FenMu)
        return;
    MoveTempoAnchorToNow();
    FTact = AValue;
}

void TMetronome::SetTempo(float AValue)
{
    if (AValue == FTempo)
        return;
    MoveTempoAnchorToNow();
    FTempo = AValue;
}

void TMetronome::SetSpeedRatio(float AValue)
{
    // The old ratio and old tick anchor are still needed here, so the time is taken before either
    // is replaced. If 1000 ms have passed and the ratio becomes 0.5, 500 ticks later the time is
    // 1250 ms.
    AtTimeWhenLastSpeedRatioChange = GetTimeEscaped(TickCount_NoPause);
    AtTickWhenLastSpeedRatioChange = TickCount_NoPause;
    FSpeedRatio = AValue;
}

void TMetronome::SetTimerInterval(int32_t AValue)
{
    // The interval can change only while the timer is disabled; a negative value reaches it as 0,
    // which arms nothing.
    if (HighTimer->Enabled())
        return;
    HighTimer->SetInterval(uint32_t(std::max(AValue, 0)));
    FTimerInterval = AValue;
}

// ---------------------------------------------------------------------------------
// Clock arithmetic

void TMetronome::StartFrom(const TTact &ATact, float AMeasureEscaped, float ATimeEscaped, float ATempo)
{
    AtMeasureWhenLastTempoOrTactChange = AMeasureEscaped;
    AtTimeWhenLastTempoOrTactChange = ATimeEscaped;
    AtTimeWhenLastSpeedRatioChange = ATimeEscaped;
    AtTickWhenLastSpeedRatioChange = TickCount_NoPause;
    FTempo = ATempo;
    FTact = ATact;
    FTimeEscaped = ATimeEscaped;
    FMeasureEscaped = AMeasureEscaped;
    // The counters take the starting position's own values, so the next tick does not report the
    // second, measure or beat it starts in as new.
    LastNewSecond = int32_t(std::trunc(ATimeEscaped / 1000.0f));
    LastNewMeasure = int32_t(std::trunc(AMeasureEscaped));
    GetBeatAnd16thBeatFromMeasureAndTact(FTact, LastNewBeat, LastNew16thBeat, AMeasureEscaped);
    FStart = true;
}

float TMetronome::GetTimeEscaped(uint32_t ATick) const
{
    // The unsigned difference read as signed stays right when the tick counter wraps, and a tick
    // just before the anchor gives a small negative time.
    return float(int32_t(ATick - AtTickWhenLastSpeedRatioChange)) * FSpeedRatio + AtTimeWhenLastSpeedRatioChange;
}

float TMetronome::GetMeasureEscaped(float ATime) const
{
    return GetMeasuresPerMsFromTempoAndTact(FTact, FTempo) * (ATime - AtTimeWhenLastTempoOrTactChange) +
           AtMeasureWhenLastTempoOrTactChange;
}

void TMetronome::GetBeatAnd16thBeatFromMeasureAndTact(const TTact &ATact, int32_t &ABeat, int32_t &A16thBeat,
                                                      float AMeasure)
{
    // Only the fraction of the measure counts, and every beat is split in four whatever the meter.
    // Measure 2.6875 with FenZi 4 gives beat trunc(2.75) = 2 and sixteenth 11 % 4 = 3, both
    // counted from 0.
    const float f = AMeasure - std::trunc(AMeasure);
    ABeat = int32_t(std::trunc(f * float(ATact.FenZi)));
    A16thBeat = int32_t(std::trunc(f * float(ATact.FenZi) * 4.0f)) % 4;
}

int32_t TMetronome::GetBeatNumFromMeasure(float AMeasure) const
{
    int32_t beat = 0, sixteenth = 0;
    GetBeatAnd16thBeatFromMeasureAndTact(FTact, beat, sixteenth, AMeasure);
    return beat;
}

// ---------------------------------------------------------------------------------
// Notifies

bool TMetronome::AddNotify_Period_Normal(const QString &AName, TMetronomeNotifyFilter AFilter,
                                         TMetronomeNotifyProc AProc)
{
    // Names are unique over their first 60 characters, as FindNotify cuts them the same way; a
    // duplicate is refused and the existing notify stays as it was.
    if (FindNotify(AName) >= 0)
        return false;
    auto n = std::make_unique<TMetronomeNotify>();
    n->Name = AName.left(60);
    n->PeriodFlag = true;
    n->EventFilter = AFilter;
    n->NotifyProc = std::move(AProc);
    NotifyEventList.push_back(std::move(n));
    return true;
}

bool TMetronome::AddNotify_OneShot_RealTime(const QString &AName, int32_t ATimeValue, TMetronomeNotifyProc AProc)
{
    if (FindNotify(AName) >= 0)
        return false;
    auto n = std::make_unique<TMetronomeNotify>();
    n->Name = AName.left(60);
    n->PeriodFlag = false;
    n->EventFilter = mneNewRealTime;
    n->NotifyProc = std::move(AProc);
    n->Value = ATimeValue;
    // The wait counts in real milliseconds from the latest tick, untouched by the speed ratio. A
    // value of 100 added at 2000 fires on the first unpaused tick at 2100 or later.
    n->AtTimeWhenLastNotify = FRealTimeEscaped;
    NotifyEventList.push_back(std::move(n));
    return true;
}

int32_t TMetronome::FindNotify(const QString &AName) const
{
    const QString name = AName.left(60);
    for (size_t i = 0; i < NotifyEventList.size(); ++i)
        if (NotifyEventList[i] && NotifyEventList[i]->Name == name)
            return int32_t(i);
    return -1;
}

bool TMetronome::DeleteNotify(int32_t AIndex)
{
    if (AIndex < 0 || AIndex >= int32_t(NotifyEventList.size()))
        return false;
    // A notify may delete itself while it runs: keep it alive until the tick ends.
    if (FInTick)
        FDeletedInTick.push_back(std::move(NotifyEventList[size_t(AIndex)]));
    // The slot is emptied but not erased, so the indexes of the other notifies hold, also for a
    // tick looping over them.
    NotifyEventList[size_t(AIndex)].reset();
    const bool allEmpty = std::all_of(NotifyEventList.begin(), NotifyEventList.end(),
                                      [](const auto &n) { return !n; });
    // Without a notify left the clock has no work and stops, which also calls OnStop.
    if (allEmpty && FStart)
        SetStart(false);
    return true;
}

bool TMetronome::DeleteNotify(const QString &AName)
{
    const int32_t i = FindNotify(AName);
    return i >= 0 && DeleteNotify(i);
}

void TMetronome::ClearEventList()
{
    // A handler may clear the list from inside its own call, so the notifies are kept alive until
    // the tick ends. Unlike DeleteNotify, this does not stop the clock.
    if (FInTick)
        for (auto &n : NotifyEventList)
            if (n)
                FDeletedInTick.push_back(std::move(n));
    NotifyEventList.clear();
}

void TMetronome::ResetMetronomeStatus()
{
    FPause = false;
    FRealTimeEscaped = 0;
    // No real position equals -1, so the first tick after a start reports a new second, measure,
    // beat and sixteenth.
    LastNewSecond = LastNewMeasure = LastNewBeat = LastNew16thBeat = -1;
    FTimeEscaped = 0.0f;
    FMeasureEscaped = 0.0f;
    AtTimeWhenLastTempoOrTactChange = 0.0f;
    AtMeasureWhenLastTempoOrTactChange = 0.0f;
    AtTimeWhenLastSpeedRatioChange = 0.0f;
    AtTickWhenLastSpeedRatioChange = plat::GetTickCount();
}

// ---------------------------------------------------------------------------------
// The tick

void TMetronome::OnHighTimer()
{
    const uint32_t now = plat::GetTickCount();
    if (FirstTimer) {
        FirstTimer = false;
        TotalTickCount_Pause = 0;
        LastTickCount = AtTickWhenStart = AtTickWhenLastSpeedRatioChange = now;
        FPause = false;
    }
    FRealTimeEscaped = int32_t(now - AtTickWhenStart);
    const uint32_t previous = LastTickCount;
    LastTickCount = now;
    if (FPause) {
        // Each paused tick adds the gap since the tick before, which holds the pause-free count
        // still. After a tick at 10000, paused ticks at 10005 and 10010 add 10, and a running one
        // at 10015 counts as 10005. Real time goes on meanwhile, but no notify runs.
        TotalTickCount_Pause += now - previous;
        return;
    }
    TickCount_NoPause = now - TotalTickCount_Pause;
    FTimeEscaped = GetTimeEscaped(TickCount_NoPause);
    FMeasureEscaped = GetMeasureEscaped(FTimeEscaped);

    const int32_t second = int32_t(std::trunc(FTimeEscaped / 1000.0f));
    const int32_t measure = int32_t(std::trunc(FMeasureEscaped));
    int32_t beat = 0, sixteenth = 0;
    GetBeatAnd16thBeatFromMeasureAndTact(FTact, beat, sixteenth, FMeasureEscaped);

    TMetronomeNotifyFilter flags = mneNewTimer;
    if (second != LastNewSecond)
        flags |= mneNewSecond;
    // A new measure is a new beat too: in a meter of one beat the beat number stays 0, and
    // comparing beats alone would miss it.
    if (measure != LastNewMeasure)
        flags |= mneNewMeasure | mneNewBeat;
    if (beat != LastNewBeat)
        flags |= mneNewBeat;
    if (sixteenth != LastNew16thBeat)
        flags |= mneNew16thBeat;

    FInTick = true;
    // The count is fixed before the loop, so a notify added by a handler first runs on the next
    // tick; the second bound covers a list cleared on the way.
    const size_t count = NotifyEventList.size();
    for (size_t i = 0; i < count && i < NotifyEventList.size(); ++i) {
        TMetronomeNotify *n = NotifyEventList[i].get();
        if (!n || !n->NotifyProc)
            continue;
        bool deleteThis = false;
        const auto call = [&](TMetronomeNotifyFilter AEvents) {
            n->NotifyProc(this, AEvents, FTimeEscaped, FMeasureEscaped, FTact, 0, 0, deleteThis);
        };
        // At most one branch runs per notify and tick, and the first whose condition holds wins,
        // even if its value does not match. The at-beat and at-measure kinds are deleted once they
        // have fired.
        if ((flags & mneNewBeat) && (n->EventFilter & mneAtBeat)) {
            if (beat == n->Value) {
                call(mneAtBeat);
                DeleteNotify(int32_t(i));
            }
        } else if ((flags & mneNewMeasure) && (n->EventFilter & mneAtMeasure)) {
            if (std::lround(FMeasureEscaped) == n->Value) {
                call(mneAtMeasure);
                DeleteNotify(int32_t(i));
            }
        } else if (n->EventFilter & mneNewRealTime) {
            if (std::abs(FRealTimeEscaped - n->AtTimeWhenLastNotify) >= n->Value) {
                call(mneNewRealTime);
                // This is valid even if the handler deleted its own notify, because FDeletedInTick
                // still owns it.
                n->AtTimeWhenLastNotify = FRealTimeEscaped;
                if (deleteThis || !n->PeriodFlag)
                    DeleteNotify(int32_t(i));
            }
        } else if (const TMetronomeNotifyFilter shared = n->EventFilter & flags) {
            // The handler gets only the bits it asked for that this tick raised: the click notify,
            // on a tick with just a new second, sees mneNewSecond and sounds nothing.
            call(shared);
            if (deleteThis || !n->PeriodFlag)
                DeleteNotify(int32_t(i));
        }
    }
    FInTick = false;
    FDeletedInTick.clear();

    LastNewSecond = second;
    LastNewMeasure = measure;
    LastNewBeat = beat;
    LastNew16thBeat = sixteenth;
}

// ---------------------------------------------------------------------------------
// Click

void TMetronome::ClickNoteOn(int32_t ANote, int32_t AVel)
{
    if (Proc_MetronomeNoteOn && !NoSound)
        Proc_MetronomeNoteOn(MetronomeNoteParam.Channel, ANote, AVel);
}

void TMetronome::ClickNoteOff(int32_t ANote)
{
    if (Proc_MetronomeNoteOff && !NoSound)
        Proc_MetronomeNoteOff(MetronomeNoteParam.Channel, ANote);
}

void TMetronome::SetMetronomeOn(bool AValue)
{
    if (AValue) {
        ClickNoteOff(MetronomeNoteParam.FirstNote_NoteIndex);
        ClickNoteOff(MetronomeNoteParam.OtherNote_NoteIndex);
        // When the click is already on, the name is taken and this adds nothing, so beats are not
        // clicked twice.
        AddNotify_Period_Normal(MetronomeNoteOnName, mneNewBeat | mneNewSecond,
                                [this](TMetronome *, TMetronomeNotifyFilter AEvents, float, float, const TTact &,
                                       int32_t, int32_t, bool &) { Notify_MetronomeNoteOn(AEvents); });
        if (!FStart)
            SetStart(true);
        FMetronomeOn = true;
    } else {
        DeleteNotify(MetronomeNoteOnName);
        DeleteNotify(MetronomeNoteOffName);
        // Deleting the note-off notify cancels a pending release, so both notes are released here
        // directly.
        ClickNoteOff(MetronomeNoteParam.FirstNote_NoteIndex);
        ClickNoteOff(MetronomeNoteParam.OtherNote_NoteIndex);
        FMetronomeOn = false;
    }
}

void TMetronome::Notify_MetronomeNoteOn(TMetronomeNotifyFilter AEventType)
{
    const int32_t measure = int32_t(std::trunc(FMeasureEscaped));
    const int32_t beat = GetBeatNumFromMeasure(FMeasureEscaped);
    const int32_t second = int32_t(std::lround(FTimeEscaped / 1000.0f));
    if (AEventType & mneNewBeat) {
        const TMetronomeNoteParam &p = MetronomeNoteParam;
        const bool first = beat == 0;
        ClickNoteOn(first ? p.FirstNote_NoteIndex : p.OtherNote_NoteIndex,
                    first ? p.FirstNote_Velocity : p.OtherNote_Velocity);
        // If the previous release is still pending its name is taken, and that one stays in
        // charge.
        AddNotify_OneShot_RealTime(MetronomeNoteOffName, first ? p.FirstNote_Duration : p.OtherNote_Duration,
                                   [this](TMetronome *, TMetronomeNotifyFilter, float, float, const TTact &, int32_t,
                                          int32_t, bool &) { Notify_MetronomeNoteOff(); });
    }
    if (OnNewBeatAndNewSecondProc)
        OnNewBeatAndNewSecondProc(this, AEventType, measure, beat, second);
}

void TMetronome::Notify_MetronomeNoteOff()
{
    const TMetronomeNoteParam &p = MetronomeNoteParam;
    // The note is chosen by the beat at release time, so a click's duration has to end within its
    // own beat.
    ClickNoteOff(GetBeatNumFromMeasure(FMeasureEscaped) == 0 ? p.FirstNote_NoteIndex : p.OtherNote_NoteIndex);
}
