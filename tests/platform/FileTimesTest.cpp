/*
 * Checks the conversion between QDateTime and day-count doubles, and the file helpers that read a
 * write time, copy a file with its write time and save a file whole. The file tests each work in
 * their own temporary folder, set up files with plain QFile calls and then compare what the
 * helpers report or leave on disk. Failing inputs are tried beside the good ones.
 */
#include "platform/shell/DateTime.h"
#include "platform/shell/FileTimes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

namespace {

TEST(DateTime, DaysSince1899WithTheTimeAsFraction)
{
    struct Case { QDateTime when; double days; };
    // 2.75 is two days after 30 December 1899 plus 18/24. For 29 December at 06:00 the day is -1
    // and 6/24 adds to its magnitude, giving -1.25, not the plain sum -0.75.
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(18, 0)), 2.75},
        {QDateTime(QDate(2000, 1, 1), QTime(12, 0)), 36526.5},
        // Before the epoch the fraction still counts the time of day forwards.
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(plat::shell::DateTime_FromQDateTime(c.when), c.days) << c.when.toString().toStdString();
        EXPECT_EQ(plat::shell::DateTime_ToQDateTime(c.days), c.when) << c.days;
    }
    EXPECT_FALSE(plat::shell::DateTime_ToQDateTime(std::nan("")).isValid());
    EXPECT_FALSE(plat::shell::DateTime_ToQDateTime(1e300).isValid());
}

TEST(FileTimes, WriteTimeOfAFileAndFailureForMissingOnes)
{
    QTemporaryDir tmp;
    const QString name = tmp.path() + "/a.txt";
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    const QDateTime when(QDate(2021, 3, 4), QTime(5, 6, 7));
    // Reopened after the write is closed, so no later write moves the time; ReadWrite keeps the
    // content.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    f.close();

    TDateTime t = -7;
    ASSERT_TRUE(plat::shell::GetFileWriteTime(name, t));
    // The tolerance is in days: 1e-6 is about 0.09 seconds.
    EXPECT_NEAR(t, plat::shell::DateTime_FromQDateTime(when), 1e-6);

    // A file that cannot be read gives a failure, never a made-up date.
    t = -7;
    EXPECT_FALSE(plat::shell::GetFileWriteTime(tmp.path() + "/missing.txt", t));
    EXPECT_FALSE(plat::shell::GetFileWriteTime(tmp.path(), t));
    EXPECT_FALSE(plat::shell::GetFileWriteTime(QString(), t));
    // The marker -7 survives all three failures, so a failing call leaves its output untouched.
    EXPECT_EQ(t, -7);
}

TEST(FileTimes, CopyKeepsTheSourcesWriteTime)
{
    QTemporaryDir tmp;
    const QString src = tmp.path() + "/src.vyxabc", dst = tmp.path() + "/dst.vyxabc";
    for (const QString &n : {src, dst}) {
        QFile f(n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each file holds its own path, so the content shows which file it came from.
        f.write(n.toUtf8());
    }
    const QDateTime old(QDate(2020, 1, 2), QTime(3, 4, 5));
    {
        QFile f(src);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(plat::shell::CopyFileKeepWriteTime(src, dst));
    EXPECT_EQ(QFileInfo(dst).lastModified(), old);
    QFile f(dst);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), src.toUtf8());
    EXPECT_FALSE(plat::shell::CopyFileKeepWriteTime(tmp.path() + "/none", dst));
}

TEST(FileTimes, AtomicSaveReplacesOrLeavesTheOldFile)
{
    QTemporaryDir tmp;
    const QString name = tmp.path() + "/VyxOptions.cfg";
    ASSERT_TRUE(plat::shell::SaveFileAtomically(name, QByteArray(100, 'a')));
    // Shorter than the first save, so any leftover tail of the 100 bytes would fail the
    // comparison.
    ASSERT_TRUE(plat::shell::SaveFileAtomically(name, QByteArray(10, 'b')));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(10, 'b'));
    // A folder that does not exist: nothing written, a failure reported.
    EXPECT_FALSE(plat::shell::SaveFileAtomically(tmp.path() + "/no/such/file", "x"));
    // No temporary files are left behind.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"VyxOptions.cfg"});
}

} // namespace
