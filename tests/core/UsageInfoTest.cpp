/*
 * Checks the usage record, a first start time with counters of run minutes and notes: how it turns
 * into a score and a level, how it passes through its file, and what replaces contents that cannot
 * be used. The record is global, so the tests that read it first set it with UsageInfo_Initialize
 * or UsageInfo_LoadFromFile. The fixture's Write and Read handle raw bytes, which lets the file
 * layout be checked and damaged independently of the save and load code. The last test covers a
 * separate marker file.
 */
#include "core/Vyx4.Basic.DocOptions.UsageInfo.h"

#include "support/GlobalState.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace {

class UsageInfoTest : public kvtest::GlobalStateTest
{
protected:
    // The assertion needs a void function and leaves only this helper when it fails; the calling
    // test goes on.
    static void Write(const QString &AName, const QByteArray &ABytes)
    {
        QFile f(AName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ABytes);
    }
    // A file that cannot be opened reads as empty, so the caller's size or content check fails.
    static QByteArray Read(const QString &AName)
    {
        QFile f(AName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(UsageInfoTest, ScoreAndLevel)
{
    const TDateTime now = 45000.25;
    TrecVyx4UsageInfo u{now - 10.0, 600, 100};
    // Ten days are 14400 minutes; less the 600 of running, 13800 are idle and cost 690 of the 700
    // points.
    EXPECT_EQ(UsageInfo_GetScore(u, now), 10); // 600 + 100 - round(0.05 * 13800)
    EXPECT_EQ(UsageInfo_GetLevel(10), 0);
    EXPECT_EQ(UsageInfo_GetLevelText(0), "LV0");

    // A start in the future counts by its distance; idle time never goes below zero.
    u = {now + 1.0, 5000, 1200};
    // One day is 1440 minutes, fewer than the 5000 run, so nothing is taken from 5000 + 1200.
    EXPECT_EQ(UsageInfo_GetScore(u, now), 6200);
    EXPECT_EQ(UsageInfo_GetLevel(6200), 12);
    // Halves round to the even neighbour: 10 idle minutes cost 0.5 -> 0, 30 cost 1.5 -> 2.
    u = {now - 1.0, 1430, 0};
    EXPECT_EQ(UsageInfo_GetScore(u, now), 1430);
    u = {now - 1.0, 1410, 0};
    EXPECT_EQ(UsageInfo_GetScore(u, now), 1408);
    EXPECT_EQ(UsageInfo_GetLevel(-999), -1);
    // Extreme counters stay inside 32 bits.
    u = {now, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};
    EXPECT_EQ(UsageInfo_GetScore(u, now), std::numeric_limits<int32_t>::max());
}

TEST_F(UsageInfoTest, FileRoundTripAndCounters)
{
    UsageInfo_Initialize(44000.5);
    UsageInfo_IncTimerCount();
    UsageInfo_IncNoteCount();
    UsageInfo_IncNoteCount();
    ASSERT_TRUE(UsageInfo_SaveToFile());
    const QByteArray bytes = Read(UsageInfo_FileName());
    // Eight bytes of start time, then two 32-bit counters, low byte first.
    ASSERT_EQ(bytes.size(), 16);
    EXPECT_EQ(bytes.mid(8), QByteArray::fromHex("01000000" "02000000"));
    EXPECT_EQ(bytes.left(8), QByteArray::fromHex("00000000107ce540")); // 44000.5 as a double

    // Overwrites the record in memory, so the values checked below can come only from the file.
    UsageInfo_Initialize(1.0);
    UsageInfo_LoadFromFile();
    EXPECT_EQ(UsageInfo().FirstStartTime, 44000.5);
    EXPECT_EQ(UsageInfo().RunMinutes, 1);
    EXPECT_EQ(UsageInfo().NoteCount, 2);

    UsageInfo().RunMinutes = std::numeric_limits<int32_t>::max();
    UsageInfo_IncTimerCount();
    EXPECT_EQ(UsageInfo().RunMinutes, std::numeric_limits<int32_t>::max());
}

TEST_F(UsageInfoTest, WrongSizeOrBadContentsStartFresh)
{
    // Taken before loading, so a start time at or after it shows that the load put in the current
    // time.
    const TDateTime before = plat::shell::DateTime_Now();
    Write(UsageInfo_FileName(), QByteArray(17, '\x01'));
    UsageInfo_LoadFromFile();
    EXPECT_GE(UsageInfo().FirstStartTime, before);
    EXPECT_EQ(UsageInfo().RunMinutes, 0);

    // Right size, but a NaN date and negative counters.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each field is repaired by itself: the date becomes the current time, -5 becomes 0, and the
    // valid 7 is kept.
    TrecVyx4UsageInfo bad{nan, -5, 7};
    Write(UsageInfo_FileName(), bad.ToBytes());
    UsageInfo_LoadFromFile();
    EXPECT_TRUE(std::isfinite(UsageInfo().FirstStartTime));
    EXPECT_GE(UsageInfo().FirstStartTime, before);
    EXPECT_EQ(UsageInfo().RunMinutes, 0);
    EXPECT_EQ(UsageInfo().NoteCount, 7);

    TrecVyx4UsageInfo u;
    EXPECT_FALSE(u.FromBytes(QByteArray(15, '\0'), 1.0));
}

TEST_F(UsageInfoTest, MarkerFileHoldsOnlyTheByteOrderMark)
{
    EXPECT_FALSE(LogFile_Exists());
    EXPECT_TRUE(LogFile_Delete()); // nothing to delete is fine
    ASSERT_TRUE(LogFile_Create());
    EXPECT_TRUE(LogFile_Exists());
    EXPECT_EQ(Read(LogFile_FileName()), QByteArray("\xFF\xFE", 2));
    EXPECT_TRUE(LogFile_Delete());
    EXPECT_FALSE(LogFile_Exists());
}

} // namespace
