// TDateTime: a local date and time as days since 30 December 1899 (the fraction is the
// time of day), the form the program stores in its usage record and compares in its
// relative-time texts.
#pragma once

#include <QDateTime>

namespace plat::shell {

using TDateTime = double;

// Local QDateTime -> days since 1899-12-30. Before that day the whole days count
// down while the fraction still counts the time of day forwards (-1.25 is
// 1899-12-29 06:00), as the stored values have it.
TDateTime DateTime_FromQDateTime(const QDateTime &AValue);
// The reverse, in local time, to the millisecond. An invalid QDateTime for values
// outside the representable range (or NaN).
QDateTime DateTime_ToQDateTime(TDateTime AValue);

// Now, as a TDateTime.
TDateTime DateTime_Now();

// The date part as days since 1899-12-30, as QDate. Invalid for unusable values.
QDate DateTime_DateOf(TDateTime AValue);

} // namespace plat::shell

using plat::shell::TDateTime;
