// The indexed board searches against the walks over the whole piece list they replaced: the
// landing search (RectSearch::search against RectSearch::searchWalk), the entrances'
// free-spot test (EntranceBase::isSpotFree against isSpotFreeWalk), and the fall and roll
// probes, which first ask the piece the grid holds where a blocker usually stands (against
// DropSearch::checkTentacleWalk and RollSearch's walks). Random boards with holes,
// stones, ice, bombs, portals and entrances are played with random swipes; after every frame
// every piece is searched from where it stands (also between cells, falling, rolling or
// swapping) and every entrance is asked, both ways, and the answers must be identical, piece
// for piece and in the same order.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "board/DropSearch.h"
#include "board/GameControl.h"
#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "board/RectSearch.h"
#include "board/RollSearch.h"
#include "fixtures/ObstacleFixtures.h"
#include "pieces/actions/ActionData.h"
#include "pieces/emitters/Entrances.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"

namespace {

struct Counts {
    int searches = 0;
    int lines = 0;
    int entranceAsks = 0;
    int spotsTaken = 0;
    int probes = 0;
    int fallsFree = 0;
    int rollsAllowed = 0;
};

// The fall probe and, on both sides, the roll search and its two probes at the diagonal cell
// a standing piece asks for, each against the walk over `pieces`.
void compareProbes(GameObjBase* p, const std::vector<GameObjBase*>& pieces, Counts& counts,
                   const std::string& when) {
    const std::string what = when + ": piece " + std::to_string(p->getID()) + " at (" +
                             std::to_string(p->getX()) + ", " + std::to_string(p->getY()) + ")";
    const bool touched = DropSearch::checkTentacleWalk(p, pieces);
    ++counts.probes;
    counts.fallsFree += !touched && DropSearch::checkDrop(p);
    ASSERT_EQ(DropSearch::checkTentacle(p), touched) << what << ", fall probe";
    MapLayer* map = p->getMap();
    if (map == nullptr)
        return;
    int cx = 0;
    int cy = 0;
    map->cellCentre(p->getRow(), p->getCol(), cx, cy);
    for (const int side : {-1, 1}) {
        const int x = cx + side * p->getWidth();
        const int y = cy - p->getHeight();
        ASSERT_EQ(RollSearch::checkBlock(x, y, p), RollSearch::checkBlockWalk(x, y, p, pieces))
            << what << ", block probe on side " << side;
        ASSERT_EQ(RollSearch::checkTentacle(p, side),
                  RollSearch::checkTentacleWalk(p, side, pieces))
            << what << ", side probe on side " << side;
        const bool rolls = RollSearch::isCanDropWalk(x, y, p, side, pieces);
        counts.rollsAllowed += rolls;
        ASSERT_EQ(RollSearch::isCanDrop(x, y, p, side), rolls) << what << ", roll on side " << side;
    }
}

// A random board, top row first: holes, stones, bombs, plain pieces of four colours and
// empty cells, never a hole in the top row (the entrances stand there).
std::vector<std::string> randomRows(std::mt19937& rng, int rows, int cols) {
    static const char* const kPlain[] = {"r.", "g.", "b.", "y."};
    std::vector<std::string> out;
    for (int t = 0; t < rows; ++t) {
        std::string line;
        for (int c = 0; c < cols; ++c) {
            const int roll = static_cast<int>(rng() % 100);
            std::string token = kPlain[rng() % 4];
            if (t > 0 && roll < 8)
                token = "##";
            else if (roll < 13)
                token = "SS";
            else if (roll < 16)
                token = "..";
            else if (roll < 18)
                token = std::string(1, token[0]) + "*";
            else if (roll < 20)
                token = std::string(1, token[0]) + "-";
            line += (c ? " " : "") + token;
        }
        out.push_back(line);
    }
    return out;
}

void compareAll(Counts& counts, const std::string& when) {
    const std::vector<GameObjBase*> pieces = ObjControl::getGameList();
    for (GameObjBase* p : pieces) {
        RectSearch indexed;
        indexed.search(p, GameControl::kMinLine);
        RectSearch walked;
        walked.searchWalk(p, pieces, GameControl::kMinLine);
        ++counts.searches;
        counts.lines += !walked.items.empty();
        ASSERT_EQ(indexed.items, walked.items) << when << ": landing search of piece " << p->getID()
                                               << " at (" << p->getX() << ", " << p->getY() << ")";
        compareProbes(p, pieces, counts, when);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    for (ObjBase* obj : ObjControl::getList()) {
        if (obj->getType() != OBJ_GAME_OBJ_EMITTER)
            continue;
        auto* entrance = static_cast<EntranceBase*>(obj);
        ++counts.entranceAsks;
        const bool walked = entrance->isSpotFreeWalk();
        counts.spotsTaken += !walked;
        ASSERT_EQ(entrance->isSpotFree(), walked)
            << when << ": free-spot test of the entrance in column " << entrance->getCol();
    }
}

// The grid is filled at the start of a frame, so a piece that moved since is still found in
// its old cell there, which the probes' shortcuts must not trust. Some pieces are shifted by up
// to 45 units each way, some aim up to a cell away, every search is compared again, and the
// pieces are put back.
void compareShifted(Counts& counts, const std::string& when, std::mt19937& rng) {
    struct Saved {
        GameObjBase* piece;
        int x;
        int y;
        int targetX;
        int targetY;
    };
    std::vector<Saved> saved;
    for (GameObjBase* p : ObjControl::getGameList()) {
        const unsigned roll = rng() % 6;
        if (roll >= 3)
            continue;
        saved.push_back({p, p->getX(), p->getY(), p->getTargetX(), p->getTargetY()});
        // Some move, some only aim elsewhere (the index refiles a piece by its target alone
        // then), some both.
        if (roll != 1) {
            p->setX(p->getX() + static_cast<int>(rng() % 91) - 45);
            p->setY(p->getY() + static_cast<int>(rng() % 91) - 45);
        }
        if (roll != 0) {
            p->setTargetX(p->getTargetX() + static_cast<int>(rng() % 133) - 66);
            p->setTargetY(p->getTargetY() + static_cast<int>(rng() % 133) - 66);
        }
    }
    compareAll(counts, when + ", pieces shifted");
    for (const Saved& s : saved) {
        s.piece->setX(s.x);
        s.piece->setY(s.y);
        s.piece->setTargetX(s.targetX);
        s.piece->setTargetY(s.targetY);
    }
}

// The landing search asks the index for pieces of one colour, so the index must follow a
// change of colour at once: some pieces take another colour, every search is compared again,
// and the colours are put back.
void compareRecoloured(Counts& counts, const std::string& when, std::mt19937& rng) {
    struct Saved {
        GameObjBase* piece;
        int color;
    };
    std::vector<Saved> saved;
    for (GameObjBase* p : ObjControl::getGameList()) {
        if (p->getColor() == 0 || rng() % 3 != 0)
            continue;
        saved.push_back({p, p->getColor()});
        p->setColor(1 + static_cast<int>(rng() % 4));
    }
    compareAll(counts, when + ", pieces recoloured");
    for (const Saved& s : saved) s.piece->setColor(s.color);
}

TEST(SearchDifferential, IndexedSearchesAnswerAsTheWalksOnRandomBoards) {
    Counts counts;
    for (int seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("board seed " + std::to_string(seed));
        std::mt19937 rng(static_cast<unsigned>(seed));
        const int rows = 6 + static_cast<int>(rng() % 5);
        const int cols = 6 + static_cast<int>(rng() % 5);
        ObstacleBoard board;
        board.build(randomRows(rng, rows, cols));
        board.addColors({1, 2, 3, 4});
        for (int col = 1; col <= cols; ++col) board.placeEmitter(OBJ_GAME_OBJ_EMITTER, rows, col);
        for (int k = 0; k < 6; ++k) {
            const int row = 1 + static_cast<int>(rng() % static_cast<unsigned>(rows - 1));
            const int col = 1 + static_cast<int>(rng() % static_cast<unsigned>(cols));
            if (board.at(row, col) != nullptr)
                board.addIce(row, col);
        }
        // A portal from the bottom of one column to the top of another.
        const int from = 1 + static_cast<int>(rng() % static_cast<unsigned>(cols));
        const int to = 1 + (from % cols);
        board.placeEmitter(OBJ_IN_DOOR, 1, from, 1);
        board.placeEmitter(OBJ_OUT_DOOR, rows - 1, to, 1);
        compareAll(counts, "the build");
        for (int frame = 1; frame <= 150 && !HasFatalFailure(); ++frame) {
            if (frame % 12 == 0) {
                const int row = 1 + static_cast<int>(rng() % static_cast<unsigned>(rows));
                const int col = 1 + static_cast<int>(rng() % static_cast<unsigned>(cols));
                if (board.at(row, col) != nullptr)
                    board.fixture.swipe(row, col, static_cast<int>(rng() % 4));
            }
            board.fixture.frame();
            compareAll(counts, "frame " + std::to_string(frame));
            if (frame % 5 == 0 && !HasFatalFailure())
                compareShifted(counts, "frame " + std::to_string(frame), rng);
            if (frame % 7 == 0 && !HasFatalFailure())
                compareRecoloured(counts, "frame " + std::to_string(frame), rng);
        }
        if (HasFatalFailure())
            return;
    }
    // The boards must have tested something: lines found, entrances both blocked and free.
    EXPECT_GT(counts.lines, 100);
    EXPECT_GT(counts.spotsTaken, 0);
    EXPECT_LT(counts.spotsTaken, counts.entranceAsks);
    EXPECT_GT(counts.fallsFree, 0);
    EXPECT_LT(counts.fallsFree, counts.probes);
    EXPECT_GT(counts.rollsAllowed, 0);
    RecordProperty("searches", counts.searches);
    RecordProperty("entrance_asks", counts.entranceAsks);
    RecordProperty("probes", counts.probes);
}

}  // namespace
