// The homing bullet: its arc, its trail and the level-up it brings.
#include "pieces/bullets/Bullet.h"

#include <algorithm>
#include <cstdlib>

#include "board/ObjControl.h"
#include "frame/Util.h"
#include "pieces/actions/ActionData.h"
#include "pieces/effects/Particle.h"
#include "pieces/objects/GameObjBase.h"

// Flies a bullet to a piece and, on arrival, asks that piece to level up. fire fills a record, has
// the registry build the bullet and passes the record to init, which takes a reference to the
// target and starts the trail. Each updata looks the target up again, then either turns and steps
// toward it or, once it is near or gone, ends the flight through flyOver.
Bullet* Bullet::fire(int x, int y, int targetId, MapLayer* map) {
    INIT_BULLET_DATA data;
    data.x = x;
    data.y = y;
    data.targetId = targetId;
    data.map = map;
    Bullet* bullet = ObjControl::buildBullet();
    bullet->init(data);
    return bullet;
}

void Bullet::init(INIT_BULLET_DATA& data) {
    x = data.x;
    y = data.y;
    map = data.map;
    target = ObjControl::refOf(data.targetId);
    bodyAngle = static_cast<float>(Util::getRandom(360));
    turn = kFirstTurn;
    speed = kFirstSpeed;
    // The trail finds the bullet by its id, so the bullet has to be in the registry before init
    // runs.
    ObjParticle::follow(kTrailParticle, x, y, 0, id, map);
}

void Bullet::updata(int) {
    GameObjBase* target = getTarget();
    if (target != nullptr) {
        const long dx = target->getX() - x;
        const long dy = target->getY() - y;
        // Squares are compared, so no root is needed: 41 * 41 is 1681, so offsets of 40 and 9
        // (1681) fly on, while 40 and 8 (1664) count as arrived.
        if (dx * dx + dy * dy >= static_cast<long>(kArrival) * kArrival) {
            const float desired = Util::getAngle(static_cast<float>(x), static_cast<float>(y),
                                                 static_cast<float>(target->getX()),
                                                 static_cast<float>(target->getY()));
            bodyAngle = updataRotateAngle(bodyAngle, desired, turn);
            // Only the move takes whole degrees; bodyAngle keeps its fraction for the next turn.
            isCanMoveAngle(static_cast<int>(bodyAngle));
            // The step stays 22 units; the speed is kept for what reads it.
            speed = std::min(speed + kSpeedGain, kMaxSpeed);
            turn += kTurnGain;
            return;
        }
    }
    flyOver(target);
}

void Bullet::flyOver(GameObjBase* target) {
    // The bullet ends whether or not a piece is left to receive the bomb.
    dead = true;
    if (target == nullptr)
        return;
    ACTION_DATA data;
    data.score = kLevelUpScore;
    switch (Util::getRandom(3)) {
        case 1:
            data.magicType = MAGIC_ROW_BOMB;
            break;
        case 2:
            data.magicType = MAGIC_BOMB;
            break;
        default:
            data.magicType = MAGIC_COL_BOMB;
            break;
    }
    // A piece without a level-up action ignores the request.
    target->changeAction(&target->levelUpMsg, data);
}

// Measures the turn both ways round and takes the smaller. From 10 toward 300 with a limit of 30,
// pos is 290 and neg is -70, so it turns clockwise to 10 + 360 - 30 = 340.
float Bullet::updataRotateAngle(float current, float desired, float maxTurn) {
    if (current > 360.0f)
        current -= 360.0f;
    if (desired > 360.0f)
        desired -= 360.0f;
    if (maxTurn > 360.0f)
        maxTurn -= 360.0f;
    if (maxTurn < 0.0f)
        maxTurn += 360.0f;
    if (desired < 0.0f)
        desired += 360.0f;
    if (maxTurn < 0.0f)
        maxTurn += 360.0f;

    // neg: the clockwise difference, pos: the counter-clockwise one.
    float neg = desired - current;
    float pos;
    if (neg > 0.0f) {
        pos = neg;
        neg -= 360.0f;
    } else {
        pos = neg + 360.0f;
    }
    // Magnitudes are cut to whole degrees, and a tie, such as 180 each way, goes clockwise.
    const int negMagnitude = std::abs(static_cast<int>(neg));
    const int posMagnitude = std::abs(static_cast<int>(pos));
    float answer;
    if (negMagnitude > posMagnitude) {
        answer = maxTurn > static_cast<float>(posMagnitude) ? desired : current + maxTurn;
    } else {
        answer = maxTurn > static_cast<float>(negMagnitude) ? desired : current + 360.0f - maxTurn;
    }
    if (answer > 360.0f)
        answer -= 360.0f;
    return answer;
}
