// Special pieces on a board in play: a special piece in a match fires its blast when its dead
// animation ends (never earlier), blasts chain into the special pieces they reach, and a
// colourful piece destroyed by a blast clears one random colour in turn.
#include <gtest/gtest.h>

#include <set>

#include "board/ObjControl.h"
#include "fixtures/BoardFixtures.h"
#include "frame/Util.h"
#include "pieces/actions/ActionData.h"
#include "pieces/buffs/Buff.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "rules/SensorBase.h"

// Boards are written one text row per line, as they look; keep them so.
// clang-format off
namespace {

int blastsOnBoard() {
    int n = 0;
    for (ObjBase* obj : ObjControl::getList()) {
        if (obj->getType() == OBJ_BLOW && !obj->isDead()) ++n;
    }
    return n;
}

// The row bomb of (1, 1) is part of the red line made by moving (2, 3) down. It raises its
// sensors as its removal starts and fires its beam only once the "dead" motion has played.
TEST(SpecialScenario, SpecialPieceInAMatchBlastsAtTheEndOfItsDeadAnimation) {
    BoardFixture board;
    board.build({
        "b. y. g. b.",
        "g. b. r. g.",
        "r- r. b. y.",
    });
    board.settle();
    GameObjBase* bomb = board.at(1, 1);
    ASSERT_EQ(bomb->getType(), OBJ_ROW_BOMB);
    const int bombId = bomb->getID();
    board.sensors().clear();
    board.swipe(2, 3, DIR_DOWN);
    while (ObjControl::getGameObj(bombId) != nullptr && bomb->getActionType() != ACTION_DEAD) {
        board.frame();
    }
    ASSERT_NE(ObjControl::getGameObj(bombId), nullptr);
    EXPECT_EQ(board.sensors().deaths(OBJ_ROW_BOMB, COLOR_RED), 1);
    while (!bomb->isDead()) {
        EXPECT_EQ(blastsOnBoard(), 0) << "blast before the dead animation ended";
        board.frame();
    }
    // Built as the animation ends, and still there to be drawn in the next frame.
    EXPECT_EQ(blastsOnBoard(), 1);
    board.settle();
    // The beam took the whole bottom row: nothing of row 1 is left but what fell into it.
    EXPECT_EQ(board.sensors().deaths(OBJ_JAR, COLOR_YELLOW), 1);
}

// The bomb of (1, 2) is in the red line made by moving (2, 4) down. Its blast reaches the
// column bomb of (2, 1), which fires its own beam when its dead animation ends: the top of
// column 1 goes too, although no blast of the bomb reaches it.
TEST(SpecialScenario, BlastsChainIntoTheSpecialPiecesTheyReach) {
    BoardFixture board;
    board.build({
        "p. g. y. p. g.",
        "g. y. b. g. y.",
        "b| p. y. r. p.",
        "y. r* r. b. g.",
    });
    board.settle();
    const int columnBomb = board.at(2, 1)->getID();
    const int topOfColumn = board.at(4, 1)->getID();
    const int belowTop = board.at(3, 1)->getID();
    const int outOfReach = board.at(4, 3)->getID();
    board.sensors().clear();
    board.swipe(2, 4, DIR_DOWN);
    board.settle();
    std::set<int> dead;
    for (int id : board.sensors().deadIds()) dead.insert(id);
    EXPECT_TRUE(dead.count(columnBomb));
    EXPECT_TRUE(dead.count(topOfColumn));
    EXPECT_TRUE(dead.count(belowTop));
    EXPECT_FALSE(dead.count(outOfReach));
}

// The row bomb of (1, 1) is in the red line made by moving (2, 3) down; its beam reaches the
// colourful piece of (1, 5), which picks one colour (1 to 5) when its dead animation ends and
// gives every piece of that colour a detonation.
TEST(SpecialScenario, ColourfulPieceDestroyedByABlastClearsOneColour) {
    BoardFixture board;
    board.build({
        "p. g. y. p. g.",
        "g. y. r. b. y.",
        "r- r. b. g. @@",
    });
    board.settle();
    const int colourful = board.at(1, 5)->getID();
    board.swipe(2, 3, DIR_DOWN);
    std::set<int> colors;
    int withDetonation = 0;
    int ofThatColour = 0;
    for (int k = 0; k < 60 && colors.empty(); ++k) {
        board.frame();
        for (GameObjBase* piece : ObjControl::getGameList()) {
            if (piece->isHaveBuff(BUFF_TIME_BOMB)) {
                colors.insert(piece->getColor());
                ++withDetonation;
            }
        }
        if (!colors.empty()) {
            for (GameObjBase* piece : ObjControl::getGameList()) {
                if (piece->getColor() == *colors.begin()) ++ofThatColour;
            }
        }
    }
    ASSERT_TRUE(ObjControl::getGameObj(colourful) == nullptr ||
                ObjControl::getGameObj(colourful)->isDead());
    ASSERT_EQ(colors.size(), 1u);
    EXPECT_GE(*colors.begin(), 1);
    EXPECT_LE(*colors.begin(), 5);
    EXPECT_EQ(withDetonation, ofThatColour);
    board.settle();
    for (GameObjBase* piece : ObjControl::getGameList()) {
        EXPECT_NE(piece->getColor(), *colors.begin());
    }
}

}  // namespace
// clang-format on
