// One particle emitter: emits up to the template's number of particles at its emission rate,
// owns them while they live and draws them. Emitters made from one template share its data
// by reference count. Per frame the owner moves the emitter (setX, setY), calls
// updataParticle() and, while isFinish() is false, emitParticle(); it draws with
// drawParticle() and ends the effect once isOver() is true.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "particle/OptParticle.h"

class OptEmitData;

class OptEmit {
public:
    // The most particles one emitter keeps alive, and all emitters together. Real effects use
    // a few hundred at most; the caps stop a file asking for billions from exhausting memory.
    // A template asking for more is cut to kMaxEmitterParticles when loaded (logged).
    static constexpr int kMaxEmitterParticles = 10000;
    static constexpr int kMaxLiveParticles = 100000;
    // Particles alive in every emitter of the process.
    static int getLiveParticleCount() { return liveParticles; }

    // Take a reference on the data; position (0, 0); the last emission is now.
    explicit OptEmit(OptEmitData* data);
    OptEmit(int id, OptEmitData* data);
    // Deletes the particles and drops the reference (the last one deletes the data).
    ~OptEmit();

    OptEmit(const OptEmit&) = delete;
    OptEmit& operator=(const OptEmit&) = delete;

    void setX(int v) { x = v; }
    void setY(int v) { y = v; }
    int getX() const { return x; }
    int getY() const { return y; }
    int getID() const { return id; }
    OptEmitData* getData() const { return data; }

    // Emits what the rate allows since the last emission.
    void emitParticle() { buildParticles(); }
    void buildParticles();
    // Deletes every particle that is over.
    void updataParticle() { removeParticle(); }
    void removeParticle();
    // Moves and draws every particle, optionally offset.
    void drawParticle() { drawParticle(0, 0); }
    void drawParticle(int dx, int dy);

    // Whether the emitter has emitted its number of particles in total.
    bool isFinish() const;
    // Finished, and no particle left.
    bool isOver() const { return isFinish() && particles.empty(); }
    // Deletes the particles and starts over, so the effect can play again.
    void reset();

    int getEmittedCount() const { return emitted; }
    int64_t getLastEmissionTime() const { return lastEmissionTime; }
    int getParticleCount() const { return static_cast<int>(particles.size()); }
    const OptParticle* getParticle(int i) const;

private:
    void clearParticles();

    static int liveParticles;
    std::vector<std::unique_ptr<OptParticle>> particles;
    bool capLogged = false;
    int emitted = 0;
    int64_t lastEmissionTime = 0;
    int x = 0;
    int y = 0;
    OptEmitData* data;
    int id = 0;
};
