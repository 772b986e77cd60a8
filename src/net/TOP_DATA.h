// One leaderboard row. A row read from a reply fills the one value field its board carries
// (score, gold or stars); the other two stay 0.
#pragma once

#include <string>

struct TOP_DATA {
    int lead = 0;  // sent by the server, shown by no screen
    std::string name;
    int rank = 0;
    int score = 0;
    int gold = 0;
    int stars = 0;
    std::string text;  // sent by the server, shown by no screen
};
