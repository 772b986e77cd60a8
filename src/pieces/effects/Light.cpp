// One play of an effect sprite.
#include "pieces/effects/Light.h"

#include "board/ObjControl.h"
#include "sprite/FSprite.h"

// Plays an effect sprite's motion once at a fixed place. start builds the light through the
// registry and initialises it; updata then advances the animation and marks the light dead when it
// is over, while draw only places and draws the sprite.
Light* Light::start(int spriteId, int x, int y, int z, MapLayer* map) {
    INIT_LIGHT_DATA data;
    data.x = x;
    data.y = y;
    data.z = z;
    data.spriteId = spriteId;
    data.map = map;
    Light* light = ObjControl::buildLight();
    light->init(data);
    return light;
}

void Light::init(INIT_LIGHT_DATA& data) {
    x = data.x;
    y = data.y;
    z = data.z;
    map = data.map;
    setSprite(data.spriteId);
    // setSprite leaves the new sprite without a motion, so this has to come after it.
    sprite->setMotion("s1");
}

void Light::updata(int) {
    if (!sprite) {
        dead = true;
        return;
    }
    sprite->nextFrame();
    if (sprite->isOver())
        dead = true;
}

void Light::draw() {
    if (!sprite)
        return;
    sprite->setX(x + getMapX());
    sprite->setY(y + getMapY());
    sprite->draw();
}
