// The move hint: a piece that can be swapped into a match and the neighbour to swap it with,
// found with the swap search over the registry's grid. When no such pair exists both answers
// are null: the board has no move left and the game reshuffles it.
#pragma once

class GameObjBase;

class SearchTipsObj {
public:
    // Looks at the pieces in registry order; the first one with a partner gives the answer.
    static void search();
    // The neighbour of `piece` that makes a line when swapped with it, trying the cell above,
    // below, left and right in that order; null when none does. Only the lines the piece
    // itself would make in the neighbour's cell count.
    static GameObjBase* search4(GameObjBase* piece);

    static GameObjBase* getTouchObj() { return touchObj; }
    static GameObjBase* getSwapObj() { return swapObj; }

private:
    static GameObjBase* touchObj;
    static GameObjBase* swapObj;
};
