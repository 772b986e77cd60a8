// The tables check reads from a tree: the world map table names one marker sprite per city
// (shared markers once), and a table that is cut anywhere or carries a wrong count is refused
// with its reason instead of being half read.
#include <gtest/gtest.h>

#include "assetkit/TableWriter.h"
#include "data/OutputStream.h"
#include "forge/GameResources.h"

namespace {

// Builds an entry with only the fields these tests vary; the position and the next city keep
// whatever excworldmap starts with.
excworldmap city(int id, int sprite, std::vector<int> stages) {
    excworldmap c;
    c.id = id;
    c.sprite = sprite;
    c.lock = "yes";
    c.stageList = std::move(stages);
    return c;
}

// City 3 uses the marker of city 1 again, so three cities give two entries, and the shared one
// keeps the reason of the city that named it first. City 2 has no stages and is still listed.
TEST(WorldTableResources, OneMarkerPerCityInTableOrderAndSharedMarkersOnce) {
    const std::vector<uint8_t> table = assetkit::TableWriter::writeWorldMap(
        {city(1, 3101, {100, 101}), city(2, 3102, {}), city(3, 3101, {300})});
    std::string error;
    const auto list = forge::worldTableResources(table, &error);
    ASSERT_TRUE(list) << error;
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].path, "base/sprite/chips/3101/data.ofd");
    EXPECT_EQ((*list)[0].why, "marker of city 1");
    EXPECT_EQ((*list)[1].path, "base/sprite/chips/3102/data.ofd");
    EXPECT_EQ((*list)[1].why, "marker of city 2");

    // A table without cities is valid: the result is an empty list, not a refusal.
    const auto none = forge::worldTableResources(assetkit::TableWriter::writeWorldMap({}), &error);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST(WorldTableResources, EveryCutOfTheTableIsRefused) {
    const std::vector<uint8_t> table =
        assetkit::TableWriter::writeWorldMap({city(1, 3101, {100, 101}), city(2, 3102, {200})});
    // Runs from no bytes at all up to one byte short. The full length is left out because the
    // complete table is valid. A cut exactly between the two cities must fail too, since the table
    // announces two.
    for (size_t n = 0; n < table.size(); ++n) {
        std::string error;
        const std::vector<uint8_t> cut(table.begin(), table.begin() + n);
        EXPECT_FALSE(forge::worldTableResources(cut, &error)) << n << " bytes";
        EXPECT_FALSE(error.empty()) << n << " bytes";
    }
}

TEST(WorldTableResources, WrongCountsAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        int cities;
        int stages;
        const char* reason;
    };
    const Case cases[] = {
        {"negative city count", -1, 0, "the world map table's count is wrong"},
        {"more cities than the bytes hold", 1000, 0, "the world map table's count is wrong"},
        {"negative stage count", 1, -2, "city 5 has a wrong stage count"},
        {"more stages than the bytes hold", 1, 1 << 20, "city 5 has a wrong stage count"},
    };
    for (const Case& c : cases) {
        // The fields are the same in every case and only the two counts change. One city with one
        // stage number is written, so a count of 1000 cities or 1048576 stages promises far more
        // than follows.
        OutputStream out;
        out.writeInt(c.cities);
        out.writeInt(5);     // id
        out.writeInt(10);    // x
        out.writeInt(20);    // y
        out.writeInt(3105);  // marker
        out.writeUTF("no");
        out.writeInt(0);  // next city
        out.writeInt(c.stages);
        out.writeInt(500);
        std::string error;
        EXPECT_FALSE(forge::worldTableResources(out.bytes(), &error)) << c.what;
        // The message must begin with the reason. The city in it is named by the id written above,
        // 5, and not by its place in the table.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.what << ": " << error;
    }
}

}  // namespace
