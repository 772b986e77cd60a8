// The default back end: one SQLite file in WAL mode, created when missing. One connection
// behind a mutex serves every request thread of the process; every statement binds its values.
#pragma once

#include <mutex>
#include <string>

#include "server/LeaderStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqliteStore : public LeaderStore {
public:
    // Opens or creates the database (parent folders included). Throws StoreError on failure.
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int createPlayer(const std::string& name) override;
    bool post(int playerId, Board board, int value) override;
    BoardView top(Board board, int playerId, int limit) override;
    long long playerCount() override;

private:
    sqlite3_stmt* prepare(const char* sql);
    void exec(const char* sql);
    [[noreturn]] void fail(const char* what);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insertPlayer_ = nullptr;
    sqlite3_stmt* findPlayer_ = nullptr;
    sqlite3_stmt* postBest_ = nullptr;
    sqlite3_stmt* postLatest_ = nullptr;
    sqlite3_stmt* topRows_ = nullptr;
    sqlite3_stmt* ownValue_ = nullptr;
    sqlite3_stmt* higherCount_ = nullptr;
    sqlite3_stmt* countPlayers_ = nullptr;
};

}  // namespace server
