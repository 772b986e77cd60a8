// The black sprite: its actions, its first fall and its death next to a removal.
#include "pieces/objects/BlackSprite.h"

#include "board/INIT_OBJ_DATA.h"
#include "pieces/actions/DeadActions.h"
#include "pieces/actions/DropAction.h"
#include "pieces/actions/FlyAction.h"
#include "pieces/actions/RollAction.h"
#include "pieces/actions/StandActions.h"
#include "pieces/actions/SwapAction.h"
#include "pieces/buffs/Buff.h"
#include "rules/SensorBase.h"

// Sets up the black sprite's actions, starts its first fall and turns hits into damage. A
// neighbour's death heard through the sensor takes the same path as a direct hit, so ice, then
// lock, is spent before the piece is asked to die.
BlackSprite::BlackSprite() {
    // A neighbour's death hurts it.
    setHearingOf(sensorBit(SENSOR_DEAD), false);
}

void BlackSprite::init(INIT_OBJ_DATA& data) {
    placeAt(data, COLOR_NONE);
    setSprite(kSprite);
    addAction(new FlashAction(this));
    addAction(new StandAction(this));
    addAction(new BounceAction(this));
    addAction(new DeadAction(this));
    addAction(new SwapAction(this));
    addAction(new RollAction(this));
    addAction(new DropAction(this));
    addAction(new FlyAction(this));
    ACTION_DATA fall;
    fall.dropMode = DROP_STRAIGHT;
    changeAction(&dropMsg, fall);
}

int BlackSprite::getHurt(int, int) {
    // Each hit is spent on one layer: with both ice and lock, it goes to the ice and the lock
    // stays.
    if (isHaveBuff(BUFF_ICE)) {
        removeBuff(BUFF_ICE);
        return 1;
    }
    if (isHaveBuff(BUFF_LOCK)) {
        removeBuff(BUFF_LOCK);
        return 1;
    }
    changeAction(&deadMsg);
    return 0;
}

int BlackSprite::getSensor(SensorBase& sensor) {
    // The type is tested before the cast, and the body test limits this to colour pieces in the
    // four adjoining cells.
    if (sensor.getType() == SENSOR_DEAD && checkBodyX(static_cast<DeadSensor&>(sensor).obj)) {
        getHurt(0, 0);
    }
    return 0;
}
