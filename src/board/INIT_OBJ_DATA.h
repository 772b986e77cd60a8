// The creation record of a piece: what the stage loader reads from a stage file, and what
// the emitters, removals and level-ups fill in when they make a piece.
#pragma once

#include <cstdint>
#include <vector>

class MapLayer;

struct INIT_OBJ_DATA {
    // The centre of the piece's cell.
    int x = 0;
    int y = 0;
    int reserved = 0;
    int row = 0;
    int col = 0;
    int reserved2[5] = {0, 0, 0, 0, 0};
    // 1 red, 2 green, 3 blue, 4 yellow, 5 purple, 6 the sixth colour; 0 none.
    int color = 0;
    // Grass level 1..3.
    uint8_t level = 0;
    // The fourth value of the stage-file record (a time bomb's countdown).
    int param = 0;
    MapLayer* map = nullptr;
    // The stage-file kind of the record.
    int type = 0;
    std::vector<int> list;
};
