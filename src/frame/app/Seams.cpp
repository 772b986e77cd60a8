// Storage for the frame's seams.
#include "frame/app/Seams.h"

FrameSeams& frameSeams() {
    static FrameSeams seams;
    return seams;
}
