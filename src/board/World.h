// A stage in play: the event layer, the map layer and the object layer, in that order. The
// World owns the layers; it draws and updates them in order and deletes them in order, so the
// stage rules go first, then the grid, then the board objects.
#pragma once

#include <array>
#include <memory>

#include "board/WorldBase.h"

class World {
public:
    static constexpr int kEventLayer = 0;
    static constexpr int kMapLayer = 1;
    static constexpr int kObjLayer = 2;

    // Takes ownership of [event layer, map layer, object layer]. A null entry is skipped.
    explicit World(const std::array<WorldBase*, 3>& layers);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void draw();
    void updata();
    // The grid layer (element 1); still owned by the World.
    WorldBase* getMapLayer() const { return layers[kMapLayer].get(); }

private:
    std::array<std::unique_ptr<WorldBase>, 3> layers;
};
