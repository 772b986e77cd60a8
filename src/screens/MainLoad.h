// The loading screen: the loading animation ("s2", "s3", "s4" of the logo sprite) and, in the
// update where "s4" starts, every start-up load in order: the board object registry, the
// sprite registry's groups, the tables (world map, stages, items, life prices), the player
// records (stages, cities, items, gold, lives, user) and the music and sound switches. When
// "s4" ends, the cover replaces it. Touches are ignored, so the map cannot be reached before
// the records are loaded.
#pragma once

#include <memory>

#include "frame/LayerBase.h"

class FSprite;

class MainLoad : public LayerBase {
public:
    MainLoad();
    ~MainLoad() override;
    void init() override;
    void draw() override;
    void updata(int arg) override;
    void touchDown(int, int) override {}
    void touchUp(int, int) override {}
    void touchMove(int, int) override {}

    // Everything the loading screen loads, in its order (also for hosts that skip it).
    static void loadAll();
    bool isLoaded() const { return loaded; }

private:
    std::unique_ptr<FSprite> sprite;
    bool loaded = false;
    bool done = false;
};
