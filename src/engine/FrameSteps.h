// Virtual time that moves one frame at a time, as every run that must replay exactly counts
// it (the headless host, the desktop game driven by an input log): frame n happens at the start
// plus the sum of the frame intervals so far, in whole microseconds, so steps never drift.
#pragma once

#include <cstdint>

namespace engine {

class FrameSteps {
public:
    // The microseconds the clock moves for one more frame of `interval` seconds.
    int64_t next(double interval);
    void restart() { elapsed_ = 0; }

private:
    double elapsed_ = 0;  // sum of frame intervals so far, in seconds
};

}  // namespace engine
