// Swipe tracker: the average speed of a finger along one axis, in units per second, from the
// coordinate samples fed since the last clear(). Every piece keeps one for x and one for y
// and starts a swap once one axis is fast enough.
#pragma once

#include <cstdint>

class OuiGravity {
public:
    // The argument is not used; pieces pass 0.
    explicit OuiGravity(float) {}

    // Records a coordinate sample at the run clock's time and recomputes the speed: the sum
    // of the sample-to-sample displacements over the sum of their time spans, times 1000,
    // truncated toward zero; 0 while the spans add up to less than 50 ms. The first sample
    // after construction or clear() leaves the speed as it is.
    void power(int sample);
    // The current speed; negative when the finger moves toward smaller coordinates.
    int getOneSecondPower() const { return speed_; }
    // Forgets every sample and sets the speed to 0.
    void clear();

    // Kept for the pieces' interface; none of them changes or reads the speed.
    void updata(int&) {}
    int getPower(int) const { return 0; }
    bool isOver() const { return false; }
    void start() {}

    // Below this total time span the speed is 0, so that two samples close together do not
    // make a jerk look like a swipe.
    static constexpr int64_t kMinSpanMillis = 50;

private:
    bool hasSample_ = false;
    int lastSample_ = 0;
    int64_t lastTime_ = 0;
    // Sums of the displacements and spans between consecutive samples. Only the sums enter
    // the speed, so they are kept instead of every sample.
    int64_t distance_ = 0;
    int64_t span_ = 0;
    int speed_ = 0;
};
