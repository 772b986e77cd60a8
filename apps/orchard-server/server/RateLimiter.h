// A token bucket per client address: each address may make `burst` requests at once and
// `perSecond` a second after that. A rate of 0 turns the limit off. Buckets of quiet addresses
// are forgotten once many addresses have been seen, so memory stays bounded.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(double perSecond, double burst, size_t maxAddresses = 100000);

    // Takes one token for the address; false when its bucket is empty.
    bool allow(const std::string& address, Clock::time_point now = Clock::now());
    bool enabled() const { return perSecond_ > 0; }

private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };
    double refill(const Bucket& b, Clock::time_point now) const;

    double perSecond_;
    double burst_;
    size_t maxAddresses_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace server
