// Emitters on a board in play: entrances fill their column with pieces of the stage's colours
// (colour 1 without a colour event) and wait while a piece stands on their spot or is heading
// for it; the special entrances follow the cherry rule and their chance tables; cherry doors
// take cherries that stand on them; portals move standing free pieces and wait for a blocked
// exit and for a shuffle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ObjControl.h"
#include "fixtures/ObstacleFixtures.h"
#include "pieces/actions/ActionData.h"
#include "pieces/emitters/Entrances.h"
#include "pieces/emitters/PortalDoors.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "pieces/objects/TimeBomb.h"
#include "rules/EventControl.h"
#include "rules/MissionEvents.h"
#include "rules/SensorBase.h"

namespace {

GameObjBase* lastPiece() {
    const std::vector<GameObjBase*> pieces = ObjControl::getGameList();
    return pieces.empty() ? nullptr : pieces.back();
}

long squaredDistance(int x1, int y1, int x2, int y2) {
    const long dx = x1 - x2;
    const long dy = y1 - y2;
    return dx * dx + dy * dy;
}

}  // namespace

TEST(EmitterScenario, AnEntranceFillsItsColumnWithPiecesOfTheStageColours) {
    ObstacleBoard board;
    board.build({"..", ".."});
    board.addColors({4});
    EmitBase* entrance = board.placeEmitter(OBJ_GAME_OBJ_EMITTER, 2, 1);
    entrance->updata(0);
    GameObjBase* first = lastPiece();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getType(), OBJ_JAR);
    EXPECT_EQ(first->getColor(), COLOR_YELLOW);
    EXPECT_EQ(first->getX(), entrance->getX());
    EXPECT_EQ(first->getY(), entrance->getY() + EntranceBase::kBirthRise);
    EXPECT_EQ(first->getRow(), 2);
    EXPECT_EQ(first->getCol(), 1);
    // Its own spot is taken now: a second update makes nothing.
    entrance->updata(0);
    EXPECT_EQ(ObjControl::getGameObjCount(), 1);

    board.fixture.settle();
    EXPECT_EQ(board.layout(), BoardFixture::layout({"y.", "y."}));
    board.fixture.frames(10);
    EXPECT_EQ(ObjControl::getGameObjCount(), 2);
}

// A stage without a colour event still plays: every new piece has colour 1.
TEST(EmitterScenario, WithoutAColourEventEveryNewPieceIsRed) {
    ObstacleBoard board;
    board.build({"..", ".."});
    board.placeEmitter(OBJ_GAME_OBJ_EMITTER, 2, 1);
    board.fixture.settle();
    EXPECT_EQ(board.layout(), BoardFixture::layout({"r.", "r."}));
}

// The spot is within 65 units ((66 - 1) / 2 + 66 / 2) of the entrance's centre: a piece, or
// the target of a moving piece, closer than that takes it.
TEST(EmitterScenario, TheSpotIsTakenByAPieceOrAMovingPiecesTargetWithinReach) {
    struct Case {
        int pieceDy;
        int targetDy;
        bool free;
    };
    const std::vector<Case> cases = {
        {0, 0, false},     {-64, -64, false},  {-65, -65, true},   {-200, -64, false},
        {-200, -65, true}, {-64, -200, false}, {-200, -200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pieceDy) + " / " + std::to_string(c.targetDy));
        ObstacleBoard board;
        board.build({"r.", "..", "..", ".."});
        auto* entrance = static_cast<EntranceBase*>(board.placeEmitter(OBJ_GAME_OBJ_EMITTER, 4, 1));
        GameObjBase* piece = board.at(4, 1);
        piece->setY(entrance->getY() + c.pieceDy);
        piece->setTargetX(entrance->getX());
        piece->setTargetY(entrance->getY() + c.targetDy);
        EXPECT_EQ(entrance->isSpotFree(), c.free);
    }
}

// The red piece flies from (1, 3) to the entrance's spot and then falls down column 1: while
// it is on its way to the spot nothing is made, and the first new piece comes only once both
// its position and its target are out of reach.
TEST(EmitterScenario, AnEntranceWaitsForAPieceHeadingForItsSpot) {
    ObstacleBoard board;
    board.build({
        ".. ## ..",
        ".. ## ..",
        ".. ## r.",
    });
    board.addColors({2});
    board.fixture.settle();
    GameObjBase* flyer = board.at(1, 3);
    EmitBase* entrance = board.placeEmitter(OBJ_GAME_OBJ_EMITTER, 3, 1);
    ACTION_DATA fly;
    fly.targetRow = 3;
    fly.targetCol = 1;
    flyer->changeAction(&flyer->flyMsg, fly);
    ASSERT_EQ(flyer->getActionType(), ACTION_FLY);

    const long reach = 65L * 65L;
    bool made = false;
    for (int k = 0; k < 60 && !made; ++k) {
        board.fixture.frame();
        made = board.fixture.piecesOfType(OBJ_JAR) > 1;
        if (flyer->getActionType() == ACTION_FLY) {
            ASSERT_FALSE(made) << "a piece was made on the flyer's destination";
        }
        if (made) {
            EXPECT_GE(
                squaredDistance(flyer->getX(), flyer->getY(), entrance->getX(), entrance->getY()),
                reach);
            EXPECT_GE(squaredDistance(flyer->getTargetX(), flyer->getTargetY(), entrance->getX(),
                                      entrance->getY()),
                      reach);
        }
    }
    EXPECT_TRUE(made);
    board.fixture.settle();
    EXPECT_EQ(board.layout(), BoardFixture::layout({"g. ## ..", "g. ## ..", "r. ## .."}));
}

// The first free spot of a cherry entrance in a stage that still needs 5 cherries gets a
// cherry; with that one on the board and no move made yet, the next ones are plain.
TEST(EmitterScenario, ACherryEntranceMakesTheCherriesTheMissionStillNeeds) {
    ObstacleBoard board;
    board.build({"..", "..", ".."});
    board.addColors({2});
    board.addCherryMission(5);
    board.addSwapLimit(20);
    board.placeEmitter(OBJ_CHERRY_EMITTER, 3, 1);
    board.fixture.settle();
    EXPECT_EQ(board.layout(), BoardFixture::layout({"g.", "g.", "CC"}));
}

// One entrance at (1, 1) and n pieces of its kind already on the board; the next random
// number below 1000 is fixed, so the table decides what the entrance makes.
TEST(EmitterScenario, TimeBombAndBlackSpriteEntrancesFollowTheirChanceTables) {
    struct Case {
        int emitter;
        int kind;
        int already;
        int draw;
        bool special;
    };
    const std::vector<Case> cases = {
        {OBJ_TIME_BOMB_EMITTER, OBJ_TIME_BOMB, 0, 79, true},
        {OBJ_TIME_BOMB_EMITTER, OBJ_TIME_BOMB, 0, 80, false},
        {OBJ_TIME_BOMB_EMITTER, OBJ_TIME_BOMB, 1, 9, true},
        {OBJ_TIME_BOMB_EMITTER, OBJ_TIME_BOMB, 1, 10, false},
        {OBJ_TIME_BOMB_EMITTER, OBJ_TIME_BOMB, 2, 4, true},
        {OBJ_TIME_BOMB_EMITTER, OBJ_TIME_BOMB, 2, 5, false},
        {OBJ_TIME_BOMB_EMITTER, OBJ_TIME_BOMB, 3, 0, false},
        {OBJ_BLACK_SPRITE_EMITTER, OBJ_BLACK_SPRITE, 0, 99, true},
        {OBJ_BLACK_SPRITE_EMITTER, OBJ_BLACK_SPRITE, 0, 100, false},
        {OBJ_BLACK_SPRITE_EMITTER, OBJ_BLACK_SPRITE, 1, 49, true},
        {OBJ_BLACK_SPRITE_EMITTER, OBJ_BLACK_SPRITE, 1, 50, false},
        {OBJ_BLACK_SPRITE_EMITTER, OBJ_BLACK_SPRITE, 2, 9, true},
        {OBJ_BLACK_SPRITE_EMITTER, OBJ_BLACK_SPRITE, 2, 10, false},
        {OBJ_BLACK_SPRITE_EMITTER, OBJ_BLACK_SPRITE, 3, 0, false},
    };
    const std::vector<std::string> timeBombs = {"r5", "g5", "b5"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.emitter) + ": " + std::to_string(c.already) + " already, " +
                     std::to_string(c.draw));
        std::string row = "..";
        for (int k = 0; k < c.already; ++k)
            row += " " + (c.kind == OBJ_TIME_BOMB ? timeBombs[static_cast<size_t>(k)] : "BB");
        ObstacleBoard board;
        board.build({row});
        board.addColors({3});
        EmitBase* entrance = board.placeEmitter(c.emitter, 1, 1);
        seedNextRandom(1000, c.draw);
        entrance->updata(0);
        GameObjBase* made = lastPiece();
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->getRow(), 1);
        ASSERT_EQ(made->getCol(), 1);
        EXPECT_EQ(made->getType(), c.special ? c.kind : OBJ_JAR);
        if (made->getType() == OBJ_TIME_BOMB) {
            EXPECT_EQ(static_cast<TimeBomb*>(made)->getTime(), EntranceBase::kTimeBombCountdown);
            EXPECT_EQ(made->getColor(), COLOR_BLUE);
        } else if (made->getType() == OBJ_BLACK_SPRITE) {
            EXPECT_EQ(made->getColor(), COLOR_NONE);
        } else {
            EXPECT_EQ(made->getColor(), COLOR_BLUE);
        }
    }
}

// A cherry that falls onto a cherry door is taken only once it stands there: it falls,
// bounces, and only then plays its exit; the cherry mission counts it with its score.
TEST(EmitterScenario, ACherryDoorTakesACherryOnlyOnceItStands) {
    ObstacleBoard board;
    board.build({
        "CC g.",
        ".. b.",
        ".. y.",
    });
    board.addCherryMission(3);
    board.placeEmitter(OBJ_CHERRY_DOOR, 1, 1);
    GameObjBase* cherry = board.at(3, 1);
    const int id = cherry->getID();
    std::vector<int> actions;
    for (int k = 0; k < 60 && ObjControl::getGameObj(id) != nullptr; ++k) {
        const int type = cherry->getActionType();
        if (actions.empty() || actions.back() != type)
            actions.push_back(type);
        board.fixture.frame();
    }
    EXPECT_EQ(actions, (std::vector<int>{ACTION_DROP, ACTION_BOUNCE, ACTION_DEAD}));
    auto* mission = static_cast<MissionCherryEvent*>(EventControl::getEvent(EVENT_MISSION_CHERRY));
    EXPECT_EQ(mission->getCherry(), 1);
    int bonus = 0;
    for (const SensorLog::Entry& e : board.fixture.sensors().entries) {
        if (e.type == SENSOR_SCORE && e.objType == OBJ_CHERRY)
            bonus += e.bonus;
    }
    EXPECT_EQ(bonus, 250);
}

// Column 1 ends on an in-door, column 3 starts at its out-door (holes between them, so
// nothing rolls back onto the in-door): both pieces of column 1 go through, one after the
// other, and fall down column 3.
TEST(EmitterScenario, APortalMovesStandingPiecesToItsExit) {
    ObstacleBoard board;
    board.build({
        "## ## ..",
        "g. ## ..",
        "r. ## ..",
    });
    auto* in = static_cast<InDoor*>(board.placeEmitter(OBJ_IN_DOOR, 1, 1, 1));
    board.placeEmitter(OBJ_OUT_DOOR, 3, 3, 1);
    GameObjBase* green = board.at(2, 1);
    // The green piece lands on the in-door after the red one has gone: it is moved only once
    // it stands, so it is seen bouncing there first.
    bool bouncedOnTheDoor = false;
    for (int k = 0; k < 60 && green->getCol() == 1; ++k) {
        board.fixture.frame();
        bouncedOnTheDoor |= green->getActionType() == ACTION_BOUNCE &&
                            green->getX() == in->getX() && green->getY() == in->getY();
    }
    EXPECT_TRUE(bouncedOnTheDoor);
    board.fixture.settle();
    ASSERT_NE(in->getOutDoor(), nullptr);
    EXPECT_EQ(board.layout(), BoardFixture::layout({"## ## ..", ".. ## g.", ".. ## r."}));
}

// Iced and locked pieces and the fixed obstacles stay on the in-door.
TEST(EmitterScenario, APortalLeavesIcedLockedAndFixedPiecesWhereTheyAre) {
    for (const std::string what : {"ice", "lock", "G1", "SS"}) {
        SCOPED_TRACE(what);
        ObstacleBoard board;
        const bool buff = what == "ice" || what == "lock";
        board.build({".. ..", std::string(buff ? "r." : what) + " .."});
        if (what == "ice")
            board.addIce(1, 1);
        if (what == "lock")
            board.addLock(1, 1);
        const std::string before = board.layout();
        board.placeEmitter(OBJ_IN_DOOR, 1, 1, 1);
        board.placeEmitter(OBJ_OUT_DOOR, 2, 2, 1);
        board.fixture.settle();
        board.fixture.frames(10);
        EXPECT_EQ(board.layout(), before);
    }
}

// The out-door of (3, 3) is covered by the top piece of a full column: the red piece waits on
// the in-door until that piece has gone, then goes through.
TEST(EmitterScenario, APortalWaitsForABlockedExit) {
    ObstacleBoard board;
    board.build({
        "## ## b.",
        "## ## y.",
        "r. ## g.",
    });
    board.placeEmitter(OBJ_IN_DOOR, 1, 1, 1);
    board.placeEmitter(OBJ_OUT_DOOR, 3, 3, 1);
    board.fixture.settle();
    board.fixture.frames(10);
    EXPECT_EQ(board.layout(), BoardFixture::layout({"## ## b.", "## ## y.", "r. ## g."}));
    board.at(3, 3)->getHurt(10, 0);
    board.fixture.settle();
    EXPECT_EQ(board.layout(), BoardFixture::layout({"## ## r.", "## ## y.", ".. ## g."}));
}

// While a piece flies (the board is being shuffled) no portal moves anything.
TEST(EmitterScenario, APortalWaitsForAShuffle) {
    ObstacleBoard board;
    board.build({
        "## ## .. ..",
        "g. ## .. y.",
        "r. ## .. p.",
    });
    board.fixture.settle();
    GameObjBase* red = board.at(1, 1);
    board.placeEmitter(OBJ_IN_DOOR, 1, 1, 1);
    board.placeEmitter(OBJ_OUT_DOOR, 3, 3, 1);
    GameObjBase* flyer = board.at(1, 4);
    ACTION_DATA fly;
    fly.targetRow = 3;
    fly.targetCol = 4;
    flyer->changeAction(&flyer->flyMsg, fly);
    int flying = 0;
    while (flyer->getActionType() == ACTION_FLY) {
        board.fixture.frame();
        ++flying;
        ASSERT_LT(flying, 30);
        if (flyer->getActionType() == ACTION_FLY) {
            EXPECT_EQ(red->getCol(), 1) << "moved during the shuffle";
        }
    }
    EXPECT_GE(flying, 3);
    board.fixture.settle();
    EXPECT_EQ(red->getCol(), 3);
}

// An in-door whose number no out-door carries never moves anything.
TEST(EmitterScenario, AnInDoorWithoutItsOutDoorMovesNothing) {
    ObstacleBoard board;
    board.build({
        ".. ..",
        "r. ..",
    });
    auto* in = static_cast<InDoor*>(board.placeEmitter(OBJ_IN_DOOR, 1, 1, 1));
    board.placeEmitter(OBJ_OUT_DOOR, 2, 2, 2);
    board.fixture.settle();
    board.fixture.frames(10);
    EXPECT_EQ(in->getOutDoor(), nullptr);
    EXPECT_EQ(board.layout(), BoardFixture::layout({".. ..", "r. .."}));
}
