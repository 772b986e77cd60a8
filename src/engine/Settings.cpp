// SQLite-backed settings store: opening with a full check, recovery from damage, commits.
#include "engine/Settings.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "engine/SettingsWal.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Keeps string settings in a SQLite file, holding writes in memory until flush commits them
// together. Opening runs a full check that decides between using the file, leaving it as it is,
// and recovery, which moves it aside, reads what it can from a scratch copy and stores that in a
// new file. With no database open, db_ is null and reads and writes go to fallback_. Keys known to
// be lost are kept in unreadable_ and in a table, so that keyState can tell them from missing
// ones.
const char* kTag = "settings";
// Limits only the text that is logged; checkDatabase still counts the lines beyond it.
constexpr int kMaxIntegrityLines = 20;

std::string join(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Only these say the file's content is bad; any other failure (a read-only file, an I/O
// error, no memory) is no reason to move a file aside.
bool isDamage(int rc) {
    // The low byte of an extended result code is its primary code: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Kept apart from isDamage so that a file in use elsewhere is left in place instead of being
// recovered.
bool isBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// One statement over a connection, finalized on scope exit.
class Statement {
public:
    // A failed prepare leaves stmt_ null and its code in rc_, so callers test ok() before they
    // step.
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK; }
    int prepareCode() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }
    // Indexes count from 1 here but from 0 in column. SQLITE_TRANSIENT makes SQLite copy the text,
    // so the string need not outlive the call.
    void bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    // The text is fetched before its byte count, because SQLite may convert the value on the first
    // call and the count must match the result. Using the count keeps zero bytes inside a value.
    std::string column(int index) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
        return std::string(text ? text : "",
                           static_cast<size_t>(sqlite3_column_bytes(stmt_, index)));
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

}  // namespace

// What could be read from a damaged copy.
struct SqliteSettings::Recovered {
    std::map<std::string, std::string> rows;
    std::set<std::string> unreadable;  // keys known from the index or a past recovery
    bool unknownLoss = false;          // neither the table nor its index could be read whole
};

// Failure to open is recorded in status_, and the object then still serves settings from memory
// for the session.
SqliteSettings::SqliteSettings(const std::string& path, int busyTimeoutMs)
    : path_(path), busyTimeoutMs_(busyTimeoutMs) {
    if (path_ == ":memory:") {
        if (!openDatabase() || !prepareTables()) {
            closeDatabase(false);
            status_ = Status::failed;
        }
        return;
    }
    std::error_code ec;
    const auto parent = fs::path(path_).parent_path();
    if (!parent.empty())
        fs::create_directories(parent, ec);
    const auto st = fs::status(path_, ec);
    if (fs::exists(st) && !fs::is_regular_file(st)) {
        logFormat(kTag, "settings file %s is not a regular file; settings will not be saved",
                  path_.c_str());
        status_ = Status::refused;
        return;
    }
    if (fs::exists(st) && fs::file_size(path_, ec) == 0) {
        // SQLite would take an empty file as a new database and delete a log beside it.
        const WalScan wal = scanWal(path_ + "-wal");
        // Commits in the log may still hold the settings, so the pair goes to recovery; otherwise
        // the empty file is simply used as a new one.
        if (wal.commits > 0 || wal.losesCommits()) {
            recoverFromDamage("the database file is empty beside a " + wal.describe());
            return;
        }
        logFormat(kTag, "settings file %s is empty; starting a new one", path_.c_str());
    }
    // SQLite puts off reading the file until the first statement, so a successful open says
    // nothing yet about a lock or damage; checkDatabase finds those.
    if (!openDatabase()) {
        closeDatabase(true);
        status_ = Status::failed;
        logFormat(kTag, "cannot open settings file %s; settings will not be saved", path_.c_str());
        return;
    }
    std::string why;
    // Only damage moves the file. A busy or unusable one keeps its place and its log.
    switch (checkDatabase(why)) {
        case Health::busy:
            closeDatabase(true);
            status_ = Status::locked;
            logFormat(kTag,
                      "settings file %s is locked by another process (waited %d ms); it is left "
                      "as it is, and settings will not be saved this session",
                      path_.c_str(), busyTimeoutMs_);
            return;
        case Health::damaged:
            recoverFromDamage(why);
            return;
        case Health::unusable:
            closeDatabase(true);
            status_ = Status::failed;
            logFormat(kTag,
                      "cannot use settings file %s (%s); it is left as it is, and settings will "
                      "not be saved this session",
                      path_.c_str(), why.c_str());
            return;
        case Health::healthy:
            break;
    }
    // The check has passed by now, so a failure here, such as a full disk, does not start a
    // recovery.
    if (!prepareTables()) {
        closeDatabase(true);
        status_ = Status::failed;
        logFormat(kTag, "cannot use settings file %s; settings will not be saved", path_.c_str());
    }
}

SqliteSettings::~SqliteSettings() {
    flush();
    closeDatabase(false);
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
    // SQLite usually hands back a connection even when the open fails, so callers run
    // closeDatabase after a failure too.
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        logFormat(kTag, "%s: %s", path_.c_str(), db_ ? sqlite3_errmsg(db_) : "cannot open");
        return false;
    }
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    return true;
}

// Fills why for damaged and unusable, and leaves it alone for busy and healthy.
SqliteSettings::Health SqliteSettings::checkDatabase(std::string& why) {
    // The write lock keeps other writers out while the log is read, so a frame being written
    // is never mistaken for damage; it is where a locked file shows.
    const int begin = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (isBusy(begin))
        return Health::busy;
    if (begin != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return isDamage(begin) ? Health::damaged : Health::unusable;
    }
    Health health = Health::healthy;
    {
        // The full check, not the quick one: it also compares every index with its table, so
        // a key that its index lost is seen here instead of reading as missing.
        Statement check(db_, "PRAGMA integrity_check");
        // Starting from the prepare code lets the tests below judge a statement that could not be
        // prepared like one that failed while stepping.
        int rc = check.prepareCode();
        std::string messages;
        int lines = 0;
        if (check.ok()) {
            while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
                const std::string line = check.column(0);
                if (line == "ok")
                    continue;
                // With 25 problems, 20 are quoted and lines ends at 25; any count above zero marks
                // the file as damaged.
                if (lines++ < kMaxIntegrityLines)
                    messages += (messages.empty() ? "" : "; ") + line;
            }
        }
        if (isBusy(rc)) {
            health = Health::busy;
        } else if (rc != SQLITE_DONE) {
            why = sqlite3_errmsg(db_);
            health = isDamage(rc) ? Health::damaged : Health::unusable;
        } else if (lines > 0) {
            why = "integrity check: " + messages;
            health = Health::damaged;
        }
    }
    if (health == Health::healthy) {
        // SQLite stops replaying a log at the first frame that does not verify, without an error,
        // so the integrity check can pass on a database that has lost commits. The log is
        // therefore scanned separately.
        const WalScan wal = scanWal(path_ + "-wal");
        if (wal.losesCommits()) {
            why = "its " + wal.describe();
            health = Health::damaged;
        } else if (wal.headerValid && wal.size > wal.replayedBytes) {
            logFormat(kTag,
                      "settings file %s: its %s; what follows the last commit is an unfinished "
                      "save and is dropped",
                      path_.c_str(), wal.describe().c_str());
        }
    }
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return health;
}

bool SqliteSettings::prepareTables() {
    // In WAL mode, FULL syncs the log at each commit. The text primary key gives the settings
    // table the automatic index that readDamagedCopy later reads by name.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") ||
        !exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)") ||
        !exec("CREATE TABLE IF NOT EXISTS unreadable_keys (key TEXT PRIMARY KEY)")) {
        return false;
    }
    {
        // Brings back the keys lost in an earlier recovery, so that keyState reports them in this
        // session as well.
        Statement lost(db_, "SELECT key FROM unreadable_keys");
        while (lost.ok() && sqlite3_step(lost.get()) == SQLITE_ROW)
            unreadable_.insert(lost.column(0));
    }
    // Compiled once and reused by lookup for each read, until closeDatabase finalizes it.
    if (sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &get_, nullptr) !=
        SQLITE_OK) {
        logFormat(kTag, "%s: %s", path_.c_str(), sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

void SqliteSettings::closeDatabase(bool keepLog) {
    // sqlite3_close refuses a connection that still has statements, so get_ goes first. Both
    // pointers end as null, which sends later reads and writes to fallback_.
    sqlite3_finalize(get_);
    get_ = nullptr;
    if (db_) {
        // Closing the last connection would otherwise copy the log into the file and delete
        // it: a file that is locked or damaged is left exactly as it was found.
        if (keepLog)
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db_);
    }
    db_ = nullptr;
}

// The order matters: the damaged pair must be closed and moved before openDatabase runs, or that
// call would open the same file again instead of creating a new one.
void SqliteSettings::recoverFromDamage(const std::string& why) {
    closeDatabase(true);
    const std::string aside = moveAside();
    if (aside.empty()) {
        status_ = Status::failed;
        logFormat(kTag,
                  "settings file %s is damaged (%s) and cannot be moved aside; it is left as it "
                  "is, and settings will not be saved this session",
                  path_.c_str(), why.c_str());
        return;
    }
    damagedCopy_ = aside;
    const Recovered recovered = readDamagedCopy(aside);
    if (!openDatabase() || !prepareTables() || !storeRecovered(recovered)) {
        closeDatabase(false);
        status_ = Status::failed;
        logFormat(kTag, "cannot start a new settings file %s; settings will not be saved",
                  path_.c_str());
        return;
    }
    logFormat(
        kTag,
        "settings file %s is damaged (%s); moved to %s with its write-ahead log; %zu keys "
        "recovered%s%s",
        path_.c_str(), why.c_str(), aside.c_str(), recovered.rows.size(),
        recovered.unreadable.empty() ? "" : (", unreadable: " + join(recovered.unreadable)).c_str(),
        recovered.unknownLoss ? "; more keys may have been lost with their names" : "");
}

std::string SqliteSettings::moveAside() {
    std::string aside = path_ + ".damaged";
    // The name must be free for both the file and its log, so that an earlier copy is not
    // overwritten: after .damaged come .damaged.1 and .damaged.2.
    for (int i = 1; fs::exists(aside) || fs::exists(aside + "-wal"); ++i) {
        aside = path_ + ".damaged." + std::to_string(i);
    }
    // The log moves first: a log left beside a new file would be replayed into it, or
    // deleted by SQLite when the file is empty.
    std::error_code ec;
    bool movedLog = false;
    if (fs::exists(path_ + "-wal")) {
        fs::rename(path_ + "-wal", aside + "-wal", ec);
        if (ec) {
            logFormat(kTag, "cannot move %s-wal: %s", path_.c_str(), ec.message().c_str());
            return "";
        }
        movedLog = true;
    }
    if (fs::exists(path_)) {
        fs::rename(path_, aside, ec);
        if (ec) {
            logFormat(kTag, "cannot move %s: %s", path_.c_str(), ec.message().c_str());
            std::error_code back;
            // Puts the log back beside its file, which would otherwise lack the commits held only
            // in the log.
            if (movedLog)
                fs::rename(aside + "-wal", path_ + "-wal", back);
            return "";
        }
    }
    // A failure here is ignored: the -shm file only indexes the log, and SQLite can rebuild it.
    if (fs::exists(path_ + "-shm"))
        fs::rename(path_ + "-shm", aside + "-shm", ec);
    return aside;
}

SqliteSettings::Recovered SqliteSettings::readDamagedCopy(const std::string& aside) {
    Recovered out;
    // Read a scratch copy: opening the kept copy itself would rebuild its index and could
    // write to it.
    const std::string scratch = aside + ".reading";
    std::error_code ec;
    fs::copy_file(aside, scratch, fs::copy_options::overwrite_existing, ec);
    // SQLite looks for the log at the database path plus "-wal", so the copy has to follow the
    // scratch name.
    if (fs::exists(aside + "-wal"))
        fs::copy_file(aside + "-wal", scratch + "-wal", fs::copy_options::overwrite_existing, ec);
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE, a scratch file that was never made fails to open and counts as
    // unknown loss, instead of becoming an empty database.
    if (sqlite3_open_v2(scratch.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // Every row the table itself still gives, read past its index.
        bool tableWhole = false;
        {
            Statement scan(db, "SELECT key, value FROM settings NOT INDEXED");
            int rc = scan.prepareCode();
            // A bad page ends the loop with an error code. Rows read before it are kept, but only
            // SQLITE_DONE counts as a whole table.
            while (scan.ok() && (rc = sqlite3_step(scan.get())) == SQLITE_ROW) {
                out.rows.emplace(scan.column(0), scan.column(1));
            }
            tableWhole = scan.ok() && rc == SQLITE_DONE;
        }
        // The keys the index knows: a row the scan could not reach is fetched by its rowid,
        // and one that still cannot be read is named as unreadable.
        bool indexWhole = false;
        std::map<std::string, sqlite3_int64> indexed;
        {
            Statement keys(
                db, "SELECT key, rowid FROM settings INDEXED BY sqlite_autoindex_settings_1");
            int rc = keys.prepareCode();
            while (keys.ok() && (rc = sqlite3_step(keys.get())) == SQLITE_ROW) {
                indexed.emplace(keys.column(0), sqlite3_column_int64(keys.get(), 1));
            }
            indexWhole = keys.ok() && rc == SQLITE_DONE;
        }
        for (const auto& [key, rowid] : indexed) {
            if (out.rows.count(key))
                continue;
            Statement row(db, "SELECT key, value FROM settings WHERE rowid = ?1");
            if (row.ok())
                sqlite3_bind_int64(row.get(), 1, rowid);
            // The key is compared because a damaged index may point at another row. If the index
            // lists a, b and c and the scan gave only a, b is recovered when its rowid still leads
            // to b, and c is named unreadable when its rowid does not lead to c.
            if (row.ok() && sqlite3_step(row.get()) == SQLITE_ROW && row.column(0) == key) {
                out.rows.emplace(key, row.column(1));
            } else {
                out.unreadable.insert(key);
            }
        }
        {
            // Losses from an earlier recovery stay on the list unless the key now has a row.
            Statement lost(db, "SELECT key FROM unreadable_keys");
            while (lost.ok() && sqlite3_step(lost.get()) == SQLITE_ROW) {
                if (!out.rows.count(lost.column(0)))
                    out.unreadable.insert(lost.column(0));
            }
        }
        // One finished walk is enough: the table gives the rows themselves, the index the names of
        // those that are gone. If neither finishes, a key may be lost without its name being
        // known.
        out.unknownLoss = !tableWhole && !indexWhole;
    } else {
        out.unknownLoss = true;
    }
    sqlite3_close(db);
    fs::remove(scratch, ec);
    fs::remove(scratch + "-wal", ec);
    fs::remove(scratch + "-shm", ec);
    return out;
}

bool SqliteSettings::storeRecovered(const Recovered& recovered) {
    // Set before the early return, so that keyState knows of an unknown loss even when there is
    // nothing to store.
    unreadable_ = recovered.unreadable;
    unknownLoss_ = recovered.unknownLoss;
    if (recovered.rows.empty() && recovered.unreadable.empty())
        return true;
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    Statement put(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
    Statement lost(db_, "INSERT OR REPLACE INTO unreadable_keys (key) VALUES (?1)");
    bool ok = put.ok() && lost.ok();
    // The first failure stops both loops, and the rollback then leaves none of the keys stored.
    for (auto it = recovered.rows.begin(); ok && it != recovered.rows.end(); ++it) {
        // SQLite rejects new bindings on a stepped statement until it is reset.
        sqlite3_reset(put.get());
        put.bind(1, it->first);
        put.bind(2, it->second);
        ok = sqlite3_step(put.get()) == SQLITE_DONE;
    }
    for (auto it = recovered.unreadable.begin(); ok && it != recovered.unreadable.end(); ++it) {
        sqlite3_reset(lost.get());
        lost.bind(1, *it);
        ok = sqlite3_step(lost.get()) == SQLITE_DONE;
    }
    if (!ok || !exec("COMMIT")) {
        // Logged before the rollback, which would replace the connection's error message.
        logFormat(kTag, "%s: cannot store the recovered keys: %s", path_.c_str(),
                  sqlite3_errmsg(db_));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

// Needs an open database. Gives SQLITE_ROW with value set, SQLITE_DONE when the key has no row, or
// an error code after logging it.
int SqliteSettings::lookup(const std::string& key, std::string& value) {
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
        value.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(get_, 0)));
    } else if (rc != SQLITE_DONE) {
        logFormat(kTag, "%s: cannot read %s: %s", path_.c_str(), key.c_str(), sqlite3_errmsg(db_));
    }
    // Ends the read transaction, which would otherwise hold an old view of the database and keep
    // later checkpoints from finishing.
    sqlite3_reset(get_);
    return rc;
}

std::string SqliteSettings::getString(const std::string& key, const std::string& defaultValue) {
    // Unflushed writes win over the stored row, so a value reads back at once after setString.
    if (auto it = pending_.find(key); it != pending_.end())
        return it->second;
    if (!db_) {
        auto it = fallback_.find(key);
        return it == fallback_.end() ? defaultValue : it->second;
    }
    std::string value;
    // An unreadable key gives the default just as a missing one does; keyState tells them apart.
    return lookup(key, value) == SQLITE_ROW ? value : defaultValue;
}

KeyState SqliteSettings::keyState(const std::string& key) {
    if (pending_.count(key))
        return KeyState::stored;
    if (!db_) {
        if (fallback_.count(key))
            return KeyState::stored;
        // A locked file may hold the key; a folder or a file that cannot be created does not.
        return status_ == Status::locked ? KeyState::unreadable : KeyState::missing;
    }
    std::string value;
    const int rc = lookup(key, value);
    if (rc == SQLITE_ROW)
        return KeyState::stored;
    // A key without a row is missing only when no loss could explain it. With unknownLoss_ set,
    // every such key is reported as unreadable.
    if (rc == SQLITE_DONE && !unreadable_.count(key) && !unknownLoss_)
        return KeyState::missing;
    return KeyState::unreadable;
}

void SqliteSettings::setString(const std::string& key, const std::string& value) {
    if (!db_) {
        fallback_[key] = value;
        return;
    }
    pending_[key] = value;
}

bool SqliteSettings::flush() {
    // Values in fallback_ have no file to go to, and false tells the caller that they were not
    // saved.
    if (!db_)
        return false;
    if (pending_.empty())
        return true;
    bool ok = exec("BEGIN IMMEDIATE");
    if (ok) {
        Statement put(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
        // A key written anew is no longer lost. Its mark goes in the same transaction as the
        // value, so the two change together.
        Statement found(db_, "DELETE FROM unreadable_keys WHERE key = ?1");
        ok = put.ok() && found.ok();
        for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
            sqlite3_reset(put.get());
            put.bind(1, it->first);
            put.bind(2, it->second);
            sqlite3_reset(found.get());
            found.bind(1, it->first);
            ok = sqlite3_step(put.get()) == SQLITE_DONE && sqlite3_step(found.get()) == SQLITE_DONE;
        }
        if (!ok)
            logFormat(kTag, "%s: cannot store settings: %s", path_.c_str(), sqlite3_errmsg(db_));
    }
    if (ok)
        ok = exec("COMMIT");
    if (!ok) {
        // Kept in pending_: still visible, and written by the next flush that succeeds.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    // Done only after the commit, so that a failed save leaves both pending_ and unreadable_ as
    // they were.
    for (const auto& entry : pending_) unreadable_.erase(entry.first);
    pending_.clear();
    return true;
}

std::string defaultSettingsPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path base;
    // An empty variable counts as unset. XDG_DATA_HOME=/data gives /data/orchard/settings.db;
    // without it, HOME=/home/me gives /home/me/.local/share/orchard/settings.db, and with neither
    // the path is relative to the working folder.
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home && *home ? home : ".") / ".local" / "share";
    }
    return (base / "orchard" / "settings.db").string();
}

}  // namespace engine
