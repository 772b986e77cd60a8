// Frame read-back and PNG writing.
#include "sim/PngOut.h"

#include <cstring>

#include "engine/Files.h"
#include "engine/PngEncoder.h"
#include "graphics/GraphicsGL.h"
#include "graphics/gl/GLApi.h"

namespace sim {

std::vector<uint8_t> readFrame(int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    GraphicsGL::flush();
    gl::api().pixelStorei(gl::PACK_ALIGNMENT, 1);
    gl::api().readPixels(0, 0, width, height, gl::RGBA, gl::UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> out(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        std::memcpy(&out[static_cast<size_t>(y) * row],
                    &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
    }
    return out;
}

bool writePngFile(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
                  std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        error = "no picture to write";
        return false;
    }
    // Encoded in memory, then written with every write and the close checked: libpng's own
    // file writer can report success for a file that never reached the disk.
    std::vector<uint8_t> png;
    if (!engine::encodePng(rgba.data(), width, height, png, error)) {
        error = "cannot encode " + path + ": " + error;
        return false;
    }
    if (!engine::writeWholeFile(path, png, error)) {
        error = "cannot write " + error;
        return false;
    }
    return true;
}

}  // namespace sim
