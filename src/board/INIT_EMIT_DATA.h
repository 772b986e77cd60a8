// The creation record of an emitter or a door (entrances, cherry doors, portal doors), as the
// stage loader fills it from the builder and door lists of a stage file. Emitters take it by
// value.
#pragma once

#include <vector>

class MapLayer;

struct INIT_EMIT_DATA {
    int reserved = 0;
    // The centre of the emitter's cell.
    int x = 0;
    int y = 0;
    int row = 0;
    int col = 0;
    int reserved2[2] = {0, 0};
    MapLayer* map = nullptr;
    std::vector<int> list;
    // The door number that pairs an in-door with its out-door; 0 for entrances and cherry
    // doors.
    int number = 0;
};
