// Whole games on the headless runner: the same inputs give the same outcome and hash run after
// run; a recorded run replays to its hash and a changed log does not; the greedy bot wins the
// fixture's small stage and loses the impossible one, every swipe of a bot spending a swap;
// swipes by cell, a stage file played directly, and board dumps.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Files.h"
#include "fixtures/TempDir.h"
#include "game/Game.h"
#include "sim/SimRun.h"
#include "testkit/FixtureTree.h"

namespace {

// Gives each test its own copy of the fixture tree in memory and a short way to configure a run on
// it.
class SimRunTest : public ::testing::Test {
protected:
    // The member files is already constructed when this body runs, although it is declared further
    // down.
    SimRunTest() { simtest::putTree(simtest::fixtureTree(), files); }

    // The configuration holds a pointer to the fixture's files, so it must not outlive the test.
    // With the default empty bot, touches come only from the swipes or events a test adds.
    sim::RunConfig config(int stage, const std::string& bot = "", long seed = 1) {
        sim::RunConfig c;
        c.files = &files;
        c.stageId = stage;
        c.bot = bot;
        c.seed = seed;
        return c;
    }

    engine::MemoryFiles files;
};

TEST_F(SimRunTest, TheSameInputsGiveTheSameOutcomeAndHash) {
    // Both runs get a configuration of their own, so they share nothing but the files.
    const sim::RunResult a = sim::runGame(config(simtest::kWinnableStage, "random", 11));
    const sim::RunResult b = sim::runGame(config(simtest::kWinnableStage, "random", 11));
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_EQ(a.outcome, b.outcome);
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.log.events, b.log.events);
    // Another seed gives another game.
    const sim::RunResult c = sim::runGame(config(simtest::kWinnableStage, "random", 12));
    EXPECT_NE(a.hash, c.hash);
}

TEST_F(SimRunTest, ARecordedRunReplaysToItsHashAndAChangedLogDoesNot) {
    const sim::RunResult played = sim::runGame(config(simtest::kWinnableStage, "random", 5));
    ASSERT_TRUE(played.ok) << played.error;
    // A swipe is five events, so this asks for at least two swipes: one to remove below and one
    // left to play.
    ASSERT_GE(played.log.events.size(), 10u);
    sim::InputLog log;
    std::string error;
    // The log goes through its text form, so the replay also depends on writing and reading losing
    // nothing.
    ASSERT_TRUE(sim::InputLog::parse(played.log.write(), log, error)) << error;
    EXPECT_EQ(log.fact("hash"), played.hash);

    // Only the files are set by hand. The stage, the seed and the events have to come out of the
    // log.
    sim::RunConfig replay;
    replay.files = &files;
    ASSERT_TRUE(sim::configFromLog(log, replay, error)) << error;
    // With a bot as well, new touches would mix with the recorded ones.
    EXPECT_TRUE(replay.bot.empty());
    const sim::RunResult again = sim::runGame(replay);
    EXPECT_EQ(again.outcome, played.outcome);
    EXPECT_EQ(again.hash, played.hash);
    EXPECT_EQ(again.frames, played.frames);
    EXPECT_EQ(again.log.events, played.log.events);

    // Without its first swipe the log plays another game.
    replay.events.erase(replay.events.begin(), replay.events.begin() + 5);
    // The five events removed are one whole swipe, a down, three moves and an up, so the log stays
    // well formed and only the play differs.
    const sim::RunResult changed = sim::runGame(replay);
    EXPECT_NE(changed.hash, played.hash);
}

TEST_F(SimRunTest, TheGreedyBotWinsTheSmallStageAndLosesTheImpossibleOne) {
    const sim::RunResult won = sim::runGame(config(simtest::kWinnableStage, "greedy"));
    ASSERT_TRUE(won.ok) << won.error;
    EXPECT_EQ(won.outcome, "won");
    // The states are listed in the order the game entered them. The won and the lost run share 1,
    // 10, 8, 2 and part after that: 3, 5, 6, 7 when won, 4 when lost.
    EXPECT_EQ(won.states, (std::vector<int>{1, 10, 8, 2, 3, 5, 6, 7}));
    ASSERT_EQ(won.missions.size(), 1u);
    // Equality, not "at least": the count does not run past its target.
    EXPECT_EQ(won.missions[0].count, won.missions[0].target);
    // Every swipe the bot made was a legal swap that the game carried out.
    EXPECT_EQ(won.movesUsed, won.swipesMade);
    EXPECT_LE(won.movesUsed, won.movesMax);

    const sim::RunResult lost = sim::runGame(config(simtest::kImpossibleStage, "greedy"));
    ASSERT_TRUE(lost.ok) << lost.error;
    EXPECT_EQ(lost.outcome, "lost");
    EXPECT_EQ(lost.states, (std::vector<int>{1, 10, 8, 2, 4}));
    // The stage is lost after a single swap, with the mission still short of its target.
    EXPECT_EQ(lost.movesUsed, 1);
    EXPECT_LT(lost.missions[0].count, lost.missions[0].target);
}

TEST_F(SimRunTest, SwipesByCellAreMadeWhenTheBoardIsStill) {
    const sim::RunResult greedy = sim::runGame(config(simtest::kWinnableStage, "greedy"));
    ASSERT_TRUE(greedy.ok);
    // The greedy bot's first swipe, given by cell: the same touches, frame for frame.
    sim::RunConfig c = config(simtest::kWinnableStage);
    // Events 0 and 4 are the down and the up of the first swipe, which between them give its cell
    // and direction.
    const sim::TouchEvent& down = greedy.log.events.front();
    const sim::TouchEvent& up = greedy.log.events[4];
    // The same numbering as in swipeEvents: 2 lowers x, 3 raises it, 0 raises y and 1 lowers it.
    const int dir = up.x < down.x ? 2 : up.x > down.x ? 3 : up.y > down.y ? 0 : 1;
    // Turns the touch point back into a cell of 66 by 66, with integer division dropping the place
    // inside the cell. An x of 24 to 89 gives column 1, and 90 gives (90 + 42) / 66 = 2. A y of
    // 170 to 235 gives row 0.
    const int col = (down.x + 42) / 66;
    const int row = (down.y - 170) / 66;
    // The row comes before the column here, the reverse of x before y.
    c.swipes.push_back({row, col, dir, 0});
    // Nothing else is swiped, so the run is cut off 200 frames after the touch, well past the
    // three frames the swipe takes. A run stopped this way still counts as ok.
    c.maxFrames = down.frame + 200;
    const sim::RunResult one = sim::runGame(c);
    ASSERT_TRUE(one.ok) << one.error;
    ASSERT_GE(one.log.events.size(), 5u);
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(one.log.events[k], greedy.log.events[k]);
    EXPECT_EQ(one.movesUsed, 1);
}

TEST_F(SimRunTest, AStageFileIsPlayedDirectly) {
    TempDir dir;
    const std::string path = dir.file("impossible.ocg");
    const auto bytes = simtest::stageBytes(simtest::treeStage(simtest::kImpossibleStage));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the runner opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // The stage file decides what is played, whatever the id says. The target of 999 checked below
    // is that of the impossible stage in the file.
    sim::RunConfig c = config(99, "greedy");
    c.stageFile = path;
    const sim::RunResult r = sim::runGame(c);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.outcome, "lost");
    EXPECT_EQ(r.missions.at(0).target, 999);

    // A named file that is missing fails the run; the id is not used in its place.
    c.stageFile = dir.file("missing.ocg");
    EXPECT_FALSE(sim::runGame(c).ok);
    // Without a stage file the id must be in the stage table, and the error says so when it is
    // not.
    sim::RunConfig unknown = config(77, "greedy");
    const sim::RunResult none = sim::runGame(unknown);
    EXPECT_FALSE(none.ok);
    EXPECT_NE(none.error.find("not in the stage table"), std::string::npos);
}

TEST_F(SimRunTest, DumpsDescribeEveryPieceAndEventAtTheirFrames) {
    sim::RunConfig c = config(simtest::kWinnableStage, "greedy");
    // Each dump comes back as a pair of its frame and its JSON text.
    c.dumpAt = {30, 200};
    const sim::RunResult r = sim::runGame(c);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.dumps.size(), 2u);
    EXPECT_EQ(r.dumps[0].first, 30);
    const std::string& dump = r.dumps[0].second;
    // Searching backwards from position 0 can match only at the start, so this checks how the text
    // begins.
    EXPECT_EQ(dump.rfind("{\"frame\":30,\"state\":10,", 0), 0u) << dump.substr(0, 80);
    size_t pieces = 0;
    // Counts the pieces by their kind field, moving one character on after each match so that the
    // same one is not found twice.
    for (size_t at = dump.find("\"kind\":\"jar\""); at != std::string::npos;
         at = dump.find("\"kind\":\"jar\"", at + 1))
        ++pieces;
    EXPECT_EQ(pieces, 25u);
    // At frame 30 nothing has been swapped or collected yet, so both counters still stand at 0,
    // beside their limits of 15 and 40.
    for (const char* field : {"\"row\":", "\"col\":", "\"x\":", "\"action\":", "\"buffs\":[",
                              "\"name\":\"swap\",\"used\":0,\"max\":15",
                              "\"name\":\"mission_red\",\"count\":0,\"target\":40"})
        EXPECT_NE(dump.find(field), std::string::npos) << field;
}

}  // namespace
