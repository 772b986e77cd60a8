// One glyph of a bitmap font: an S x S one-bit matrix (S rows of S/8 bytes, most significant
// bit leftmost, 1 = ink), its character code and its GBK code. The default-constructed glyph
// is every font's fallback: a solid 16 x 16 block.
#pragma once

#include <cstdint>
#include <vector>

class MatrixChar {
public:
    // The fallback glyph: matrix size 16, codes 0, all ink.
    MatrixChar();
    MatrixChar(int code, int gbkCode, int matrixSize, std::vector<uint8_t> matrix);

    int getCode() const { return code; }
    int getGBKCode() const { return gbkCode; }
    int getMatrixSize() const { return matrixSize; }
    const std::vector<uint8_t>& getMatrix() const { return matrix; }

    // The glyph as S x S RGBA pixels (white ink, transparent elsewhere), rows in reverse order
    // of the matrix, so the matrix's last row comes first. The caller owns the result.
    std::vector<uint8_t> getPixelData() const;

    // Bytes of a matrix of side s: s * s / 8.
    static int matrixBytes(int s) { return s * s / 8; }
    // The fallback glyph's matrix: 32 bytes of 0xFF.
    static const uint8_t nullData[32];

private:
    int code = 0;
    int gbkCode = 0;
    int matrixSize = 16;
    std::vector<uint8_t> matrix;
};
