// The six player records over the settings store: first-run defaults, the rules of each
// setter, entries made on demand, and damaged records (detected, kept, defaulted, logged).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "assetkit/TableWriter.h"
#include "data/DamagedRecord.h"
#include "data/GoldDB.h"
#include "data/ItemDB.h"
#include "data/LifeDB.h"
#include "data/OutputStream.h"
#include "data/RMSControl.h"
#include "data/StageDB.h"
#include "data/UserDB.h"
#include "data/WorldMapDB.h"
#include "data/WorldMapEXC.h"
#include "data/ZBase64.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "fixtures/TempDir.h"

namespace {

// Runs the static record classes against an in-memory settings store, which SetUp installs for
// each test. Tests change records through the setters, then load again or decode the stored text,
// so they see what was written and not only what is held in memory. The records are static and
// outlive a test, so each test loads what it uses before it looks at values. The services hold
// only a pointer to the store, so a test that installs one on disk puts memory_ back before that
// store goes out of scope.
class PlayerRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { install(memory_); }
    void install(engine::SettingsStore& store) {
        engine::Services s;
        s.settings = &store;
        s.clock = &clock_;
        // The old scope has to end before the new one is built. Assigning over it would build the
        // new scope first and destroy the old one last, so the old restore would run on top of the
        // new services.
        use_.reset();
        use_ = std::make_unique<engine::ScopedServices>(s);
    }
    // Acts as a program start: each loader reads from whichever store is installed at that moment,
    // so install comes first.
    static void loadAll() {
        StageDB::loadRMS();
        WorldMapDB::loadRMS();
        ItemDB::loadRMS();
        GoldDB::loadRMS();
        LifeDB::loadRMS();
        UserDB::loadRMS();
    }
    // The count stored at the head of a list record.
    int storedCount(const char* name) {
        // Decodes the stored record, not the list in memory, so it shows what was really saved. A
        // missing record gives an empty stream, whose readInt yields 0, so a 0 alone does not
        // prove that the record exists.
        InputStream in;
        RMSControl::load(name, in);
        return in.readInt();
    }
    void store(const char* name, const OutputStream& out) {
        // Encodes the bytes as RMSControl::save does but bypasses the record classes, so a test
        // can plant contents that the setters would not produce.
        memory_.setString(name, ZBase64::Encode(out.bytes()));
    }

    // Members are destroyed in reverse order, so use_ stays last: its scope ends while the store
    // and clock it points to still exist.
    engine::SqliteSettings memory_{":memory:"};
    engine::VirtualClock clock_;
    std::unique_ptr<engine::ScopedServices> use_;
};

TEST_F(PlayerRecordsTest, FirstRunWritesEveryDefaultRecord) {
    loadAll();
    for (const char* name : {"user_db", "g_db", "l_db", "item_db", "s_db", "wm_db"})
        EXPECT_TRUE(RMSControl::isHave(name)) << name;
    EXPECT_EQ(GoldDB::getGold(), 3000);
    EXPECT_EQ(LifeDB::getLife(), 5);
    EXPECT_EQ(UserDB::getUserID(), 0);
    EXPECT_EQ(UserDB::getUserName(), "");
    EXPECT_FALSE(UserDB::isOneStageInfo());
    EXPECT_TRUE(UserDB::isMusic());
    EXPECT_TRUE(UserDB::isSound());
    EXPECT_TRUE(ItemDB::getRmsList().empty());
    EXPECT_TRUE(StageDB::getRmsList().empty());
    EXPECT_TRUE(WorldMapDB::getRmsList().empty());
    // The loop above has shown that the record exists, so this 0 is a count that was written. Its
    // four bytes encode to non-empty text, which is why an empty list still counts as present.
    EXPECT_EQ(storedCount("s_db"), 0);
}

TEST_F(PlayerRecordsTest, EveryChangeSurvivesARestartOnDisk) {
    TempDir dir;
    {
        // The first run. The block closes this connection at its end, so the values checked below
        // can come only from the file.
        engine::SqliteSettings file(dir.file("settings.db"));
        install(file);
        loadAll();
        UserDB::saveUserID(77);
        UserDB::saveUserName("Pip");
        UserDB::saveMusic(false);
        // The first-run 3000 plus 250 less 50 gives the 3200 expected after the restart.
        GoldDB::saveAddGoldRMS(250);
        GoldDB::saveDecGoldRMS(50);
        ItemDB::saveAddItemNumRMS(105, 3);
        StageDB::saveScoreRMS(100, 4200);
        StageDB::saveStarRMS(100, 2);
        // Stage 101 has no entry yet, so the unlock makes one. Only its lock changes to "no";
        // first keeps the "yes" of a new entry.
        StageDB::saveUnlockRMS(101);
        WorldMapDB::saveLockRMS(2, "no");
        WorldMapDB::saveStarRMS(1, 2);
        // Must come before the closing brace, which destroys the store that the services still
        // point to.
        install(memory_);
    }
    engine::SqliteSettings reopened(dir.file("settings.db"));
    install(reopened);
    loadAll();
    EXPECT_EQ(UserDB::getUserID(), 77);
    EXPECT_EQ(UserDB::getUserName(), "Pip");
    EXPECT_FALSE(UserDB::isMusic());
    EXPECT_TRUE(UserDB::isSound());
    EXPECT_EQ(GoldDB::getGold(), 3200);
    EXPECT_EQ(ItemDB::getRmsData(105)->num, 3);
    // getBaseRmsData returns null for an unknown id, where getRmsData would add a fresh entry, so
    // a lost save shows up here as null.
    ASSERT_NE(StageDB::getBaseRmsData(100), nullptr);
    EXPECT_EQ(StageDB::getBaseRmsData(100)->score, 4200);
    EXPECT_EQ(StageDB::getBaseRmsData(100)->star, 2);
    EXPECT_EQ(StageDB::getBaseRmsData(101)->lock, "no");
    EXPECT_EQ(StageDB::getBaseRmsData(101)->first, "yes");
    EXPECT_EQ(WorldMapDB::getBaseRmsData(2)->lock, "no");
    EXPECT_EQ(WorldMapDB::getBaseRmsData(1)->star, 2);
    install(memory_);
}

TEST_F(PlayerRecordsTest, StageBestsAreNeverLoweredAndEqualValuesWriteNothing) {
    loadAll();
    StageDB::saveScoreRMS(5, 120);
    StageDB::saveStarRMS(5, 3);
    // The text of the whole record, so the comparison below covers its count and every field of
    // its entries.
    const std::string before = memory_.getString("s_db", "");
    // A lower score, an equal score and fewer stars follow; none of the three may change the
    // stored text.
    StageDB::saveScoreRMS(5, 100);
    StageDB::saveScoreRMS(5, 120);
    StageDB::saveStarRMS(5, 1);
    EXPECT_EQ(memory_.getString("s_db", ""), before);
    EXPECT_EQ(StageDB::getRmsData(5)->score, 120);
    EXPECT_EQ(StageDB::getRmsData(5)->star, 3);

    StageDB::saveScoreRMS(6, 80);
    StageDB::saveScoreRMS(6, 100);
    // Loading again replaces the value in memory, so the 100 that took the place of 80 has to come
    // from the store.
    StageDB::loadRMS();
    EXPECT_EQ(StageDB::getRmsData(6)->score, 100);
}

TEST_F(PlayerRecordsTest, CityStarsAreReplacedEvenBySmallerValues) {
    loadAll();
    WorldMapDB::saveStarRMS(1, 27);
    // A plain overwrite: 27 followed by 12 ends as 12, where the stage setter would have kept the
    // larger number.
    WorldMapDB::saveStarRMS(1, 12);
    WorldMapDB::loadRMS();
    EXPECT_EQ(WorldMapDB::getRmsData(1)->star, 12);
}

TEST_F(PlayerRecordsTest, FirstReadOfAStageOrCityCreatesItsEntryAndWritesIt) {
    loadAll();
    // This lookup is not read-only. An unknown id gets a default entry, and the list is saved at
    // once, so the stored count goes from 0 to 1.
    dbstage* stage = StageDB::getRmsData(7);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->id, 7);
    EXPECT_EQ(stage->lock, "yes");
    EXPECT_EQ(stage->first, "yes");
    EXPECT_EQ(stage->star, 0);
    EXPECT_EQ(stage->score, 0);
    EXPECT_EQ(storedCount("s_db"), 1);
    EXPECT_EQ(StageDB::getRmsData(7), stage);  // found, not made twice
    EXPECT_EQ(storedCount("s_db"), 1);
    // The base lookup adds nothing and reports an unknown id as null, so callers have to check its
    // result.
    EXPECT_EQ(StageDB::getBaseRmsData(8), nullptr);

    dbworldmap* city = WorldMapDB::getRmsData(3);
    EXPECT_EQ(city->lock, "yes");
    EXPECT_EQ(city->star, 0);
    EXPECT_EQ(storedCount("wm_db"), 1);
}

TEST_F(PlayerRecordsTest, AnItemEntryIsStoredOnlyWithTheNextItemSave) {
    loadAll();
    // Unlike a stage or a city, a new item entry goes only into the list in memory; the stored
    // count stays 0.
    dbitem* item = ItemDB::getRmsData(3);
    EXPECT_EQ(item->num, 0);
    EXPECT_EQ(storedCount("item_db"), 0);
    // A save writes the whole list, so the entry for item 3 reaches the store together with item
    // 4.
    ItemDB::saveAddItemNumRMS(4, 2);
    EXPECT_EQ(storedCount("item_db"), 2);
    // Item 4 goes from 2 to 1 by subtraction, while saveNumRMS sets item 3 to 9 outright.
    ItemDB::saveDecItemNumRMS(4, 1);
    ItemDB::saveNumRMS(3, 9);
    ItemDB::loadRMS();
    EXPECT_EQ(ItemDB::getRmsData(3)->num, 9);
    EXPECT_EQ(ItemDB::getRmsData(4)->num, 1);
}

TEST_F(PlayerRecordsTest, LookUpsTakeTheFirstOfTwoEntriesWithOneId) {
    OutputStream out;
    // A hand-built record: the count, then for each entry the id, the score, another int and two
    // texts. Both entries have id 100, so the score tells which one a lookup returns.
    out.writeInt(2);
    for (int score : {10, 99}) {
        out.writeInt(100);
        out.writeInt(score);
        out.writeInt(1);
        out.writeUTF("no");
        out.writeUTF("no");
    }
    store("s_db", out);
    StageDB::loadRMS();
    EXPECT_EQ(StageDB::getRmsData(100)->score, 10);
}

TEST_F(PlayerRecordsTest, StarAndScoreSumsReadTheStageRecordsOfEveryCity) {
    engine::MemoryFiles files;
    excworldmap one;
    one.id = 1;
    one.lock = "no";
    one.stageList = {100, 101};
    excworldmap two;
    two.id = 2;
    two.lock = "yes";
    two.stageList = {200};
    files.put("base/data/world_map.data", assetkit::TableWriter::writeWorldMap({one, two}));
    // Changes only the file layer of the installed services and keeps their store and clock. It
    // must precede the load, whose path resolves below base/.
    engine::services().files = &files;
    // The city table is static and loading appends to it, so leftover cities would add to the
    // sums.
    WorldMapEXC::clear();
    WorldMapEXC::load("data/world_map.data");
    loadAll();
    StageDB::saveStarRMS(100, 3);
    StageDB::saveScoreRMS(100, 5000);
    StageDB::saveStarRMS(200, 1);
    StageDB::saveScoreRMS(200, 700);
    StageDB::saveStarRMS(999, 3);  // not a stage of any city
    // Stars are 3 + 0 + 1 = 4 and scores 5000 + 0 + 700 = 5700. City two is locked, yet its stage
    // counts too.
    EXPECT_EQ(WorldMapEXC::getStarCount(), 4);
    EXPECT_EQ(WorldMapEXC::getScoreCount(), 5700);
    // Stage 101 had no record; the sum made one.
    EXPECT_NE(StageDB::getBaseRmsData(101), nullptr);
    WorldMapEXC::clear();
}

// Damaged records: each is detected, logged with its name and fault, kept under a second
// name, and replaced by its default record.
TEST_F(PlayerRecordsTest, DamagedRecordsAreKeptAsideAndDefaulted) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* fault;
    };
    // Each row fails at a different check. The user name claims 9 bytes and has 1. Two items need
    // 2 * 8 = 16 bytes and only 8 follow the count. The last s_db row has 16 bytes after its
    // count, enough for three ints and two text lengths, so its fault appears only inside the
    // entry, where a text claims 40 bytes and has 2.
    const std::vector<Case> cases = {
        {"g_db", {0, 0, 1}, "ends before its last field"},
        {"l_db", {0, 0, 0, 3, 0}, "ends before its last field"},
        {"user_db", {0, 0, 0, 5, 0, 9, 'a'}, "ends before its last field"},
        {"item_db", {0xFF, 0xFF, 0xFF, 0xFF}, "negative entry count -1"},
        {"item_db",
         {0, 0, 0, 2, 0, 0, 0, 105, 0, 0, 0, 1},
         "entry count 2 needs at least 16 bytes"},
        {"s_db", {0x7F, 0xFF, 0xFF, 0xFF}, "entry count 2147483647"},
        {"s_db",
         {0, 0, 0, 1, 0, 0, 0, 100, 0, 0, 0, 9, 0, 0, 0, 3, 0, 40, 'n', 'o'},
         "ends inside an entry"},
        {"wm_db", {0, 0}, "ends before its entry count"},
    };
    // The rows share one store. Each pass leaves its record repaired, so the next capture sees
    // only the newly planted damage.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memory_.setString(c.name, ZBase64::Encode(c.bytes));
        const std::string damaged = memory_.getString(c.name, "");
        engine::ScopedLogCapture capture;
        loadAll();
        EXPECT_TRUE(capture.log().contains(std::string("record ") + c.name + " is damaged"));
        EXPECT_TRUE(capture.log().contains(c.fault)) << capture.log().lines().front();
        // The copy is the encoded text, unchanged. item_db and s_db are damaged twice, and the
        // later copy replaces the earlier one under the same name.
        EXPECT_EQ(memory_.getString(std::string(c.name) + ".damaged", ""), damaged);
        EXPECT_NE(memory_.getString(c.name, ""), damaged);  // the default replaced it
        EXPECT_EQ(GoldDB::getGold() >= 0, true);
    }
    EXPECT_EQ(GoldDB::getGold(), 3000);
    EXPECT_EQ(LifeDB::getLife(), 5);
    EXPECT_TRUE(UserDB::isMusic());
    EXPECT_TRUE(StageDB::getRmsList().empty());
    // A sound record loads without a word.
    engine::ScopedLogCapture quiet;
    loadAll();
    EXPECT_TRUE(quiet.log().lines().empty());
}

TEST_F(PlayerRecordsTest, RecordsThatCannotBeReadAreNotOverwrittenByTheirDefaults) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    {
        engine::SqliteSettings file(path);
        install(file);
        loadAll();
        GoldDB::saveAddGoldRMS(500);
        StageDB::saveStarRMS(100, 3);
        install(memory_);
    }
    // Another connection holds the file in exclusive locking mode.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once, and the transaction stays open, so the store opened
    // below cannot read the records.
    ASSERT_EQ(sqlite3_exec(
                  holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM settings;",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        engine::ScopedLogCapture capture;
        engine::SqliteSettings locked(path, 100);
        install(locked);
        loadAll();
        EXPECT_EQ(GoldDB::getGold(), 3000);  // plays on the defaults in memory
        EXPECT_TRUE(StageDB::getRmsList().empty());
        // An unreadable record is not a missing one: writing a default here could replace the
        // player's real progress once the lock is gone.
        EXPECT_FALSE(capture.log().contains("writing the default"));
        install(memory_);
    }
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode a commit alone keeps the file lock; closing the connection
    // releases it for the store opened next.
    sqlite3_close(holder);
    engine::SqliteSettings reopened(path);
    install(reopened);
    loadAll();
    // 3000 + 500 from the first run, so the defaults used while the file was locked never reached
    // it.
    EXPECT_EQ(GoldDB::getGold(), 3500);
    EXPECT_EQ(StageDB::getRmsData(100)->star, 3);
    install(memory_);
}

}  // namespace
