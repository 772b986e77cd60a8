// Swipe speed from coordinate samples on the run clock.
#include "ui/OuiGravity.h"

#include <algorithm>
#include <limits>

#include "frame/SystemTime.h"

void OuiGravity::power(int sample) {
    const int64_t now = SystemTime::curSystemTime();
    if (hasSample_) {
        distance_ += static_cast<int64_t>(sample) - lastSample_;
        span_ += now - lastTime_;
        // Integer division truncates toward zero exactly; a floating-point quotient can land
        // just below a whole speed and lose one (201 units in 50 ms would read 4019).
        int64_t speed = span_ < kMinSpanMillis ? 0 : distance_ * 1000 / span_;
        speed = std::clamp<int64_t>(speed, std::numeric_limits<int>::min(),
                                    std::numeric_limits<int>::max());
        speed_ = static_cast<int>(speed);
    }
    hasSample_ = true;
    lastSample_ = sample;
    lastTime_ = now;
}

void OuiGravity::clear() {
    hasSample_ = false;
    lastSample_ = 0;
    lastTime_ = 0;
    distance_ = 0;
    span_ = 0;
    speed_ = 0;
}
