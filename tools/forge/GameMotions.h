// The motion names the game asks of each sprite it plays, so that check can tell a sprite
// whose "stand" is misspelt (the game would draw nothing for it) from a whole one. The list
// follows the code that asks: every board object starts in "stand"; the actions of a piece
// play "touch", "bounce", "dead" and, for a new special piece, "birth"; buffs, obstacles,
// effects and the game screen's pools ask for their own. When code starts asking a sprite for
// a new motion, add it here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace forge {

struct SpriteMotions {
    std::string path;  // the sprite's description in the tree, "base/sprite/chips/1000/data.ofd"
    std::vector<std::string> motions;
    std::string why;  // who asks, e.g. "jar of colour 1"
};

std::vector<SpriteMotions> gameMotions();

// The motion names a sprite description defines (the names of its item table's items of a
// known kind); none when the table cannot be read, with the reason.
std::optional<std::vector<std::string>> describedMotions(const std::vector<uint8_t>& description,
                                                         std::string* error);

}  // namespace forge
