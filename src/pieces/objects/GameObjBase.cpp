// Piece basics: trackers and message table, update and draw, the touch action, hits through
// buffs, and the rest and neighbour tests the searches use.
#include "pieces/objects/GameObjBase.h"

#include "board/INIT_OBJ_DATA.h"
#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "pieces/buffs/Buff.h"
#include "pieces/objects/ObjType.h"
#include "rules/SensorBase.h"

GameObjBase::GameObjBase() = default;

GameObjBase::~GameObjBase() = default;

void GameObjBase::draw() {
    drawAction();
    drawBuff();
}

void GameObjBase::updata(int) {
    updataAction();
    // A piece that finished during its action (removed, or replaced by a special piece) does
    // nothing more: its buffs would otherwise restart an action on a piece already gone.
    if (!dead) {
        updataBuff();
    }
}

void GameObjBase::init(INIT_OBJ_DATA&) {}

void GameObjBase::placeAt(const INIT_OBJ_DATA& data, int colour) {
    x = data.x;
    y = data.y;
    row = data.row;
    col = data.col;
    color = colour;
    map = data.map;
    placeChanged();
}

int GameObjBase::getHurt(int, int) {
    return 1;
}

bool GameObjBase::isCanDrop() {
    return !isHaveBuff(BUFF_LOCK) && !isHaveBuff(BUFF_ICE);
}

void GameObjBase::touchDown(int, int) {
    changeAction(&touchMsg);
    swipeX.clear();
    swipeY.clear();
}

void GameObjBase::touchUp(int, int) {}

bool GameObjBase::isCanTouch() const {
    const int type = getActionType();
    return type == ACTION_STAND || type == ACTION_TOUCH || type == ACTION_BOUNCE;
}

bool GameObjBase::isCanSwap() {
    if (isHaveBuff(BUFF_ICE) || isHaveBuff(BUFF_LOCK))
        return false;
    return isMovablePieceType(getType()) && isCanTouch();
}

bool GameObjBase::checkTwoObj(GameObjBase* a, GameObjBase* b) {
    return a != nullptr && b != nullptr && a->isCanSwap() && b->isCanSwap();
}

bool GameObjBase::checkBodyX(ObjBase* other) {
    if (other == nullptr)
        return false;
    if (!isColourPieceType(other->getType()))
        return false;
    return ObjControl::getGameObj(row + 1, col) == other ||
           ObjControl::getGameObj(row - 1, col) == other ||
           ObjControl::getGameObj(row, col - 1) == other ||
           ObjControl::getGameObj(row, col + 1) == other;
}

bool GameObjBase::isStop() {
    if (!isCanDrop())
        return true;
    if (map != nullptr && map->standable(row - 1, col)) {
        GameObjBase* below = ObjControl::getGameObj(row - 1, col);
        if (below == nullptr || !below->isStop())
            return false;
    }
    return getActionType() == ACTION_STAND;
}

void GameObjBase::hurtThroughBuffs(int score, int lineType) {
    if (isHaveBuff(BUFF_ICE)) {
        removeBuff(BUFF_ICE);
        return;
    }
    if (isHaveBuff(BUFF_LOCK)) {
        removeBuff(BUFF_LOCK);
        return;
    }
    ACTION_DATA data;
    data.score = score;
    data.magicType = lineType;
    changeAction(&deadMsg, data);
}

void GameObjBase::setHearingOf(uint32_t always, bool thaws) {
    hearsAlways = always;
    thawsIce = thaws;
    buffsChanged();
}

void GameObjBase::buffsChanged() {
    // "Holds ice" is the list's view, an ice buff still playing its end included: the same
    // test thawOnNeighbourDeath makes.
    const bool deaths = thawsIce && isHaveBuff(BUFF_ICE);
    setHearing(hearsAlways | (deaths ? sensorBit(SENSOR_DEAD) : 0u));
}

void GameObjBase::thawOnNeighbourDeath(SensorBase& sensor) {
    if (sensor.getType() != SENSOR_DEAD)
        return;
    auto& dead = static_cast<DeadSensor&>(sensor);
    // Every piece hears every death, and most have no ice: that answer is the cheaper one.
    if (isHaveBuff(BUFF_ICE) && checkBodyX(dead.obj)) {
        removeBuff(BUFF_ICE);
    }
}
