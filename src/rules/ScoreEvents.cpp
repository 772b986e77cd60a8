// Score total with its rising numbers, and the star count.
#include "rules/ScoreEvents.h"

#include "pieces/effects/Text.h"
#include "pieces/objects/ObjBase.h"
#include "rules/SensorBase.h"
#include "sprite/SpriteList.h"

// Listens for score sensors and keeps two separate totals, one for the score and one for the
// stars, both growing by score plus bonus. Each must hear the same sensors for the two to agree.
int ScoreEvent::getSensor(SensorBase& sensor) {
    if (sensor.getType() != SENSOR_SCORE)
        return 0;
    auto& points = static_cast<ScoreSensor&>(sensor);
    // Points without an object are still added below, but show no number.
    if (ObjBase* obj = points.obj) {
        if (points.score > 0) {
            Text::show(points.score, obj->getX(), obj->getY(), SpriteList::numList_score,
                       obj->getMap());
        }
        if (points.bonus > 0) {
            Text::show(points.bonus, obj->getX() + kBonusOffset, obj->getY() + kBonusOffset,
                       SpriteList::numList_score2, obj->getMap());
        }
    }
    score += points.score + points.bonus;
    return 0;
}

int ThreeStarEvent::starScore(int threshold, int stars) {
    if (stars >= 3)
        return threshold;
    // With a threshold of 1001, two stars need 550 (from 550.55) and one star needs 250 (from
    // 250.25).
    return static_cast<int>(threshold * (stars == 2 ? 0.55 : 0.25));
}

int ThreeStarEvent::getStar() const {
    // The highest level is tried first, so 600 points against 1001 give two stars, not one.
    for (int stars = 3; stars >= 1; --stars) {
        if (total >= starScore(threshold, stars))
            return stars;
    }
    return 0;
}

int ThreeStarEvent::getSensor(SensorBase& sensor) {
    if (sensor.getType() == SENSOR_SCORE) {
        auto& points = static_cast<ScoreSensor&>(sensor);
        total += points.score + points.bonus;
    }
    return 0;
}
