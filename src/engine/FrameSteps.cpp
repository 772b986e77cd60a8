// Frame-stepped virtual time.
#include "engine/FrameSteps.h"

#include <cmath>

namespace engine {

// Differencing two floored running totals carries the remainder over: at 1/60 s steps run 16666,
// 16667, 16667.
int64_t FrameSteps::next(double interval) {
    const double before = elapsed_;
    elapsed_ += interval;
    return static_cast<int64_t>(std::floor(elapsed_ * 1e6 + 1e-6)) -
           static_cast<int64_t>(std::floor(before * 1e6 + 1e-6));
}

}  // namespace engine
