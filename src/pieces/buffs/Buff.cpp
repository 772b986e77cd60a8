// The buff base: its sprite, drawn over the body.
#include "pieces/buffs/Buff.h"

#include "pieces/objects/GameObjBase.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"

Buff::Buff(GameObjBase* body, int id) : body(body), id(id) {}

Buff::~Buff() = default;

void Buff::drawSprite() {
    // A buff that never calls setSprite(), such as the delayed detonation, has nothing to draw.
    if (!sprite)
        return;
    sprite->setX(body->getX() + body->getMapX());
    sprite->setY(body->getY() + body->getMapY());
    sprite->setScaled(body->isMirror() ? -1.0f : 1.0f, 1.0f);
    sprite->draw();
}

void Buff::updataSprite() {
    if (sprite)
        sprite->nextFrame();
}

void Buff::setSprite(int spriteId) {
    // The previous sprite is destroyed here, so a pointer obtained earlier from getSprite() must
    // not be kept across this call.
    sprite = std::make_unique<FSprite>(SpriteList::checkObjSprite(spriteId));
    sprite->setMotion("stand");
}
