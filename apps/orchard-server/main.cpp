// orchard-server: the leaderboard server. Parses the command line, opens the store and serves
// until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

#include "server/LeaderServer.h"
#include "server/RedisStore.h"
#include "server/ServerOptions.h"
#include "server/SqliteStore.h"

int main(int argc, char** argv) {
    const auto parsed = server::parseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "orchard-server: %s\n", parsed.error.c_str());
        return 2;
    }
    const server::ServerOptions& o = *parsed.options;
    if (o.help) {
        std::fputs(server::serverUsage(), stdout);
        return 0;
    }

    // The signals are taken by a thread of our own, so stopping runs outside a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<server::LeaderStore> store;
    std::string where;
    try {
        if (o.redisHost.empty()) {
            store = std::make_unique<server::SqliteStore>(o.dbPath);
            where = "SQLite " + o.dbPath;
        } else {
            store = std::make_unique<server::RedisStore>(o.redisHost, o.redisPort, o.redisPrefix);
            where = "Redis " + o.redisHost + ":" + std::to_string(o.redisPort);
        }
    } catch (const server::StoreError& e) {
        std::fprintf(stderr, "orchard-server: %s\n", e.what());
        return 1;
    }

    server::LeaderServer http(*store, o.config);
    const int port = http.bind();
    if (port < 0) {
        std::fprintf(stderr, "orchard-server: cannot listen on %s:%d\n", o.config.host.c_str(),
                     o.config.port);
        return 1;
    }
    std::printf("orchard-server: listening on http://%s:%d (%s)\n", o.config.host.c_str(), port,
                where.c_str());
    std::fflush(stdout);

    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        http.stop();
    });
    http.run();
    // Served until a signal; if the server stopped by itself the waiter still waits for one.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return 0;
}
