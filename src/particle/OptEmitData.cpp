// Template data of a particle effect.
#include "particle/OptEmitData.h"

#include "graphics/TextureGL.h"

// Replaces and frees the owned picture here, where TextureGL is a complete type, as deleting it
// requires.
OptEmitData::OptEmitData() = default;
OptEmitData::~OptEmitData() = default;

void OptEmitData::setTexture(TextureGL* t) {
    texture.reset(t);
}
void OptEmitData::setTexture(std::unique_ptr<TextureGL> t) {
    texture = std::move(t);
}
