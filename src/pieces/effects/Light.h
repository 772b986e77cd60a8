// A one-shot effect animation: an effect sprite's "s1" motion played once where a piece died.
#pragma once

#include "pieces/effects/LightBase.h"
#include "pieces/objects/ObjType.h"

class Light : public LightBase {
public:
    void init(INIT_LIGHT_DATA& data) override;
    void updata(int arg) override;
    void draw() override;
    int getType() override { return OBJ_LIGHT; }

    // Builds and starts effect sprite `spriteId` at (x, y), depth z.
    static Light* start(int spriteId, int x, int y, int z, MapLayer* map);
};
