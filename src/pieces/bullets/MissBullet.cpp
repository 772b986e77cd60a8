// The mission icon's flight.
#include "pieces/bullets/MissBullet.h"

#include "audio/MusicControl.h"
#include "sprite/FSprite.h"

// Carries a mission icon to a fixed point. init takes the start and the goal from the record; each
// updata then asks for one more step or, close enough to the goal, ends the icon with its sound.
void MissBullet::init(INIT_BULLET_DATA& data) {
    x = data.x;
    y = data.y;
    map = data.map;
    targetX = data.targetX;
    targetY = data.targetY;
    speed = kSpeed;
    // The piece's own picture: an object sprite, standing.
    ObjBase::setSprite(data.spriteId);
}

void MissBullet::updata(int) {
    const long dx = targetX - x;
    const long dy = targetY - y;
    // Compared as squares: 41 * 41 is 1681, so an icon 29 off both ways (1682) still flies on.
    if (dx * dx + dy * dy < static_cast<long>(kArrival) * kArrival) {
        dead = true;
        MusicControl::playSound("mission.mp3");
        return;
    }
    isCanMove(targetX, targetY, kStep);
}

void MissBullet::draw() {
    if (!sprite)
        return;
    sprite->setX(x + getMapX());
    sprite->setY(y + getMapY());
    sprite->setScaled(kScale, kScale);
    sprite->draw();
}
