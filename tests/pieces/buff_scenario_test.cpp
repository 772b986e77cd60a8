// Ice and locks on a board in play: they hold a piece in place and absorb hits in order (ice,
// then lock, then the piece), every hit during the breaking restarts it, a match through an
// iced piece only breaks the ice, and a plain piece that becomes a special piece hands its
// buffs on as new ones.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/ObjControl.h"
#include "fixtures/ObstacleFixtures.h"
#include "pieces/actions/ActionData.h"
#include "pieces/buffs/Buff.h"
#include "pieces/buffs/IceBuff.h"
#include "pieces/buffs/LockBuff.h"
#include "pieces/bullets/Blow.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "rules/SensorBase.h"
#include "sprite/FSprite.h"

namespace {

// Score sensors whose bonus is that of broken ice or an opened lock.
int bonuses(ObstacleBoard& board, int bonus) {
    const auto& e = board.fixture.sensors().entries;
    return static_cast<int>(std::count_if(e.begin(), e.end(), [bonus](const SensorLog::Entry& x) {
        return x.type == SENSOR_SCORE && x.score == 0 && x.bonus == bonus;
    }));
}

int soundsNamed(ObstacleBoard& board, const std::string& name) {
    const std::vector<std::string> played = board.fixture.sounds();
    return static_cast<int>(std::count(played.begin(), played.end(), name));
}

// Runs frames until the piece has no buff of that type left (fails after `limit`).
void untilGone(ObstacleBoard& board, GameObjBase* piece, int type, int limit = 30) {
    for (int k = 0; k < limit && piece->isHaveBuff(type); ++k) board.fixture.frame();
    EXPECT_FALSE(piece->isHaveBuff(type)) << "buff " << type << " still there";
}

}  // namespace

TEST(BuffScenario, IceThenLockThenThePieceTakeTheHits) {
    ObstacleBoard board;
    board.build({
        "r. g. b.",
        "g. b. r.",
    });
    board.addIce(1, 2);
    board.addLock(1, 2);
    GameObjBase* piece = board.at(1, 2);
    board.fixture.settle();
    ASSERT_EQ(piece->getBuff(BUFF_ICE)->getSprite()->getMotion(), "stand");
    board.fixture.sensors().clear();

    // First hit: the ice breaks; the piece and its lock are untouched while it does.
    piece->getHurt(10, 0);
    EXPECT_EQ(piece->getBuff(BUFF_ICE)->getSprite()->getMotion(), "dead");
    EXPECT_EQ(piece->getBuff(BUFF_LOCK)->getSprite()->getMotion(), "stand");
    EXPECT_EQ(piece->getActionType(), ACTION_STAND);
    untilGone(board, piece, BUFF_ICE);
    EXPECT_EQ(bonuses(board, IceBuff::kScore), 1);
    EXPECT_EQ(soundsNamed(board, "ice_dead.mp3"), 1);
    ASSERT_TRUE(piece->isHaveBuff(BUFF_LOCK));

    // Second hit: the lock opens.
    piece->getHurt(10, 0);
    EXPECT_EQ(piece->getActionType(), ACTION_STAND);
    untilGone(board, piece, BUFF_LOCK);
    EXPECT_EQ(bonuses(board, LockBuff::kScore), 1);
    EXPECT_EQ(soundsNamed(board, "unlock.mp3"), 1);

    // Third hit: the piece itself.
    EXPECT_EQ(board.fixture.sensors().count(SENSOR_DEAD), 0);
    piece->getHurt(10, 0);
    EXPECT_EQ(piece->getActionType(), ACTION_DEAD);
    EXPECT_EQ(board.fixture.sensors().deaths(OBJ_JAR, COLOR_BLUE), 1);
}

// A blast that touches an iced and locked piece on every one of its frames keeps restarting
// the ice's breaking: nothing reaches the lock or the piece while it lasts, and the ice goes
// (once, with one score) only after the blast has gone.
TEST(BuffScenario, HitsDuringTheBreakingRestartItAndReachNothingElse) {
    ObstacleBoard board;
    board.build({
        "r. g. b.",
        "g. b. r.",
    });
    board.addIce(1, 2);
    board.addLock(1, 2);
    GameObjBase* piece = board.at(1, 2);
    board.fixture.settle();
    board.fixture.sensors().clear();

    Blow::fire(ObstacleMotions::kLongBlastSprite, piece->getX(), piece->getY(),
               board.fixture.map());
    int blastFrames = 0;
    while (!allOfType<Blow>(OBJ_BLOW).empty()) {
        board.fixture.frame();
        ++blastFrames;
        ASSERT_TRUE(piece->isHaveBuff(BUFF_ICE)) << "ice gone while the blast still hits";
        // Restarted in this frame's drawing, advanced once by this frame's update.
        EXPECT_LE(piece->getBuff(BUFF_ICE)->getSprite()->getFrameIndex(), 1);
        ASSERT_LT(blastFrames, 100);
    }
    EXPECT_GE(blastFrames, ObstacleMotions::kLongBlast - 1);
    EXPECT_EQ(bonuses(board, IceBuff::kScore), 0);

    untilGone(board, piece, BUFF_ICE);
    EXPECT_EQ(bonuses(board, IceBuff::kScore), 1);
    EXPECT_TRUE(piece->isHaveBuff(BUFF_LOCK));
    EXPECT_EQ(piece->getBuff(BUFF_LOCK)->getSprite()->getMotion(), "stand");
    EXPECT_TRUE(isLive(piece));
    EXPECT_EQ(bonuses(board, LockBuff::kScore), 0);
}

// The iced piece (2, 2) is part of the green line made by moving (1, 3) up: the others go,
// the iced piece only loses its ice and stays.
TEST(BuffScenario, AMatchThroughAnIcedPieceOnlyBreaksTheIce) {
    ObstacleBoard board;
    board.build({
        "b. y. p. b.",
        "g. g. r. y.",
        "r. b. g. p.",
    });
    board.addIce(2, 2);
    GameObjBase* iced = board.at(2, 2);
    board.fixture.settle();
    board.fixture.sensors().clear();
    board.fixture.swipe(1, 3, DIR_UP);
    board.fixture.settle();
    EXPECT_EQ(board.fixture.sensors().deaths(OBJ_JAR, COLOR_GREEN), 2);
    ASSERT_TRUE(isLive(iced));
    EXPECT_FALSE(iced->isHaveBuff(BUFF_ICE));
    EXPECT_EQ(bonuses(board, IceBuff::kScore), 1);
}

// Ice holds a piece above an empty cell; once the ice has gone it falls.
TEST(BuffScenario, AnIcedPieceDoesNotFallUntilItsIceHasGone) {
    ObstacleBoard board;
    board.build({
        "r.",
        "..",
    });
    board.addIce(2, 1);
    board.fixture.settle();
    EXPECT_EQ(board.layout(), BoardFixture::layout({"r.", ".."}));
    EXPECT_FALSE(board.at(2, 1)->isCanDrop());
    EXPECT_FALSE(board.at(2, 1)->isCanSwap());

    board.at(2, 1)->getHurt(10, 0);
    board.fixture.settle();
    EXPECT_EQ(board.layout(), BoardFixture::layout({"..", "r."}));
}

// A plain piece turned into a special piece (as a colourful combination does) hands its ice
// and lock on as new buffs: the new piece is protected the same way.
TEST(BuffScenario, ALevelUpHandsIceAndLockOnAsNewBuffs) {
    ObstacleBoard board;
    board.build({
        "r. g. b.",
        "g. b. r.",
    });
    board.addIce(1, 2);
    board.addLock(1, 2);
    board.fixture.settle();
    GameObjBase* old = board.at(1, 2);
    ACTION_DATA levelUp;
    levelUp.magicType = MAGIC_ROW_BOMB;
    old->changeAction(&old->levelUpMsg, levelUp);
    board.fixture.frame();
    board.fixture.frame();

    GameObjBase* bomb = board.at(1, 2);
    ASSERT_NE(bomb, old);
    ASSERT_EQ(bomb->getType(), OBJ_ROW_BOMB);
    EXPECT_EQ(bomb->getColor(), COLOR_BLUE);
    std::vector<int> kinds;
    for (Buff* buff : bomb->getBuffList()) {
        kinds.push_back(buff->getType());
        EXPECT_EQ(buff->getBody(), bomb);
    }
    EXPECT_EQ(kinds, (std::vector<int>{BUFF_ICE, BUFF_LOCK}));

    board.fixture.settle();
    bomb->getHurt(10, 0);
    untilGone(board, bomb, BUFF_ICE);
    bomb->getHurt(10, 0);
    untilGone(board, bomb, BUFF_LOCK);
    EXPECT_TRUE(isLive(bomb));
    EXPECT_NE(bomb->getActionType(), ACTION_DEAD);
}
