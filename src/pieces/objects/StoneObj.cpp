// The stone: placed once, drawn every frame, untouched by anything else.
#include "pieces/objects/StoneObj.h"

#include "board/INIT_OBJ_DATA.h"
#include "sprite/FSprite.h"

// Sets up a piece whose target is its own place, then each frame draws it at that place plus the
// board's offset and advances its sprite and buffs; no sensor reaches it.
StoneObj::StoneObj() {
    setHearingOf(0, false);
}

void StoneObj::init(INIT_OBJ_DATA& data) {
    placeAt(data, COLOR_NONE);
    setTargetX(x);
    setTargetY(y);
    setSprite(kSprite);
}

void StoneObj::draw() {
    if (sprite) {
        sprite->setX(x + getMapX());
        sprite->setY(y + getMapY());
        sprite->setFlip(mirror ? 1 : 0);
        sprite->draw();
    }
    drawBuff();
}

void StoneObj::updata(int) {
    if (sprite)
        sprite->nextFrame();
    updataBuff();
}
