// Players and boards in SQLite.
#include "server/SqliteStore.h"

#include <sqlite3.h>

#include <filesystem>

#include "server/PlayerIds.h"

namespace server {

namespace {

// Resets a statement when the scope ends, whatever way it ends.
struct Use {
    explicit Use(sqlite3_stmt* s) : stmt(s) {}
    ~Use() {
        // A SELECT left unreset would keep its read transaction open, and binding new values to a
        // statement that is still running fails.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    sqlite3_stmt* stmt;
};

std::string columnText(sqlite3_stmt* s, int col) {
    // The text is fetched before its byte count because fetching may convert the value and change
    // its length. SQL NULL becomes an empty string.
    const unsigned char* t = sqlite3_column_text(s, col);
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<size_t>(sqlite3_column_bytes(s, col)))
             : std::string();
}

}  // namespace

SqliteStore::SqliteStore(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A failure to create the directory isn't reported here; the open below then fails and names
    // the path.
    std::error_code ec;
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    // NOMUTEX turns off SQLite's own locking of the connection, so every method that uses db_ or a
    // statement after construction must hold mutex_.
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the message and must be
        // closed; the message is copied first.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("cannot open " + path + ": " + message);
    }
    // Wait up to five seconds for a lock held by another connection to the file before reporting
    // it as busy.
    sqlite3_busy_timeout(db_, 5000);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    // SQLite enforces REFERENCES only on connections that ask for it, so this has to run at each
    // open.
    exec("PRAGMA foreign_keys=ON");
    exec("CREATE TABLE IF NOT EXISTS players(id INTEGER PRIMARY KEY, name TEXT NOT NULL)");
    exec(
        "CREATE TABLE IF NOT EXISTS boards(board INTEGER NOT NULL, "
        "player INTEGER NOT NULL REFERENCES players(id), value INTEGER NOT NULL, "
        "PRIMARY KEY(board, player)) WITHOUT ROWID");
    // Has the same order as the top rows query, so the head is read without a sort, and counting
    // higher values scans one range.
    exec("CREATE INDEX IF NOT EXISTS boards_by_value ON boards(board, value DESC, player DESC)");
    // Statements are compiled against the schema, so the tables must exist by now.
    insertPlayer_ = prepare("INSERT INTO players(id, name) VALUES(?1, ?2)");
    findPlayer_ = prepare("SELECT name FROM players WHERE id = ?1");
    // In the update, value is the stored number and excluded.value the new one: a stored 80 stays
    // 80 when 60 is posted, whereas the next statement would make it 60.
    postBest_ = prepare(
        "INSERT INTO boards(board, player, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(board, player) DO UPDATE SET value = max(value, excluded.value)");
    postLatest_ = prepare(
        "INSERT INTO boards(board, player, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(board, player) DO UPDATE SET value = excluded.value");
    topRows_ = prepare(
        "SELECT b.value, p.name FROM boards b JOIN players p ON p.id = b.player "
        "WHERE b.board = ?1 ORDER BY b.value DESC, b.player DESC LIMIT ?2");
    ownValue_ = prepare("SELECT value FROM boards WHERE board = ?1 AND player = ?2");
    higherCount_ = prepare("SELECT count(*) FROM boards WHERE board = ?1 AND value > ?2");
    countPlayers_ = prepare("SELECT count(*) FROM players");
}

SqliteStore::~SqliteStore() {
    // Statements go first, since sqlite3_close refuses to close a connection that still has some.
    // Finalizing a null pointer does nothing.
    for (sqlite3_stmt* s : {insertPlayer_, findPlayer_, postBest_, postLatest_, topRows_, ownValue_,
                            higherCount_, countPlayers_}) {
        sqlite3_finalize(s);
    }
    sqlite3_close(db_);
}

void SqliteStore::fail(const char* what) {
    // sqlite3_errmsg describes the latest call on the connection, so this has to run before any
    // other call. The text is built before unwinding resets the statement.
    throw StoreError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

void SqliteStore::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message was allocated by SQLite, so it is copied and then released with sqlite3_free
        // before the throw.
        const std::string message = std::string(sql) + ": " + (error ? error : "failed");
        sqlite3_free(error);
        throw StoreError(message);
    }
}

sqlite3_stmt* SqliteStore::prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK)
        fail(sql);
    return s;
}

int SqliteStore::createPlayer(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (int attempt = 0; attempt < 64; ++attempt) {
        const int id = randomPlayerId();
        // Declared inside the loop so that a refused insert is reset before the next draw binds
        // the statement again.
        Use use(insertPlayer_);
        sqlite3_bind_int(insertPlayer_, 1, id);
        sqlite3_bind_text(insertPlayer_, 2, name.data(), static_cast<int>(name.size()),
                          SQLITE_TRANSIENT);
        const int rc = sqlite3_step(insertPlayer_);
        if (rc == SQLITE_DONE)
            return id;
        // The low byte of an extended code is its primary code: 1555, a primary key conflict,
        // masks to 19, which is SQLITE_CONSTRAINT. Other errors end the loop at once.
        if ((sqlite3_extended_errcode(db_) & 0xFF) != SQLITE_CONSTRAINT)
            fail("adding a player");
        // The id was taken: draw another.
    }
    throw StoreError("no free player id after 64 draws");
}

bool SqliteStore::post(int playerId, Board board, int value) {
    // Held over both the lookup and the write, as the two statements are shared by all request
    // threads.
    std::lock_guard<std::mutex> lock(mutex_);
    {
        Use use(findPlayer_);
        sqlite3_bind_int(findPlayer_, 1, playerId);
        const int rc = sqlite3_step(findPlayer_);
        if (rc == SQLITE_DONE)
            return false;
        if (rc != SQLITE_ROW)
            fail("finding a player");
    }
    sqlite3_stmt* s = keepsBest(board) ? postBest_ : postLatest_;
    Use use(s);
    sqlite3_bind_int(s, 1, static_cast<int>(board));
    sqlite3_bind_int(s, 2, playerId);
    sqlite3_bind_int(s, 3, value);
    if (sqlite3_step(s) != SQLITE_DONE)
        fail("posting a value");
    return true;
}

// Reads the head, then the player's name, value and rank, under one lock so that no post through
// this object falls between them. A player who is unknown or has no value here gets the head with
// an empty own row.
BoardView SqliteStore::top(Board board, int playerId, int limit) {
    std::lock_guard<std::mutex> lock(mutex_);
    BoardView view;
    {
        Use use(topRows_);
        sqlite3_bind_int(topRows_, 1, static_cast<int>(board));
        sqlite3_bind_int(topRows_, 2, limit);
        int rc;
        while ((rc = sqlite3_step(topRows_)) == SQLITE_ROW) {
            BoardRow row;
            row.value = sqlite3_column_int(topRows_, 0);
            row.name = columnText(topRows_, 1);
            const size_t i = view.top.size();
            // A tie takes the rank of the row above, otherwise the rank is the position: 50, 40,
            // 40, 30 get 1, 2, 2, 4.
            row.rank = (i > 0 && view.top[i - 1].value == row.value) ? view.top[i - 1].rank
                                                                     : static_cast<int>(i) + 1;
            view.top.push_back(std::move(row));
        }
        // The loop ends on anything that isn't a row, so a failure has to be told apart from the
        // end of the results.
        if (rc != SQLITE_DONE)
            fail("reading a board");
    }
    std::string name;
    {
        Use use(findPlayer_);
        sqlite3_bind_int(findPlayer_, 1, playerId);
        const int rc = sqlite3_step(findPlayer_);
        if (rc == SQLITE_DONE)
            return view;
        if (rc != SQLITE_ROW)
            fail("finding a player");
        // Kept aside until the value is known, so that view.own is either filled completely or
        // left empty.
        name = columnText(findPlayer_, 0);
    }
    int value;
    {
        Use use(ownValue_);
        sqlite3_bind_int(ownValue_, 1, static_cast<int>(board));
        sqlite3_bind_int(ownValue_, 2, playerId);
        const int rc = sqlite3_step(ownValue_);
        if (rc == SQLITE_DONE)
            return view;  // registered, but never posted on this board
        if (rc != SQLITE_ROW)
            fail("reading a value");
        value = sqlite3_column_int(ownValue_, 0);
    }
    Use use(higherCount_);
    sqlite3_bind_int(higherCount_, 1, static_cast<int>(board));
    sqlite3_bind_int(higherCount_, 2, value);
    if (sqlite3_step(higherCount_) != SQLITE_ROW)
        fail("ranking a value");
    // Only strictly higher values are counted, which agrees with the ranks in the head: at 30
    // below 50, 40, 40 the count is 3 and the rank 4, even if the limit cut that row off.
    view.own.rank = sqlite3_column_int(higherCount_, 0) + 1;
    view.own.name = std::move(name);
    view.own.value = value;
    return view;
}

long long SqliteStore::playerCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    Use use(countPlayers_);
    if (sqlite3_step(countPlayers_) != SQLITE_ROW)
        fail("counting players");
    // The column is read into the return value before the guard resets the statement.
    return sqlite3_column_int64(countPlayers_, 0);
}

}  // namespace server
