// The game screen's states driven through the real touch path: the sequence of a won and of a
// lost stage, the wait for a still board before the outcome is decided, the swap shop hook,
// and touches ignored once the stage is decided.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/GameFixture.h"
#include "game/GameTips.h"
#include "pieces/objects/ObjType.h"
#include "rules/SensorBase.h"

namespace {

// The bottom row's red at column 4 swiped left makes a line of three reds; nothing else does.
const std::vector<std::string> kOneLine = {
    "g. b. y. p.",
    "b. g. p. y.",
    "r. r. b. r.",
};

std::vector<int> distinct(const std::vector<int>& states) {
    std::vector<int> out;
    for (int s : states) {
        if (out.empty() || out.back() != s)
            out.push_back(s);
    }
    return out;
}

TEST(GameStates, AWonStageRunsFromTheTipsThroughBonusTimeAndFiringToTheResult) {
    GameFixture f;
    f.build(kOneLine);
    f.addSwaps(5);
    f.addRedMission(3);
    Game* game = f.start();
    EXPECT_EQ(game->getState(), Game::STATE_START);
    f.frame();
    // The tips panel is on top and the game waits under it.
    ASSERT_EQ(Scene::size(), 2);
    EXPECT_NE(Scene::getLayer(), game);
    EXPECT_EQ(game->getState(), Game::STATE_TUTORIAL);
    f.untilPlaying();
    f.swipe(1, 4, DIR_LEFT);
    f.runUntil([&] { return game->getState() == Game::STATE_RESULT; });
    EXPECT_EQ(game->getStateHistory(), (std::vector<int>{1, 10, 8, 2, 3, 5, 6, 7}));
    EXPECT_EQ(distinct(f.states), (std::vector<int>{10, 8, 2, 3, 5, 6, 7}));
    auto sounds = f.board.sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "stage_success.mp3"), sounds.end());
    // The bonus time used up every swap left and the firing left no special piece.
    auto* swaps = static_cast<SwapEvent*>(EventControl::getEvent(EVENT_SWAP));
    EXPECT_EQ(swaps->getCurSwap(), swaps->getMaxSwap());
    for (int type : {OBJ_BOMB, OBJ_ROW_BOMB, OBJ_COL_BOMB, OBJ_COLORFUL})
        EXPECT_EQ(f.board.piecesOfType(type), 0) << type;
}

TEST(GameStates, AStageWhoseSwapsRunOutIsLostOnceTheBoardIsStill) {
    GameFixture f;
    f.build(kOneLine);
    f.addSwaps(1);
    f.addRedMission(100);
    Game* game = f.start();
    f.untilPlaying();
    f.swipe(1, 4, DIR_LEFT);
    f.runUntil([&] { return game->getState() == Game::STATE_LOST; });
    EXPECT_EQ(game->getStateHistory(), (std::vector<int>{1, 10, 8, 2, 4}));
    EXPECT_TRUE(f.allStanding());
    auto sounds = f.board.sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "stage_lost.mp3"), sounds.end());
}

TEST(GameStates, WithASwapShopTheLostStageOffersItAndWaits) {
    GameFixture f;
    int offered = 0;
    struct Shop : LayerBase {
        void draw() override {}
        void updata(int) override {}
        void touchDown(int, int) override {}
        void touchUp(int, int) override {}
        void touchMove(int, int) override {}
    };
    gamePanels().createBuySwap = [&] {
        ++offered;
        return new Shop();
    };
    f.build(kOneLine);
    f.addSwaps(1);
    f.addRedMission(100);
    Game* game = f.start();
    f.untilPlaying();
    f.swipe(1, 4, DIR_LEFT);
    f.runUntil([&] { return Scene::getLayer() != game; }, 600);
    for (int k = 0; k < 30; ++k) f.frame();
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(game->getState(), Game::STATE_PLAYING);
}

TEST(GameStates, TheOutcomeWaitsForTheBoardToBeStillForMoreThan200Units) {
    GameFixture f;
    f.build(kOneLine);
    f.addSwaps(5);
    f.addRedMission(3);
    Game* game = f.start();
    f.untilPlaying();
    f.swipe(1, 4, DIR_LEFT);
    struct Seen {
        int state;
        int still;
        bool won;
    };
    std::vector<Seen> seen;
    f.runUntil([&] {
        seen.push_back({game->getState(), game->getStillTime(), Game::checkGameWin()});
        return game->getState() == Game::STATE_WIN;
    });
    ASSERT_GE(seen.size(), 2u);
    // Decided on the frame after one that ended still for more than four frames...
    EXPECT_GT(seen[seen.size() - 2].still, Game::kDecideStill);
    EXPECT_EQ(seen[seen.size() - 2].still % Game::kStillStep, 0);
    // ...although the missions were complete well before, while the board still moved.
    const auto firstWon =
        std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.won; });
    ASSERT_NE(firstWon, seen.end());
    EXPECT_LE(firstWon->still, Game::kDecideStill);
    EXPECT_GT(seen.end() - firstWon, 5);
    for (auto it = firstWon; it + 1 != seen.end(); ++it) {
        EXPECT_EQ(it->state, Game::STATE_PLAYING);
        EXPECT_TRUE(it->still <= Game::kDecideStill || it + 2 == seen.end());
    }
}

TEST(GameStates, TouchesDuringTheWinBannerMoveNothing) {
    GameFixture f;
    f.build({
        "g. b. y. p.",
        "b. g. p. y.",
        "y. r. g. r.",
    });
    f.addSwaps(5);
    MissionRedEvent* mission = f.addRedMission(1);
    Game* game = f.start();
    f.untilPlaying();
    // A tap (no move) makes a piece the touch target; then the stage is won.
    f.touchDown(f.board.screenX(3), f.board.screenY(1));
    f.touchUp(f.board.screenX(3), f.board.screenY(1));
    f.runUntil([&] { return f.allStanding(); });
    mission->incScore(1);
    f.runUntil([&] { return game->getState() == Game::STATE_WIN; });
    const std::string before = f.board.layout();
    const int swapsBefore = f.board.sensors().count(SENSOR_SWAP);
    // A swipe of the green onto the red beside it, during the banner.
    f.swipe(1, 3, DIR_RIGHT);
    for (int k = 0; k < 3; ++k) {
        f.frame();
        EXPECT_TRUE(f.allStanding());
    }
    EXPECT_EQ(f.board.layout(), before);
    EXPECT_EQ(f.board.sensors().count(SENSOR_SWAP), swapsBefore);
    EXPECT_EQ(ObjControl::getTargetID(), 0);
}

TEST(GameStates, TouchesWhileTheTipsAreShownReachNoPiece) {
    GameFixture f;
    f.build(kOneLine);
    f.addSwaps(5);
    f.addRedMission(3);
    Game* game = f.start();
    f.frame();
    ASSERT_NE(Scene::getLayer(), game);
    const std::string before = f.board.layout();
    f.swipe(1, 4, DIR_LEFT);
    for (int k = 0; k < 10; ++k) f.frame();
    EXPECT_EQ(f.board.layout(), before);
    EXPECT_EQ(f.board.sensors().count(SENSOR_SWAP), 0);
    EXPECT_EQ(game->getState(), Game::STATE_TUTORIAL);
}

}  // namespace
