// Load test of orchard-server on loopback: many concurrent clients each register players and
// post to the boards, with a fresh connection per request as the game makes them. Prints
// requests per second and latency percentiles, then checks the store: every login got its
// own id and every player is stored once, none lost. Bounded by a request count and a time.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "data/InputStream.h"
#include "data/OutputStream.h"
#include "data/ZBase64.h"
#include "server/RedisStore.h"
#include "server/SqliteStore.h"

namespace {

// main fills this before any thread starts, and the clients then read it through a const reference
// without locking. With the defaults and no failed login, a run sends at most 32 * 20 * (1 + 5) =
// 3840 requests.
struct Options {
    std::vector<std::pair<std::string, int>> targets;  // host, port
    int clients = 32;
    int players = 20;  // per client
    int posts = 5;     // per player, spread over the three boards
    int timeLimit = 60;
    std::string checkSqlite;
    std::string checkRedis;
};

const char* kUsage =
    "usage: leaderboard_load --target HOST:PORT [--target HOST:PORT...] [options]\n"
    "\n"
    "  --clients N       concurrent clients (default 32)\n"
    "  --players N       players each client registers (default 20)\n"
    "  --posts N         top requests per player (default 5)\n"
    "  --time-limit S    stop sending after S seconds (default 60)\n"
    "  --check-sqlite F  afterwards, count the players stored in this database\n"
    "  --check-redis H:P afterwards, count the players stored in this Redis\n";

// Cuts at the last colon: "box:80" gives "box" and 80. atoi answers 0 for text that is not a
// number, so a missing or non-numeric port fails the final test, though host and port have been
// overwritten by then.
bool splitHostPort(const std::string& s, std::string& host, int& port) {
    const size_t c = s.rfind(':');
    if (c == std::string::npos) return false;
    host = s.substr(0, c);
    port = std::atoi(s.c_str() + c + 1);
    return port > 0;
}

// Builds a request body: the command number, then the payload's bytes, the whole encoded as
// Base64. runClient sends command 1 to both /login and /top, so the number has meaning only
// together with the path.
std::string frame(int command, const OutputStream& payload) {
    OutputStream f;
    f.writeInt(command);
    f.writeBuf(payload.bytes());
    return ZBase64::Encode(f.bytes());
}

// The mutex guards the other members while clients run. main reads them without it, which is sound
// only because it has joined every thread by then.
struct Totals {
    std::mutex mutex;
    std::vector<double> latencyMs;
    std::vector<int> ids;
    long failures = 0;
};

// Gathers results in local vectors and takes the lock once at the end, so clients do not wait on
// each other while latencies are measured. The deadline is tested only before each player: a login
// already begun is still followed by all its posts, and a run can end somewhat after the limit.
void runClient(const Options& o, int client, std::chrono::steady_clock::time_point deadline,
               Totals& totals) {
    // Clients are dealt out in turn: with two targets, clients 0, 2, 4 use the first and 1, 3, 5
    // the second. main has refused an empty list, which would make this a modulo by zero.
    const auto& target = o.targets[static_cast<size_t>(client) % o.targets.size()];
    std::vector<double> latency;
    std::vector<int> ids;
    long failures = 0;
    // Times one request, connection set-up included, and records the latency even when it fails,
    // so the number of latencies is the number of requests tried. False means no response at all
    // or a status other than 200; reply is then left as it was.
    auto post = [&](const char* path, const std::string& body, std::string& reply) {
        httplib::Client http(target.first, target.second);  // a new connection each time
        http.set_connection_timeout(10);
        const auto t0 = std::chrono::steady_clock::now();
        auto res = http.Post(path, body, "application/x-www-form-urlencoded");
        latency.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
        if (!res || res->status != 200) {
            ++failures;
            return false;
        }
        reply = res->body;
        return true;
    };
    for (int p = 0; p < o.players && std::chrono::steady_clock::now() < deadline; ++p) {
        OutputStream name;
        name.writeUTF("c" + std::to_string(client) + "p" + std::to_string(p));
        std::string reply;
        // Without an id there is nothing to post with, so the player is skipped; post has already
        // counted the failure.
        if (!post("/login", frame(1, name), reply)) continue;
        InputStream in;
        // The first five characters of the reply stand before the Base64 text and must be cut off
        // before decoding. Of the two integers read next, the second is the player's id.
        in.open(ZBase64::Decode(reply.substr(5)));
        in.readInt();
        const int id = in.readInt();
        ids.push_back(id);
        for (int k = 0; k < o.posts; ++k) {
            OutputStream top;
            top.writeInt(id);
            // A repeatable spread of scores below 100000: client 1, player 2, post 3 gives 7919 +
            // 209458 + 93 = 217470, hence 17470.
            top.writeInt((client * 7919 + p * 104729 + k * 31) % 100000);
            // Five posts use commands 1, 2, 3, 1, 2. The result can be ignored because post keeps
            // the failure count itself.
            post("/top", frame(1 + k % 3, top), reply);
        }
    }
    std::lock_guard<std::mutex> lock(totals.mutex);
    totals.latencyMs.insert(totals.latencyMs.end(), latency.begin(), latency.end());
    totals.ids.insert(totals.ids.end(), ids.begin(), ids.end());
    totals.failures += failures;
}

// Picks the value at index q * n, held to the last element: for 10 values and q = 0.5 that is
// index 5, the sixth smallest. nth_element avoids a full sort but reorders the caller's vector,
// which does not disturb a later call. An empty vector gives 0.
double percentile(std::vector<double>& v, double q) {
    if (v.empty()) return 0;
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(i), v.end());
    return v[i];
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Keeps argv[++i] in bounds: an option that needs a value but comes last matches no branch
        // and ends up as a bad argument.
        const bool hasValue = i + 1 < argc;
        std::string host;
        int port = 0;
        if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--target" && hasValue && splitHostPort(argv[++i], host, port)) {
            o.targets.emplace_back(host, port);
        } else if (a == "--clients" && hasValue) {
            // Text that is not a number reads as 0 and is raised to 1 here; --posts alone accepts
            // 0, which leaves only logins.
            o.clients = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--players" && hasValue) {
            o.players = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--posts" && hasValue) {
            o.posts = std::max(0, std::atoi(argv[++i]));
        } else if (a == "--time-limit" && hasValue) {
            o.timeLimit = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--check-sqlite" && hasValue) {
            o.checkSqlite = argv[++i];
        } else if (a == "--check-redis" && hasValue) {
            o.checkRedis = argv[++i];
        } else {
            std::fprintf(stderr, "leaderboard_load: bad argument %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    if (o.targets.empty()) {
        std::fprintf(stderr, "leaderboard_load: no --target\n%s", kUsage);
        return 2;
    }

    Totals totals;
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(o.timeLimit);
    std::vector<std::thread> threads;
    for (int c = 0; c < o.clients; ++c) {
        // c is captured by value because the loop changes it while threads are starting; the rest
        // is captured by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, c] { runClient(o, c, deadline, totals); });
    }
    for (auto& t : threads) t.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const size_t requests = totals.latencyMs.size();
    const double p50 = percentile(totals.latencyMs, 0.50);
    const double p99 = percentile(totals.latencyMs, 0.99);
    // The set drops repeats: ids 5, 6, 6 leave two distinct and one duplicated. An id of 0 also
    // fails the check below.
    const std::set<int> distinct(totals.ids.begin(), totals.ids.end());
    std::printf("targets %zu, clients %d: %zu requests in %.2f s = %.0f requests/s; "
                "latency p50 %.2f ms, p99 %.2f ms; %ld failed\n",
                o.targets.size(), o.clients, requests, seconds,
                static_cast<double>(requests) / seconds, p50, p99, totals.failures);
    std::printf("logins %zu, distinct ids %zu, duplicated %zu\n", totals.ids.size(),
                distinct.size(), totals.ids.size() - distinct.size());
    bool ok = totals.failures == 0 && distinct.size() == totals.ids.size() && !distinct.count(0);
    try {
        std::unique_ptr<server::LeaderStore> store;
        if (!o.checkSqlite.empty()) store = std::make_unique<server::SqliteStore>(o.checkSqlite);
        std::string host;
        int port = 0;
        if (!o.checkRedis.empty() && splitHostPort(o.checkRedis, host, port)) {
            store = std::make_unique<server::RedisStore>(host, port);
        }
        if (store) {
            const long long stored = store->playerCount();
            std::printf("stored players %lld, lost %lld\n", stored,
                        static_cast<long long>(distinct.size()) - stored);
            // Equality is required in both directions, so the store must hold no players but this
            // run's: leftovers from an earlier run would make the check fail too.
            ok = ok && stored == static_cast<long long>(distinct.size());
        }
    } catch (const server::StoreError& e) {
        std::fprintf(stderr, "leaderboard_load: %s\n", e.what());
        ok = false;
    }
    std::puts(ok ? "no player lost or duplicated" : "CHECK FAILED");
    return ok ? 0 : 1;
}
