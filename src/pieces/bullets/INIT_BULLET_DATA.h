// The creation record of a bullet or blast. A fresh record is all 0 with no map.
#pragma once

class MapLayer;

struct INIT_BULLET_DATA {
    int x = 0;
    int y = 0;
    int targetX = 0;
    int targetY = 0;
    int spriteId = 0;
    // Registry id of the target piece.
    int targetId = 0;
    MapLayer* map = nullptr;
};
