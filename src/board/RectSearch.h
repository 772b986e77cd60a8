// The landing search: on board positions, the pieces that form lines of one colour with `p`
// where it stands now (also while pieces are between cells). Chains link pieces of p's
// colour whose centres are closer than a width and a half, so a chain crosses neighbouring
// cells but not a gap.
//
// Result: the horizontal line first (left chain, right chain, then `p`), then the vertical
// one (up chain, down chain, `p`); each only when it reaches the minimum length. Not
// re-entrant.
//
// Two implementations give the same answer: search() asks the piece index for the pieces of
// the chain's colour near each chain end and, among those that qualify, takes the first in
// list order, as the walk does; searchWalk() walks a whole piece list and is the reference the
// tests and the debug builds check search() against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class GameObjBase;

class RectSearch {
public:
    // Among the registry's pieces, through the piece index.
    void search(GameObjBase* p, int minLength);
    // Among `pieces`, in their order, by walking the whole list.
    void searchWalk(GameObjBase* p, const std::vector<GameObjBase*>& pieces, int minLength);

    // Finds now what search() keeps of the pieces of the piece list from `from` on, `count` at
    // most (the pieces of its colour near each, kept while the filing by place stays as it
    // is), with the room it is kept in for every piece the index has filed; answers where the
    // next call goes on. A stage's loading calls it, a share an update, once its pieces are
    // built and before they move, so that the board's first update, where every piece lands
    // and searches, reads what is kept. It changes no answer: what is kept is taken only while
    // it is what a search would find.
    static size_t prepare(size_t from = 0, size_t count = SIZE_MAX);

    std::vector<GameObjBase*> items;

private:
    static void buildChain(GameObjBase* p, const std::vector<GameObjBase*>& candidates,
                           std::vector<GameObjBase*>& chain);
    static void buildChainIndexed(GameObjBase* p, int direction, GameObjBase* first,
                                  std::vector<GameObjBase*>& chain);
    // The first link of the left, right, up and down chains (null where there is none).
    static void findFirstLinks(GameObjBase* p, GameObjBase* (&first)[4]);
    bool begin(GameObjBase* p);
    void getMaxList(GameObjBase* p, int minLength);

    static std::vector<GameObjBase*> leftList;
    static std::vector<GameObjBase*> rightList;
    static std::vector<GameObjBase*> upList;
    static std::vector<GameObjBase*> downList;
};
