// The cherry: its actions, its first fall and its immunity to hits.
#include "pieces/objects/CherryObj.h"

#include "board/INIT_OBJ_DATA.h"
#include "pieces/actions/DeadActions.h"
#include "pieces/actions/DropAction.h"
#include "pieces/actions/RollAction.h"
#include "pieces/actions/StandActions.h"
#include "pieces/actions/SwapAction.h"
#include "pieces/buffs/Buff.h"

CherryObj::CherryObj() {
    // It acts on a neighbour's death alone, and only while it holds ice.
    setHearingOf(0, true);
}

void CherryObj::init(INIT_OBJ_DATA& data) {
    placeAt(data, COLOR_NONE);
    setSprite(kSprite);
    addAction(new StandAction(this));
    addAction(new BounceAction(this));
    addAction(new DeadAction_Cherry(this));
    addAction(new SwapAction(this));
    addAction(new RollAction(this));
    addAction(new DropAction(this));
    addAction(new FlashAction(this));
    ACTION_DATA fall;
    fall.dropMode = DROP_STRAIGHT;
    changeAction(&dropMsg, fall);
}

int CherryObj::getHurt(int, int) {
    if (isHaveBuff(BUFF_ICE)) {
        removeBuff(BUFF_ICE);
    } else if (isHaveBuff(BUFF_LOCK)) {
        removeBuff(BUFF_LOCK);
    }
    return 1;
}

int CherryObj::getSensor(SensorBase& sensor) {
    thawOnNeighbourDeath(sensor);
    return 0;
}
