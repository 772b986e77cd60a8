// Time bombs on a board in play: one move (a swap or a combination) takes one off every
// countdown, never below 0; a time bomb that completes a line of four by moving becomes the
// special piece of its colour; the countdown is drawn over the piece with the time digits.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "board/ObjControl.h"
#include "engine/Log.h"
#include "fixtures/ObstacleFixtures.h"
#include "fixtures/SpriteFixtures.h"
#include "frame/Util.h"
#include "graphics/TextureGL.h"
#include "pieces/actions/ActionData.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "pieces/objects/TimeBomb.h"
#include "rules/SensorBase.h"
#include "rules/SensorControl.h"
#include "sprite/SpriteDrawRecorder.h"
#include "sprite/SpriteList.h"

// Move 1 swaps (1, 4) left into a red line; move 2 combines the blue piece of (1, 1) with the
// colourful piece that has fallen beside it. The time bomb counts both, once each; it has the
// sixth colour, which the colourful piece's own random colour (1 to 5) never picks.
TEST(TimeBombScenario, EveryMoveAndCombinationLowersTheCountdownOnce) {
    ObstacleBoard board;
    board.build({
        "p. y. b. g.",
        "y. p. y. b.",
        "b. @@ o2 p.",
        "r. r. b. r.",
    });
    auto* bomb = static_cast<TimeBomb*>(board.at(2, 3));
    board.fixture.settle();
    EXPECT_FALSE(TimeBomb::isAnyRunOut());

    board.fixture.swipe(1, 4, DIR_LEFT);
    board.fixture.settle();
    ASSERT_EQ(board.fixture.sensors().deaths(OBJ_JAR, COLOR_RED), 3);
    EXPECT_EQ(bomb->getTime(), 1);
    EXPECT_FALSE(TimeBomb::isAnyRunOut());

    ASSERT_EQ(board.at(1, 2)->getType(), OBJ_COLORFUL);
    board.fixture.swipe(1, 1, DIR_RIGHT);
    board.fixture.settle();
    ASSERT_EQ(board.fixture.sensors().count(SENSOR_SWAP), 2);
    ASSERT_TRUE(isLive(bomb));
    EXPECT_EQ(bomb->getTime(), 0);
    EXPECT_TRUE(TimeBomb::isAnyRunOut());

    SwapSensor another;
    SensorControl::activeSencor(another);
    EXPECT_EQ(bomb->getTime(), 0);
}

// Moving the red time bomb of (2, 3) down completes a red line of four in row 1 with a
// vertical swipe: it scores its bonus and becomes a red column bomb in its new cell.
TEST(TimeBombScenario, ATimeBombThatCompletesALineOfFourBecomesASpecialPiece) {
    ObstacleBoard board;
    board.build({
        "g. b. y. b.",
        "b. y. r3 y.",
        "r. r. g. r.",
    });
    board.fixture.settle();
    board.fixture.swipe(2, 3, DIR_DOWN);
    board.fixture.settle();
    int bonus = 0;
    for (const SensorLog::Entry& e : board.fixture.sensors().entries) {
        if (e.type == SENSOR_SCORE && e.objType == OBJ_TIME_BOMB)
            bonus += e.bonus;
    }
    EXPECT_EQ(bonus, TimeBomb::kBonus);
    EXPECT_EQ(board.fixture.piecesOfType(OBJ_TIME_BOMB), 0);
    GameObjBase* made = board.at(1, 3);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getType(), OBJ_COL_BOMB);
    EXPECT_EQ(made->getColor(), COLOR_RED);
}

// The countdown is drawn with the time digits, black, centred 5 units left of the piece and
// lowered by an amount that depends on the colour: exactly what the number drawer draws for
// those arguments, and after the piece itself.
TEST(TimeBombScenario, DrawsItsCountdownWithTheTimeDigits) {
    ObstacleBoard board;
    SpriteDrawRecorder recorder{board.files()};
    // The other digit sets are missing here; their loader says so.
    engine::ScopedLogCapture quiet;
    for (int i = 0; i < 11; ++i) {
        board.files().put("base/number/num_time/" + std::to_string(i) + ".opd",
                          SpriteFixtures::solidPicture(20 + i, 24, 0xFFFFFFFF));
    }
    SpriteList::loadTexture();
    const std::vector<TextureGL*>& digits = SpriteList::numList_time;
    ASSERT_EQ(digits.size(), 11u);
    auto isDigit = [&](const RecordedQuad& q) {
        for (TextureGL* t : digits) {
            if (t->getTexture() == q.texture)
                return true;
        }
        return false;
    };

    const std::vector<std::pair<char, int>> drops = {{'r', 20}, {'g', 17}, {'b', 21},
                                                     {'y', 19}, {'p', 17}, {'o', 16}};
    for (const auto& [colour, drop] : drops) {
        SCOPED_TRACE(std::string(1, colour));
        board.build({std::string(1, colour) + "9"});
        auto* bomb = static_cast<TimeBomb*>(board.at(1, 1));
        bomb->setTime(12);
        EXPECT_EQ(TimeBomb::digitDrop(bomb->getColor()), drop);

        recorder.quads().clear();
        bomb->draw();
        std::vector<RecordedQuad> drawn;
        bool pieceFirst = !recorder.quads().empty() && !isDigit(recorder.quads().front());
        for (const RecordedQuad& q : recorder.quads()) {
            if (isDigit(q))
                drawn.push_back(q);
        }
        EXPECT_TRUE(pieceFirst) << "the countdown is drawn over the piece";

        recorder.quads().clear();
        Util::drawNumber(digits, "12", 255, bomb->getX() + bomb->getMapX() - 5,
                         bomb->getY() + bomb->getMapY() - drop, 4, -6);
        ASSERT_EQ(drawn.size(), 2u);
        ASSERT_EQ(recorder.quads().size(), 2u);
        for (size_t k = 0; k < 2; ++k) {
            EXPECT_EQ(drawn[k].texture, recorder.quads()[k].texture);
            EXPECT_EQ(drawn[k].corners, recorder.quads()[k].corners);
            EXPECT_EQ(drawn[k].color, recorder.quads()[k].color);
        }
        EXPECT_EQ(drawn[0].texture, digits[1]->getTexture());
        EXPECT_EQ(drawn[1].texture, digits[2]->getTexture());
        EXPECT_EQ(drawn[0].color, (std::array<float, 4>{0.0f, 0.0f, 0.0f, 1.0f}));
    }
}
