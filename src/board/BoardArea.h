// The part of the game screen the board is seen through. The board is drawn at the map
// layer's fixed screen offset with its fixed cell size and never scrolls, so a cell outside
// this window can be neither seen nor touched: the content compiler refuses stages with
// playable cells there, and the board's floor is laid only inside it.
#pragma once

namespace BoardArea {

// Logical screen units, y up: the full width of the 640-wide screen, from just above the bar
// of buttons under the board (the item buttons reach y 182, the pause button, 72 high at
// y 143, y 179) to the lower edge of the head-up display band that covers the top 130 units.
constexpr int kLeft = 0;
constexpr int kRight = 640;
constexpr int kBottom = 184;
constexpr int kTop = 830;

// True when the whole square of cell (row, col), drawn at the board's screen offset, lies
// inside the window.
bool isCellVisible(int row, int col);

// The rows and columns whose cells lie inside the window, first and last included (rows 1
// to 9 and columns 1 to 9 with the offset and cell size the game uses).
int firstRow();
int lastRow();
int firstCol();
int lastCol();

}  // namespace BoardArea
