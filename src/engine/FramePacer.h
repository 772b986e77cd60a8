// When the next frame may start: a steady interval (1/30 s) on a monotonic clock, without
// drift while frames keep up, and without catching up after one that ran long: the late frame
// starts at once and the schedule starts again from it, so the game never runs faster than
// its interval to make up for lost time. The host waits for the answer on its event queue, so
// it never spins.
#pragma once

namespace engine {

class FramePacer {
public:
    explicit FramePacer(double intervalSeconds) : interval_(intervalSeconds) {}

    void setInterval(double seconds) { interval_ = seconds; }
    // A frame has just ended at `now` (seconds on any monotonic clock): the time the next
    // frame is due.
    double frameDone(double now);
    // Forget the schedule (after a pause in the background): the next frame is due at once.
    void restart() { due_ = -1; }
    // Frames that started late because the one before ran past their slot.
    long lateFrames() const { return late_; }

private:
    double interval_;
    double due_ = -1;  // when the frame that just ran was due; negative: no frame yet
    long late_ = 0;
};

}  // namespace engine
