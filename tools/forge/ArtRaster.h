// Rasterising of the SVG art into 8-bit RGBA pixels with librsvg and cairo. Every picture of the
// asset tree that is drawn from vector art goes through here, so the settings that decide the
// pixels (96 dpi, cairo's default antialiasing, straight alpha rounded to nearest) are fixed in
// one place: the same SVG and size always give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace forge {

// Straight (not premultiplied) RGBA, top row first, rows tightly packed.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
};

class ArtRaster {
public:
    // The largest side a rasterised picture may have.
    static constexpr int kMaxSide = 4096;

    // The document's own size in pixels (its width and height attributes), or 0 x 0 with the
    // reason in `error` when the data is not a readable SVG.
    static bool intrinsicSize(const std::string& svg, int* width, int* height, std::string* error);
    // Renders the whole document stretched to width x height (both 0: its own size). Empty, with
    // the reason in `error`, on unreadable data or a size outside 1..kMaxSide.
    static RgbaPicture render(const std::string& svg, int width, int height, std::string* error);

    // Premultiplied cairo pixels (native-endian ARGB words) to straight RGBA bytes.
    static void unpremultiply(const uint8_t* argb, int width, int height, int stride,
                              std::vector<uint8_t>& rgba);
};

}  // namespace forge
