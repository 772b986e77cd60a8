// The two match searches behind one entry point, and the stage in play.
#include "board/GameControl.h"

#include "board/LinkSearch.h"
#include "board/ObjControl.h"
#include "board/RectSearch.h"

World* GameControl::world = nullptr;
MapLayer* GameControl::map = nullptr;

void GameControl::swapAndSearch(GameObjBase* a, GameObjBase* b) {
    LinkSearch search;
    search.swapSearch(a, b, ObjControl::getGameArray(), kMinLine);
    items = std::move(search.items);
}

void GameControl::search(GameObjBase* p) {
    RectSearch search;
    search.search(p, ObjControl::getGameList(), kMinLine);
    items = std::move(search.items);
}
