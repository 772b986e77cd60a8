// The move hint and the board without moves: the arrow waits for 50 still frames, points from
// the piece to touch toward its partner and is recomputed when its motion ends; a board with
// no move is reshuffled, and one that still has none after three reshuffles is lost.
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "pieces/objects/ObjType.h"
#include "sprite/FSprite.h"

namespace {

TEST(GameHint, TheArrowShowsAfter50StillFramesOnThePieceToTouchPointingToItsPartner) {
    GameFixture f;
    // The only move: the red at (2, 3) down into (1, 3), making three reds in the bottom row.
    f.build({
        "g. g. r.",
        "r. r. b.",
    });
    f.addRedMission(100);
    Game* game = f.start();
    f.untilPlaying();
    FSprite* arrow = game->getArrow();
    ASSERT_NE(arrow, nullptr);
    // Hidden while the board has been still for fewer than 50 frames; shown by the update that
    // starts with exactly 50 still frames behind it.
    int stillAtShow = -1;
    while (arrow->getMotion() == "null") {
        const int before = game->getStillTime();
        f.frame();
        ASSERT_LT(f.frames, 1000);
        if (arrow->getMotion() == "null")
            EXPECT_LT(before, Game::kHintStill);
        else
            stillAtShow = before;
    }
    EXPECT_EQ(stillAtShow, 50 * Game::kStillStep);
    EXPECT_EQ(arrow->getMotion(), "down");
    GameObjBase* touch = f.board.at(2, 3);
    EXPECT_EQ(arrow->getX(), touch->getX() + touch->getMapX());
    EXPECT_EQ(arrow->getY(), touch->getY() + touch->getMapY());
    EXPECT_EQ(game->getNoMovesCount(), 0);

    // The hint is searched again only when the arrow's motion has played: take the move away
    // (the red turns yellow) and the game notices no move is left once the motion ends.
    touch->setColor(COLOR_YELLOW);
    int frames = 0;
    while (game->getState() == Game::STATE_PLAYING && frames < 100) {
        f.frame();
        ++frames;
    }
    EXPECT_EQ(game->getState(), Game::STATE_NO_MOVES);
    EXPECT_GE(frames, simtest::TreeMotions::kArrow - 2);
    EXPECT_LE(frames, simtest::TreeMotions::kArrow + 1);
}

TEST(GameHint, TheDirectionNamesWhereThePartnerLies) {
    struct Case {
        std::vector<std::string> board;
        const char* motion;
    };
    const Case cases[] = {
        // Partner above: the blue at (1, 3) up into (2, 3) makes three blues in row 2.
        {{"b. b. r.", "r. g. b."}, "up"},
        // Partner to the right: the green at (1, 2) right into (1, 3) makes a column of greens;
        // the arrow points right, towards it, as "up" points up.
        {{"y. b. g.", "r. y. g.", "b. g. r."}, "right"},
        // The same board mirrored: the partner lies to the left.
        {{"g. b. y.", "g. y. r.", "r. g. b."}, "left"},
    };
    for (const Case& c : cases) {
        GameFixture f;
        f.build(c.board);
        f.addRedMission(100);
        Game* game = f.start();
        f.untilPlaying();
        f.runUntil([&] { return game->getArrow()->getMotion() != "null"; }, 200);
        EXPECT_EQ(game->getArrow()->getMotion(), c.motion) << f.board.layout();
    }
}

TEST(GameHint, TheClockRunsInTheFrameTheHintFindsNoMove) {
    GameFixture f;
    f.build({
        "r. g.",
        "b. y.",
    });
    f.addRedMission(100);
    TimerEvent* timer = f.addTimer(600000);
    Game* game = f.start();
    int reshuffles = 0;
    for (int k = 0; k < 2000 && game->getState() != Game::STATE_LOST; ++k) {
        const int stateBefore = game->getState();
        const int timeBefore = timer->getCurTime();
        f.frame();
        if (stateBefore == Game::STATE_PLAYING &&
            (game->getState() == Game::STATE_NO_MOVES || game->getState() == Game::STATE_LOST)) {
            ++reshuffles;
            EXPECT_EQ(timer->getCurTime() - timeBefore, TimerEvent::kFrameMillis)
                << "frame " << f.frames << " entering state " << game->getState();
        }
    }
    EXPECT_EQ(reshuffles, 4);
}

TEST(GameHint, ABoardWithoutMovesIsReshuffledThriceAndThenLost) {
    GameFixture f;
    // Four colours on four cells: no arrangement has a move.
    f.build({
        "r. g.",
        "b. y.",
    });
    f.addRedMission(100);
    Game* game = f.start();
    f.runUntil([&] { return game->getState() == Game::STATE_LOST; }, 2000);
    EXPECT_EQ(game->getStateHistory(), (std::vector<int>{1, 10, 8, 2, 9, 2, 9, 2, 9, 2, 4}));
    EXPECT_EQ(game->getNoMovesCount(), 3);
}

}  // namespace
