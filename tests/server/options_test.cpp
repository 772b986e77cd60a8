// orchard-server's command line and its per-address rate limit.
#include <gtest/gtest.h>

#include "server/RateLimiter.h"
#include "server/ServerOptions.h"

namespace {

using server::parseServerOptions;

TEST(ServerOptions, DefaultsToLoopbackPort8750AndSqliteUnderTheDataFolder) {
    // The last argument overwrites an existing value, so the expected path doesn't depend on the
    // machine's environment.
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    const auto p = parseServerOptions({});
    ASSERT_TRUE(p.options);
    EXPECT_EQ(p.options->config.host, "127.0.0.1");
    EXPECT_EQ(p.options->config.port, 8750);
    EXPECT_EQ(p.options->dbPath, "/tmp/xdg-test/orchard/leaderboard.db");
    // An empty redisHost means that SQLite is used.
    EXPECT_TRUE(p.options->redisHost.empty());
    unsetenv("XDG_DATA_HOME");
}

TEST(ServerOptions, ReadsEachOption) {
    // The list holds the arguments alone, without the program name. Host and port differ from the
    // defaults, so an ignored --listen would be noticed.
    const auto p = parseServerOptions({"--listen", "0.0.0.0:9000", "--redis", "10.0.0.2:7000",
                                       "--rate", "5", "--burst", "10", "--threads", "3"});
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->config.host, "0.0.0.0");
    EXPECT_EQ(p.options->config.port, 9000);
    EXPECT_EQ(p.options->redisHost, "10.0.0.2");
    EXPECT_EQ(p.options->redisPort, 7000);
    EXPECT_EQ(p.options->config.ratePerSecond, 5);
    EXPECT_EQ(p.options->config.rateBurst, 10);
    EXPECT_EQ(p.options->config.threads, 3);
    EXPECT_TRUE(parseServerOptions({"--help"}).options->help);
    EXPECT_NE(std::string(server::serverUsage()).find("--listen ADDR:PORT"), std::string::npos);
}

TEST(ServerOptions, NamesTheArgumentThatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        // A part of the message: the first case checks it with the argument quoted, others just
        // the part that tells the errors apart.
        const char* error;
    };
    // 99999 is above the highest port, 65535. Port 0 is refused for --redis, as it can't be
    // connected to, though --listen accepts it to get a free port.
    for (const Case& c : std::vector<Case>{
             {{"--listen", "8750"}, "--listen 8750: expected ADDR:PORT"},
             {{"--listen", "h:99999"}, "expected ADDR:PORT"},
             {{"--redis", "h:0"}, "--redis h:0"},
             {{"--db"}, "--db needs a value"},
             {{"--db", "a.db", "--redis", "h:1"}, "exclude each other"},
             {{"--rate", "-1"}, "--rate -1"},
             {{"--threads", "0"}, "--threads 0"},
             {{"--port", "1"}, "unknown argument --port"},
         }) {
        const auto p = parseServerOptions(c.args);
        EXPECT_FALSE(p.options);
        EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
    }
}

TEST(RateLimiter, EachAddressHasItsOwnBucketThatRefillsAtTheRate) {
    using namespace std::chrono;
    // Two requests per second, with a burst of two. Times are passed to allow(), so the test never
    // waits.
    server::RateLimiter limiter(2.0, 2.0);
    const auto t0 = server::RateLimiter::Clock::time_point{} + hours(1);
    EXPECT_TRUE(limiter.allow("a", t0));
    EXPECT_TRUE(limiter.allow("a", t0));
    EXPECT_FALSE(limiter.allow("a", t0));
    EXPECT_TRUE(limiter.allow("b", t0));
    // 0.4 s at 2 per second brings back 0.8 of a request, which is not enough. The refusal costs
    // nothing, so at 0.6 s there are 1.2, and one passes.
    EXPECT_FALSE(limiter.allow("a", t0 + milliseconds(400)));
    EXPECT_TRUE(limiter.allow("a", t0 + milliseconds(600)));
    // Never more than the burst after a long quiet time.
    const auto later = t0 + hours(1);
    // An hour would bring back 7200 requests, but the bucket holds 2, so the third is refused.
    EXPECT_TRUE(limiter.allow("a", later));
    EXPECT_TRUE(limiter.allow("a", later));
    EXPECT_FALSE(limiter.allow("a", later));
}

TEST(RateLimiter, ForgetsFullBucketsWhenManyAddressesWereSeen) {
    // At 1000 per second a bucket of 1 is full again after a millisecond. With a second between
    // calls, the earlier buckets are full, and dropping them loses nothing. The loop checks that
    // new addresses are still admitted, not how many buckets remain.
    server::RateLimiter limiter(1000.0, 1.0, 4);
    const auto t0 = server::RateLimiter::Clock::time_point{} + std::chrono::hours(1);
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(limiter.allow("10.0.0." + std::to_string(i), t0 + std::chrono::seconds(i)));
    }
    EXPECT_TRUE(server::RateLimiter(0, 0).allow("x"));  // rate 0: no limit
}

}  // namespace
