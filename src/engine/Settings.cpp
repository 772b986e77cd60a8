// SQLite-backed settings store.
#include "engine/Settings.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"

namespace engine {

namespace {
const char* kTag = "settings";
}

SqliteSettings::SqliteSettings(const std::string& path) : path_(path) {
    if (path_ != ":memory:") {
        std::error_code ec;
        auto parent = std::filesystem::path(path_).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    }
    if (openDatabase()) return;
    if (path_ == ":memory:") return;
    // The file exists but is not a usable database: keep it for inspection, start afresh.
    closeDatabase();
    std::string aside = path_ + ".damaged";
    for (int i = 1; std::filesystem::exists(aside); ++i) aside = path_ + ".damaged." + std::to_string(i);
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    std::filesystem::remove(path_ + "-wal", ec);
    std::filesystem::remove(path_ + "-shm", ec);
    logFormat(kTag, "settings file %s is damaged; moved to %s and starting a new one", path_.c_str(),
              aside.c_str());
    if (!openDatabase()) {
        closeDatabase();
        logFormat(kTag, "cannot open settings file %s; settings will not persist", path_.c_str());
    }
}

SqliteSettings::~SqliteSettings() {
    flush();
    closeDatabase();
}

bool SqliteSettings::exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        logFormat(kTag, "%s: %s (%s)", path_.c_str(), err ? err : "error", sql);
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool SqliteSettings::openDatabase() {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        logFormat(kTag, "%s: %s", path_.c_str(), db_ ? sqlite3_errmsg(db_) : "cannot open");
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // quick_check reads every page: a torn or foreign file fails here rather than later.
    sqlite3_stmt* check = nullptr;
    bool healthy = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
                   sqlite3_step(check) == SQLITE_ROW &&
                   std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!healthy) {
        logFormat(kTag, "%s: integrity check failed", path_.c_str());
        return false;
    }
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") ||
        !exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)")) {
        return false;
    }
    if (sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &get_, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1,
                           &put_, nullptr) != SQLITE_OK) {
        logFormat(kTag, "%s: %s", path_.c_str(), sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

void SqliteSettings::closeDatabase() {
    sqlite3_finalize(get_);
    sqlite3_finalize(put_);
    get_ = put_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    inTransaction_ = false;
}

std::string SqliteSettings::getString(const std::string& key, const std::string& defaultValue) {
    if (!db_) {
        auto it = fallback_.find(key);
        return it == fallback_.end() ? defaultValue : it->second;
    }
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::string result = defaultValue;
    if (sqlite3_step(get_) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
        result.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(get_, 0)));
    }
    sqlite3_reset(get_);
    return result;
}

void SqliteSettings::setString(const std::string& key, const std::string& value) {
    if (!db_) {
        fallback_[key] = value;
        return;
    }
    if (!inTransaction_) inTransaction_ = exec("BEGIN IMMEDIATE");
    sqlite3_reset(put_);
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(put_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(put_) != SQLITE_DONE) {
        logFormat(kTag, "%s: cannot store %s: %s", path_.c_str(), key.c_str(), sqlite3_errmsg(db_));
    }
    sqlite3_reset(put_);
}

void SqliteSettings::flush() {
    if (!db_ || !inTransaction_) return;
    inTransaction_ = false;
    exec("COMMIT");
}

std::string defaultSettingsPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && *home ? home : ".") / ".local" / "share";
    }
    return (base / "orchard" / "settings.db").string();
}

}  // namespace engine
