// The time bomb: its actions, its countdown and how it is drawn and removed.
#include "pieces/objects/TimeBomb.h"

#include <string>

#include "board/INIT_OBJ_DATA.h"
#include "board/ObjControl.h"
#include "frame/Util.h"
#include "pieces/actions/ComboSwapAction.h"
#include "pieces/actions/DeadActions.h"
#include "pieces/actions/DropAction.h"
#include "pieces/actions/FlyAction.h"
#include "pieces/actions/LevelUpAction.h"
#include "pieces/actions/RollAction.h"
#include "pieces/actions/StandActions.h"
#include "pieces/actions/SwapAction.h"
#include "pieces/buffs/Buff.h"
#include "rules/SensorBase.h"
#include "sprite/SpriteList.h"

// Keeps a countdown on a board piece and turns each hit into one of three results: ice removed,
// lock removed, or the dead action requested. init takes the colour and the countdown from its
// data, registers the actions and starts the piece falling. After that getSensor lowers the count
// on swap sensors, draw prints it over the piece, and isAnyRunOut scans the game list for a count
// below 1.
TimeBomb::TimeBomb() {
    // Every swap counts it down; a neighbour's death thaws its ice.
    setHearingOf(sensorBit(SENSOR_SWAP), true);
}

void TimeBomb::init(INIT_OBJ_DATA& data) {
    placeAt(data, data.color);
    countdown = data.param;
    setSprite(kSpriteBase + color);
    addAction(new FlashAction(this));
    addAction(new StandAction(this));
    addAction(new BounceAction(this));
    addAction(new DeadAction(this));
    addAction(new SwapAction(this));
    addAction(new RollAction(this));
    addAction(new DropAction(this));
    addAction(new LevelUpAction(this));
    addAction(new ComboSwapAction(this));
    addAction(new FlyAction(this));
    ACTION_DATA fall;
    fall.dropMode = DROP_STRAIGHT;
    changeAction(&dropMsg, fall);
}

// draw subtracts the result from y, so red, with 20, puts the number at y + getMapY() - 20. A
// colour without a case gives 0 and leaves the number at the piece's own height.
int TimeBomb::digitDrop(int c) {
    switch (c) {
        case COLOR_RED:
            return 20;
        case COLOR_GREEN:
        case COLOR_PURPLE:
            return 17;
        case COLOR_BLUE:
            return 21;
        case COLOR_YELLOW:
            return 19;
        case COLOR_SIXTH:
            return 16;
        default:
            return 0;
    }
}

void TimeBomb::draw() {
    drawAction();
    Util::drawNumber(SpriteList::numList_time, std::to_string(countdown), kDigitColor,
                     x + getMapX() + kDigitOffsetX, y + getMapY() - digitDrop(color), kDigitAlign,
                     kDigitSpacing);
    drawBuff();
}

// One hit takes off one protection at most: a bomb with both ice and lock loses the ice first, the
// lock on the second hit, and asks to die on the third. The answer is 1 in all three cases, so the
// caller cannot tell them apart by it.
int TimeBomb::getHurt(int, int lineType) {
    if (isHaveBuff(BUFF_ICE)) {
        removeBuff(BUFF_ICE);
    } else if (isHaveBuff(BUFF_LOCK)) {
        removeBuff(BUFF_LOCK);
    } else {
        ACTION_DATA data;
        data.bonus = kBonus;
        data.magicType = lineType;
        changeAction(&deadMsg, data);
    }
    return 1;
}

int TimeBomb::getSensor(SensorBase& sensor) {
    if (sensor.getType() == SENSOR_SWAP) {
        // Swaps stop lowering the count at 0: a bomb at 1 goes to 0, which isAnyRunOut already
        // reports, and further swaps leave it there.
        if (countdown > 0)
            --countdown;
    } else {
        thawOnNeighbourDeath(sensor);
    }
    return 0;
}

bool TimeBomb::isAnyRunOut() {
    for (GameObjBase* piece : ObjControl::getGameList()) {
        // The type test has to come first, since it is what makes the cast to TimeBomb valid. A
        // bomb that is already dead is passed over even when its count is 0.
        if (piece->getType() == OBJ_TIME_BOMB && !piece->isDead() &&
            static_cast<TimeBomb*>(piece)->getTime() < 1) {
            return true;
        }
    }
    return false;
}
