/*
 * Drives static timers with a hand-set microsecond clock and compares their reports line by line.
 * A test sets the time with At, places pause points between Start and Stop of one timer index,
 * then reads FineTimerResults. The fixture installs its counter before each test.
 */
#include "core/MyUtils.FineTimer.h"

#include "support/GlobalState.h"

#include <gtest/gtest.h>

namespace {

// The clock advances by the given number of milliseconds at each reading.
class FineTimerTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        GlobalStateTest::SetUp();
        TQvFineTimer::SetCounter([this] { return now; }, 1000000); // microseconds
    }
    // The time is absolute and stays put until the next call: after At(1.5) each reading returns
    // 1500 counts.
    void At(double AMs) { now = int64_t(AMs * 1000.0); }
    int64_t now = 0;
};

TEST_F(FineTimerTest, NestedEnterAndExitReport)
{
    At(0);
    TQvFineTimer::Start(0);
    At(1.5);
    TQvFineTimer::Pause_Enter(0, "A");
    At(4);
    TQvFineTimer::Pause(0, "B");
    At(10.25);
    TQvFineTimer::Pause_Exit(0, "C");
    TQvFineTimer::Stop(0);
    // A plain point reports the time since the point before it, B = 4 - 1.5, while an Enter spans
    // to its matching Exit, A = 10.25 - 1.5.
    EXPECT_EQ(TQvFineTimer::FineTimerResults(0),
              (QStringList{"TotalTime=10.25ms, ", "  A=8.75ms, ", "  B=2.50ms, ", "  C"}));
}

TEST_F(FineTimerTest, DepthsNamesAndUnpairedPoints)
{
    At(0);
    TQvFineTimer::Start(1);
    At(1);
    TQvFineTimer::Pause_Enter(1, "outer");
    At(2);
    TQvFineTimer::Pause_Enter(1, "inner");
    At(4);
    TQvFineTimer::Pause(1, "");
    At(8);
    TQvFineTimer::Pause_Exit(1, "inner-end");
    At(16);
    TQvFineTimer::Pause_Exit(1, "outer-end");
    At(32);
    TQvFineTimer::Pause_Exit(1, "stray");
    TQvFineTimer::Stop(1);
    // Inner is 8 - 2, outer 16 - 1. The unnamed third point is shown as 3#; an Exit with no open
    // Enter prints only its name, unindented.
    EXPECT_EQ(TQvFineTimer::FineTimerResults(1), (QStringList{
        "TotalTime=32.00ms, ",
        "  outer=15.00ms, ",
        "    inner=6.00ms, ",
        "    3#=2.00ms, ",
        "    inner-end",
        "  outer-end",
        "stray",
    }));
}

TEST_F(FineTimerTest, PointsBeyondTheLimitAreDroppedAndStopWithoutStartDoesNothing)
{
    TQvFineTimer::Stop(2);
    EXPECT_TRUE(TQvFineTimer::FineTimerResults(2).isEmpty());
    TQvFineTimer::Pause(2, "ignored while disabled");

    TQvFineTimer::Start(2);
    for (int i = 1; i <= 300; ++i) {
        At(i);
        TQvFineTimer::Pause(2, QString::number(i));
    }
    TQvFineTimer::Stop(2);
    const QStringList r = TQvFineTimer::FineTimerResults(2);
    ASSERT_EQ(r.size(), 256); // the total and 255 points
    // The total ends at the last point kept, 255 ms, although Stop comes at 300.
    EXPECT_EQ(r.first(), "TotalTime=255.00ms, ");
    EXPECT_EQ(r.last(), "255=1.00ms, ");
    EXPECT_FALSE(TQvFineTimer::Enabled());
}

TEST_F(FineTimerTest, RecordingIsSharedByTheFourTimers)
{
    TQvFineTimer::Start(0);
    TQvFineTimer::Start(3);
    // Stops recording for timer 3 as well, so its Stop below makes no report.
    TQvFineTimer::Stop(0);
    TQvFineTimer::Pause(3, "after another timer stopped");
    TQvFineTimer::Stop(3); // already disabled: no report
    EXPECT_TRUE(TQvFineTimer::FineTimerResults(3).isEmpty());
    EXPECT_EQ(TQvFineTimer::FineTimerResults(0).size(), 1);
    EXPECT_TRUE(TQvFineTimer::FineTimerResults(4).isEmpty());
}

} // namespace
