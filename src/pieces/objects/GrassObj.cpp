// Grass: its layers, its immunity while hurt, and its end.
#include "pieces/objects/GrassObj.h"

#include "board/INIT_OBJ_DATA.h"
#include "pieces/actions/ActionEffects.h"
#include "rules/SensorBase.h"
#include "rules/SensorControl.h"
#include "sprite/FSprite.h"

GrassObj::GrassObj() {
    // A neighbour's death hurts it.
    setHearingOf(sensorBit(SENSOR_DEAD), false);
}

namespace {

constexpr int kMaxLayers = 3;

}  // namespace

void GrassObj::init(INIT_OBJ_DATA& data) {
    placeAt(data, COLOR_NONE);
    // It never moves: its target is where it stands.
    setTargetX(x);
    setTargetY(y);
    setSprite(kSprite);
    // The record's level is 1..3; anything else is read as the nearest valid count.
    layers = data.level < 1 ? 1 : (data.level > kMaxLayers ? kMaxLayers : data.level);
    grassState = STANDING;
    showLayers();
}

void GrassObj::showLayers() {
    static const char* const kMotions[] = {"stand", "stand2", "stand3"};
    sprite->setMotion(kMotions[layers - 1]);
}

void GrassObj::draw() {
    if (sprite) {
        sprite->setX(x + getMapX());
        sprite->setY(y + getMapY());
        sprite->setFlip(mirror ? 1 : 0);
        sprite->draw();
    }
    drawBuff();
}

void GrassObj::updata(int) {
    if (!sprite)
        return;
    sprite->nextFrame();
    if (grassState == HURT && sprite->isOver()) {
        grassState = STANDING;
    } else if (grassState == DYING && !dead && sprite->isOver()) {
        dead = true;
        DeadSensor gone(this);
        SensorControl::activeSencor(gone);
        ActionEffects::sound("grass.mp3");
    }
    if (!dead)
        updataBuff();
}

int GrassObj::getHurt(int, int) {
    // A dying grass has no layer left to lose: blasts that keep touching it change nothing.
    if (grassState == HURT || grassState == DYING)
        return 0;
    --layers;
    if (layers > 0) {
        ActionEffects::particle(layers == 2 ? kTwoLeftParticle : kOneLeftParticle, x, y,
                                kParticleDepth, map);
        grassState = HURT;
        showLayers();
        return 1;
    }
    ActionEffects::particle(kClearedParticle, x, y, kParticleDepth, map);
    ScoreSensor points(0, kScore, this);
    SensorControl::activeSencor(points);
    grassState = DYING;
    sprite->setMotion("dead");
    return 1;
}

int GrassObj::getSensor(SensorBase& sensor) {
    if (sensor.getType() == SENSOR_DEAD && checkBodyX(static_cast<DeadSensor&>(sensor).obj)) {
        getHurt(0, 0);
    }
    return 0;
}
