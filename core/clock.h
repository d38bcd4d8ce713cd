#pragma once
// The one clock of the app: Unix time and the local calendar date. Tests set a
// fixed time and UTC offset; otherwise the system clock and time zone answer.
// Day numbers and "days before" are calendar arithmetic on the civil date, never
// mktime of a local midnight (which some zones skip on a DST morning).
#include <string>

namespace Clock {

double now();
// Seconds east of UTC at Unix time t in the local zone.
int utc_offset(double t);
int utc_offset();

// YYYY-MM-DD of Unix time t (or now) in the local zone.
std::string local_date(double t);
std::string local_date();
// Hour and minute of the local time (for the reminder window).
int local_hour(double t);
int local_minute(double t);

// Whole days from 1970-01-01 to the date; -1 for text that is not a date.
long long day_number(const std::string& date);
std::string date_of_day(long long day);
std::string days_before(const std::string& date, long long k);
// 0 Monday .. 6 Sunday; -1 for text that is not a date.
int weekday(const std::string& date);
bool parse_date(const std::string& date, int& y, int& m, int& d);

long long days_from_civil(long long y, unsigned m, unsigned d);
void civil_from_days(long long z, long long& y, unsigned& m, unsigned& d);

// Test seam: a fixed clock, advanced by hand.
void set_fake(double unix_seconds, int offset_seconds = 0);
void advance(double seconds);
void use_system();
bool is_fake();

} // namespace Clock
