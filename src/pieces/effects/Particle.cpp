// Particle bursts and trails.
#include "pieces/effects/Particle.h"

#include "board/ObjControl.h"
#include "particle/OptEmit.h"
#include "sprite/SpriteList.h"

// Runs particle effects, either as a burst that stays put or as a trail behind another object.
// Both are built through the registry and set up from a record, and both can be left without an
// emitter. A trail copies its object's position in each update; when the object can no longer be
// found, it changes to fading and takes the burst's path, updataBurst, from then on.
Particle::Particle() = default;

// Defined here, where OptEmit is a complete type, because the unique_ptr has to delete it and the
// header only declares the class.
Particle::~Particle() = default;

Particle* Particle::start(int particleId, int x, int y, int z, MapLayer* map) {
    INIT_LIGHT_DATA data;
    data.x = x;
    data.y = y;
    data.z = z;
    data.particleId = particleId;
    data.map = map;
    Particle* particle = ObjControl::buildParticle();
    particle->init(data);
    return particle;
}

void Particle::init(INIT_LIGHT_DATA& data) {
    x = data.x;
    y = data.y;
    z = data.z;
    map = data.map;
    makeEmitter(data.particleId);
}

void Particle::makeEmitter(int particleId) {
    OptEmitData* template_ = SpriteList::checkParticle(particleId);
    if (template_ != nullptr)
        emitter = std::make_unique<OptEmit>(template_);
}

void Particle::updata(int) {
    updataBurst();
}

void Particle::updataBurst() {
    if (!emitter) {
        dead = true;
        return;
    }
    emitter->setX(x + getMapX());
    emitter->setY(y + getMapY());
    emitter->updataParticle();
    if (!emitter->isFinish())
        emitter->emitParticle();
    // Having finished emitting is not the end: the effect lives on until the emitter reports that
    // it is over.
    if (emitter->isOver())
        dead = true;
}

void Particle::draw() {
    if (emitter)
        emitter->drawParticle();
}

ObjParticle* ObjParticle::follow(int particleId, int x, int y, int z, int bodyId, MapLayer* map) {
    INIT_LIGHT_DATA data;
    data.x = x;
    data.y = y;
    data.z = z;
    data.particleId = particleId;
    data.bodyId = bodyId;
    data.map = map;
    ObjParticle* trail = ObjControl::buildObjParticle();
    trail->init(data);
    return trail;
}

void ObjParticle::init(INIT_LIGHT_DATA& data) {
    Particle::init(data);
    body = ObjControl::refOf(data.bodyId);
    trailState = FOLLOWING;
}

void ObjParticle::updata(int) {
    if (trailState == FOLLOWING) {
        if (ObjBase* followed = ObjControl::getObj(body)) {
            x = followed->getX();
            y = followed->getY();
            if (!emitter) {
                dead = true;
                return;
            }
            emitter->setX(x + getMapX());
            emitter->setY(y + getMapY());
            emitter->updataParticle();
            // A trail keeps emitting for as long as its object flies.
            emitter->emitParticle();
            return;
        }
        // x and y keep the last place copied from the object, and the same update goes on into
        // updataBurst, so no frame is skipped.
        trailState = FADING;
    }
    updataBurst();
}
