// A stage rule: a counter that listens to the sensors (scores, moves, time, missions,
// combos) and that the game screen reads. Events are owned by EventControl and live for one
// stage.
#pragma once

#include "rules/SensorListener.h"

enum EventType {
    EVENT_TIMER = 1,
    EVENT_EXP = 2,
    EVENT_MISSION_RED = 3,
    EVENT_MISSION_GREEN = 4,
    EVENT_MISSION_BLUE = 5,
    EVENT_MISSION_YELLOW = 6,
    EVENT_MISSION_PURPLE = 7,
    EVENT_MISSION_TIMBER = 8,
    EVENT_MISSION_CHERRY = 9,
    EVENT_MISSION_GRASS = 10,
    EVENT_ONE_JAR_SCORE = 11,
    EVENT_COMBO = 12,
    EVENT_SCORE = 20,
    EVENT_GOLD = 21,
    EVENT_SWAP = 22,
    EVENT_THREE_STAR = 23,
    EVENT_MISSION_SCORE = 24,
    EVENT_ICE = 25,
    EVENT_REWARD_GOLD = 26,
    EVENT_COLOR = 27,
};

class EventBase : public SensorListener {
public:
    int getSensor(SensorBase&) override { return 0; }
    ~EventBase() override = default;
    virtual void draw() {}
    virtual void updata() {}
    // Whether the event's goal is reached (or its limit used up).
    virtual bool acceptEvent() { return false; }
    virtual int getType() = 0;

    // The event's place on the head-up display (screen units), set while the display is
    // drawn; missions send their flying icons there.
    int x = 0;
    int y = 0;

    // Set by EventControl when it takes the event out of its list; such an event hears no
    // further sensor of a dispatch still running.
    bool isRemoved() const { return removed; }
    void setRemoved(bool r) { removed = r; }

private:
    bool removed = false;
};
