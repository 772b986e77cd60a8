// The swap search over the registry's cell grid.
#include "board/LinkSearch.h"

#include <utility>

#include "board/PieceIndex.h"
#include "pieces/objects/GameObjBase.h"

// These lists are static, so every LinkSearch shares them as scratch space. A search therefore
// empties them before it does anything else, and its answer outlives the next search only through
// the copy in items.
std::vector<GameObjBase*> LinkSearch::upLinkList;
std::vector<GameObjBase*> LinkSearch::downLinkList;
std::vector<GameObjBase*> LinkSearch::leftLinkList;
std::vector<GameObjBase*> LinkSearch::rightLinkList;
std::vector<GameObjBase*> LinkSearch::maxLinkList;

namespace {

constexpr int kSize = ObjControl::kGridSize;

bool onGrid(int row, int col) {
    return row >= 0 && row < kSize && col >= 0 && col < kSize;
}

}  // namespace

// The start cell is never read, so the piece standing there is not part of the run. The walk ends
// at the first empty cell, other colour or edge, which leaves the run unbroken and ordered nearest
// first.
void LinkSearch::buildRun(GameObjBase* (*grid)[kSize], int row, int col, int dRow, int dCol,
                          int color, std::vector<GameObjBase*>& run) {
    // Row 0 and column 0 hold nothing; cells beyond the grid count as empty too.
    for (int r = row + dRow, c = col + dCol; onGrid(r, c) && r > 0 && c > 0; r += dRow, c += dCol) {
        GameObjBase* piece = grid[r][c];
        // Colour 0 means no colour, so two such pieces never match each other.
        if (piece == nullptr || piece->getColor() == 0 || piece->getColor() != color) {
            return;
        }
        run.push_back(piece);
    }
}

void LinkSearch::swapSearch(GameObjBase* a, GameObjBase* b, GameObjBase* (*grid)[kSize],
                            int minLength) {
    items.clear();
    upLinkList.clear();
    downLinkList.clear();
    leftLinkList.clear();
    rightLinkList.clear();
    maxLinkList.clear();
    if (a == nullptr || b == nullptr || grid == nullptr) {
        return;
    }
    const int aRow = a->getRow();
    const int aCol = a->getCol();
    const int bRow = b->getRow();
    const int bCol = b->getCol();
    // Only cells on the grid are written; a piece standing off it is searched from its new
    // cell all the same.
    // The runs read the grid and the colours only, so the index need not follow the swap.
    const PieceIndex::Pause pause(a, b);
    // Both old contents are read before either cell is written. They are kept apart from a and b
    // because a cell may hold something other than the piece whose row and column name it.
    GameObjBase* oldA = onGrid(aRow, aCol) ? grid[aRow][aCol] : nullptr;
    GameObjBase* oldB = onGrid(bRow, bCol) ? grid[bRow][bCol] : nullptr;
    if (onGrid(aRow, aCol))
        grid[aRow][aCol] = b;
    if (onGrid(bRow, bCol))
        grid[bRow][bCol] = a;
    a->setRow(bRow);
    a->setCol(bCol);
    b->setRow(aRow);
    b->setCol(aCol);

    // Only lines through a are looked for. Lines that b would make in a's old cell need a second
    // call with the arguments exchanged.
    const int color = a->getColor();
    if (color != 0) {
        buildRun(grid, bRow, bCol, -1, 0, color, downLinkList);
        buildRun(grid, bRow, bCol, 1, 0, color, upLinkList);
        buildRun(grid, bRow, bCol, 0, -1, color, leftLinkList);
        buildRun(grid, bRow, bCol, 0, 1, color, rightLinkList);
        checkMaxLinkNum(a, minLength);
    }

    // No path returns between the exchange and this point, so the pieces and the grid get their
    // former state back even when a has no colour.
    a->setRow(aRow);
    a->setCol(aCol);
    b->setRow(bRow);
    b->setCol(bCol);
    if (onGrid(bRow, bCol))
        grid[bRow][bCol] = oldB;
    if (onGrid(aRow, aCol))
        grid[aRow][aCol] = oldA;
    items = maxLinkList;
}

void LinkSearch::checkMaxLinkNum(GameObjBase* a, int minLength) {
    // The 1 added is a itself, which is in neither run. With a minimum of 3, one match below and
    // one above give 1 + 1 + 1 = 3, which is enough.
    if (static_cast<int>(downLinkList.size() + upLinkList.size()) + 1 >= minLength) {
        maxLinkList.insert(maxLinkList.end(), downLinkList.begin(), downLinkList.end());
        maxLinkList.insert(maxLinkList.end(), upLinkList.begin(), upLinkList.end());
        maxLinkList.push_back(a);
    }
    // Judged apart from the vertical line: two matches below and two to the right give six entries
    // for five pieces, as a is added twice.
    if (static_cast<int>(leftLinkList.size() + rightLinkList.size()) + 1 >= minLength) {
        maxLinkList.insert(maxLinkList.end(), leftLinkList.begin(), leftLinkList.end());
        maxLinkList.insert(maxLinkList.end(), rightLinkList.begin(), rightLinkList.end());
        maxLinkList.push_back(a);
    }
}
