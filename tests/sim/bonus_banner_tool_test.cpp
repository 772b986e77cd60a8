// A won stage whose bonus time ends before its banner has finished (one swap left) still
// reaches its result: the banner plays to its end after the bonus time, instead of staying
// half-played and keeping the board from ever counting as still.
#include <gtest/gtest.h>

#include "sim/SimRun.h"

namespace {

TEST(BonusBanner, AWinWithOneSwapLeftReachesTheResult) {
    sim::RunConfig config;
    config.assetRoot = ORCHARD_ASSET_DIR;
    config.stageId = 105;  // the greedy bot wins it with seed 15 using 14 of its 15 swaps
    config.seed = 15;
    config.bot = "greedy";
    const sim::RunResult r = sim::runGame(config);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.movesUsed + 1, r.movesMax) << "the run no longer ends with one swap left";
    EXPECT_EQ(r.outcome, "won");
    EXPECT_EQ(r.states, (std::vector<int>{1, 10, 8, 2, 3, 5, 6, 7}));
}

}  // namespace
