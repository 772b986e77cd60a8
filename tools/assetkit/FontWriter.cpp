// Bitmap font files from glyph bitmaps.
#include "assetkit/FontWriter.h"

#include "data/OutputStream.h"

namespace assetkit {

// Serialises a font in memory: matrix size, full width, half height and glyph count, then for each
// glyph its two codes, matrix length and matrix bytes. write() takes matrices already packed; the
// packGlyph() overloads make them from coverage or drawn rows, and codeOf() supplies character
// codes. A value out of range ends write() with an empty vector, even when earlier glyphs have
// already gone into the local stream.
std::vector<uint8_t> FontWriter::write(const FontSpec& spec, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return std::vector<uint8_t>{};
    };
    if (spec.fullWidth < 0 || spec.fullWidth > 255)
        return fail("full width must be 0..255");
    if (spec.halfHeight < 0 || spec.halfHeight > 255)
        return fail("half height must be 0..255");
    OutputStream out;
    out.writeInt(spec.matrixSize);
    out.writeChar(spec.fullWidth);
    out.writeChar(spec.halfHeight);
    out.writeInt(static_cast<int>(spec.glyphs.size()));
    for (const FontGlyph& g : spec.glyphs) {
        if (g.matrix.size() > 0xFFFF)
            return fail("a glyph matrix is longer than 65535 bytes");
        out.writeInt(g.code);
        out.writeShort(g.gbkCode);
        out.writeShort(static_cast<int>(g.matrix.size()));
        out.writeBuf(g.matrix);
    }
    return out.bytes();
}

std::vector<uint8_t> FontWriter::packGlyph(const uint8_t* coverage, int size, int threshold) {
    // Each row must fill whole bytes, so any other size gives an empty matrix.
    if (size <= 0 || size % 8 != 0)
        return {};
    const int rowBytes = size / 8;
    std::vector<uint8_t> matrix(static_cast<size_t>(rowBytes) * size, 0);
    for (int row = 0; row < size; ++row) {
        // The file holds the bottom row first.
        const int fileRow = size - 1 - row;
        for (int col = 0; col < size; ++col) {
            if (coverage[static_cast<size_t>(row) * size + col] >= threshold) {
                // With size 16, ink at row 0, column 10 sets bit 0x20 of byte 15 * 2 + 1 = 31.
                matrix[static_cast<size_t>(fileRow) * rowBytes + col / 8] |=
                    static_cast<uint8_t>(0x80u >> (col % 8));
            }
        }
    }
    return matrix;
}

std::vector<uint8_t> FontWriter::packGlyph(const std::vector<std::string>& rows) {
    const int size = static_cast<int>(rows.size());
    std::vector<uint8_t> coverage(static_cast<size_t>(size) * size, 0);
    for (int r = 0; r < size; ++r) {
        // A short string leaves the rest of its row blank; characters past the square are ignored.
        for (int c = 0; c < size && c < static_cast<int>(rows[r].size()); ++c) {
            if (rows[r][c] == '#')
                coverage[static_cast<size_t>(r) * size + c] = 255;
        }
    }
    return packGlyph(coverage.data(), size);
}

int FontWriter::codeOf(const std::string& utf8Character) {
    unsigned int code = 0;
    // Stops after four bytes, all an int can hold; "\xC3\xAB" gives 0xC3AB and an empty string 0.
    for (size_t i = 0; i < utf8Character.size() && i < 4; ++i) {
        code = (code << 8) | static_cast<unsigned char>(utf8Character[i]);
    }
    return static_cast<int>(code);
}

}  // namespace assetkit
