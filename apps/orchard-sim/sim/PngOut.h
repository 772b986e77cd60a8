// Pictures out of the runner: the current GL frame read back and written as a PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// The frame buffer's width x height pixels as RGBA, top row first.
std::vector<uint8_t> readFrame(int width, int height);
// Writes RGBA pixels (top row first) as a PNG; false with the reason in error.
bool writePngFile(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
                  std::string& error);

}  // namespace sim
