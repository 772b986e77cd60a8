// The stage's limits: the number of swaps (SwapEvent) and the time (TimerEvent). The game
// screen reads what is left to decide a loss; items and the swap shop add to the limits, and
// the bonus time at the end of a won stage uses up what is left.
#pragma once

#include "rules/EventBase.h"

class SwapEvent : public EventBase {
public:
    void init(int n) {
        maxSwap = n;
        curSwap = 0;
    }
    // Bought or granted swaps.
    void addSwap(int n) { maxSwap += n; }
    // Uses up swaps, never beyond the limit.
    void decSwap(int n);
    int getCurSwap() const { return curSwap; }
    int getMaxSwap() const { return maxSwap; }
    int getSensor(SensorBase& sensor) override;
    int getType() override { return EVENT_SWAP; }

private:
    int maxSwap = 0;
    int curSwap = 0;
};

// Game time in milliseconds: every frame counts 50 ms, whatever the real frame rate.
class TimerEvent : public EventBase {
public:
    static constexpr int kFrameMillis = 50;

    void init(int n) {
        maxTime = n;
        curTime = 0;
        stop = false;
    }
    void updata() override;
    // The time is used up.
    bool acceptEvent() override { return curTime >= maxTime; }
    void addTime(int n) { maxTime += n; }
    // Uses up time, never beyond the limit.
    void decTime(int n);
    void setStop(bool s) { stop = s; }
    bool isStop() const { return stop; }
    int getCurTime() const { return curTime; }
    int getMaxTime() const { return maxTime; }
    int getType() override { return EVENT_TIMER; }

private:
    int maxTime = 0;
    int curTime = 0;
    bool stop = false;
};
