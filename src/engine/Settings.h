// The key-value settings store: strings by string key. A set is visible at once to later
// gets; flush makes every set since the last flush durable in one step.
#pragma once

#include <map>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// What the store knows of a key: a value is stored, no value was ever stored, or a value
// exists (or may exist) but cannot be read now (damage, or another process holds the file).
// A caller that writes a default for a missing key must not write it over an unreadable one.
enum class KeyState { stored, missing, unreadable };

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string getString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    // True when every set so far is durable; false (logged) when the write failed, in which
    // case the sets are kept and the next flush tries again.
    virtual bool flush() = 0;
    virtual KeyState keyState(const std::string& key) = 0;
};

// Settings in an SQLite database (WAL journal, synchronous=FULL). Sets wait in memory and
// flush commits them in one transaction, so after a crash the file holds exactly the values
// of the last flush that returned true.
//
// Opening checks the file in full before trusting it:
// - a file another process holds locked is waited for (busy timeout), then reported and left
//   alone: the store keeps its values in memory for this session;
// - damage (a failed integrity check, or a write-ahead log that a replay would cut short) moves
//   the database and its -wal and -shm aside together, logs what was wrong, and starts a new
//   store holding every key that could still be read; keys known to exist but unreadable stay
//   listed as unreadable (keyState) until a new value is set;
// - an empty file, or a log that ends in an unfinished save, is logged.
class SqliteSettings : public SettingsStore {
public:
    static constexpr int kBusyTimeoutMs = 2000;

    enum class Status {
        open,     // a healthy database (or ":memory:")
        locked,   // another process held the file past the busy timeout; memory only
        refused,  // the path is not a regular file; memory only
        failed,   // the database could not be opened, created or written; memory only
    };

    // path ":memory:" gives a private in-memory store. Parent folders are created.
    explicit SqliteSettings(const std::string& path, int busyTimeoutMs = kBusyTimeoutMs);
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    std::string getString(const std::string& key, const std::string& defaultValue) override;
    void setString(const std::string& key, const std::string& value) override;
    bool flush() override;
    KeyState keyState(const std::string& key) override;

    bool isOpen() const { return db_ != nullptr; }
    Status status() const { return status_; }
    const std::string& path() const { return path_; }
    // Where a damaged file was moved at open, empty when none was.
    const std::string& damagedCopy() const { return damagedCopy_; }

private:
    enum class Health { healthy, busy, damaged, unusable };
    struct Recovered;

    bool openDatabase();
    Health checkDatabase(std::string& why);
    bool prepareTables();
    void closeDatabase(bool keepLog);
    bool exec(const char* sql);
    void recoverFromDamage(const std::string& why);
    std::string moveAside();
    Recovered readDamagedCopy(const std::string& aside);
    bool storeRecovered(const Recovered& recovered);
    // Steps the lookup of key: SQLITE_ROW with the value, SQLITE_DONE, or an error.
    int lookup(const std::string& key, std::string& value);

    std::string path_;
    int busyTimeoutMs_;
    Status status_ = Status::open;
    std::string damagedCopy_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    std::map<std::string, std::string> pending_;   // set, not yet committed
    std::map<std::string, std::string> fallback_;  // all values, when no database is open
    std::set<std::string> unreadable_;             // known keys whose value was lost to damage
    bool unknownLoss_ = false;  // damage hid which keys existed: missing reads as unreadable
};

// The game's settings file: $XDG_DATA_HOME/orchard/settings.db, or
// ~/.local/share/orchard/settings.db when XDG_DATA_HOME is unset.
std::string defaultSettingsPath();

}  // namespace engine
