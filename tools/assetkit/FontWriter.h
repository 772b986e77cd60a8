// Writer of bitmap font files (".omfd") from glyph bitmaps. A glyph bitmap is S x S coverage
// bytes, top row first; a pixel is ink when its coverage reaches the threshold. The file
// stores each matrix bottom row first (the reader turns it back upright).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetkit {

struct FontGlyph {
    int code = 0;     // the character's packed bytes, as the game decodes text
    int gbkCode = 0;  // its GBK code (0 when it has none)
    // S rows of S/8 bytes in file order (most significant bit leftmost, 1 = ink).
    std::vector<uint8_t> matrix;
};

struct FontSpec {
    int matrixSize = 16;  // S, a positive multiple of 8
    int fullWidth = 16;   // advance of wide glyphs
    int halfHeight = 8;   // half the character height
    std::vector<FontGlyph> glyphs;
};

class FontWriter {
public:
    // The file bytes. Each glyph's length field is its matrix's byte count, written as given
    // (tests use this to make broken files). Empty when a value does not fit its field, with
    // the reason in `error`.
    static std::vector<uint8_t> write(const FontSpec& spec, std::string* error = nullptr);

    // Packs an upright S x S coverage bitmap (top row first) into a matrix in file order.
    static std::vector<uint8_t> packGlyph(const uint8_t* coverage, int size, int threshold = 128);
    // Packs an upright glyph drawn as S strings of S characters, '#' for ink (top row first).
    static std::vector<uint8_t> packGlyph(const std::vector<std::string>& rows);

    // The packed code of a UTF-8 character (its bytes big-endian in one int), as the game
    // decodes it: "A" gives 0x41, "\xE4\xB8\xAD" 0xE4B8AD.
    static int codeOf(const std::string& utf8Character);
};

}  // namespace assetkit
