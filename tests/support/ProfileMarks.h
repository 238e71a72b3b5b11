#pragma once
// Counts the named profiling marks the program records (compiles, repaints, build steps)
// between the construction of this object and the first Count: the marks are the
// program's own, so a test sees how often a step really ran.
#include "core/MyUtils.FineTimer.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace kvtest {

class ProfileMarks
{
public:
    explicit ProfileMarks(int ATimer = 0) : FTimer(ATimer) { TQvFineTimer::Start(FTimer); }
    ~ProfileMarks() { Stop(); }
    ProfileMarks(const ProfileMarks &) = delete;
    ProfileMarks &operator=(const ProfileMarks &) = delete;

    // How many marks of that name were recorded. The first call ends the recording.
    int Count(const QString &AName)
    {
        Stop();
        int n = 0;
        for (const QString &line : FReport) {
            const QString name = line.trimmed().section(u'=', 0, 0);
            if (name == AName)
                ++n;
        }
        return n;
    }
    int Count(const char *AName) { return Count(QString::fromLatin1(AName)); }

private:
    int FTimer;
    bool FStopped = false;
    QStringList FReport;

    void Stop()
    {
        if (FStopped)
            return;
        FStopped = true;
        TQvFineTimer::Stop(FTimer);
        FReport = TQvFineTimer::FineTimerResults(FTimer);
        // The timer keeps a fixed number of points: a count past it would be too low.
        EXPECT_LT(FReport.size(), TQvFineTimer::MaxItemCount) << "too many profiling marks to count them all";
    }
};

} // namespace kvtest
