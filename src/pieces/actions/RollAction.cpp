// The failed swap: there and back.
#include "pieces/actions/RollAction.h"

#include "pieces/actions/ActionEffects.h"
#include "pieces/actions/CrashRule.h"
#include "pieces/actions/SwapAction.h"
#include "pieces/objects/GameObjBase.h"

namespace {

// Plays a refused swap as two legs, tracked by phase: out to the target, then back to the position
// saved at the start. The warning sounds at the turn, and the return leg begins on the next
// update. Once home, the piece stands and its cell is searched for a match.
constexpr int kSwapParticle = 2003;

// Flips the lowest bit, which relies on opposite directions being numbered in pairs: 2 becomes 3
// and 3 becomes 2.
int opposite(int dir) {
    return dir ^ 1;
}

}  // namespace

void RollAction::starting(const std::string& motion, const ACTION_DATA& data) {
    dir = data.dir;
    targetX = data.targetX;
    targetY = data.targetY;
    homeX = owner->getX();
    homeY = owner->getY();
    phase = 0;
    setSpriteMotion(motion);
    ActionEffects::particle(kSwapParticle, owner->getX(), owner->getY(), 0, owner->getMap());
}

void RollAction::updata() {
    if (phase == 0) {
        owner->isCanMove(dir);
        if (SwapAction::isArrived(owner, dir, targetX, targetY)) {
            phase = 1;
            ActionEffects::sound("warning.mp3");
        }
    } else {
        owner->isCanMove(opposite(dir));
        if (SwapAction::isArrived(owner, opposite(dir), homeX, homeY))
            over();
    }
    updataSprite();
}

void RollAction::overing() {
    owner->setX(homeX);
    owner->setY(homeY);
    // Must come before the check below: the owner is part of its own match and has to be standing
    // to pass.
    owner->changeAction(&owner->standMsg);
    const std::vector<GameObjBase*> match = CrashRule::searchAt(owner);
    if (match.empty())
        return;
    // All pieces are checked before any is removed, so a match goes whole or not at all.
    for (GameObjBase* piece : match) {
        if (piece->getActionType() != ACTION_STAND)
            return;
    }
    for (GameObjBase* piece : match) {
        piece->changeAction(&piece->deadMsg);
    }
}
