// The bullet base: default speed, effect sprites and the look-ups of its pieces.
#include "pieces/bullets/BulletBase.h"

#include "board/ObjControl.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"

BulletBase::BulletBase() {
    speed = 20.0f;
    // Bullets and blasts hear no sensor.
    setHearing(0);
}

void BulletBase::setSprite(int spriteId) {
    resetSprite(new FSprite(SpriteList::checkEffectSprite(spriteId)));
}

GameObjBase* BulletBase::getBody() const {
    return ObjControl::getGameObj(bodyId);
}

GameObjBase* BulletBase::getTarget() const {
    return ObjControl::getGameObj(target);
}
