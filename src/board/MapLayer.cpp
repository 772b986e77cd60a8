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
    for (int r = 0; r < row; ++r) {
        for (int c = 0; c < col; ++c) {
            if (!standable(r, c)) {
                continue;
            }
            // Each path is sized once: grown a cell at a time, the paths of a 64 x 64 board
            // cost some 47,000 allocations.
            int last = r;
            while (last - 1 >= 0 && standable(last - 1, c)) --last;
            std::vector<Vec2>& down = downLists[cellIndex(r, c)];
            down.reserve(static_cast<size_t>(r - last));
            for (int n = r - 1; n >= last; --n) {
                down.push_back(Vec2::cell(n, c));
            }
            last = r;
            while (last + 1 < row && standable(last + 1, c)) ++last;
            std::vector<Vec2>& up = upLists[cellIndex(r, c)];
            up.reserve(static_cast<size_t>(last - r));
            for (int n = r + 1; n <= last; ++n) {
                up.push_back(Vec2::cell(n, c));
            }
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
