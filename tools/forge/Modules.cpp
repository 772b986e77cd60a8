// The table of build modules, in the order they run. Later modules may look at the outputs
// of earlier ones (the world table checks that its stage files were built).
#include "forge/Modules.h"

namespace forge {

const std::vector<ForgeModule>& forgeModules() {
    static const std::vector<ForgeModule> table = {
        {"shaders", "shader programs from content/shaders/", buildShaders},
    };
    return table;
}

}  // namespace forge
