// System and virtual clocks.
#include "engine/Clock.h"

#include <sys/time.h>

#include <ctime>

namespace engine {

// Supplies seconds, microseconds and calendar fields from two sources: the system clock asks the
// platform anew on each call, while the virtual clock derives everything from one microsecond
// count. Because each system call takes its own reading, seconds and microseconds fetched one
// after the other can fall on either side of a second's end. The virtual calendar works through
// day numbers counted from 1970-01-01.
int64_t SystemClock::seconds() const {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return tv.tv_sec;
}

int SystemClock::microseconds() const {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<int>(tv.tv_usec);
}

LocalTime SystemClock::localTime() const {
    time_t now = time(nullptr);
    tm t{};
    localtime_r(&now, &t);
    LocalTime lt;
    lt.year = t.tm_year + 1900;
    lt.mon = t.tm_mon;
    lt.mday = t.tm_mday;
    lt.wday = t.tm_wday;
    lt.yday = t.tm_yday;
    lt.hour = t.tm_hour;
    lt.min = t.tm_min;
    lt.sec = t.tm_sec;
    return lt;
}

// Howard Hinnant's civil-calendar algorithms: exact for every Gregorian date.
int64_t daysFromCivil(int year, int month, int day) {
    // Years are counted from 1 March, which puts the leap day last; January and February belong to
    // the year before.
    int64_t y = year - (month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are shifted first: year -1 gives era -1
    // and year 399 of that era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t mp = (month + 9) % 12;
    // The fraction gives the days before month mp, with March as 0: 31 for April, 61 for May.
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

namespace {
void civilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The terms take out leap days before dividing: day 1460 is the leap day ending year 3, where
    // a plain division by 365 would give 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Rounds down for negative values too. One second before the epoch becomes day -1 with 86399
// seconds left, which is 23:59:59, instead of day 0 with a negative time.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

VirtualClock::VirtualClock() { setLocalDate(2026, 1, 1); }

void VirtualClock::setLocalDate(int year, int month, int day, int hour, int minute, int second) {
    int64_t s = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    micros_ = s * 1000000;
}

LocalTime VirtualClock::localTime() const {
    int64_t s = floorDiv(micros_, 1000000);
    int64_t days = floorDiv(s, 86400);
    int64_t rem = s - days * 86400;
    LocalTime lt;
    int month = 1;
    civilFromDays(days, lt.year, month, lt.mday);
    lt.mon = month - 1;
    lt.yday = static_cast<int>(days - daysFromCivil(lt.year, 1, 1));
    // days % 7 can be as low as -6, and adding 11 keeps the sum positive: day 0 gives 4, day -1
    // gives 3.
    lt.wday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    lt.hour = static_cast<int>(rem / 3600);
    lt.min = static_cast<int>(rem % 3600 / 60);
    lt.sec = static_cast<int>(rem % 60);
    return lt;
}

}  // namespace engine
