// The world source (content/world.txt): the cities of the world map with their stages, and
// the items of the shop, one declaration per line:
//
//   city 1 at 160 1250 marker 3101 lock no next 2     # position on the map, marker sprite
//   stage 100 name 1 lock no next 101 file 100        # a stage of the city above it
//   item 105 sprite 105 name hammer prices 300 550 1200
//
// Stages belong to the city declared before them, in display order. "lock no" opens a city
// or stage from the start; "next 0" ends a city. The three tables are written from it.
#pragma once

#include <optional>
#include <vector>

#include "data/ItemEXC.h"
#include "data/StageEXC.h"
#include "data/WorldMapEXC.h"
#include "forge/Diagnostics.h"
#include "forge/SourceText.h"

namespace forge {

struct WorldSource {
    std::vector<excworldmap> cities;
    std::vector<stageexc> stages;
    std::vector<itemexc> items;
    std::vector<int> stageLines;  // the source line of each stage, for later checks
};

// The world a source describes, checked within itself (ids, references, names); none when an
// error was reported.
std::optional<WorldSource> parseWorldSource(const SourceText& text, Diagnostics& diag);

// The item ids and the names the game gives them (pre-stage items 100 to 104, board items
// 105 to 107).
const char* itemNameForId(int id);

}  // namespace forge
