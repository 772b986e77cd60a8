// Writer of packed image files (".opd") from RGBA, RGB or indexed pixels. Rows of RGB and RGBA
// images are PNG-filtered (per row, the filter with the smallest sum of absolute differences,
// or one fixed filter) and the filtered stream is zlib-compressed into one block. Indexed rows
// are always stored unfiltered, as the reader copies them without reconstruction.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetkit {

enum class RowFilter : int {
    Adaptive = -1,  // choose per row by the minimum sum of absolute differences
    None = 0,
    Sub = 1,
    Up = 2,
    Average = 3,
    Paeth = 4,
};

struct OpdOptions {
    RowFilter filter = RowFilter::Adaptive;
    int level = 9;  // zlib compression level, 0 to 9
};

class OpdWriter {
public:
    // Pixels are top row first, rows tightly packed (4, 3 or 1 bytes per pixel). The palette is
    // RGBA, 4 bytes per entry, at most 256 entries. On bad arguments the result is empty and
    // `error` (when given) says why.
    static std::vector<uint8_t> writeRGBA(const uint8_t* pixels, int width, int height,
                                          const OpdOptions& options = {},
                                          std::string* error = nullptr);
    static std::vector<uint8_t> writeRGB(const uint8_t* pixels, int width, int height,
                                         const OpdOptions& options = {},
                                         std::string* error = nullptr);
    static std::vector<uint8_t> writeIndexed(const uint8_t* indices, int width, int height,
                                             const std::vector<uint8_t>& paletteRGBA,
                                             const OpdOptions& options = {},
                                             std::string* error = nullptr);

    // The building blocks, also used to make deliberately broken files in tests.
    // filterRows: the filter byte and the filtered bytes of each row, top row first.
    static std::vector<uint8_t> filterRows(const uint8_t* pixels, int width, int height, int bpp,
                                           RowFilter filter);
    // Filters one row (n bytes, bpp bytes per pixel) with a fixed filter 0..4 into out.
    static void filterRow(int filter, const uint8_t* cur, const uint8_t* prev, size_t n, size_t bpp,
                          uint8_t* out);
    // One zlib stream (level clamped to 0..9); empty only when zlib runs out of memory.
    static std::vector<uint8_t> compress(const std::vector<uint8_t>& data, int level = 9);
    // The container around an already compressed block, without any check: the mark, width,
    // height, bit depth, image type, the palette block (written only for type 3) and the block.
    static std::vector<uint8_t> pack(int width, int height, int bitDepth, int imageType,
                                     const std::vector<uint8_t>& paletteRGBA,
                                     const std::vector<uint8_t>& compressedRows);
};

}  // namespace assetkit
