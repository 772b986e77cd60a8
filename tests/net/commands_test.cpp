// The login and top commands: routing replies by URL, reading boards (whole, cut short or
// lying about their size), and the round trip against the real orchard-server.
#include <gtest/gtest.h>

#include "engine/Services.h"
#include "fixtures/TempDir.h"
#include "frame/LayerBase.h"
#include "frame/Scene.h"
#include "net/CmdLogin.h"
#include "net/CmdManager.h"
#include "net/CmdTop.h"
#include "net/LeaderboardNetwork.h"
#include "net/NetHarness.h"
#include "server/LeaderServer.h"
#include "server/SqliteStore.h"

namespace {

// Feeds hand-built replies to the login and top commands, first directly through a CmdManager and
// then over HTTP, and checks the lists and callbacks they leave behind. A board payload is a row
// count, that many rows and then the player's own row, which the count leaves out. Over HTTP the
// reply id comes first in the frame; direct delivery passes it as an argument instead. The
// commands are singletons that keep their lists and callback between tests, so the fixtures reset
// them. The last test checks the retry delays by themselves.
struct BoardRow {
    int lead, rank;
    std::string name;
    int value;
    std::string text;
};

// Writes rows.size() and then one more row than that, with the player's own row last. An empty
// rows therefore still gives a count of 0 followed by one row.
OutputStream boardPayload(const std::vector<BoardRow>& rows, const BoardRow& own) {
    OutputStream out;
    out.writeInt(static_cast<int>(rows.size()));
    // The lambda gathers pointers so that the own row goes through the same writes as the others.
    // The returned vector lives until the loop ends, and the rows it points at belong to the
    // caller.
    for (const BoardRow* r : [&] {
             std::vector<const BoardRow*> all;
             for (const BoardRow& row : rows) all.push_back(&row);
             all.push_back(&own);
             return all;
         }()) {
        out.writeInt(r->lead);
        out.writeInt(r->rank);
        out.writeUTF(r->name);
        out.writeInt(r->value);
        out.writeUTF(r->text);
    }
    return out;
}

// Hands a payload to a listener as the transport would, but at once and without a server or frame
// loop. The payload must not begin with the reply id.
void deliver(CmdListener& to, const std::string& url, int id, const OutputStream& payload) {
    InputStream in;
    in.open(payload.bytes());
    to.recv(url, id, in);
}

struct WaitingLayer : LayerBase {
    void draw() override {}
    void updata(int) override {}
    void touchDown(int, int) override {}
    void touchUp(int, int) override {}
    void touchMove(int, int) override {}
    int getType() override { return LAYER_TYPE_WAITING; }
};

class Commands : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from empty lists, since the singleton may still hold boards from an earlier test.
        CmdTop::getInstance()->clearLists();
        CmdLogin::getInstance()->init("http://h/login");
        CmdTop::getInstance()->init("http://h/top");
        manager.add(CmdLogin::getInstance());
        manager.add(CmdTop::getInstance());
        Scene::destroyAll();
    }
    void TearDown() override {
        // The callbacks capture locals of the test body by reference, so they must not outlive the
        // test.
        CmdLogin::getInstance()->onPlayerCreated = nullptr;
        CmdTop::getInstance()->clearLists();
        Scene::destroyAll();
    }
    // Runs clearLayer before the lookup. That call does not remove a layer that is still open: the
    // test of damaged boards finds its overlay after it.
    bool waitingOpen() {
        Scene::clearLayer();
        return Scene::getLayer(LAYER_TYPE_WAITING) != nullptr;
    }

    engine::ScopedLogCapture capture;
    CmdManager manager;
};

TEST_F(Commands, RepliesGoToTheCommandWhoseUrlMatchesByteForByte) {
    std::vector<int> created;
    CmdLogin::getInstance()->onPlayerCreated = [&](int id, const std::string&) {
        created.push_back(id);
    };
    OutputStream login;
    login.writeInt(77);
    login.writeUTF("ann");
    // Read as a board, this payload claims 77 rows with only the name's 5 bytes behind the count,
    // so the score list must stay empty.
    deliver(manager, "http://h/top", 101, login);     // top's 101 is a board, not a login
    deliver(manager, "http://h/login/", 101, login);  // no command there: dropped silently
    deliver(manager, "http://h/login", 101, login);
    // Exactly one entry: neither the top URL nor the one with a trailing slash may reach the login
    // callback.
    EXPECT_EQ(created, std::vector<int>{77});
    EXPECT_TRUE(CmdTop::getInstance()->getScoreList().empty());
}

TEST_F(Commands, BoardRepliesFillTheirOwnListAndValueFieldAndCloseTheWaitingOverlay) {
    Scene::addLayer(new WaitingLayer);
    const BoardRow own{9, 3, "me", 40, "t"};
    deliver(manager, "http://h/top", 102,
            boardPayload({{1, 1, "a", 90, ""}, {2, 2, "b", 50, ""}}, own));
    const auto& gold = CmdTop::getInstance()->getGoldList();
    // Two counted rows plus the player's own, which comes last at index 2.
    ASSERT_EQ(gold.size(), 3u);
    EXPECT_EQ(gold[0].name, "a");
    EXPECT_EQ(gold[0].gold, 90);
    // The one value on the wire goes into the field of the board that was asked for, here gold;
    // the other two stay 0. Reply 101 fills the score list, 102 gold and 103 stars.
    EXPECT_EQ(gold[0].score, 0);
    EXPECT_EQ(gold[0].stars, 0);
    EXPECT_EQ(gold[2].lead, 9);
    EXPECT_EQ(gold[2].rank, 3);
    EXPECT_EQ(gold[2].text, "t");
    EXPECT_TRUE(CmdTop::getInstance()->getScoreList().empty());
    EXPECT_FALSE(waitingOpen());

    // n = 0: only the player's own row.
    deliver(manager, "http://h/top", 103, boardPayload({}, own));
    ASSERT_EQ(CmdTop::getInstance()->getStarList().size(), 1u);
    EXPECT_EQ(CmdTop::getInstance()->getStarList()[0].stars, 40);
    deliver(manager, "http://h/top", 104, boardPayload({}, own));  // unknown id: ignored
}

TEST_F(Commands, ABoardReplyThatRunsOutOrClaimsTooManyRowsLeavesTheListAsItWas) {
    deliver(manager, "http://h/top", 101,
            boardPayload({{1, 1, "keep", 5, ""}}, {0, 1, "me", 5, ""}));
    // The known state that each bad reply below must leave untouched: the row "keep" and the
    // player's own.
    ASSERT_EQ(CmdTop::getInstance()->getScoreList().size(), 2u);
    Scene::addLayer(new WaitingLayer);

    OutputStream huge;
    // Four bytes that claim two billion rows; the count has to be checked against the bytes left
    // before it is used.
    huge.writeInt(2000000000);
    OutputStream negative;
    negative.writeInt(-1);
    // A valid payload follows the -1, so the reply can only be refused for its count and not for
    // lack of data.
    negative.writeBuf(boardPayload({}, {0, 1, "me", 5, ""}).bytes());
    OutputStream cut = boardPayload({{1, 1, "x", 5, ""}, {2, 2, "y", 4, ""}}, {0, 3, "me", 1, ""});
    std::vector<uint8_t> cutBytes = cut.bytes();
    // Takes away the 2-byte length of the last, empty text and one byte of the value before it.
    // The damage is in the own row, after both counted rows have been read whole, so a list filled
    // row by row would show here.
    cutBytes.resize(cutBytes.size() - 3);
    OutputStream cutShort;
    cutShort.writeBuf(cutBytes);
    // A row count that fits the bytes, with a name length that does not.
    OutputStream lying;
    lying.writeInt(0);
    lying.writeInt(0);
    lying.writeInt(1);
    lying.writeShort(30000);
    // With lead, rank and the length field this makes 22 bytes after the count, more than the 16
    // of a row with empty strings, so only the name length of 30000 can give it away.
    lying.writeBuf(std::vector<uint8_t>(12, 'z'));
    // Has not even a row count.
    OutputStream empty;
    for (const OutputStream* bad : {&huge, &negative, &cutShort, &lying, &empty}) {
        deliver(manager, "http://h/top", 101, *bad);
        ASSERT_EQ(CmdTop::getInstance()->getScoreList().size(), 2u);
        EXPECT_EQ(CmdTop::getInstance()->getScoreList()[0].name, "keep");
    }
    EXPECT_TRUE(
        capture.log().contains("score board reply of 4 bytes claims 2000000000 rows: dropped"));
    EXPECT_TRUE(capture.log().contains("is cut short: dropped"));
    // The overlay stays for its own time-out.
    EXPECT_TRUE(waitingOpen());
}

TEST_F(Commands, ALoginReplyCutShortStoresNothing) {
    bool called = false;
    CmdLogin::getInstance()->onPlayerCreated = [&](int, const std::string&) { called = true; };
    OutputStream cut;
    // 4 bytes of id, 2 of length and 3 of name make the 9 bytes in the log. The length promises 10
    // bytes of name, so the id, though complete, must not reach the callback.
    cut.writeInt(5);
    cut.writeShort(10);
    cut.writeBuf(std::vector<uint8_t>(3, 'a'));
    deliver(manager, "http://h/login", 101, cut);
    EXPECT_FALSE(called);
    EXPECT_TRUE(capture.log().contains("login reply of 9 bytes is cut short: dropped"));
}

class CommandsOverHttp : public TransportTest {
protected:
    void TearDown() override {
        // Stops the transport and detaches the listener first, so that no reply can arrive while
        // the commands are being reset.
        TransportTest::TearDown();
        CmdLogin::getInstance()->onPlayerCreated = nullptr;
        CmdTop::getInstance()->clearLists();
    }
};

TEST_F(CommandsOverHttp, ALongBoardArrivingInSeveralBlocksIsReadWhole) {
    ScriptedServer server;
    std::vector<BoardRow> rows;
    for (int i = 0; i < 99; ++i) {
        // Each row takes about 326 bytes, so the payload is some 32,290 bytes and about 43,000 in
        // Base64, above the 32,768 asserted below.
        rows.push_back(
            {i, i + 1, "player " + std::to_string(i) + std::string(300, 'n'), 10000 - i, "x"});
    }
    OutputStream frame;
    // The reply id, which the transport takes off before it hands the rest to the listener.
    frame.writeInt(101);
    frame.writeBuf(boardPayload(rows, {0, 4321, "me", 7, ""}).bytes());
    const std::string body = "data=" + ZBase64::Encode(frame.bytes());
    ASSERT_GT(body.size(), 2u * 16384);  // more than libcurl's largest write block, twice
    server.script({200, body});

    CmdManager manager;
    CmdTop::getInstance()->init(server.url("/top"));
    manager.add(CmdTop::getInstance());
    // The fixture registered its recording listener; from here the replies have to reach the
    // manager so that it can route them by URL.
    HttpManager::addCmdListener(&manager);
    OutputStream request;
    request.writeInt(1);
    request.writeInt(7);
    CmdTop::getInstance()->send(1, request);
    // A reference, not a copy, so the condition below sees the list fill while frames run.
    const auto& list = CmdTop::getInstance()->getScoreList();
    ASSERT_TRUE(pumpFramesUntil([&] { return !list.empty(); }));
    ASSERT_EQ(list.size(), 100u);
    for (int i = 0; i < 99; ++i) {
        EXPECT_EQ(list[i].name, rows[i].name);
        EXPECT_EQ(list[i].score, 10000 - i);
    }
    EXPECT_EQ(list[99].rank, 4321);
    EXPECT_EQ(list[99].name, "me");
}

TEST_F(CommandsOverHttp, LoginThenTopAgainstTheRealServerFromTheBaseUrlSetting) {
    TempDir dir;
    server::SqliteStore store(dir.file("lb.db"));
    server::ServerConfig config;
    // Port 0 lets the system choose a free port; start() returns the one in use.
    config.port = 0;
    server::LeaderServer real(store, config);
    const int port = real.start();
    ASSERT_GT(port, 0);

    engine::SqliteSettings settings(":memory:");
    engine::Services services;
    services.settings = &settings;
    engine::ScopedServices scoped(services);
    // With nothing stored in the fresh in-memory settings, the default address is returned.
    EXPECT_EQ(LeaderboardNetwork::baseURL(), "http://127.0.0.1:8750");
    // The trailing slash is deliberate: the URL checked below must have a single slash before
    // "top". The address is set before start(), which gives the commands their URLs.
    LeaderboardNetwork::setBaseURL("http://127.0.0.1:" + std::to_string(port) + "/");
    LeaderboardNetwork::start();
    EXPECT_EQ(CmdTop::getInstance()->getURL(), "http://127.0.0.1:" + std::to_string(port) + "/top");

    int id = 0;
    std::string name;
    // Runs inside the frame loop when the login reply is delivered, and sends the score under the
    // id just received. One wait on the score list therefore covers both round trips.
    CmdLogin::getInstance()->onPlayerCreated = [&](int i, const std::string& n) {
        id = i;
        name = n;
        OutputStream post;
        post.writeInt(i);
        post.writeInt(4200);
        CmdTop::getInstance()->send(1, post);
    };
    OutputStream login;
    // Three characters but four bytes in UTF-8, so a length counted in characters would cut the
    // name.
    login.writeUTF("Zo\xC3\xAB");
    CmdLogin::getInstance()->send(1, login);
    const auto& list = CmdTop::getInstance()->getScoreList();
    ASSERT_TRUE(pumpFramesUntil([&] { return !list.empty(); }));
    EXPECT_NE(id, 0);
    EXPECT_EQ(name, "Zo\xC3\xAB");
    // The only player appears twice: once as the board's single row and once as the own row after
    // it.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, name);
    EXPECT_EQ(list[0].score, 4200);
    EXPECT_EQ(list[1].rank, 1);
    EXPECT_EQ(list[1].name, name);
    real.stop();
}

TEST(HttpBackoff, GrowsByTheFactorFromTheFirstDelayUpToTheCapWithJitterAroundIt) {
    HttpBackoff b;  // 1 s, x1.6, 60 s, +-20 %
    b.random = [] { return 0.5; };
    std::vector<long long> ms;
    for (int n = 1; n <= 11; ++n) ms.push_back(b.delay(n).count());
    // The delay for attempt n is 1000 x 1.6^(n-1) with fractions of a millisecond dropped: the
    // fifth is 6553.6 and gives 6553. The tenth would be about 68,719 and is held at 60,000.
    EXPECT_EQ(ms, (std::vector<long long>{1000, 1600, 2560, 4096, 6553, 10485, 16777, 26843, 42949,
                                          60000, 60000}));
    // A random value of 0 gives the lowest factor, 0.8, and 0.5 gives 1. For attempt 30 the result
    // is 48,000, so the cap applies before the jitter.
    b.random = [] { return 0.0; };
    EXPECT_EQ(b.delay(1).count(), 800);
    EXPECT_EQ(b.delay(30).count(), 48000);
    b.random = [] { return 0.999999; };
    // Just under 1 gives a factor just under 1.2: 1600 becomes 1919.999 and is cut to 1919.
    EXPECT_EQ(b.delay(2).count(), 1919);
    EXPECT_EQ(b.delay(30).count(), 60000);  // jitter never passes the cap
    HttpBackoff real;                       // its own generator: inside the band
    for (int i = 0; i < 100; ++i) {
        const auto d = real.delay(1).count();
        EXPECT_GE(d, 800);
        EXPECT_LE(d, 1200);
    }
}

}  // namespace
