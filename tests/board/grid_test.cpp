// The board grid (cell codes, conversions, column paths, size refusal) and the World that
// holds the three layers of a stage.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "board/EventLayer.h"
#include "board/MapLayer.h"
#include "board/ObjLayer.h"
#include "board/World.h"
#include "engine/Log.h"

namespace {

// The cells of a path as (row, col) pairs, nearest first.
std::vector<std::pair<int, int>> cells(std::span<const Vec2> path) {
    // Returns plain pairs so whole paths can be compared with ==. The x and y checks are EXPECTs,
    // so a wrong offset is reported and the full list still comes back.
    std::vector<std::pair<int, int>> out;
    for (const Vec2& v : path) {
        EXPECT_EQ(v.x, 0);
        EXPECT_EQ(v.y, 0);
        out.emplace_back(v.getRow(), v.getCol());
    }
    return out;
}

using Cells = std::vector<std::pair<int, int>>;

TEST(MapLayerTest, InitSetsTheBoardGeometry) {
    // Round brackets in std::vector<int>(12, 1) give twelve ones, the 3 x 4 codes init needs;
    // braces would give the two codes 12 and 1. getMapX and getMapY do not give back the 7 and 8
    // passed here but -42 and 170, whereas the setters' values come back unchanged.
    MapLayer map;
    ASSERT_TRUE(map.init(3, 4, 7, 8, std::vector<int>(12, 1)));
    EXPECT_EQ(map.getRow(), 3);
    EXPECT_EQ(map.getCol(), 4);
    EXPECT_EQ(map.getMapX(), -42);
    EXPECT_EQ(map.getMapY(), 170);
    EXPECT_EQ(map.getGridWidth(), 66);
    EXPECT_EQ(map.getGridHeight(), 66);
    EXPECT_EQ(map.getOriginX(), 0);
    EXPECT_EQ(map.getOriginY(), 0);
    map.setMapX(5);
    map.setMapY(6);
    EXPECT_EQ(map.getMapX(), 5);
    EXPECT_EQ(map.getMapY(), 6);
}

TEST(MapLayerTest, CellCodesAreRowMajorFromTheBottomRow) {
    // A 2 x 3 board: row 0 columns 0, 1, 2, then row 1 columns 0, 1, 2.
    MapLayer map;
    // The code of (row, col) sits at index row * 3 + col: the one at index 1 is cell (0, 1), the
    // one at index 5 is cell (1, 2).
    ASSERT_TRUE(map.init(2, 3, 0, 0, {0, 1, 0, 0, 0, 1}));
    const bool expected[2][3] = {{false, true, false}, {false, false, true}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(map.standable(r, c), expected[r][c]) << r << "," << c;
        }
    }
}

TEST(MapLayerTest, OnlyCodeOneInsideTheBoardIsStandable) {
    MapLayer map;
    ASSERT_TRUE(map.init(2, 3, 0, 0, {1, 2, 0, -1, 1, 1}));
    struct Case {
        int row, col;
        bool standable;
    };
    // Row 0 holds codes 1, 2, 0 and row 1 holds -1, 1, 1, so 2 and -1 count as no cell just like
    // 0. The rest step just outside each edge; (1, 3) and (2, 0) would both be index 6, past the
    // end of the six codes.
    const Case cases[] = {
        {0, 0, true},  {0, 1, false},  {0, 2, false},   {1, 0, false},
        {1, 2, true},  {-1, 0, false}, {2, 0, false},   {0, -1, false},
        {0, 3, false}, {1, 3, false},  {-1, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(map.standable(c.row, c.col), c.standable) << c.row << "," << c.col;
    }
}

TEST(MapLayerTest, GridToViewGivesTheCellCentreAndKeepsRowAndCol) {
    MapLayer map;
    ASSERT_TRUE(map.init(9, 9, 0, 0, std::vector<int>(81, 1)));
    struct Case {
        int row, col, x, y;
    };
    // The centre is x = col * 66 + 33 and y = row * 66 + 33, with the column giving x: (2, 3)
    // gives 3 * 66 + 33 = 231 and 2 * 66 + 33 = 165.
    const Case cases[] = {{0, 0, 33, 33}, {2, 3, 231, 165}, {8, 1, 99, 561}, {1, 8, 561, 99}};
    for (const Case& c : cases) {
        // This call is made for the pointer it returns. Row and col are then set to 77 and 88,
        // which no cell of a 9 x 9 board has, so a gridToView that wrote them would show up below.
        NPOINT* p = map.viewToGrid(-1000, -1000);
        p->row = 77;
        p->col = 88;
        NPOINT* q = map.gridToView(c.row, c.col);
        EXPECT_EQ(q, p) << "both conversions share one scratch point";
        EXPECT_EQ(q->x, c.x) << c.row << "," << c.col;
        EXPECT_EQ(q->y, c.y) << c.row << "," << c.col;
        EXPECT_EQ(q->row, 77);
        EXPECT_EQ(q->col, 88);
    }
}

TEST(MapLayerTest, ViewToGridTruncatesTowardZeroAndKeepsXY) {
    MapLayer map;
    ASSERT_TRUE(map.init(9, 9, 0, 0, std::vector<int>(81, 1)));
    struct Case {
        int x, y, row, col;
    };
    // Dividing by 66 truncates: 65 gives 0, 66 gives 1 and 593 gives 8. It also makes -65 to -1
    // give 0, so a point slightly left of or below the board reads as column or row 0; -1 first
    // appears at -66. Callers cannot tell such a point from one in the first cell by row and col
    // alone.
    const Case cases[] = {
        {231, 165, 2, 3}, {65, 65, 0, 0},  {66, 0, 0, 1},      {0, 66, 1, 0},
        {-10, 10, 0, 0},  {10, -65, 0, 0}, {-66, -66, -1, -1}, {593, 593, 8, 8},
    };
    for (const Case& c : cases) {
        // Leaves x = 363 and y = 297 in the shared point; viewToGrid must change row and col there
        // and leave these two as they are.
        NPOINT* p = map.gridToView(4, 5);
        NPOINT* q = map.viewToGrid(c.x, c.y);
        EXPECT_EQ(q, p);
        EXPECT_EQ(q->row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(q->col, c.col) << c.x << "," << c.y;
        EXPECT_EQ(q->x, 5 * 66 + 33);
        EXPECT_EQ(q->y, 4 * 66 + 33);
    }
}

TEST(MapLayerTest, EveryCellCentreConvertsBackToItsCell) {
    MapLayer map;
    // 64 x 64 is the largest size init accepts. Each centre lies 33 units into its cell, so the
    // division returns the cell's own row and column.
    ASSERT_TRUE(map.init(64, 64, 0, 0, std::vector<int>(64 * 64, 1)));
    for (int r = 0; r < 64; ++r) {
        for (int c = 0; c < 64; ++c) {
            // Copied by value, because viewToGrid writes its answer into the very point gridToView
            // returned.
            const NPOINT centre = *map.gridToView(r, c);
            const NPOINT* back = map.viewToGrid(centre.x, centre.y);
            ASSERT_EQ(back->row, r);
            ASSERT_EQ(back->col, c);
        }
    }
}

// A board of 5 rows and 3 columns. Column 1, from the bottom: 1, 1, 0, 1, 1. Column 2 is
// all cells, column 0 has none.
class ColumnPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The codes start at the bottom row, so this table reads upside down compared with the
        // board. A failed ASSERT in SetUp keeps the test body from running on an empty map.
        ASSERT_TRUE(map.init(5, 3, 0, 0,
                             {
                                 0, 1, 1,  // row 0
                                 0, 1, 1,  // row 1
                                 0, 0, 1,  // row 2
                                 0, 1, 1,  // row 3
                                 0, 1, 1,  // row 4
                             }));
    }
    MapLayer map;
};

TEST_F(ColumnPathsTest, PathsStopAtTheFirstGap) {
    struct Case {
        int row, col;
        Cells down, up;
    };
    const std::vector<Case> cases = {
        {4, 1, {{3, 1}}, {}},  // top of the upper run
        {3, 1, {}, {{4, 1}}},  // bottom of the upper run, above the gap
        {1, 1, {{0, 1}}, {}},  // top of the lower run, below the gap
        {0, 1, {}, {{1, 1}}},  // bottom row
        {2, 1, {}, {}},        // the gap itself has no paths
        {4, 0, {}, {}},        // a column without cells
    };
    for (const Case& c : cases) {
        // From (4, 1) the path down takes (3, 1) and ends at the gap (2, 1); (1, 1) and (0, 1) are
        // cells but are not reached. The starting cell is not part of its own path.
        EXPECT_EQ(cells(map.getDownList(c.row, c.col)), c.down) << c.row << "," << c.col;
        EXPECT_EQ(cells(map.getUpList(c.row, c.col)), c.up) << c.row << "," << c.col;
    }
}

TEST_F(ColumnPathsTest, PathsListTheNearestCellFirst) {
    EXPECT_EQ(cells(map.getDownList(4, 2)), (Cells{{3, 2}, {2, 2}, {1, 2}, {0, 2}}));
    EXPECT_EQ(cells(map.getUpList(0, 2)), (Cells{{1, 2}, {2, 2}, {3, 2}, {4, 2}}));
    EXPECT_EQ(cells(map.getDownList(2, 2)), (Cells{{1, 2}, {0, 2}}));
    EXPECT_EQ(cells(map.getUpList(2, 2)), (Cells{{3, 2}, {4, 2}}));
}

TEST_F(ColumnPathsTest, CallersGetCopiesAndOutsideCellsGetNothing) {
    // The span is a view of the path, so a caller that wants to edit one copies it into a vector
    // first. Clearing or rewriting those copies must leave the next look-up unchanged: still four
    // cells down, and row 1 first going up.
    const std::span<const Vec2> downPath = map.getDownList(4, 2);
    std::vector<Vec2> down(downPath.begin(), downPath.end());
    down.clear();
    const std::span<const Vec2> upPath = map.getUpList(0, 2);
    std::vector<Vec2> up(upPath.begin(), upPath.end());
    up[0].setCell(9, 9);
    EXPECT_EQ(map.getDownList(4, 2).size(), 4u);
    EXPECT_EQ(map.getUpList(0, 2)[0].getRow(), 1);

    const std::pair<int, int> outside[] = {{-1, 1}, {5, 1}, {0, -1}, {0, 3}, {64, 64}};
    for (const auto& [r, c] : outside) {
        EXPECT_TRUE(map.getDownList(r, c).empty()) << r << "," << c;
        EXPECT_TRUE(map.getUpList(r, c).empty()) << r << "," << c;
    }
}

TEST(MapLayerSizeTest, OnlyBoardsOfOneToSixtyFourRowsAndColumnsAreAllowed) {
    struct Case {
        int rows, cols;
        bool allowed;
    };
    // Each side is limited on its own: 65 x 1 is refused although it has far fewer cells than 64 x
    // 64. For the last case the product, 10^12, would overflow a 32-bit int, so a check on rows *
    // cols could not be relied on.
    const Case cases[] = {
        {1, 1, true},   {64, 64, true}, {9, 9, true},    {64, 1, true},
        {65, 1, false}, {1, 65, false}, {65, 65, false}, {0, 5, false},
        {5, 0, false},  {-1, 5, false}, {5, -3, false},  {1000000, 1000000, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapLayer::isSizeAllowed(c.rows, c.cols), c.allowed) << c.rows << "x" << c.cols;
    }
}

TEST(MapLayerSizeTest, InitRefusesABadSizeOrCodeCountAndKeepsTheBoard) {
    struct Case {
        int rows, cols;
        size_t codes;
        const char* logged;
    };
    // The 65 x 4 and 4 x 65 cases bring exactly the number of codes they need, so the size alone
    // is at fault. The 3 x 3 cases have a good size and miss the count by one, below and above.
    const Case cases[] = {
        {65, 4, 65 * 4, "board of 65 x 4 cells refused"},
        {4, 65, 4 * 65, "board of 4 x 65 cells refused"},
        {0, 0, 0, "board of 0 x 0 cells refused"},
        {-2, 3, 0, "board of -2 x 3 cells refused"},
        {3, 3, 8, "8 cell codes given, 9 needed"},
        {3, 3, 10, "10 cell codes given, 9 needed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        MapLayer fresh;
        // Must stand before the init call, so that the refusal message is logged while the capture
        // is in place.
        engine::ScopedLogCapture capture;
        EXPECT_FALSE(fresh.init(c.rows, c.cols, 0, 0, std::vector<int>(c.codes, 1)));
        EXPECT_TRUE(capture.log().contains(c.logged));
        EXPECT_EQ(fresh.getRow(), 0);
        EXPECT_EQ(fresh.getCol(), 0);
        EXPECT_FALSE(fresh.standable(0, 0));
        EXPECT_TRUE(fresh.getDownList(0, 0).empty());

        // A board already in place stays as it was.
        MapLayer built;
        // The refused calls bring different sizes and other code counts, so an init that stored
        // anything before finishing its checks would change the rows, the columns or the path read
        // below.
        ASSERT_TRUE(built.init(2, 1, 0, 0, {1, 1}));
        EXPECT_FALSE(built.init(c.rows, c.cols, 0, 0, std::vector<int>(c.codes, 1)));
        EXPECT_EQ(built.getRow(), 2);
        EXPECT_EQ(built.getCol(), 1);
        EXPECT_TRUE(built.standable(1, 0));
        EXPECT_EQ(cells(built.getDownList(1, 0)), (Cells{{0, 0}}));
    }
}

TEST(MapLayerTest, ANewBoardReplacesThePreviousOne) {
    MapLayer map;
    ASSERT_TRUE(map.init(3, 1, 0, 0, {1, 1, 1}));
    // Both cells of column 0 stand in the new board. Row 2 existed in the old one, so a leftover
    // code would make (2, 0) standable and a leftover path would still lead up from (1, 0).
    ASSERT_TRUE(map.init(2, 2, 0, 0, {1, 0, 1, 0}));
    EXPECT_EQ(map.getRow(), 2);
    EXPECT_FALSE(map.standable(2, 0));
    EXPECT_EQ(cells(map.getDownList(1, 0)), (Cells{{0, 0}}));
    EXPECT_TRUE(map.getUpList(1, 0).empty());
}

// A layer that writes what is done to it into a shared journal.
class RecordingLayer : public WorldBase {
public:
    RecordingLayer(std::string name, std::vector<std::string>& journal)
        : name(std::move(name)), journal(journal) {}
    // The destructor writes too, so the journal, held by reference, has to outlive the layer. In
    // WorldTest it is a fixture member and outlasts the worlds made in the test bodies.
    ~RecordingLayer() override { journal.push_back(name + " deleted"); }
    void draw() override { journal.push_back(name + " draw"); }
    void updata() override { journal.push_back(name + " updata"); }
    void clear() override { journal.push_back(name + " clear"); }

private:
    std::string name;
    std::vector<std::string>& journal;
};

class WorldTest : public ::testing::Test {
protected:
    // The layers are raw pointers that the World built from them deletes; a test calling this must
    // hand them to a World and not delete them itself.
    std::array<WorldBase*, 3> makeLayers() {
        return {new RecordingLayer("events", journal), new RecordingLayer("map", journal),
                new RecordingLayer("objects", journal)};
    }
    std::vector<std::string> journal;
};

TEST_F(WorldTest, DrawsUpdatesAndDeletesLayersInOrder) {
    const auto layers = makeLayers();
    // Made with new so the test picks the moment of deletion and can still read the journal
    // afterwards.
    auto* world = new World(layers);
    EXPECT_EQ(world->getMapLayer(), layers[1]);

    world->draw();
    EXPECT_EQ(journal, (std::vector<std::string>{"events draw", "map draw", "objects draw"}));
    // Emptied after each step, so the next comparison sees the entries of one pass alone.
    journal.clear();

    world->updata();
    EXPECT_EQ(journal, (std::vector<std::string>{"events updata", "map updata", "objects updata"}));
    journal.clear();

    delete world;
    EXPECT_EQ(journal,
              (std::vector<std::string>{"events deleted", "map deleted", "objects deleted"}));
}

TEST_F(WorldTest, MissingLayersAreSkipped) {
    // The map stays in the middle slot with null on both sides, so the loop has to pass a null
    // before and after a real layer. The journal is compared while the world still exists, hence
    // no "map deleted" entry.
    World world({nullptr, new RecordingLayer("map", journal), nullptr});
    world.draw();
    world.updata();
    EXPECT_EQ(journal, (std::vector<std::string>{"map draw", "map updata"}));
}

TEST(WorldWithBoardLayersTest, MapLayerIsTheMiddleLayer) {
    auto* map = new MapLayer();
    ASSERT_TRUE(map->init(2, 2, 0, 0, {1, 1, 1, 1}));
    World world({new EventLayer(), map, new ObjLayer()});
    EXPECT_EQ(world.getMapLayer(), map);
    world.draw();
    world.updata();
    // The cast is unchecked and relies on the middle slot having been filled with a MapLayer
    // above. The cell must still stand after a draw and an update.
    EXPECT_TRUE(static_cast<MapLayer*>(world.getMapLayer())->standable(1, 1));
}

}  // namespace
