// Fuzz target of the PNG decoder: any bytes decode to an image of the size its header gives,
// or are refused with a logged reason; never a crash, a leak or a read outside the input.
#include <png.h>

#include <cstdlib>
#include <cstring>

#include "FuzzTarget.h"
#include "engine/Log.h"
#include "engine/PngDecoder.h"

namespace {

// Small pictures only, so mutated headers cannot ask for huge buffers.
constexpr int64_t kFuzzMaxPixels = 256 * 256;

std::vector<uint8_t> encode(const void* pixels, int w, int h, png_uint_32 format,
                            const void* colormap = nullptr, int entries = 0) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = format;
    image.colormap_entries = static_cast<png_uint_32>(entries);
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, pixels, 0, colormap))
        return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, colormap))
        return {};
    out.resize(size);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ScopedLogCapture quiet;
    const auto image = engine::PngDecoder::decode(data, size, "fuzz", kFuzzMaxPixels);
    if (image) {
        const size_t expected =
            static_cast<size_t>(image->width) * image->height * image->channels();
        if (image->pixels.size() != expected)
            std::abort();
    }
    return 0;
}

std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    uint8_t rgba[4 * 3 * 4];
    for (size_t i = 0; i < sizeof rgba; ++i) rgba[i] = static_cast<uint8_t>(i * 17);
    const uint8_t grey[] = {0, 64, 128, 255, 1, 2};
    const uint16_t deep[] = {65535, 0, 1000, 20000, 30000, 40000};
    const uint8_t palette[] = {255, 0, 0, 255, 0, 0, 255, 128, 9, 9, 9, 0};
    const uint8_t indices[] = {0, 1, 2, 1, 0, 2};
    return {
        encode(rgba, 4, 3, PNG_FORMAT_RGBA),
        encode(rgba, 3, 2, PNG_FORMAT_RGB),
        encode(grey, 3, 2, PNG_FORMAT_GRAY),
        encode(grey, 3, 1, PNG_FORMAT_GA),
        encode(deep, 2, 1, PNG_FORMAT_LINEAR_RGB),
        encode(indices, 3, 2, PNG_FORMAT_RGBA_COLORMAP, palette, 3),
    };
}
