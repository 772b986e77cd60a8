// The key-value settings store: strings by string key. A set is visible at once to later
// gets; flush makes every set since the last flush durable in one step.
#pragma once

#include <map>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string getString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void flush() = 0;
};

// Settings in an SQLite database. Sets go into an open transaction and flush commits it, so
// after a crash the file holds exactly the values of the last flush. A file that is not a
// readable database is moved aside (logged, kept for inspection) and a fresh one is started.
class SqliteSettings : public SettingsStore {
public:
    // path ":memory:" gives a private in-memory store. Parent folders are created.
    explicit SqliteSettings(const std::string& path);
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    std::string getString(const std::string& key, const std::string& defaultValue) override;
    void setString(const std::string& key, const std::string& value) override;
    void flush() override;

    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

private:
    bool openDatabase();
    void closeDatabase();
    bool exec(const char* sql);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    bool inTransaction_ = false;
    std::map<std::string, std::string> fallback_;  // used only when no database could be opened
};

// The game's settings file: $XDG_DATA_HOME/orchard/settings.db, or
// ~/.local/share/orchard/settings.db when XDG_DATA_HOME is unset.
std::string defaultSettingsPath();

}  // namespace engine
