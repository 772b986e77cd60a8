// The special pieces' shared set-up, hit and reaction to a neighbour's death.
#include "pieces/objects/SpecialPieces.h"

#include "board/INIT_OBJ_DATA.h"
#include "pieces/actions/ComboAction.h"
#include "pieces/actions/ComboSwapAction.h"
#include "pieces/actions/DeadActions.h"
#include "pieces/actions/DropAction.h"
#include "pieces/actions/FlyAction.h"
#include "pieces/actions/RollAction.h"
#include "pieces/actions/StandActions.h"
#include "pieces/actions/SwapAction.h"

SpecialPiece::SpecialPiece() {
    // It acts on a neighbour's death alone, and only while it holds ice.
    setHearingOf(0, true);
}

void SpecialPiece::init(INIT_OBJ_DATA& data) {
    placeAt(data, colorFrom(data.color));
    setSprite(spriteFor(color));
    addAction(new BirthAction(this));
    addAction(new FlashAction(this));
    addAction(new StandAction(this));
    addAction(new BounceAction(this));
    addAction(new DeadActionBomb(this));
    addAction(new SwapAction(this));
    addAction(new RollAction(this));
    addAction(new DropAction(this));
    addAction(new ComboAction(this));
    addAction(new ComboSwapAction(this));
    addAction(new FlyAction(this));
    changeAction(&birthMsg);
}

int SpecialPiece::getHurt(int score, int lineType) {
    hurtThroughBuffs(score, lineType);
    return 1;
}

int SpecialPiece::getSensor(SensorBase& sensor) {
    thawOnNeighbourDeath(sensor);
    return 0;
}
