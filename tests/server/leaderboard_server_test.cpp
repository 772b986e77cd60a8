// orchard-server over HTTP on loopback, every case run against both back ends: a SQLite file
// and a private redis-server.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Log.h"
#include "server/ServerHarness.h"

namespace {

// One redis-server for the whole program, stopped when it exits.
RedisProcess* sharedRedis() {
    // Built at the first call. The SQLite cases make that call too, because SetUp passes port()
    // for both back ends, but only the Redis path requires ok().
    static RedisProcess redis;
    return &redis;
}

class LeaderboardServer : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // A skip or a failed ASSERT in SetUp keeps the test body from running, so the bodies can
        // use harness without checking it.
        if (GetParam() == "redis") {
            if (redisServerPath().empty()) {
                GTEST_SKIP() << "redis-server is not installed (Debian package redis-server): "
                                "the Redis back end is not tested";
            }
            ASSERT_TRUE(sharedRedis()->ok()) << "redis-server did not start";
            // The Redis process outlives each test, so its data must be cleared here or the
            // playerCount checks would see earlier players. SQLite needs no such step, as each
            // harness has its own folder.
            ASSERT_TRUE(sharedRedis()->flushAll());
        }
        harness = std::make_unique<ServerHarness>(GetParam(), sharedRedis()->port());
        ASSERT_GT(harness->port(), 0);
    }

    // Declared before harness so that it is destroyed after it: the server has stopped by the time
    // the capture ends.
    engine::ScopedLogCapture capture;
    std::unique_ptr<ServerHarness> harness;
};

// Gives the bare request body, so a test can post names that are meant to be refused and look at
// the answer itself.
std::string loginBody(const std::string& name) {
    OutputStream p;
    p.writeUTF(name);
    return frameBody(1, p);
}

std::string topBody(int command, int id, int value) {
    OutputStream p;
    p.writeInt(id);
    p.writeInt(value);
    return frameBody(command, p);
}

struct BadRequest {
    const char* what;
    const char* path;
    std::string body;
    // A part of the expected answer text, searched for with find, not the whole message.
    const char* reason;
};

TEST_P(LeaderboardServer, RefusesBadRequestsWith400AndStoresNothing) {
    const int ann = harness->login("ann");
    ASSERT_NE(ann, 0);
    // The stored 500 is the reference: most bad requests below carry 900, which would replace it
    // if one were accepted.
    harness->top(1, ann, 500);
    // Holds the player id alone, so reading the value runs past the end of the payload.
    OutputStream shortTop;
    shortTop.writeInt(ann);
    OutputStream longLogin;
    longLogin.writeUTF("bob");
    // Extra data after a valid name. Sent with command 2, the same payload must still be refused
    // for its command, so the command is judged before the leftover data.
    longLogin.writeChar(0);
    const std::string goodTop = topBody(1, ann, 900);
    std::string midPadding = goodTop;
    // Index 4 starts the second group of four characters. The length stays a multiple of four, so
    // the misplaced padding is the fault, unlike the cut group, which is one character short.
    midPadding[4] = '=';
    // The names probe separate checks. C0 AF encodes a slash in two bytes, ED A0 80 a surrogate,
    // and F4 90 80 80 a value past the Unicode range, so all three fail as UTF-8. C2 85 is
    // well-formed and must fail later, as a control character. The 65-byte name is one past the
    // limit.
    const std::vector<BadRequest> cases = {
        {"not Base64", "/login", "!!!!", "not Base64"},
        {"padding inside", "/top", midPadding, "not Base64"},
        {"cut group", "/top", goodTop.substr(0, goodTop.size() - 1), "not Base64"},
        {"empty body", "/login", "", "not Base64"},
        {"body over 4 KB", "/top", goodTop + std::string(4100, 'A'), "larger than 4096"},
        {"frame of 3 bytes", "/top", ZBase64::Encode(std::vector<uint8_t>{0, 0, 1}), "shorter"},
        {"login command 2", "/login", frameBody(2, longLogin), "unknown login command 2"},
        {"top command 4", "/top", topBody(4, ann, 900), "unknown top command 4"},
        {"top command 0", "/top", topBody(0, ann, 900), "unknown top command 0"},
        {"top without its value", "/top", frameBody(1, shortTop), "fields run out"},
        {"login with a byte after the name", "/login", frameBody(1, longLogin), "after the last"},
        {"negative value", "/top", topBody(1, ann, -5), "negative"},
        {"empty name", "/login", loginBody(""), "empty name"},
        {"65-byte name", "/login", loginBody(std::string(65, 'x')), "longer than 64"},
        {"broken UTF-8", "/login", loginBody("a\xC3("), "not UTF-8"},
        {"overlong slash", "/login", loginBody("\xC0\xAF"), "not UTF-8"},
        {"surrogate", "/login", loginBody("\xED\xA0\x80"), "not UTF-8"},
        {"past U+10FFFF", "/login", loginBody("\xF4\x90\x80\x80"), "not UTF-8"},
        {"cut sequence", "/login", loginBody("ab\xE2\x82"), "not UTF-8"},
        {"tab", "/login", loginBody("a\tb"), "control"},
        {"DEL", "/login", loginBody("a\x7F"), "control"},
        {"C1 next line", "/login", loginBody("a\xC2\x85"), "control"},
    };
    for (const BadRequest& c : cases) {
        SCOPED_TRACE(c.what);
        auto res = harness->post(c.path, c.body);
        // Stops here when there was no answer, since the next lines dereference res.
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400);
        EXPECT_NE(res->body.find(c.reason), std::string::npos) << res->body;
    }
    EXPECT_EQ(harness->store().playerCount(), 1);
    // Posting 0 works as a read: board 1 keeps the best value, so ann's 500 stays.
    const TopAnswer board = harness->top(1, ann, 0);
    ASSERT_EQ(board.rows.size(), 1u);
    EXPECT_EQ(board.rows[0].value, 500);
    // One log line per request, holding the reason and never the body.
    EXPECT_TRUE(
        capture.log().contains("POST /login from 127.0.0.1: 400, 4 bytes, body is not Base64"))
        << testing::PrintToString(capture.log().lines());
    // goodTop itself was never posted unchanged, but the oversized body begins with it, so a log
    // that quoted bodies would show it here.
    for (const std::string& line : capture.log().lines()) {
        EXPECT_EQ(line.find(goodTop), std::string::npos) << line;
    }
}

TEST_P(LeaderboardServer, AcceptsNamesUpTo64BytesOfUtf8) {
    // The names cover one byte, exactly 64 bytes, sequences of two, three and four bytes, and
    // quotes with SQL text that must be stored as plain data.
    for (const std::string& name : {std::string("a"), std::string(64, 'z'),
                                    std::string("Zo\xC3\xAB \xE6\x97\xA5 \xF0\x9F\x8D\x92"),
                                    std::string("O'Brien\"; DROP TABLE players; --")}) {
        EXPECT_NE(harness->login(name), 0) << name;
    }
    EXPECT_EQ(harness->store().playerCount(), 4);
}

TEST_P(LeaderboardServer, ScoreAndStarsKeepTheBestGoldKeepsTheLatest) {
    const int id = harness->login("ann");
    struct Step {
        int board, posted, kept;
    };
    // The steps build on each other. Board 1 goes 800, stays 800 after 300, then rises to 1200,
    // and board 3 likewise keeps 9 after 4. Board 2 takes each new value, even 0.
    for (const Step s : {Step{1, 800, 800}, Step{1, 300, 800}, Step{1, 1200, 1200}, Step{3, 9, 9},
                         Step{3, 4, 9}, Step{2, 3000, 3000}, Step{2, 150, 150}, Step{2, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "board " << s.board << " posted " << s.posted);
        const TopAnswer a = harness->top(s.board, id, s.posted);
        // Boards 1, 2 and 3 answer with 101, 102 and 103.
        EXPECT_EQ(a.replyId, 100 + s.board);
        ASSERT_EQ(a.rows.size(), 1u);
        EXPECT_EQ(a.rows[0].value, s.kept);
        EXPECT_EQ(a.own.value, s.kept);
        EXPECT_EQ(a.own.rank, 1);
        EXPECT_EQ(a.own.name, "ann");
    }
}

TEST_P(LeaderboardServer, EqualValuesShareARankAndTheNextRankSkips) {
    const int ann = harness->login("ann"), bob = harness->login("bob"), cid = harness->login("cid"),
              dee = harness->login("dee");
    harness->top(1, ann, 100);
    harness->top(1, bob, 100);
    harness->top(1, cid, 50);
    // Three players now share 100, so each has rank 1. cid's 50 has three better values above it
    // and gets rank 4, not 2.
    const TopAnswer a = harness->top(1, dee, 100);
    ASSERT_EQ(a.rows.size(), 4u);
    EXPECT_EQ((std::vector<int>{a.rows[0].rank, a.rows[1].rank, a.rows[2].rank, a.rows[3].rank}),
              (std::vector<int>{1, 1, 1, 4}));
    EXPECT_EQ(a.rows[3].name, "cid");
    EXPECT_EQ(a.own.rank, 1);
    // 10 is below cid's stored 50, so neither the value nor the rank changes.
    EXPECT_EQ(harness->top(1, cid, 10).own.rank, 4);
    // Neither the leading number nor the trailing text tells anything about a player.
    for (const TopRow& r : a.rows) {
        EXPECT_EQ(r.lead, 0);
        EXPECT_EQ(r.text, "");
    }
}

TEST_P(LeaderboardServer, ReplyHoldsTheFirst20RowsThenTheOwnRowWithItsTrueRank) {
    std::vector<int> ids;
    for (int i = 0; i < 25; ++i) {
        ids.push_back(harness->login("p" + std::to_string(i)));
        // Values fall by 10 from 1000 for p0 to 760 for p24, so there are no ties and player i has
        // rank i + 1.
        harness->top(1, ids.back(), 1000 - i * 10);
    }
    // p24 is outside the 20 listed rows, and posting 0 leaves its 760 in place. The own row must
    // therefore come from a rank over all 25 players, not from the list.
    const TopAnswer last = harness->top(1, ids[24], 0);
    ASSERT_EQ(last.rows.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(last.rows[i].rank, i + 1);
        EXPECT_EQ(last.rows[i].name, "p" + std::to_string(i));
        EXPECT_EQ(last.rows[i].value, 1000 - i * 10);
    }
    EXPECT_EQ(last.own.rank, 25);
    EXPECT_EQ(last.own.name, "p24");
    EXPECT_EQ(last.own.value, 760);
}

TEST_P(LeaderboardServer, UnknownPlayerGetsTheBoardAndAnEmptyOwnRowAndStoresNothing) {
    const int ann = harness->login("ann");
    harness->top(2, ann, 70);
    // ann is the one player in the store, so any other id is unknown.
    int stranger = ann + 1;
    if (stranger <= 0)
        stranger = 1;
    // 999999 would lead the board if it were stored. The single row of 70 shows that the post was
    // dropped though the request was answered.
    for (int id : {0, stranger, -7}) {
        SCOPED_TRACE(id);
        const TopAnswer a = harness->top(2, id, 999999);
        ASSERT_EQ(a.rows.size(), 1u);
        EXPECT_EQ(a.rows[0].value, 70);
        EXPECT_EQ(a.own.rank, 0);
        EXPECT_EQ(a.own.name, "");
        EXPECT_EQ(a.own.value, 0);
    }
    EXPECT_EQ(harness->store().playerCount(), 1);
}

TEST_P(LeaderboardServer, PlayerIdsAreRandomNeverZeroAndNeverRepeated) {
    std::vector<int> ids;
    // Logging in again under the same name makes a new player with a new id; names are not unique.
    for (int i = 0; i < 200; ++i) ids.push_back(harness->login("same name"));
    std::set<int> distinct(ids.begin(), ids.end());
    EXPECT_EQ(distinct.size(), ids.size());
    EXPECT_EQ(distinct.count(0), 0u);
    int steps = 0;
    // Counts neighbouring logins whose ids lie within 1000 of each other. A counter would give
    // 199, while random ids over a wide range give almost none, so a limit of 5 leaves room for
    // chance.
    for (size_t i = 1; i < ids.size(); ++i) steps += std::abs(ids[i] - ids[i - 1]) <= 1000;
    EXPECT_LT(steps, 5) << "ids follow one another";
    // Spread over the positive range: a counter from 1 would stay far below this.
    EXPECT_GT(*distinct.rbegin(), 1 << 24);
}

// The generator puts the back end's name in the test name in place of an index, so it may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, LeaderboardServer, ::testing::Values("sqlite", "redis"),
                         [](const auto& info) { return info.param; });

TEST(LeaderboardServerLimits, RequestsPastTheBurstOfOneAddressGet429) {
    server::ServerConfig config;
    // One request would be regained after 1000 seconds, so the burst of 3 is all the test can
    // spend.
    config.ratePerSecond = 0.001;  // nothing comes back within the test
    config.rateBurst = 3;
    ServerHarness h("sqlite", 0, config);
    std::vector<int> statuses;
    for (int i = 0; i < 5; ++i) statuses.push_back(h.post("/login", loginBody("x"))->status);
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 429, 429}));
    // The three accepted logins made three players despite the equal name, and the two answered
    // 429 stored nothing.
    EXPECT_EQ(h.store().playerCount(), 3);
}

}  // namespace
