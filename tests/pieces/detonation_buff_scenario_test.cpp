// Delayed detonations on a board in play: the piece flashes and dies when the delay runs out,
// a fall or a swap gives way to that death, but a piece busy with its birth, its level-up, a
// flight or a failed swap when the delay runs out survives and the detonation is used up;
// a level-up hands a pending detonation on with its delay counted afresh.
#include <gtest/gtest.h>

#include <string>

#include "board/ObjControl.h"
#include "fixtures/ObstacleFixtures.h"
#include "fixtures/SpriteFixtures.h"
#include "pieces/actions/ActionData.h"
#include "pieces/buffs/Buff.h"
#include "pieces/buffs/TimeBombBuff.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "rules/SensorBase.h"
#include "sprite/FSprite.h"

namespace {

void detonateNow(GameObjBase* piece, int delay = 0) {
    piece->addBuff(new TimeBombBuff(piece, 0, delay));
}

bool hasLiveDetonation(GameObjBase* piece) {
    Buff* buff = piece->getBuff(BUFF_TIME_BOMB);
    return buff != nullptr && !buff->isDead();
}

bool diedOnce(ObstacleBoard& board, int id) {
    for (int dead : board.fixture.sensors().deadIds()) {
        if (dead == id)
            return true;
    }
    return false;
}

}  // namespace

TEST(DetonationScenario, AStandingPieceFlashesAndDiesWhenTheDelayRunsOut) {
    ObstacleBoard board;
    board.build({
        "r. g. b.",
        "g. b. r.",
    });
    board.fixture.settle();
    GameObjBase* now = board.at(2, 1);
    GameObjBase* later = board.at(1, 1);
    detonateNow(now, 0);
    detonateNow(later, 100);
    const int64_t start = board.fixture.nowMillis();

    board.fixture.frame();
    EXPECT_EQ(now->getActionType(), ACTION_DEAD) << "a delay of 0 fires in the first frame";
    EXPECT_EQ(later->getActionType(), ACTION_TOUCH);
    while (later->getActionType() != ACTION_DEAD) {
        ASSERT_LT(board.fixture.nowMillis() - start, 100) << "the delay ran out without effect";
        board.fixture.frame();
        if (later->getActionType() != ACTION_DEAD) {
            EXPECT_EQ(later->getActionType(), ACTION_TOUCH) << "keeps flashing";
        }
    }
    EXPECT_GE(board.fixture.nowMillis() - start, 100);
    // No score: the removal's own score sensor carries 0 and 0.
    board.fixture.settle();
    EXPECT_EQ(board.fixture.sensors().totalScore(), 0);
}

// A falling piece's fall gives way to the death when the delay runs out.
TEST(DetonationScenario, AFallingPieceStillDies) {
    ObstacleBoard board;
    board.build({
        "r. g.",
        ".. b.",
    });
    GameObjBase* falling = board.at(2, 1);
    ASSERT_EQ(falling->getActionType(), ACTION_DROP);
    detonateNow(falling);
    board.fixture.frame();
    EXPECT_EQ(falling->getActionType(), ACTION_DEAD);
    board.fixture.settle();
    EXPECT_EQ(board.fixture.sensors().deaths(OBJ_JAR, COLOR_RED), 1);
}

// A special piece whose birth lasts six frames: a detonation with delay 0 given at its
// birth (as a level-up copies one) runs out while the birth plays.
TEST(DetonationScenario, IsUsedUpWithoutEffectDuringABirth) {
    ObstacleBoard board;
    SpriteFixtures::putObjSprite(
        board.files(), 1020,
        SpriteFixtures::motionSprite({{"stand", 1}, {"touch", 2}, {"dead", 3}, {"birth", 6}}));
    board.build({
        "g. r- b.",
        "b. y. g.",
    });
    GameObjBase* bomb = board.at(2, 2);
    ASSERT_EQ(bomb->getActionType(), ACTION_BIRTH);
    detonateNow(bomb);
    board.fixture.frame();
    EXPECT_EQ(bomb->getActionType(), ACTION_BIRTH);
    EXPECT_FALSE(hasLiveDetonation(bomb));
    const int id = bomb->getID();
    board.fixture.settle();
    ASSERT_TRUE(isLive(bomb));
    EXPECT_EQ(board.at(2, 2), bomb);
    EXPECT_FALSE(diedOnce(board, id));
}

// The delay runs out in the very frame the dead animation ends and the level-up starts: the
// special piece is made, without the detonation, and survives.
TEST(DetonationScenario, IsUsedUpWithoutEffectDuringALevelUp) {
    ObstacleBoard board;
    board.build({
        "r. g. b.",
        "g. b. r.",
    });
    board.fixture.settle();
    GameObjBase* jar = board.at(1, 2);
    jar->getHurt(0, MAGIC_ROW_BOMB);
    while (!jar->getSprite()->isOver()) board.fixture.frame();
    detonateNow(jar);
    board.fixture.frame();
    ASSERT_EQ(jar->getActionType(), ACTION_LEVEL_UP);
    EXPECT_FALSE(hasLiveDetonation(jar));

    board.fixture.frame();
    // Built in this frame: the grid shows it from the next one.
    GameObjBase* bomb = nullptr;
    for (GameObjBase* piece : ObjControl::getGameList()) {
        if (piece->getType() == OBJ_ROW_BOMB)
            bomb = piece;
    }
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->getRow(), 1);
    EXPECT_EQ(bomb->getCol(), 2);
    EXPECT_FALSE(bomb->isHaveBuff(BUFF_TIME_BOMB));
    const int id = bomb->getID();
    board.fixture.settle();
    EXPECT_TRUE(isLive(bomb));
    EXPECT_FALSE(diedOnce(board, id));
}

TEST(DetonationScenario, IsUsedUpWithoutEffectDuringAFlight) {
    ObstacleBoard board;
    board.build({
        "y. p. ..",
        "g. b. r.",
        "r. y. b.",
    });
    board.fixture.settle();
    GameObjBase* flyer = board.at(1, 1);
    ACTION_DATA fly;
    fly.targetRow = 3;
    fly.targetCol = 3;
    flyer->changeAction(&flyer->flyMsg, fly);
    ASSERT_EQ(flyer->getActionType(), ACTION_FLY);
    detonateNow(flyer);
    board.fixture.frame();
    EXPECT_EQ(flyer->getActionType(), ACTION_FLY);
    EXPECT_FALSE(hasLiveDetonation(flyer));
    const int id = flyer->getID();
    board.fixture.settle();
    EXPECT_EQ(board.at(3, 3), flyer);
    EXPECT_FALSE(diedOnce(board, id));
}

// Swapping (1, 1) and (1, 2) makes no line: both go to the other cell and come back.
TEST(DetonationScenario, IsUsedUpWithoutEffectDuringAFailedSwap) {
    ObstacleBoard board;
    board.build({
        "r. g. b.",
        "g. b. r.",
    });
    board.fixture.settle();
    const std::string before = board.layout();
    GameObjBase* left = board.at(1, 1);
    GameObjBase* right = board.at(1, 2);
    board.fixture.swipe(1, 1, DIR_RIGHT);
    ASSERT_EQ(left->getActionType(), ACTION_ROLL);
    ASSERT_EQ(right->getActionType(), ACTION_ROLL);
    detonateNow(left);
    detonateNow(right);
    board.fixture.frame();
    EXPECT_FALSE(hasLiveDetonation(left));
    EXPECT_FALSE(hasLiveDetonation(right));
    board.fixture.settle();
    EXPECT_EQ(board.layout(), before);
    EXPECT_EQ(board.fixture.sensors().count(SENSOR_DEAD), 0);
}

// A plain piece with a pending detonation that becomes a special piece hands it on with the
// same delay, counted from the level-up: the special piece fires that long after it was made.
TEST(DetonationScenario, ALevelUpHandsOnThePendingDelayCountedAfresh) {
    ObstacleBoard board;
    board.build({
        "r. g. b.",
        "g. b. r.",
    });
    board.fixture.settle();
    GameObjBase* jar = board.at(1, 2);
    detonateNow(jar, 300);
    const int64_t given = board.fixture.nowMillis();
    board.fixture.frames(6);
    ACTION_DATA levelUp;
    levelUp.magicType = MAGIC_BOMB;
    jar->changeAction(&jar->levelUpMsg, levelUp);
    board.fixture.frame();
    const int64_t made = board.fixture.nowMillis();
    ASSERT_TRUE(jar->isDead());
    GameObjBase* bomb = nullptr;
    for (GameObjBase* piece : ObjControl::getGameList()) {
        if (piece->getType() == OBJ_BOMB)
            bomb = piece;
    }
    ASSERT_NE(bomb, nullptr);
    auto* copy = static_cast<TimeBombBuff*>(bomb->getBuff(BUFF_TIME_BOMB));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTime(), 300);
    EXPECT_EQ(copy->getStartTime(), made);

    while (bomb->getActionType() != ACTION_DEAD) {
        ASSERT_LT(board.fixture.nowMillis() - made, 400);
        board.fixture.frame();
    }
    EXPECT_GE(board.fixture.nowMillis() - made, 300);
    EXPECT_GT(board.fixture.nowMillis() - given, 300 + 6 * 33);
}
