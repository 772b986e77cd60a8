// The two match searches on boards placed through the registry: what each lists, in which
// order, the double entry of a corner, stops at uncoloured pieces and gaps, and the grid left
// as it was found.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "board/GameControl.h"
#include "board/ObjControl.h"
#include "fixtures/BoardFixtures.h"
#include "pieces/actions/CrashRule.h"
#include "pieces/objects/GameObjBase.h"

// Boards are written one text row per line, as they look; keep them so.
// clang-format off
namespace {

using Cells = std::vector<std::pair<int, int>>;

Cells cellsOf(const std::vector<GameObjBase*>& pieces) {
    Cells out;
    for (GameObjBase* p : pieces) out.emplace_back(p->getRow(), p->getCol());
    return out;
}

// Result cells with the searched piece written as (0, 0), so a corner shows its two entries.
Cells swapResult(BoardFixture& board, int row, int col, int otherRow, int otherCol) {
    GameObjBase* a = board.at(row, col);
    GameObjBase* b = board.at(otherRow, otherCol);
    GameControl search;
    search.swapAndSearch(a, b);
    Cells out;
    for (GameObjBase* p : search.items) {
        out.push_back(p == a ? std::make_pair(0, 0) : std::make_pair(p->getRow(), p->getCol()));
    }
    return out;
}

TEST(LinkSearch, ListsTheVerticalLineThenTheHorizontalOneWithThePieceAfterEach) {
    struct Case {
        const char* what;
        std::vector<std::string> board;
        int row, col, otherRow, otherCol;
        Cells expected;
    };
    const std::vector<Case> cases = {
        // Red into (2, 2), reds above; the horizontal pair (2, 1) is too short.
        {"vertical line, short pair beside",
         {".. r. ..",
          ".. r. ..",
          "r. b. r.",
          ".. .. .."},
         2, 3, 2, 2,
         {{3, 2}, {4, 2}, {0, 0}}},
        {"corner: both lines, the piece twice",
         {"g. .. .. ..",
          "r. b. r. r.",
          "b. r. y. ..",
          "g. r. y. .."},
         3, 1, 3, 2,
         {{2, 2}, {1, 2}, {0, 0}, {3, 3}, {3, 4}, {0, 0}}},
        {"five in a row: the four others and the piece once",
         {"g. b. r. g. b.",
          "r. r. b. r. r."},
         2, 3, 1, 3,
         {{1, 2}, {1, 1}, {1, 4}, {1, 5}, {0, 0}}},
        {"a run stops at a piece of another colour",
         {".. .. .. ..",
          "r. b. g. r.",
          ".. r. .. .."},
         1, 2, 2, 2,
         {}},
        {"a run stops at a gap",
         {"r. .. b. r. r.",
          "g. y. r. g. y."},
         1, 3, 2, 3,
         {{2, 4}, {2, 5}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardFixture board;
        board.build(c.board);
        const std::string before = board.layout();
        GameObjBase* a = board.at(c.row, c.col);
        EXPECT_EQ(swapResult(board, c.row, c.col, c.otherRow, c.otherCol), c.expected);
        // Grid, rows and columns are put back.
        EXPECT_EQ(board.layout(), before);
        EXPECT_EQ(a->getRow(), c.row);
        EXPECT_EQ(a->getCol(), c.col);
    }
}

TEST(LinkSearch, NoNeighbourMeansNoResultAndNoChange) {
    BoardFixture board;
    board.build({"r. r. .."});
    const std::string before = board.layout();
    GameControl search;
    search.swapAndSearch(board.at(1, 1), nullptr);
    EXPECT_TRUE(search.items.empty());
    search.swapAndSearch(nullptr, board.at(1, 1));
    EXPECT_TRUE(search.items.empty());
    EXPECT_EQ(board.layout(), before);
}

TEST(RectSearch, ChainsLinkNeighbouringCellsButNotAcrossAGap) {
    BoardFixture board;
    board.build({"r. r. r. r."});
    GameObjBase* searched = board.at(1, 4);
    GameControl search;
    search.search(searched);
    EXPECT_EQ(cellsOf(search.items), (Cells{{1, 3}, {1, 2}, {1, 1}, {1, 4}}));
    // Without (1, 2), the red of (1, 1) is 132 units away: not linked.
    board.at(1, 2)->setColor(2);
    search.search(searched);
    EXPECT_TRUE(search.items.empty());
    board.at(1, 2)->setColor(1);
    // Pieces between cells are linked where they are.
    board.at(1, 3)->setY(board.at(1, 3)->getY() + 20);
    search.search(searched);
    EXPECT_EQ(search.items.size(), 4u);
}

TEST(RectSearch, CornerListsTheHorizontalLineFirstAndThePieceTwice) {
    BoardFixture board;
    board.build({
        "r. .. ..",
        "r. .. ..",
        "r. r. r.",
    });
    GameObjBase* corner = board.at(1, 1);
    GameControl search;
    search.search(corner);
    EXPECT_EQ(cellsOf(search.items), (Cells{{1, 2}, {1, 3}, {1, 1}, {2, 1}, {3, 1}, {1, 1}}));
    // Corners count four on the row and four on the column: a bomb.
    EXPECT_EQ(CrashRule::getLineType(corner, search.items, 1), 3);
}

TEST(CrashRule, LineTypeByTheCountsOnTheMovedPiecesRowAndColumn) {
    struct Case {
        const char* what;
        std::vector<std::string> board;
        int row, col, dir, expected;
    };
    const std::vector<Case> cases = {
        {"line of three", {"r. r. r."}, 1, 2, 1, 0},
        {"line of four, vertical move", {"r. r. r. r."}, 1, 2, 1, 2},
        {"line of four, horizontal move", {"r. r. r. r."}, 1, 2, 3, 1},
        {"line of five crossing another line", {"r. r. r. r. r.", ".. .. r. .. ..",
                                                ".. .. r. .. .."},
         3, 3, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardFixture board;
        board.build(c.board);
        GameObjBase* owner = board.at(c.row, c.col);
        GameControl search;
        search.search(owner);
        EXPECT_EQ(CrashRule::getLineType(owner, search.items, c.dir), c.expected);
    }
}

}  // namespace
// clang-format on
