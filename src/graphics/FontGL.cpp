// Loading of bitmap font files, glyph look-up and the glyph texture cache.
#include "graphics/FontGL.h"

#include <cstdint>
#include <utility>

#include "data/InputStream.h"
#include "engine/Log.h"

namespace {
// Reads a font file into a list of glyph matrices and hands out textures made from them on demand.
// Loading checks the header, then the total size, then each glyph, and fills the members only when
// all of it has passed. Drawing code asks for a texture by character code; the cache is searched
// first, and a miss looks up the glyph and builds the texture. Widths are computed from the code
// and the font's full width, not from the glyph's pixels.
constexpr const char* kTag = "font";
// Bytes of one glyph record before its matrix: code (4), GBK code (2), length (2).
constexpr int kGlyphHeaderBytes = 8;
}  // namespace

FontGL::FontGL() = default;

// A failed open or a refused file still leaves a usable object that reports itself as not loaded.
FontGL::FontGL(const std::string& path) {
    InputStream in;
    if (!in.open(path)) {
        engine::logFormat(kTag, "%s: the font cannot be read; text will not be drawn",
                          path.c_str());
        return;
    }
    load(in, path);
}

FontGL::~FontGL() = default;

std::unique_ptr<FontGL> FontGL::load(const std::string& path) {
    auto font = std::make_unique<FontGL>(path);
    if (!font->isLoaded())
        return nullptr;
    return font;
}

// Destroys the cached textures too, so pointers handed out by getTextureChar or the glyph look-ups
// before a reload must not be kept.
void FontGL::clear() {
    loaded = false;
    matrixSize = fullWidth = charHeight = halfWidth = 0;
    glyphs.clear();
    textures.clear();
}

bool FontGL::load(InputStream& in, const std::string& name) {
    clear();
    const char* file = name.c_str();
    const int size = in.readInt();
    const int full = in.readChar();
    const int halfHeight = in.readChar();
    const int count = in.readInt();
    if (in.failed()) {
        engine::logFormat(kTag, "%s: truncated header", file);
        return false;
    }
    // The side must be a multiple of 8 so that each row fills whole bytes. At the limit, 720 x 720
    // / 8 = 64800 still fits a 16-bit length; 728 would give 66248.
    if (size <= 0 || size % 8 != 0 || size > kMaxMatrixSize) {
        engine::logFormat(kTag, "%s: bad matrix size %d (a multiple of 8 from 8 to %d)", file, size,
                          kMaxMatrixSize);
        return false;
    }
    if (count < 0) {
        engine::logFormat(kTag, "%s: bad glyph count %d", file, count);
        return false;
    }
    const int length = MatrixChar::matrixBytes(size);
    // Computed in 64 bits because count comes from the file and the product could overflow an int.
    // With size 24 a glyph takes 8 + 72 = 80 bytes, so 1000 glyphs need 80000. Testing this before
    // the reserve below keeps a false count from requesting a huge allocation.
    const int64_t needed = static_cast<int64_t>(count) * (kGlyphHeaderBytes + length);
    if (needed > in.remaining()) {
        engine::logFormat(kTag, "%s: truncated: %d glyphs need %lld bytes, %d are left", file,
                          count, static_cast<long long>(needed), in.remaining());
        return false;
    }
    // Glyphs gather in a local list, so a failure part-way leaves the font as empty as clear()
    // made it.
    std::vector<std::unique_ptr<MatrixChar>> read;
    read.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int code = in.readInt();
        // The mask keeps codes with the top bit set positive: 0xB0A1 stays 45217 and can match in
        // checkMatrixChar_GBK.
        const int gbk = in.readShort() & 0xFFFF;
        const int glyphLength = in.readShort() & 0xFFFF;
        if (glyphLength != length) {
            engine::logFormat(kTag, "%s: glyph %d (code 0x%X) has %d bytes, not %d (%d x %d / 8)",
                              file, i, static_cast<unsigned>(code), glyphLength, length, size,
                              size);
            return false;
        }
        std::vector<uint8_t> matrix = in.readBuf(glyphLength);
        if (in.failed()) {
            engine::logFormat(kTag, "%s: truncated at glyph %d", file, i);
            return false;
        }
        read.push_back(std::make_unique<MatrixChar>(code, gbk, size, std::move(matrix)));
    }
    matrixSize = size;
    fullWidth = full;
    charHeight = 2 * halfHeight;
    halfWidth = full / 2;
    glyphs = std::move(read);
    loaded = true;
    return true;
}

const MatrixChar* FontGL::checkMatrixChar_UTF(int code) const {
    for (const auto& g : glyphs) {
        if (g->getCode() == code)
            return g.get();
    }
    return nullptr;
}

const MatrixChar* FontGL::checkMatrixChar_GBK(int code) const {
    for (const auto& g : glyphs) {
        if (g->getGBKCode() == code)
            return g.get();
    }
    return nullptr;
}

// Never answers null. The order matters where a number is one glyph's code and another's GBK code:
// the first kind wins.
const MatrixChar* FontGL::checkMatrixChar(int code) const {
    if (const MatrixChar* g = checkMatrixChar_UTF(code))
        return g;
    if (const MatrixChar* g = checkMatrixChar_GBK(code))
        return g;
    return &fallback;
}

int FontGL::advanceWidth(int code, int full) {
    const int half = full / 2;
    // These letters lie inside the wider ranges tested below, so they must be picked out first.
    // For a full width of 24, 'I' gets 12, 'M' 24, '5' 12, 'A' 20 and 'a' 16; a space falls
    // through to the two-thirds case and also gets 16.
    if (code == 'I' || code == 'i')
        return full / 2;
    if (code == 'M' || code == 'W' || code == 'm' || code == 'w')
        return full;
    if (code >= 0x21 && code <= 0x3B)
        return half;
    if (code >= 0x3C && code <= 0x5A)
        return full - full / 5;
    // Compared unsigned: four-byte UTF-8 codes use the sign bit and are non-ASCII too.
    if (static_cast<unsigned>(code) <= 126u)
        return full - full / 3;
    return full;
}

int FontGL::getCharW(int code) const {
    if (!loaded)
        return 0;
    return advanceWidth(code, fullWidth);
}

int FontGL::getCharH(int) const {
    return loaded ? charHeight : 0;
}

// The cache owns the texture. Its address stays the same as the cache grows, because the vector
// holds pointers.
TextureChar* FontGL::getTextureChar(int code) {
    if (!loaded)
        return nullptr;
    for (const auto& t : textures) {
        if (t->getID() == code)
            return t.get();
    }
    return loadTextureChar(code);
}

// The texture is stored under the requested code even when the fallback glyph supplied its pixels,
// so the next request for an absent code is answered from the cache.
TextureChar* FontGL::loadTextureChar(int code) {
    const MatrixChar* glyph = checkMatrixChar(code);
    auto texture = std::make_unique<TextureChar>(code, advanceWidth(code, fullWidth), charHeight,
                                                 glyph->getMatrixSize(), glyph->getPixelData());
    textures.push_back(std::move(texture));
    return textures.back().get();
}
