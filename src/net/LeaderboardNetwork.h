// The game's network start-up: the two commands pointed at the leaderboard server, a command
// manager routing replies to them, and the sender thread started. The server's base URL
// (scheme, host and port) is a setting.
#pragma once

#include <string>

class LeaderboardNetwork {
public:
    static constexpr const char* kSettingKey = "server_url";
    static constexpr const char* kDefaultURL = "http://127.0.0.1:8750";

    // The setting, or the default when it is unset or empty; a trailing '/' is dropped so the
    // command paths join cleanly.
    static std::string baseURL();
    // Stores a new base URL in the settings store (the desktop game's and the simulator's
    // --server option).
    static void setBaseURL(const std::string& url);

    // Login at base + "/login", top at base + "/top", both added to the manager, the
    // transport started with the manager as its listener.
    static void start();
};
