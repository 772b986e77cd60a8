// The frame schedule.
#include "engine/FramePacer.h"

namespace engine {

double FramePacer::frameDone(double now) {
    if (due_ < 0) {
        due_ = now + interval_;
        return due_;
    }
    const double next = due_ + interval_;
    if (now > next) {
        // This frame ran past the next one's slot: start it now and count from here.
        ++late_;
        due_ = now;
    } else {
        due_ = next;
    }
    return due_;
}

}  // namespace engine
