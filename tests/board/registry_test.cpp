// The object registry: ids, look-ups that answer none, the cell grid and its bounds, deferred
// deletion, draw order and touch targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardChanges.h"
#include "board/ObjControl.h"
#include "fixtures/BoardFixtures.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"

namespace {

// A board object that does nothing, with a settable depth and position.
class Marker : public BareObject {
public:
    Marker(int z, int y) {
        setZ(z);
        setY(y);
    }
};

TEST(ObjControl, IdsStartAt10000AndFollowTheLastObject) {
    BoardFixture board;
    board.build({".. .."});
    ObjBase* first = ObjControl::addObj(new Marker(0, 0));
    ObjBase* second = ObjControl::addObj(new Marker(0, 0));
    EXPECT_EQ(first->getID(), 10000);
    EXPECT_EQ(second->getID(), 10001);
    second->setDead(true);
    // Dead objects stay until the next update.
    EXPECT_EQ(ObjControl::getObj(10001), second);
    ObjControl::updataObjList(0);
    EXPECT_EQ(ObjControl::getObj(10001), nullptr);
    EXPECT_FALSE(ObjControl::isHaveObj(10001));
    EXPECT_EQ(ObjControl::addObj(new Marker(0, 0))->getID(), 10001);
    ObjControl::clear();
    EXPECT_EQ(ObjControl::getNewID(), 10000);
    EXPECT_EQ(ObjControl::getObj(10000), nullptr);
}

// Look-ups by id, with pieces and other objects mixed, some gone from the middle and the end
// and ids handed out again: every id answers what a walk of the lists finds.
TEST(ObjControl, LookUpsByIdAnswerWhatAWalkOfTheListsFinds) {
    BoardFixture board;
    board.build({"r. g. b. y.", "g. b. y. r."});
    for (int k = 0; k < 5; ++k) ObjControl::addObj(new Marker(0, 0));
    board.place("p.", 3, 1);
    const std::vector<ObjBase*> all = ObjControl::getList();
    for (size_t k = 0; k < all.size(); k += 3) all[k]->setDead(true);
    all.back()->setDead(true);
    ObjControl::updataObjList(0);
    ObjControl::addObj(new Marker(0, 0));
    board.place("o.", 3, 2);
    const std::vector<ObjBase*> objects = ObjControl::getList();
    const std::vector<GameObjBase*> pieces = ObjControl::getGameList();
    ASSERT_GT(pieces.size(), 4u);
    for (int id = ObjControl::kFirstID - 2; id <= ObjControl::getNewID() + 2; ++id) {
        ObjBase* walkedObj = nullptr;
        for (ObjBase* obj : objects) walkedObj = obj->getID() == id ? obj : walkedObj;
        GameObjBase* walkedPiece = nullptr;
        for (GameObjBase* piece : pieces) walkedPiece = piece->getID() == id ? piece : walkedPiece;
        EXPECT_EQ(ObjControl::getObj(id), walkedObj) << id;
        EXPECT_EQ(ObjControl::getGameObj(id), walkedPiece) << id;
    }
}

TEST(ObjControl, CellLookUpAnswersNoneOutsideRowsAndColumnsOneTo63) {
    BoardFixture board;
    board.build({"r. g."});
    EXPECT_NE(board.at(1, 1), nullptr);
    struct Case {
        int row, col;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{-1, 1}, Case{1, -5}, Case{64, 1},
                          Case{1, 64}, Case{100, 100}, Case{-2147483647, 3}, Case{3, 2147483647}}) {
        EXPECT_EQ(ObjControl::getGameObj(c.row, c.col), nullptr) << c.row << "," << c.col;
    }
    // A piece placed at column 0 is never entered in the grid.
    GameObjBase* outside = board.place("b.", 1, 0);
    ObjControl::updataObjArray();
    EXPECT_EQ(ObjControl::getGameObj(1, 0), nullptr);
    EXPECT_EQ(ObjControl::getGameObj(outside->getID()), outside);
}

TEST(ObjControl, DeadPieceIsFoundInItsCellUntilTheNextUpdate) {
    BoardFixture board;
    board.build({"r. g."});
    board.settle();
    GameObjBase* red = board.at(1, 1);
    const int id = red->getID();
    red->setDead(true);
    EXPECT_EQ(board.at(1, 1), red);
    board.frame();
    EXPECT_EQ(board.at(1, 1), nullptr);
    EXPECT_EQ(ObjControl::getGameObj(id), nullptr);
}

// The grid after each rebuild is what writing every piece of the list in turn gives (the
// last piece in a cell wins), whatever moved since the last rebuild, and a rebuild that finds
// the same cells filled by the same pieces counts no change to the board.
TEST(ObjControl, GridRebuildWritesWhatAWalkOfThePieceListWrites) {
    BoardFixture board;
    board.build({"r. g. b.", "y. p. o."});
    auto expectWalkedGrid = [](const char* step) {
        GameObjBase* walked[ObjControl::kGridSize][ObjControl::kGridSize] = {};
        for (GameObjBase* piece : ObjControl::getGameList()) {
            const int r = piece->getRow();
            const int c = piece->getCol();
            if (r > 0 && c > 0 && r < ObjControl::kGridSize && c < ObjControl::kGridSize)
                walked[r][c] = piece;
        }
        GameObjBase* (*grid)[ObjControl::kGridSize] = ObjControl::getGameArray();
        for (int r = 0; r < ObjControl::kGridSize; ++r) {
            for (int c = 0; c < ObjControl::kGridSize; ++c)
                ASSERT_EQ(grid[r][c], walked[r][c]) << step << " at " << r << "," << c;
        }
    };
    expectWalkedGrid("built");
    const std::vector<GameObjBase*> pieces = ObjControl::getGameList();
    ASSERT_GE(pieces.size(), 6u);
    struct Step {
        const char* name;
        size_t piece;
        int row, col;
    };
    // Moves that change one entry of the record, fill a cell twice, leave the grid (column 0,
    // row 64) and come back, each followed by a rebuild.
    for (const Step& s : {Step{"to an empty cell", 0, 5, 5}, Step{"onto a filled cell", 1, 2, 2},
                          Step{"off at column 0", 2, 1, 0}, Step{"off at row 64", 3, 64, 3},
                          Step{"back on", 2, 7, 1}, Step{"back again", 0, 1, 1},
                          Step{"back on too", 3, 3, 3}}) {
        pieces[s.piece]->setRow(s.row);
        pieces[s.piece]->setCol(s.col);
        ObjControl::updataObjArray();
        expectWalkedGrid(s.name);
        const uint64_t before = BoardChanges::now();
        ObjControl::updataObjArray();
        EXPECT_EQ(BoardChanges::now(), before) << s.name << ": nothing moved, the grid is the same";
        expectWalkedGrid(s.name);
    }
    // A piece that leaves the list leaves the grid, and the shorter record stays exact (the
    // frame removes it; its pieces' moves show in the next rebuild).
    pieces[4]->setDead(true);
    board.frame();
    ObjControl::updataObjArray();
    expectWalkedGrid("one piece fewer");
    const uint64_t before = BoardChanges::now();
    ObjControl::updataObjArray();
    EXPECT_EQ(BoardChanges::now(), before);
    pieces[5]->setRow(9);
    ObjControl::updataObjArray();
    expectWalkedGrid("moved after the removal");
}

TEST(ObjControl, DrawOrderIsDepthPlusHeightThenCreationOrder) {
    BoardFixture board;
    board.build({".."});
    ObjBase* a = ObjControl::addObj(new Marker(100, 200));  // key 300
    ObjBase* b = ObjControl::addObj(new Marker(0, 300));    // key 300
    ObjBase* c = ObjControl::addObj(new Marker(299, 0));    // key 299
    ObjBase* d = ObjControl::addObj(new Marker(0, -50));
    ObjControl::updataObjList(0);
    const std::vector<ObjBase*> order = ObjControl::getDrawList();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], d);
    EXPECT_EQ(order[1], c);
    EXPECT_EQ(order[2], a);
    EXPECT_EQ(order[3], b);
}

// Hundreds of objects, sorted through the draw order's pass by digits: keys negative and
// positive, far apart and repeated, first as built and then after every key changed.
TEST(ObjControl, DrawOrderOfManyObjectsIsDepthPlusHeightThenCreationOrder) {
    BoardFixture board;
    board.build({".."});
    std::vector<Marker*> markers;
    unsigned seed = 7;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % 20001) - 10000;
    };
    for (int k = 0; k < 700; ++k) {
        auto* m = new Marker(k % 5 == 0 ? 0 : next(), k % 3 == 0 ? 40 : next() / 7);
        ObjControl::addObj(m);
        markers.push_back(m);
    }
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ObjControl::updataObjList(0);
        const std::vector<ObjBase*> all = ObjControl::getList();
        std::vector<ObjBase*> expected = all;
        std::stable_sort(expected.begin(), expected.end(), [](ObjBase* a, ObjBase* b) {
            return a->getZ() + a->getY() < b->getZ() + b->getY();
        });
        ASSERT_EQ(ObjControl::getDrawList(), expected);
        for (Marker* m : markers) m->setZ(round == 0 ? -m->getZ() : next());
    }
}

TEST(ObjControl, TouchPicksTheFirstTouchablePieceUnderTheFinger) {
    BoardFixture board;
    board.build({"r. g."});
    board.settle();
    GameObjBase* first = board.at(1, 1);
    // A second piece on the same cell, created later.
    GameObjBase* second = board.place("b.", 1, 1);
    board.settle();
    ObjControl::updataTarget(board.screenX(1), board.screenY(1));
    EXPECT_EQ(ObjControl::getTargetObj(), first);
    (void)second;
    ObjControl::updataTarget(board.screenX(5), board.screenY(5));
    EXPECT_EQ(ObjControl::getTargetID(), 0);
    EXPECT_EQ(ObjControl::getTargetObj(), nullptr);
    // A target that has gone answers none.
    ObjControl::setTargetID(first->getID());
    first->setDead(true);
    (void)second;
    board.frame();
    EXPECT_EQ(ObjControl::getTargetObj(), nullptr);
}

TEST(ObjControl, ObjectBuiltDuringTheUpdateIsUpdatedInTheSameLoop) {
    class Spawner : public Marker {
    public:
        Spawner() : Marker(0, 0) {}
        void updata(int) override {
            if (!spawned) {
                spawned = true;
                child = new Counter();
                ObjControl::addObj(child);
            }
        }
        struct Counter : Marker {
            Counter() : Marker(0, 0) {}
            void updata(int) override { ++updates; }
            int updates = 0;
        };
        bool spawned = false;
        Counter* child = nullptr;
    };
    BoardFixture board;
    board.build({".."});
    auto* spawner = new Spawner();
    ObjControl::addObj(spawner);
    ObjControl::updataObjList(0);
    ASSERT_NE(spawner->child, nullptr);
    EXPECT_EQ(spawner->child->updates, 1);
}

}  // namespace
