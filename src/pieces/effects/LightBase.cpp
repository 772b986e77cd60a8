// Effect sprites for the board effects.
#include "pieces/effects/LightBase.h"

#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"

LightBase::LightBase() {
    // Effects hear no sensor.
    setHearing(0);
}

void LightBase::setSprite(int spriteId) {
    resetSprite(new FSprite(SpriteList::checkEffectSprite(spriteId)));
}
