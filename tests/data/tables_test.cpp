// The static data tables: what the loaders make of files written by the table writer, first-
// match lookups, the derived star maximum, and what a cut or damaged file leaves behind.
#include <gtest/gtest.h>

#include "assetkit/TableWriter.h"
#include "data/ItemEXC.h"
#include "data/LifeEXC.h"
#include "data/OutputStream.h"
#include "data/StageEXC.h"
#include "data/WorldMapEXC.h"
#include "engine/Log.h"
#include "engine/Services.h"

using assetkit::TableWriter;

namespace {

// Writes sample tables into an in-memory file layer, loads them through the static table classes
// and compares the result with the samples. Loading appends to a table, so the fixture clears the
// tables around each test, and a test that needs a fresh table midway clears it itself. Cut and
// damaged files are made by changing the written bytes at offsets worked out from the record
// sizes, so a change to a sample or to the format must be carried into those sums.
std::vector<excworldmap> sampleCities() {
    excworldmap first;
    first.id = 1;
    first.x = 120;
    first.y = -40;
    first.sprite = 7;
    first.lock = "no";
    first.nextCity = 2;
    first.stageList = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    excworldmap second;
    second.id = 2;
    second.x = 300;
    second.y = 610;
    second.sprite = 8;
    second.lock = "yes";
    second.nextCity = 0;
    second.stageList = {11, 12};
    // The smallest city: no stages, an empty lock text and its other numbers left at their
    // defaults. It covers zero-length fields and ends the file with a stage count.
    excworldmap empty;
    empty.id = 3;
    empty.lock = "";
    return {first, second, empty};
}

std::vector<stageexc> sampleStages() {
    // The first and last stages share id 1 but differ in every other field, so a lookup shows
    // clearly which one it found.
    return {{1, "1", "no", 2, 101}, {2, "2", "yes", 0, 102}, {1, "99", "yes", 5, 999}};
}

std::vector<itemexc> sampleItems() {
    return {{100, 100, "move5", 200, 380, 900}, {105, 105, "hammer", 300, 560, 1300}};
}

class Tables : public testing::Test {
protected:
    void SetUp() override { clearAll(); }
    void TearDown() override { clearAll(); }
    static void clearAll() {
        WorldMapEXC::clear();
        StageEXC::clear();
        ItemEXC::clear();
    }
    void put(const std::string& path, std::vector<uint8_t> bytes) {
        files_.put("base/" + path, std::move(bytes));
    }

    engine::MemoryFiles files_;
    // files_ is declared first, so it exists when its address is taken here and outlives the scope
    // that points to it. The other two services stay null.
    engine::ScopedServices services_{{nullptr, nullptr, &files_}};
};

TEST_F(Tables, WorldMapRoundTripsWithItsStarMaximum) {
    put("data/world_map.data", TableWriter::writeWorldMap(sampleCities()));
    WorldMapEXC::load("data/world_map.data");
    const auto list = WorldMapEXC::getDataList();
    ASSERT_EQ(list.size(), 3u);
    const auto expected = sampleCities();
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i]->id, expected[i].id);
        EXPECT_EQ(list[i]->x, expected[i].x);
        EXPECT_EQ(list[i]->y, expected[i].y);
        EXPECT_EQ(list[i]->sprite, expected[i].sprite);
        EXPECT_EQ(list[i]->lock, expected[i].lock);
        EXPECT_EQ(list[i]->nextCity, expected[i].nextCity);
        EXPECT_EQ(list[i]->stageList, expected[i].stageList);
    }
    // The file does not hold maxStar; the loader derives it as three per stage: 10 * 3 = 30, 2 * 3
    // = 6 and 0 for no stages.
    EXPECT_EQ(list[0]->maxStar, 30);  // ten stages
    EXPECT_EQ(list[1]->maxStar, 6);
    EXPECT_EQ(list[2]->maxStar, 0);
    // Lookups return the entry of the table itself, not a copy, and null for an unknown id.
    EXPECT_EQ(WorldMapEXC::getData(2), list[1]);
    EXPECT_EQ(WorldMapEXC::getData(4), nullptr);
}

TEST_F(Tables, StagesRoundTripAndTheFirstOfTwoIdsWins) {
    put("data/stage.data", TableWriter::writeStages(sampleStages()));
    StageEXC::load("data/stage.data");
    const auto list = StageEXC::getDataList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1]->id, 2);
    EXPECT_EQ(list[1]->name, "2");
    EXPECT_EQ(list[1]->lock, "yes");
    EXPECT_EQ(list[1]->nextStage, 0);  // the last stage of its city
    EXPECT_EQ(list[1]->file, 102);
    const stageexc* first = StageEXC::getData(1);
    ASSERT_NE(first, nullptr);
    // The second entry with id 1 stays in the list, which is why its size is 3, but a lookup by id
    // never reaches it.
    EXPECT_EQ(first, list[0]);
    EXPECT_EQ(first->name, "1");
    EXPECT_EQ(first->file, 101);
    // The path is built from the stage's file number, 101, and not from its id, 1.
    EXPECT_EQ(StageEXC::stagePath(first->file), "data/stage/101.ocg");
    EXPECT_EQ(StageEXC::getData(3), nullptr);
}

TEST_F(Tables, ItemsRoundTrip) {
    put("data/item.data", TableWriter::writeItems(sampleItems()));
    ItemEXC::load("data/item.data");
    const itemexc* hammer = ItemEXC::getData(105);
    ASSERT_NE(hammer, nullptr);
    EXPECT_EQ(hammer->sprite, 105);
    EXPECT_EQ(hammer->name, "hammer");
    EXPECT_EQ(hammer->price1, 300);
    EXPECT_EQ(hammer->price2, 560);
    EXPECT_EQ(hammer->price5, 1300);
    EXPECT_EQ(ItemEXC::getDataList().front()->name, "move5");
}

TEST_F(Tables, LoadingAppendsInFileOrder) {
    put("data/item.data", TableWriter::writeItems(sampleItems()));
    ItemEXC::load("data/item.data");
    // The second load neither clears the table nor drops repeated ids: 2 + 2 = 4 entries. The
    // lookup still finds the entry from the first load.
    ItemEXC::load("data/item.data");
    const auto list = ItemEXC::getDataList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[2]->id, 100);
    EXPECT_EQ(ItemEXC::getData(100), list[0]);
}

TEST_F(Tables, SumsAValueOverEveryStageOfEveryCity) {
    put("data/world_map.data", TableWriter::writeWorldMap(sampleCities()));
    WorldMapEXC::load("data/world_map.data");
    std::vector<int> seen;
    // The callback gets each stage id in file order, city by city, and its results are added up.
    // The city without stages adds nothing.
    const long long sum = WorldMapEXC::sumOverStages([&seen](int id) {
        seen.push_back(id);
        return id * 10;
    });
    EXPECT_EQ(sum, 780);  // 10 * (1 + ... + 12)
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(Tables, MissingFileLeavesTheTableEmpty) {
    engine::ScopedLogCapture capture;
    // No file was put in place, so opening fails; the load logs the resolved path and leaves the
    // table empty.
    StageEXC::load("data/stage.data");
    EXPECT_TRUE(StageEXC::getDataList().empty());
    EXPECT_TRUE(capture.log().contains("open file error"));
    EXPECT_TRUE(capture.log().contains("mem:/base/data/stage.data"));
}

// A cut file keeps every record that ended before the cut, and says where it stopped.
TEST_F(Tables, TruncatedFileKeepsTheCompleteRecords) {
    const auto world = TableWriter::writeWorldMap(sampleCities());
    const auto stages = TableWriter::writeStages(sampleStages());
    const auto items = TableWriter::writeItems(sampleItems());
    // Record sizes: a city is 6 ints, its lock and its stage ids; a stage 3 ints and 2 texts.
    const size_t firstCity = 4 * 6 + 2 + 2 + 4 * 10;
    // Three ints, the name "1" as 2 + 1 bytes and the lock "no" as 2 + 2 make 19 bytes.
    const size_t firstStage = 4 * 3 + 3 + 4;
    struct Cut {
        const char* table;
        size_t keep;  // bytes left in the file
        size_t kept;  // records expected
        int stopped;  // record index named in the log
    };
    // The leading 4 is the record count of the file. In the first row 4 + 68 + 9 = 81 bytes
    // remain, so city 0 is whole and city 1 breaks off. In the second, the first city lacks only
    // its last stage id and is dropped entirely. Record indexes start at 0, so the index where
    // loading stopped equals the number of records kept.
    const Cut cuts[] = {
        {"world", 4 + firstCity + 9, 1, 1},  // inside the second city's header
        {"world", 4 + firstCity - 4, 0, 0},  // inside the first city's stage ids
        {"world", world.size() - 1, 2, 2},
        {"stage", 4 + firstStage + 5, 1, 1},
        {"stage", stages.size() - 3, 2, 2},
        {"item", items.size() - 1, 1, 1},
        {"item", 6, 0, 0},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(std::string(c.table) + " cut to " + std::to_string(c.keep));
        // The rows load the same tables again, so without this the records of earlier rows would
        // be counted too.
        WorldMapEXC::clear();
        StageEXC::clear();
        ItemEXC::clear();
        engine::ScopedLogCapture capture;
        const std::string table = c.table;
        size_t loaded = 0;
        std::string file;
        int count = 0;
        if (table == "world") {
            put("data/world_map.data", {world.begin(), world.begin() + static_cast<long>(c.keep)});
            WorldMapEXC::load("data/world_map.data");
            loaded = WorldMapEXC::getDataList().size();
            file = "base/data/world_map.data";
            count = 3;
        } else if (table == "stage") {
            put("data/stage.data", {stages.begin(), stages.begin() + static_cast<long>(c.keep)});
            StageEXC::load("data/stage.data");
            loaded = StageEXC::getDataList().size();
            file = "base/data/stage.data";
            count = 3;
        } else {
            put("data/item.data", {items.begin(), items.begin() + static_cast<long>(c.keep)});
            ItemEXC::load("data/item.data");
            loaded = ItemEXC::getDataList().size();
            file = "base/data/item.data";
            count = 2;
        }
        EXPECT_EQ(loaded, c.kept);
        // The total comes from the count in the file's header, which the cut leaves intact, so the
        // first row logs "record 1 of 3".
        EXPECT_TRUE(capture.log().contains(file + ": truncated in record " +
                                           std::to_string(c.stopped) + " of " +
                                           std::to_string(count)))
            << (capture.log().lines().empty() ? "nothing logged" : capture.log().lines().back());
    }
}

TEST_F(Tables, DamagedCountsStopTheLoad) {
    engine::ScopedLogCapture capture;
    // Three bytes are too few for the four-byte record count.
    put("data/stage.data", {0, 0, 0});
    StageEXC::load("data/stage.data");
    EXPECT_TRUE(capture.log().contains("base/data/stage.data: truncated before the record count"));

    OutputStream negative;
    negative.writeInt(-1);
    put("data/item.data", negative.bytes());
    ItemEXC::load("data/item.data");
    EXPECT_TRUE(ItemEXC::getDataList().empty());
    EXPECT_TRUE(capture.log().contains("base/data/item.data: negative record count -1"));

    // A city whose stage count is negative ends the table there; the city before it stays.
    auto cities = sampleCities();
    auto bytes = TableWriter::writeWorldMap({cities[1], cities[2]});
    // Offset of the second city's stage count: 4 for the record count, 24 + 5 + 8 = 37 for the
    // city before it, then five ints and an empty lock, 22 bytes, which makes 63.
    const size_t secondCount = 4 + (4 * 6 + 2 + 3 + 4 * 2) + (4 * 5 + 2);
    // Four bytes of 0xFF read as the int -1.
    for (size_t k = 0; k < 4; ++k) bytes[secondCount + k] = 0xFF;
    put("data/world_map.data", bytes);
    WorldMapEXC::load("data/world_map.data");
    EXPECT_EQ(WorldMapEXC::getDataList().size(), 1u);
    EXPECT_TRUE(capture.log().contains(
        "base/data/world_map.data: record 1: negative stage count; kept the 1 records before it"));

    // A huge count over a short file reads what is there and stops at the end.
    auto huge = TableWriter::writeItems(sampleItems());
    // Only the top byte changes, so the count 2 becomes 0x7F000002, or 2130706434. It is still
    // positive and passes the check for negative counts; the end of the data is what stops the
    // load after two items.
    huge[0] = 0x7F;
    put("data/item.data", huge);
    ItemEXC::clear();
    ItemEXC::load("data/item.data");
    EXPECT_EQ(ItemEXC::getDataList().size(), 2u);
}

TEST(LifeEXC, LoadSetsTheFixedPrices) {
    // No file layer is set up here and the path names no real table, so the prices come from load
    // itself and not from a file.
    LifeEXC::load("ignored/path");
    EXPECT_EQ(LifeEXC::getGoldX1(), 1500);
    EXPECT_EQ(LifeEXC::getGoldFull(), 4000);
}

}  // namespace
