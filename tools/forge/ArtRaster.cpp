// SVG rasterising with librsvg on a cairo image surface.
#include "forge/ArtRaster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "assetkit/BuildCache.h"

#include <cmath>
#include <cstring>

namespace forge {

namespace {

// Owns one librsvg handle made from a document in memory.
class SvgHandle {
public:
    // On failure handle_ stays null, so callers test get() before using it. The resolution is set
    // before any size is asked for because physical units depend on it: at 96 dpi a width of 1in
    // is 96 pixels.
    SvgHandle(const std::string& svg, std::string* error) {
        GError* gerror = nullptr;
        handle_ = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(),
                                            &gerror);
        if (handle_ == nullptr) {
            if (error)
                *error = std::string("not a readable SVG: ") +
                         (gerror != nullptr ? gerror->message : "unknown reason");
        } else {
            rsvg_handle_set_dpi(handle_, 96.0);
        }
        // Freed only here because the message above is copied out of it first.
        if (gerror != nullptr)
            g_error_free(gerror);
    }
    ~SvgHandle() {
        if (handle_ != nullptr)
            g_object_unref(handle_);
    }
    // A copy would release the same handle a second time in its destructor.
    SvgHandle(const SvgHandle&) = delete;
    SvgHandle& operator=(const SvgHandle&) = delete;

    RsvgHandle* get() const { return handle_; }

private:
    RsvgHandle* handle_ = nullptr;
};

// Sizes round to the nearest whole pixel, so 10.5 becomes 11 and 0.4 becomes 0. That zero is not
// refused here; render's range check catches it when the own size is used.
bool sizeOf(RsvgHandle* handle, int* width, int* height, std::string* error) {
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
        if (error)
            *error = "the SVG gives no width and height in absolute units";
        return false;
    }
    *width = static_cast<int>(std::lround(w));
    *height = static_cast<int>(std::lround(h));
    return true;
}

}  // namespace

bool ArtRaster::intrinsicSize(const std::string& svg, int* width, int* height, std::string* error) {
    *width = 0;
    *height = 0;
    SvgHandle handle(svg, error);
    if (handle.get() == nullptr)
        return false;
    return sizeOf(handle.get(), width, height, error);
}

void ArtRaster::unpremultiply(const uint8_t* argb, int width, int height, int stride,
                              std::vector<uint8_t>& rgba) {
    // The zero fill is also the result for fully transparent pixels, which the loop skips.
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        // The stride counts bytes and may exceed width * 4, so each row is located by it.
        const uint8_t* row = argb + static_cast<size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            uint32_t word = 0;
            // Copying into a word needs no alignment, and the shifts below then find the channels
            // on either byte order.
            std::memcpy(&word, row + static_cast<size_t>(x) * 4, 4);
            const uint32_t a = word >> 24;
            uint8_t* out = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            if (a == 0)
                continue;
            const uint32_t channels[3] = {(word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF};
            for (int k = 0; k < 3; ++k) {
                // Adding a / 2 rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128
                // = 128. A channel larger than its alpha would pass 255, hence the cap.
                const uint32_t v = (channels[k] * 255 + a / 2) / a;
                out[k] = static_cast<uint8_t>(v > 255 ? 255 : v);
            }
            out[3] = static_cast<uint8_t>(a);
        }
    }
}

RgbaPicture ArtRaster::render(const std::string& svg, int width, int height, std::string* error) {
    SvgHandle handle(svg, error);
    if (handle.get() == nullptr)
        return {};
    int ownWidth = 0, ownHeight = 0;
    if (!sizeOf(handle.get(), &ownWidth, &ownHeight, error))
        return {};
    // Only a pair of zeros selects the document's own size; 64 x 0 goes on to the range check and
    // is refused.
    if (width == 0 && height == 0) {
        width = ownWidth;
        height = ownHeight;
    }
    // Checked after the own size is filled in, so an oversized document is refused too, before a
    // surface is created.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        if (error)
            *error = "picture size " + std::to_string(width) + " x " + std::to_string(height) +
                     " is outside 1 to " + std::to_string(kMaxSide);
        return {};
    }
    // The drawn rows depend on the libraries, these settings and the document alone, so the
    // build's result cache may hold them; the conversion below always runs.
    std::string failure;
    // The strings name what shapes the rows besides the document. A change to the drawing below
    // needs a change in the first one, or rows cached earlier could still be used.
    const std::vector<uint8_t> argb = assetkit::cachedStep(
        {"rsvg render_document at 96 dpi, stretched to the size, cairo ARGB32 rows",
         LIBRSVG_VERSION, cairo_version_string(), std::to_string(width),
         std::to_string(height)},
        svg.data(), svg.size(), [&]() -> std::vector<uint8_t> {
            cairo_surface_t* surface =
                cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
            cairo_t* cr = cairo_create(surface);
            // The document fills its own size, stretched to the requested one (so a picture
            // can be drawn wider than its art without letterboxing).
            if (ownWidth > 0 && ownHeight > 0)
                cairo_scale(cr, static_cast<double>(width) / ownWidth,
                            static_cast<double>(height) / ownHeight);
            // The viewport is in the document's own units because the scale above does the
            // stretching: a 100 x 50 document drawn at 200 x 50 is scaled by 2 and 1.
            const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(ownWidth),
                                         static_cast<double>(ownHeight)};
            GError* gerror = nullptr;
            const bool drawn = rsvg_handle_render_document(handle.get(), cr, &viewport, &gerror);
            cairo_destroy(cr);
            std::vector<uint8_t> rows;
            if (!drawn) {
                failure = std::string("the SVG could not be drawn: ") +
                          (gerror != nullptr ? gerror->message : "unknown reason");
            } else {
                // Cairo requires a flush before the surface's memory is read directly.
                cairo_surface_flush(surface);
                const int stride = cairo_image_surface_get_stride(surface);
                const uint8_t* data = cairo_image_surface_get_data(surface);
                rows.resize(static_cast<size_t>(width) * height * 4);
                // Copying row by row drops any stride padding, leaving the tightly packed rows
                // that the length check and the conversion below expect.
                for (int y = 0; y < height; ++y)
                    std::memcpy(rows.data() + static_cast<size_t>(y) * width * 4,
                                data + static_cast<size_t>(y) * stride,
                                static_cast<size_t>(width) * 4);
            }
            if (gerror != nullptr)
                g_error_free(gerror);
            // The pixel data belongs to the surface, so this must follow the copy.
            cairo_surface_destroy(surface);
            return rows;
        });
    RgbaPicture picture;
    // A failed drawing yields no rows, so the length tells it apart. The picture then keeps its
    // zero size, which callers see as empty.
    if (argb.size() != static_cast<size_t>(width) * height * 4) {
        if (error)
            *error = failure.empty() ? std::string("the SVG could not be drawn") : failure;
    } else {
        picture.width = width;
        picture.height = height;
        unpremultiply(argb.data(), width, height, width * 4, picture.pixels);
    }
    return picture;
}

}  // namespace forge
