// How long the sender waits before it tries a failed request again: exponential growth from a
// first delay, capped, with random jitter so that many clients cut off together do not all
// come back in the same instant.
#pragma once

#include <chrono>
#include <functional>
#include <random>

class HttpBackoff {
public:
    using Millis = std::chrono::milliseconds;

    Millis first{1000};
    double factor = 1.6;
    Millis cap{60000};
    // Each delay is scaled by a factor drawn from [1 - jitter, 1 + jitter], then capped.
    double jitter = 0.2;
    // Uniform numbers in [0, 1); when unset, a generator of this object seeded from the
    // system's entropy. Tests set it to make the delays exact.
    std::function<double()> random;

    // The wait after the given number of consecutive failures (1 for the first).
    Millis delay(int failures);

private:
    std::minstd_rand engine_{std::random_device{}()};
};
