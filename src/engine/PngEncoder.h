// PNG encoding of 8-bit RGBA rows (top row first) in memory, so that the file is written with
// the file layer's checked writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// False, with libpng's reason in error, when the picture cannot be encoded.
bool encodePng(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& png,
               std::string& error);

}  // namespace engine
