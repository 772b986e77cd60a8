// The table of build modules, in the order they run. Later modules may look at the outputs
// of earlier ones (the world table checks that its stage files were built).
#include "forge/Modules.h"

#include "forge/ArtModules.h"

namespace forge {

const std::vector<ForgeModule>& forgeModules() {
    static const std::vector<ForgeModule> table = {
        {"shaders", "shader programs from content/shaders/", buildShaders},
        {"stages", "stage files from content/stages/N.txt", buildStages},
        {"world", "world map, stage and item tables from content/world.txt", buildWorld},
        {"sprites", "sprite folders and screen pictures from content/sprites/", buildSprites},
        {"particles", "particle files from content/particles/N.txt", buildParticles},
        {"fonts", "the bitmap font and digit sets from content/fonts.txt", buildFonts},
        {"sounds", "sound effects and music from content/sounds/", buildSounds},
        {"atlases", "small pictures packed into atlas pages (groups in content/atlases.txt)",
         buildAtlases},
    };
    return table;
}

}  // namespace forge
