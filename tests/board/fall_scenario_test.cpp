// Falls and rolls through the real frame loop: landings that complete lines (a line of four
// made by a landing piece, cascades and the combo count), straight falls before rolls, rolls
// around holes, and two pieces aiming at one cell.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/ObjControl.h"
#include "fixtures/BoardFixtures.h"
#include "pieces/actions/ActionData.h"
#include "pieces/actions/DropAction.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "rules/ComboEvent.h"
#include "rules/EventControl.h"
#include "rules/SensorBase.h"

// Boards are written one text row per line, as they look; keep them so.
// clang-format off
namespace {

int comboNumber() {
    return static_cast<ComboEvent*>(EventControl::getEvent(EVENT_COMBO))->getComboNumber();
}

// The red of (4, 3) falls three cells and lands between three reds: a line of four made by
// a landing piece gives a column bomb, and counts as a combo.
TEST(FallScenario, LandingLineOfFourMakesAColumnBomb) {
    BoardFixture board;
    board.build({
        "g. b. r. g.",
        "b. g. .. b.",
        "g. b. .. g.",
        "r. r. .. r.",
    });
    board.settle();
    // Column 3 has nothing above to refill it: the tops of columns 2 and 4 roll in.
    EXPECT_EQ(board.layout(), BoardFixture::layout({
                                  ".. .. .. ..",
                                  "g. .. .. g.",
                                  "b. g. b. b.",
                                  "g. b. r| g.",
                              }));
    EXPECT_EQ(board.sensors().deaths(OBJ_JAR, COLOR_RED), 4);
    EXPECT_EQ(board.sensors().count(SENSOR_INC_COMBO), 1);
    EXPECT_EQ(comboNumber(), 1);

    // The combo lasts until the player's next swap starts.
    board.swipe(1, 2, DIR_UP);
    EXPECT_EQ(board.at(2, 2)->getActionType(), ACTION_SWAP);
    EXPECT_EQ(comboNumber(), 0);
}

// A swap removes a column of three greens; the red above falls three cells into a red pair:
// a second match, one combo, and the landing sound for a combo of one.
TEST(FallScenario, CascadeLandsInANewMatchAndCountsACombo) {
    BoardFixture board;
    board.build({
        "r. b. y.",
        "g. y. b.",
        "b. g. y.",
        "g. r. r.",
    });
    board.settle();
    board.sensors().clear();
    board.audio().clear();
    board.swipe(2, 2, DIR_LEFT);
    board.settle();
    EXPECT_EQ(board.layout(), BoardFixture::layout({
                                  ".. .. ..",
                                  ".. .. y.",
                                  ".. b. b.",
                                  "y. b. y.",
                              }));
    const SensorLog& log = board.sensors();
    EXPECT_EQ(log.deaths(OBJ_JAR, COLOR_GREEN), 3);
    EXPECT_EQ(log.deaths(OBJ_JAR, COLOR_RED), 3);
    EXPECT_EQ(log.count(SENSOR_RESET_COMBO), 2);
    EXPECT_EQ(log.count(SENSOR_INC_COMBO), 1);
    EXPECT_EQ(log.totalScore(), 60);
    EXPECT_EQ(comboNumber(), 1);
    const auto sounds = board.sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "drop_crash.mp3"), sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "drop_crash_2.mp3"), sounds.end());
}

TEST(FallScenario, ComboSoundsGrowWithTheCountUpToTen) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "drop_crash_1.mp3"}, {1, "drop_crash_2.mp3"},   {8, "drop_crash_9.mp3"},
        {9, "drop_crash_10.mp3"}, {10, "drop_crash_10.mp3"}, {25, "drop_crash_10.mp3"},
        {-1, "drop_crash_10.mp3"},
    };
    for (const auto& [count, sound] : cases) {
        EXPECT_EQ(DropAction::comboSound(count), sound) << count;
    }
}

// A piece over a free cell falls straight down, cell after cell, without stopping at cell
// centres, even though the cell below-left is free too.
TEST(FallScenario, StraightFallBeforeRollAndWithoutStops) {
    BoardFixture board;
    board.build({
        ".. r.",
        ".. ..",
        ".. ..",
        "b. g.",
    });
    GameObjBase* red = board.at(4, 2);
    board.frames(4);  // landings of the first frame, bounces
    ASSERT_EQ(red->getActionType(), ACTION_DROP);
    std::vector<int> xs;
    int lastY = red->getY();
    while (red->getActionType() == ACTION_DROP) {
        board.frame();
        xs.push_back(red->getX());
        if (red->getActionType() == ACTION_DROP) {
            EXPECT_EQ(lastY - red->getY(), 22);  // no stop at a cell centre
            lastY = red->getY();
        }
    }
    for (int x : xs) EXPECT_EQ(x, red->getTargetX());
    board.settle();
    EXPECT_EQ(board.layout(), BoardFixture::layout({
                                  ".. ..",
                                  ".. ..",
                                  ".. r.",
                                  "b. g.",
                              }));
}

// A piece over a hole cannot fall straight: it rolls down-right into the free cell and then
// falls on from there.
TEST(FallScenario, PieceRollsAroundAHole) {
    BoardFixture board;
    board.build({
        "r. ..",
        "## ..",
        "b. ..",
    });
    board.settle();
    EXPECT_EQ(board.layout(), BoardFixture::layout({
                                  ".. ..",
                                  "## ..",
                                  "b. r.",
                              }));
}

// Two pieces may roll into the free cell (2, 2), one from each side. The first to ask claims
// it (its target), so the second sees the claim and stays.
TEST(FallScenario, TwoPiecesAimingAtOneCell) {
    BoardFixture board;
    board.build({
        "r. ## g.",
        "b. .. y.",
        "g. b. r.",
    });
    GameObjBase* red = board.at(3, 1);
    GameObjBase* green = board.at(3, 3);
    bool bothRolling = false;
    for (int k = 0; k < 40; ++k) {
        board.frame();
        if (red->getActionType() == ACTION_DROP && green->getActionType() == ACTION_DROP) {
            bothRolling = true;
        }
    }
    EXPECT_FALSE(bothRolling);
    board.settle();
    EXPECT_EQ(board.layout(), BoardFixture::layout({
                                  ".. ## g.",
                                  "b. r. y.",
                                  "g. b. r.",
                              }));
}

// A column of pieces comes to rest from the bottom up: a piece whose support is still falling
// is not at rest.
TEST(FallScenario, RestIsJudgedFromTheBottomUp) {
    BoardFixture board;
    board.build({
        "r.",
        "g.",
        "..",
        "..",
    });
    GameObjBase* top = board.at(4, 1);
    GameObjBase* below = board.at(3, 1);
    board.frames(2);
    ASSERT_EQ(below->getActionType(), ACTION_DROP);
    EXPECT_FALSE(top->isStop());
    board.settle();
    EXPECT_TRUE(top->isStop());
    EXPECT_TRUE(below->isStop());
}

}  // namespace
// clang-format on
