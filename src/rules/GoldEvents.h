// Small stage values the win panel reads: gold earned during the stage (GoldEvent), the
// stage's reward gold set by the loader (RewardGoldEvent) and the stage's experience value
// (ExpEvent).
#pragma once

#include "rules/EventBase.h"

class GoldEvent : public EventBase {
public:
    void init() { gold = 0; }
    void incGold(int n) { gold += n; }
    void decGold(int n) { gold -= n; }
    int getGold() const { return gold; }
    int getSensor(SensorBase& sensor) override;
    int getType() override { return EVENT_GOLD; }

private:
    int gold = 0;
};

// Hears no sensor; the stage loader sets it instead of calling init.
class RewardGoldEvent : public EventBase {
public:
    void init() { gold = 0; }
    void setGold(int value) { gold = value; }
    int getGold() const { return gold; }
    int getType() override { return EVENT_REWARD_GOLD; }

private:
    int gold = 0;
};

class ExpEvent : public EventBase {
public:
    void init(int n) { maxExp = n; }
    int getMaxExp() const { return maxExp; }
    int getType() override { return EVENT_EXP; }

private:
    int maxExp = 0;
};
