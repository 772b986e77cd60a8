// Capped exponential back-off with jitter.
#include "net/HttpBackoff.h"

#include <algorithm>
#include <cmath>

HttpBackoff::Millis HttpBackoff::delay(int failures) {
    const double capMs = static_cast<double>(cap.count());
    // Counts below 1 are treated as 1. Before jitter, the defaults give 1000, 1600 and 2560 ms for
    // 1, 2 and 3 failures.
    const double grown = static_cast<double>(first.count()) *
                         std::pow(factor, static_cast<double>(std::max(failures, 1) - 1));
    double r;
    if (random) {
        r = random();
    } else {
        r = std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
    }
    // Capping before the jitter keeps long waits spread out: at the default cap, r = 0 gives 48000
    // ms.
    const double scaled = std::min(grown, capMs) * (1.0 - jitter + 2.0 * jitter * r);
    return Millis(static_cast<long long>(std::clamp(scaled, 0.0, capMs)));
}
