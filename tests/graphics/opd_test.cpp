// Packed image decoding: PNG row reconstruction checked against libpng on the very same
// filtered rows, the small cases that pin the format down, and every refusal of a malformed
// file with the reason it logs.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>

#include "assetkit/OpdWriter.h"
#include "data/InputStream.h"
#include "data/OutputStream.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "graphics/OpenOpd.h"

using assetkit::OpdWriter;

namespace {

using Bytes = std::vector<uint8_t>;

void appendToVector(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
void noFlush(png_structp) {}

const int* gRowFilters = nullptr;  // the PNG_FILTER_* mask for each row being written

// Runs after libpng has set up its row buffers and before it filters the row, so each row
// can be given its own filter.
void pickRowFilter(png_structp png, png_row_infop, png_bytep) {
    png_set_filter(png, PNG_FILTER_TYPE_BASE, gRowFilters[png_get_current_row_number(png)]);
}

// A real PNG written by libpng, each row with the filter asked for.
bool writePng(Bytes& out, const uint8_t* pixels, int w, int h, int channels,
              const int* rowFilters) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    gRowFilters = rowFilters;
    png_set_write_fn(png, &out, appendToVector, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_write_user_transform_fn(png, pickRowFilter);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        png_write_row(png, const_cast<png_bytep>(pixels + static_cast<size_t>(y * w * channels)));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

Bytes decodePngRGBA(const Bytes& file, int& w, int& h) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return {};
    image.format = PNG_FORMAT_RGBA;
    Bytes out(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr))
        return {};
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return out;
}

uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// The zlib stream of a PNG: its IDAT chunks joined.
Bytes idatOf(const Bytes& png) {
    Bytes idat;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = be32(&png[at]);
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0) {
            idat.insert(idat.end(), png.begin() + static_cast<long>(at + 8),
                        png.begin() + static_cast<long>(at + 8 + length));
        }
        at += 12 + length;
    }
    return idat;
}

Bytes inflateAll(const Bytes& z, size_t expected) {
    Bytes out(expected);
    uLongf n = expected;
    EXPECT_EQ(uncompress(out.data(), &n, z.data(), z.size()), Z_OK);
    out.resize(n);
    return out;
}

std::unique_ptr<OpdImage> decode(const Bytes& file, const std::string& name = "test.opd") {
    return OpenOpd::load(file.data(), static_cast<int>(file.size()), name);
}

Bytes pixelsOf(const OpdImage& image) {
    return Bytes(image.getPixels(), image.getPixels() + image.getSize());
}

// A packed image around rows given with their filter bytes.
Bytes packRows(int w, int h, int type, const Bytes& rows, const Bytes& palette = {}) {
    return OpdWriter::pack(w, h, 8, type, palette, OpdWriter::compress(rows));
}

struct FilterCase {
    const char* name;
    int channels;
    int rowFilter[2];  // 0..4
};

void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

class PngFilterReconstruction : public testing::TestWithParam<FilterCase> {};

TEST_P(PngFilterReconstruction, MatchesLibpngOnTheSameFilteredRows) {
    const FilterCase& c = GetParam();
    // Values chosen so every filter wraps modulo 256 and Paeth meets ties.
    const uint8_t rgba[2 * 2 * 4] = {250, 3,   128, 255, 7, 251, 129, 0,
                                     255, 200, 1,   128, 0, 4,   254, 9};
    Bytes source;
    for (int p = 0; p < 4; ++p) {
        for (int k = 0; k < c.channels; ++k) source.push_back(rgba[p * 4 + k]);
    }
    const int masks[2] = {PNG_FILTER_NONE << c.rowFilter[0], PNG_FILTER_NONE << c.rowFilter[1]};
    Bytes png;
    ASSERT_TRUE(writePng(png, source.data(), 2, 2, c.channels, masks));

    const Bytes idat = idatOf(png);
    const Bytes rows = inflateAll(idat, (2 * c.channels + 1) * 2);
    ASSERT_EQ(rows.size(), static_cast<size_t>((2 * c.channels + 1) * 2));
    ASSERT_EQ(rows[0], c.rowFilter[0]) << "libpng did not use the filter asked for on row 0";
    ASSERT_EQ(rows[2 * c.channels + 1], c.rowFilter[1]) << "nor on row 1";

    int pw = 0, ph = 0;
    const Bytes expected = decodePngRGBA(png, pw, ph);
    ASSERT_EQ(expected.size(), 16u);

    auto image = decode(OpdWriter::pack(2, 2, 8, c.channels == 4 ? 6 : 2, {}, idat));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 2);
    EXPECT_EQ(image->getHeight(), 2);
    EXPECT_EQ(pixelsOf(*image), expected);
    for (int p = 0; p < 4; ++p) {
        for (int k = 0; k < c.channels; ++k) {
            EXPECT_EQ(image->pixels[p * 4 + k], rgba[p * 4 + k]);
        }
        if (c.channels == 3) {
            EXPECT_EQ(image->pixels[p * 4 + 3], 255);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RowFilters, PngFilterReconstruction,
                         testing::Values(FilterCase{"RgbSubThenUp", 3, {1, 2}},
                                         FilterCase{"RgbaSubThenUp", 4, {1, 2}},
                                         FilterCase{"RgbAverageThenPaeth", 3, {3, 4}},
                                         FilterCase{"RgbaPaethThenAverage", 4, {4, 3}},
                                         FilterCase{"RgbaUpThenPaeth", 4, {2, 4}},
                                         FilterCase{"RgbNoneThenSub", 3, {0, 1}},
                                         FilterCase{"RgbaAverageThenNone", 4, {3, 0}}),
                         [](const testing::TestParamInfo<FilterCase>& info) {
                             return std::string(info.param.name);
                         });

// The writer's filtered rows wrapped in a PNG container: libpng must read back the source.
TEST(OpdWriterRows, DecodeInLibpngToTheSource) {
    const int w = 13, h = 7;
    Bytes source(w * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &source[(y * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 19 + y * 3);
            p[1] = static_cast<uint8_t>((x ^ y) * 37);
            p[2] = static_cast<uint8_t>(y * 40);
            p[3] = static_cast<uint8_t>(255 - x * y);
        }
    }
    for (auto filter :
         {assetkit::RowFilter::Adaptive, assetkit::RowFilter::None, assetkit::RowFilter::Sub,
          assetkit::RowFilter::Up, assetkit::RowFilter::Average, assetkit::RowFilter::Paeth}) {
        SCOPED_TRACE(static_cast<int>(filter));
        const Bytes idat =
            OpdWriter::compress(OpdWriter::filterRows(source.data(), w, h, 4, filter));
        OutputStream png;
        const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        png.writeBuf(signature, 8);
        auto chunk = [&png](const char* type, const Bytes& data) {
            png.writeInt(static_cast<int>(data.size()));
            Bytes typed(type, type + 4);
            typed.insert(typed.end(), data.begin(), data.end());
            png.writeBuf(typed);
            png.writeInt(static_cast<int>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
        };
        OutputStream ihdr;
        ihdr.writeInt(w);
        ihdr.writeInt(h);
        for (int v : {8, 6, 0, 0, 0}) ihdr.writeChar(v);
        chunk("IHDR", ihdr.bytes());
        chunk("IDAT", idat);
        chunk("IEND", {});
        int pw = 0, ph = 0;
        EXPECT_EQ(decodePngRGBA(png.bytes(), pw, ph), source);
        EXPECT_EQ(pixelsOf(*decode(OpdWriter::pack(w, h, 8, 6, {}, idat))), source);
    }
}

TEST(OpenOpd, DecodesOnePixelRgba) {
    auto image = decode(packRows(1, 1, 6, {0, 10, 20, 30, 40}));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixelsOf(*image), (Bytes{10, 20, 30, 40}));
    EXPECT_EQ(image->getSize(), 4);
    EXPECT_EQ(OpenOpd::width, 1);
    EXPECT_EQ(OpenOpd::height, 1);
    EXPECT_EQ(OpenOpd::bitDepth, 8);
    EXPECT_EQ(OpenOpd::imageType, 6);
}

TEST(OpenOpd, DecodesIndexedPixelsWithPaletteAlpha) {
    const Bytes palette = {255, 0, 0, 255, 0, 0, 255, 128};
    auto image = decode(packRows(2, 1, 3, {0, 1, 0}, palette));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixelsOf(*image), (Bytes{0, 0, 255, 128, 255, 0, 0, 255}));
}

TEST(OpenOpd, IndexedRowsIgnoreTheirFilterByte) {
    // The filter byte of an indexed row is skipped: a "Sub" byte must not add the left index.
    const Bytes palette = {1, 1, 1, 1, 2, 2, 2, 2};
    auto image = decode(packRows(2, 1, 3, {1, 1, 1}, palette));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixelsOf(*image), (Bytes{2, 2, 2, 2, 2, 2, 2, 2}));
}

TEST(OpenOpd, UnknownFilterByteLeavesTheRowAsStored) {
    // Row 0 has filter 7 and stays as stored; row 1 (Up) then builds on the stored bytes.
    const Bytes rows = {7, 1, 2, 3, 4, 250, 251, 252, 253,  // row 0
                        2, 1, 1, 1, 1, 10,  10,  10,  10};  // row 1: Up
    auto image = decode(packRows(2, 2, 6, rows));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixelsOf(*image), (Bytes{1, 2, 3, 4, 250, 251, 252, 253, 2, 3, 4, 5, 4, 5, 6, 7}));
}

TEST(OpenOpd, AcceptsTheLargestSide) {
    const int w = OpenOpd::kMaxSide;
    Bytes row(1 + w * 4, 0);
    for (int x = 0; x < w; ++x) row[1 + x * 4] = static_cast<uint8_t>(x);
    auto image = decode(packRows(w, 1, 6, row));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getSize(), w * 4);
    EXPECT_EQ(image->pixels[(w - 1) * 4], static_cast<uint8_t>(w - 1));
}

TEST(OpenOpd, LoadsThroughTheFileLayer) {
    engine::MemoryFiles files;
    engine::ScopedServices services({nullptr, nullptr, &files});
    const uint8_t rgb[] = {1, 2, 3, 4, 5, 6};
    files.put("base/pic.opd", OpdWriter::writeRGB(rgb, 2, 1));
    auto image = OpenOpd::load("base/pic.opd");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixelsOf(*image), (Bytes{1, 2, 3, 255, 4, 5, 6, 255}));

    engine::ScopedLogCapture capture;
    EXPECT_EQ(OpenOpd::load("base/missing.opd"), nullptr);
    EXPECT_TRUE(capture.log().contains("base/missing.opd: the file cannot be read"));
}

// A file with the given header fields, palette block (type 3) and pixel block.
Bytes rawFile(int mark, int w, int h, int type, const Bytes& palette, const Bytes& block) {
    OutputStream out;
    out.writeInt(mark);
    out.writeInt(w);
    out.writeInt(h);
    out.writeChar(8);
    out.writeChar(type);
    if (type == 3) {
        out.writeInt(static_cast<int>(palette.size()));
        out.writeBuf(palette);
    }
    out.writeInt(static_cast<int>(block.size()));
    out.writeBuf(block);
    return out.bytes();
}

Bytes cut(Bytes b, size_t n) {
    b.resize(b.size() - n);
    return b;
}

struct Refusal {
    const char* name;
    Bytes file;
    const char* reason;
};

TEST(OpenOpd, RefusesMalformedFilesWithTheReason) {
    const Bytes rgbaRows = {0, 1, 2, 3, 4, 0, 5, 6, 7, 8};  // 1 x 2 RGBA
    const Bytes rgbaBlock = OpdWriter::compress(rgbaRows);
    const Bytes good = rawFile(OpenOpd::kMark, 1, 2, 6, {}, rgbaBlock);
    const Bytes palette = {9, 9, 9, 9, 8, 8, 8, 8};
    Bytes negativePalette = rawFile(OpenOpd::kMark, 1, 1, 3, {}, OpdWriter::compress({0, 0}));
    negativePalette[17] = 0xFF;  // palette length -1
    negativePalette[14] = negativePalette[15] = negativePalette[16] = 0xFF;
    Bytes oneByteMore = rgbaRows;
    oneByteMore.push_back(0);
    Bytes muchMore = rgbaRows;
    muchMore.resize(200, 7);
    Bytes corrupt = rgbaBlock;
    corrupt[corrupt.size() / 2] ^= 0x5A;
    corrupt.back() ^= 0xFF;  // and the checksum, so no single flip goes unseen

    const Refusal cases[] = {
        {"empty", {}, "bad mark"},
        {"mark only partly there", {'O', 'P', 'D'}, "bad mark"},
        {"other mark", rawFile(0x4F50442D, 1, 2, 6, {}, rgbaBlock), "bad mark"},
        {"header cut", Bytes(good.begin(), good.begin() + 10), "truncated header"},
        {"zero width", rawFile(OpenOpd::kMark, 0, 2, 6, {}, rgbaBlock), "bad size 0 x 2"},
        {"negative height", rawFile(OpenOpd::kMark, 1, -2, 6, {}, rgbaBlock), "bad size 1 x -2"},
        {"width too large", rawFile(OpenOpd::kMark, 8193, 1, 6, {}, rgbaBlock),
         "bad size 8193 x 1"},
        {"height too large", rawFile(OpenOpd::kMark, 1, 8193, 6, {}, rgbaBlock),
         "bad size 1 x 8193"},
        {"grey type", rawFile(OpenOpd::kMark, 1, 2, 0, {}, rgbaBlock), "unsupported image type 0"},
        {"grey alpha type", rawFile(OpenOpd::kMark, 1, 2, 4, {}, rgbaBlock),
         "unsupported image type 4"},
        {"palette cut", cut(rawFile(OpenOpd::kMark, 1, 1, 3, palette, {}), 7),
         "truncated palette block"},
        {"negative palette length", negativePalette, "truncated palette block"},
        {"pixel block cut", cut(good, 1), "truncated pixel block"},
        {"corrupt zlib", rawFile(OpenOpd::kMark, 1, 2, 6, {}, corrupt), "zlib stream fails"},
        {"zlib cut short", rawFile(OpenOpd::kMark, 1, 2, 6, {}, cut(rgbaBlock, 3)),
         "zlib stream fails"},
        {"too few rows", rawFile(OpenOpd::kMark, 1, 3, 6, {}, rgbaBlock),
         "pixel stream inflates to 10 bytes, the rows need 15"},
        {"one byte more", rawFile(OpenOpd::kMark, 1, 2, 6, {}, OpdWriter::compress(oneByteMore)),
         "pixel stream inflates to 11 bytes, the rows need 10"},
        {"many bytes more", rawFile(OpenOpd::kMark, 1, 2, 6, {}, OpdWriter::compress(muchMore)),
         "pixel stream inflates to more than the 10 bytes the rows need"},
        {"block far too small", rawFile(OpenOpd::kMark, 8192, 8192, 6, {}, rgbaBlock),
         "cannot inflate a pixel block"},
        {"index beyond palette",
         rawFile(OpenOpd::kMark, 3, 1, 3, palette, OpdWriter::compress({0, 1, 0, 2})),
         "palette index 2 beyond the 2 palette entries"},
        {"empty palette", rawFile(OpenOpd::kMark, 1, 1, 3, {}, OpdWriter::compress({0, 0})),
         "palette index 0 beyond the 0 palette entries"},
    };
    ASSERT_NE(decode(good), nullptr) << "the unbroken file must decode";
    // Checking a file without building its pixels refuses exactly the same files.
    for (const bool withPixels : {true, false}) {
        for (const Refusal& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withPixels ? "" : " (size only)"));
            engine::ScopedLogCapture capture;
            InputStream in;
            in.open(c.file.data(), static_cast<int>(c.file.size()));
            EXPECT_EQ(OpenOpd::load(in, "bad.opd", withPixels), nullptr);
            EXPECT_TRUE(capture.log().contains(std::string("bad.opd: ") + c.reason))
                << (capture.log().lines().empty() ? "nothing logged"
                                                  : capture.log().lines().back());
        }
    }
}

// The size-only check (used under the null back end) inflates a stream whole with another
// inflater and falls back to the row-by-row one for anything that is not exactly right; on
// damaged copies of real pictures both modes must accept and refuse the same files with the
// same message.
TEST(OpenOpd, SizeOnlyCheckAgreesWithTheFullDecodeOnDamagedFiles) {
    std::vector<Bytes> pictures;
    Bytes rgba(24 * 16 * 4), rgb(17 * 9 * 3), indices(20 * 12);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i * 7) ^ (i >> 5));
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 13 + (i >> 3));
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>((i / 3) % 4);
    pictures.push_back(OpdWriter::writeRGBA(rgba.data(), 24, 16));
    pictures.push_back(OpdWriter::writeRGB(rgb.data(), 17, 9));
    pictures.push_back(OpdWriter::writeIndexed(indices.data(), 20, 12,
                                               {0, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255}));
    auto outcome = [](const Bytes& file, bool withPixels) {
        engine::ScopedLogCapture capture;
        InputStream in;
        in.open(file.data(), static_cast<int>(file.size()));
        const bool loaded = OpenOpd::load(in, "damaged.opd", withPixels) != nullptr;
        return loaded ? std::string("loaded")
                      : (capture.log().lines().empty() ? std::string("refused silently")
                                                       : capture.log().lines().back());
    };
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    int refused = 0;
    int cases = 0;
    for (const Bytes& picture : pictures) {
        ASSERT_EQ(outcome(picture, false), "loaded");
        for (int k = 0; k < 300; ++k) {
            Bytes damaged = picture;
            switch (k % 3) {
                case 0:  // one byte changed
                    damaged[next() % damaged.size()] ^= static_cast<uint8_t>(1 + next() % 255);
                    break;
                case 1:  // a run of bytes overwritten
                    for (size_t at = next() % damaged.size(), n = 1 + next() % 8;
                         n > 0 && at < damaged.size(); --n, ++at)
                        damaged[at] = static_cast<uint8_t>(next());
                    break;
                default:  // cut short
                    damaged.resize(next() % damaged.size());
                    break;
            }
            const std::string full = outcome(damaged, true);
            EXPECT_EQ(outcome(damaged, false), full) << "damage " << k;
            refused += full != "loaded";
            ++cases;
        }
    }
    // Most damage is refused, some (a changed colour in a stored palette) is not.
    EXPECT_GT(refused, cases / 2);
}

// The size-only check inflates into a buffer kept for the next check (the rows of a 1250 x 1250
// RGBA picture) and a larger stream into one of its own; the kept buffer may have
// been readied ahead of the checks (written in advance, as the loading screen does). In every
// case the answers are the full decode's, and the header-only read of bytes known to be good
// gives the same size without inflating.
TEST(OpenOpd, LargePicturesAreCheckedLikeSmallOnes) {
    auto outcome = [](const Bytes& file, OpenOpd::Decode decode) {
        engine::ScopedLogCapture capture;
        InputStream in;
        in.open(file.data(), static_cast<int>(file.size()));
        const auto image = OpenOpd::load(in, "large.opd", decode);
        if (image)
            return std::to_string(image->getWidth()) + " x " + std::to_string(image->getHeight());
        return capture.log().lines().empty() ? std::string("refused silently")
                                             : capture.log().lines().back();
    };
    struct Size {
        int w, h;
    };
    // 4.3 MB of rows (in the kept buffer) and 8.4 MB (more than its 6.3 MB).
    for (const Size size : {Size{1040, 1030}, Size{2048, 1030}}) {
        const int w = size.w, h = size.h;
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const std::string answer = std::to_string(w) + " x " + std::to_string(h);
        Bytes rgba(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i / 4) % 251);
        const Bytes good = OpdWriter::writeRGBA(rgba.data(), w, h);
        Bytes changed = good, cutShort(good.begin(), good.end() - 5), taller = good;
        changed[good.size() / 2] ^= 0x21;
        taller[11] = static_cast<uint8_t>(h + 1);  // the height's low byte: one row more
        ASSERT_EQ(taller[10], h >> 8);
        EXPECT_EQ(outcome(good, OpenOpd::Decode::Pixels), answer);
        EXPECT_EQ(outcome(good, OpenOpd::Decode::HeaderOnly), answer);
        std::vector<std::string> full;
        for (const Bytes& file : {changed, cutShort, taller}) {
            full.push_back(outcome(file, OpenOpd::Decode::Pixels));
            EXPECT_EQ(full.back().rfind("opd: large.opd: ", 0), 0u) << full.back();
        }
        for (const bool readied : {false, true}) {
            SCOPED_TRACE(readied ? "kept buffer readied" : "as it was");
            if (readied) {
                int steps = 0;
                while (OpenOpd::prepareCheckBuffer(1 << 20)) ++steps;
                EXPECT_LE(steps, static_cast<int>(OpenOpd::kCheckBufferBytes >> 20));
                EXPECT_FALSE(OpenOpd::prepareCheckBuffer(1 << 20));  // nothing left to ready
            }
            EXPECT_EQ(outcome(good, OpenOpd::Decode::Check), answer);
            int k = 0;
            for (const Bytes& file : {changed, cutShort, taller})
                EXPECT_EQ(outcome(file, OpenOpd::Decode::Check), full[k++]);
        }
    }
}

// A picture decoded in bands gives the rows of the whole decode, in order and once each, for
// every image type, for band heights that divide the height and that do not, and for a band
// taller than the picture; a file that is refused in the whole decode is refused in bands with
// the same message, also when the fault is found after bands were already given.
TEST(OpenOpd, BandsHoldTheRowsOfTheWholeDecode) {
    const int w = 23, h = 37;
    Bytes rgba(static_cast<size_t>(w) * h * 4), rgb(static_cast<size_t>(w) * h * 3),
        indices(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i * 7) ^ (i >> 5));
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 13 + (i >> 3));
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>((i / 3) % 4);
    const Bytes files[] = {
        OpdWriter::writeRGBA(rgba.data(), w, h),
        OpdWriter::writeRGB(rgb.data(), w, h),
        OpdWriter::writeIndexed(indices.data(), w, h,
                                {0, 0, 0, 255, 255, 0, 0, 128, 0, 255, 0, 255, 0, 0, 255, 0}),
    };
    for (const Bytes& file : files) {
        const auto whole = decode(file);
        ASSERT_NE(whole, nullptr);
        for (const int bandRows : {2, 5, 37, 64}) {
            SCOPED_TRACE("bands of " + std::to_string(bandRows) + " rows");
            InputStream in;
            in.open(file.data(), static_cast<int>(file.size()));
            Bytes rows;
            int next = 0, started = 0;
            const bool ok = OpenOpd::loadBands(
                in, "banded.opd", bandRows,
                [&](int width, int height) {
                    ++started;
                    EXPECT_EQ(width, w);
                    EXPECT_EQ(height, h);
                    return true;
                },
                [&](int first, int n, const uint8_t* pixels) {
                    EXPECT_EQ(first, next);
                    EXPECT_EQ(n, std::min(bandRows, h - first));
                    rows.insert(rows.end(), pixels, pixels + static_cast<size_t>(n) * w * 4);
                    next = first + n;
                });
            EXPECT_TRUE(ok);
            EXPECT_EQ(started, 1);
            EXPECT_EQ(next, h);
            EXPECT_EQ(rows, whole->pixels);
        }
    }

    // Refusals: one found in the header (no band given), and streams found bad only after
    // their last row (bands given, then refused).
    Bytes longer(static_cast<size_t>(w) * 4 + 1, 0);
    Bytes rowsAndMore;
    for (int y = 0; y < h; ++y) rowsAndMore.insert(rowsAndMore.end(), longer.begin(), longer.end());
    rowsAndMore.resize(rowsAndMore.size() + 300, 1);
    Bytes badChecksum = files[0];
    badChecksum.back() ^= 0xFF;
    const Refusal refusals[] = {
        {"bad size", rawFile(OpenOpd::kMark, 0, 2, 6, {}, OpdWriter::compress({0})),
         "bad size 0 x 2"},
        {"rows and more", rawFile(OpenOpd::kMark, w, h, 6, {}, OpdWriter::compress(rowsAndMore)),
         "pixel stream inflates to more than"},
        {"checksum", badChecksum, "zlib stream fails"},
    };
    for (const Refusal& c : refusals) {
        SCOPED_TRACE(c.name);
        std::string whole;
        {
            engine::ScopedLogCapture capture;
            EXPECT_EQ(decode(c.file), nullptr);
            ASSERT_FALSE(capture.log().lines().empty());
            whole = capture.log().lines().back();
        }
        engine::ScopedLogCapture capture;
        InputStream in;
        in.open(c.file.data(), static_cast<int>(c.file.size()));
        EXPECT_FALSE(OpenOpd::loadBands(
            in, "bad.opd", 8, [](int, int) { return true; }, [](int, int, const uint8_t*) {}));
        EXPECT_TRUE(capture.log().contains(std::string("bad.opd: ") + c.reason))
            << (capture.log().lines().empty() ? "nothing logged" : capture.log().lines().back());
        EXPECT_EQ(whole.find(c.reason) != std::string::npos, true) << whole;
    }

    // A start that refuses the size stops the decode before any band.
    InputStream in;
    in.open(files[0].data(), static_cast<int>(files[0].size()));
    int bands = 0;
    EXPECT_FALSE(OpenOpd::loadBands(
        in, "refused.opd", 8, [](int, int) { return false; },
        [&](int, int, const uint8_t*) { ++bands; }));
    EXPECT_EQ(bands, 0);
}

}  // namespace
