// Timber: its layers, broken by removals on top of it, and its end.
#include "pieces/objects/Timber1.h"

#include "board/INIT_TIMBER_DATA.h"
#include "frame/Util.h"
#include "pieces/actions/ActionEffects.h"
#include "rules/SensorBase.h"
#include "rules/SensorControl.h"
#include "sprite/FSprite.h"

// Turns the deaths of colour pieces above the timber into lost layers. Each such death moves the
// state one step, from TWO_LAYERS to ONE_LAYER to BREAKING, and updata then waits for the "dead"
// motion to end before it announces the timber's own death. The sprite's frames advance in draw,
// so that ending depends on the timber being drawn.
Timber1::Timber1() {
    // A death on top of it breaks a layer.
    setHearing(sensorBit(SENSOR_DEAD));
}

void Timber1::init(INIT_TIMBER_DATA& data) {
    x = data.x;
    y = data.y;
    row = data.row;
    col = data.col;
    map = data.map;
    z = kDepth;
    setSprite(kSprite);
    // Any other type counts as one layer and keeps the "stand" motion that setSprite chose.
    if (data.type == TWO_LAYERS) {
        timberState = TWO_LAYERS;
        sprite->setMotion("stand2");
    } else {
        timberState = ONE_LAYER;
    }
}

void Timber1::draw() {
    if (!sprite)
        return;
    sprite->setX(x + getMapX());
    sprite->setY(y + getMapY());
    sprite->setFlip(mirror ? 1 : 0);
    sprite->draw();
    sprite->nextFrame();
}

void Timber1::updata(int) {
    // The dead flag lets the sensor and the sound go out once only.
    if (timberState != BREAKING || dead || !sprite || !sprite->isOver())
        return;
    dead = true;
    DeadSensor gone(this);
    SensorControl::activeSencor(gone);
    ActionEffects::sound("timber.mp3");
}

bool Timber1::isOnTop(ObjBase* obj) const {
    if (obj == nullptr)
        return false;
    if (!isColourPieceType(obj->getType()))
        return false;
    return Util::isRoundCollide(x, y, width / 2, obj->getX(), obj->getY(), obj->getWidth() / 2);
}

int Timber1::getSensor(SensorBase& sensor) {
    // The type is tested first because the cast is valid only for a dead sensor.
    if (sensor.getType() != SENSOR_DEAD || !isOnTop(static_cast<DeadSensor&>(sensor).obj)) {
        return 0;
    }
    // In BREAKING neither branch applies, so further deaths score nothing.
    if (timberState == ONE_LAYER) {
        ActionEffects::particle(kBreakParticle, x, y, kParticleDepth, map);
        ScoreSensor points(0, kScore, this);
        SensorControl::activeSencor(points);
        timberState = BREAKING;
        sprite->setMotion("dead");
    } else if (timberState == TWO_LAYERS) {
        ActionEffects::particle(kLayerParticle, x, y, kParticleDepth, map);
        timberState = ONE_LAYER;
        sprite->setMotion("stand");
    }
    return 0;
}
