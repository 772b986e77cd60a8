// Textures and the PNG decoder on the null back end: the loader is chosen by the exact ending
// of the full path, pictures that cannot be loaded leave an empty texture, uploads use the
// picture's format and sizes, and PNG files of every colour type decode to 8-bit RGB(A).
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>

#include "assetkit/OpdWriter.h"
#include "engine/Log.h"
#include "engine/PngDecoder.h"
#include "engine/Services.h"
#include "fixtures/RenderHarness.h"
#include "graphics/OpdImage.h"
#include "graphics/TextureGL.h"
#include "graphics/gl/NullApi.h"

namespace {

// A PNG of any libpng simplified format (grey, grey-alpha, 16-bit linear, colour-mapped).
std::vector<uint8_t> encodeFormat(const void* pixels, int w, int h, png_uint_32 format,
                                  const void* colormap = nullptr, int entries = 0) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = format;
    image.colormap_entries = static_cast<png_uint_32>(entries);
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, pixels, 0, colormap));
    std::vector<uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, colormap));
    out.resize(size);
    return out;
}

class TextureFiles : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Services s = engine::services();
        s.files = &files;
        services = std::make_unique<engine::ScopedServices>(s);
        const std::vector<uint8_t> rgba(2 * 3 * 4, 200);
        png = encodePng(rgba.data(), 2, 3, 4);
        opd = assetkit::OpdWriter::writeRGBA(rgba.data(), 2, 3);
    }

    gl::NullApi null;
    gl::ScopedApi scoped{&null};
    engine::MemoryFiles files;
    std::unique_ptr<engine::ScopedServices> services;
    std::vector<uint8_t> png, opd;
};

TEST_F(TextureFiles, LoaderIsChosenByTheExactEnding) {
    struct Case {
        const char* path;
        const std::vector<uint8_t>* bytes;
        bool loads;
    };
    const Case cases[] = {
        {"base/a.png", &png, true},  {"base/a.opd", &opd, true},
        {"base/b.PNG", &png, false},  // upper case is not a known ending
        {"base/b.OPD", &opd, false}, {"base/c.jpg", &png, false},
        {"base/d.opd", &png, false},  // PNG bytes do not pass the packed image reader
        {"base/e.png", &opd, false},  // and packed image bytes not the PNG decoder
        {"base/xpng", &png, true},    // only the last three characters count
    };
    for (const Case& c : cases) {
        files.put(c.path, *c.bytes);
        engine::ScopedLogCapture capture;
        TextureGL t(7, c.path);
        EXPECT_EQ(t.isLoaded(), c.loads) << c.path;
        EXPECT_EQ(t.getWidth(), c.loads ? 2 : 0) << c.path;
        EXPECT_EQ(t.getHeight(), c.loads ? 3 : 0) << c.path;
        EXPECT_EQ(t.getID(), 7);
        if (!c.loads) {
            EXPECT_EQ(t.getTexture(), 0u) << c.path;
            EXPECT_FALSE(capture.log().lines().empty()) << c.path << " fails silently";
        }
    }
    EXPECT_EQ(null.liveTextures(), 0);  // every texture deleted its GL name
}

TEST_F(TextureFiles, MissingOrCutFilesLeaveAnEmptyTexture) {
    files.put("base/cut.png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2));
    files.put("base/cut.opd", std::vector<uint8_t>(opd.begin(), opd.begin() + 20));
    for (const char* path : {"base/none.png", "base/none.opd", "base/cut.png", "base/cut.opd"}) {
        engine::ScopedLogCapture capture;
        TextureGL t(path);
        EXPECT_FALSE(t.isLoaded()) << path;
        EXPECT_EQ(t.getWidth(), 0) << path;
        EXPECT_TRUE(capture.log().contains("base/")) << path << ": the log names the file";
    }
    EXPECT_EQ(null.liveTextures(), 0);
}

TEST_F(TextureFiles, UploadFormatFollowsThePicture) {
    const std::vector<uint8_t> rgb(3 * 5 * 3, 90);
    files.put("base/rgb.png", encodePng(rgb.data(), 3, 5, 3));
    TextureGL t("base/rgb.png");
    ASSERT_TRUE(t.isLoaded());
    EXPECT_EQ(t.getWidth(), 3);
    const gl::NullApi::TextureInfo* info = null.texture(t.getTexture());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->format, gl::RGB);  // no alpha: uploaded as RGB, so it draws opaque
    EXPECT_EQ(info->width, 3);
    EXPECT_EQ(info->height, 5);
    gl::Int alignment = 0;
    null.getIntegerv(gl::UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 1);

    files.put("base/a.opd", opd);
    TextureGL packed("base/a.opd");
    ASSERT_TRUE(packed.isLoaded());
    EXPECT_EQ(null.texture(packed.getTexture())->format, gl::RGBA);  // packed images: RGBA
}

TEST_F(TextureFiles, PackedImagesUnderTheNullBackEndKeepTheirSizeAndAreCheckedOncePerContent) {
    // The null back end keeps only sizes, so packed images are checked without building their
    // pixels, and a file seen before with the same bytes is not decoded again. A damaged file
    // is still refused, also after the same path held a good one.
    const std::vector<uint8_t> rgba(5 * 2 * 4, 70);
    const std::vector<uint8_t> other = assetkit::OpdWriter::writeRGBA(rgba.data(), 5, 2);
    std::vector<uint8_t> damaged = other;
    damaged[damaged.size() - 6] ^= 0x5A;
    struct Step {
        const std::vector<uint8_t>* bytes;
        int width;  // 0: refused
    };
    const Step steps[] = {{&opd, 2}, {&opd, 2}, {&other, 5}, {&damaged, 0}, {&opd, 2}};
    for (const Step& s : steps) {
        files.put("base/p.opd", *s.bytes);
        engine::ScopedLogCapture capture;
        TextureGL t("base/p.opd");
        EXPECT_EQ(t.isLoaded(), s.width != 0);
        EXPECT_EQ(t.getWidth(), s.width);
        EXPECT_EQ(t.getHeight(), s.width != 0 ? (s.width == 2 ? 3 : 2) : 0);
        EXPECT_EQ(capture.log().lines().empty(), s.width != 0);
        if (t.isLoaded()) {
            EXPECT_EQ(null.texture(t.getTexture())->width, s.width);
        }
    }
    EXPECT_EQ(null.liveTextures(), 0);
}

TEST_F(TextureFiles, DecodedPackedImageIsAdopted) {
    // The texture takes the image and deletes it (the leak checker sees a double delete or a
    // leak); an image without pixels gives an empty texture.
    TextureGL t(new OpdImage(std::vector<uint8_t>(4 * 4 * 4, 1), 4, 4));
    EXPECT_EQ(t.getWidth(), 4);
    EXPECT_TRUE(t.isLoaded());
    TextureGL none(new OpdImage({}, 4, 4));
    EXPECT_FALSE(none.isLoaded());
    EXPECT_EQ(none.getWidth(), 0);
    TextureGL null(static_cast<OpdImage*>(nullptr));
    EXPECT_FALSE(null.isLoaded());
}

TEST(PngDecoder, EveryColourTypeBecomesEightBitRgbOrRgba) {
    // Grey 2 x 1: 0 and 200.
    const uint8_t grey[] = {0, 200};
    auto image = engine::PngDecoder::decode(encodeFormat(grey, 2, 1, PNG_FORMAT_GRAY));
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->hasAlpha);
    EXPECT_EQ(image->pixels, (std::vector<uint8_t>{0, 0, 0, 200, 200, 200}));

    // Grey with alpha.
    const uint8_t greyAlpha[] = {100, 50};
    image = engine::PngDecoder::decode(encodeFormat(greyAlpha, 1, 1, PNG_FORMAT_GA));
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->hasAlpha);
    EXPECT_EQ(image->pixels, (std::vector<uint8_t>{100, 100, 100, 50}));

    // Palette with a transparent entry: indices 1, 0.
    const uint8_t palette[] = {255, 0, 0, 255, 0, 0, 255, 128};
    const uint8_t indices[] = {1, 0};
    image = engine::PngDecoder::decode(
        encodeFormat(indices, 2, 1, PNG_FORMAT_RGBA_COLORMAP, palette, 2));
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->hasAlpha);
    EXPECT_EQ(image->pixels, (std::vector<uint8_t>{0, 0, 255, 128, 255, 0, 0, 255}));

    // 16-bit RGB: full and zero channels stay full and zero.
    const uint16_t deep[] = {65535, 0, 65535};
    image = engine::PngDecoder::decode(encodeFormat(deep, 1, 1, PNG_FORMAT_LINEAR_RGB));
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->hasAlpha);
    EXPECT_EQ(image->width, 1);
    EXPECT_EQ(image->pixels, (std::vector<uint8_t>{255, 0, 255}));
}

TEST(PngDecoder, RowsComeTopRowFirst) {
    const uint8_t rgb[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};  // 1 x 3
    const auto image = engine::PngDecoder::decode(encodePng(rgb, 1, 3, 3));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->height, 3);
    EXPECT_EQ(image->pixels, std::vector<uint8_t>(rgb, rgb + 9));
}

TEST(PngDecoder, BadBytesAreRefusedWithTheNameInTheLog) {
    const uint8_t rgba[] = {1, 2, 3, 4};
    const auto good = encodePng(rgba, 1, 1, 4);
    std::vector<uint8_t> badCrc = good;
    badCrc[badCrc.size() - 20] ^= 0x55;            // inside the pixel data
    const std::vector<uint8_t> wide(9000 * 3, 7);  // wider than any picture we accept
    const auto huge = encodePng(wide.data(), 9000, 1, 3);
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"empty", {}},
        {"not png", {'h', 'e', 'l', 'l', 'o', 0, 0, 0, 0, 0}},
        {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"cut", std::vector<uint8_t>(good.begin(), good.end() - 16)},
        {"bad data", badCrc},
        {"huge", huge},
    };
    for (const auto& [name, bytes] : cases) {
        engine::ScopedLogCapture capture;
        EXPECT_FALSE(engine::PngDecoder::decode(bytes.data(), bytes.size(), name)) << name;
        EXPECT_TRUE(capture.log().contains(name)) << name;
    }
    engine::ScopedLogCapture capture;
    // The pixel limit is the caller's to lower (the fuzz target does).
    const std::vector<uint8_t> nine(3 * 3 * 3, 7);
    const auto small = encodePng(nine.data(), 3, 3, 3);
    EXPECT_TRUE(engine::PngDecoder::decode(small.data(), small.size(), "nine", 9));
    EXPECT_FALSE(engine::PngDecoder::decode(small.data(), small.size(), "nine", 8));
    EXPECT_FALSE(engine::PngDecoder::decodeFile("/no/such/file.png"));
    EXPECT_TRUE(capture.log().contains("/no/such/file.png"));
}

}  // namespace
