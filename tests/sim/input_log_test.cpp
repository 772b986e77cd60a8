// Input logs: text round trip with the run's facts, refusal of malformed lines with the line
// named, and the touches a swipe by cell becomes.
#include <gtest/gtest.h>

#include "sim/InputLog.h"
#include "sim/Summary.h"

namespace {

using sim::InputLog;
using sim::TouchEvent;

TEST(InputLog, WritesAndReadsBackEventsAndFacts) {
    InputLog log;
    log.facts["seed"] = "42";
    log.facts["items"] = "rowBomb,swap";
    // Each event is frame, kind, x, y. Frames may leave gaps, as between 4 and 6 here, but may not
    // go back.
    log.events = {{3, TouchEvent::Down, 100, 200},
                  {4, TouchEvent::Move, 100, 212},
                  {6, TouchEvent::Up, 100, 224}};
    InputLog back;
    std::string error;
    ASSERT_TRUE(InputLog::parse(log.write(), back, error)) << error;
    EXPECT_EQ(back.events, log.events);
    EXPECT_EQ(back.fact("seed"), "42");
    EXPECT_EQ(back.fact("items"), "rowBomb,swap");
    // The second argument is returned only when the log has no such fact.
    EXPECT_EQ(back.fact("absent", "none"), "none");
}

// Found by input_log_fuzz: a fact ending in carriage returns lost one of them at every
// write and read, so a log's facts changed each time it was saved again.
TEST(InputLog, FactsEndAtTheirLastVisibleCharacter) {
    InputLog back;
    std::string error;
    // Trailing carriage returns, spaces and tabs are cut, while the space inside "a b" stays. A
    // name with nothing after it is still a fact, with empty text.
    ASSERT_TRUE(InputLog::parse("# stage_file a b\r\r\r\n# seed 7 \t\n# items\r\n", back, error))
        << error;
    EXPECT_EQ(back.fact("stage_file"), "a b");
    EXPECT_EQ(back.fact("seed"), "7");
    // The fallback is not used here, because the fact is present though empty.
    EXPECT_EQ(back.fact("items", "none"), "");
    // Writing and reading once more must change nothing, so a log can be saved any number of
    // times.
    InputLog again;
    ASSERT_TRUE(InputLog::parse(back.write(), again, error)) << error;
    EXPECT_EQ(again.facts, back.facts);
}

TEST(InputLog, RefusesMalformedLinesNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 down 10 20\n2 drag 10 20\n", "line 2: unknown kind 'drag'"},
        {"1 down 10\n", "line 1: expected FRAME KIND X Y"},
        {"1 down 10 20 30\n", "line 1: expected FRAME KIND X Y"},
        {"5 down 1 1\n4 up 1 1\n", "line 2: frame 4 is negative or before"},
        {"-1 down 1 1\n", "line 1: frame -1"},
        {"# seed 3\n\nx down 1 1\n", "line 3: expected"},
    };
    for (const auto& [text, message] : cases) {
        InputLog log;
        std::string error;
        EXPECT_FALSE(InputLog::parse(text, log, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST(InputLog, ASwipeIsADownThreeMovesAFrameApartAndALiftWhereTheLastMoveEnded) {
    // Direction 2 lowers x. The moves lie 0, 12 and 24 from the start, so x goes 300, 288, 276.
    // The lift shares frame 13 with the last move, which is why a log has to allow two events in
    // one frame.
    const std::vector<TouchEvent> left = sim::swipeEvents(10, 300, 400, 2);
    EXPECT_EQ(left, (std::vector<TouchEvent>{{10, TouchEvent::Down, 300, 400},
                                             {11, TouchEvent::Move, 300, 400},
                                             {12, TouchEvent::Move, 288, 400},
                                             {13, TouchEvent::Move, 276, 400},
                                             {13, TouchEvent::Up, 276, 400}}));
    // Direction 0 raises y by the same 24, from 5 to 29, and leaves x alone: y grows upwards.
    const std::vector<TouchEvent> up = sim::swipeEvents(0, 5, 5, 0);
    EXPECT_EQ(up.back().y, 5 + 24);
    EXPECT_EQ(up.back().x, 5);
    // A direction may be given as a word or as its digit; text that is neither gives -1.
    EXPECT_EQ(sim::parseDirection("down"), 1);
    EXPECT_EQ(sim::parseDirection("3"), 3);
    EXPECT_EQ(sim::parseDirection("sideways"), -1);
}

TEST(BatchSummary, WinRateIntervalStarsAndMeans) {
    std::vector<sim::BatchGame> games;
    // Games 0 to 7 are won with three stars, and 8 and 9 are lost with none. Moves run from 1 to
    // 10 and frames from 100 to 1000.
    for (int k = 0; k < 10; ++k) {
        sim::BatchGame g;
        g.seed = k;
        g.won = k < 8;
        g.stars = k < 8 ? 3 : 0;
        g.moves = k + 1;
        g.frames = 100 * (k + 1);
        games.push_back(g);
    }
    const sim::BatchSummary s = sim::summarise(games);
    EXPECT_EQ(s.games, 10);
    EXPECT_EQ(s.wins, 8);
    EXPECT_DOUBLE_EQ(s.winRate, 0.8);
    // The Wilson interval of 8 in 10 at 95 %: 0.490 to 0.943.
    EXPECT_NEAR(s.low, 0.490, 0.001);
    EXPECT_NEAR(s.high, 0.943, 0.001);
    EXPECT_EQ(s.stars[3], 8);
    // Lost games are counted under zero stars.
    EXPECT_EQ(s.stars[0], 2);
    // The mean takes in lost games too: 55 moves over 10 games is 5.5, where the eight won games
    // alone would give 4.5.
    EXPECT_DOUBLE_EQ(s.meanMoves, 5.5);
    EXPECT_EQ(s.minMoves, 1);
    EXPECT_EQ(s.maxMoves, 10);
    EXPECT_DOUBLE_EQ(s.meanFrames, 550);
    // All won: the interval stays inside 0..1.
    for (auto& g : games) g.won = true;
    EXPECT_LE(sim::summarise(games).high, 1.0);
    // An empty batch has no games to divide by and must still give a summary.
    EXPECT_EQ(sim::summarise({}).games, 0);
}

}  // namespace
