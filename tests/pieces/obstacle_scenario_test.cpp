// The fixed obstacles on a board in play: grass loses a layer to each removal beside it (not
// diagonal to it) and is immune while it shows a hit, timber under the pieces breaks under
// removals on top of it, and stones stay whatever happens around them.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/ObjControl.h"
#include "fixtures/ObstacleFixtures.h"
#include "pieces/actions/ActionData.h"
#include "pieces/bullets/Blow.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/GrassObj.h"
#include "pieces/objects/ObjType.h"
#include "pieces/objects/Timber1.h"
#include "rules/EventControl.h"
#include "rules/MissionEvents.h"
#include "rules/SensorBase.h"

namespace {

int scoresWithBonus(ObstacleBoard& board, int bonus) {
    const auto& e = board.fixture.sensors().entries;
    return static_cast<int>(std::count_if(e.begin(), e.end(), [bonus](const SensorLog::Entry& x) {
        return x.type == SENSOR_SCORE && x.bonus == bonus;
    }));
}

int deathsOfType(ObstacleBoard& board, int type) {
    const auto& e = board.fixture.sensors().entries;
    return static_cast<int>(std::count_if(e.begin(), e.end(), [type](const SensorLog::Entry& x) {
        return x.type == SENSOR_DEAD && x.objType == type;
    }));
}

}  // namespace

// A blast that keeps touching a grass of three layers: one layer goes, then nothing while the
// hurt motion plays, then the next one, and so on; the last layer scores once and the grass
// mission counts the grass once, although the blast goes on touching the dying grass.
TEST(ObstacleScenario, GrassLosesOneLayerPerHitAndIsImmuneWhileHurt) {
    ObstacleBoard board;
    board.build({
        "b. y. g.",
        "g. G3 p.",
    });
    auto* mission = EventControl::buildMissionGrass();
    mission->init(3);
    auto* grass = static_cast<GrassObj*>(board.at(1, 2));
    board.fixture.settle();
    Blow::fire(ObstacleMotions::kLongBlastSprite, grass->getX(), grass->getY(),
               board.fixture.map());

    // Every hurt motion plays for kGrassLayer - 1 updates after the hit that started it.
    const int hurt = ObstacleMotions::kGrassLayer - 1;
    std::vector<int> expected;
    for (int layers = 2; layers >= 1; --layers)
        expected.insert(expected.end(), static_cast<size_t>(hurt), layers);
    expected.push_back(0);
    std::vector<int> seen;
    for (size_t k = 0; k < expected.size(); ++k) {
        board.fixture.frame();
        seen.push_back(isLive(grass) ? grass->getLayers() : -1);
    }
    EXPECT_EQ(seen, expected);
    ASSERT_TRUE(isLive(grass));
    EXPECT_EQ(grass->getGrassState(), GrassObj::DYING);

    board.fixture.settle();
    EXPECT_EQ(scoresWithBonus(board, GrassObj::kScore), 1);
    EXPECT_EQ(deathsOfType(board, OBJ_GRASS), 1);
    EXPECT_EQ(mission->getCurScore(), 1);
    EXPECT_EQ(board.fixture.piecesOfType(OBJ_GRASS), 0);
    const std::vector<std::string> sounds = board.fixture.sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "grass.mp3"), 1);
}

// Moving (2, 3) down makes two lines at once: red in row 1 (with (1, 2) under the grass) and
// blue in row 2 (with (2, 3) beside it). Both removals reach the grass in the same frame; the
// first puts it into its hurt state, so it loses one layer only.
TEST(ObstacleScenario, RemovalsOnTwoSidesInOneFrameTakeOneLayer) {
    ObstacleBoard board;
    board.build({
        "b. y. p. g. y.",
        "g. G2 r. b. b.",
        "r. r. b. g. p.",
    });
    auto* grass = static_cast<GrassObj*>(board.at(2, 2));
    board.fixture.settle();
    board.fixture.swipe(2, 3, DIR_DOWN);
    SensorLog& log = board.fixture.sensors();
    for (int k = 0;
         k < 30 && (log.deaths(OBJ_JAR, COLOR_RED) < 3 || log.deaths(OBJ_JAR, COLOR_BLUE) < 3); ++k)
        board.fixture.frame();
    // Checked at once: later cascades may reach the grass again.
    ASSERT_EQ(log.deaths(OBJ_JAR, COLOR_RED), 3);
    ASSERT_EQ(log.deaths(OBJ_JAR, COLOR_BLUE), 3);
    ASSERT_TRUE(isLive(grass));
    EXPECT_EQ(grass->getLayers(), 1);
    EXPECT_EQ(grass->getGrassState(), GrassObj::HURT);
}

// The red line of row 1, columns 3 to 5, touches the grass of (2, 2) only diagonally.
TEST(ObstacleScenario, ARemovalDiagonalToGrassLeavesItAlone) {
    ObstacleBoard board;
    board.build({
        "b. y. g. p. y.",
        "g. G3 y. b. r.",
        "y. p. r. r. b.",
    });
    auto* grass = static_cast<GrassObj*>(board.at(2, 2));
    board.fixture.settle();
    board.fixture.swipe(2, 5, DIR_DOWN);
    board.fixture.settle();
    EXPECT_EQ(board.fixture.sensors().deaths(OBJ_JAR, COLOR_RED), 3);
    ASSERT_TRUE(isLive(grass));
    EXPECT_EQ(grass->getLayers(), 3);
    EXPECT_EQ(grass->getGrassState(), GrassObj::STANDING);
}

// Grass never falls, cannot be swapped, and the pieces above it rest on it.
TEST(ObstacleScenario, GrassAndStonesHoldTheirCellsAndThePiecesAboveThem) {
    ObstacleBoard board;
    board.build({
        "r. g.",
        "G1 SS",
        ".. ..",
    });
    board.fixture.settle();
    EXPECT_EQ(board.layout(), BoardFixture::layout({"r. g.", "G1 SS", ".. .."}));
    const std::string before = board.layout();
    board.fixture.swipe(2, 1, DIR_DOWN);
    board.fixture.swipe(3, 2, DIR_DOWN);
    board.fixture.swipe(2, 2, DIR_LEFT);
    board.fixture.settle();
    EXPECT_EQ(board.layout(), before);
}

// A stone blocks the fall like a hole: the piece on it rolls down-right around it and falls
// on from there, while the stone stays.
TEST(ObstacleScenario, APieceRollsAroundAStone) {
    ObstacleBoard board;
    board.build({
        "r. ..",
        "SS ..",
        "b. ..",
    });
    board.fixture.settle();
    EXPECT_EQ(board.layout(), BoardFixture::layout({".. ..", "SS ..", "b. r."}));
}

// A bomb's blast takes everything around a stone; the stone stays, and is not counted.
TEST(ObstacleScenario, AStoneIgnoresBlasts) {
    ObstacleBoard board;
    board.build({
        "r. g. b.",
        "g. SS y.",
        "b. y. p.",
    });
    GameObjBase* stone = board.at(2, 2);
    board.fixture.settle();
    Blow::fire(1021, stone->getX(), stone->getY(), board.fixture.map());
    board.fixture.settle();
    EXPECT_EQ(board.layout(), BoardFixture::layout({".. .. ..", ".. SS ..", ".. .. .."}));
    EXPECT_EQ(board.fixture.sensors().count(SENSOR_DEAD), 8);
    EXPECT_EQ(deathsOfType(board, OBJ_STONE), 0);
}

// A two-layer timber under (1, 2). The red line of row 1 removes the piece on top of it (one
// layer) and its two neighbours, which lie beside the timber and do not count. The piece
// that falls onto the timber is then removed too: the timber breaks, scores and is counted.
TEST(ObstacleScenario, TimberUnderThePiecesBreaksOneLayerPerRemovalOnTop) {
    ObstacleBoard board;
    board.build({
        "b. y. p. g.",
        "y. b. r. y.",
        "r. r. b. g.",
    });
    Timber1* timber = board.placeTimber(2, 1, 2);
    auto* mission = EventControl::buildMissionTimber();
    mission->init(1);
    board.fixture.settle();
    // Drawn under the pieces and not in the piece grid.
    const std::vector<ObjBase*> order = ObjControl::getDrawList();
    const auto timberAt = std::find(order.begin(), order.end(), timber);
    const auto pieceAt = std::find(order.begin(), order.end(), board.at(1, 2));
    EXPECT_LT(timberAt, pieceAt);
    EXPECT_EQ(board.at(1, 2)->getType(), OBJ_JAR);

    board.fixture.swipe(2, 3, DIR_DOWN);
    board.fixture.settle();
    EXPECT_EQ(board.fixture.sensors().deaths(OBJ_JAR, COLOR_RED), 3);
    ASSERT_TRUE(isLive(timber));
    EXPECT_EQ(timber->getTimberState(), Timber1::ONE_LAYER);
    EXPECT_EQ(scoresWithBonus(board, Timber1::kScore), 0);

    GameObjBase* onTop = board.at(1, 2);
    ASSERT_NE(onTop, nullptr);
    onTop->getHurt(10, 0);
    EXPECT_EQ(timber->getTimberState(), Timber1::BREAKING);
    board.fixture.settle();
    EXPECT_EQ(scoresWithBonus(board, Timber1::kScore), 1);
    EXPECT_EQ(deathsOfType(board, OBJ_TIMBER1), 1);
    EXPECT_EQ(mission->getCurScore(), 1);
    EXPECT_TRUE(allOfType<Timber1>(OBJ_TIMBER1).empty());
}

// Only plain and special pieces and time bombs break timber: a black sprite dying on top of
// one leaves it as it is.
TEST(ObstacleScenario, TimberIgnoresTheRemovalOfOtherKinds) {
    ObstacleBoard board;
    board.build({
        "b. y.",
        "BB g.",
    });
    Timber1* timber = board.placeTimber(1, 1, 1);
    board.fixture.settle();
    board.at(1, 1)->getHurt(10, 0);
    board.fixture.settle();
    EXPECT_EQ(deathsOfType(board, OBJ_BLACK_SPRITE), 1);
    ASSERT_TRUE(isLive(timber));
    EXPECT_EQ(timber->getTimberState(), Timber1::ONE_LAYER);
}
