// Swap and time limits.
#include "rules/MoveEvents.h"

#include <algorithm>

#include "rules/SensorBase.h"

// Moves the used swaps and the used time up towards their limits, each step capped so that neither
// passes its maximum.
void SwapEvent::decSwap(int n) {
    curSwap = std::min(curSwap + n, maxSwap);
}

int SwapEvent::getSensor(SensorBase& sensor) {
    if (sensor.getType() == SENSOR_SWAP)
        curSwap = std::min(curSwap + 1, maxSwap);
    return 0;
}

void TimerEvent::updata() {
    if (!stop)
        curTime = std::min(curTime + kFrameMillis, maxTime);
}

// This works even while the timer is stopped.
void TimerEvent::decTime(int n) {
    curTime = std::min(curTime + n, maxTime);
}
