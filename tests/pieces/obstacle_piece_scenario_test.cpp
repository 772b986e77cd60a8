// The obstacles that move like pieces, on a board in play: cherries survive every hit (their
// ice breaks instead), black sprites die next to the removal of a plain piece, special piece
// or time bomb and of nothing else, and ice or a lock takes the first hit on all of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/ObjControl.h"
#include "fixtures/ObstacleFixtures.h"
#include "pieces/actions/ActionData.h"
#include "pieces/buffs/Buff.h"
#include "pieces/buffs/IceBuff.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "pieces/objects/TimeBomb.h"
#include "rules/SensorBase.h"

namespace {

bool isOnBoard(int id) {
    return ObjControl::getGameObj(id) != nullptr;
}

bool heardDeathOf(ObstacleBoard& board, int id) {
    const std::vector<int> ids = board.fixture.sensors().deadIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// The row bomb's beam sweeps row 2: the plain piece at its end goes, the cherry stays, and
// the iced cherry only loses its ice.
TEST(ObstaclePieceScenario, CherriesSurviveABeamAndAnIcedOneLosesOnlyItsIce) {
    ObstacleBoard board;
    board.build({
        "g. b. y. g.",
        "CC r- CC b.",
        "y. g. b. y.",
    });
    board.addIce(2, 3);
    const int plain = board.at(2, 1)->getID();
    const int iced = board.at(2, 3)->getID();
    const int lastInRow = board.at(2, 4)->getID();
    board.fixture.settle();
    board.at(2, 2)->getHurt(10, 0);
    board.fixture.settle();

    EXPECT_TRUE(heardDeathOf(board, lastInRow));
    ASSERT_TRUE(isOnBoard(plain));
    ASSERT_TRUE(isOnBoard(iced));
    EXPECT_FALSE(ObjControl::getGameObj(iced)->isHaveBuff(BUFF_ICE));
    EXPECT_EQ(board.fixture.piecesOfType(OBJ_CHERRY), 2);
    EXPECT_FALSE(heardDeathOf(board, plain));
    EXPECT_FALSE(heardDeathOf(board, iced));
}

// A black sprite at (1, 2) next to the removal of the piece at (1, 1), or diagonal to the
// removal at (2, 1). Plain and special pieces and time bombs kill it at the start of their
// removal (before any blast of theirs); cherries, grass and black sprites do not.
TEST(ObstaclePieceScenario, BlackSpritesDieNextToRemovalsOfTheRightKindsOnly) {
    struct Case {
        std::string neighbour;
        bool diagonal;
        bool kills;
    };
    const std::vector<Case> cases = {
        {"r.", false, true},  {"r-", false, true}, {"r|", false, true},  {"r*", false, true},
        {"@@", false, true},  {"r5", false, true}, {"CC", false, false}, {"G1", false, false},
        {"BB", false, false}, {"r.", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.neighbour + (c.diagonal ? " diagonal" : " beside"));
        ObstacleBoard board;
        if (c.diagonal) {
            board.build({"r. y. p.", "g. BB b."});
        } else {
            board.build({"g. y. p.", c.neighbour + " BB b."});
        }
        if (c.neighbour == "CC")
            board.placeEmitter(OBJ_CHERRY_DOOR, 1, 1);
        GameObjBase* sprite = board.at(1, 2);
        const int spriteId = sprite->getID();
        GameObjBase* removed = c.diagonal ? board.at(2, 1) : board.at(1, 1);
        const int removedId = removed->getID();
        board.fixture.settle();
        ASSERT_TRUE(isOnBoard(spriteId));
        if (c.neighbour != "CC")
            removed->getHurt(10, 0);
        if (c.kills) {
            EXPECT_EQ(sprite->getActionType(), ACTION_DEAD);
            continue;
        }
        for (int k = 0; k < 60 && !heardDeathOf(board, removedId); ++k) board.fixture.frame();
        ASSERT_TRUE(heardDeathOf(board, removedId));
        board.fixture.settle();
        EXPECT_TRUE(isOnBoard(spriteId));
        EXPECT_FALSE(heardDeathOf(board, spriteId));
    }
}

// A black sprite's own removal scores nothing.
TEST(ObstaclePieceScenario, ABlackSpriteDiesWithoutScore) {
    ObstacleBoard board;
    board.build({
        "g. y. p.",
        "r. BB b.",
    });
    board.fixture.settle();
    board.fixture.sensors().clear();
    board.at(1, 2)->getHurt(10, 0);
    board.fixture.settle();
    int scored = 0;
    for (const SensorLog::Entry& e : board.fixture.sensors().entries) {
        if (e.type == SENSOR_SCORE && e.objType == OBJ_BLACK_SPRITE)
            scored += e.score + e.bonus;
    }
    EXPECT_EQ(scored, 0);
    EXPECT_EQ(board.fixture.piecesOfType(OBJ_BLACK_SPRITE), 0);
}

// Ice (and, under it, a lock) takes the first hits on every obstacle that moves like a
// piece. Once they are gone a cherry still survives every hit, while a black sprite and a
// time bomb die (the time bomb with its bonus).
TEST(ObstaclePieceScenario, IceThenLockTakeTheFirstHitsOnObstaclePieces) {
    struct Case {
        std::string token;
        bool diesAtLast;
        int bonus;
    };
    const std::vector<Case> cases = {
        {"CC", false, 0},
        {"BB", true, 0},
        {"y5", true, TimeBomb::kBonus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        ObstacleBoard board;
        board.build({"g. b. p.", "r. " + c.token + " b."});
        board.addIce(1, 2);
        board.addLock(1, 2);
        GameObjBase* piece = board.at(1, 2);
        const int id = piece->getID();
        board.fixture.settle();
        for (int buff : {BUFF_ICE, BUFF_LOCK}) {
            piece->getHurt(10, 0);
            EXPECT_NE(piece->getActionType(), ACTION_DEAD);
            board.fixture.settle();
            ASSERT_TRUE(isOnBoard(id));
            EXPECT_FALSE(piece->isHaveBuff(buff));
        }
        board.fixture.sensors().clear();
        piece->getHurt(10, 0);
        EXPECT_EQ(piece->getActionType() == ACTION_DEAD, c.diesAtLast);
        board.fixture.settle();
        EXPECT_EQ(isOnBoard(id), !c.diesAtLast);
        int bonus = 0;
        for (const SensorLog::Entry& e : board.fixture.sensors().entries) {
            if (e.type == SENSOR_SCORE)
                bonus += e.bonus;
        }
        EXPECT_EQ(bonus, c.bonus);
    }
}
