// Which cells of the board lie inside the screen window the board is seen through.
#include "board/BoardArea.h"

#include "board/MapLayer.h"

namespace BoardArea {

namespace {

// The smallest n with n * size >= value, for a positive size and any sign of value.
int ceilDiv(int value, int size) {
    const int q = value / size;
    return q * size < value ? q + 1 : q;
}

// The largest n with n * size <= value.
int floorDiv(int value, int size) {
    const int q = value / size;
    return q * size > value ? q - 1 : q;
}

}  // namespace

// A cell's square spans [index * size + offset, (index + 1) * size + offset] on its axis.
int firstRow() {
    return ceilDiv(kBottom - MapLayer::kMapY, MapLayer::kGridSize);
}

int lastRow() {
    return floorDiv(kTop - MapLayer::kMapY, MapLayer::kGridSize) - 1;
}

int firstCol() {
    return ceilDiv(kLeft - MapLayer::kMapX, MapLayer::kGridSize);
}

int lastCol() {
    return floorDiv(kRight - MapLayer::kMapX, MapLayer::kGridSize) - 1;
}

bool isCellVisible(int row, int col) {
    return row >= firstRow() && row <= lastRow() && col >= firstCol() && col <= lastCol();
}

}  // namespace BoardArea
