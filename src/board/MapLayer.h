// The board grid of a stage: its size, which cells can hold a piece, the conversion between
// cells and board coordinates, and for every cell the unbroken runs of cells straight below
// and above it, which the fall and roll searches walk.
//
// Row 0 is the bottom row and rows grow upward; column 0 is the left column. A cell (row, col)
// has its centre at (col * 66 + 33, row * 66 + 33) in board units, and the board is drawn with
// the screen offset (mapX, mapY). Boards are at most 64 x 64 cells.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "board/BoardFloor.h"
#include "board/NPOINT.h"
#include "board/WorldBase.h"
#include "engine/Contract.h"
#include "graphics/Vec2.h"

class MapLayer : public WorldBase {
public:
    static constexpr int kMaxRows = 64;
    static constexpr int kMaxCols = 64;
    static constexpr int kGridSize = 66;
    static constexpr int kMapX = -42;
    static constexpr int kMapY = 170;
    // The cell code of a cell that can hold a piece; every other code means no cell.
    static constexpr int kStandableCell = 1;

    // True for a board of 1..64 rows and 1..64 columns. The stage loader checks this before
    // init, so that a stage with a larger or empty board is refused.
    static bool isSizeAllowed(int rows, int cols);

    MapLayer() = default;

    // Draws the floor under the cells (the objects are drawn over it by the next layer).
    void draw() override;
    void updata() override {}
    void clear() override {}

    // Takes the cell codes as rows * cols ints, row 0 first, each row from column 0. Sets the
    // cell size, origin and screen offset and builds every cell's paths. The two unnamed ints
    // are read from the stage file and not used. A size that isSizeAllowed refuses, or a code
    // count other than rows * cols, is logged and leaves the layer as it was (returns false).
    bool init(int rows, int cols, int, int, std::vector<int> mapData);

    // True when (row, col) is inside the board and its cell code is 1.
    bool standable(int r, int c) const {
        return inside(r, c) && mapData[cellIndex(r, c)] == kStandableCell;
    }

    // The centre of cell (row, col) in board units, written into the scratch point's x and y;
    // its row and col are left as they were. The next conversion overwrites the point.
    NPOINT* gridToView(int r, int c) {
        cellCentre(r, c, point.x, point.y);
        return &point;
    }
    // The same centre, written into (x, y) only: the scratch point is left alone.
    void cellCentre(int r, int c, int& x, int& y) const {
        x = c * gridWidth + gridWidth / 2 + originX;
        y = r * gridHeight + gridHeight / 2 + originY;
    }
    // The cell under board position (x, y), written into the scratch point's row and col
    // (division truncating toward zero); its x and y are left as they were.
    NPOINT* viewToGrid(int x, int y) {
        // C++ integer division truncates toward zero, so positions just left of or below the
        // board still answer column or row 0.
        point.col = (x - originX) / gridWidth;
        point.row = (y - originY) / gridHeight;
        return &point;
    }

    // The cell's paths, nearest cell first; each entry carries its cell in Vec2::row /
    // Vec2::col. Cells outside the board or not standable have empty paths. The views stay
    // valid until the next init.
    std::span<const Vec2> getDownList(int row, int col) const;
    std::span<const Vec2> getUpList(int row, int col) const;

    int getMapX() const { return mapX; }
    int getMapY() const { return mapY; }
    void setMapX(int x);
    void setMapY(int y);
    int getRow() const { return row; }
    int getCol() const { return col; }
    int getGridWidth() const { return gridWidth; }
    int getGridHeight() const { return gridHeight; }
    int getOriginX() const { return originX; }
    int getOriginY() const { return originY; }
    const BoardFloor& getFloor() const { return floor; }

private:
    bool inside(int r, int c) const { return r >= 0 && r < row && c >= 0 && c < col; }
    int cellIndex(int r, int c) const {
        ORCHARD_ASSERT(inside(r, c), "a cell of the map's grid");
        return r * col + c;
    }
    void buildPaths();

    int originX = 0;
    int originY = 0;
    int mapX = kMapX;
    int mapY = kMapY;
    int row = 0;
    int col = 0;
    int gridWidth = kGridSize;
    int gridHeight = kGridSize;
    std::vector<int> mapData;
    NPOINT point;
    // Every column's cells once upward (cell (r, c) at c * row + r) and once downward (cell
    // (row - 1 - i, c) at c * row + i): a cell's up path is a run of the first from the cell
    // above it, its down path a run of the second from the cell below it. Each cell's run
    // lengths are indexed like mapData. (A path of its own per cell held a 64 x 64 board's
    // columns 63 times over: 4 MB, which a process's first stage touched page by page.)
    std::vector<Vec2> upward;
    std::vector<Vec2> downward;
    std::vector<uint8_t> upLengths;
    std::vector<uint8_t> downLengths;
    // Laid again whenever the cells or the screen offset change.
    BoardFloor floor;
};
