// The lives record read from damaged or unreadable stores: out-of-range values are refused
// and replaced, and a record that exists but cannot be read is never overwritten by default.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>

#include "data/LifeDB.h"
#include "data/RMSControl.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "fixtures/TempDir.h"

namespace {

// Goes straight to RMSControl instead of through LifeDB, so any pair of ints can reach the store.
// The order matters: life first, then stamp. A settings store must already be installed through
// ScopedServices.
void saveLives(int life, int stamp) {
    OutputStream out;
    out.writeInt(life);
    out.writeInt(stamp);
    RMSControl::save("l_db", out);
}

TEST(LifeRecordDamage, OutOfRangeValuesAreRefusedSoSumsCannotOverflow) {
    struct Case {
        int life;
        int stamp;
        bool damaged;
    };
    // The accepted ranges are life 0 to 5 and stamp 0 to 366 * 86400 - 1 (31622399). The cases sit
    // on both sides of each upper bound, so life 5 loads as it is while 6 is refused.
    const Case cases[] = {
        {INT_MAX, 100, true}, {INT_MIN, 100, true},   {-1, 100, true}, {6, 100, true},
        {3, -5, true},        {3, 366 * 86400, true}, {0, 0, false},   {5, 366 * 86400 - 1, false},
        {3, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "life " << c.life << ", stamp " << c.stamp);
        // A fresh in-memory database for each case keeps one case's record out of the next.
        engine::SqliteSettings store(":memory:");
        engine::VirtualClock clock;
        engine::Services s;
        s.settings = &store;
        s.clock = &clock;
        engine::ScopedServices use(s);
        saveLives(c.life, c.stamp);
        engine::ScopedLogCapture capture;
        LifeDB::loadRMS();
        EXPECT_EQ(capture.log().contains("damaged"), c.damaged);
        EXPECT_EQ(LifeDB::getLife(), c.damaged ? LifeDB::kMaxLife : c.life);
        // Spending and granting stay in range (UBSan stops the test on an overflow).
        LifeDB::saveDecLifeRMS(1);
        // With a stored life of 3, spending one leaves 2, and a plain int sum of 2 + INT_MAX would
        // overflow; the result must stop at kMaxLife.
        LifeDB::saveAddLifeRMS(INT_MAX);
        EXPECT_EQ(LifeDB::getLife(), LifeDB::kMaxLife);
    }
}

TEST(LifeRecordDamage, ARecordThatCannotBeReadIsNotOverwrittenByTheDefault) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    engine::VirtualClock clock;
    {
        // This scope closes the first store before the holder opens the same file and locks it.
        engine::SqliteSettings store(path);
        engine::Services s;
        s.settings = &store;
        s.clock = &clock;
        engine::ScopedServices use(s);
        saveLives(2, 1234);
    }
    // Another connection holds the file in exclusive locking mode.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(
                  holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM settings;",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        engine::ScopedLogCapture capture;
        engine::SqliteSettings store(path, 100);
        engine::Services s;
        s.settings = &store;
        s.clock = &clock;
        engine::ScopedServices use(s);
        // The record counts as present although its value cannot be read, which tells this state
        // apart from a store without a record.
        EXPECT_TRUE(RMSControl::isHave("l_db"));
        EXPECT_TRUE(RMSControl::isUnreadable("l_db"));
        LifeDB::loadRMS();
        EXPECT_EQ(LifeDB::getLife(), LifeDB::kMaxLife);  // plays on the default in memory
        EXPECT_FALSE(capture.log().contains("writing the default"));
    }
    // In exclusive locking mode the lock outlives the COMMIT, so the connection must also be
    // closed before the file can be read again.
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    engine::SqliteSettings store(path);
    engine::Services s;
    s.settings = &store;
    s.clock = &clock;
    engine::ScopedServices use(s);
    LifeDB::loadRMS();
    // Reading back 2 and 1234 proves that the load under the lock left the file unchanged.
    EXPECT_EQ(LifeDB::getLife(), 2);
    EXPECT_EQ(LifeDB::getLifeTime(), 1234);
}

}  // namespace
