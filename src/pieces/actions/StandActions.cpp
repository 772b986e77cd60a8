// Standing with its fall checks, the touch flash, the bounce and the birth.
#include "pieces/actions/StandActions.h"

#include "board/BoardChanges.h"
#include "board/DropSearch.h"
#include "board/MapLayer.h"
#include "board/RollSearch.h"
#include "engine/Contract.h"
#include "pieces/objects/GameObjBase.h"
#include "sprite/FSprite.h"

void StandAction::starting(const std::string& motion, const ACTION_DATA&) {
    FSprite* s = sprite();
    // An unchanged motion keeps playing without restarting.
    if (s != nullptr && s->getMotion() != motion)
        s->setMotion(motion);
    owner->setTargetX(owner->getX());
    owner->setTargetY(owner->getY());
}

void StandAction::updata() {
    if (isMotionOver())
        restart();
    updataSprite();
    checkFall();
}

void StandAction::restart() {
    // A standing piece whose motion has played ends its stand and asks for a new one every
    // frame. When that request can only start this same action again, it is started here with
    // what the request would hand it, without the round through the pool.
    const ActionMessage& next = owner->standMsg;
    if (getType() != next.getActionID() || !owner->isSoleChoice(this, next.getActionID()) ||
        !isEnableActive()) {
        over();
        return;
    }
    stop = true;
    start(next.getSpriteMotion(), kNoActionData);
    owner->overAction(this);
}

int StandAction::findFall() const {
    MapLayer* map = owner->getMap();
    if (map == nullptr)
        return 0;
    int cx = 0;
    int cy = 0;
    map->cellCentre(owner->getRow(), owner->getCol(), cx, cy);
    const int w = owner->getWidth();
    const int h = owner->getHeight();
    if (DropSearch::isCanDrop(owner))
        return DROP_STRAIGHT;
    if (LeftRollSearch::isCanDrop(cx - w, cy - h, owner))
        return DROP_LEFT;
    if (RightRollSearch::isCanDrop(cx + w, cy - h, owner))
        return DROP_RIGHT;
    return 0;
}

void StandAction::checkFall() {
    // The checks only read the board: while nothing they can see has changed since they last
    // found no fall, they would find none again.
    const uint64_t seen = BoardChanges::now();
    if (noFallSeen == seen) {
        ORCHARD_ASSERT(findFall() == 0, "an unchanged board gives the same fall checks");
        return;
    }
    const int mode = findFall();
    if (mode == 0) {
        noFallSeen = seen;
        return;
    }
    // The request goes to the owner's pool; a request that the current action (maybe no longer
    // this one) refuses changes nothing.
    ACTION_DATA fall;
    fall.dropMode = mode;
    owner->changeAction(&owner->dropMsg, fall);
}

void StandAction::overing() {
    owner->changeAction(&owner->standMsg);
}

void BounceAction::updata() {
    updataSprite();
    if (isMotionOver())
        over();
}

void BirthAction::starting(const std::string& motion, const ACTION_DATA&) {
    setSpriteMotion(motion);
}

void BirthAction::updata() {
    if (isMotionOver()) {
        over();
    }
    updataSprite();
}

void BirthAction::overing() {
    owner->changeAction(&owner->standMsg);
}
