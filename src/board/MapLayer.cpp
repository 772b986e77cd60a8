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
    downLists.assign(mapData.size(), {});
    upLists.assign(mapData.size(), {});
    // A cell's paths are runs of its column's cells, so each path is copied, sized once, from
    // the column's cells made once (grown a cell at a time, the paths of a 64 x 64 board cost
    // some 47,000 allocations and a column's cells were made again for every cell above).
    std::vector<Vec2> column(static_cast<size_t>(row));
    for (int c = 0; c < col; ++c) {
        for (int r = 0; r < row; ++r) column[static_cast<size_t>(r)] = Vec2::cell(r, c);
        for (int r = 0; r < row; ++r) {
            if (!standable(r, c)) {
                continue;
            }
            int last = r;
            while (last - 1 >= 0 && standable(last - 1, c)) --last;
            // Nearest first: rows r - 1 down to `last`.
            downLists[cellIndex(r, c)].assign(column.rend() - r, column.rend() - last);
            last = r;
            while (last + 1 < row && standable(last + 1, c)) ++last;
            upLists[cellIndex(r, c)].assign(column.begin() + r + 1, column.begin() + last + 1);
        }
    }
}

NPOINT* MapLayer::gridToView(int r, int c) {
    cellCentre(r, c, point.x, point.y);
    return &point;
}

void MapLayer::draw() {
    floor.draw();
}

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

NPOINT* MapLayer::viewToGrid(int x, int y) {
    // C++ integer division truncates toward zero, so positions just left of or below the
    // board still answer column or row 0.
    point.col = (x - originX) / gridWidth;
    point.row = (y - originY) / gridHeight;
    return &point;
}

namespace {

const std::vector<Vec2> kNoPath;

}  // namespace

const std::vector<Vec2>& MapLayer::getDownList(int r, int c) const {
    if (!inside(r, c)) {
        return kNoPath;
    }
    return downLists[cellIndex(r, c)];
}

const std::vector<Vec2>& MapLayer::getUpList(int r, int c) const {
    if (!inside(r, c)) {
        return kNoPath;
    }
    return upLists[cellIndex(r, c)];
}
