// The art pipeline's build modules, registered in the module table: sprites, particles,
// fonts with digit sets, and sounds.
#pragma once

#include "forge/BuildContext.h"

namespace forge {

// content/sprites/*.txt -> base/sprite/... and base/ui/... sprite folders.
void buildSprites(BuildContext& ctx);
// content/particles/N.txt -> base/particles/N.opt.
void buildParticles(BuildContext& ctx);
// content/fonts.txt -> the bitmap font and base/number/<set>/ digit pictures.
void buildFonts(BuildContext& ctx);
// content/sounds/*.txt -> base/sounds/ and base/music/ MP3 files.
void buildSounds(BuildContext& ctx);

}  // namespace forge
