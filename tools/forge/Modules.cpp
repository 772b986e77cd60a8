// The table of build modules, in the order they run. Later modules may look at the outputs
// of earlier ones (the world table checks that its stage files were built).
#include "forge/Modules.h"

namespace forge {

const std::vector<ForgeModule>& forgeModules() {
    static const std::vector<ForgeModule> table = {
        {"shaders", "shader programs from content/shaders/", buildShaders},
        {"stages", "stage files from content/stages/N.txt", buildStages},
        {"world", "world map, stage and item tables from content/world.txt", buildWorld},
    };
    return table;
}

}  // namespace forge
