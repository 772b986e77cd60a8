// Decoding one large picture as a packed image and as a PNG read by libpng, side by side.
// The picture (1024 x 1024 RGBA: gradients, discs, stripes and soft edges, not noise) is
// encoded once per run with the same zlib level for both, so the two decoders inflate
// streams of similar size and differ mostly in their row reconstruction and copying.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstring>

#include "assetkit/OpdWriter.h"
#include "graphics/OpenOpd.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kSide = 1024;
constexpr int kLevel = 9;

// Computes the pixels from their coordinates alone, so every run encodes the same picture, row by
// row with four bytes per pixel.
Bytes makePicture() {
    Bytes p(static_cast<size_t>(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            uint8_t* q = &p[(static_cast<size_t>(y) * kSide + x) * 4];
            const double dx = x - 400.0, dy = y - 600.0;
            const double d = std::sqrt(dx * dx + dy * dy);
            const bool disc = d < 250.0;
            const bool stripe = ((x + y) / 64) % 2 == 0;
            // The formulas stay within a byte: inside the disc red runs from 230 down to about
            // 167, and outside it x / 4 reaches 255 at most.
            q[0] = static_cast<uint8_t>(disc ? 230 - d / 4 : x / 4);
            q[1] = static_cast<uint8_t>(stripe ? y / 4 : 40);
            q[2] = static_cast<uint8_t>(disc ? 60 : (x ^ y) / 8);
            // Alpha is 255 within the disc, then falls over a ring: 240 at distance 240, 120 at
            // 250, near 0 just before 260. Beyond that it is 200.
            q[3] = static_cast<uint8_t>(d < 240.0 ? 255 : (d < 260.0 ? (260.0 - d) * 12 : 200));
        }
    }
    return p;
}

// libpng calls this with each piece of output; the I/O pointer is the vector handed to
// png_set_write_fn.
void appendToVector(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
// Memory needs no flushing, but with a null callback libpng could fall back on its default, which
// treats the I/O pointer as a FILE.
void noFlush(png_structp) {}

bool encodePng(const Bytes& pixels, Bytes& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here with a nonzero value, so this must come before
    // the writing calls it covers.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendToVector, noFlush);
    png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, kLevel);
    png_write_info(png, info);
    for (int y = 0; y < kSide; ++y) {
        png_write_row(png, const_cast<png_bytep>(&pixels[static_cast<size_t>(y) * kSide * 4]));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

struct Encoded {
    Bytes opd;
    Bytes png;
    Encoded() {
        const Bytes pixels = makePicture();
        assetkit::OpdOptions options;
        options.level = kLevel;
        opd = assetkit::OpdWriter::writeRGBA(pixels.data(), kSide, kSide, options);
        encodePng(pixels, png);
    }
};

// The static is built on the first call and shared by both benchmarks. Each calls this before its
// timed loop, so encoding is not measured.
const Encoded& encoded() {
    static const Encoded e;
    return e;
}

void BM_DecodeOpd(benchmark::State& state) {
    const Bytes& file = encoded().opd;
    for (auto _ : state) {
        auto image = OpenOpd::load(file.data(), static_cast<int>(file.size()), "bench.opd");
        if (!image) {
            state.SkipWithError("packed image did not decode");
            return;
        }
        benchmark::DoNotOptimize(image->pixels.data());
    }
    state.counters["file_bytes"] = static_cast<double>(file.size());
    // Counts decoded bytes, 4194304 per iteration, not file bytes, so the two throughputs compare
    // directly.
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}

void BM_DecodePng(benchmark::State& state) {
    const Bytes& file = encoded().png;
    for (auto _ : state) {
        png_image image;
        // libpng's simplified reader expects a cleared structure with its version set before
        // reading begins.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
            state.SkipWithError("PNG did not open");
            return;
        }
        // The format must be chosen between the two read calls, and before the buffer is sized,
        // since PNG_IMAGE_SIZE depends on it. The buffer is allocated within the timed loop.
        image.format = PNG_FORMAT_RGBA;
        Bytes out(PNG_IMAGE_SIZE(image));
        // A row stride of 0 means tightly packed rows, matching the buffer's size.
        if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) {
            state.SkipWithError("PNG did not decode");
            return;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["file_bytes"] = static_cast<double>(file.size());
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}

}  // namespace

BENCHMARK(BM_DecodeOpd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePng)->Unit(benchmark::kMillisecond);
