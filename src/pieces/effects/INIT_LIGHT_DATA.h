// The creation record of a board effect. A fresh record is all 0 with no map and no digits.
#pragma once

#include <vector>

class MapLayer;
class TextureGL;

struct INIT_LIGHT_DATA {
    int x = 0;
    int y = 0;
    int z = 0;
    // Particle file number in the sprite registry.
    int particleId = 0;
    // Registry id of the object a trail follows.
    int bodyId = 0;
    // Effect sprite number.
    int spriteId = 0;
    MapLayer* map = nullptr;
    // The number a rising score shows, and its digit pictures 0 to 9.
    int number = 0;
    std::vector<TextureGL*> digits;
};
