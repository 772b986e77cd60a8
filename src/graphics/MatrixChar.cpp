// Glyph matrices and their expansion into RGBA pixels.
#include "graphics/MatrixChar.h"

#include <cstddef>
#include <utility>

const uint8_t MatrixChar::nullData[32] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
};

MatrixChar::MatrixChar() : matrix(nullData, nullData + sizeof(nullData)) {}

MatrixChar::MatrixChar(int code, int gbkCode, int matrixSize, std::vector<uint8_t> matrix)
    : code(code), gbkCode(gbkCode), matrixSize(matrixSize), matrix(std::move(matrix)) {}

std::vector<uint8_t> MatrixChar::getPixelData() const {
    const int s = matrixSize > 0 ? matrixSize : 0;
    const size_t rowBytes = static_cast<size_t>(s) / 8;
    std::vector<uint8_t> rgba(static_cast<size_t>(s) * s * 4, 0);
    for (int row = 0; row < s; ++row) {
        // The matrix's last row is the first row of the picture (the glyph's top).
        const size_t srcRow = static_cast<size_t>(s - 1 - row);
        uint8_t* out = rgba.data() + static_cast<size_t>(row) * s * 4;
        for (int col = 0; col < s; ++col) {
            const size_t index = srcRow * rowBytes + static_cast<size_t>(col) / 8;
            // A matrix shorter than its size (never the case for a loaded font) reads as blank.
            const uint8_t byte = index < matrix.size() ? matrix[index] : 0;
            if (byte & (0x80u >> (col % 8))) {
                out[col * 4 + 0] = out[col * 4 + 1] = out[col * 4 + 2] = out[col * 4 + 3] = 255;
            }
        }
    }
    return rgba;
}
