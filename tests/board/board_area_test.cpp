// The screen window the board is seen through: which cells lie wholly inside it, checked
// against the cells' squares on the screen as the map layer places them.
#include <gtest/gtest.h>

#include "board/BoardArea.h"
#include "board/MapLayer.h"

namespace {

TEST(BoardArea, ACellIsVisibleExactlyWhenItsSquareOnTheScreenLiesInTheWindow) {
    MapLayer map;
    ASSERT_TRUE(map.init(MapLayer::kMaxRows, MapLayer::kMaxCols, 0, 0,
                         std::vector<int>(MapLayer::kMaxRows * MapLayer::kMaxCols, 1)));
    int visible = 0;
    for (int r = -1; r <= MapLayer::kMaxRows; ++r) {
        for (int c = -1; c <= MapLayer::kMaxCols; ++c) {
            int x = 0, y = 0;
            map.cellCentre(r, c, x, y);
            const int half = map.getGridWidth() / 2;
            const int left = x - half + map.getMapX(), right = x + half + map.getMapX();
            const int bottom = y - half + map.getMapY(), top = y + half + map.getMapY();
            const bool inside = left >= BoardArea::kLeft && right <= BoardArea::kRight &&
                                bottom >= BoardArea::kBottom && top <= BoardArea::kTop;
            EXPECT_EQ(BoardArea::isCellVisible(r, c), inside) << r << ", " << c;
            visible += inside;
        }
    }
    EXPECT_EQ(visible, 81);
    EXPECT_EQ(BoardArea::firstRow(), 1);
    EXPECT_EQ(BoardArea::lastRow(), 9);
    EXPECT_EQ(BoardArea::firstCol(), 1);
    EXPECT_EQ(BoardArea::lastCol(), 9);
}

}  // namespace
