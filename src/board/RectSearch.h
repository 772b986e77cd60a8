// The landing search: on board positions, the pieces that form lines of one colour with `p`
// where it stands now (also while pieces are between cells). Chains link pieces of p's
// colour whose centres are closer than a width and a half, so a chain crosses neighbouring
// cells but not a gap.
//
// Result: the horizontal line first (left chain, right chain, then `p`), then the vertical
// one (up chain, down chain, `p`); each only when it reaches the minimum length. Not
// re-entrant.
#pragma once

#include <vector>

class GameObjBase;

class RectSearch {
public:
    void search(GameObjBase* p, const std::vector<GameObjBase*>& pieces, int minLength);

    std::vector<GameObjBase*> items;

private:
    static void buildChain(GameObjBase* p, const std::vector<GameObjBase*>& candidates,
                           std::vector<GameObjBase*>& chain);
    void getMaxList(GameObjBase* p, int minLength);

    static std::vector<GameObjBase*> leftList;
    static std::vector<GameObjBase*> rightList;
    static std::vector<GameObjBase*> upList;
    static std::vector<GameObjBase*> downList;
};
