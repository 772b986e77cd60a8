// PNG decoding over libpng's simplified reading interface, which expands every colour type
// and bit depth to the 8-bit format asked for and reports errors without longjmp reaching us.
#include "engine/PngDecoder.h"

#include <png.h>

#include <cstring>

#include "engine/Log.h"
#include "engine/Services.h"

namespace engine {

namespace {
// Turns PNG bytes into tightly packed 8-bit rows. decodeFile reads through the engine's file layer
// and hands the bytes to decode, which checks the signature, then the size, and only then
// allocates and reads the pixels. Each failure is logged under the given name and gives nullopt.
constexpr const char* kTag = "png";
}  // namespace

std::optional<PngImage> PngDecoder::decodeFile(const std::string& fullPath) {
    auto bytes = files().readFile(fullPath);
    if (!bytes) {
        logFormat(kTag, "%s: the file cannot be read", fullPath.c_str());
        return std::nullopt;
    }
    return decode(bytes->data(), bytes->size(), fullPath);
}

std::optional<PngImage> PngDecoder::decode(const uint8_t* data, size_t size,
                                           const std::string& name, int64_t maxPixels) {
    // The signature is eight bytes long, so shorter input is refused before png_sig_cmp reads it.
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        logFormat(kTag, "%s: not a PNG file", name.c_str());
        return std::nullopt;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        logFormat(kTag, "%s: %s", name.c_str(), image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    const int64_t w = image.width, h = image.height;
    // Only the header has been read so far, so an oversized picture costs no pixel memory. Both
    // sides are at most 8192 when they are multiplied in 64 bits.
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || w * h > maxPixels) {
        logFormat(kTag, "%s: a %lld x %lld picture is beyond the limits", name.c_str(),
                  static_cast<long long>(w), static_cast<long long>(h));
        png_image_free(&image);
        return std::nullopt;
    }
    PngImage out;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = out.hasAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // Rows have no padding: a 5 x 2 RGB picture has a stride of 15 and 30 bytes in all.
    const png_int_32 stride = static_cast<png_int_32>(w) * out.channels();
    out.pixels.resize(static_cast<size_t>(stride) * static_cast<size_t>(h));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), stride, nullptr)) {
        logFormat(kTag, "%s: %s", name.c_str(), image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    png_image_free(&image);
    return out;
}

}  // namespace engine
