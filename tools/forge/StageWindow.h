// The playable cells of a stage that lie outside the part of the screen the board is drawn on
// (the board never scrolls, so such a cell could never be seen or touched), and how messages
// name them. The stage source's checks and `check` of an asset tree refuse such stages.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "assetkit/StageWriter.h"

namespace forge {

// (row, col) of every playable cell outside the window, top row first, each row from the left.
std::vector<std::pair<int, int>> cellsOffScreen(const assetkit::StageModel& stage);

// "row 11 columns 3 to 5, row 10 column 1": runs of neighbouring columns of a row joined.
std::string nameCells(const std::vector<std::pair<int, int>>& cells);

// What follows the cells in a message: ": outside the part of the screen the board is drawn
// on (rows 1 to 9 and columns 1 to 9 show)".
std::string offScreenReason();

}  // namespace forge
