// The leaderboard HTTP server: "/login" and "/top" over one store, a body limit, a rate limit
// per client address, and one log line per request that never holds the body.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "server/LeaderStore.h"

namespace server {

struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 8750;            // 0 picks a free port
    double ratePerSecond = 50;  // per address; 0 turns the limit off
    double rateBurst = 100;
    int threads = 8;
};

class LeaderServer {
public:
    LeaderServer(LeaderStore& store, const ServerConfig& config);
    ~LeaderServer();
    LeaderServer(const LeaderServer&) = delete;
    LeaderServer& operator=(const LeaderServer&) = delete;

    // Binds the address; the port actually bound, or -1.
    int bind();
    // Serves until stop(); call after bind().
    void run();
    // bind() and run() on a thread of this object; the port, or -1.
    int start();
    void stop();
    int port() const { return port_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::thread thread_;
    int port_ = -1;
};

}  // namespace server
