// Visual effects and sounds started by actions.
#include "pieces/actions/ActionEffects.h"

#include "audio/MusicControl.h"
#include "pieces/effects/Light.h"
#include "pieces/effects/Particle.h"

// Passes each request unchanged to the class that carries it out and returns nothing, so a caller
// gets no handle to follow or stop the effect.
void ActionEffects::particle(int particleId, int x, int y, int z, MapLayer* map) {
    Particle::start(particleId, x, y, z, map);
}

void ActionEffects::light(int spriteId, int x, int y, int z, MapLayer* map) {
    Light::start(spriteId, x, y, z, map);
}

void ActionEffects::sound(const std::string& name) {
    MusicControl::playSound(name);
}
