// The plain piece: its actions, its first fall, its hit and its reaction to a neighbour's
// death.
#include "pieces/objects/JarObj.h"

#include "board/INIT_OBJ_DATA.h"
#include "pieces/actions/ComboAction.h"
#include "pieces/actions/ComboSwapAction.h"
#include "pieces/actions/DeadActions.h"
#include "pieces/actions/DropAction.h"
#include "pieces/actions/FlyAction.h"
#include "pieces/actions/LevelUpAction.h"
#include "pieces/actions/RollAction.h"
#include "pieces/actions/StandActions.h"
#include "pieces/actions/SwapAction.h"

JarObj::JarObj() {
    // It acts on a neighbour's death alone, and only while it holds ice.
    setHearingOf(0, true);
}

void JarObj::init(INIT_OBJ_DATA& data) {
    placeAt(data, data.color);
    setSprite(kFirstSprite + color - 1);
    addAction(new FlashAction(this));
    addAction(new StandAction(this));
    addAction(new BounceAction(this));
    addAction(new DeadAction(this));
    addAction(new SwapAction(this));
    addAction(new RollAction(this));
    addAction(new DropAction(this));
    addAction(new LevelUpAction(this));
    addAction(new FlyAction(this));
    addAction(new ComboAction(this));
    addAction(new ComboSwapAction(this));
    // A new piece falls if it can; otherwise it lands where it is at once.
    ACTION_DATA fall;
    fall.dropMode = DROP_STRAIGHT;
    changeAction(&dropMsg, fall);
}

int JarObj::getHurt(int score, int lineType) {
    hurtThroughBuffs(score, lineType);
    return 1;
}

int JarObj::getSensor(SensorBase& sensor) {
    thawOnNeighbourDeath(sensor);
    return 0;
}
