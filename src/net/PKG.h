// One HTTP packet: a request waiting to be posted, or a reply waiting for the game thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PKG {
    // For a request, the full URL of the command; for a reply, the URL of the request that
    // produced it (replies are routed by it).
    std::string url;
    int commandId = 0;
    std::vector<uint8_t> payload;

    int length() const { return static_cast<int>(payload.size()); }
};
