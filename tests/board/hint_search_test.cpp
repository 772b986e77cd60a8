// The move hint search on settled boards: the piece to touch and its partner, the upward move
// preferred, locked pieces never proposed, and no hint on a board without moves.
#include <gtest/gtest.h>

#include "board/SearchTipsObj.h"
#include "fixtures/BoardFixtures.h"
#include "pieces/buffs/Buff.h"
#include "pieces/objects/GameObjBase.h"

namespace {

// A buff of a given type that does nothing else: it holds its piece like ice or a lock.
class HoldingBuff : public Buff {
public:
    HoldingBuff(GameObjBase* body, int type) : Buff(body, 0), type(type) {}
    void draw() override {}
    void updata() override {}
    int getType() override { return type; }
    Buff* copyFor(GameObjBase* newBody) const override { return new HoldingBuff(newBody, type); }

private:
    int type;
};

// The only move: the red piece at (3, 4) up into (4, 4), completing row 4.
const std::vector<std::string> kOneMove = {
    "p. g. y. g. p.",  //
    "p. r. r. g. b.",  //
    "b. b. y. r. y.",  //
    "y. p. p. b. g.",  //
    "y. p. r. r. p.",
};

class HintSearch : public ::testing::Test {
protected:
    void build(const std::vector<std::string>& rows) {
        board.build(rows);
        board.settle();
        ASSERT_EQ(board.layout(), BoardFixture::layout(rows)) << "the board must be still";
    }
    BoardFixture board;
};

TEST_F(HintSearch, ProposesTheOnlyMoveWithTheTouchedPieceFirst) {
    build(kOneMove);
    SearchTipsObj::search();
    EXPECT_EQ(SearchTipsObj::getTouchObj(), board.at(3, 4));
    EXPECT_EQ(SearchTipsObj::getSwapObj(), board.at(4, 4));
    // The partner's own swap makes no line, so it has no partner of its own.
    EXPECT_EQ(SearchTipsObj::search4(board.at(4, 4)), nullptr);
}

TEST_F(HintSearch, PrefersTheUpwardMove) {
    // The red piece at (2, 3) completes row 3 by moving up and column 2 by moving left.
    build({"p. y. p. p. y.",  //
           "g. b. p. b. y.",  //
           "r. r. b. y. g.",  //
           "p. p. r. p. p.",  //
           "y. r. g. y. p."});
    EXPECT_EQ(SearchTipsObj::search4(board.at(2, 3)), board.at(3, 3));
}

TEST_F(HintSearch, NeverProposesAnIcedOrLockedPiece) {
    for (int type : {BUFF_LOCK, BUFF_ICE}) {
        for (const auto& cell : {std::pair{3, 4}, std::pair{4, 4}}) {
            SCOPED_TRACE(::testing::Message()
                         << "buff " << type << " on " << cell.first << "," << cell.second);
            build(kOneMove);
            GameObjBase* held = board.at(cell.first, cell.second);
            held->addBuff(new HoldingBuff(held, type));
            SearchTipsObj::search();
            EXPECT_EQ(SearchTipsObj::getTouchObj(), nullptr);
            EXPECT_EQ(SearchTipsObj::getSwapObj(), nullptr);
        }
    }
}

TEST_F(HintSearch, ABoardWithoutMovesHasNoHint) {
    build({"g. r. g. r. y.",  //
           "p. b. y. g. b.",  //
           "y. g. y. p. r.",  //
           "g. b. r. p. g.",  //
           "r. p. g. y. r."});
    SearchTipsObj::search();
    EXPECT_EQ(SearchTipsObj::getTouchObj(), nullptr);
    EXPECT_EQ(SearchTipsObj::getSwapObj(), nullptr);
}

TEST_F(HintSearch, ABusyPieceIsNotProposed) {
    build(kOneMove);
    // The partner starts dying: it is no longer standing, so the move is gone.
    board.at(4, 4)->changeAction(&board.at(4, 4)->deadMsg);
    SearchTipsObj::search();
    EXPECT_EQ(SearchTipsObj::getTouchObj(), nullptr);
}

}  // namespace
