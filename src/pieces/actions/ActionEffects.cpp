// Visual effects and sounds started by actions.
#include "pieces/actions/ActionEffects.h"

#include "audio/MusicControl.h"

// The particle and effect-sprite objects are made by the board effects; until they are
// registered here, starting one shows nothing and changes nothing on the board.
void ActionEffects::particle(int, int, int, int, MapLayer*) {}

void ActionEffects::light(int, int, int, int, MapLayer*) {}

void ActionEffects::sound(const std::string& name) {
    MusicControl::playSound(name);
}
