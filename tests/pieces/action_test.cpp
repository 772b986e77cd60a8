// The action framework on real pieces: which running action a request may replace, requests
// for actions a piece does not carry, motions that keep playing, and the touch and swipe
// rules of a piece.
#include <gtest/gtest.h>

#include "fixtures/BoardFixtures.h"
#include "pieces/actions/ActionData.h"
#include "pieces/buffs/TimeBombBuff.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "sprite/FSprite.h"

namespace {

// Each row starts one action on a fresh board, sends a second request with no frame in between,
// and reads the type that remains. Because no time passes, a running action cannot have ended by
// itself before the second request arrives.
TEST(ActionRequests, WhatARunningActionLetsReplaceIt) {
    struct Case {
        const char* what;
        std::string token;
        // Pointers to members let one table name the messages before any piece exists; the loop
        // binds them to that row's piece, so each request passes the address of the piece's own
        // message.
        ActionMessage GameObjBase::*running;
        ActionMessage GameObjBase::*request;
        int expected;  // the action type afterwards
    };
    const std::vector<Case> cases = {
        {"dead replaces a swap", "r.", &GameObjBase::swapMsg, &GameObjBase::deadMsg, ACTION_DEAD},
        {"dead replaces a fall", "r.", &GameObjBase::dropMsg, &GameObjBase::deadMsg, ACTION_DEAD},
        {"touch does not replace a fall", "r.", &GameObjBase::dropMsg, &GameObjBase::touchMsg,
         ACTION_DROP},
        {"dead is lost during a failed swap", "r.", &GameObjBase::rollMsg, &GameObjBase::deadMsg,
         ACTION_ROLL},
        {"dead is lost during a fly", "r.", &GameObjBase::flyMsg, &GameObjBase::deadMsg,
         ACTION_FLY},
        {"dead is lost during a birth", "r*", &GameObjBase::birthMsg, &GameObjBase::deadMsg,
         ACTION_BIRTH},
        {"touch replaces a bounce", "r.", &GameObjBase::bounceMsg, &GameObjBase::touchMsg,
         ACTION_TOUCH},
        {"a special piece has no level-up", "r*", &GameObjBase::standMsg, &GameObjBase::levelUpMsg,
         ACTION_STAND},
        {"nothing carries a slide", "r.", &GameObjBase::standMsg, &GameObjBase::slideMsg,
         ACTION_STAND},
        {"nothing replaces a removal", "r.", &GameObjBase::deadMsg, &GameObjBase::standMsg,
         ACTION_DEAD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardFixture board;
        // The row's token fills the left cell of the upper line. Rows count from the bottom, so
        // that piece is at (2, 1), resting on the blue one.
        board.build({c.token + " b.", "b. g."});
        board.settle();
        GameObjBase* piece = board.at(2, 1);
        ACTION_DATA data;
        // One set of data serves every running action: the target cell is the piece's own, while
        // the target point lies 66 units above it.
        data.targetRow = 2;
        data.targetCol = 1;
        data.targetX = piece->getX();
        data.targetY = piece->getY() + 66;
        data.dir = DIR_UP;
        piece->changeAction(&(piece->*c.running), data);
        piece->changeAction(&(piece->*c.request));
        // Where dead is lost, the expected type is that of the running action, so those rows also
        // show that the first request took effect.
        EXPECT_EQ(piece->getActionType(), c.expected);
    }
}

TEST(ActionRequests, ASecondTouchKeepsTheTouchMotionPlaying) {
    BoardFixture board;
    board.build({"r. g."});
    board.settle();
    GameObjBase* piece = board.at(1, 1);
    board.touchDown(board.screenX(1), board.screenY(1));
    ASSERT_EQ(piece->getActionType(), ACTION_TOUCH);
    board.frame();
    // The index must have left 0 here, otherwise a motion restarted by the second touch would look
    // the same as one that kept playing.
    const int shown = piece->getSprite()->getFrameIndex();
    EXPECT_GT(shown, 0);
    board.touchDown(board.screenX(1), board.screenY(1));
    EXPECT_EQ(piece->getSprite()->getFrameIndex(), shown);
    EXPECT_EQ(piece->getSprite()->getMotion(), "touch");
    // No release is sent: the touch motion gives way to standing by itself.
    board.settle();
    EXPECT_EQ(piece->getSprite()->getMotion(), "stand");
}

// Swipe speeds: 80 units per second along one axis, more than along the other, swaps.
TEST(SwipeRules, SpeedThresholdAndDominantAxis) {
    struct Case {
        int vx, vy;
        bool up, down, left, right;
    };
    // The rows sit on the edges of the rule: 80 passes and 79 does not, 80 against 79 is enough to
    // dominate, and equal sizes such as 90 and 90 or -100 and 100 give no direction at all.
    for (const Case& c :
         {Case{0, 80, true, false, false, false}, Case{0, 79, false, false, false, false},
          Case{0, -80, false, true, false, false}, Case{-80, 0, false, false, true, false},
          Case{80, 79, false, false, false, true}, Case{90, 90, false, false, false, false},
          Case{-100, 100, false, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.vx << "," << c.vy);
        // All four directions are checked for every speed, so a swipe that also counted for a
        // second direction would fail.
        EXPECT_EQ(GameObjBase::checkUpObj(c.vx, c.vy), c.up);
        EXPECT_EQ(GameObjBase::checkDownObj(c.vx, c.vy), c.down);
        EXPECT_EQ(GameObjBase::checkLeftObj(c.vx, c.vy), c.left);
        EXPECT_EQ(GameObjBase::checkRightObj(c.vx, c.vy), c.right);
    }
}

TEST(SwipeRules, WhichPairsCombine) {
    BoardFixture board;
    board.build({"r. @@ r* r- r| g."});
    GameObjBase* jar = board.at(1, 1);
    GameObjBase* colourful = board.at(1, 2);
    GameObjBase* bomb = board.at(1, 3);
    GameObjBase* row = board.at(1, 4);
    GameObjBase* col = board.at(1, 5);
    // A plain piece combines only with the colourful one, in either order, while the special pairs
    // tried here combine with each other.
    EXPECT_TRUE(GameObjBase::checkBombComboSkill(jar, colourful));
    EXPECT_TRUE(GameObjBase::checkBombComboSkill(colourful, jar));
    EXPECT_FALSE(GameObjBase::checkBombComboSkill(jar, bomb));
    EXPECT_FALSE(GameObjBase::checkBombComboSkill(row, jar));
    EXPECT_TRUE(GameObjBase::checkBombComboSkill(bomb, row));
    EXPECT_TRUE(GameObjBase::checkBombComboSkill(col, colourful));
    // A missing second piece, as when there is no neighbour, must give false.
    EXPECT_FALSE(GameObjBase::checkBombComboSkill(jar, nullptr));
}

// A delayed detonation on a busy piece: the flash request is refused, the dead request still
// replaces a fall; during a failed swap the detonation is used up and the piece survives.
TEST(DelayedDetonation, BusyPiecesKeepTheirActionUntilTheDeadRequest) {
    for (bool rolling : {false, true}) {
        SCOPED_TRACE(rolling ? "failed swap" : "fall");
        BoardFixture board;
        board.build({"g. ..", "b. g."});
        board.settle();
        GameObjBase* piece = board.at(2, 1);
        ACTION_DATA data;
        data.dropMode = DROP_STRAIGHT;
        data.targetX = piece->getX() + 66;
        data.targetY = piece->getY();
        data.dir = DIR_RIGHT;
        // The action has to be running before the buff is added, so that the detonation meets a
        // busy piece in the single frame that follows.
        piece->changeAction(rolling ? &piece->rollMsg : &piece->dropMsg, data);
        piece->addBuff(new TimeBombBuff(piece, 0, 0));
        board.frame();
        EXPECT_EQ(piece->getActionType(), rolling ? ACTION_ROLL : ACTION_DEAD);
        // A buff may still be listed if it is already marked dead; only a live one fails. The
        // first test also keeps getBuff from being used when the buff has gone.
        EXPECT_FALSE(piece->isHaveBuff(BUFF_TIME_BOMB) &&
                     !piece->getBuff(BUFF_TIME_BOMB)->isDead());
    }
}

}  // namespace
