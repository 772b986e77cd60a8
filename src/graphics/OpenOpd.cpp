// Packed image decoding: header checks, palette and pixel blocks, zlib inflation, PNG row
// reconstruction and the conversion to RGBA.
#include "graphics/OpenOpd.h"

#include <zlib.h>

#include <cinttypes>
#include <cstring>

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

}  // namespace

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
    const std::vector<uint8_t> compressed = loadIdatBuf(in);
    if (in.failed()) {
        engine::logFormat(kTag, "%s: truncated pixel block", file);
        return nullptr;
    }

    const int64_t expected = getUncompressByteSize(width, height, imageType);
    if (expected > static_cast<int64_t>(compressed.size()) * kMaxInflateRatio + kInflateSlack) {
        engine::logFormat(kTag,
                          "%s: cannot inflate a pixel block of %zu bytes to the %" PRId64
                          " bytes the rows need",
                          file, compressed.size(), expected);
        return nullptr;
    }
    // One spare byte tells a stream that holds more than the rows need (it fills the spare byte)
    // from one cut short right at the end (zlib reports the missing end of the stream).
    // Not value-initialised: inflation overwrites every byte that is used.
    const auto rows = std::unique_ptr<uint8_t[]>(new uint8_t[static_cast<size_t>(expected) + 1]);
    uint64_t inflated = 0;
    const int rc =
        uncompresser(compressed, rows.get(), static_cast<uint64_t>(expected) + 1, &inflated);
    if (rc == Z_BUF_ERROR) {
        engine::logFormat(
            kTag, "%s: pixel stream inflates to more than the %" PRId64 " bytes the rows need",
            file, expected);
        return nullptr;
    }
    if (rc != Z_OK) {
        engine::logFormat(kTag, "%s: zlib stream fails (zlib error %d)", file, rc);
        return nullptr;
    }
    if (static_cast<int64_t>(inflated) != expected) {
        engine::logFormat(kTag,
                          "%s: pixel stream inflates to %" PRIu64 " bytes, the rows need %" PRId64,
                          file, inflated, expected);
        return nullptr;
    }

    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    switch (imageType) {
        case kTypeIndexed: {
            const int bad = loadIndexColor(rows.get(), width, height, palette, pixels.data());
            if (bad >= 0) {
                engine::logFormat(kTag, "%s: palette index %d beyond the %zu palette entries", file,
                                  bad, palette.size());
                return nullptr;
            }
            break;
        }
        case kTypeRGB:
            loadTrueColor_16(rows.get(), width, height, pixels.data());
            break;
        default:
            loadTrueColor_32(rows.get(), width, height, pixels.data());
            break;
    }
    return std::make_unique<OpdImage>(std::move(pixels), width, height);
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

int OpenOpd::uncompresser(const std::vector<uint8_t>& compressed, uint8_t* out, uint64_t outSize,
                          uint64_t* inflated) {
    uLongf destLen = static_cast<uLongf>(outSize);
    const int rc =
        uncompress(out, &destLen, compressed.data(), static_cast<uLong>(compressed.size()));
    if (inflated)
        *inflated = destLen;
    return rc;
}

int OpenOpd::loadIndexColor(const uint8_t* rows, int w, int h, const std::vector<uint32_t>& palette,
                            uint8_t* out) {
    // Indexed rows are stored unfiltered: the filter byte is skipped, not applied.
    const size_t entries = palette.size();
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = rows + static_cast<size_t>(y) * (static_cast<size_t>(w) + 1) + 1;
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
    }
    return -1;
}

void OpenOpd::loadTrueColor_16(uint8_t* rows, int w, int h, uint8_t* out) {
    de_filterColor(rows, w, h, 3);
    const size_t stride = static_cast<size_t>(w) * 3 + 1;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = rows + static_cast<size_t>(y) * stride + 1;
        for (int x = 0; x < w; ++x) {
            out[0] = row[0];
            out[1] = row[1];
            out[2] = row[2];
            out[3] = 255;
            row += 3;
            out += 4;
        }
    }
}

void OpenOpd::loadTrueColor_32(uint8_t* rows, int w, int h, uint8_t* out) {
    // The output rows are the reconstructed rows without their filter bytes, so each row is
    // reconstructed straight into place: one pass instead of reconstruct-then-copy.
    const size_t n = static_cast<size_t>(w) * 4;
    const std::vector<uint8_t> zeros(n);
    const uint8_t* prev = zeros.data();
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = rows + static_cast<size_t>(y) * (n + 1);
        uint8_t* dst = out + static_cast<size_t>(y) * n;
        de_filterRow(row[0], row + 1, dst, prev, n, 4);
        prev = dst;
    }
}

void OpenOpd::de_filterColor(uint8_t* rows, int w, int h, int bpp) {
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(bpp);
    // The row above the first one reads as zeros.
    const std::vector<uint8_t> zeros(n);
    const uint8_t* prev = zeros.data();
    for (int y = 0; y < h; ++y) {
        uint8_t* row = rows + static_cast<size_t>(y) * (n + 1);
        de_filterRow(row[0], row + 1, row + 1, prev, n, static_cast<size_t>(bpp));
        prev = row + 1;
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
