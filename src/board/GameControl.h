// The entry point of the two match searches, and the holder of the stage in play (its World
// and MapLayer). As a value it is a result holder: swapAndSearch and search fill `items`.
#pragma once

#include <vector>

class GameObjBase;
class MapLayer;
class World;

class GameControl {
public:
    // The shortest line that counts.
    static constexpr int kMinLine = 3;

    // The lines `a` would make standing in `b`'s cell (and `b` in `a`'s), from the grid.
    void swapAndSearch(GameObjBase* a, GameObjBase* b);
    // The lines `p` makes at its current board position, among all registered pieces (found
    // through the piece index; debug builds check the answer against the whole-list walk).
    void search(GameObjBase* p);

    std::vector<GameObjBase*> items;

    static void setWorld(World* w) { world = w; }
    static World* getWorld() { return world; }
    static void setMap(MapLayer* m) { map = m; }
    static MapLayer* getMap() { return map; }

private:
    static World* world;
    static MapLayer* map;
};
