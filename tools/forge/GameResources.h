// Every resource the game asks for, in one list, so that check can tell which of them an
// asset tree lacks. The list follows the game's own requests: the sprite registry's start-up
// loads (digit sets, font, the two stand-alone sprites), the pool names and the numbered
// sprites, effects and particles that the pieces, rules and game screen ask for, the shader
// programs, the sounds and music played, the three tables, the stage files the stage table
// names and the city marker sprites the world map table names. When code starts asking for
// something new, add it here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace forge {

struct GameResource {
    std::string path;  // in the asset tree, e.g. "base/sprite/chips/2000/data.ofd"
    std::string why;   // who asks for it, e.g. "stone"
};

// The fixed requests (everything but the stage files).
std::vector<GameResource> gameResources();

// The stage files named by a stage table ("data/stage.data"); none when the table cannot be
// read whole, with the reason in `error`.
std::optional<std::vector<GameResource>> stageTableResources(const std::vector<uint8_t>& table,
                                                             std::string* error);

// The marker sprite of every city of a world map table ("data/world_map.data"): the map asks
// the object sprites for them; none when the table cannot be read whole, with the reason in
// `error`.
std::optional<std::vector<GameResource>> worldTableResources(const std::vector<uint8_t>& table,
                                                             std::string* error);

}  // namespace forge
