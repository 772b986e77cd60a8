// The leaderboard transport against HTTP servers on loopback: a scripted one for replies of
// every shape, and the real orchard-server for the command round trips.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "fixtures/Loopback.h"
#include "net/NetHarness.h"
#include "server/LeaderServer.h"
#include "server/SqliteStore.h"

namespace {

// Builds the body of a good reply: the text "data=" followed by the frame's bytes in base64. The
// frame must already start with its four-byte command id, since nothing is added here.
std::string frameReply(const OutputStream& frame) {
    return "data=" + ZBase64::Encode(frame.bytes());
}

// Writes one byte per list element, so a caller spells integers out high byte first: 3000 is 0, 0,
// 0x0B, 0xB8.
OutputStream payloadOf(std::initializer_list<uint8_t> bytes) {
    OutputStream out;
    for (uint8_t b : bytes) out.writeChar(b);
    return out;
}

class Transport : public TransportTest {
protected:
    // Each test gets a new server, so its request count starts again. A request with no scripted
    // reply is answered with id 900 plus its number, and scripted requests count too. The ids
    // therefore show which request a packet answers.
    ScriptedServer server;
    // Runs frames until at least n packets have reached the listener. Dropped replies don't count,
    // so a test waits for a later good packet before it checks what was dropped.
    bool got(size_t n) {
        return pumpFramesUntil([&] { return listener.got.size() >= n; });
    }
};

TEST_F(Transport, PostsTheFrameAsBase64OfCommandIdThenPayload) {
    HttpManager::send(server.url(), 2, payloadOf({0, 0, 0, 7, 0, 0, 0x0B, 0xB8}));
    ASSERT_TRUE(got(1));
    // 00 00 00 02 00 00 00 07 00 00 0B B8
    EXPECT_EQ(server.bodies(), std::vector<std::string>{"AAAAAgAAAAcAAAu4"});
    EXPECT_TRUE(capture.log().contains("=>[ Send= 2 ]<="));
    EXPECT_EQ(listener.got[0].url, server.url());
    EXPECT_EQ(listener.got[0].id, 901);
    // Bodies carry the player's id: the log names their size and command, never their text.
    EXPECT_TRUE(capture.log().contains("-send body = (16 characters, command 2)"));
    EXPECT_TRUE(capture.log().contains("-recv body = (") && capture.log().contains("command 901)"));
    EXPECT_FALSE(capture.log().contains("AAAAAgAAAAcAAAu4"));
}

TEST_F(Transport, AReplyOfExactlyFourBytesReachesTheListenerWithAnEmptyStream) {
    OutputStream frame;
    // The id alone fills the four bytes, the shortest reply that is still a frame.
    frame.writeInt(101);
    server.script({200, frameReply(frame)});
    HttpManager::send(server.url(), 1, OutputStream{});
    ASSERT_TRUE(got(1));
    EXPECT_EQ(listener.got[0].id, 101);
    EXPECT_TRUE(listener.got[0].payload.empty());
}

TEST_F(Transport, RepliesThatAreNotAFrameAreLoggedAndDropped) {
    // `log` is the text expected in the log: unprintable bytes show as dots and a long body is cut
    // with its size added. "AAA=" is valid base64 but decodes to two bytes, too few for an id.
    struct Case {
        std::string body, log;
    };
    const std::vector<Case> cases = {
        {"hello", "-error connectCallback data no base64 ! hello"},
        {"data", "-error connectCallback data no base64 ! data"},
        {"dat\x01\n", "-error connectCallback data no base64 ! dat.."},
        {"data=AAA=", "-recv body Nothing."},
        {"data=", "-recv body Nothing."},
        {std::string(5000, 'x'), "... (5000 bytes)"},
    };
    for (const Case& c : cases) server.script({200, c.body});
    // The `<=` sends one request more than there are scripted replies: six bad ones, then a
    // seventh answered with 907.
    for (size_t i = 0; i <= cases.size(); ++i) HttpManager::send(server.url(), 1, OutputStream{});
    // Only the last request, answered normally, gives a packet.
    ASSERT_TRUE(got(1));
    EXPECT_EQ(listener.got[0].id, 900 + static_cast<int>(cases.size()) + 1);
    for (const Case& c : cases) EXPECT_TRUE(capture.log().contains(c.log)) << c.log;
    EXPECT_EQ(HttpManager::pendingReplies(), 0u);
}

TEST_F(Transport, TwoRepliesBetweenTwoFramesAreHandledInTwoFramesOldestFirst) {
    HttpManager::send(server.url(), 1, OutputStream{});
    HttpManager::send(server.url(), 1, OutputStream{});
    // Waits for both replies to be queued without handling them; otherwise the first call below
    // might find only one.
    ASSERT_TRUE(waitForReplies(2));
    HttpManager::httpRecvRun();
    ASSERT_EQ(listener.got.size(), 1u);
    EXPECT_EQ(listener.got[0].id, 901);
    HttpManager::httpRecvRun();
    ASSERT_EQ(listener.got.size(), 2u);
    EXPECT_EQ(listener.got[1].id, 902);
    // With the queue empty, a further call delivers nothing.
    HttpManager::httpRecvRun();
    EXPECT_EQ(listener.got.size(), 2u);
}

TEST_F(Transport, BusyAndFailingStatusesAreRetriedUntilTheRequestGoesThrough) {
    server.script({500, "oops"});
    server.script({503, "busy"});
    server.script({429, "slow down"});
    HttpManager::send(server.url(), 3, payloadOf({1, 2, 3}));
    HttpManager::send(server.url(), 4, OutputStream{});
    ASSERT_TRUE(got(2));
    const auto bodies = server.bodies();
    // Three failures, the success of the first request, then the second request.
    ASSERT_EQ(bodies.size(), 5u);
    EXPECT_EQ(bodies[0], bodies[3]);  // the same request, four times, before the next one
    EXPECT_NE(bodies[3], bodies[4]);
    EXPECT_EQ(listener.got[0].id, 904);
    EXPECT_EQ(listener.got[1].id, 905);
    EXPECT_TRUE(capture.log().contains("(HTTP 500)"));
    EXPECT_TRUE(capture.log().contains("(HTTP 429)"));
    EXPECT_TRUE(capture.log().contains("attempt 3 failed, next in 51 ms"));
}

TEST_F(Transport, ARefusedRequestIsDroppedWithItsReasonAndTheNextOneGoes) {
    // Unlike 500, 503 and 429, these statuses end the request at once, so three sends make exactly
    // three posts.
    server.script({400, "name refused"});
    server.script({404, "no such path"});
    for (int i = 0; i < 3; ++i) HttpManager::send(server.url(), 1, OutputStream{});
    ASSERT_TRUE(got(1));
    EXPECT_EQ(server.bodies().size(), 3u);
    EXPECT_EQ(listener.got[0].id, 903);
    EXPECT_TRUE(capture.log().contains("refused with HTTP 400, dropped: name refused"));
    EXPECT_TRUE(capture.log().contains("refused with HTTP 404, dropped: no such path"));
}

TEST_F(Transport, OnlyHttpAndHttpsAreFetchedAndAnOverlongReplyIsCutOff) {
    HttpOptions small = quickRetries();
    small.post.maxReplyBytes = 1000;
    HttpManager::setOptions(small);
    // The body is well-formed base64 of 4005 characters in all, so only the size limit can stop
    // it.
    server.script({200, "data=" + std::string(4000, 'A')});
    HttpManager::send("file:///etc/passwd", 1, OutputStream{});
    HttpManager::send("ftp://127.0.0.1:1/top", 1, OutputStream{});
    HttpManager::send(server.url(), 1, OutputStream{});
    HttpManager::send(server.url(), 1, OutputStream{});
    ASSERT_TRUE(got(1));
    // The file and ftp requests never reach the server. The overlong reply answers request 1, so
    // the packet comes from request 2.
    EXPECT_EQ(listener.got[0].id, 902);
    EXPECT_TRUE(capture.log().contains("request to file:///etc/passwd dropped"));
    EXPECT_TRUE(capture.log().contains("request to ftp://127.0.0.1:1/top dropped"));
    EXPECT_TRUE(capture.log().contains("longer than 1000 bytes: dropped"));
}

TEST_F(Transport, ARequestToAServerThatIsDownIsRetriedWithBackOffAndDeliveredInOrder) {
    // Nothing listens on this port yet; the real server takes it later, when the queued URLs
    // already name it.
    const int port = freeLoopbackPort();
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    OutputStream name;
    name.writeUTF("ann");
    HttpManager::send(base + "/login", 1, name);
    OutputStream post;
    post.writeInt(12345);
    post.writeInt(700);
    HttpManager::send(base + "/top", 1, post);

    // Frames go on while the server is away; nothing arrives and nothing is lost.
    int frames = 0;
    ASSERT_TRUE(
        pumpFramesUntil([&] { return capture.log().contains("attempt 4 failed"); }, &frames));
    // More frames than failed attempts shows that the waits between attempts don't hold up the
    // frame loop.
    EXPECT_GT(frames, 4);
    EXPECT_TRUE(listener.got.empty());
    // A failing request stays in the count until it goes through, and the second waits behind it.
    EXPECT_EQ(HttpManager::pendingSends(), 2u);
    // Each wait is about 1.6 times the one before: 20, 32, 51, 81.
    for (const char* wait :
         {"attempt 1 failed, next in 20 ms", "attempt 2 failed, next in 32 ms",
          "attempt 3 failed, next in 51 ms", "attempt 4 failed, next in 81 ms"}) {
        EXPECT_TRUE(capture.log().contains(wait)) << wait;
    }
    EXPECT_TRUE(capture.log().contains("!!!Connect Net Fail from  " + base + "/login"));
    // The second request must not be tried before the first succeeds, or a post could overtake its
    // login.
    EXPECT_FALSE(capture.log().contains("Fail from  " + base + "/top"));

    // Declared before the store and the server, so the directory is destroyed last, after the
    // database in it is closed.
    TempDir dir;
    server::SqliteStore store(dir.file("lb.db"));
    server::ServerConfig config;
    config.port = port;
    server::LeaderServer real(store, config);
    ASSERT_EQ(real.start(), port);
    ASSERT_TRUE(got(2));
    EXPECT_EQ(listener.got[0].url, base + "/login");
    // The real server answers both commands with 101, so the URLs tell the two packets apart.
    EXPECT_EQ(listener.got[0].id, 101);
    EXPECT_EQ(listener.got[1].url, base + "/top");
    EXPECT_EQ(listener.got[1].id, 101);
    EXPECT_EQ(store.playerCount(), 1);
    EXPECT_EQ(HttpManager::pendingSends(), 0u);
}

// A process that never posts must not map libcurl and what it pulls in; the first request (or
// the set-up call the game makes before its first request) opens it. Checked in a fresh child
// process, since any earlier test of this binary may already have opened it.
TEST(CurlLoading, LibcurlIsMappedOnlyOnceTheFirstRequestNeedsIt) {
    // This style runs the test binary anew for the child; a plain fork would inherit libraries the
    // parent had already mapped.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // RTLD_NOLOAD only asks whether the library is already mapped and never loads it. The exit
    // code names the failure: 1 not mapped afterwards, 2 mapped too early, 3 set-up failed, 4 both
    // of the last two.
    EXPECT_EXIT(
        {
            const bool before = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD) != nullptr;
            const bool opened = HttpPost::globalInit();
            const bool after = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD) != nullptr;
            std::exit(!before && opened && after ? 0 : 1 + (before ? 1 : 0) + (opened ? 0 : 2));
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
