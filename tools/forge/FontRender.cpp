// FreeType faces, glyph coverage and text pictures.
#include "forge/FontRender.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>

namespace forge {

// Loads TTF faces with FreeType and draws single glyphs and whole lines of text as pixels. find
// turns a file name into a path, open loads that path and fixes the pixel size, and from then on
// the metrics and render work at that size. render copies each glyph out of the face, because
// FreeType keeps one glyph slot per face and the next load overwrites it. renderTextPicture splits
// its text with utf8CodePoints, measures the line from the rendered glyphs, and then blends fill
// over outline. This struct holds the two FreeType handles, so the header needs no FreeType
// include.
struct FontFace::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

// A name with a slash is refused, since the walk compares bare file names only.
std::optional<std::string> FontFace::find(const std::string& fileName) {
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." ||
        fileName == "..")
        return std::nullopt;
    std::vector<std::string> hits;
    std::error_code ec;
    // The error-code forms report a failed step instead of throwing. A missing root gives no hits,
    // and a failed increment ends the walk with the hits found so far.
    for (std::filesystem::recursive_directory_iterator it(kFontRoot, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().filename() == fileName)
            hits.push_back(it->path().string());
    }
    if (hits.empty())
        return std::nullopt;
    // Directory order is unspecified, so the sort makes the choice among several copies the same
    // on every run.
    std::sort(hits.begin(), hits.end());
    return hits.front();
}

// The steps must run in this order: library, face, size. An early return destroys the half-built
// font, and its destructor frees whichever handles were set. A null error pointer is allowed.
std::unique_ptr<FontFace> FontFace::open(const std::string& path, int pixelSize,
                                         std::string* error) {
    std::unique_ptr<FontFace> font(new FontFace());
    font->impl_ = std::make_unique<Impl>();
    if (FT_Init_FreeType(&font->impl_->library) != 0) {
        if (error)
            *error = "FreeType could not start";
        return nullptr;
    }
    if (FT_New_Face(font->impl_->library, path.c_str(), 0, &font->impl_->face) != 0) {
        if (error)
            *error = "FreeType cannot read the face " + path;
        return nullptr;
    }
    // Width 0 means the same as the height. The ascender, descender and render results all depend
    // on this size being set.
    if (FT_Set_Pixel_Sizes(font->impl_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        if (error)
            *error = "the face " + path + " has no size " + std::to_string(pixelSize);
        return nullptr;
    }
    return font;
}

// The face belongs to the library, so it goes first. The null checks cover fonts that open gave up
// on.
FontFace::~FontFace() {
    if (impl_ && impl_->face != nullptr)
        FT_Done_Face(impl_->face);
    if (impl_ && impl_->library != nullptr)
        FT_Done_FreeType(impl_->library);
}

// FreeType returns glyph index 0 for a code point the face lacks.
bool FontFace::hasGlyph(uint32_t codepoint) const {
    return FT_Get_Char_Index(impl_->face, codepoint) != 0;
}

// A failed load gives an empty bitmap with advance 0, which takes no room on a line.
GlyphBitmap FontFace::render(uint32_t codepoint) const {
    GlyphBitmap out;
    FT_Face face = impl_->face;
    if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
        return out;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.rows = static_cast<int>(bitmap.rows);
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    // Advances are in 1/64 pixel; adding 32 rounds to the nearest pixel, so 680 (10.6 pixels)
    // becomes 712 >> 6 = 11.
    out.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    out.coverage.resize(static_cast<size_t>(out.width) * out.rows);
    for (int y = 0; y < out.rows; ++y) {
        // FreeType rows lie pitch bytes apart, which can exceed the width, so they are copied one
        // by one into a tightly packed array.
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        std::copy(row, row + out.width,
                  out.coverage.begin() + static_cast<ptrdiff_t>(y) * out.width);
    }
    return out;
}

// Rounds up, so no part of the line height is lost: 1190/64 is 18.6 and gives 19.
int FontFace::ascender() const {
    return static_cast<int>((impl_->face->size->metrics.ascender + 63) >> 6);
}

// FreeType's descender is negative below the baseline; it is negated before rounding up, so -300
// gives 363 >> 6 = 5.
int FontFace::descender() const {
    return static_cast<int>((-impl_->face->size->metrics.descender + 63) >> 6);
}

std::vector<uint32_t> utf8CodePoints(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow. A stray continuation byte matches
        // no case and gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: E2 82 AC starts with 2, then becomes 0x82 and
        // finally 0x20AC.
        uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            ok = ok && (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (ok)
            out.push_back(cp);
        // After a bad sequence only the lead byte is dropped, so C3 41 still yields the letter A.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

RgbaPicture renderTextPicture(const FontFace& face, const std::string& text, uint32_t fill,
                              uint32_t outline, int ring) {
    const std::vector<uint32_t> cps = utf8CodePoints(text);
    std::vector<GlyphBitmap> glyphs;
    int penWidth = 0;
    for (uint32_t cp : cps) {
        glyphs.push_back(face.render(cp));
        penWidth += glyphs.back().advance;
    }
    if (glyphs.empty() || penWidth <= 0)
        return {};
    // Room for the ring on both sides plus a one-pixel margin: a pen width of 50 with ring 2 gives
    // 56.
    const int w = penWidth + 2 * ring + 2;
    const int h = face.ascender() + face.descender() + 2 * ring + 2;
    if (w > ArtRaster::kMaxSide || h > ArtRaster::kMaxSide)
        return {};
    // Glyph coverage on the line, then the ring as the coverage's dilation by `ring` pixels.
    std::vector<uint8_t> ink(static_cast<size_t>(w) * h, 0);
    int pen = ring + 1;
    const int baseline = ring + 1 + face.ascender();
    for (const GlyphBitmap& g : glyphs) {
        for (int y = 0; y < g.rows; ++y) {
            for (int x = 0; x < g.width; ++x) {
                const int px = pen + g.left + x, py = baseline - g.top + y;
                // A glyph may reach outside its advance box, for example with a negative left, so
                // stray pixels are clipped.
                if (px < 0 || py < 0 || px >= w || py >= h)
                    continue;
                uint8_t& dst = ink[static_cast<size_t>(py) * w + px];
                // The larger value wins, so a glyph overlapping its neighbour does not erase it.
                dst = std::max(dst, g.coverage[static_cast<size_t>(y) * g.width + x]);
            }
        }
        pen += g.advance;
    }
    std::vector<uint8_t> halo(ink.size(), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t best = 0;
            for (int dy = -ring; dy <= ring; ++dy) {
                for (int dx = -ring; dx <= ring; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    // The squared distance makes the ring round: with ring 2 the offset (2,0)
                    // counts, as 4 <= 4, while (2,1) gives 5 and does not.
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h || dx * dx + dy * dy > ring * ring)
                        continue;
                    best = std::max(best, ink[static_cast<size_t>(sy) * w + sx]);
                }
            }
            halo[static_cast<size_t>(y) * w + x] = best;
        }
    }
    RgbaPicture picture;
    picture.width = w;
    picture.height = h;
    picture.pixels.resize(static_cast<size_t>(w) * h * 4);
    auto channel = [](uint32_t c, int k) { return static_cast<int>((c >> (24 - 8 * k)) & 0xFF); };
    for (size_t i = 0; i < ink.size(); ++i) {
        // Fill over outline, both with their own alpha scaled by coverage.
        const int fa = channel(fill, 3) * ink[i] / 255;
        const int oa = channel(outline, 3) * halo[i] / 255;
        const int a = fa + oa * (255 - fa) / 255;
        uint8_t* px = &picture.pixels[i * 4];
        for (int k = 0; k < 3; ++k) {
            // Each colour is weighted by its visible alpha here and divided by the total alpha
            // below, so the picture holds colours that are not premultiplied. Where the total is 0
            // the division is skipped.
            const int premul = channel(fill, k) * fa + channel(outline, k) * oa * (255 - fa) / 255;
            px[k] = static_cast<uint8_t>(a == 0 ? 0 : std::min(255, (premul + a / 2) / a));
        }
        px[3] = static_cast<uint8_t>(a);
    }
    return picture;
}

}  // namespace forge
