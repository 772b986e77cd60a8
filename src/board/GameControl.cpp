// The two match searches behind one entry point, and the stage in play.
#include "board/GameControl.h"

#include <cstdlib>

#include "board/LinkSearch.h"
#include "board/ObjControl.h"
#include "board/RectSearch.h"
#include "engine/Log.h"

World* GameControl::world = nullptr;
MapLayer* GameControl::map = nullptr;

void GameControl::swapAndSearch(GameObjBase* a, GameObjBase* b) {
    LinkSearch search;
    search.swapSearch(a, b, ObjControl::getGameArray(), kMinLine);
    items = std::move(search.items);
}

void GameControl::search(GameObjBase* p) {
    RectSearch search;
    search.search(p, kMinLine);
#ifndef NDEBUG
    // Debug builds check the indexed search against the walk over the whole piece list.
    RectSearch walk;
    walk.searchWalk(p, ObjControl::getGameList(), kMinLine);
    if (walk.items != search.items) {
        engine::logFormat("board",
                          "landing search out of step with the piece list: %zu pieces "
                          "found, the walk finds %zu",
                          search.items.size(), walk.items.size());
        std::abort();
    }
#endif
    items = std::move(search.items);
}
