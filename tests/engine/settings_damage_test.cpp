// The settings store against files that other processes hold and files damaged for real:
// nothing that can be read is lost, nothing is deleted, and every loss is logged.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <vector>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SettingsWal.h"
#include "fixtures/TempDir.h"

namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::string> kRecords = {{"user_db", "AAAAAQAEbmFtZQABAQ=="},
                                                     {"g_db", "AAALuA=="},
                                                     {"l_db", "AAAABQABUYA="},
                                                     {"item_db", "AAAAAA=="},
                                                     {"s_db", "AAAAAA=="},
                                                     {"wm_db", "AAAAAA=="}};

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Runs fn in a child process that then ends without closing anything, as a crash would:
// its write-ahead log stays beside the file, uncheckpointed. fn opens its store with `new`
// so that nothing closes it.
void inChildThatDies(const std::function<void()>& fn) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        fn();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A store holding kRecords, with values padded to `pad` bytes, closed cleanly (one file).
void writeStore(const std::string& path, size_t pad = 0) {
    engine::SqliteSettings store(path);
    for (const auto& [key, value] : kRecords) store.setString(key, value + std::string(pad, '='));
    ASSERT_TRUE(store.flush());
}

// The root page of a table or index, and the page size.
std::pair<int, int> rootPage(const std::string& path, const std::string& name) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    const int root = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr);
    const int pageSize = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return {root, pageSize};
}

// Offset of `text` inside page `page` (1-based) of the file, or npos.
size_t findInPage(const std::vector<uint8_t>& file, int page, int pageSize,
                  const std::string& text) {
    const auto begin = file.begin() + static_cast<long>(page - 1) * pageSize;
    const auto it = std::search(begin, begin + pageSize, text.begin(), text.end());
    return it == begin + pageSize ? std::string::npos : static_cast<size_t>(it - file.begin());
}

std::string asideOf(const std::string& path) {
    return path + ".damaged";
}

// --- a file another process holds -------------------------------------------------------

// The holder: opens the file, takes the lock its mode names, writes a key, tells the parent,
// waits for the word to commit and exits 0 only when its commit succeeded.
[[noreturn]] void holdLocked(const std::string& path, bool exclusiveMode, int ready, int go) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        _exit(10);
    if (exclusiveMode &&
        sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        _exit(11);
    if (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        _exit(12);
    if (sqlite3_exec(db, "INSERT OR REPLACE INTO settings VALUES ('holder', 'was here')", nullptr,
                     nullptr, nullptr) != SQLITE_OK)
        _exit(13);
    char c = 1;
    if (write(ready, &c, 1) != 1 || read(go, &c, 1) != 1)
        _exit(14);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        _exit(15);
    sqlite3_close(db);
    _exit(0);
}

TEST(SettingsLocked, AFileAnotherProcessHoldsIsWaitedForReportedAndLeftAlone) {
    for (const bool exclusiveMode : {false, true}) {
        SCOPED_TRACE(exclusiveMode ? "exclusive locking mode" : "exclusive transaction");
        TempDir dir;
        const std::string path = dir.file("settings.db");
        // A healthy store whose last commits are still in its write-ahead log.
        inChildThatDies([&] {
            auto* store = new engine::SqliteSettings(path);
            for (const auto& [key, value] : kRecords) store->setString(key, value);
            if (!store->flush())
                _exit(1);
        });
        ASSERT_TRUE(fs::exists(path + "-wal"));
        const auto walBefore = fs::file_size(path + "-wal");

        int ready[2], go[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(go), 0);
        std::fflush(nullptr);
        const pid_t holder = fork();
        ASSERT_GE(holder, 0);
        if (holder == 0)
            holdLocked(path, exclusiveMode, ready[1], go[0]);
        char c = 0;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        {
            engine::ScopedLogCapture capture;
            engine::SqliteSettings store(path, 300);
            EXPECT_EQ(store.status(), engine::SqliteSettings::Status::locked);
            EXPECT_TRUE(capture.log().contains("locked by another process"))
                << ::testing::PrintToString(capture.log().lines());
            EXPECT_FALSE(capture.log().contains("damaged"));
            // The records are there but cannot be read: a default must not replace them.
            EXPECT_EQ(store.keyState("l_db"), engine::KeyState::unreadable);
            store.setString("l_db", "default");
            EXPECT_FALSE(store.flush());
            EXPECT_EQ(store.getString("l_db", ""), "default");  // visible for this session
        }
        EXPECT_FALSE(fs::exists(asideOf(path)));
        ASSERT_TRUE(fs::exists(path + "-wal"));
        EXPECT_GE(fs::file_size(path + "-wal"), walBefore);

        ASSERT_EQ(write(go[1], &c, 1), 1);
        int status = 0;
        ASSERT_EQ(waitpid(holder, &status, 0), holder);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the holder's commit failed";
        for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);

        engine::SqliteSettings after(path);
        EXPECT_EQ(after.status(), engine::SqliteSettings::Status::open);
        for (const auto& [key, value] : kRecords)
            EXPECT_EQ(after.getString(key, "?"), value) << key;
        EXPECT_EQ(after.getString("holder", ""), "was here");
    }
}

// --- damage in the database file -----------------------------------------------------------

TEST(SettingsDamage, AKeyItsIndexLostIsSeenAndRecovered) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    writeStore(path);
    // Rename the key inside the index only: the b-tree stays in order, so a quick check
    // passes, and a lookup of "l_db" finds nothing although its row is whole.
    const auto [root, pageSize] = rootPage(path, "sqlite_autoindex_settings_1");
    ASSERT_GT(root, 1);
    auto file = readBytes(path);
    const size_t at = findInPage(file, root, pageSize, "l_db");
    ASSERT_NE(at, std::string::npos);
    file[at + 3] = 'B';
    writeBytes(path, file);

    engine::ScopedLogCapture capture;
    engine::SqliteSettings store(path);
    EXPECT_EQ(store.status(), engine::SqliteSettings::Status::open);
    EXPECT_TRUE(capture.log().contains("integrity check"))
        << ::testing::PrintToString(capture.log().lines());
    for (const auto& [key, value] : kRecords) EXPECT_EQ(store.getString(key, "?"), value) << key;
    EXPECT_EQ(store.damagedCopy(), asideOf(path));
    EXPECT_EQ(readBytes(asideOf(path)), file);  // kept exactly as found
}

TEST(SettingsDamage, EveryReadableKeyIsRecoveredAndAnUnreadableOneIsNeverTakenAsMissing) {
    struct Case {
        const char* name;
        bool damageIndex;  // else one page of the table itself
    };
    for (const Case& c : {Case{"index page", true}, Case{"table page", false}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("settings.db");
        // Values of 1.5 KB: two rows a page, so the table spans several leaf pages.
        writeStore(path, 1500);
        const auto [tableRoot, pageSize] = rootPage(path, "settings");
        const auto [indexRoot, unused] = rootPage(path, "sqlite_autoindex_settings_1");
        auto file = readBytes(path);
        int page = indexRoot;
        if (!c.damageIndex) {
            // The leaf page of the table that holds "l_db"'s row.
            page = -1;
            for (int p = 2; p <= static_cast<int>(file.size()) / pageSize; ++p) {
                if (p != indexRoot && p != tableRoot &&
                    findInPage(file, p, pageSize, "l_db") != std::string::npos)
                    page = p;
            }
            ASSERT_GT(page, 1);
        }
        std::fill_n(file.begin() + static_cast<long>(page - 1) * pageSize, pageSize, uint8_t{0xA5});
        writeBytes(path, file);

        {
            engine::ScopedLogCapture capture;
            engine::SqliteSettings store(path);
            EXPECT_EQ(store.status(), engine::SqliteSettings::Status::open);
            EXPECT_TRUE(capture.log().contains("is damaged"))
                << ::testing::PrintToString(capture.log().lines());
            EXPECT_TRUE(fs::exists(asideOf(path)));
            int recovered = 0;
            for (const auto& [key, value] : kRecords) {
                if (store.keyState(key) == engine::KeyState::stored) {
                    EXPECT_EQ(store.getString(key, ""), value + std::string(1500, '=')) << key;
                    ++recovered;
                } else {
                    EXPECT_EQ(store.keyState(key), engine::KeyState::unreadable) << key;
                    EXPECT_TRUE(capture.log().contains(key)) << key << " lost without its name";
                }
            }
            if (c.damageIndex) {
                EXPECT_EQ(recovered, static_cast<int>(kRecords.size()));
            } else {
                EXPECT_EQ(store.keyState("l_db"), engine::KeyState::unreadable);
                EXPECT_GE(recovered, 3);
            }
        }
        if (!c.damageIndex) {
            // Still unreadable after a restart, until a new value is set.
            engine::SqliteSettings again(path);
            EXPECT_EQ(again.keyState("l_db"), engine::KeyState::unreadable);
            EXPECT_EQ(again.keyState("never_saved"), engine::KeyState::missing);
            again.setString("l_db", "fresh");
            EXPECT_TRUE(again.flush());
            EXPECT_EQ(again.keyState("l_db"), engine::KeyState::stored);
        }
    }
}

TEST(SettingsDamage, AnEmptyFileIsLoggedAndOneBesideACommittedLogKeepsTheLog) {
    TempDir dir;
    {
        const std::string path = dir.file("empty.db");
        writeBytes(path, {});
        engine::ScopedLogCapture capture;
        engine::SqliteSettings store(path);
        EXPECT_EQ(store.status(), engine::SqliteSettings::Status::open);
        EXPECT_TRUE(capture.log().contains("is empty"));
    }
    const std::string path = dir.file("settings.db");
    inChildThatDies([&] {
        auto* store = new engine::SqliteSettings(path);
        store->setString("g_db", "AAALuA==");
        if (!store->flush())
            _exit(1);
    });
    const auto wal = readBytes(path + "-wal");
    ASSERT_FALSE(wal.empty());
    writeBytes(path, {});  // the file cut to nothing; its log still holds the commit

    engine::ScopedLogCapture capture;
    engine::SqliteSettings store(path);
    EXPECT_TRUE(capture.log().contains("is empty beside a write-ahead log"))
        << ::testing::PrintToString(capture.log().lines());
    EXPECT_EQ(readBytes(asideOf(path) + "-wal"), wal);  // moved with the file, not deleted
}

// --- damage in the write-ahead log ---------------------------------------------------------

// A store whose three commits (one key each) are still in its log; returns the log's frames'
// commit flags.
std::vector<bool> threeCommitsInTheLog(const std::string& path) {
    inChildThatDies([&] {
        auto* store = new engine::SqliteSettings(path);
        for (const char* key : {"first", "second", "third"}) {
            store->setString(key, std::string(200, key[0]));
            if (!store->flush())
                _exit(1);
        }
    });
    const engine::WalScan scan = engine::scanWal(path + "-wal");
    EXPECT_TRUE(scan.headerValid);
    EXPECT_EQ(scan.strandedCommits, 0);
    std::vector<bool> commits;
    const auto wal = readBytes(path + "-wal");
    const size_t frame = 24 + scan.pageSize;
    for (size_t at = 32; at + frame <= wal.size(); at += frame) {
        commits.push_back((wal[at + 4] | wal[at + 5] | wal[at + 6] | wal[at + 7]) != 0);
    }
    return commits;
}

TEST(SettingsDamage, ALogDamagedBeforeLaterCommitsIsKeptAndLogged) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    const std::vector<bool> commits = threeCommitsInTheLog(path);
    // The last three commits are "first", "second" and "third" (the tables come before).
    std::vector<size_t> commitFrames;
    for (size_t i = 0; i < commits.size(); ++i) {
        if (commits[i])
            commitFrames.push_back(i);
    }
    ASSERT_GE(commitFrames.size(), 3u);
    const size_t firstKey = commitFrames[commitFrames.size() - 3];
    // Spoil one byte of the frame after the commit of "first": a replay stops there and would
    // drop "second" and "third" without a word.
    auto wal = readBytes(path + "-wal");
    const engine::WalScan before = engine::scanWal(path + "-wal");
    wal[32 + (firstKey + 1) * (24 + before.pageSize) + 24 + 100] ^= 0xFF;
    writeBytes(path + "-wal", wal);
    EXPECT_TRUE(engine::scanWal(path + "-wal").losesCommits());

    engine::ScopedLogCapture capture;
    engine::SqliteSettings store(path);
    EXPECT_TRUE(capture.log().contains("later commits behind a damaged frame"))
        << ::testing::PrintToString(capture.log().lines());
    EXPECT_EQ(store.getString("first", ""), std::string(200, 'f'));
    EXPECT_EQ(readBytes(asideOf(path) + "-wal"), wal);
}

TEST(SettingsDamage, ALogCutShortIsLoggedAndKeepsItsWholeCommits) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    threeCommitsInTheLog(path);
    auto wal = readBytes(path + "-wal");
    ASSERT_GT(wal.size(), 2000u);
    wal.erase(wal.end() - 1000, wal.end());  // into the last commit's frame
    writeBytes(path + "-wal", wal);

    engine::ScopedLogCapture capture;
    engine::SqliteSettings store(path);
    EXPECT_EQ(store.status(), engine::SqliteSettings::Status::open);
    EXPECT_TRUE(capture.log().contains("unfinished save"))
        << ::testing::PrintToString(capture.log().lines());
    EXPECT_EQ(store.getString("first", ""), std::string(200, 'f'));
    EXPECT_EQ(store.getString("second", ""), std::string(200, 's'));
    EXPECT_EQ(store.keyState("third"), engine::KeyState::missing);
}

TEST(SettingsDamage, AFolderInPlaceOfTheFileIsRefusedAndLeftAlone) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    fs::create_directories(path + "/inside");
    engine::ScopedLogCapture capture;
    engine::SqliteSettings store(path);
    EXPECT_EQ(store.status(), engine::SqliteSettings::Status::refused);
    EXPECT_TRUE(capture.log().contains("not a regular file"));
    EXPECT_TRUE(fs::is_directory(path + "/inside"));
    store.setString("a", "1");
    EXPECT_EQ(store.getString("a", ""), "1");
    EXPECT_FALSE(store.flush());
}

}  // namespace
