// The two pieces of a combination sliding into each other's cells.
#include "pieces/actions/ComboSwapAction.h"

#include "pieces/actions/ActionEffects.h"
#include "pieces/actions/SwapAction.h"
#include "pieces/objects/GameObjBase.h"
#include "rules/SensorBase.h"
#include "rules/SensorControl.h"

namespace {

constexpr int kSwapParticle = 2003;

}  // namespace

void ComboSwapAction::starting(const std::string& motion, const ACTION_DATA& data) {
    dir = data.dir;
    targetX = data.targetX;
    targetY = data.targetY;
    partnerId = data.partnerId;
    initiator = data.initiator;
    owner->setRow(data.targetRow);
    owner->setCol(data.targetCol);
    setSpriteMotion(motion);
    ActionEffects::particle(kSwapParticle, owner->getX(), owner->getY(), 0, owner->getMap());
    ResetComboSensor reset;
    SensorControl::activeSencor(reset);
}

void ComboSwapAction::updata() {
    owner->isCanMove(dir);
    if (SwapAction::isArrived(owner, dir, targetX, targetY))
        over();
    updataSprite();
}

void ComboSwapAction::overing() {
    // The 19-unit steps overshoot the cell; the combination and the partner's blast are
    // placed at the cell itself.
    owner->setX(targetX);
    owner->setY(targetY);
    if (owner == initiator) {
        SwapSensor swap;
        SensorControl::activeSencor(swap);
        ACTION_DATA combo;
        combo.partnerId = partnerId;
        owner->changeAction(&owner->comboMsg, combo);
    } else {
        owner->changeAction(&owner->deadMsg);
    }
}
