// The back end for scale: players in one Redis hash, each board one sorted set, so any number
// of stateless server processes can share one Redis. Every key holds its own data and no
// command touches two keys, and each key carries a hash tag naming its board, so under Redis
// Cluster each board and everything about it stays on one slot.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "server/LeaderStore.h"

struct redisContext;

namespace server {

class RedisStore : public LeaderStore {
public:
    // Connects once to check the server answers; throws StoreError when it does not.
    RedisStore(const std::string& host, int port, const std::string& prefix = "orchard");
    ~RedisStore() override;
    RedisStore(const RedisStore&) = delete;
    RedisStore& operator=(const RedisStore&) = delete;

    int createPlayer(const std::string& name) override;
    bool post(int playerId, Board board, int value) override;
    BoardView top(Board board, int playerId, int limit) override;
    // Three round trips: the player's name; the post with the board's head and the player's
    // value; the names of the head with the player's rank.
    BoardView postAndTop(int playerId, Board board, int value, int limit, bool& known) override;
    long long playerCount() override;

    // Keys, for tests and operators: the players hash and a board's sorted set.
    std::string playersKey() const;
    std::string boardKey(Board b) const;

private:
    class Connection;
    // The board's head and the player's row, after posting *post when it is given.
    BoardView readBoard(Board board, int playerId, int limit, const int* post, bool& known);
    friend class Connection;
    redisContext* acquire();
    void release(redisContext* c);

    std::string host_;
    int port_;
    std::string prefix_;
    std::mutex mutex_;
    std::vector<redisContext*> idle_;  // connections not in use, reused by request threads
};

}  // namespace server
