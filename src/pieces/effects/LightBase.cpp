// Effect sprites for the board effects.
#include "pieces/effects/LightBase.h"

#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"

void LightBase::setSprite(int spriteId) {
    resetSprite(new FSprite(SpriteList::checkEffectSprite(spriteId)));
}
