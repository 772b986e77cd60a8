// A picture drawn from an atlas page looks as it does drawn from a texture of its own: the
// same pixels under magnification, minification, rotation and mirroring (the copies of its
// edge pixels around it in the page stand in for clamping at a texture's edge), normal and
// additive alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "assetkit/OpdWriter.h"
#include "data/OutputStream.h"
#include "fixtures/RenderHarness.h"
#include "graphics/GraphicsGL.h"
#include "graphics/TextureAtlas.h"
#include "graphics/TextureGL.h"

namespace {

using AtlasRender = RenderTest;

// The picture is deliberately small and not square, so swapped width and height or a shifted row
// would show up in the comparison.
constexpr int kW = 12, kH = 9;
// Width in pixels of the border of repeated edge pixels that page() lays around the picture.
constexpr int kExtrude = 2;

// A picture with a gradient, a transparent corner and strong edges.
std::vector<uint8_t> picture() {
    std::vector<uint8_t> px;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // The corner is transparent but keeps its colour bytes. Alpha elsewhere runs from 128
            // to 238 at x = 11, so no channel wraps past 255.
            const uint8_t a = (x < 3 && y < 3) ? 0 : static_cast<uint8_t>(128 + x * 10);
            px.insert(px.end(), {static_cast<uint8_t>(x * 20), static_cast<uint8_t>(255 - y * 25),
                                 static_cast<uint8_t>((x + y) % 2 ? 250 : 30), a});
        }
    }
    return px;
}

// A 40 x 30 page of bright magenta holding the picture at (10, 8) with its edges repeated.
std::vector<uint8_t> page(const std::vector<uint8_t>& own) {
    constexpr int pw = 40, ph = 30, ox = 10, oy = 8;
    std::vector<uint8_t> px;
    // Magenta fills whatever the picture and its border do not cover, so a sample that strays
    // beyond the border changes the colour visibly.
    for (int i = 0; i < pw * ph; ++i) px.insert(px.end(), {255, 0, 255, 255});
    for (int y = -kExtrude; y < kH + kExtrude; ++y) {
        for (int x = -kExtrude; x < kW + kExtrude; ++x) {
            // Clamping turns positions outside the picture into its nearest edge pixel: x = -2, y
            // = 3 reads own pixel (0, 3) and writes it to page pixel (8, 11).
            const int sx = std::clamp(x, 0, kW - 1), sy = std::clamp(y, 0, kH - 1);
            std::copy_n(&own[(sy * kW + sx) * 4], 4, &px[((oy + y) * pw + ox + x) * 4]);
        }
    }
    return px;
}

// The numbers here must agree with page(): a 40 x 30 page, and one entry on page 0 at (10, 8) of
// size kW x kH.
std::vector<uint8_t> table() {
    OutputStream out;
    out.writeInt(TextureAtlas::kMark);
    out.writeInt(1);
    out.writeUTF("atlas/t_0.opd");
    out.writeInt(40);
    out.writeInt(30);
    out.writeInt(1);
    out.writeUTF("packed.opd");
    for (int v : {0, 10, 8, kW, kH}) out.writeInt(v);
    out.writeInt(0);  // no sealed files
    return out.bytes();
}

TEST_F(AtlasRender, APackedPictureDrawsAsItsOwnTextureDoes) {
    const std::vector<uint8_t> own = picture();
    const std::vector<uint8_t> pagePixels = page(own);
    harness->files().put("base/own.opd", assetkit::OpdWriter::writeRGBA(own.data(), kW, kH));
    harness->files().put("base/atlas/t_0.opd",
                         assetkit::OpdWriter::writeRGBA(pagePixels.data(), 40, 30));
    harness->files().put("base/atlas/index.oat", table());
    // Drops any table remembered from before, so the textures below are looked up in the index
    // just stored.
    TextureAtlas::forget();
    TextureGL single("base/own.opd");
    TextureGL packed("base/packed.opd");
    // Without this check the test could pass by comparing two textures that each own their pixels.
    ASSERT_TRUE(packed.isRegion());
    ASSERT_FALSE(single.isRegion());

    struct Case {
        const char* what;
        std::function<void(TextureGL*, int x, int y)> draw;
    };
    // The tint and alpha below 1 put the colour factors through both paths as well.
    auto record = [](float scale, float turn, int flip, int blend) {
        gltfcb r;
        r.scaleX = r.scaleY = scale;
        r.rotateZ = turn;
        r.flip = flip;
        r.blend = blend;
        r.red = 0.9f;
        r.alpha = 0.8f;
        return r;
    };
    const Case cases[] = {
        {"as it is", [](TextureGL* t, int x, int y) { GraphicsGL::drawTexture(t, x, y); }},
        {"magnified 5.3 times", [&](TextureGL* t, int x, int y) {
             GraphicsGL::drawTexture(t, x, y, record(5.3f, 0, 0, 0), GraphicsGL::LEFT_BOTTOM);
         }},
        {"shrunk to 0.45", [&](TextureGL* t, int x, int y) {
             GraphicsGL::drawTexture(t, x, y, record(0.45f, 0, 0, 0), GraphicsGL::LEFT_BOTTOM);
         }},
        {"turned 33 degrees, scaled 3.1, mirrored", [&](TextureGL* t, int x, int y) {
             // The centre lands at (40, 30) in its half; the turned 37 x 28 picture reaches about
             // 23 pixels from there, so it stays inside the 100 x 80 area.
             GraphicsGL::drawTexture(t, x + 30, y + 20, record(3.1f, 33, 1, 0), GraphicsGL::CENTER);
         }},
        {"additive, upside down, scaled 4", [&](TextureGL* t, int x, int y) {
             GraphicsGL::drawTexture(t, x + 30, y + 20, record(4.0f, 0, 3, 9), GraphicsGL::CENTER);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness->clear(40, 60, 80);
        // Both draws sit at the same offset in their own 100-pixel-wide half, so the two readings
        // can be compared byte by byte.
        c.draw(&single, 10, 10);
        c.draw(&packed, 110, 10);
        GraphicsGL::flush();
        const RgbaImage a = harness->read(0, 0, 100, 80);
        const RgbaImage b = harness->read(100, 0, 100, 80);
        int worst = 0;
        // The largest difference of any single channel decides, so one bad pixel is not averaged
        // away; 2 steps of 255 are allowed for rounding.
        for (size_t i = 0; i < a.pixels.size(); ++i)
            worst = std::max(worst, std::abs(a.pixels[i] - b.pixels[i]));
        EXPECT_LE(worst, 2);
    }
    // Keeps this test's table from being used by later tests.
    TextureAtlas::forget();
}

}  // namespace
