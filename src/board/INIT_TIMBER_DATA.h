// The creation record of a timber tile, as the stage loader fills it from the timber list of
// a stage file.
#pragma once

class MapLayer;

struct INIT_TIMBER_DATA {
    int reserved = 0;
    // The centre of the timber's cell.
    int x = 0;
    int y = 0;
    int row = 0;
    int col = 0;
    // The number of layers: 1 or 2 (the stage-file kind).
    int type = 0;
    MapLayer* map = nullptr;
};
