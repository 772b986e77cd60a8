// The board grid: cell codes, cell/board conversions and the precomputed column paths.
#include "board/MapLayer.h"

#include "board/BoardChanges.h"

#include <utility>

#include "engine/Log.h"

namespace {

constexpr const char* kTag = "map";

}  // namespace

bool MapLayer::isSizeAllowed(int rows, int cols) {
    return rows > 0 && rows <= kMaxRows && cols > 0 && cols <= kMaxCols;
}

bool MapLayer::init(int rows, int cols, int, int, std::vector<int> cells) {
    // Counted before the checks, so a refused board raises the count too; that costs no more than
    // some repeated fall checks.
    BoardChanges::note();
    if (!isSizeAllowed(rows, cols)) {
        engine::logFormat(kTag, "board of %d x %d cells refused: rows and columns must be 1 to %d",
                          rows, cols, kMaxRows);
        return false;
    }
    const size_t expected = static_cast<size_t>(rows) * static_cast<size_t>(cols);
    if (cells.size() != expected) {
        engine::logFormat(kTag, "board of %d x %d cells refused: %zu cell codes given, %zu needed",
                          rows, cols, cells.size(), expected);
        return false;
    }
    // Nothing is stored until both checks have passed, which is what keeps the previous board
    // whole after a refusal. The paths and the floor come last because both read the cells through
    // standable, and the floor also needs the cell size and screen offset.
    row = rows;
    col = cols;
    mapData = std::move(cells);
    gridWidth = kGridSize;
    gridHeight = kGridSize;
    mapX = kMapX;
    mapY = kMapY;
    originX = 0;
    originY = 0;
    buildPaths();
    floor.build(*this);
    return true;
}

void MapLayer::buildPaths() {
    const size_t cells = static_cast<size_t>(row) * static_cast<size_t>(col);
    upward.resize(cells);
    downward.resize(cells);
    // Cells that cannot hold a piece are skipped below and keep these zeros, so their paths are
    // empty.
    upLengths.assign(mapData.size(), 0);
    downLengths.assign(mapData.size(), 0);
    for (int c = 0; c < col; ++c) {
        const size_t first = static_cast<size_t>(c) * static_cast<size_t>(row);
        for (int r = 0; r < row; ++r) {
            upward[first + static_cast<size_t>(r)] = Vec2::cell(r, c);
            downward[first + static_cast<size_t>(row - 1 - r)] = Vec2::cell(r, c);
        }
        // Runs of standable cells, bottom to top: a cell's down path reaches the run's bottom,
        // its up path the run's top.
        for (int bottom = 0; bottom < row;) {
            if (!standable(bottom, c)) {
                ++bottom;
                continue;
            }
            // If rows 2 to 5 of a column are standable, the cell in row 4 gets a down length of 4
            // - 2 = 2 and an up length of 5 - 4 = 1. With at most 64 rows a length never exceeds
            // 63, so it fits in a uint8_t.
            int top = bottom;
            while (top + 1 < row && standable(top + 1, c)) ++top;
            for (int r = bottom; r <= top; ++r) {
                downLengths[cellIndex(r, c)] = static_cast<uint8_t>(r - bottom);
                upLengths[cellIndex(r, c)] = static_cast<uint8_t>(top - r);
            }
            bottom = top + 1;
        }
    }
}

void MapLayer::draw() {
    floor.draw();
}

// Floor pieces hold screen positions, so a new offset means laying them again. The paths hold only
// rows and columns and stay valid.
void MapLayer::setMapX(int x) {
    BoardChanges::note();
    mapX = x;
    floor.build(*this);
}

void MapLayer::setMapY(int y) {
    BoardChanges::note();
    mapY = y;
    floor.build(*this);
}

std::span<const Vec2> MapLayer::getDownList(int r, int c) const {
    if (!inside(r, c)) {
        return {};
    }
    // The cell below (r, c) is at c * row + row - r in `downward`.
    const size_t at =
        static_cast<size_t>(c) * static_cast<size_t>(row) + static_cast<size_t>(row - r);
    // With 9 rows, cell (3, 2) starts at 2 * 9 + 9 - 3 = 24. Column 2 begins at 18 with row 8, so
    // entry 24 is row 2, the cell just below. For row 0 the start falls past its own column, but
    // the length there is 0, so no entry is read.
    return {downward.data() + at, downLengths[cellIndex(r, c)]};
}

std::span<const Vec2> MapLayer::getUpList(int r, int c) const {
    if (!inside(r, c)) {
        return {};
    }
    // The cell above (r, c) is one entry further on in its column. For the top row this points
    // past the column, where the length is again 0.
    const size_t at =
        static_cast<size_t>(c) * static_cast<size_t>(row) + static_cast<size_t>(r + 1);
    return {upward.data() + at, upLengths[cellIndex(r, c)]};
}
