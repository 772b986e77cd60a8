// The player's swap.
#include "pieces/actions/SwapAction.h"

#include "board/ObjControl.h"
#include "pieces/actions/ActionEffects.h"
#include "pieces/actions/CrashRule.h"
#include "pieces/objects/GameObjBase.h"
#include "rules/SensorBase.h"
#include "rules/SensorControl.h"

namespace {

constexpr int kSwapParticle = 2003;

// The pieces of a list that are still registered: a piece of a match may have been removed
// (by a blast elsewhere) while the swap was under way.
std::vector<GameObjBase*> stillThere(const std::vector<int>& ids) {
    std::vector<GameObjBase*> pieces;
    for (int id : ids) {
        // Looking each id up again drops a piece that has left the registry, where a pointer kept
        // since the start could dangle.
        if (GameObjBase* piece = ObjControl::getGameObj(id))
            pieces.push_back(piece);
    }
    return pieces;
}

std::vector<int> idsOf(const std::vector<GameObjBase*>& pieces) {
    std::vector<int> ids;
    for (GameObjBase* piece : pieces) {
        if (piece != nullptr)
            ids.push_back(piece->getID());
    }
    return ids;
}

}  // namespace

// Passing the target counts as arrival because a step need not land on it: from 0 toward 100 in
// steps of 19, x goes 95, then 114. An unknown direction arrives at once, so the swap cannot run
// forever.
bool SwapAction::isArrived(GameObjBase* owner, int dir, int tx, int ty) {
    switch (dir) {
        case DIR_UP:
            return owner->getY() >= ty;
        case DIR_DOWN:
            return owner->getY() <= ty;
        case DIR_LEFT:
            return owner->getX() <= tx;
        case DIR_RIGHT:
            return owner->getX() >= tx;
        default:
            return true;
    }
}

void SwapAction::starting(const std::string& motion, const ACTION_DATA& data) {
    dir = data.dir;
    targetX = data.targetX;
    targetY = data.targetY;
    ownIds = idsOf(data.ownList);
    otherIds = idsOf(data.otherList);
    // Only compared with owner when the swap ends, never dereferenced there, so a pointer is
    // enough.
    initiator = data.initiator;
    owner->setRow(data.targetRow);
    owner->setCol(data.targetCol);
    setSpriteMotion(motion);
    ActionEffects::particle(kSwapParticle, owner->getX(), owner->getY(), 0, owner->getMap());
    ResetComboSensor reset;
    SensorControl::activeSencor(reset);
}

void SwapAction::updata() {
    owner->isCanMove(dir);
    if (isArrived(owner, dir, targetX, targetY))
        over();
    updataSprite();
}

void SwapAction::overing() {
    // Puts the piece exactly on its target, undoing any overshoot such as 114 for 100.
    owner->setX(targetX);
    owner->setY(targetY);
    owner->changeAction(&owner->standMsg);
    const std::vector<GameObjBase*> ownList = stillThere(ownIds);
    // Both swapped pieces get here, so this test makes the sensors fire for one of them only.
    if (owner == initiator) {
        SwapSensor swap;
        SensorControl::activeSencor(swap);
        SwapHaveIceSensor ice(ownList, stillThere(otherIds));
        SensorControl::activeSencor(ice);
    }
    // Counts the ids noted at the start, not the survivors: a match of three that lost a piece
    // still crashes, with two in ownList.
    if (ownIds.size() >= 3) {
        CrashRule::doCrash(owner, ownList, dir);
        ActionEffects::sound("crash.mp3");
    }
}
