// The swap search: on the registry's cell grid, the pieces that would form lines of one
// colour with `a` if `a` stood in `b`'s cell and `b` in `a`'s. The two pieces are exchanged
// in the grid (cells, rows and columns) for the length of the search and put back after.
//
// Result: the vertical line first (run toward lower rows, then higher rows, nearest first,
// then `a`), then the horizontal one (lower columns, higher columns, `a`); each only when it
// reaches the minimum length. A corner therefore lists `a` twice. Not re-entrant.
#pragma once

#include <vector>

#include "board/ObjControl.h"

class GameObjBase;

class LinkSearch {
public:
    void swapSearch(GameObjBase* a, GameObjBase* b, GameObjBase* (*grid)[ObjControl::kGridSize],
                    int minLength);

    std::vector<GameObjBase*> items;

private:
    // Walks from (row, col) by (dRow, dCol) while the cells hold pieces of a's colour.
    static void buildRun(GameObjBase* (*grid)[ObjControl::kGridSize], int row, int col, int dRow,
                         int dCol, int color, std::vector<GameObjBase*>& run);
    void checkMaxLinkNum(GameObjBase* a, int minLength);

    static std::vector<GameObjBase*> upLinkList;
    static std::vector<GameObjBase*> downLinkList;
    static std::vector<GameObjBase*> leftLinkList;
    static std::vector<GameObjBase*> rightLinkList;
    static std::vector<GameObjBase*> maxLinkList;
};
