// The blast: an effect sprite whose collision shapes hurt the pieces they touch.
#include "pieces/bullets/Blow.h"

#include "board/ObjControl.h"
#include "pieces/actions/ActionData.h"
#include "pieces/objects/GameObjBase.h"
#include "sprite/FSprite.h"

Blow* Blow::fire(int spriteId, int x, int y, MapLayer* map) {
    INIT_BULLET_DATA data;
    data.x = x;
    data.y = y;
    data.spriteId = spriteId;
    data.map = map;
    Blow* blow = ObjControl::buildBlow();
    blow->init(data);
    return blow;
}

void Blow::init(INIT_BULLET_DATA& data) {
    x = data.x;
    y = data.y;
    z = kDepth;
    map = data.map;
    setSprite(data.spriteId);
    sprite->setMotion("s1");
}

void Blow::updata(int) {
    if (!sprite) {
        dead = true;
        return;
    }
    // A blast made during this update has not been drawn yet: its first frame must still
    // hurt what it reaches.
    if (!drawn)
        return;
    sprite->nextFrame();
    if (sprite->isOver())
        dead = true;
}

void Blow::draw() {
    if (!sprite)
        return;
    sprite->setX(x + getMapX());
    sprite->setY(y + getMapY());
    sprite->setFlip(mirror ? 1 : 0);
    sprite->draw();
    drawn = true;
    updataCollide();
}

void Blow::updataCollide() {
    for (GameObjBase* piece : ObjControl::getGameList()) {
        if (piece->isDead() || piece->getActionType() == ACTION_DEAD)
            continue;
        FSprite* target = piece->getSprite();
        if (target == nullptr)
            continue;
        // Pieces drawn after the blast (or not drawn yet) would be tested where they were last
        // drawn: place their sprite where they stand now.
        target->setX(piece->getX() + piece->getMapX());
        target->setY(piece->getY() + piece->getMapY());
        target->setFlip(piece->isMirror() ? 1 : 0);
        if (sprite->isCollision(target))
            piece->getHurt(kHurtScore, 0);
    }
}
