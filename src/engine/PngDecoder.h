// The engine's PNG decoder (libpng): 8-bit RGBA or RGB rows, top row first, tightly packed,
// with a has-alpha flag. Palette, grey and 16-bit pictures are expanded to 8-bit RGB, or RGBA
// when they carry alpha (an alpha channel or a transparency chunk).
//
// A file that cannot be read or decoded (not a PNG, cut short, a bad checksum in the pixel
// data, a size beyond the limits) gives no image and a logged reason naming the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PngImage {
    std::vector<uint8_t> pixels;  // width * height * (hasAlpha ? 4 : 3) bytes
    int width = 0;
    int height = 0;
    bool hasAlpha = false;

    int channels() const { return hasAlpha ? 4 : 3; }
};

class PngDecoder {
public:
    static constexpr int kMaxSide = 8192;                   // widest or tallest picture
    static constexpr int64_t kMaxPixels = 4096LL * 4096LL;  // largest picture in pixels

    // Reads the file through the engine's file layer (a full path, as from Files::fullPath).
    static std::optional<PngImage> decodeFile(const std::string& fullPath);
    // Decodes PNG bytes; `name` names them in the log.
    static std::optional<PngImage> decode(const uint8_t* data, size_t size,
                                          const std::string& name = "<memory>",
                                          int64_t maxPixels = kMaxPixels);
    static std::optional<PngImage> decode(const std::vector<uint8_t>& bytes,
                                          const std::string& name = "<memory>") {
        return decode(bytes.data(), bytes.size(), name);
    }
};

}  // namespace engine
