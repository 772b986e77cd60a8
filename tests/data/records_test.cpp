// Named records in the settings store, and the lives record built on them.
#include <gtest/gtest.h>

#include "data/LifeDB.h"
#include "data/RMSControl.h"
#include "data/ZBase64.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "fixtures/TempDir.h"

namespace {

// Checks that a named record is kept in the settings store as Base64 text, and that the lives
// record loads, changes and repairs itself on top of that. Each test begins with an in-memory
// store, and one switches to a file so that a second connection can look at it. The lives are
// static and carry over between tests, so every test that reads them calls loadRMS first.
class RecordsTest : public ::testing::Test {
protected:
    void use(engine::SettingsStore& store) {
        engine::Services s;
        s.settings = &store;
        s.clock = &clock_;
        use_.reset();  // restore before installing, so scopes nest properly
        use_ = std::make_unique<engine::ScopedServices>(s);
    }
    void SetUp() override { use(memory_); }

    engine::SqliteSettings memory_{":memory:"};
    engine::VirtualClock clock_;
    std::unique_ptr<engine::ScopedServices> use_;
};

TEST_F(RecordsTest, SaveStoresBase64AndLoadReadsItBack) {
    OutputStream out;
    out.writeInt(42);
    out.writeUTF("name");
    RMSControl::save("user_db", out);
    // The stored text is the encoded bytes and nothing else, with no header or checksum around
    // them.
    EXPECT_EQ(memory_.getString("user_db", ""), ZBase64::Encode(out.bytes()));

    InputStream in;
    RMSControl::load("user_db", in);
    EXPECT_EQ(in.readInt(), 42);
    EXPECT_EQ(in.readUTF(), "name");
    EXPECT_FALSE(in.failed());
}

TEST_F(RecordsTest, MissingAndEmptyRecordsAreNotThere) {
    EXPECT_FALSE(RMSControl::isHave("g_db"));
    InputStream missing;
    // Loading a missing record is no error; the caller gets an empty stream and can tell by its
    // size.
    RMSControl::load("g_db", missing);
    EXPECT_EQ(missing.getSize(), 0);

    // An empty record stores empty text, so it still counts as missing.
    RMSControl::save("g_db", OutputStream());
    EXPECT_FALSE(RMSControl::isHave("g_db"));
}

TEST_F(RecordsTest, EverySaveIsCommittedAtOnce) {
    TempDir dir;
    engine::SqliteSettings file(dir.file("settings.db"));
    use(file);
    OutputStream out;
    out.writeInt(7);
    RMSControl::save("g_db", out);
    // A second connection sees only committed data.
    engine::SqliteSettings reader(dir.file("settings.db"));
    EXPECT_EQ(reader.getString("g_db", ""), ZBase64::Encode(out.bytes()));
}

TEST_F(RecordsTest, FirstLoadWritesTheDefaultLives) {
    clock_.setLocalDate(2026, 3, 2, 10, 0, 0);  // day 60 of the year
    LifeDB::loadRMS();
    EXPECT_EQ(LifeDB::getLife(), 5);
    // Days count from 0 on 1 January, so 2 March is 31 + 28 + 1 = 60. With 10 hours added, the
    // value is 5184000 + 36000 = 5220000 seconds; the year has no part in it.
    EXPECT_EQ(LifeDB::getLifeTime(), 60 * 86400 + 10 * 3600);
    EXPECT_TRUE(RMSControl::isHave("l_db"));
}

TEST_F(RecordsTest, AddingLivesCapsAtFiveAndSpendingHasNoFloor) {
    struct Case {
        int start, add, expected;
    };
    // The last row shows that a very large addition still ends at the cap of five.
    for (const Case& c : std::vector<Case>{{5, 1, 5}, {4, 1, 5}, {1, 3, 4}, {2, 3, 5}, {0, 7000000, 5}}) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.add);
        LifeDB::loadRMS();
        // There is no direct setter here, so the start value is reached by spending the
        // difference: with 4 lives left from the row before and a start of 2, it spends 2.
        LifeDB::saveDecLifeRMS(LifeDB::getLife() - c.start);
        LifeDB::saveAddLifeRMS(c.add);
        EXPECT_EQ(LifeDB::getLife(), c.expected);
        LifeDB::loadRMS();  // and it was saved
        EXPECT_EQ(LifeDB::getLife(), c.expected);
    }
    // The last row left 5 lives, so spending 7 gives -2; callers must expect negative values.
    LifeDB::saveDecLifeRMS(7);
    EXPECT_EQ(LifeDB::getLife(), -2);
}

TEST_F(RecordsTest, DamagedLivesRecordIsLoggedAndReplaced) {
    // Three bytes cannot hold even the first int, so the record is damaged and not merely missing.
    memory_.setString("l_db", ZBase64::Encode(std::vector<uint8_t>{0, 0, 0}));
    engine::ScopedLogCapture capture;
    LifeDB::loadRMS();
    EXPECT_TRUE(capture.log().contains("l_db is damaged"));
    EXPECT_EQ(LifeDB::getLife(), 5);
}

}  // namespace
