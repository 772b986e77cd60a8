// The emitter base: placing it from its record, and the doors' drawing.
#include "pieces/emitters/EmitBase.h"

#include "sprite/FSprite.h"

EmitBase::EmitBase() {
    // Entrances and doors hear no sensor.
    setHearing(0);
}

void EmitBase::init(INIT_EMIT_DATA data) {
    x = data.x;
    y = data.y;
    row = data.row;
    col = data.col;
    map = data.map;
}

void EmitBase::drawAndAdvance() {
    if (!sprite)
        return;
    sprite->setX(x + getMapX());
    sprite->setY(y + getMapY());
    sprite->setFlip(mirror ? 1 : 0);
    sprite->draw();
    sprite->nextFrame();
}
