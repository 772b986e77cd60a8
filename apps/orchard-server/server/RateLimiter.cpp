// Token buckets by address.
#include "server/RateLimiter.h"

#include <algorithm>

namespace server {

// Gives each address a bucket of tokens that is topped up from the elapsed time when it is next
// used, so no timer runs. allow() works under one mutex, while refill() only computes. A burst
// below 1 is raised to 1, or no request could ever pass.
RateLimiter::RateLimiter(double perSecond, double burst, size_t maxAddresses)
    : perSecond_(perSecond), burst_(std::max(burst, 1.0)), maxAddresses_(maxAddresses) {}

double RateLimiter::refill(const Bucket& b, Clock::time_point now) const {
    const double seconds = std::chrono::duration<double>(now - b.last).count();
    // At 50 per second, 20 tokens become 45 after half a second.
    return std::min(burst_, b.tokens + std::max(seconds, 0.0) * perSecond_);
}

bool RateLimiter::allow(const std::string& address, Clock::time_point now) {
    if (!enabled())
        return true;
    std::lock_guard<std::mutex> lock(mutex_);
    if (buckets_.size() >= maxAddresses_ && !buckets_.count(address)) {
        // A full bucket holds nothing a fresh one would not: drop those.
        std::erase_if(buckets_, [&](const auto& kv) { return refill(kv.second, now) >= burst_; });
    }
    auto [it, fresh] = buckets_.try_emplace(address, Bucket{burst_, now});
    Bucket& b = it->second;
    if (!fresh) {
        b.tokens = refill(b, now);
        b.last = now;
    }
    if (b.tokens < 1.0)
        return false;
    b.tokens -= 1.0;
    return true;
}

}  // namespace server
