// Players and boards in Redis through hiredis. Every command is sent with its arguments as
// separate binary-safe strings, so no name or value can change what a command does.
#include "server/RedisStore.h"

#include <hiredis/hiredis.h>

#include <cstdio>
#include <memory>

#include "server/PlayerIds.h"

namespace server {

namespace {

// Keeps players in one Redis hash and each board in a sorted set scored by value. A store call
// borrows a connection through the Connection guard, sends commands singly or as a pipeline, and
// gives the connection back when the guard goes out of scope. An error reply leaves the connection
// usable, while a transport failure closes it; both reach the caller as StoreError. The mutex
// covers only the list of idle connections, so calls on different connections run in parallel.
struct ReplyFree {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

// Members are zero-padded so that their byte order is their number order.
std::string member(int id) {
    // Ten digits fit the largest id, 2147483647, and id 42 becomes 0000000042. Redis orders equal
    // scores by member, so ties come out by id.
    char text[16];
    std::snprintf(text, sizeof text, "%010d", id);
    return text;
}

}  // namespace

// One pooled connection for the length of a call; a connection that failed is closed
// instead of going back to the pool.
class RedisStore::Connection {
public:
    // If acquire() throws, the object was never built and the destructor doesn't run, so there is
    // nothing to give back.
    explicit Connection(RedisStore& store) : store_(store), c_(store.acquire()) {}
    ~Connection() {
        if (broken_) {
            redisFree(c_);
        } else {
            store_.release(c_);
        }
    }

    Reply command(const std::vector<std::string>& args) {
        return std::move(pipeline({args}).front());
    }

    // Sends every command, then reads every reply: one round trip.
    std::vector<Reply> pipeline(const std::vector<std::vector<std::string>>& commands) {
        for (const auto& args : commands) {
            std::vector<const char*> argv;
            std::vector<size_t> lengths;
            for (const std::string& a : args) {
                argv.push_back(a.data());
                lengths.push_back(a.size());
            }
            // The command is formatted into the connection's output buffer here, so argv and
            // lengths may go out of scope before anything is sent.
            if (redisAppendCommandArgv(c_, static_cast<int>(args.size()), argv.data(),
                                       lengths.data()) != REDIS_OK) {
                fail();
            }
        }
        std::vector<Reply> replies;
        for (size_t i = 0; i < commands.size(); ++i) {
            void* r = nullptr;
            // The first call sends all queued commands and waits; later ones take the following
            // replies in command order.
            if (redisGetReply(c_, &r) != REDIS_OK || !r)
                fail();
            replies.emplace_back(static_cast<redisReply*>(r));
        }
        // Error replies are examined only after every reply has been read. Throwing earlier would
        // leave answers in the stream, and the next user of the connection would take them for its
        // own.
        for (size_t i = 0; i < replies.size(); ++i) {
            const redisReply* r = replies[i].get();
            if (r->type == REDIS_REPLY_ERROR) {
                throw StoreError("redis " + commands[i][0] + ": " + std::string(r->str, r->len));
            }
        }
        return replies;
    }

private:
    // A connection that lost its place in the reply stream cannot be reused.
    [[noreturn]] void fail() {
        broken_ = true;
        // The text is copied into the exception before unwinding destroys the guard and frees the
        // context that holds it.
        throw StoreError(std::string("redis: ") + (c_->errstr[0] ? c_->errstr : "no reply"));
    }

    RedisStore& store_;
    redisContext* c_;
    bool broken_ = false;
};

RedisStore::RedisStore(const std::string& host, int port, const std::string& prefix)
    : host_(host), port_(port), prefix_(prefix) {
    Connection c(*this);
    c.command({"PING"});
}

RedisStore::~RedisStore() {
    for (redisContext* c : idle_) redisFree(c);
}

redisContext* RedisStore::acquire() {
    {
        // The lock ends with this block, so a slow connect below doesn't hold up other threads. A
        // new connection is opened only when none is idle.
        std::lock_guard<std::mutex> lock(mutex_);
        if (!idle_.empty()) {
            redisContext* c = idle_.back();
            idle_.pop_back();
            return c;
        }
    }
    const timeval timeout{5, 0};
    redisContext* c = redisConnectWithTimeout(host_.c_str(), port_, timeout);
    if (!c || c->err) {
        const std::string why = c ? c->errstr : "out of memory";
        redisFree(c);
        throw StoreError("cannot reach redis at " + host_ + ":" + std::to_string(port_) + ": " +
                         why);
    }
    redisSetTimeout(c, timeout);
    return c;
}

void RedisStore::release(redisContext* c) {
    std::lock_guard<std::mutex> lock(mutex_);
    idle_.push_back(c);
}

std::string RedisStore::playersKey() const {
    return prefix_ + ":{players}";
}

std::string RedisStore::boardKey(Board b) const {
    // Redis Cluster hashes just the part in braces. With the prefix orchard, the gold board is
    // orchard:{board:gold}.
    return prefix_ + ":{board:" + boardName(b) + "}";
}

int RedisStore::createPlayer(const std::string& name) {
    Connection c(*this);
    for (int attempt = 0; attempt < 64; ++attempt) {
        const int id = randomPlayerId();
        // HSETNX writes only when the field is absent and then answers 1, so testing and claiming
        // an id is one atomic step, even between server processes.
        Reply r = c.command({"HSETNX", playersKey(), member(id), name});
        if (r->type == REDIS_REPLY_INTEGER && r->integer == 1)
            return id;
    }
    throw StoreError("no free player id after 64 draws");
}

bool RedisStore::post(int playerId, Board board, int value) {
    Connection c(*this);
    const std::string m = member(playerId);
    // ZADD would accept any member, so the id is checked first to keep players without a name off
    // the boards.
    Reply known = c.command({"HEXISTS", playersKey(), m});
    if (known->type != REDIS_REPLY_INTEGER || known->integer != 1)
        return false;
    if (keepsBest(board)) {
        // GT replaces a score only with a higher one but still adds an absent member: a best of 80
        // survives a post of 60, while a first post of 60 is stored.
        c.command({"ZADD", boardKey(board), "GT", std::to_string(value), m});
    } else {
        c.command({"ZADD", boardKey(board), std::to_string(value), m});
    }
    return true;
}

BoardView RedisStore::top(Board board, int playerId, int limit) {
    bool known = false;
    return readBoard(board, playerId, limit, nullptr, known);
}

BoardView RedisStore::postAndTop(int playerId, Board board, int value, int limit, bool& known) {
    return readBoard(board, playerId, limit, &value, known);
}

// Serves both reads and posts; post is null for a plain read. Each trip needs the answers of the
// one before: the name decides whether to post, and the head and score decide which names and
// which rank to ask for.
BoardView RedisStore::readBoard(Board board, int playerId, int limit, const int* post,
                                bool& known) {
    Connection c(*this);
    BoardView view;
    const std::string key = boardKey(board);
    const std::string m = member(playerId);
    Reply name = c.command({"HGET", playersKey(), m});
    known = name->type == REDIS_REPLY_STRING;

    // The post, the player's value and the head of the board.
    std::vector<std::vector<std::string>> second;
    if (known && post) {
        if (keepsBest(board)) {
            second.push_back({"ZADD", key, "GT", std::to_string(*post), m});
        } else {
            second.push_back({"ZADD", key, std::to_string(*post), m});
        }
    }
    // Queued after the ZADD, so the score read back already includes this post.
    if (known)
        second.push_back({"ZSCORE", key, m});
    // Queued last in every case, so the head is got.back() and, for a known player, the score is
    // the reply just before it.
    second.push_back({"ZRANGE", key, "+inf", "-inf", "BYSCORE", "REV", "LIMIT", "0",
                      std::to_string(limit), "WITHSCORES"});
    const std::vector<Reply> got = c.pipeline(second);
    const redisReply* rows = got.back().get();
    const redisReply* score = known ? got[got.size() - 2].get() : nullptr;
    const bool ranked = score && score->type == REDIS_REPLY_STRING;

    // The names of the head and the player's rank.
    std::vector<std::vector<std::string>> third;
    std::vector<std::string> hmget{"HMGET", playersKey()};
    // WITHSCORES gives a flat list of member, score, member, score, hence the step of two.
    for (size_t i = 0; i + 1 < rows->elements; i += 2) {
        BoardRow row;
        row.value = static_cast<int>(std::stoll(rows->element[i + 1]->str));
        const size_t n = view.top.size();
        // A tie copies the rank above it, otherwise the rank is the position: values 90, 90, 70
        // get ranks 1, 1, 3.
        row.rank = (n > 0 && view.top[n - 1].value == row.value) ? view.top[n - 1].rank
                                                                 : static_cast<int>(n) + 1;
        view.top.push_back(std::move(row));
        hmget.emplace_back(rows->element[i]->str, rows->element[i]->len);
    }
    if (!view.top.empty())
        third.push_back(hmget);
    int own = 0;
    if (ranked) {
        own = static_cast<int>(std::stoll(std::string(score->str, score->len)));
        // The parenthesis makes the bound exclusive, so equal values don't count. Below two
        // players at 90, a player at 70 gets a count of 2 and so rank 3.
        third.push_back({"ZCOUNT", key, "(" + std::to_string(own), "+inf"});
    }
    // With an empty head and no score there is nothing left to ask, and last would have no front
    // or back to read.
    if (third.empty())
        return view;
    const std::vector<Reply> last = c.pipeline(third);
    if (!view.top.empty()) {
        const redisReply* names = last.front().get();
        // HMGET answers in the order of its fields, so name i belongs to row i; a missing name
        // leaves that row's name empty.
        for (size_t i = 0; i < names->elements && i < view.top.size(); ++i) {
            const redisReply* e = names->element[i];
            if (e->type == REDIS_REPLY_STRING)
                view.top[i].name.assign(e->str, e->len);
        }
    }
    if (ranked) {
        view.own.rank = static_cast<int>(last.back()->integer) + 1;
        view.own.name.assign(name->str, name->len);
        view.own.value = own;
    }
    return view;
}

long long RedisStore::playerCount() {
    Connection c(*this);
    Reply r = c.command({"HLEN", playersKey()});
    return r->integer;
}

}  // namespace server
