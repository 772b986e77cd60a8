// The registry's builders of homing bullets and mission icons.
#include "board/ObjControl.h"
#include "pieces/bullets/Bullet.h"
#include "pieces/bullets/MissBullet.h"

Bullet* ObjControl::buildBullet() {
    auto* bullet = new Bullet();
    addObj(bullet);
    return bullet;
}

MissBullet* ObjControl::buildMissBullet() {
    auto* bullet = new MissBullet();
    addObj(bullet);
    return bullet;
}
