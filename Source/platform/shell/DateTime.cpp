/*
 * Converts between QDateTime and a day count in a double; the current time and the date part are
 * both obtained through these two conversions.
 */
#include "platform/shell/DateTime.h"

#include <cmath>

namespace plat::shell {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
// Well beyond any date a file or a record carries, and well inside QDate's range.
constexpr double kMaxDays = 3.0e6;
} // namespace

TDateTime DateTime_FromQDateTime(const QDateTime &AValue)
{
    // An invalid input gives the same number as midnight on the epoch day, so the result cannot
    // tell them apart.
    if (!AValue.isValid())
        return 0.0;
    const QDateTime local = AValue.toLocalTime();
    const qint64 days = kEpoch.daysTo(local.date());
    const double frac = local.time().msecsSinceStartOfDay() / kMsPerDay;
    // 1899-12-28 18:00 is day -2 with fraction 0.75 and becomes -2.75.
    return days >= 0 ? double(days) + frac : double(days) - frac;
}

QDateTime DateTime_ToQDateTime(TDateTime AValue)
{
    // Tested before the casts below, which need a finite value in range.
    if (!std::isfinite(AValue) || std::fabs(AValue) > kMaxDays)
        return QDateTime();
    // Undoes the sign rule of DateTime_FromQDateTime: -2.75 splits into day -2 and 0.75 of a day,
    // 18:00.
    const double whole = std::trunc(AValue);
    const double frac = std::fabs(AValue - whole);
    qint64 ms = qint64(std::llround(frac * kMsPerDay));
    qint64 days = qint64(whole);
    if (ms >= qint64(kMsPerDay)) { // rounding reached the next midnight
        ms -= qint64(kMsPerDay);
        days += AValue < 0 ? -1 : 1;
    }
    return QDateTime(kEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

TDateTime DateTime_Now()
{
    return DateTime_FromQDateTime(QDateTime::currentDateTime());
}

QDate DateTime_DateOf(TDateTime AValue)
{
    const QDateTime dt = DateTime_ToQDateTime(AValue);
    return dt.isValid() ? dt.date() : QDate();
}

} // namespace plat::shell
