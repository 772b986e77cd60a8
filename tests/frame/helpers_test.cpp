// The run clock, the calendar helpers, random numbers, overlap tests, angles and resource paths.
#include <gtest/gtest.h>

#include <set>

#include "engine/Clock.h"
#include "engine/Services.h"
#include "frame/Language.h"
#include "frame/SystemTime.h"
#include "frame/Util.h"

namespace {

// Checks the time, random, geometry, text and resource path helpers against fixed values. The time
// tests install a virtual clock, so readings depend only on how far the test moves it. The other
// tests call static helpers directly, and two of these keep state between calls: seeding restarts
// the random sequence together with its draw counter, and the chosen language stays until it is
// set again.
class TimeTest : public ::testing::Test {
protected:
    // The clock is declared before the scoped services, so it is already built when its address is
    // taken. The run clock restarts in the body, once the virtual clock is installed.
    TimeTest() : use_(makeServices()) { SystemTime::restartRunClock(); }
    engine::Services makeServices() {
        engine::Services s;
        s.clock = &clock_;
        return s;
    }
    engine::VirtualClock clock_;
    engine::ScopedServices use_;
};

// The first reading is 700, not 0, so callers should use differences: 1500 ms later the value is
// 2200.
TEST_F(TimeTest, RunClockCountsMillisecondsFromTheFirstCall) {
    clock_.advanceMicros(700000);  // 0.7 s into a second
    const int64_t first = SystemTime::curSystemTime();
    EXPECT_LT(first, 1000);
    EXPECT_EQ(first, 700);
    clock_.advanceMillis(1500);
    EXPECT_EQ(SystemTime::curSystemTime() - first, 1500);
}

// Months and days of the year count from 0, while days of the month count from 1: 3 February is
// month 1 and day 31 + 2 = 33. Sunday is weekday 0, so Tuesday is 2. The year seconds come to
// 2865906.
TEST_F(TimeTest, CalendarAndYearSeconds) {
    clock_.setLocalDate(2026, 2, 3, 4, 5, 6);  // day 33 of the year, a Tuesday
    EXPECT_EQ(SystemTime::curSystemYear(), 2026);
    EXPECT_EQ(SystemTime::curSystemMon(), 1);
    EXPECT_EQ(SystemTime::curSystemMonDay(), 3);
    EXPECT_EQ(SystemTime::curSystemWeek(), 2);
    EXPECT_EQ(SystemTime::curSystemYearDay(), 33);
    EXPECT_EQ(SystemTime::curSystemHour(), 4);
    EXPECT_EQ(SystemTime::curSystemMin(), 5);
    EXPECT_EQ(SystemTime::curSystemSec(), 6);
    EXPECT_EQ(SystemTime::curSystemYearSec(), 33 * 86400 + 4 * 3600 + 5 * 60 + 6);
    EXPECT_EQ(SystemTime::curSystemTime_S(), clock_.seconds());
}

TEST(Random, EdgeCasesAndRange) {
    Util::seedRandom(1);
    EXPECT_EQ(Util::getRandomIndex(), 0);
    EXPECT_EQ(Util::getRandom(0), 0);
    EXPECT_EQ(Util::getRandomIndex(), 0);  // n = 0 does not count
    // A range of 1 can only give 0, yet each call still advances the draw counter.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Util::getRandom(1), 0);
    EXPECT_EQ(Util::getRandomIndex(), 100);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is excluded, so the possible values are 3 to 8, six in all.
        int v = Util::getRandom(3, 9);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 9);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
}

// Seeding must reset the counter as well as the generator, since the counter is added to each
// draw. Otherwise the second run from 42 would differ from the first.
TEST(Random, SameSeedSameSequenceAndTheIndexIsMixedIn) {
    auto sequence = [](long seed) {
        Util::seedRandom(seed);
        std::vector<int> v;
        for (int i = 0; i < 50; ++i) v.push_back(Util::getRandom(1000));
        return v;
    };
    EXPECT_EQ(sequence(42), sequence(42));
    EXPECT_NE(sequence(42), sequence(43));
    // The result is (lrand48() + index) mod n.
    srand48(7);
    // The two draws are made in the order written, so the first pairs with counter 1 and the
    // second with counter 2. The counter goes up before it is added.
    const long a = lrand48(), b = lrand48();
    Util::seedRandom(7);
    EXPECT_EQ(Util::getRandom(1000), (a + 1) % 1000);
    EXPECT_EQ(Util::getRandom(1000), (b + 2) % 1000);
}

TEST(Random, TheGeneratorIsTheCLibrarysOwn) {
    // The game keeps its own copy of the 48-bit generator: every draw must be the C library's,
    // for seeds whose upper bits srand48 drops, negative seeds and odd moduli alike.
    for (const long seed : {0L, 1L, 7L, -1L, -123456789L, 0x7fffffffL, 0x123456789abcL}) {
        SCOPED_TRACE(seed);
        srand48(seed);
        Util::seedRandom(seed);
        for (int i = 1; i <= 2000; ++i) {
            // Every seventh draw uses 2147483647, which keeps nearly the whole value and exposes
            // wrong high bits. The others use 1 to 97, so the divisor is never 0. The draw plus
            // the counter can pass the 32-bit limit, so the sum needs a wider type.
            const int n = i % 7 == 0 ? 0x7fffffff : 1 + i % 97;
            const long expected = (lrand48() + i) % n;
            ASSERT_EQ(Util::getRandom(n), expected) << "draw " << i;
        }
        EXPECT_EQ(Util::getRandomIndex(), 2000);
    }
}

// Positions are box centres, and boxes overlap while the distance on both axes is at most the sum
// of the halved sizes. Widths of 10 give 5 + 5, so 10 apart touches and 11 does not.
TEST(Overlap, BoxesAndCircles) {
    struct Box {
        int x1, y1, w1, h1, x2, y2, w2, h2;
        bool overlap;
    };
    for (const Box& b : std::vector<Box>{
             {0, 0, 10, 10, 10, 0, 10, 10, true},    // edges touch
             {0, 0, 10, 10, 11, 0, 10, 10, false},
             {0, 0, 10, 10, 0, -10, 10, 10, true},
             {0, 0, 10, 10, 0, 11, 10, 10, false},
             {0, 0, 11, 11, 10, 0, 11, 11, true},    // odd sizes: halves are 5, so 11
             {0, 0, 11, 11, 11, 0, 11, 11, false},   // wide boxes 11 apart leave a gap
             {0, 0, 1, 1, 0, 0, 1, 1, true},         // 1 >> 1 is 0: both are points
             {-1, 0, 1, 1, 0, 0, 1, 1, false},
             {5, 5, 100, 2, 5, 5, 2, 100, true},     // a cross
         }) {
        SCOPED_TRACE(testing::Message() << b.x1 << "," << b.y1 << " vs " << b.x2 << "," << b.y2);
        EXPECT_EQ(Util::isBoxCollide(b.x1, b.y1, b.w1, b.h1, b.x2, b.y2, b.w2, b.h2), b.overlap);
        // The same pair swapped must give the same answer.
        EXPECT_EQ(Util::isBoxCollide(b.x2, b.y2, b.w2, b.h2, b.x1, b.y1, b.w1, b.h1), b.overlap);
    }
    // Circles that just touch do not collide, unlike boxes. Centres 6 and 6 apart are about 8.5
    // away, inside the radii sum of 10; 8 and 8 apart are about 11.3 away.
    EXPECT_FALSE(Util::isRoundCollide(0, 0, 5, 10, 0, 5));  // distance equals the radii
    EXPECT_TRUE(Util::isRoundCollide(0, 0, 5, 9, 0, 5));
    EXPECT_TRUE(Util::isRoundCollide(0, 0, 5, 6, 6, 5));
    EXPECT_FALSE(Util::isRoundCollide(0, 0, 5, 8, 8, 5));
}

// Angles run counter-clockwise from the positive x axis and stay positive, so straight down is 270
// and not -90.
TEST(Angle, DirectionsInDegreesWithYUp) {
    struct Case {
        float x2, y2, degrees;
    };
    for (const Case& c : std::vector<Case>{{10, 0, 0}, {0, 10, 90}, {-10, 0, 180}, {0, -10, 270},
                                           {10, 10, 45}, {-10, -10, 225}, {0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.x2 << "," << c.y2);
        EXPECT_NEAR(Util::getAngle(0, 0, c.x2, c.y2), c.degrees, 1e-3);
    }
    EXPECT_NEAR(Util::getAngle(5, 5, 5, 5), 0, 0);  // equal points: no division by zero
}

// Parsing skips leading spaces and stops at the first character that is not part of the number.
// Text without a number gives 0, which a caller cannot tell from a real zero.
TEST(Conversions, NumbersAndText) {
    EXPECT_EQ(Util::parseString(-305), "-305");
    EXPECT_EQ(Util::parseInt("42abc"), 42);
    EXPECT_EQ(Util::parseInt("  -7"), -7);
    EXPECT_EQ(Util::parseInt("none"), 0);
}

// A language folder needs both a supported language, in either case, and a path that has a
// translated version. Otherwise the path falls back to "base". Paths are case-sensitive: "BG.opd"
// is translated and "bg.opd" is not.
TEST(Language, ResourceFolders) {
    struct Case {
        const char* language;
        const char* path;
        const char* full;
    };
    for (const Case& c : std::vector<Case>{
             {"en", "data/stage/3.ocg", "base/data/stage/3.ocg"},
             {"RU", "data/stage/3.ocg", "base/data/stage/3.ocg"},
             {"RU", "ui/panel/BG.opd", "ru/ui/panel/BG.opd"},
             {"ru", "ui/panel/BG.opd", "ru/ui/panel/BG.opd"},
             {"EN", "ui/panel/BG.opd", "en/ui/panel/BG.opd"},
             {"cn", "ui/panel/BG.opd", "base/ui/panel/BG.opd"},
             {"de", "ui/panel/BG.opd", "base/ui/panel/BG.opd"},
             {"en", "ui/panel/bg.opd", "base/ui/panel/bg.opd"},
         }) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.path);
        Language::setLanguage(c.language);
        EXPECT_EQ(Language::RES(c.path), c.full);
    }
    // The language is shared state, so it is put back for whatever runs next.
    Language::setLanguage("en");
}

}  // namespace
