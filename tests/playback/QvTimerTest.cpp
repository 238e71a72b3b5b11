#include "playback/QvTimer.h"

#include <gtest/gtest.h>

TEST(QvTimerTest, ArmsOnlyWithAnIntervalAHandlerAndEnabled)
{
    TQvHiTimer timer(5);
    timer.SetUseThread(false);
    timer.SetEnabled(true);
    EXPECT_FALSE(timer.Armed()); // no handler yet

    int ticks = 0;
    timer.SetOnTimer([&ticks](TQvHiTimer *) { ++ticks; });
    EXPECT_FALSE(timer.Armed()); // storing the handler does not re-arm
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Armed());

    timer.SetInterval(0);
    EXPECT_FALSE(timer.Armed());
    EXPECT_EQ(timer.Interval(), 0u);
    timer.SetInterval(5);
    EXPECT_TRUE(timer.Armed());

    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Armed());
}

TEST(QvTimerTest, AnIntervalOutOfRangeBecomesOneSecond)
{
    TQvHiTimer timer(5);
    timer.SetInterval(TQvHiTimer::MaxInterval() + 1);
    EXPECT_EQ(timer.Interval(), 1000u);
    timer.SetInterval(TQvHiTimer::MaxInterval());
    EXPECT_EQ(timer.Interval(), TQvHiTimer::MaxInterval());
}

TEST(QvTimerTest, ATickDuringTheHandlerIsDropped)
{
    TQvHiTimer timer(5);
    int calls = 0;
    timer.SetOnTimer([&calls](TQvHiTimer *ASender) {
        ++calls;
        ASender->HandleTick(); // a nested event loop delivering the next tick
    });
    timer.HandleTick();
    EXPECT_EQ(calls, 1);
    timer.HandleTick(); // the guard is down again after the handler
    EXPECT_EQ(calls, 2);

    // A handler that throws does not leave the guard up.
    timer.SetOnTimer([&calls](TQvHiTimer *) {
        ++calls;
        throw 1;
    });
    EXPECT_ANY_THROW(timer.HandleTick());
    EXPECT_ANY_THROW(timer.HandleTick());
    EXPECT_EQ(calls, 4);
}
