// Glyph rendering with FreeType for the bitmap font and for text pictures. Faces are TTF files
// of Debian's font packages, found by file name under /usr/share/fonts. Hinting and
// antialiasing are FreeType's defaults for the installed version, fixed here, so a face,
// size and text always give the same coverage.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forge/ArtRaster.h"

namespace forge {

// One rendered glyph: 8-bit coverage, top row first, placed relative to the pen.
struct GlyphBitmap {
    int width = 0;
    int rows = 0;
    int left = 0;     // pen x to the bitmap's left column
    int top = 0;      // baseline to the bitmap's top row, upward
    int advance = 0;  // pen advance, whole pixels
    std::vector<uint8_t> coverage;
};

class FontFace {
public:
    // Where the system font folder lies; the only place faces are taken from.
    static constexpr const char* kFontRoot = "/usr/share/fonts";

    // The full path of a face file named `fileName` (a plain file name, e.g.
    // "DejaVuSans-Bold.ttf") under kFontRoot, the first in path order; none when absent.
    static std::optional<std::string> find(const std::string& fileName);

    // Opens the face at `path` with glyphs `pixelSize` pixels tall (the em). Null, with the
    // reason in `error`, when FreeType cannot read it.
    static std::unique_ptr<FontFace> open(const std::string& path, int pixelSize,
                                          std::string* error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool hasGlyph(uint32_t codepoint) const;
    // The glyph of a Unicode code point (the face's missing-glyph box when it has none).
    GlyphBitmap render(uint32_t codepoint) const;
    int ascender() const;   // pixels above the baseline
    int descender() const;  // pixels below it (positive)

private:
    FontFace() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Code points of a UTF-8 string; malformed bytes are skipped.
std::vector<uint32_t> utf8CodePoints(const std::string& text);

// A line of text as a picture: `fill` glyphs (0xRRGGBBAA) ringed by an `outline` of `ring`
// pixels, with the line's full ascender-to-descender height. Empty when nothing can be drawn.
RgbaPicture renderTextPicture(const FontFace& face, const std::string& text, uint32_t fill,
                              uint32_t outline, int ring);

}  // namespace forge
