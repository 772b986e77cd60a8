// The byte layout of the data tables as written (the loaders' round trips are in the data
// tests).
#include <gtest/gtest.h>

#include "assetkit/TableWriter.h"

using assetkit::TableWriter;

namespace {

using Bytes = std::vector<uint8_t>;

TEST(TableWriter, StageTableLayout) {
    EXPECT_EQ(TableWriter::writeStages({{3, "3", "no", 0, 12}}),
              (Bytes{0, 0, 0,   1,      // count
                     0, 0, 0,   3,      // id
                     0, 1, '3',         // name
                     0, 2, 'n', 'o',    // lock
                     0, 0, 0,   0,      // next stage: none
                     0, 0, 0,   12}));  // stage file 12
}

TEST(TableWriter, WorldMapStoresTheStageCountBeforeTheIds) {
    excworldmap city;
    city.id = 1;
    city.x = 0x0102;
    city.y = -1;
    city.sprite = 4;
    city.lock = "no";
    city.nextCity = 2;
    city.stageList = {5, 6};
    city.maxStar = 99;  // derived on loading, not written
    EXPECT_EQ(TableWriter::writeWorldMap({city}),
              (Bytes{0, 0, 0,   1,   0, 0, 0, 1, 0, 0, 1, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 4,
                     0, 2, 'n', 'o', 0, 0, 0, 2, 0, 0, 0, 2, 0,    0,    0,    5,    0, 0, 0, 6}));
}

TEST(TableWriter, ItemLayoutAndEmptyTables) {
    EXPECT_EQ(TableWriter::writeItems({{105, 7, "h", 1, 2, 3}}),
              (Bytes{0,   0, 0, 1, 0, 0, 0, 105, 0, 0, 0, 7, 0, 1,
                     'h', 0, 0, 0, 1, 0, 0, 0,   2, 0, 0, 0, 3}));
    EXPECT_EQ(TableWriter::writeItems({}), (Bytes{0, 0, 0, 0}));
}

}  // namespace
