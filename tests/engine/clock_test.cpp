// The virtual clock and its calendar: every headless run's notion of time.
#include <gtest/gtest.h>

#include "engine/Clock.h"

namespace {

TEST(VirtualClock, CalendarOfKnownDates) {
    struct Case {
        int y, m, d, h, mi, s;
        // Both count from zero, wday from Sunday: 22 December 2026 follows 334 days of earlier
        // months and 21 of its own, so yday is 355.
        int yday, wday;
    };
    const std::vector<Case> cases = {
        {1970, 1, 1, 0, 0, 0, 0, 4},       // a Thursday
        {2026, 1, 1, 0, 0, 0, 0, 4},       // also a Thursday
        {2026, 12, 22, 19, 30, 5, 355, 2}, // a Tuesday
        {2024, 12, 31, 23, 59, 59, 365, 2},  // leap year: day 365
        {2000, 2, 29, 12, 0, 0, 59, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        engine::VirtualClock clock;
        clock.setLocalDate(c.y, c.m, c.d, c.h, c.mi, c.s);
        engine::LocalTime t = clock.localTime();
        EXPECT_EQ(t.year, c.y);
        // setLocalDate takes months from 1 but LocalTime counts them from 0, so December goes in
        // as 12 and comes back as 11.
        EXPECT_EQ(t.mon, c.m - 1);
        EXPECT_EQ(t.mday, c.d);
        EXPECT_EQ(t.hour, c.h);
        EXPECT_EQ(t.min, c.mi);
        EXPECT_EQ(t.sec, c.s);
        EXPECT_EQ(t.yday, c.yday);
        EXPECT_EQ(t.wday, c.wday);
    }
}

TEST(VirtualClock, MovesOnlyWhenAdvanced) {
    engine::VirtualClock clock;
    clock.setLocalDate(2026, 12, 31, 23, 59, 59);
    // Kept as a baseline so the check below measures only the advance, whatever absolute value the
    // date maps to.
    const int64_t s = clock.seconds();
    EXPECT_EQ(clock.microseconds(), 0);
    // One and a half seconds: the whole second carries into seconds() and crosses midnight, while
    // microseconds() keeps the remaining 500000.
    clock.advanceMicros(1500000);
    EXPECT_EQ(clock.seconds(), s + 1);
    EXPECT_EQ(clock.microseconds(), 500000);
    engine::LocalTime t = clock.localTime();
    EXPECT_EQ(t.year, 2027);  // over the new year
    EXPECT_EQ(t.yday, 0);
    EXPECT_EQ(t.hour, 0);
}

}  // namespace
