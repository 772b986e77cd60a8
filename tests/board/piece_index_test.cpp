// The spatial index of the pieces stays in step with the board through everything that moves,
// makes or removes a piece: falls and rolls, swaps that match or fail, deaths and the removal
// that follows, pieces made by entrances, portals and the shuffle. After every step, each piece
// of the registry must be found at each point a fall or roll probe may test it at (position,
// cell centre, target), and no probe may find a piece the registry no longer holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/INIT_OBJ_DATA.h"
#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "board/PieceIndex.h"
#include "fixtures/ObstacleFixtures.h"
#include "pieces/actions/ActionData.h"
#include "pieces/items/StormControl.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"

namespace {

// The checks of one step; `when` names the step in failure messages.
void expectInStep(const std::string& when) {
    const std::vector<GameObjBase*> pieces = ObjControl::getGameList();
    ASSERT_EQ(PieceIndex::size(), static_cast<int>(pieces.size())) << when;
    for (GameObjBase* q : pieces) {
        int cx = q->getX();
        int cy = q->getY();
        if (MapLayer* map = q->getMap())
            map->cellCentre(q->getRow(), q->getCol(), cx, cy);
        const std::vector<std::pair<int, int>> points = {
            {q->getX(), q->getY()}, {cx, cy}, {q->getTargetX(), q->getTargetY()}};
        for (const auto& [x, y] : points) {
            const int sx = x + q->getMapX();
            const int sy = y + q->getMapY();
            EXPECT_TRUE(PieceIndex::anyNear(sx, sy, 0, [q](GameObjBase* c) { return c == q; }))
                << when << ": piece " << q->getID() << " not found at (" << x << ", " << y << ")";
            bool stranger = false;
            PieceIndex::anyNear(sx, sy, 66, [&](GameObjBase* c) {
                stranger |= std::find(pieces.begin(), pieces.end(), c) == pieces.end();
                return false;
            });
            EXPECT_FALSE(stranger) << when << ": a probe found a piece the registry dropped";
        }
    }
}

// Frames with the checks after each.
void runChecked(ObstacleBoard& board, int frames) {
    for (int k = 0; k < frames && !::testing::Test::HasFatalFailure(); ++k) {
        board.fixture.frame();
        expectInStep("frame " + std::to_string(board.fixture.frameNumber()));
    }
}

std::vector<std::pair<int, int>> cellsOf(const std::vector<GameObjBase*>& pieces) {
    std::vector<std::pair<int, int>> cells;
    for (GameObjBase* p : pieces) cells.emplace_back(p->getRow(), p->getCol());
    return cells;
}

struct Case {
    std::string name;
    std::vector<std::string> rows;
    // Adds what the board needs, starts the events and runs checked frames.
    std::function<void(ObstacleBoard&)> play;
    // What must have happened for the case to have tested anything.
    std::function<void(ObstacleBoard&)> happened;
};

TEST(PieceIndex, StaysInStepWithEveryWayAPieceMovesAppearsOrGoes) {
    GameObjBase* watched = nullptr;
    int watchedId = 0;
    std::vector<std::pair<int, int>> cellsBefore;
    const std::vector<Case> cases = {
        {"a piece over a hole rolls, then falls straight",
         {"g. ..", "## ..", "b. .."},
         [&](ObstacleBoard& board) {
             watched = board.at(3, 1);
             runChecked(board, 60);
         },
         [&](ObstacleBoard& board) { EXPECT_EQ(board.at(1, 2), watched); }},
        {"a swap makes a line; the dead go and entrances refill the board",
         {"b. y. b.", "y. b. r.", "r. r. g."},
         [&](ObstacleBoard& board) {
             board.addColors({4, 5});
             for (int col = 1; col <= 3; ++col) board.placeEmitter(OBJ_GAME_OBJ_EMITTER, 3, col);
             watchedId = board.at(1, 1)->getID();
             runChecked(board, 10);
             board.fixture.swipe(2, 3, DIR_DOWN);
             expectInStep("the swipe");
             runChecked(board, 200);
         },
         [&](ObstacleBoard&) {
             EXPECT_EQ(ObjControl::getGameObj(watchedId), nullptr);
             EXPECT_EQ(ObjControl::getGameObjCount(), 9);
         }},
        {"a failed swap goes to the other cell and comes back",
         {"r. g.", "g. r."},
         [&](ObstacleBoard& board) {
             watched = board.at(1, 1);
             runChecked(board, 10);
             board.fixture.swipe(1, 1, DIR_RIGHT);
             expectInStep("the swipe");
             runChecked(board, 60);
         },
         [&](ObstacleBoard& board) { EXPECT_EQ(board.at(1, 1), watched); }},
        {"a piece that dies stays until the next update removes it",
         {"r. g.", "g. r."},
         [&](ObstacleBoard& board) {
             watchedId = board.at(2, 2)->getID();
             board.at(2, 2)->getHurt(10, 0);
             expectInStep("the hit");
             runChecked(board, 60);
         },
         [&](ObstacleBoard&) { EXPECT_EQ(ObjControl::getGameObj(watchedId), nullptr); }},
        {"a portal moves a piece to its exit, where it falls",
         {"## ## ..", "g. ## ..", "r. ## .."},
         [&](ObstacleBoard& board) {
             board.placeEmitter(OBJ_IN_DOOR, 1, 1, 1);
             board.placeEmitter(OBJ_OUT_DOOR, 3, 3, 1);
             watched = board.at(1, 1);
             runChecked(board, 120);
         },
         [&](ObstacleBoard& board) { EXPECT_EQ(board.at(1, 3), watched); }},
        {"a shuffle flies pieces to other cells",
         {"r. g. b.", "g. b. y.", "b. y. p."},
         [&](ObstacleBoard& board) {
             runChecked(board, 10);
             cellsBefore = cellsOf(ObjControl::getGameList());
             StormControl::stormBegin();
             expectInStep("the shuffle");
             runChecked(board, 120);
         },
         [&](ObstacleBoard&) { EXPECT_NE(cellsOf(ObjControl::getGameList()), cellsBefore); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObstacleBoard board;
        board.build(c.rows);
        expectInStep("the build");
        c.play(board);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(board.fixture.isStill());
        c.happened(board);
    }
    // Every board above has gone with its fixture: nothing is left filed.
    EXPECT_EQ(PieceIndex::size(), 0);
}

// Each way of writing a piece's place, alone, far enough to leave the piece's square: the
// index must see it before anything else happens (a probe may follow at once in a frame).
TEST(PieceIndex, SeesEveryWriteOfAPlaceAtOnce) {
    const std::vector<std::pair<std::string, std::function<void(GameObjBase*)>>> writes = {
        {"setX", [](GameObjBase* q) { q->setX(q->getX() + 200); }},
        {"setY", [](GameObjBase* q) { q->setY(q->getY() - 200); }},
        {"move", [](GameObjBase* q) { q->move(-150, 150); }},
        {"swap step",
         [](GameObjBase* q) {
             for (int k = 0; k < 8; ++k) q->isCanMove(DIR_RIGHT);
         }},
        {"angle step",
         [](GameObjBase* q) {
             for (int k = 0; k < 8; ++k) q->isCanMoveAngle(90);
         }},
        {"step towards", [](GameObjBase* q) { q->isCanMove(q->getX() + 300, q->getY(), 400); }},
        {"setRow", [](GameObjBase* q) { q->setRow(q->getRow() + 3); }},
        {"setCol", [](GameObjBase* q) { q->setCol(q->getCol() + 3); }},
        {"setTargetX", [](GameObjBase* q) { q->setTargetX(q->getTargetX() + 250); }},
        {"setTargetY", [](GameObjBase* q) { q->setTargetY(q->getTargetY() + 250); }},
        {"placeAt",
         [](GameObjBase* q) {
             INIT_OBJ_DATA data;
             data.row = 4;
             data.col = 4;
             data.x = q->getX() + 200;
             data.y = q->getY() + 200;
             data.map = q->getMap();
             q->placeAt(data, q->getColor());
         }},
        {"setMap away and back",
         [](GameObjBase* q) {
             MapLayer* map = q->getMap();
             q->setMap(nullptr);
             expectInStep("off the board");
             q->setMap(map);
         }},
    };
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        ObstacleBoard board;
        board.build({".. .. .. ..", ".. .. .. ..", ".. .. .. ..", "r. g. .. .."});
        board.fixture.frames(2);
        write(board.at(1, 1));
        expectInStep(name);
    }
}

}  // namespace
