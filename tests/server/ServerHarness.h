// A leaderboard server on a loopback port over either back end, and helpers that speak its
// protocol: shared by the server tests.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>

#include "data/InputStream.h"
#include "data/OutputStream.h"
#include "data/ZBase64.h"
#include "fixtures/Loopback.h"
#include "fixtures/TempDir.h"
#include "server/LeaderServer.h"
#include "server/RedisStore.h"
#include "server/SqliteStore.h"

// Members stand in a different order from the wire: readTopRow fills lead, rank, name, value,
// text, and that sequence is the one that matters.
struct TopRow {
    int lead = 0, rank = 0, value = 0;
    std::string name, text;
};

// A default answer has replyId 0 and no rows, which is what ServerHarness::top hands back after a
// failed request.
struct TopAnswer {
    int replyId = 0;
    std::vector<TopRow> rows;  // the list, without the own row
    TopRow own;
};

// Base64 covers the command and the payload together. Requests carry no prefix, while replies
// start with "data=", so a request body can't be fed to replyFrame.
inline std::string frameBody(int command, const OutputStream& payload) {
    OutputStream frame;
    frame.writeInt(command);
    frame.writeBuf(payload.bytes());
    return ZBase64::Encode(frame.bytes());
}

// The prefix check is not fatal, so decoding goes on after a mismatch. For "data=AAAA" the five
// prefix characters are cut and "AAAA" is decoded.
inline std::vector<uint8_t> replyFrame(const std::string& body) {
    EXPECT_EQ(body.rfind("data=", 0), 0u) << body;
    return ZBase64::Decode(body.substr(5));
}

inline TopRow readTopRow(InputStream& in) {
    TopRow r;
    r.lead = in.readInt();
    r.rank = in.readInt();
    r.name = in.readUTF();
    r.value = in.readInt();
    r.text = in.readUTF();
    return r;
}

class ServerHarness {
public:
    // No rate limit unless the test sets one.
    static server::ServerConfig unlimited() {
        server::ServerConfig c;
        c.ratePerSecond = 0;
        return c;
    }

    // backend "sqlite" or "redis" (the Redis is the caller's, on redisPort).
    ServerHarness(const std::string& backend, int redisPort,
                  server::ServerConfig config = unlimited()) {
        // Any name other than "redis" selects SQLite, and redisPort is then ignored.
        if (backend == "redis") {
            store_ = std::make_unique<server::RedisStore>("127.0.0.1", redisPort);
        } else {
            store_ = std::make_unique<server::SqliteStore>(dir_.file("leaderboard.db"));
        }
        // Port 0 makes the system pick a free port, so the caller's config.port has no effect.
        // start() returns the port actually bound, and the client can be built only after that.
        config.port = 0;
        server_ = std::make_unique<server::LeaderServer>(*store_, config);
        port_ = server_->start();
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    }
    // The server works on a reference to the store, so it is stopped before any member goes away.
    ~ServerHarness() { server_->stop(); }

    int port() const { return port_; }
    server::LeaderStore& store() { return *store_; }

    // The result is empty when no HTTP answer arrived, so test it before reading the status.
    httplib::Result post(const std::string& path, const std::string& body) {
        return client_->Post(path.c_str(), body, "application/x-www-form-urlencoded");
    }

    // Logs in and returns the id, or 0 when refused.
    int login(const std::string& name) {
        OutputStream p;
        p.writeUTF(name);
        auto res = post("/login", frameBody(1, p));
        if (!res || res->status != 200)
            return 0;
        InputStream in;
        in.open(replyFrame(res->body));
        // A reply's id is the command plus 100: login command 1 is answered by 101.
        EXPECT_EQ(in.readInt(), 101);
        const int id = in.readInt();
        EXPECT_EQ(in.readUTF(), name);
        return id;
    }

    TopAnswer top(int board, int playerId, int value) {
        OutputStream p;
        p.writeInt(playerId);
        p.writeInt(value);
        auto res = post("/top", frameBody(board, p));
        TopAnswer a;
        // Unlike login, where a refusal is a normal result, a failed top request marks the test as
        // failed. -1 stands for no answer at all.
        if (!res || res->status != 200) {
            ADD_FAILURE() << "top answered " << (res ? res->status : -1);
            return a;
        }
        InputStream in;
        in.open(replyFrame(res->body));
        a.replyId = in.readInt();
        const int n = in.readInt();
        for (int i = 0; i < n; ++i) a.rows.push_back(readTopRow(in));
        a.own = readTopRow(in);
        // Together these two catch a reply that is too short and one with bytes left over.
        EXPECT_FALSE(in.failed());
        EXPECT_TRUE(in.atEnd());
        return a;
    }

private:
    // Members are destroyed in reverse order: client, server, store, then the folder, so the
    // database is closed before its folder goes.
    TempDir dir_;
    std::unique_ptr<server::LeaderStore> store_;
    std::unique_ptr<server::LeaderServer> server_;
    std::unique_ptr<httplib::Client> client_;
    int port_ = -1;
};
