// PNG encoding with libpng's simplified in-memory writer.
#include "engine/PngEncoder.h"

#include <png.h>

#include <cstring>

namespace engine {

// Encodes in two passes: the first only measures the output, so that the buffer can be sized
// before the second writes it. Empty or missing input is refused before libpng is called.
bool encodePng(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& png,
               std::string& error) {
    if (rgba == nullptr || width <= 0 || height <= 0) {
        error = "no picture to encode";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, rgba, 0, nullptr)) {
        error = image.message;
        return false;
    }
    png.resize(size);
    // On entry size is the buffer's capacity; on return it is the number of bytes written, which
    // the last resize applies.
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgba, 0, nullptr)) {
        error = image.message;
        return false;
    }
    png.resize(size);
    return true;
}

}  // namespace engine
