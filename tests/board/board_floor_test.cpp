// The board's floor: a tile under every cell and rim pieces only outside the cells, at the
// places the sprite's pictures are drawn for, on a small board with a hole and a notch, and
// only the pieces that reach onto the screen on a board larger than it.
#include <gtest/gtest.h>

#include <map>

#include "board/BoardFloor.h"
#include "board/MapLayer.h"

namespace {

using Kind = BoardFloor::Kind;

// Codes given top row first, as a stage source reads.
MapLayer mapOf(const std::vector<std::vector<int>>& topFirst) {
    const int rows = static_cast<int>(topFirst.size());
    const int cols = static_cast<int>(topFirst[0].size());
    std::vector<int> codes;
    for (int r = 0; r < rows; ++r) {
        const auto& line = topFirst[static_cast<size_t>(rows - 1 - r)];
        codes.insert(codes.end(), line.begin(), line.end());
    }
    MapLayer map;
    EXPECT_TRUE(map.init(rows, cols, 0, 0, codes));
    return map;
}

std::map<Kind, int> countByKind(const BoardFloor& floor) {
    std::map<Kind, int> n;
    for (const auto& p : floor.getPieces()) ++n[p.kind];
    return n;
}

TEST(BoardFloor, TilesEveryCellAndRimsTheOutlineTheHoleAndTheNotch) {
    // Row 2 column 2 is a hole inside the board; row 1 column 3 a notch in its corner.
    const MapLayer map = mapOf({
        {0, 0, 0, 0, 0},
        {0, 1, 1, 1, 0},
        {0, 1, 0, 1, 0},
        {0, 1, 1, 0, 0},
        {0, 0, 0, 0, 0},
    });
    const BoardFloor& floor = map.getFloor();
    const std::map<Kind, int> expected = {
        {BoardFloor::TILE, 3},        {BoardFloor::TILE_ALT, 4},  {BoardFloor::EDGE_TOP, 4},
        {BoardFloor::EDGE_BOTTOM, 4}, {BoardFloor::EDGE_LEFT, 4}, {BoardFloor::EDGE_RIGHT, 4},
        {BoardFloor::OUT_TL, 1},      {BoardFloor::OUT_TR, 1},    {BoardFloor::OUT_BL, 1},
        {BoardFloor::OUT_BR, 2},      {BoardFloor::IN_TL, 2},     {BoardFloor::IN_TR, 1},
        {BoardFloor::IN_BL, 1},       {BoardFloor::IN_BR, 1},
    };
    EXPECT_EQ(countByKind(floor), expected);

    // Drawn in kind order, so the corners come over the strips' ends.
    const auto& pieces = floor.getPieces();
    for (size_t i = 1; i < pieces.size(); ++i) EXPECT_LE(pieces[i - 1].kind, pieces[i].kind);

    // Cell (1, 1) has its centre at (1 * 66 + 33 - 42, 1 * 66 + 33 + 170) = (57, 269) on the
    // screen; its outer corner lies beyond its bottom-left corner, the hole's inner corners in
    // the hole's own corners, 5 units (half the rim) in from them.
    auto has = [&](Kind kind, int x, int y) {
        for (const auto& p : pieces)
            if (p == BoardFloor::Piece{kind, x, y})
                return true;
        return false;
    };
    EXPECT_TRUE(has(BoardFloor::TILE, 57, 269));
    EXPECT_TRUE(has(BoardFloor::OUT_BL, 57 - 38, 269 - 38));
    EXPECT_TRUE(has(BoardFloor::EDGE_BOTTOM, 57, 269 - 38));
    EXPECT_TRUE(has(BoardFloor::IN_TL, 123 - 28, 335 + 28));
    EXPECT_TRUE(has(BoardFloor::IN_BR, 123 + 28, 335 - 28));
    EXPECT_TRUE(has(BoardFloor::IN_TL, 189 - 28, 269 + 28));  // the notch at (1, 3)
}

TEST(BoardFloor, ABoardLargerThanTheScreenLaysOnlyWhatReachesOntoIt) {
    MapLayer map;
    ASSERT_TRUE(map.init(MapLayer::kMaxRows, MapLayer::kMaxCols, 0, 0,
                         std::vector<int>(MapLayer::kMaxRows * MapLayer::kMaxCols, 1)));
    // Columns 0 to 10 reach onto the 640-wide screen (column 0 from x -42, column 10 up to
    // x 684) and rows 0 to 11 onto its 960 units (row 11 from y 896, row 12 would start at
    // 962). Of the rim only the strip under row 0 shows: the one left of column 0 ends at
    // x -42, off the screen.
    const std::map<Kind, int> n = countByKind(map.getFloor());
    EXPECT_EQ(n.at(BoardFloor::TILE) + n.at(BoardFloor::TILE_ALT), 11 * 12);
    EXPECT_EQ(n.at(BoardFloor::EDGE_BOTTOM), 11);
    EXPECT_EQ(n.size(), 3u);
}

}  // namespace
