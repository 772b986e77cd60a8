// Particle effects on the board. A Particle is a burst at a fixed place: it emits the
// particle file's number of particles and ends once they have all faded. An ObjParticle is a
// trail: it follows another board object, emitting as long as the object is there; once the
// object has gone it stays at the object's last place, stops emitting and ends when its last
// particles have faded.
#pragma once

#include <memory>

#include "board/ObjControl.h"
#include "pieces/effects/LightBase.h"
#include "pieces/objects/ObjType.h"

class OptEmit;

class Particle : public LightBase {
public:
    Particle();
    ~Particle() override;

    void init(INIT_LIGHT_DATA& data) override;
    void updata(int arg) override;
    void draw() override;
    int getType() override { return OBJ_PARTICLE; }

    // Builds and starts particle effect `particleId` at (x, y), depth z.
    static Particle* start(int particleId, int x, int y, int z, MapLayer* map);

    // Null when the particle file could not be loaded (the effect then ends at once).
    OptEmit* getEmitter() const { return emitter.get(); }

protected:
    void makeEmitter(int particleId);
    // Update the particles, emit while the emitter has particles left to give, and end once
    // they have all faded.
    void updataBurst();

    std::unique_ptr<OptEmit> emitter;
};

class ObjParticle : public Particle {
public:
    enum TrailState { FOLLOWING = 0, FADING = 1 };

    void init(INIT_LIGHT_DATA& data) override;
    void updata(int arg) override;
    int getType() override { return OBJ_OBJ_PARTICLE; }

    // Builds and starts a trail of particle effect `particleId` behind the object `bodyId`.
    static ObjParticle* follow(int particleId, int x, int y, int z, int bodyId, MapLayer* map);

    int getBodyId() const { return body.id; }
    int getTrailState() const { return trailState; }

private:
    ObjControl::ObjRef body;
    int trailState = FOLLOWING;
};
