// The ice rule: a player swap whose matches stay away from the ice freezes exactly one free
// piece next to the ice (a piece next to two iced pieces twice as likely), a swap whose
// matches touch the ice freezes nothing, and boards with no ice or no free neighbour of it
// never change.
#include <gtest/gtest.h>

#include <vector>

#include "board/ObjControl.h"
#include "fixtures/ObstacleFixtures.h"
#include "frame/Util.h"
#include "pieces/actions/ActionData.h"
#include "pieces/buffs/Buff.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "rules/IceEvent.h"
#include "rules/SensorBase.h"
#include "rules/SensorControl.h"

namespace {

std::vector<GameObjBase*> icedPieces() {
    std::vector<GameObjBase*> iced;
    for (GameObjBase* piece : ObjControl::getGameList()) {
        if (piece->isHaveBuff(BUFF_ICE))
            iced.push_back(piece);
    }
    return iced;
}

bool isNextTo(GameObjBase* a, GameObjBase* b) {
    const int dr = a->getRow() - b->getRow();
    const int dc = a->getCol() - b->getCol();
    return dr * dr + dc * dc == 1;
}

// Frames until the swap's ice sensor has been raised: the rule has run by then.
void untilTheSwapArrives(ObstacleBoard& board) {
    for (int k = 0; k < 30 && board.fixture.sensors().count(SENSOR_SWAP_HAVE_ICE) == 0; ++k)
        board.fixture.frame();
    ASSERT_EQ(board.fixture.sensors().count(SENSOR_SWAP_HAVE_ICE), 1);
}

void raiseSwap(const std::vector<GameObjBase*>& a, const std::vector<GameObjBase*>& b) {
    SwapHaveIceSensor swap(a, b);
    SensorControl::activeSencor(swap);
}

}  // namespace

// The red line of row 1 is far from the ice of (4, 4): one of its two free neighbours freezes.
TEST(IceRule, ASwapAwayFromIceFreezesExactlyOneNeighbour) {
    ObstacleBoard board;
    board.build({
        "b. y. g. p.",
        "y. p. b. g.",
        "g. b. p. y.",
        "r. r. y. r.",
    });
    board.addIce(4, 4);
    GameObjBase* first = board.at(4, 4);
    board.fixture.settle();
    board.fixture.sensors().clear();
    board.fixture.swipe(1, 4, DIR_LEFT);
    untilTheSwapArrives(board);
    const std::vector<GameObjBase*> iced = icedPieces();
    ASSERT_EQ(iced.size(), 2u);
    GameObjBase* frozen = iced[0] == first ? iced[1] : iced[0];
    EXPECT_TRUE(isNextTo(frozen, first));
    board.fixture.settle();
    EXPECT_EQ(icedPieces().size(), 2u);
}

// The same swap with the ice on (2, 2), right above a piece of the red line: nothing new
// freezes (and the ice itself breaks as its neighbour is removed).
TEST(IceRule, ASwapWhoseMatchTouchesTheIceFreezesNothing) {
    ObstacleBoard board;
    board.build({
        "b. y. g. p.",
        "y. p. b. g.",
        "g. b. p. y.",
        "r. r. y. r.",
    });
    board.addIce(2, 2);
    GameObjBase* first = board.at(2, 2);
    board.fixture.settle();
    board.fixture.sensors().clear();
    board.fixture.swipe(1, 4, DIR_LEFT);
    untilTheSwapArrives(board);
    EXPECT_EQ(icedPieces(), std::vector<GameObjBase*>{first});
    board.fixture.settle();
    EXPECT_TRUE(icedPieces().empty());
    EXPECT_EQ(board.fixture.sensors().deaths(OBJ_JAR, COLOR_RED), 3);
}

// A list touches the ice when one of its pieces is iced or stands next to an iced piece.
TEST(IceRule, AListTouchesTheIceThroughItsOwnIceOrAnIcedNeighbour) {
    ObstacleBoard board;
    board.build({
        "y. p. b.",
        "g. b. p.",
        "r. y. g.",
    });
    board.addIce(2, 2);
    GameObjBase* iced = board.at(2, 2);
    EXPECT_TRUE(IceEvent::isHaveIce({iced}));
    EXPECT_TRUE(IceEvent::isHaveIce({board.at(3, 3), board.at(1, 2)}));
    EXPECT_TRUE(IceEvent::isHaveIce({board.at(2, 3)}));
    EXPECT_FALSE(IceEvent::isHaveIce({board.at(1, 1), board.at(3, 3), board.at(1, 3)}));
    EXPECT_FALSE(IceEvent::isHaveIce({}));
}

// (1, 2) stands between the iced pieces of (1, 1) and (1, 3): it is listed once for each,
// so two of the four draws choose it.
TEST(IceRule, APieceNextToTwoIcedPiecesIsTwiceAsLikelyToFreeze) {
    for (int draw = 0; draw < 4; ++draw) {
        SCOPED_TRACE(draw);
        ObstacleBoard board;
        board.build({
            "y. b. p.",
            "r. g. r.",
        });
        board.addIce(1, 1);
        board.addIce(1, 3);
        GameObjBase* above1 = board.at(2, 1);
        GameObjBase* middle = board.at(1, 2);
        GameObjBase* above3 = board.at(2, 3);
        const std::vector<GameObjBase*> candidates =
            IceEvent::getIcingList(IceEvent::getIceList(ObjControl::getGameList()));
        const std::vector<GameObjBase*> expected = {above1, middle, above3, middle};
        ASSERT_EQ(candidates, expected);

        seedNextRandom(4, draw);
        raiseSwap({}, {});
        EXPECT_TRUE(expected[static_cast<size_t>(draw)]->isHaveBuff(BUFF_ICE));
        EXPECT_EQ(icedPieces().size(), 3u);
    }
}

// Nothing around the ice can freeze: a bomb, a stone, grass, a locked piece, holes and empty
// cells; and a board without ice. Neither changes, and no random number is drawn.
TEST(IceRule, BoardsWithoutAFreezableNeighbourOfIceNeverChange) {
    {
        SCOPED_TRACE("no free neighbour");
        ObstacleBoard board;
        board.build({
            "## G1 .. ..",
            "r* r. SS ..",
            "## g. .. b.",
        });
        board.addIce(2, 2);
        board.addLock(1, 2);
        board.addIce(1, 4);
        const int before = Util::getRandomIndex();
        raiseSwap({}, {});
        EXPECT_EQ(icedPieces().size(), 2u);
        EXPECT_EQ(Util::getRandomIndex(), before);
    }
    {
        SCOPED_TRACE("no ice");
        ObstacleBoard board;
        board.build({
            "y. b. p.",
            "r. g. r.",
        });
        const int before = Util::getRandomIndex();
        raiseSwap({board.at(1, 1)}, {});
        board.fixture.frames(5);
        EXPECT_TRUE(icedPieces().empty());
        EXPECT_EQ(Util::getRandomIndex(), before);
    }
}
