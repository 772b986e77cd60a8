// The board shuffle and the board items: free plain pieces change places among themselves,
// lines the shuffle would make are broken (giving up after 100 exchanges), everything else
// stays; the hammer, shovel and storm fire their blasts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "board/INIT_OBJ_DATA.h"
#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "fixtures/BoardFixtures.h"
#include "fixtures/SpriteFixtures.h"
#include "frame/Util.h"
#include "pieces/actions/ActionData.h"
#include "pieces/buffs/Buff.h"
#include "pieces/bullets/Blow.h"
#include "pieces/items/ItemEffects.h"
#include "pieces/items/StormControl.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "pieces/objects/StoneObj.h"

namespace {

// A buff that draws nothing and changes nothing: it only reports the type it was given. The tests
// hang it on a piece as BUFF_ICE or BUFF_LOCK, so the shuffle sees a held piece without any ice or
// lock behaviour running beside it.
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

using Cell = std::pair<int, int>;

// Keyed by (row, col). Two pieces in one cell leave a single entry, the later one in the list.
std::map<Cell, GameObjBase*> cellsOf(const std::vector<GameObjBase*>& pieces) {
    std::map<Cell, GameObjBase*> cells;
    for (GameObjBase* p : pieces) cells[{p->getRow(), p->getCol()}] = p;
    return cells;
}

// Whether any of the pieces stands in a line of three of one colour with two of the others.
bool hasLine(const std::vector<GameObjBase*>& pieces) {
    // Only the pieces passed in count. A cell held by anything else reads as -1 below, so a
    // special piece between two jars interrupts a line.
    const std::map<Cell, GameObjBase*> cells = cellsOf(pieces);
    auto colour = [&](int r, int c) {
        auto it = cells.find({r, c});
        return it == cells.end() ? -1 : it->second->getColor();
    };
    for (GameObjBase* p : pieces) {
        const int r = p->getRow();
        const int c = p->getCol();
        const int k = p->getColor();
        // Each piece is tried as the middle of a line, which is enough: a line of three or more
        // has a middle piece with its own colour on both sides. For a row in columns 1 to 3 the
        // match is found at column 2, not at the ends.
        if ((colour(r, c - 1) == k && colour(r, c + 1) == k) ||
            (colour(r - 1, c) == k && colour(r + 1, c) == k)) {
            return true;
        }
    }
    return false;
}

// Chosen by type alone, so a jar that holds ice or a lock is in the result too. The vector is a
// copy of the pointers and does not follow later changes of the board.
std::vector<GameObjBase*> jars() {
    std::vector<GameObjBase*> out;
    for (GameObjBase* p : ObjControl::getGameList()) {
        if (p->getType() == OBJ_JAR)
            out.push_back(p);
    }
    return out;
}

// Three colours on a 4 x 4 board: most random arrangements hold a line, some hold none.
const std::vector<std::string> kThreeColours = {
    "r. g. b. r.",  //
    "g. b. r. g.",  //
    "b. r. g. b.",  //
    "r. g. b. r.",
};

TEST(Shuffle, BreaksTheLinesItWouldMakeAndGivesEveryPieceOneOfTheCells) {
    int seedsThatNeededExchanges = 0;
    for (long seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // A fresh board for each seed, so every shuffle starts from the same arrangement and only
        // the random sequence differs.
        BoardFixture board;
        board.build(kThreeColours);
        board.settle();
        const std::vector<GameObjBase*> pieces = jars();
        std::set<Cell> before;
        for (GameObjBase* p : pieces) before.insert({p->getRow(), p->getCol()});

        // Seeded after the board is built and settled, so random numbers drawn until then have no
        // influence on the shuffle.
        Util::seedRandom(seed);
        StormControl::stormBegin();
        if (StormControl::getLastExchanges() > 0)
            ++seedsThatNeededExchanges;
        // Staying below the limit shows that the search ended because no line was left, not
        // because it gave up.
        EXPECT_LT(StormControl::getLastExchanges(), StormControl::kMaxExchanges);
        // Every piece has its new cell at once; the cells are the old ones, each used once.
        std::set<Cell> after;
        for (GameObjBase* p : pieces) {
            after.insert({p->getRow(), p->getCol()});
            EXPECT_EQ(p->getActionType(), ACTION_FLY);
        }
        // Comparing sets also catches shared cells: if two of the 16 pieces landed on the same
        // cell, the set would hold only 15 and differ from the old one.
        EXPECT_EQ(after, before);
        EXPECT_FALSE(hasLine(pieces)) << board.layout();

        board.settle();
        for (GameObjBase* p : pieces) {
            // Row and column change as the flight starts, x and y only have to agree with them
            // once it is over. The centre of a 66 wide cell is expected, so column 1 gives 1 * 66
            // + 33 = 99.
            EXPECT_EQ(p->getX(), p->getCol() * 66 + 33);
            EXPECT_EQ(p->getY(), p->getRow() * 66 + 33);
        }
        EXPECT_EQ(board.sensors().count(1), 0) << "nothing was removed";
    }
    // Guards the test itself: if none of the 12 seeds needed an exchange, the line breaking would
    // never have been exercised.
    EXPECT_GT(seedsThatNeededExchanges, 0) << "the board must make lines when shuffled blindly";
}

TEST(Shuffle, GivesUpAfterAHundredExchangesWhenEveryArrangementHasALine) {
    BoardFixture board;
    board.build({"r. g. b."});
    board.settle();
    // Three pieces of one colour in a row: every arrangement of them is a line.
    const std::vector<GameObjBase*> pieces = jars();
    ASSERT_EQ(pieces.size(), 3u);
    // The row is built in three colours and turns red only after the board has settled, so it
    // first becomes a line when the storm begins.
    for (GameObjBase* p : pieces) p->setColor(COLOR_RED);
    StormControl::stormBegin();
    EXPECT_EQ(StormControl::getLastExchanges(), StormControl::kMaxExchanges);
    // The shuffle still goes ahead with the arrangement it has.
    std::set<Cell> after;
    for (GameObjBase* p : pieces) {
        after.insert({p->getRow(), p->getCol()});
        EXPECT_EQ(p->getActionType(), ACTION_FLY);
    }
    EXPECT_EQ(after, (std::set<Cell>{{1, 1}, {1, 2}, {1, 3}}));
}

TEST(Shuffle, LeavesSpecialIcedAndLockedPiecesWhereTheyAre) {
    BoardFixture board;
    board.build({"r. g* b. y.",  //
                 "g. b. @@ r.",  //
                 "b. r. g. b-"});
    board.settle();
    // Row 1 is the bottom text line, so (3, 1) is the "r." at the top left and (1, 3) the "g." in
    // the last line. Both are plain jars that only their buff holds in place.
    GameObjBase* iced = board.at(3, 1);
    GameObjBase* locked = board.at(1, 3);
    iced->addBuff(new HoldingBuff(iced, BUFF_ICE));
    locked->addBuff(new HoldingBuff(locked, BUFF_LOCK));
    std::map<GameObjBase*, Cell> stay;
    for (GameObjBase* p : ObjControl::getGameList()) {
        if (p->getType() != OBJ_JAR || p == iced || p == locked) {
            stay[p] = {p->getRow(), p->getCol()};
        }
    }
    // Three special pieces, at (3, 2), (2, 3) and (1, 4), and the two held jars. The other 7 of
    // the 12 pieces are free to move.
    ASSERT_EQ(stay.size(), 5u);
    // The board is not rebuilt between seeds: each storm shuffles what the one before it left, and
    // the five pieces must keep their cells through all of them.
    for (long seed = 1; seed <= 5; ++seed) {
        Util::seedRandom(seed);
        StormControl::stormBegin();
        for (auto& [piece, cell] : stay) {
            EXPECT_EQ(Cell(piece->getRow(), piece->getCol()), cell);
            EXPECT_NE(piece->getActionType(), ACTION_FLY);
        }
        board.settle();
    }
}

TEST(Shuffle, DoesNothingWithoutAFreePlainPiece) {
    BoardFixture board;
    board.build({"r* g- @@"});
    board.settle();
    GameObjBase* held = board.place("y.", 2, 1);
    // The only plain piece here is locked, which leaves the shuffle nothing to move.
    held->addBuff(new HoldingBuff(held, BUFF_LOCK));
    board.settle();
    // Taken after the last settle, so that any difference at the end comes from the storm.
    const std::string before = board.layout();
    StormControl::stormBegin();
    EXPECT_EQ(StormControl::getLastExchanges(), 0);
    for (GameObjBase* p : ObjControl::getGameList()) EXPECT_NE(p->getActionType(), ACTION_FLY);
    board.settle();
    EXPECT_EQ(board.layout(), before);
}

class Items : public ::testing::Test {
protected:
    void SetUp() override {
        // The three blasts need their sprites in the fixture's files before a test uses an item.
        for (int id :
             {ItemEffects::kHammerBlast, ItemEffects::kShovelBlast, ItemEffects::kStormBlast}) {
            SpriteFixtures::putEffectSprite(board.files(), id,
                                            SpriteFixtures::blastSprite({{0, 0}}, 2));
        }
        board.build({"r. g. b.",  //
                     "g. b. r.",  //
                     "b. r. g."});
        board.settle();
    }
    std::vector<Blow*> blows() const {
        std::vector<Blow*> out;
        for (ObjBase* o : ObjControl::getList()) {
            // The static cast rests on the type tag alone: OBJ_BLOW must be reported by Blow
            // objects only.
            if (o->getType() == OBJ_BLOW)
                out.push_back(static_cast<Blow*>(o));
        }
        return out;
    }
    BoardFixture board;
};

TEST_F(Items, TheHammerStrikesThePieceUnderTheFinger) {
    GameObjBase* target = board.at(2, 2);
    EXPECT_TRUE(ItemEffects::useHammer(board.screenX(2), board.screenY(2)));
    ASSERT_EQ(blows().size(), 1u);
    EXPECT_EQ(blows()[0]->getX(), target->getX());
    EXPECT_EQ(blows()[0]->getY(), target->getY());
    EXPECT_EQ(ObjControl::getTargetID(), 0) << "the finger does not go on to swipe";
    // The strike does not kill at once. The piece is still on the board in its dead action after
    // two frames, so the pointer can be read.
    board.frames(2);
    EXPECT_EQ(target->getActionType(), ACTION_DEAD);
}

TEST_F(Items, TheHammerRefusesAStone) {
    // A stone in the free corner of a fresh board with one row.
    board.build({"r. g. .."});
    board.settle();
    StoneObj* stone = ObjControl::buildStone();
    INIT_OBJ_DATA data;
    // Set by hand at the centre of cell (1, 3): x = 3 * 66 + 33 = 231 and y = 66 + 33 = 99.
    data.x = 3 * 66 + 33;
    data.y = 1 * 66 + 33;
    data.row = 1;
    data.col = 3;
    data.map = board.map();
    stone->init(data);
    ObjControl::updataObjArray();

    EXPECT_FALSE(ItemEffects::useHammer(board.screenX(3), board.screenY(1)));
    EXPECT_TRUE(blows().empty()) << "the item is not spent";
    board.frames(3);
    EXPECT_EQ(board.at(1, 3), stone);
    // The shovel is no hammer: it strikes wherever a piece is, a stone too.
    EXPECT_TRUE(ItemEffects::useShovel(board.screenX(3), board.screenY(1)));
    // The same row with an ordinary piece in column 2: the refusal above was about the stone, not
    // about the board.
    EXPECT_TRUE(ItemEffects::useHammer(board.screenX(2), board.screenY(1)));
}

TEST_F(Items, TheHammerAndTheShovelNeedAPiece) {
    EXPECT_FALSE(ItemEffects::useHammer(5, 5));
    EXPECT_FALSE(ItemEffects::useShovel(5, 5));
    EXPECT_TRUE(blows().empty());
}

TEST_F(Items, TheShovelStrikesAtTheRightOfTheScreenAtThePiecesHeight) {
    GameObjBase* target = board.at(3, 1);
    EXPECT_TRUE(ItemEffects::useShovel(board.screenX(1), board.screenY(3)));
    ASSERT_EQ(blows().size(), 1u);
    // The constant is a screen position while a blow stands in board coordinates, so the map's
    // offset is taken off. The column of the piece, here the leftmost, plays no part.
    EXPECT_EQ(blows()[0]->getX(), ItemEffects::kShovelX - board.map()->getMapX());
    EXPECT_EQ(blows()[0]->getY(), target->getY());
}

TEST_F(Items, TheStormStrikesLowOnTheScreenAndShufflesTheBoard) {
    EXPECT_TRUE(ItemEffects::useStorm());
    ASSERT_EQ(blows().size(), 1u);
    EXPECT_EQ(blows()[0]->getX(), ItemEffects::kStormX - board.map()->getMapX());
    EXPECT_EQ(blows()[0]->getY(), ItemEffects::kStormY - board.map()->getMapY());
    int flying = 0;
    // A comparison adds 1 or 0, so this counts the flying pieces. All 9 jars of the 3 x 3 board
    // must fly as soon as the item is used, before any frame runs.
    for (GameObjBase* p : jars()) flying += p->getActionType() == ACTION_FLY;
    EXPECT_EQ(flying, 9);
}

}  // namespace
