// Pinned results: a few stages of this build's asset tree, each played with a fixed seed and
// bot, must end exactly as stored below (outcome, frames, score, moves used and the hash of
// the final board). Replays only show that a run repeats itself; this test shows that the
// game's results did not move at all.
//
// When a change alters how the game plays (rules, pieces, random draws, timing, the bots or
// the content of these stages), a failure here is expected: put the new values printed by the
// failure into the table IN THE SAME COMMIT, and say in the commit message why the results
// changed. A change that was not meant to alter play must leave this table alone.
//
// The stages cover a move and a time limit, colour and grass missions, and both
// bots.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "sim/SimRun.h"

#ifndef ORCHARD_ASSET_DIR
#error "ORCHARD_ASSET_DIR (the build's asset tree) must be defined"
#endif

namespace {

struct Pinned {
    int stage;
    const char* bot;
    long seed;
    // The results stored for it.
    const char* outcome;
    long frames;
    int score;
    int movesUsed;
    const char* hash;
};

// clang-format off
const Pinned kPinned[] = {
    // stage bot       seed outcome     frames  score  moves  hash
    {100, "greedy", 1, "won",  2290, 24000,  2, "8aa05c7c990a3ebe"},
    {102, "greedy", 2, "won",  1213,  4590,  0, "3ff18fd934453873"},
    {104, "random", 3, "won",   922,  2840,  9, "d66018fa0f93fe9a"},
    {106, "greedy", 4, "won",  1596,  7180, 21, "8363b11f0249eaad"},
    {109, "greedy", 5, "won",  1244,  8020,  7, "a38b85b6cfccc001"},
    {113, "random", 6, "lost", 1346,  4720, 23, "6f549ad53e139d60"},
};
// clang-format on

std::string rowOf(const Pinned& p, const sim::RunResult& r) {
    std::ostringstream out;
    out << "{" << p.stage << ", \"" << p.bot << "\", " << p.seed << ", \"" << r.outcome << "\", "
        << r.frames << ", " << r.score << ", " << r.movesUsed << ", \"" << r.hash << "\"},";
    return out.str();
}

}  // namespace

TEST(PinnedDeterminism, ContentStagesEndAsStored) {
    std::string table;
    bool allMatch = true;
    for (const Pinned& p : kPinned) {
        sim::RunConfig config;
        config.assetRoot = ORCHARD_ASSET_DIR;
        config.stageId = p.stage;
        config.bot = p.bot;
        config.seed = p.seed;
        const sim::RunResult r = sim::runGame(config);
        ASSERT_TRUE(r.ok) << "stage " << p.stage << ": " << r.error;
        const bool match = r.outcome == p.outcome && r.frames == p.frames && r.score == p.score &&
                           r.movesUsed == p.movesUsed && r.hash == p.hash;
        EXPECT_TRUE(match) << "stage " << p.stage << " with the " << p.bot << " bot, seed "
                           << p.seed << ": stored " << p.outcome << " after " << p.frames
                           << " frames, score " << p.score << ", " << p.movesUsed << " moves, hash "
                           << p.hash << "; played " << r.outcome << " after " << r.frames
                           << " frames, score " << r.score << ", " << r.movesUsed << " moves, hash "
                           << r.hash;
        allMatch = allMatch && match;
        table += "    " + rowOf(p, r) + "\n";
    }
    if (!allMatch)
        std::printf("The results as played (for the table, with the reason in the commit):\n%s",
                    table.c_str());
}
