// Emission, removal and drawing of an emitter's particles.
#include "particle/OptEmit.h"

#include <algorithm>

#include "engine/Log.h"
#include "frame/SystemTime.h"
#include "particle/OptEmitData.h"

// Emits, counts and removes the particles of one emitter. buildParticles() turns the time since
// the last emission into a number of new particles, bounded by the template's maximum and by the
// caps. A particle becomes over only in its own draw(), so removeParticle() finds nothing to
// delete in an emitter that is never drawn. liveParticles is shared by all emitters, so the code
// that adds or deletes particles must also adjust it.
OptEmit::OptEmit(OptEmitData* d) : OptEmit(0, d) {}

OptEmit::OptEmit(int emitterId, OptEmitData* d)
    : lastEmissionTime(SystemTime::curSystemTime()), data(d), id(emitterId) {
    if (data)
        data->addReference();
}

int OptEmit::liveParticles = 0;

OptEmit::~OptEmit() {
    // The vector would free its particles by itself, but liveParticles would then stay too high.
    clearParticles();
    if (data) {
        data->removeReference();
        if (data->getReference() <= 0)
            delete data;
    }
}

void OptEmit::buildParticles() {
    if (!data)
        return;
    const int maxParticles = data->getMaxParticle();
    const int alive = getParticleCount();
    if (alive >= maxParticles)
        return;
    const int64_t now = SystemTime::curSystemTime();
    // At least 1 keeps 1000 / dt defined; at most 1000 keeps that quotient at 1 or more, so the
    // rate is never divided by zero.
    const int dt = static_cast<int>(std::clamp<int64_t>(now - lastEmissionTime, 1, 1000));
    // Integer divisions: nothing is emitted until dt reaches 1000 / rate.
    int n = data->getEmissionRate() / (1000 / dt);
    n = std::min(n, maxParticles - alive);
    const int room = std::min(kMaxEmitterParticles - alive, kMaxLiveParticles - liveParticles);
    if (n > room) {
        if (!capLogged) {
            engine::logFormat("particle",
                              "emitter %d: %d particles alive here and %d in all; no more than %d "
                              "and %d are kept",
                              id, alive, liveParticles, kMaxEmitterParticles, kMaxLiveParticles);
            capLogged = true;
        }
        n = std::max(room, 0);
    }
    // Room for the whole burst at once rather than a regrowth every few particles (still
    // growing by doubling, so a steady trickle does not reallocate every frame).
    const size_t wanted = particles.size() + static_cast<size_t>(std::max(n, 0));
    if (wanted > particles.capacity())
        particles.reserve(std::max(wanted, 2 * particles.capacity()));
    for (int i = 0; i < n; ++i) {
        particles.push_back(std::make_unique<OptParticle>(*data, x, y, now));
        ++liveParticles;
        // Moved only when a particle is emitted, so short frames add up: at rate 50, 16 ms gives
        // 50 / 62 = 0 and the time is kept, then 32 ms gives 50 / 31 = 1.
        lastEmissionTime = now;
        ++emitted;
    }
}

void OptEmit::removeParticle() {
    const auto gone =
        std::remove_if(particles.begin(), particles.end(),
                       [](const std::unique_ptr<OptParticle>& p) { return p->isOver(); });
    // Counted before erase(), which invalidates gone.
    liveParticles -= static_cast<int>(particles.end() - gone);
    particles.erase(gone, particles.end());
}

void OptEmit::clearParticles() {
    liveParticles -= getParticleCount();
    particles.clear();
}

void OptEmit::drawParticle(int dx, int dy) {
    for (const auto& p : particles) p->draw(dx, dy);
}

bool OptEmit::isFinish() const {
    return data == nullptr || emitted >= data->getMaxParticle();
}

void OptEmit::reset() {
    clearParticles();
    emitted = 0;
    lastEmissionTime = SystemTime::curSystemTime();
}

const OptParticle* OptEmit::getParticle(int i) const {
    if (i < 0 || i >= getParticleCount())
        return nullptr;
    return particles[static_cast<size_t>(i)].get();
}
