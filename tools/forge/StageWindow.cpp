// Naming the playable cells of a stage that the screen cannot show.
#include "forge/StageWindow.h"

#include "board/BoardArea.h"
#include "board/StageFormat.h"

namespace forge {

// Finds playable cells outside the visible window and words them for error messages. The cells
// come out row by row from the top and from left to right, the order nameCells depends on to join
// neighbours. The reason text takes its limits from BoardArea, as the visibility test does.
std::vector<std::pair<int, int>> cellsOffScreen(const assetkit::StageModel& stage) {
    std::vector<std::pair<int, int>> cells;
    for (int r = stage.rows - 1; r >= 0; --r) {
        for (int c = 0; c < stage.cols; ++c) {
            if (stage.cell(r, c) == StageFormat::kCell && !BoardArea::isCellVisible(r, c))
                cells.push_back({r, c});
        }
    }
    return cells;
}

std::string nameCells(const std::vector<std::pair<int, int>>& cells) {
    std::string named;
    for (size_t i = 0; i < cells.size();) {
        size_t j = i;
        // i is the start of a run and j its last cell: for (11,3) (11,4) (11,5) (10,1), j stops at
        // index 2 and the next run starts at 3.
        while (j + 1 < cells.size() && cells[j + 1].first == cells[i].first &&
               cells[j + 1].second == cells[j].second + 1)
            ++j;
        if (!named.empty())
            named += ", ";
        named += "row " + std::to_string(cells[i].first);
        named += j == i ? " column " + std::to_string(cells[i].second)
                        : " columns " + std::to_string(cells[i].second) + " to " +
                              std::to_string(cells[j].second);
        i = j + 1;
    }
    return named;
}

std::string offScreenReason() {
    return ": outside the part of the screen the board is drawn on (rows " +
           std::to_string(BoardArea::firstRow()) + " to " + std::to_string(BoardArea::lastRow()) +
           " and columns " + std::to_string(BoardArea::firstCol()) + " to " +
           std::to_string(BoardArea::lastCol()) + " show)";
}

}  // namespace forge
