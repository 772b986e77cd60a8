// The swipe tracker on a virtual clock: average speeds from timed samples, the 50 ms floor,
// truncation around the pieces' 80 units-per-second threshold, clearing, and samples with no
// time between them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Services.h"
#include "frame/SystemTime.h"
#include "ui/OuiGravity.h"

namespace {

// Drives OuiGravity through a virtual clock, so each sample gets an exact time and the integer
// speeds can be compared exactly. The fixture installs the clock and restarts the run clock;
// feed() then moves time to a sample's stamp and hands over its coordinate. The table tests go
// through speedOf(), which uses a fresh tracker per case, while the later tests keep one tracker
// to look at clear(), repeated instants and a restarted clock.
struct Sample {
    int64_t ms;  // run-clock time of the sample
    int value;
};

class GravityTest : public ::testing::Test {
protected:
    // The services must be installed before the body runs, so that the run clock restarts against
    // clock_.
    GravityTest() : use_(makeServices()) {
        SystemTime::restartRunClock();
        SystemTime::curSystemTime();  // the run clock starts at 0 here
    }

    engine::Services makeServices() {
        engine::Services s;
        s.clock = &clock_;
        return s;
    }
    void feed(OuiGravity& g, const Sample& s) {
        // Sample times are absolute, so only the difference is added: stamps 0, 40, 60 advance the
        // clock by 0, 40 and 20 ms.
        clock_.advanceMillis(s.ms - SystemTime::curSystemTime());
        g.power(s.value);
    }
    int speedOf(const std::vector<Sample>& samples) {
        OuiGravity g(0);
        for (const Sample& s : samples) feed(g, s);
        return g.getOneSecondPower();
    }

    // Declared before use_ so that it is built first and destroyed last; the installed services
    // hold its address.
    engine::VirtualClock clock_;
    engine::ScopedServices use_;
};

TEST_F(GravityTest, SpeedIsTheAverageOverAllSamplesInUnitsPerSecond) {
    struct Case {
        const char* name;
        std::vector<Sample> samples;
        int speed;
    };
    // Speed is net distance times 1000 over the whole span: 100 to 160 in 60 ms gives 1000, and 1
    // unit in 60 ms gives 16.67, cut to 16.
    const std::vector<Case> cases = {
        {"no sample", {}, 0},
        {"one sample", {{0, 100}}, 0},
        {"40 ms is under the floor", {{0, 100}, {40, 130}}, 0},
        {"a third sample reaches 60 ms", {{0, 100}, {40, 130}, {60, 160}}, 1000},
        {"49 ms is under the floor", {{0, 0}, {49, 100}}, 0},
        {"toward smaller coordinates", {{0, 300}, {100, 200}}, -1000},
        {"there and back averages to 0", {{0, 0}, {50, 100}, {100, 0}}, 0},
        {"a still finger", {{0, 40}, {500, 40}}, 0},
        {"truncated toward zero", {{0, 0}, {60, 1}}, 16},
        {"negative truncated toward zero", {{0, 0}, {60, -1}}, -16},
        {"exact even where a float quotient falls short", {{0, 0}, {50, 201}}, 4020},
        {"samples with no time between them", {{0, 0}, {0, 10}, {0, 20}}, 0},
        {"then time passes", {{0, 0}, {0, 10}, {0, 20}, {50, 20}}, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(speedOf(c.samples), c.speed);
    }
}

TEST_F(GravityTest, SpeedsAroundTheSwipeThreshold) {
    struct Case {
        const char* name;
        std::vector<Sample> samples;
        int speed;
    };
    // 4 units in 50 ms give exactly 80, so the floor itself counts as enough time; 8 units in 101
    // ms give 79.2 and fall below the threshold.
    const std::vector<Case> cases = {
        {"80 with the span at the floor exactly", {{0, 0}, {50, 4}}, 80},
        {"80 over 100 ms", {{0, 0}, {100, 8}}, 80},
        {"-80 downward", {{0, 480}, {100, 472}}, -80},
        {"79.2 truncates to 79", {{0, 0}, {101, 8}}, 79},
        {"79 over a second", {{0, 0}, {1000, 79}}, 79},
        {"two frames of 33 ms, 75.7", {{0, 0}, {33, 3}, {66, 5}}, 75},
        {"two frames of 33 ms, 90.9", {{0, 0}, {33, 3}, {66, 6}}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(speedOf(c.samples), c.speed);
    }
}

TEST_F(GravityTest, ClearForgetsEverySampleAndTheSpeed) {
    OuiGravity g(0);
    feed(g, {0, 0});
    feed(g, {100, 1000});
    ASSERT_EQ(g.getOneSecondPower(), 10000);
    g.clear();
    EXPECT_EQ(g.getOneSecondPower(), 0);
    feed(g, {200, 1000});
    EXPECT_EQ(g.getOneSecondPower(), 0);  // a single sample measures nothing
    feed(g, {300, 1010});
    // 10 units in 100 ms; had the samples before clear() still counted, 1010 units in 300 ms would
    // give 3366.
    EXPECT_EQ(g.getOneSecondPower(), 100);  // only the samples since clear() count
}

TEST_F(GravityTest, SampleAtTheSameInstantAddsDistanceButNoTime) {
    OuiGravity g(0);
    feed(g, {0, 0});
    feed(g, {100, 50});
    ASSERT_EQ(g.getOneSecondPower(), 500);
    feed(g, {100, 100});  // same instant: the distance counts, the span does not grow
    EXPECT_EQ(g.getOneSecondPower(), 1000);
}

TEST_F(GravityTest, RunClockRestartedMidGestureReadsAsNoSpeed) {
    OuiGravity g(0);
    feed(g, {5000, 0});
    SystemTime::restartRunClock();  // the next sample is stamped near 0, before the first
    // Called directly because feed() would move the clock to a chosen time; here the span comes
    // out negative, which is under the floor.
    g.power(100);
    EXPECT_EQ(g.getOneSecondPower(), 0);
}

TEST_F(GravityTest, LeftoverOperationsDoNotChangeTheSpeed) {
    OuiGravity g(0.5f);
    feed(g, {0, 0});
    feed(g, {100, 100});
    int frame = 7;
    g.updata(frame);
    g.start();
    EXPECT_EQ(frame, 7);
    EXPECT_EQ(g.getPower(3), 0);
    EXPECT_FALSE(g.isOver());
    EXPECT_EQ(g.getOneSecondPower(), 1000);
}

}  // namespace
