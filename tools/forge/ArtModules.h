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
void buildAtlases(BuildContext& ctx);

// How the atlases module packs: pages of at most kPageSide on a side, each picture framed by
// kExtrude copies of its edge pixels; a picture larger than kMaxArea pixels or wider or
// taller than a page allows keeps a texture of its own.
struct AtlasPacking {
    static constexpr int kPageSide = 2048;
    static constexpr int kExtrude = 2;
    static constexpr long kMaxArea = 256L * 1024;
    static bool fits(int width, int height) {
        return width + 2 * kExtrude <= kPageSide && height + 2 * kExtrude <= kPageSide &&
               static_cast<long>(width) * height <= kMaxArea;
    }
};

}  // namespace forge
