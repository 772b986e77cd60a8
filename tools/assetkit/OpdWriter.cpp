// Packed image writing: PNG row filtering, zlib compression and the container.
#include "assetkit/OpdWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>

#include "assetkit/BuildCache.h"
#include "data/OutputStream.h"

namespace assetkit {

namespace {

// Turns raw pixels into a packed image in three steps: filterRows() puts a filter byte before each
// row and stores differences, compress() deflates the result through the build cache, and pack()
// adds the header and lengths. RGB and RGBA share writeTrueColour(), while writeIndexed() also
// checks its palette and indices and leaves rows unfiltered. Bad dimensions, missing pixels or a
// bad palette are caught before any filtering and give an empty vector, with the reason in the
// optional error string.
constexpr int kMark = 0x4F50442B;  // "OPD+"
constexpr int kMaxSide = 8192;

// Picks the neighbour closest to a + b - c. For a = 100, b = 50, c = 60 the estimate is 90, the
// distances are 10, 40 and 30, and a wins. Ties go to a, then b; a decoder has to break them the
// same way or it rebuilds different pixels.
uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return static_cast<uint8_t>(a);
    if (pb <= pc)
        return static_cast<uint8_t>(b);
    return static_cast<uint8_t>(c);
}

// The filtered bytes read as signed values: the usual estimate of how well a row compresses.
uint64_t absoluteSum(const uint8_t* bytes, size_t n) {
    uint64_t sum = 0;
    // A byte counts by its distance from zero in either direction: 3 adds 3, 255 adds 1 and 128
    // adds 128.
    for (size_t i = 0; i < n; ++i) sum += bytes[i] < 128 ? bytes[i] : 256 - bytes[i];
    return sum;
}

bool checkSize(int width, int height, const uint8_t* pixels, std::string* error) {
    // With both sides at most 8192, an RGBA image has at most 268435456 pixel bytes, so the size
    // arithmetic here stays within an int.
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) {
        if (error) {
            *error = "image size " + std::to_string(width) + " x " + std::to_string(height) +
                     " outside 1 to " + std::to_string(kMaxSide);
        }
        return false;
    }
    if (!pixels) {
        if (error)
            *error = "no pixels";
        return false;
    }
    return true;
}

std::vector<uint8_t> writeTrueColour(const uint8_t* pixels, int width, int height, int bpp,
                                     int type, const OpdOptions& options, std::string* error) {
    if (!checkSize(width, height, pixels, error))
        return {};
    const auto rows = OpdWriter::filterRows(pixels, width, height, bpp, options.filter);
    return OpdWriter::pack(width, height, 8, type, {}, OpdWriter::compress(rows, options.level));
}

}  // namespace

// Predicts each byte from unfiltered neighbours: a is the same channel one pixel to the left, b
// the byte above, c the one above a. Those outside the image count as 0, with a null prev standing
// for the row above the first. out must not overlap cur or prev, since cur[i - bpp] is read after
// out[i - bpp] has been written.
void OpdWriter::filterRow(int filter, const uint8_t* cur, const uint8_t* prev, size_t n, size_t bpp,
                          uint8_t* out) {
    for (size_t i = 0; i < n; ++i) {
        const int a = i >= bpp ? cur[i - bpp] : 0;
        const int b = prev ? prev[i] : 0;
        const int c = prev && i >= bpp ? prev[i - bpp] : 0;
        int predicted = 0;
        switch (filter) {
            case 1:
                predicted = a;
                break;
            case 2:
                predicted = b;
                break;
            case 3:
                predicted = (a + b) >> 1;
                break;
            case 4:
                predicted = paeth(a, b, c);
                break;
            default:
                break;
        }
        // The difference wraps modulo 256: 5 predicted as 10 is stored as 251, and adding 10 back
        // modulo 256 restores 5.
        out[i] = static_cast<uint8_t>(cur[i] - predicted);
    }
}

std::vector<uint8_t> OpdWriter::filterRows(const uint8_t* pixels, int width, int height, int bpp,
                                           RowFilter filter) {
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(bpp);
    // One extra byte per row holds its filter number, so a 2 x 2 RGBA image takes (8 + 1) * 2 = 18
    // bytes.
    std::vector<uint8_t> out((n + 1) * static_cast<size_t>(height));
    std::vector<uint8_t> trial(n);
    for (int y = 0; y < height; ++y) {
        const uint8_t* cur = pixels + static_cast<size_t>(y) * n;
        const uint8_t* prev = y > 0 ? cur - n : nullptr;
        uint8_t* row = out.data() + static_cast<size_t>(y) * (n + 1);
        // A fixed filter's enum value is used directly as the filter number; Adaptive is replaced
        // below by a number from 0 to 4.
        int chosen = static_cast<int>(filter);
        if (filter == RowFilter::Adaptive) {
            uint64_t best = UINT64_MAX;
            for (int f = 0; f <= 4; ++f) {
                filterRow(f, cur, prev, n, static_cast<size_t>(bpp), trial.data());
                const uint64_t sum = absoluteSum(trial.data(), n);
                // Strictly less, so a tie keeps the lower filter number; an all-zero row stays
                // with 0.
                if (sum < best) {
                    best = sum;
                    chosen = f;
                }
            }
        }
        row[0] = static_cast<uint8_t>(chosen);
        // Filters again with the winner, because trial holds the output of the last filter tried.
        filterRow(chosen, cur, prev, n, static_cast<size_t>(bpp), row + 1);
    }
    return out;
}

std::vector<uint8_t> OpdWriter::compress(const std::vector<uint8_t>& data, int level) {
    // Clamped before the key is built, so levels 9 and 12 share one cache entry. A level of -1
    // becomes 0, not zlib's default.
    level = std::clamp(level, 0, 9);
    // zlib's output is decided by its version, the level and the input alone.
    return cachedStep({"zlib compress2", zlibVersion(), std::to_string(level)}, data.data(),
                      data.size(), [&]() -> std::vector<uint8_t> {
                          // The worst-case size goes in and compress2 replaces it with the real
                          // one, hence the resize afterwards.
                          uLongf length = compressBound(static_cast<uLong>(data.size()));
                          std::vector<uint8_t> out(length);
                          if (compress2(out.data(), &length, data.data(),
                                        static_cast<uLong>(data.size()), level) != Z_OK) {
                              // cachedStep() does not store an empty result, so a failure is tried
                              // again on the next call.
                              return {};
                          }
                          out.resize(length);
                          return out;
                      });
}

std::vector<uint8_t> OpdWriter::pack(int width, int height, int bitDepth, int imageType,
                                     const std::vector<uint8_t>& paletteRGBA,
                                     const std::vector<uint8_t>& compressedRows) {
    OutputStream out;
    out.writeInt(kMark);
    out.writeInt(width);
    out.writeInt(height);
    out.writeChar(bitDepth);
    out.writeChar(imageType);
    // Only type 3 carries a palette block; its length is in bytes, so 256 entries write 1024. For
    // other types paletteRGBA is ignored.
    if (imageType == 3) {
        out.writeInt(static_cast<int>(paletteRGBA.size()));
        out.writeBuf(paletteRGBA);
    }
    out.writeInt(static_cast<int>(compressedRows.size()));
    out.writeBuf(compressedRows);
    return out.bytes();
}

std::vector<uint8_t> OpdWriter::writeRGBA(const uint8_t* pixels, int width, int height,
                                          const OpdOptions& options, std::string* error) {
    return writeTrueColour(pixels, width, height, 4, 6, options, error);
}

std::vector<uint8_t> OpdWriter::writeRGB(const uint8_t* pixels, int width, int height,
                                         const OpdOptions& options, std::string* error) {
    return writeTrueColour(pixels, width, height, 3, 2, options, error);
}

std::vector<uint8_t> OpdWriter::writeIndexed(const uint8_t* indices, int width, int height,
                                             const std::vector<uint8_t>& paletteRGBA,
                                             const OpdOptions& options, std::string* error) {
    if (!checkSize(width, height, indices, error))
        return {};
    if (paletteRGBA.empty() || paletteRGBA.size() % 4 != 0 || paletteRGBA.size() > 256 * 4) {
        if (error)
            *error = "the palette must hold 1 to 256 RGBA entries";
        return {};
    }
    const size_t entries = paletteRGBA.size() / 4;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < count; ++i) {
        // Indices start at 0, so a 16-entry palette accepts 0 to 15; the first index beyond it
        // stops the write.
        if (indices[i] >= entries) {
            if (error) {
                *error = "index " + std::to_string(indices[i]) + " at pixel " + std::to_string(i) +
                         " is beyond the " + std::to_string(entries) + " palette entries";
            }
            return {};
        }
    }
    // At one byte per pixel each row still gets its filter byte, so a 16 x 16 picture gives 17 *
    // 16 = 272 bytes to compress.
    const auto rows = filterRows(indices, width, height, 1, RowFilter::None);
    return pack(width, height, 8, 3, paletteRGBA, compress(rows, options.level));
}

}  // namespace assetkit
