// A grid point: board coordinates of a cell's centre and the cell's row and column.
#pragma once

struct NPOINT {
    int x = 0;
    int y = 0;
    int row = 0;
    int col = 0;
};
