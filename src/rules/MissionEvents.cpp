// Mission counting and the flying icons they send to the head-up display.
#include "rules/MissionEvents.h"

#include <algorithm>

#include "board/ObjControl.h"
#include "pieces/bullets/MissBullet.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "rules/EventControl.h"
#include "rules/SensorBase.h"

// Counts progress towards a target and decides whether all missions are complete. Colour and
// object missions share one path: a dead sensor arrives, the subclass's counts() accepts or
// rejects its object, the count rises by one and an icon is sent. The score mission replaces that
// path with its own, adding points from score sensors. init must set the target first, because a
// target of 0 is already met and ignores every sensor.
void MissionEvent::init(int target) {
    maxScore = target;
    curScore = 0;
}

void MissionEvent::incScore(int n) {
    curScore = std::min(curScore + n, maxScore);
}

void MissionEvent::decScore(int n) {
    curScore = std::max(curScore - n, 0);
}

int MissionEvent::getSensor(SensorBase& sensor) {
    // The test for a finished mission comes first, so once the target is reached neither the count
    // changes nor another icon flies.
    if (curScore >= maxScore || sensor.getType() != SENSOR_DEAD)
        return 0;
    ObjBase* obj = static_cast<DeadSensor&>(sensor).obj;
    if (obj == nullptr || !counts(obj))
        return 0;
    incScore(1);
    sendIcon(obj);
    return 0;
}

void MissionEvent::sendIcon(ObjBase* obj) {
    INIT_BULLET_DATA data;
    data.x = obj->getX();
    data.y = obj->getY();
    // The display gives screen units; the icon flies in board units.
    data.targetX = x - obj->getMapX() + kIconOffset;
    // Subtracting the map's offset turns a display position into a board position: with y 700, a
    // map offset of 100 and the icon offset 30, the target is 630.
    data.targetY = y - obj->getMapY() + kIconOffset;
    data.spriteId = getIconSprite();
    data.map = obj->getMap();
    ObjControl::buildMissBullet()->init(data);
}

// The type is checked before the cast, because a dead sensor may also name an object that is not a
// piece and has no colour.
bool MissionColorEvent::counts(ObjBase* obj) {
    switch (obj->getType()) {
        case OBJ_JAR:
        case OBJ_BOMB:
        case OBJ_ROW_BOMB:
        case OBJ_COL_BOMB:
            // Only pieces carry a colour; the kinds above are all pieces.
            return static_cast<GameObjBase*>(obj)->getColor() == color;
        default:
            return false;
    }
}

bool MissionObjEvent::counts(ObjBase* obj) {
    return obj->getType() == objType;
}

MissionTimberEvent::MissionTimberEvent()
    : MissionObjEvent(EVENT_MISSION_TIMBER, OBJ_TIMBER1, 2002) {}

MissionCherryEvent::MissionCherryEvent()
    : MissionObjEvent(EVENT_MISSION_CHERRY, OBJ_CHERRY, 2005) {}

MissionGrassEvent::MissionGrassEvent() : MissionObjEvent(EVENT_MISSION_GRASS, OBJ_GRASS, 2001) {}

int MissionScoreEvent::getSensor(SensorBase& sensor) {
    if (curScore >= maxScore || sensor.getType() != SENSOR_SCORE)
        return 0;
    auto& points = static_cast<ScoreSensor&>(sensor);
    // Both amounts go in as one step: at 950 of 1000, a score of 60 with a bonus of 20 stops at
    // 1000.
    incScore(points.score + points.bonus);
    // Points raised without an object still count, but there is no place on the board for an icon
    // to start from.
    if (points.obj != nullptr)
        sendIcon(points.obj);
    return 0;
}

bool Missions::isMission(int type) {
    return (type >= EVENT_MISSION_RED && type <= EVENT_MISSION_GRASS) ||
           type == EVENT_MISSION_SCORE;
}

bool Missions::isAllAccepted() {
    for (EventBase* event : EventControl::getEventList()) {
        // Only missions are asked, since acceptEvent means something else elsewhere: for the timer
        // it says that the time has run out.
        if (isMission(event->getType()) && !event->acceptEvent())
            return false;
    }
    return true;
}
