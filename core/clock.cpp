/*
 * Answers the time and turns it into local dates, hours and day numbers. The forms without a time
 * argument pass now() to the forms with one, and local_tm makes the calendar fields for both the
 * fake and the system clock. The fake clock is process-wide state. Date arithmetic goes from text
 * through parse_date and days_from_civil, and back through civil_from_days, so it needs no time
 * zone.
 */
#include "core/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace Clock {

namespace {
bool g_fake = false;
double g_fake_now = 0;
int g_fake_offset = 0;

// With the fake clock the offset is added first and the sum read as UTC, so the device's zone
// plays no part: t = 0 with offset 3600 gives 01:00. floor keeps times before 1970 in the right
// second: -0.5 becomes -1, which is 23:59:59 of the day before, where a plain cast would give 0.
bool local_tm(double t, std::tm& out) {
    if (g_fake) {
        std::time_t shifted = static_cast<std::time_t>(std::floor(t)) + g_fake_offset;
        return gmtime_r(&shifted, &out) != nullptr;
    }
    std::time_t tt = static_cast<std::time_t>(std::floor(t));
    return localtime_r(&tt, &out) != nullptr;
}
} // namespace

double now() {
    if (g_fake) return g_fake_now;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int utc_offset(double t) {
    if (g_fake) return g_fake_offset;
    std::tm tm{};
    if (!local_tm(t, tm)) return 0;
    return static_cast<int>(tm.tm_gmtoff);
}
int utc_offset() {
    return utc_offset(now());
}

std::string local_date(double t) {
    std::tm tm{};
    if (!local_tm(t, tm)) return "1970-01-01";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return buf;
}
std::string local_date() {
    return local_date(now());
}

int local_hour(double t) {
    std::tm tm{};
    return local_tm(t, tm) ? tm.tm_hour : 0;
}
int local_minute(double t) {
    std::tm tm{};
    return local_tm(t, tm) ? tm.tm_min : 0;
}

// Years are counted from March, so a leap day falls at the end. For 1970-01-01, y becomes 1969,
// era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 = 0.
long long days_from_civil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civil_from_days(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March as 0, so 10 and 11 are January and February, which belong to the
    // next civil year.
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

bool parse_date(const std::string& date, int& y, int& m, int& d) {
    // The length and digit checks come first so that std::stoi cannot throw. "2024-02-29" passes,
    // "2023-02-29" does not.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (date[i] < '0' || date[i] > '9') return false;
    y = std::stoi(date.substr(0, 4));
    m = std::stoi(date.substr(5, 2));
    d = std::stoi(date.substr(8, 2));
    if (m < 1 || m > 12 || d < 1) return false;
    static const int len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    int max = len[m - 1] + (m == 2 && leap ? 1 : 0);
    return d <= max;
}

long long day_number(const std::string& date) {
    int y, m, d;
    if (!parse_date(date, y, m, d)) return -1;
    return days_from_civil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
}

std::string date_of_day(long long day) {
    long long y;
    unsigned m, d;
    civil_from_days(day, y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u", y, m, d);
    return buf;
}

std::string days_before(const std::string& date, long long k) {
    long long n = day_number(date);
    if (n < 0 && date != "1970-01-01") return "";
    return date_of_day(n - k);
}

int weekday(const std::string& date) {
    int y, m, d;
    if (!parse_date(date, y, m, d)) return -1;
    // n % 7 is negative for some days before 1970, hence the 7 added: 1969-12-31 has n = -1 and
    // gives (-1 + 7 + 3) % 7 = 2, a Wednesday.
    long long n = days_from_civil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
    // 1970-01-01 was a Thursday (3 when Monday is 0).
    return static_cast<int>(((n % 7) + 7 + 3) % 7);
}

void set_fake(double unix_seconds, int offset_seconds) {
    g_fake = true;
    g_fake_now = unix_seconds;
    g_fake_offset = offset_seconds;
}
void advance(double seconds) {
    g_fake_now += seconds;
}
void use_system() {
    g_fake = false;
}
bool is_fake() {
    return g_fake;
}

} // namespace Clock
