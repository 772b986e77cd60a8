// A bitmap font (".omfd"): one-bit glyph matrices looked up by character code (as WString
// produces them) or by GBK code, each turned into a white-on-transparent texture the first
// time it is drawn and tinted by the current colour. A code the font does not hold draws the
// fallback glyph, a solid 16 x 16 block.
//
// A file that is missing, cut short or not well formed (a matrix size that is not a positive
// multiple of 8, a glyph whose length is not S x S / 8) is refused with a logged reason naming
// the file: the font is then not loaded, holds no glyph and answers no texture, so text drawn
// with it is left out instead of shown as blocks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/MatrixChar.h"
#include "graphics/TextureChar.h"

class InputStream;

class FontGL {
public:
    FontGL();  // empty, not loaded
    // Loads the file; the path is used unchanged (no language prefix).
    explicit FontGL(const std::string& path);
    ~FontGL();

    FontGL(const FontGL&) = delete;
    FontGL& operator=(const FontGL&) = delete;

    // A loaded font, or null when the file is refused (the reason is logged).
    static std::unique_ptr<FontGL> load(const std::string& path);
    // Reads a font from a stream; `name` names it in the log. Answers whether it loaded; a
    // refused font is left empty.
    bool load(InputStream& in, const std::string& name);

    bool isLoaded() const { return loaded; }

    // The cached glyph texture for the code, created on first use; null while not loaded.
    TextureChar* getTextureChar(int code);
    // Advance width and character height of the code's glyph (0 while not loaded).
    int getCharW(int code) const;
    int getCharH(int code) const;

    // The glyph whose code equals code, else the one whose GBK code equals it, else the
    // fallback glyph.
    const MatrixChar* checkMatrixChar(int code) const;
    const MatrixChar* checkMatrixChar_UTF(int code) const;  // null when absent
    const MatrixChar* checkMatrixChar_GBK(int code) const;  // null when absent

    // Advance width of a code for a given full width: 'I', 'i' half of it; 'M', 'W', 'm', 'w'
    // all of it; '!'..';' the half width; '<'..'Z' four fifths; other codes up to 126 two
    // thirds; every code above 126 the full width.
    static int advanceWidth(int code, int fullWidth);

    int getFullWidth() const { return fullWidth; }
    int getHalfWidth() const { return halfWidth; }
    int getCharHeight() const { return charHeight; }
    int getMatrixSize() const { return matrixSize; }
    int getGlyphCount() const { return static_cast<int>(glyphs.size()); }
    int getCachedTextureCount() const { return static_cast<int>(textures.size()); }
    const MatrixChar& getFallback() const { return fallback; }

    // Largest glyph matrix side accepted (its byte length must fit the 16-bit length field).
    static constexpr int kMaxMatrixSize = 720;

private:
    TextureChar* loadTextureChar(int code);
    void clear();

    bool loaded = false;
    int matrixSize = 0;
    int fullWidth = 0;
    int charHeight = 0;
    int halfWidth = 0;
    std::vector<std::unique_ptr<MatrixChar>> glyphs;
    std::vector<std::unique_ptr<TextureChar>> textures;
    MatrixChar fallback;
};
