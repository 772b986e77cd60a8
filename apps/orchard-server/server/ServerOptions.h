// orchard-server's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/LeaderServer.h"

namespace server {

struct ServerOptions {
    ServerConfig config;
    std::string dbPath;     // SQLite file; used when redisHost is empty
    std::string redisHost;  // Redis back end when set
    int redisPort = 6379;
    std::string redisPrefix = "orchard";
    bool help = false;
};

// The options, or an error message naming the argument that was wrong.
struct ParsedOptions {
    std::optional<ServerOptions> options;
    std::string error;
};

ParsedOptions parseServerOptions(const std::vector<std::string>& args);
const char* serverUsage();
// $XDG_DATA_HOME/orchard/leaderboard.db, or ~/.local/share/orchard/leaderboard.db.
std::string defaultDatabasePath();

}  // namespace server
