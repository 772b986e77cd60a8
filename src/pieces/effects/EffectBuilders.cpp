// The registry's builders of the board effects.
#include "board/ObjControl.h"
#include "pieces/effects/Light.h"
#include "pieces/effects/Particle.h"
#include "pieces/effects/Text.h"

// Makes the board effects: each builder allocates an object, adds it to the registry and returns
// it uninitialised, so the caller must still run init, as the start, follow and show methods do.
Light* ObjControl::buildLight() {
    auto* light = new Light();
    addObj(light);
    return light;
}

Particle* ObjControl::buildParticle() {
    auto* particle = new Particle();
    addObj(particle);
    return particle;
}

ObjParticle* ObjControl::buildObjParticle() {
    auto* trail = new ObjParticle();
    addObj(trail);
    return trail;
}

Text* ObjControl::buildText() {
    auto* text = new Text();
    addObj(text);
    return text;
}
