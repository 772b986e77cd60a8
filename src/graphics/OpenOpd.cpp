// Packed image decoding: header checks, palette and pixel blocks, zlib inflation, PNG row
// reconstruction and the conversion to RGBA.
#include "graphics/OpenOpd.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <functional>
#include <new>

#include "data/InputStream.h"
#include "engine/Log.h"

int OpenOpd::width = 0;
int OpenOpd::height = 0;
int OpenOpd::bitDepth = 0;
int OpenOpd::imageType = 0;

namespace {

constexpr const char* kTag = "opd";

// Deflate cannot expand data by more than about 1032 to 1; a block smaller than that for the
// rows it must fill is refused before the buffer is allocated.
constexpr int64_t kMaxInflateRatio = 1032;
constexpr int64_t kInflateSlack = 1024;
// The largest pixel stream checked in a buffer kept for the next check; a larger one gets a
// buffer of its own, freed after.
constexpr size_t kMaxCheckBuffer = OpenOpd::kCheckBufferBytes;

// Inflates one zlib stream in pieces: each fill asks for the next n bytes.
class RowInflater {
public:
    enum class Result {
        Filled,          // n bytes produced, the stream goes on
        FilledAndEnded,  // n bytes produced and the stream ended with them
        EndedShort,      // the stream ended before n bytes (total() tells how many in all)
        Failed,          // corrupt or cut short (error() tells zlib's code)
    };

    RowInflater(const uint8_t* in, size_t size) {
        stream_.next_in = const_cast<Bytef*>(in);
        stream_.avail_in = static_cast<uInt>(size);
        error_ = inflateInit(&stream_);
        ready_ = error_ == Z_OK;
    }
    ~RowInflater() {
        if (ready_)
            inflateEnd(&stream_);
    }
    RowInflater(const RowInflater&) = delete;
    RowInflater& operator=(const RowInflater&) = delete;

    Result fill(uint8_t* out, size_t n) {
        if (!ready_)
            return Result::Failed;
        if (ended_)
            return n == 0 ? Result::FilledAndEnded : Result::EndedShort;
        stream_.next_out = out;
        stream_.avail_out = static_cast<uInt>(n);
        while (stream_.avail_out > 0) {
            const int rc = inflate(&stream_, Z_NO_FLUSH);
            if (rc == Z_STREAM_END) {
                ended_ = true;
                return stream_.avail_out == 0 ? Result::FilledAndEnded : Result::EndedShort;
            }
            if (rc == Z_OK)
                continue;
            // No progress with input left over cannot happen; with no input left the stream
            // was cut short, which zlib's one-call inflation reports as a data error too.
            error_ = rc == Z_BUF_ERROR ? Z_DATA_ERROR : rc;
            return Result::Failed;
        }
        return Result::Filled;
    }
    bool ended() const { return ended_; }
    uint64_t total() const { return stream_.total_out; }
    int error() const { return error_; }

private:
    z_stream stream_{};
    int error_ = Z_OK;
    bool ready_ = false;
    bool ended_ = false;
};

// The first palette index of a row that the palette does not hold, or -1.
int firstIndexBeyond(const uint8_t* row, int w, size_t entries) {
    for (int x = 0; x < w; ++x) {
        if (row[x] >= entries)
            return row[x];
    }
    return -1;
}

// A check without pixels: the whole stream inflated at once into a reused buffer by libdeflate,
// which is several times faster than zlib's inflate row by row. Only a stream that inflates
// to exactly the rows' bytes is answered here (true, with `bad` the first palette index beyond
// the palette or -1); any other stream is left to the row-by-row inflation, which gives
// zlib's own refusal and message.
// The decompressor and the buffer that checks inflate into, kept for the next check.
struct CheckScratch {
    CheckScratch() : decompressor(libdeflate_alloc_decompressor()) {}
    ~CheckScratch() { libdeflate_free_decompressor(decompressor); }
    CheckScratch(const CheckScratch&) = delete;
    CheckScratch& operator=(const CheckScratch&) = delete;
    libdeflate_decompressor* decompressor;
    std::unique_ptr<uint8_t[]> buffer;
    size_t size = 0;
    // How much of the buffer prepareCheckBuffer has touched (from its start).
    size_t touched = 0;
};
CheckScratch& checkScratch() {
    thread_local CheckScratch scratch;
    return scratch;
}

bool inflatesExactly(const uint8_t* compressed, size_t compressedSize, size_t expected,
                     int width, int height, int imageType, size_t paletteEntries, int& bad) {
    CheckScratch& scratch = checkScratch();
    if (scratch.decompressor == nullptr)
        return false;
    // The kept buffer stays small; a larger stream is inflated into one of its own, which is
    // not zero-filled first (libdeflate writes every byte it reports).
    std::unique_ptr<uint8_t[]> own;
    uint8_t* buffer = nullptr;
    if (expected > kMaxCheckBuffer) {
        own.reset(new (std::nothrow) uint8_t[expected]);
        buffer = own.get();
    } else {
        if (scratch.size < expected) {
            const size_t size = std::min(kMaxCheckBuffer, std::max(expected, scratch.size * 2));
            scratch.buffer.reset(new (std::nothrow) uint8_t[size]);
            scratch.size = scratch.buffer ? size : 0;
            scratch.touched = 0;
        }
        buffer = scratch.buffer.get();
    }
    if (buffer == nullptr)
        return false;  // left to the row-by-row inflation
    size_t produced = 0;
    const libdeflate_result r = libdeflate_zlib_decompress_ex(
        scratch.decompressor, compressed, compressedSize, buffer, expected, nullptr, &produced);
    if (r != LIBDEFLATE_SUCCESS || produced != expected)
        return false;
    bad = -1;
    if (imageType == OpenOpd::kTypeIndexed) {
        const size_t stride = static_cast<size_t>(width) + 1;
        for (int y = 0; y < height && bad < 0; ++y)
            bad = firstIndexBeyond(buffer + static_cast<size_t>(y) * stride + 1, width,
                                   paletteEntries);
    }
    return true;
}

}  // namespace

bool OpenOpd::prepareCheckBuffer(size_t bytes) {
    CheckScratch& scratch = checkScratch();
    if (scratch.size < kCheckBufferBytes) {
        // Made at its full size at once: its pages are only the system's promise until they
        // are first written, here or by a check.
        scratch.buffer.reset(new (std::nothrow) uint8_t[kCheckBufferBytes]);
        scratch.size = scratch.buffer ? kCheckBufferBytes : 0;
        scratch.touched = 0;
        if (scratch.size == 0)
            return false;
    }
    const size_t take = std::min(bytes, scratch.size - scratch.touched);
    std::memset(scratch.buffer.get() + scratch.touched, 0, take);
    scratch.touched += take;
    return scratch.touched < scratch.size;
}

std::unique_ptr<OpdImage> OpenOpd::load(const std::string& path) {
    InputStream in;
    if (!in.open(path)) {
        engine::logFormat(kTag, "%s: the file cannot be read", path.c_str());
        return nullptr;
    }
    return load(in, path);
}

std::unique_ptr<OpdImage> OpenOpd::load(const uint8_t* data, int size, const std::string& name) {
    InputStream in;
    in.open(data, size);
    return load(in, name);
}

std::unique_ptr<OpdImage> OpenOpd::load(InputStream& in, const std::string& name) {
    return load(in, name, true);
}

std::unique_ptr<OpdImage> OpenOpd::load(InputStream& in, const std::string& name,
                                        bool withPixels) {
    return load(in, name, withPixels ? Decode::Pixels : Decode::Check);
}

namespace {

// The whole picture in one buffer, for load().
class WholePicture : public OpenOpd::RowSink {
public:
    bool begin(int w, int h) override {
        stride_ = static_cast<size_t>(w) * 4;
        pixels.assign(stride_ * static_cast<size_t>(h), 0);
        return true;
    }
    uint8_t* row(int y) override { return pixels.data() + static_cast<size_t>(y) * stride_; }
    void rowDone(int) override {}

    std::vector<uint8_t> pixels;

private:
    size_t stride_ = 0;
};

// Rows gathered in bands for loadBands().
class BandedPicture : public OpenOpd::RowSink {
public:
    BandedPicture(int bandRows, const std::function<bool(int, int)>& start,
                  const std::function<void(int, int, const uint8_t*)>& band)
        : bandRows_(std::max(bandRows, 2)), start_(start), band_(band) {}
    bool begin(int w, int h) override {
        if (!start_(w, h))
            return false;
        height_ = h;
        stride_ = static_cast<size_t>(w) * 4;
        rows_.assign(stride_ * static_cast<size_t>(std::min(bandRows_, h)), 0);
        return true;
    }
    // Row y goes to slot y % bandRows: the row above it (the filters' previous row) is the
    // slot before, still intact after its band was handed on.
    uint8_t* row(int y) override {
        return rows_.data() + static_cast<size_t>(y % bandRows_) * stride_;
    }
    void rowDone(int y) override {
        if ((y + 1) % bandRows_ != 0 && y + 1 != height_)
            return;
        const int first = y - y % bandRows_;
        band_(first, y + 1 - first, rows_.data());
    }

private:
    int bandRows_;
    const std::function<bool(int, int)>& start_;
    const std::function<void(int, int, const uint8_t*)>& band_;
    int height_ = 0;
    size_t stride_ = 0;
    std::vector<uint8_t> rows_;
};

}  // namespace

bool OpenOpd::loadBands(InputStream& in, const std::string& name, int bandRows,
                        const std::function<bool(int, int)>& start,
                        const std::function<void(int, int, const uint8_t*)>& band) {
    BandedPicture sink(bandRows, start, band);
    return decode(in, name, Decode::Pixels, &sink) != nullptr;
}

std::unique_ptr<OpdImage> OpenOpd::load(InputStream& in, const std::string& name, Decode decode) {
    if (decode != Decode::Pixels)
        return OpenOpd::decode(in, name, decode, nullptr);
    WholePicture sink;
    if (!OpenOpd::decode(in, name, decode, &sink))
        return nullptr;
    return std::make_unique<OpdImage>(std::move(sink.pixels), width, height);
}

std::unique_ptr<OpdImage> OpenOpd::decode(InputStream& in, const std::string& name,
                                          Decode decode, RowSink* sink) {
    const bool withPixels = decode == Decode::Pixels;
    const char* file = name.c_str();
    if (!checkHead(in)) {
        engine::logFormat(kTag, "%s: bad mark (not a packed image)", file);
        return nullptr;
    }
    width = loadWidth(in);
    height = loadHeight(in);
    bitDepth = loadBitDepth(in);
    imageType = loadImageType(in);
    if (in.failed()) {
        engine::logFormat(kTag, "%s: truncated header", file);
        return nullptr;
    }
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) {
        engine::logFormat(kTag, "%s: bad size %d x %d (each side must be 1 to %d)", file, width,
                          height, kMaxSide);
        return nullptr;
    }
    const int bpp = bytesPerPixel(imageType);
    if (bpp == 0) {
        engine::logFormat(kTag, "%s: unsupported image type %d", file, imageType);
        return nullptr;
    }

    std::vector<uint32_t> palette;
    if (imageType == kTypeIndexed) {
        palette = loadPaletteBuf(in);
        if (in.failed()) {
            engine::logFormat(kTag, "%s: truncated palette block", file);
            return nullptr;
        }
    }
    // The pixel block is read where it lies in the stream.
    const int blockLength = in.readInt();
    const uint8_t* compressed = in.readSpan(blockLength);
    if (in.failed()) {
        engine::logFormat(kTag, "%s: truncated pixel block", file);
        return nullptr;
    }
    const size_t compressedSize = static_cast<size_t>(blockLength);

    const int64_t expected = getUncompressByteSize(width, height, imageType);
    if (expected > static_cast<int64_t>(compressedSize) * kMaxInflateRatio + kInflateSlack) {
        engine::logFormat(kTag,
                          "%s: cannot inflate a pixel block of %zu bytes to the %" PRId64
                          " bytes the rows need",
                          file, compressedSize, expected);
        return nullptr;
    }

    if (decode == Decode::HeaderOnly)
        return std::make_unique<OpdImage>(std::vector<uint8_t>(), width, height);
    if (!withPixels) {
        int bad = -1;
        if (inflatesExactly(compressed, compressedSize, static_cast<size_t>(expected), width,
                            height, imageType, palette.size(), bad)) {
            if (bad >= 0) {
                engine::logFormat(kTag, "%s: palette index %d beyond the %zu palette entries",
                                  file, bad, palette.size());
                return nullptr;
            }
            return std::make_unique<OpdImage>(std::vector<uint8_t>(), width, height);
        }
    }

    // Rows are inflated one at a time into a small buffer that stays in cache and are
    // reconstructed from there straight into the RGBA pixels, instead of inflating the whole
    // stream into a second picture-sized buffer first.
    const size_t samples = static_cast<size_t>(width) * static_cast<size_t>(bpp);
    std::vector<uint8_t> row(samples + 1);
    // RGB rows are reconstructed into one of two rows (this one and the one above) before they
    // are widened; the row above the first one reads as zeros.
    std::vector<uint8_t> rgbRows(imageType == kTypeRGB ? samples * 2 : 0);
    const std::vector<uint8_t> zeros(samples);
    if (withPixels && !sink->begin(width, height))
        return nullptr;

    RowInflater inflater(compressed, compressedSize);
    const uint8_t* prev = zeros.data();
    for (int y = 0; y < height; ++y) {
        const RowInflater::Result r = inflater.fill(row.data(), row.size());
        if (r == RowInflater::Result::Failed) {
            engine::logFormat(kTag, "%s: zlib stream fails (zlib error %d)", file,
                              inflater.error());
            return nullptr;
        }
        if (r == RowInflater::Result::EndedShort) {
            engine::logFormat(kTag,
                              "%s: pixel stream inflates to %" PRIu64 " bytes, the rows need %" PRId64,
                              file, inflater.total(), expected);
            return nullptr;
        }
        if (!withPixels) {
            // Only the palette indices can still make the file bad; rows need no rebuilding.
            if (imageType == kTypeIndexed) {
                const int bad = firstIndexBeyond(row.data() + 1, width, palette.size());
                if (bad >= 0) {
                    engine::logFormat(kTag, "%s: palette index %d beyond the %zu palette entries",
                                      file, bad, palette.size());
                    return nullptr;
                }
            }
            continue;
        }
        uint8_t* out = sink->row(y);
        switch (imageType) {
            case kTypeIndexed: {
                const int bad = loadIndexColor(row.data() + 1, width, palette, out);
                if (bad >= 0) {
                    engine::logFormat(kTag, "%s: palette index %d beyond the %zu palette entries",
                                      file, bad, palette.size());
                    return nullptr;
                }
                break;
            }
            case kTypeRGB: {
                uint8_t* cur = rgbRows.data() + (y % 2) * samples;
                de_filterRow(row[0], row.data() + 1, cur, prev, samples, 3);
                loadTrueColor_16(cur, width, out);
                prev = cur;
                break;
            }
            default:
                de_filterRow(row[0], row.data() + 1, out, prev, samples, 4);
                prev = out;
                break;
        }
        sink->rowDone(y);
    }
    // The stream must end with the rows. Up to two spare bytes tell a stream that ends there
    // from one that holds exactly one byte more and from one that holds many more.
    if (!inflater.ended()) {
        uint8_t spare[1];
        RowInflater::Result r = inflater.fill(spare, 1);
        if (r == RowInflater::Result::Filled) {
            r = inflater.fill(spare, 1);
            if (r == RowInflater::Result::EndedShort)
                r = RowInflater::Result::FilledAndEnded;  // exactly one byte more
            else if (r != RowInflater::Result::Failed) {
                engine::logFormat(kTag,
                                  "%s: pixel stream inflates to more than the %" PRId64
                                  " bytes the rows need",
                                  file, expected);
                return nullptr;
            }
        }
        if (r == RowInflater::Result::Failed) {
            engine::logFormat(kTag, "%s: zlib stream fails (zlib error %d)", file,
                              inflater.error());
            return nullptr;
        }
        if (r == RowInflater::Result::FilledAndEnded) {
            engine::logFormat(kTag,
                              "%s: pixel stream inflates to %" PRIu64 " bytes, the rows need %" PRId64,
                              file, inflater.total(), expected);
            return nullptr;
        }
    }
    return std::make_unique<OpdImage>(std::vector<uint8_t>(), width, height);
}

bool OpenOpd::readHeader(const uint8_t* head, size_t headSize, uint64_t fileSize, int& w,
                         int& h) {
    if (headSize > fileSize || headSize > static_cast<size_t>(INT32_MAX))
        return false;
    InputStream in;
    in.open(head, static_cast<int>(headSize));
    if (in.readInt() != kMark)
        return false;
    const int width = in.readInt();
    const int height = in.readInt();
    in.readChar();  // bit depth
    const int type = in.readChar();
    if (in.failed() || width < 1 || width > kMaxSide || height < 1 || height > kMaxSide)
        return false;
    const int bpp = bytesPerPixel(type);
    if (bpp == 0)
        return false;
    if (type == kTypeIndexed) {
        const int paletteLength = in.readInt();
        in.readSpan(paletteLength);
    }
    const int blockLength = in.readInt();
    if (in.failed() || blockLength < 0 ||
        static_cast<uint64_t>(blockLength) > fileSize - static_cast<uint64_t>(in.getPosition()))
        return false;
    const int64_t expected = getUncompressByteSize(width, height, type);
    if (expected > static_cast<int64_t>(blockLength) * kMaxInflateRatio + kInflateSlack)
        return false;
    w = width;
    h = height;
    return true;
}

bool OpenOpd::checkHead(InputStream& in) {
    const int mark = in.readInt();
    return !in.failed() && mark == kMark;
}

int OpenOpd::loadWidth(InputStream& in) {
    return in.readInt();
}
int OpenOpd::loadHeight(InputStream& in) {
    return in.readInt();
}
int OpenOpd::loadBitDepth(InputStream& in) {
    return in.readChar();
}
int OpenOpd::loadImageType(InputStream& in) {
    return in.readChar();
}

std::vector<uint32_t> OpenOpd::loadPaletteBuf(InputStream& in) {
    const int length = in.readInt();
    const std::vector<uint8_t> bytes = in.readBuf(length);
    std::vector<uint32_t> palette(bytes.size() / 4);
    for (size_t i = 0; i < palette.size(); ++i) {
        const uint8_t* p = &bytes[i * 4];
        palette[i] = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) |
                     uint32_t(p[3]);
    }
    return palette;
}

std::vector<uint8_t> OpenOpd::loadIdatBuf(InputStream& in) {
    const int length = in.readInt();
    return in.readBuf(length);
}

int OpenOpd::bytesPerPixel(int type) {
    switch (type) {
        case kTypeRGB:
            return 3;
        case kTypeIndexed:
            return 1;
        case kTypeRGBA:
            return 4;
        default:
            return 0;
    }
}

int64_t OpenOpd::getUncompressByteSize(int w, int h, int type) {
    return (static_cast<int64_t>(w) * bytesPerPixel(type) + 1) * static_cast<int64_t>(h);
}

int OpenOpd::loadIndexColor(const uint8_t* row, int w, const std::vector<uint32_t>& palette,
                            uint8_t* out) {
    const size_t entries = palette.size();
    for (int x = 0; x < w; ++x) {
        const uint8_t index = row[x];
        if (index >= entries)
            return index;
        const uint32_t colour = palette[index];
        out[0] = static_cast<uint8_t>(colour >> 24);
        out[1] = static_cast<uint8_t>(colour >> 16);
        out[2] = static_cast<uint8_t>(colour >> 8);
        out[3] = static_cast<uint8_t>(colour);
        out += 4;
    }
    return -1;
}

void OpenOpd::loadTrueColor_16(const uint8_t* row, int w, uint8_t* out) {
    for (int x = 0; x < w; ++x) {
        out[0] = row[0];
        out[1] = row[1];
        out[2] = row[2];
        out[3] = 255;
        row += 3;
        out += 4;
    }
}

namespace {

// Rows whose reconstruction depends on the pixel to the left. With the pixel size known at
// compile time, the left (and above-left) pixel stays in registers instead of being read back
// from the byte just stored, which would put a store-to-load round trip on every byte.
template <size_t Bpp, int Filter>
void leftDependentRow(const uint8_t* src, uint8_t* dst, const uint8_t* prev, size_t n) {
    uint8_t a[Bpp] = {};
    uint8_t c[Bpp] = {};
    for (size_t i = 0; i + Bpp <= n; i += Bpp) {
        for (size_t k = 0; k < Bpp; ++k) {
            const uint8_t b = prev[i + k];
            uint8_t x;
            if constexpr (Filter == 1) {
                x = OpenOpd::de_sub(src[i + k], a[k]);
            } else if constexpr (Filter == 3) {
                x = OpenOpd::de_average(src[i + k], a[k], b);
            } else {
                x = OpenOpd::de_paeth(src[i + k], a[k], b, c[k]);
            }
            dst[i + k] = x;
            a[k] = x;
            c[k] = b;
        }
    }
}

template <int Filter>
bool leftDependentRow(const uint8_t* src, uint8_t* dst, const uint8_t* prev, size_t n, size_t bpp) {
    if (bpp == 4) {
        leftDependentRow<4, Filter>(src, dst, prev, n);
        return true;
    }
    if (bpp == 3) {
        leftDependentRow<3, Filter>(src, dst, prev, n);
        return true;
    }
    return false;
}

}  // namespace

void OpenOpd::de_filterRow(int filter, const uint8_t* src, uint8_t* dst, const uint8_t* prev,
                           size_t n, size_t bpp) {
    switch (filter) {
        case 1:
            if (leftDependentRow<1>(src, dst, prev, n, bpp))
                break;
            for (size_t i = 0; i < bpp; ++i) dst[i] = src[i];
            for (size_t i = bpp; i < n; ++i) dst[i] = de_sub(src[i], dst[i - bpp]);
            break;
        case 2:
            for (size_t i = 0; i < n; ++i) dst[i] = de_up(src[i], prev[i]);
            break;
        case 3:
            if (leftDependentRow<3>(src, dst, prev, n, bpp))
                break;
            for (size_t i = 0; i < bpp; ++i) dst[i] = de_average(src[i], 0, prev[i]);
            for (size_t i = bpp; i < n; ++i) dst[i] = de_average(src[i], dst[i - bpp], prev[i]);
            break;
        case 4:
            if (leftDependentRow<4>(src, dst, prev, n, bpp))
                break;
            for (size_t i = 0; i < bpp; ++i) dst[i] = de_paeth(src[i], 0, prev[i], 0);
            for (size_t i = bpp; i < n; ++i)
                dst[i] = de_paeth(src[i], dst[i - bpp], prev[i], prev[i - bpp]);
            break;
        default:  // 0 (None), and unknown filters: the row stays as stored
            if (dst != src)
                std::memcpy(dst, src, n);
            break;
    }
}
