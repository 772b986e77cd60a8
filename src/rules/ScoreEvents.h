// The stage's score and its stars. ScoreEvent adds up every point earned and shows each
// amount as a rising number where it was earned; ThreeStarEvent turns the same total into
// the star count against the stage's threshold.
#pragma once

#include "rules/EventBase.h"

class ScoreEvent : public EventBase {
public:
    // Where the bonus number rises, from the place of the score.
    static constexpr int kBonusOffset = 20;

    void init() { score = 0; }
    int getScore() const { return score; }
    int getSensor(SensorBase& sensor) override;
    int getType() override { return EVENT_SCORE; }

private:
    int score = 0;
};

class ThreeStarEvent : public EventBase {
public:
    void init(int value) {
        threshold = value;
        total = 0;
    }
    // 3 at the threshold, 2 from 55 % of it, 1 from 25 % (each share truncated), else 0.
    int getStar() const;
    // The score that wins `stars` stars (1 to 3) under a three-star threshold.
    static int starScore(int threshold, int stars);
    int getTotal() const { return total; }
    int getThreshold() const { return threshold; }
    int getSensor(SensorBase& sensor) override;
    int getType() override { return EVENT_THREE_STAR; }

private:
    int threshold = 0;
    int total = 0;
};
