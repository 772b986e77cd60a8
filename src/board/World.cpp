// Draws, updates and deletes the three layers of a stage in their fixed order.
#include "board/World.h"

World::World(const std::array<WorldBase*, 3>& given) {
    for (size_t i = 0; i < given.size(); ++i) {
        layers[i].reset(given[i]);
    }
}

World::~World() {
    // Members would be destroyed last to first; the layers must go first to last.
    for (auto& layer : layers) {
        layer.reset();
    }
}

void World::draw() {
    for (auto& layer : layers) {
        if (layer) {
            layer->draw();
        }
    }
}

void World::updata() {
    for (auto& layer : layers) {
        if (layer) {
            layer->updata();
        }
    }
}
