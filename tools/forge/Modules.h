// The build modules of the content compiler, one function each. To add a module: declare its
// function here, define it in its own file, and add one line to the table in Modules.cpp.
#pragma once

#include "forge/BuildContext.h"

namespace forge {

// content/shaders/<Program>.vert and .frag -> base/shaders/<runtime name>.
void buildShaders(BuildContext& ctx);

}  // namespace forge
