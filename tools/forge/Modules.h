// The build modules of the content compiler, one function each. To add a module: declare its
// function here, define it in its own file, and add one line to the table in Modules.cpp.
#pragma once

#include "forge/BuildContext.h"

namespace forge {

// content/shaders/<Program>.vert and .frag -> base/shaders/<runtime name>.
void buildShaders(BuildContext& ctx);

// content/stages/N.txt -> base/data/stage/N.ocg.
void buildStages(BuildContext& ctx);
// The stage file number a stage source is named after ("100.txt" -> 100), or none.
std::optional<int> stageFileNumber(const std::filesystem::path& source);
// The runtime path of stage file N.
std::string stagePath(int fileNumber);

// content/world.txt -> base/data/world_map.data, stage.data and item.data. Runs after the
// stages module: every stage's file must have been built.
void buildWorld(BuildContext& ctx);
inline constexpr const char* kWorldSource = "world.txt";

}  // namespace forge
