// A decoded packed image: 8-bit RGBA pixels, top row first, rows tightly packed.
#pragma once

#include <cstdint>
#include <vector>

class OpdImage {
public:
    OpdImage(std::vector<uint8_t> pixels, int width, int height)
        : pixels(std::move(pixels)), size(static_cast<int>(this->pixels.size())), width(width),
          height(height) {}

    const uint8_t* getPixels() const { return pixels.empty() ? nullptr : pixels.data(); }
    int getSize() const { return size; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }

    std::vector<uint8_t> pixels;  // width * height * 4 bytes, or empty
    int size;
    int width;
    int height;
};
