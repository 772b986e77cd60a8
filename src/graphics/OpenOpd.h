// Reader of packed image files (".opd"): a four-byte mark "OPD+", the size, the PNG colour
// type, an optional RGBA palette and one zlib block of PNG-filtered rows. The result is always
// 8-bit RGBA, top row first, ready for a texture upload.
//
// A file that is not well formed (wrong mark, a size outside 1..kMaxSide, a block cut short, a
// zlib stream that fails or inflates to another size than the rows need, an unknown image type,
// an index beyond the palette) is refused: load returns null and logs the reason with the
// file's name, so a texture built from it stays empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/OpdImage.h"

class InputStream;

class OpenOpd {
public:
    static constexpr int kMark = 0x4F50442B;  // "OPD+"
    static constexpr int kMaxSide = 8192;     // largest width or height accepted
    static constexpr int kTypeRGB = 2;
    static constexpr int kTypeIndexed = 3;
    static constexpr int kTypeRGBA = 6;

    // Decode a file (through the file layer) or bytes in memory. Null when the data cannot be
    // decoded; the reason is logged with the path, or with `name` for bytes in memory.
    static std::unique_ptr<OpdImage> load(const std::string& path);
    static std::unique_ptr<OpdImage> load(const uint8_t* data, int size,
                                          const std::string& name = "<memory>");
    static std::unique_ptr<OpdImage> load(InputStream& in, const std::string& name);
    // The same checks, but without building the pixels when `withPixels` is false: the image
    // then has its size and no pixels (for a GL back end that keeps only sizes).
    static std::unique_ptr<OpdImage> load(InputStream& in, const std::string& name,
                                          bool withPixels);
    // What a load does with the pixel block.
    enum class Decode {
        Pixels,     // inflate and rebuild the rows into RGBA pixels
        Check,      // every check of a full decode, without building pixels
        // Only the header and the blocks' lengths are read and checked: for bytes already
        // known to decode (the content compiler's own output, recognised by its checksum). The
        // stream is not inflated, so a damaged one is not noticed: never use it for other bytes.
        HeaderOnly,
    };
    static std::unique_ptr<OpdImage> load(InputStream& in, const std::string& name, Decode decode);
    // Decodes the pixels in bands of `bandRows` rows (at least 2) without holding the whole
    // picture: `start(width, height)` once the header passed its checks (false stops the
    // decode), then `band(firstRow, rows, pixels)` for each band in order, its RGBA rows tightly
    // packed (valid only during the call). The checks and messages are those of load(); false
    // when the data cannot be decoded, which may be found after bands were already given (a
    // stream that fails or runs on past the last row): the caller then drops what it built.
    static bool loadBands(InputStream& in, const std::string& name, int bandRows,
                          const std::function<bool(int, int)>& start,
                          const std::function<void(int, int, const uint8_t*)>& band);

    // Where decoded rows go: begin once the header passed (false stops), then row(y) is
    // written with row y and rowDone(y) follows; a row stays readable until the next one is
    // done (the filters read the row above).
    class RowSink {
    public:
        virtual ~RowSink() = default;
        virtual bool begin(int width, int height) = 0;
        virtual uint8_t* row(int y) = 0;
        virtual void rowDone(int y) = 0;
    };

    // A check without pixels (Decode::Check) inflates the stream into a buffer that is kept
    // for the next check, up to this many bytes: the rows of a 1250 x 1250 RGBA picture with
    // their filter bytes (a larger stream gets a buffer of its own, freed after).
    static constexpr size_t kCheckBufferBytes = 6 * 1024 * 1024 + 1024;
    // Readies that buffer ahead of the checks, a step at a time: each call writes up to
    // `bytes` more of it, until all kCheckBufferBytes are written; true while some are left.
    // Memory a process touches for the first time costs it far more than the inflation that
    // fills it (a page fault each 4 kB: about 2 ms for the 5.8 MB of a 1200 x 1200 picture,
    // whose inflation takes 0.3 ms), so a screen that is about to check pictures in full can
    // pay for it beforehand, over frames that have time to spare.
    static bool prepareCheckBuffer(size_t bytes);

    // The size in the header of a file of `fileSize` bytes from its first bytes, for bytes
    // known to decode (as Decode::HeaderOnly, without the rest of the file): false, logging
    // nothing, when the head does not hold a whole header that passes the checks, or the pixel
    // block it announces does not fit the file; the file must then be read in full.
    static bool readHeader(const uint8_t* head, size_t headSize, uint64_t fileSize, int& w,
                           int& h);

    // The header of the file read last (also of a refused one, as far as it was read).
    static int width;
    static int height;
    static int bitDepth;
    static int imageType;

    // The decoding steps, in file order.
    static bool checkHead(InputStream& in);
    static int loadWidth(InputStream& in);
    static int loadHeight(InputStream& in);
    static int loadBitDepth(InputStream& in);
    static int loadImageType(InputStream& in);
    // The palette block as packed colours 0xRRGGBBAA; a byte count that is not a multiple of 4
    // leaves its last bytes unused.
    static std::vector<uint32_t> loadPaletteBuf(InputStream& in);
    static std::vector<uint8_t> loadIdatBuf(InputStream& in);
    // Bytes per pixel of an image type (0 for unknown types) and the inflated size the rows
    // need: (width * bpp + 1) * height.
    static int bytesPerPixel(int type);
    static int64_t getUncompressByteSize(int w, int h, int type);
    // Turn one reconstructed row of w pixels into RGBA at `out` (w * 4 bytes).
    // loadIndexColor answers the first index beyond the palette, or -1 when all are in range
    // (indexed rows are stored unfiltered); type 2 (24-bit RGB; the name is historical) widens
    // each pixel with an opaque alpha. Type 6 rows are reconstructed straight into place.
    static int loadIndexColor(const uint8_t* row, int w, const std::vector<uint32_t>& palette,
                              uint8_t* out);
    static void loadTrueColor_16(const uint8_t* row, int w, uint8_t* out);

    // PNG row filters for 8-bit samples: a is the byte to the left, b the byte above, c the
    // byte above-left (0 where there is none); all arithmetic is modulo 256.
    static uint8_t de_sub(uint8_t x, uint8_t a) { return static_cast<uint8_t>(x + a); }
    static uint8_t de_up(uint8_t x, uint8_t b) { return static_cast<uint8_t>(x + b); }
    static uint8_t de_average(uint8_t x, uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(x + ((a + b) >> 1));
    }
    // The neighbour nearest to a + b - c; ties prefer a, then b. Written without branches
    // (|p - a| = |b - c|, |p - b| = |a - c|, |p - c| = |a + b - 2c|) as it runs per byte.
    static uint8_t paethPredictor(int a, int b, int c) {
        const int pa = abs(b - c);
        const int pb = abs(a - c);
        const int pc = abs(a + b - 2 * c);
        const int bc = pb <= pc ? b : c;
        return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : bc);
    }
    static uint8_t de_paeth(uint8_t x, uint8_t a, uint8_t b, uint8_t c) {
        return static_cast<uint8_t>(x + paethPredictor(a, b, c));
    }
    // Reconstructs one row of n bytes from `src` into `dst` (which may be `src`); `prev` is the
    // reconstructed row above (zeros for the first row).
    static void de_filterRow(int filter, const uint8_t* src, uint8_t* dst, const uint8_t* prev,
                             size_t n, size_t bpp);

private:
    static int abs(int v) { return v < 0 ? -v : v; }
    // Every check of load(); with Decode::Pixels the rows go to `sink`, and the image answered
    // holds only the size.
    static std::unique_ptr<OpdImage> decode(InputStream& in, const std::string& name,
                                            Decode decode, RowSink* sink);
};
