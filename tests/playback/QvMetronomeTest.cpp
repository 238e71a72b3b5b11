/*
 * Runs a TMetronome by hand on a fake clock and checks the times, notifies and clicks it reports.
 * Most tests start the clock, deliver a first tick at time 0, then alternately advance the fake
 * time and tick. The figures rest on a starting tempo and meter that make a measure last 2000 ms,
 * a beat 500 ms. Callbacks write into local lists or counters, which the tests then compare with
 * what the ticks should have raised.
 */
#include "PlaybackTestSupport.h"

#include <QStringList>

namespace {

using QvMetronomeTest = kvtest::PlaybackTest;

// Moves the fake clock on and delivers one tick.
void MetronomeTestTickAfter(TMetronome &AMetronome, uint32_t AMs)
{
    // The clock has to move before the tick, because the tick works from the time it finds.
    plat::FakeClock_Advance(AMs);
    AMetronome.HighTimer->HandleTick();
}

// The callback holds a reference to AEvents, so the vector must outlive every tick that can reach
// it. It leaves the bool argument alone and so never asks for its own removal.
TMetronomeNotifyProc MetronomeTestRecorder(std::vector<TMetronomeNotifyFilter> &AEvents)
{
    return [&AEvents](TMetronome *, TMetronomeNotifyFilter AEvent, float, float, const TTact &, int32_t, int32_t,
                      bool &) { AEvents.push_back(AEvent); };
}

} // namespace

TEST_F(QvMetronomeTest, MeasuresFollowTempoMeterAndSpeed)
{
    struct Case
    {
        float SpeedRatio;
        float Measure;
    };
    for (const Case c : {Case{1.0f, 1.0f}, Case{0.5f, 0.5f}}) {
        TMetronome m;
        m.SetSpeedRatio(c.SpeedRatio);
        m.SetStart(true);
        m.HighTimer->HandleTick();
        MetronomeTestTickAfter(m, 2000);
        EXPECT_FLOAT_EQ(m.MeasureEscaped(), c.Measure);
        // Score time scales with the speed, real time does not: at 0.5, 2000 ms give 1000 ms of
        // score, half a measure.
        EXPECT_FLOAT_EQ(m.TimeEscaped(), 2000.0f * c.SpeedRatio);
        EXPECT_EQ(m.RealTimeEscaped(), 2000);
    }
}

TEST_F(QvMetronomeTest, ATempoChangeContinuesFromWhereTheClockStands)
{
    TMetronome m;
    m.SetStart(true);
    m.HighTimer->HandleTick();
    MetronomeTestTickAfter(m, 7000);
    ASSERT_FLOAT_EQ(m.MeasureEscaped(), 3.5f);
    m.SetTempo(60.0f);
    MetronomeTestTickAfter(m, 4000); // one 4/4 measure at 60
    // Only the time after the change counts at the new tempo: 3.5 + 4000 / 4000 = 4.5. Recounting
    // all 11000 ms at 60 would give 2.75.
    EXPECT_FLOAT_EQ(m.MeasureEscaped(), 4.5f);
    m.SetTact(TTact::Create(2, 4));
    MetronomeTestTickAfter(m, 2000); // one 2/4 measure at 60
    EXPECT_FLOAT_EQ(m.MeasureEscaped(), 5.5f);
}

TEST_F(QvMetronomeTest, NotifiesRaiseNewMeasureBeatAndSecond)
{
    TMetronome m;
    std::vector<TMetronomeNotifyFilter> events;
    ASSERT_TRUE(m.AddNotify_Period_Normal(QStringLiteral("n"), mneNewMeasure | mneNewBeat | mneNewSecond,
                                          MetronomeTestRecorder(events)));
    // The name is already taken, so the second notify is refused even though its filter differs.
    EXPECT_FALSE(m.AddNotify_Period_Normal(QStringLiteral("n"), mneNewTimer, MetronomeTestRecorder(events)));
    m.SetStart(true);
    m.HighTimer->HandleTick(); // measure 0 beat 0 second 0: all new
    MetronomeTestTickAfter(m, 5);
    MetronomeTestTickAfter(m, 495); // beat 1
    MetronomeTestTickAfter(m, 500); // beat 2, second 1
    MetronomeTestTickAfter(m, 1000); // measure 1 beat 0, second 2
    // Five ticks give four entries: the one at 5 ms crosses no boundary, and flags raised by the
    // same tick arrive combined in one call.
    EXPECT_EQ(events, (std::vector<TMetronomeNotifyFilter>{mneNewMeasure | mneNewBeat | mneNewSecond, mneNewBeat,
                                                           mneNewBeat | mneNewSecond,
                                                           mneNewMeasure | mneNewBeat | mneNewSecond}));
}

TEST_F(QvMetronomeTest, APauseHoldsScoreTimeWhileRealTimeRuns)
{
    TMetronome m;
    std::vector<TMetronomeNotifyFilter> events;
    m.AddNotify_Period_Normal(QStringLiteral("n"), mneNewTimer, MetronomeTestRecorder(events));
    m.SetStart(true);
    m.HighTimer->HandleTick();
    MetronomeTestTickAfter(m, 1000);
    m.SetPause(true);
    events.clear();
    for (int i = 0; i < 3; ++i)
        MetronomeTestTickAfter(m, 1000);
    EXPECT_TRUE(events.empty());
    m.SetPause(false);
    MetronomeTestTickAfter(m, 1000);
    // Score time is 1000 ms before the pause plus 1000 after it; real time also counts the 3000
    // between.
    EXPECT_FLOAT_EQ(m.TimeEscaped(), 2000.0f);
    EXPECT_EQ(m.RealTimeEscaped(), 5000);
}

TEST_F(QvMetronomeTest, AOneShotRealTimeNotifyFiresOnceWhenItsSpanHasPassed)
{
    TMetronome m;
    std::vector<TMetronomeNotifyFilter> keep;
    // Keeps the notify list from running empty when the one-shot goes, since losing the last
    // notify can stop the clock.
    m.AddNotify_Period_Normal(QStringLiteral("keep"), mneNewTimer, MetronomeTestRecorder(keep));
    m.SetStart(true);
    m.HighTimer->HandleTick();
    std::vector<TMetronomeNotifyFilter> fired;
    // Added after the first tick without any clock movement, so the span of 100 ms ends exactly at
    // the second tick below.
    ASSERT_TRUE(m.AddNotify_OneShot_RealTime(QStringLiteral("once"), 100, MetronomeTestRecorder(fired)));
    MetronomeTestTickAfter(m, 99);
    EXPECT_TRUE(fired.empty());
    MetronomeTestTickAfter(m, 1);
    EXPECT_EQ(fired, (std::vector<TMetronomeNotifyFilter>{mneNewRealTime}));
    EXPECT_EQ(m.FindNotify(QStringLiteral("once")), -1);
    MetronomeTestTickAfter(m, 200);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(QvMetronomeTest, TheLastNotifyDeletingItselfStopsTheClock)
{
    Metronome() = std::make_unique<TMetronome>();
    // The reference is valid only while the shared Metronome() slot keeps this object.
    TMetronome &m = *Metronome();
    int stops = 0;
    m.OnStop = [&stops](TMetronome *) { ++stops; };
    int calls = 0;
    // ADelete becomes true on the second call only, so the first tick leaves the notify in place
    // and the tick at 5 ms removes it.
    m.AddNotify_Period_Normal(QStringLiteral("PlayTimer"), mneNewTimer,
                              [&calls](TMetronome *, TMetronomeNotifyFilter, float, float, const TTact &, int32_t,
                                       int32_t, bool &ADelete) { ADelete = ++calls == 2; });
    m.SetStart(true);
    EXPECT_TRUE(m.HighTimer->Armed());
    m.HighTimer->HandleTick();
    MetronomeTestTickAfter(m, 5);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(m.Start());
    EXPECT_FALSE(m.HighTimer->Armed());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(m.FindNotify(QStringLiteral("PlayTimer")), -1);
    EXPECT_FALSE(m.DeleteNotify(5));
}

TEST_F(QvMetronomeTest, TheClickSoundsFirstAndOtherBeatsAndEndsThem)
{
    TMetronome m;
    QStringList sent;
    m.Proc_MetronomeNoteOn = [&sent](int32_t ch, int32_t note, int32_t vel) {
        sent << QStringLiteral("on %1 %2 %3").arg(ch).arg(note).arg(vel);
    };
    m.Proc_MetronomeNoteOff = [&sent](int32_t ch, int32_t note) { sent << QStringLiteral("off %1 %2").arg(ch).arg(note); };
    m.SetMetronomeOn(true);
    EXPECT_TRUE(sent.isEmpty()); // NoSound holds the click back
    m.SetMetronomeOn(false);
    m.NoSound = false;
    m.SetMetronomeOn(true);
    // Switching the click on has started the clock without a call to SetStart.
    EXPECT_TRUE(m.Start());
    m.HighTimer->HandleTick();
    MetronomeTestTickAfter(m, 100);
    MetronomeTestTickAfter(m, 400);
    MetronomeTestTickAfter(m, 100);
    // Both notes are first sent an off. Beat 0 then sounds 39 and beat 1, at 500 ms, sounds 76;
    // each is ended before another starts, the last by 600 ms.
    EXPECT_EQ(sent, (QStringList{QStringLiteral("off 9 39"), QStringLiteral("off 9 76"), QStringLiteral("on 9 39 127"),
                                 QStringLiteral("off 9 39"), QStringLiteral("on 9 76 127"),
                                 QStringLiteral("off 9 76")}));
}
