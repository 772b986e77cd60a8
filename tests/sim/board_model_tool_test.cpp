// The lookahead bot's board model against the game, on the boards real games produce: stages
// of this build's asset tree (holes, portals, ice, locks, grass, timber, cherries, time bombs)
// played by the random bot, compared whenever the board waits for a move. The model must find
// exactly the game's legal swaps, the same combinations, and for every swap the same match
// list of each piece, cell for cell and in the game's order. Then the lookahead bot itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "board/GameControl.h"
#include "board/ObjControl.h"
#include "engine/Files.h"
#include "game/Game.h"
#include "pieces/objects/GameObjBase.h"
#include "sim/BoardModel.h"
#include "sim/Bots.h"
#include "sim/SimRun.h"
#include "testkit/FixtureTree.h"

#ifndef ORCHARD_ASSET_DIR
#error "ORCHARD_ASSET_DIR (the build's asset tree) must be defined"
#endif

namespace {

constexpr int kDirRow[4] = {1, -1, 0, 0};
constexpr int kDirCol[4] = {0, 0, -1, 1};

// The cells of a game match list, as the model numbers them: where each piece stands once the
// two have swapped (`mover` in its partner's cell, the partner in the mover's).
std::vector<int> cellsOf(const std::vector<GameObjBase*>& items, int cols, GameObjBase* mover,
                         GameObjBase* partner) {
    std::vector<int> out;
    for (GameObjBase* p : items) {
        const GameObjBase* at = p == mover ? partner : p == partner ? mover : p;
        out.push_back(at->getRow() * cols + at->getCol());
    }
    return out;
}

// Cells as (row,col:kind/colour) for messages.
std::string cells(const std::vector<int>& list, const sim::BoardModel& m) {
    std::string out;
    for (int index : list) {
        const int r = index / m.cols();
        const int c = index % m.cols();
        GameObjBase* p = ObjControl::getGameObj(r, c);
        out += "(" + std::to_string(r) + "," + std::to_string(c) + ":" +
               std::to_string(static_cast<int>(m.at(r, c).kind)) + "/" +
               std::to_string(m.at(r, c).color) + " game " +
               (p != nullptr ? std::to_string(p->getType()) + "/" + std::to_string(p->getColor()) +
                                   (p->isDead() ? " dead" : "")
                             : std::string("none")) +
               ")";
    }
    return out;
}

struct Comparison {
    int boards = 0;
    int moves = 0;
    std::vector<std::string> problems;
};

void compareNow(Comparison& cmp) {
    const sim::BoardModel model = sim::BoardModel::fromGame();
    std::set<std::tuple<int, int, int>> gameMoves;
    for (const sim::Move& m : sim::legalMoves()) {
        gameMoves.insert({m.row, m.col, m.dir});
        // The value the bots choose by is the swap's own value.
        GameObjBase* a = ObjControl::getGameObj(m.row, m.col);
        GameObjBase* b = ObjControl::getGameObj(m.row + kDirRow[m.dir], m.col + kDirCol[m.dir]);
        if (m.value != sim::moveValue(a, b, GameObjBase::checkBombComboSkill(a, b))) {
            cmp.problems.push_back("board " + std::to_string(cmp.boards + 1) + ", swap (" +
                                   std::to_string(m.row) + "," + std::to_string(m.col) + ") dir " +
                                   std::to_string(m.dir) + ": legal swap valued " +
                                   std::to_string(m.value) + ", not its move value");
        }
    }
    std::set<std::tuple<int, int, int>> modelMoves;
    for (const sim::ModelMove& m : model.legalMoves()) modelMoves.insert({m.row, m.col, m.dir});
    ++cmp.boards;
    if (gameMoves != modelMoves) {
        std::ostringstream s;
        s << "board " << cmp.boards << ": the game has " << gameMoves.size()
          << " legal swaps, the model " << modelMoves.size();
        cmp.problems.push_back(s.str());
    }
    for (GameObjBase* a : ObjControl::getGameList()) {
        for (int dir = 0; dir < 4; ++dir) {
            const int r2 = a->getRow() + kDirRow[dir];
            const int c2 = a->getCol() + kDirCol[dir];
            GameObjBase* b = ObjControl::getGameObj(r2, c2);
            if (!GameObjBase::checkTwoObj(a, b))
                continue;
            ++cmp.moves;
            const int r1 = a->getRow();
            const int c1 = a->getCol();
            std::ostringstream where;
            where << "board " << cmp.boards << ", swap (" << r1 << "," << c1 << ") dir " << dir;
            if (GameObjBase::checkBombComboSkill(a, b) != model.combines(r1, c1, dir))
                cmp.problems.push_back(where.str() + ": combination differs");
            GameControl first;
            first.swapAndSearch(a, b);
            GameControl second;
            second.swapAndSearch(b, a);
            const std::vector<int> gameFirst = cellsOf(first.items, model.cols(), a, b);
            const std::vector<int> modelFirst = model.lineCells(r1, c1, r2, c2);
            if (gameFirst != modelFirst)
                cmp.problems.push_back(where.str() + ": the touched piece's list differs: game " +
                                       cells(gameFirst, model) + ", model " +
                                       cells(modelFirst, model));
            const std::vector<int> gameSecond = cellsOf(second.items, model.cols(), b, a);
            const std::vector<int> modelSecond = model.lineCells(r2, c2, r1, c1);
            if (gameSecond != modelSecond)
                cmp.problems.push_back(where.str() + ": the other piece's list differs: game " +
                                       cells(gameSecond, model) + ", model " +
                                       cells(modelSecond, model));
        }
    }
}

}  // namespace

TEST(BoardModel, FindsTheGamesSwapsAndMatchListsOnTheBoardsOfRealGames) {
    Comparison cmp;
    // Stages with every kind of piece, hole, portal and obstacle the content uses: ice,
    // timber, grass, cherries and their doors, locks and stones, portals over holes, black
    // sprites, time bombs, and the sixth colour.
    for (int stage : {109, 127, 203, 300, 320, 409, 522, 622}) {
        for (long seed : {1}) {
            sim::RunConfig config;
            config.assetRoot = ORCHARD_ASSET_DIR;
            config.stageId = stage;
            config.seed = seed;
            config.bot = "random";
            config.maxFrames = 2400;
            config.observer = [&cmp](long, Game* game) {
                if (game != nullptr && game->getState() == Game::STATE_PLAYING &&
                    game->getStillTime() >= 100 && !Game::checkGameWin() && !Game::checkGameOver())
                    compareNow(cmp);
            };
            const sim::RunResult r = sim::runGame(config);
            ASSERT_TRUE(r.ok) << "stage " << stage << ": " << r.error;
        }
    }
    EXPECT_GT(cmp.boards, 40);
    EXPECT_GT(cmp.moves, 4000);
    for (size_t k = 0; k < std::min<size_t>(cmp.problems.size(), 20); ++k)
        ADD_FAILURE() << cmp.problems[k];
    EXPECT_TRUE(cmp.problems.empty()) << cmp.problems.size() << " differences";
}

// The lookahead bot plays through the touch path: it wins the fixture's small stage, loses the
// impossible one, and every swipe it made was a legal swap that spent a move. (Its advantage
// over the greedy bot is measured by batches, side by side: docs/content.md.)
TEST(LookaheadBot, PlaysLegalSwapsThroughTheTouchPath) {
    engine::MemoryFiles files;
    simtest::putTree(simtest::fixtureTree(), files);
    for (int stage : {simtest::kWinnableStage, simtest::kImpossibleStage}) {
        sim::RunConfig config;
        config.files = &files;
        config.stageId = stage;
        config.bot = "lookahead";
        const sim::RunResult r = sim::runGame(config);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.outcome, stage == simtest::kWinnableStage ? "won" : "lost");
        EXPECT_EQ(r.movesUsed, r.swipesMade);
        EXPECT_GE(r.swipesMade, 1);
    }
}
