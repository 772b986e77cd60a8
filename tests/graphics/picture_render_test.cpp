// Pictures drawn on Mesa: every anchor, the four flips, rotation and scale about the anchor,
// tint and alpha, additive blending, raw blend factors, model matrices, a 3 x 5 picture whose
// rows are not 4-byte aligned, and PNG and packed image files loaded from the asset tree.
#include <gtest/gtest.h>

#include <vector>

#include "assetkit/OpdWriter.h"
#include "fixtures/RenderHarness.h"
#include "graphics/GraphicsGL.h"
#include "graphics/TextureGL.h"
#include "graphics/gl/GLApi.h"

namespace {

using PictureRender = RenderTest;

const uint8_t kBlack[4] = {0, 0, 0, 255};

// A w x h picture of one colour.
std::vector<uint8_t> solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b, a});
    return px;
}

// 16 x 16, stored rows top first: red top-left, green top-right, blue bottom-left, white
// bottom-right, so every flip shows a different arrangement.
std::vector<uint8_t> quadrants() {
    std::vector<uint8_t> px;
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col) {
            const bool top = row < 8, left = col < 8;
            if (top && left)
                px.insert(px.end(), {255, 0, 0, 255});
            if (top && !left)
                px.insert(px.end(), {0, 255, 0, 255});
            if (!top && left)
                px.insert(px.end(), {0, 0, 255, 255});
            if (!top && !left)
                px.insert(px.end(), {255, 255, 255, 255});
        }
    }
    return px;
}

std::vector<int> rgbAt(RenderHarness& h, int x, int y) {
    const RgbaImage p = h.read(x, y, 1, 1);
    return {p.at(0, 0)[0], p.at(0, 0)[1], p.at(0, 0)[2]};
}

TEST_F(PictureRender, EachAnchorPlacesTheQuadAsItsTableSays) {
    const auto px = solid(10, 6, 255, 255, 255);
    TextureGL t(px.data(), 10, 6, true);
    struct Case {
        int anchor, x0, y0;
    };
    // Drawn at (32, 32); halves round down (5 and 3).
    const Case cases[] = {{0, 32, 32}, {1, 22, 32}, {2, 22, 26}, {3, 32, 26}, {4, 27, 32},
                          {5, 27, 29}, {6, 27, 26}, {7, 32, 29}, {8, 22, 29}};
    for (const Case& c : cases) {
        harness->clear(0, 0, 0);
        GraphicsGL::drawTexture(&t, 32, 32, c.anchor);
        const LitBox box = litBox(harness->read(0, 0, 64, 64), 0, 0, kBlack);
        EXPECT_EQ(box.x0, c.x0) << "anchor " << c.anchor;
        EXPECT_EQ(box.y0, c.y0) << "anchor " << c.anchor;
        EXPECT_EQ(box.x1 - box.x0, 10) << "anchor " << c.anchor;
        EXPECT_EQ(box.y1 - box.y0, 6) << "anchor " << c.anchor;
    }
}

TEST_F(PictureRender, CentredAndCornerPlacementOnTheFullScreen) {
    const auto px = solid(100, 50, 255, 255, 0);
    TextureGL t(px.data(), 100, 50, true);
    GraphicsGL::drawTexture_HV(&t, 320, 480);
    LitBox box = litBox(harness->read(200, 400, 240, 160), 200, 400, kBlack);
    EXPECT_EQ(box.x0, 270);
    EXPECT_EQ(box.x1, 370);
    EXPECT_EQ(box.y0, 455);
    EXPECT_EQ(box.y1, 505);
    harness->clear(0, 0, 0);
    GraphicsGL::drawTexture(&t, 320, 480);
    box = litBox(harness->read(200, 400, 240, 160), 200, 400, kBlack);
    EXPECT_EQ(box.x0, 320);
    EXPECT_EQ(box.x1, 420);
    EXPECT_EQ(box.y0, 480);
    EXPECT_EQ(box.y1, 530);
    // An odd size: a 3 x 3 picture centred on (10, 10) starts at (9, 9).
    harness->clear(0, 0, 0);
    const auto small = solid(3, 3, 255, 255, 255);
    TextureGL s(small.data(), 3, 3, true);
    GraphicsGL::drawTexture_HV(&s, 10, 10);
    box = litBox(harness->read(0, 0, 32, 32), 0, 0, kBlack);
    EXPECT_EQ(box.x0, 9);
    EXPECT_EQ(box.y0, 9);
    EXPECT_EQ(box.x1, 12);
}

TEST_F(PictureRender, FlipModes) {
    const auto px = quadrants();
    TextureGL t(px.data(), 16, 16, true);
    gltfcb r;
    for (int flip = 0; flip < 4; ++flip) {
        r.flip = flip;
        GraphicsGL::drawTexture(&t, 16 * flip, 0, r, 0);
    }
    // Upright: the first stored row is at the top, so red is top-left.
    EXPECT_EQ(rgbAt(*harness, 2, 13), (std::vector<int>{255, 0, 0}));
    // Mirrored left-right: green top-left.
    EXPECT_EQ(rgbAt(*harness, 16 + 2, 13), (std::vector<int>{0, 255, 0}));
    // Mirrored top-bottom: blue top-left.
    EXPECT_EQ(rgbAt(*harness, 32 + 2, 13), (std::vector<int>{0, 0, 255}));
    // Both: white top-left.
    EXPECT_EQ(rgbAt(*harness, 48 + 2, 13), (std::vector<int>{255, 255, 255}));
    EXPECT_TRUE(harness->matchesGolden(harness->read(0, 0, 64, 16), "picture_flips"));
}

TEST_F(PictureRender, RotationTurnsCounterClockwiseAboutTheAnchor) {
    const auto px = solid(20, 10, 255, 255, 255);
    TextureGL t(px.data(), 20, 10, true);
    gltfcb r;
    r.rotateZ = 90.0f;
    GraphicsGL::drawTexture(&t, 40, 20, r, 0);
    // 20 wide along x becomes 20 tall along y, standing on the left of the anchor.
    const LitBox box = litBox(harness->read(0, 0, 64, 64), 0, 0, kBlack);
    EXPECT_EQ(box.x0, 30);
    EXPECT_EQ(box.x1, 40);
    EXPECT_EQ(box.y0, 20);
    EXPECT_EQ(box.y1, 40);
}

TEST_F(PictureRender, ScaleActsAboutTheAnchorPoint) {
    const auto px = solid(10, 6, 255, 255, 255);
    TextureGL t(px.data(), 10, 6, true);
    gltfcb r;
    r.scaleX = 2.0f;
    r.scaleY = 2.0f;
    GraphicsGL::drawTexture(&t, 32, 32, r, 5);
    LitBox box = litBox(harness->read(0, 0, 64, 64), 0, 0, kBlack);
    EXPECT_EQ(box.x0, 22);
    EXPECT_EQ(box.x1, 42);
    EXPECT_EQ(box.y0, 26);
    EXPECT_EQ(box.y1, 38);
    // About the left-bottom corner the corner stays put.
    harness->clear(0, 0, 0);
    GraphicsGL::drawTexture(&t, 10, 10, r, 0);
    box = litBox(harness->read(0, 0, 64, 64), 0, 0, kBlack);
    EXPECT_EQ(box.x0, 10);
    EXPECT_EQ(box.y0, 10);
    EXPECT_EQ(box.x1, 30);
    EXPECT_EQ(box.y1, 22);
}

TEST_F(PictureRender, TintAndAlphaBlendNormally) {
    harness->clear(200, 0, 0);
    const auto white = solid(8, 8, 255, 255, 255);
    TextureGL t(white.data(), 8, 8, true);
    gltfcb r;
    r.red = 0.0f;
    r.green = 0.0f;
    r.blue = 1.0f;
    r.alpha = 0.5f;
    GraphicsGL::drawTexture(&t, 0, 0, r, 0);
    const auto mixed = rgbAt(*harness, 4, 4);
    EXPECT_NEAR(mixed[0], 100, 2);
    EXPECT_NEAR(mixed[1], 0, 2);
    EXPECT_NEAR(mixed[2], 128, 2);
    // The picture's own alpha scales it the same way.
    const auto half = solid(8, 8, 0, 255, 0, 128);
    TextureGL h(half.data(), 8, 8, true);
    GraphicsGL::drawTexture(&h, 20, 0);
    const auto green = rgbAt(*harness, 24, 4);
    EXPECT_NEAR(green[0], 100, 2);
    EXPECT_NEAR(green[1], 128, 2);
}

TEST_F(PictureRender, AdditiveBlendAddsColourScaledByAlpha) {
    harness->clear(100, 100, 100);
    const auto px = solid(8, 8, 100, 50, 0);
    TextureGL t(px.data(), 8, 8, true);
    gltfcb r;
    r.blend = GraphicsGL::BLEND_ADD;
    GraphicsGL::drawTexture(&t, 0, 0, r, 0);
    r.alpha = 0.5f;
    GraphicsGL::drawTexture(&t, 20, 0, r, 0);
    const auto full = rgbAt(*harness, 4, 4);
    EXPECT_NEAR(full[0], 200, 2);
    EXPECT_NEAR(full[1], 150, 2);
    EXPECT_NEAR(full[2], 100, 2);
    const auto half = rgbAt(*harness, 24, 4);
    EXPECT_NEAR(half[0], 150, 2);
    EXPECT_NEAR(half[1], 125, 2);
    EXPECT_FALSE(gl::api().isEnabled(gl::BLEND));  // textured draws leave blending off
}

TEST_F(PictureRender, RawBlendFactorsOfParticles) {
    harness->clear(40, 40, 40);
    const auto px = solid(8, 8, 100, 0, 0, 0);  // fully transparent red
    TextureGL t(px.data(), 8, 8, true);
    gltfc r;
    r.srcBlend = gl::ONE;  // ignore alpha: add the colour as it is
    r.dstBlend = gl::ONE;
    GraphicsGL::drawTexture(&t, 0, 0, r, 0);
    EXPECT_EQ(rgbAt(*harness, 4, 4), (std::vector<int>{140, 40, 40}));
}

TEST_F(PictureRender, ModelMatrixRecordPlacesTheLeftTopCorner) {
    const auto px = solid(10, 6, 255, 255, 255);
    TextureGL t(px.data(), 10, 6, true);
    glmfcb r;
    r.matrix.populateFromTranslation({5.0f, 3.0f, 0.0f});
    GraphicsGL::drawTexture(&t, 20, 40, r);
    const LitBox box = litBox(harness->read(0, 0, 64, 64), 0, 0, kBlack);
    EXPECT_EQ(box.x0, 25);
    EXPECT_EQ(box.y1, 43);
    EXPECT_EQ(box.y0, 37);
}

TEST_F(PictureRender, ThreeByFivePictureWithUnalignedRows) {
    // RGB rows of 9 bytes: only an unpack alignment of 1 reads them right.
    std::vector<uint8_t> px;
    for (int i = 0; i < 15; ++i) {
        px.insert(px.end(), {static_cast<uint8_t>(16 * i), static_cast<uint8_t>(255 - 16 * i),
                             static_cast<uint8_t>(i % 2 ? 255 : 0)});
    }
    TextureGL t(px.data(), 3, 5, false);
    EXPECT_EQ(t.getWidth(), 3);
    EXPECT_EQ(t.getHeight(), 5);
    GraphicsGL::drawTexture(&t, 10, 10);
    const RgbaImage frame = harness->read(10, 10, 3, 5);
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col) {
            const uint8_t* got = frame.at(col, row);
            const uint8_t* want = &px[(row * 3 + col) * 3];
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(got[k], want[k], 1) << "texel " << col << "," << row;
            }
        }
    }
}

TEST_F(PictureRender, FilesFromTheAssetTree) {
    harness->clear(255, 0, 0);
    // An RGB PNG draws opaque over the red background.
    const auto rgb = std::vector<uint8_t>(8 * 8 * 3, 60);
    harness->files().put("base/grey.png", encodePng(rgb.data(), 8, 8, 3));
    TextureGL png("base/grey.png");
    ASSERT_TRUE(png.isLoaded());
    GraphicsGL::drawTexture(&png, 0, 0);
    EXPECT_EQ(rgbAt(*harness, 4, 4), (std::vector<int>{60, 60, 60}));
    // A packed image with a transparent half.
    std::vector<uint8_t> rgba = solid(8, 8, 0, 0, 255);
    for (int i = 0; i < 32; ++i) rgba[i * 4 + 3] = 0;  // top four rows
    harness->files().put("base/blue.opd", assetkit::OpdWriter::writeRGBA(rgba.data(), 8, 8));
    TextureGL opd("base/blue.opd");
    ASSERT_TRUE(opd.isLoaded());
    GraphicsGL::drawTexture(&opd, 20, 0);
    EXPECT_EQ(rgbAt(*harness, 24, 1), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(rgbAt(*harness, 24, 6), (std::vector<int>{255, 0, 0}));
    // A picture that did not load leaves the frame as it was.
    TextureGL missing("base/none.png");
    GraphicsGL::drawTexture(&missing, 40, 0);
    EXPECT_EQ(rgbAt(*harness, 44, 4), (std::vector<int>{255, 0, 0}));
}


// A packed image taller than one upload band (64 rows) reaches the driver band by band as it is
// decoded: drawn 1:1 it shows every pixel of the source, as the same pixels uploaded whole do,
// and a file refused after its bands were given leaves no texture.
TEST_F(PictureRender, PackedImagesUploadedInBandsShowEveryPixel) {
    const int w = 150, h = 200;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            rgba.insert(rgba.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                     static_cast<uint8_t>((x * 7 + y * 3) & 255), 255});
    }
    harness->files().put("base/tall.opd", assetkit::OpdWriter::writeRGBA(rgba.data(), w, h));
    TextureGL banded("base/tall.opd");
    ASSERT_TRUE(banded.isLoaded());
    EXPECT_EQ(banded.getWidth(), w);
    EXPECT_EQ(banded.getHeight(), h);
    GraphicsGL::drawTexture(&banded, 0, 0);
    const RgbaImage shown = harness->read(0, 0, w, h);
    EXPECT_EQ(shown.pixels, rgba);

    harness->clear(0, 0, 0);
    TextureGL whole(rgba.data(), w, h, true);
    GraphicsGL::drawTexture(&whole, 0, 0);
    EXPECT_EQ(harness->read(0, 0, w, h).pixels, shown.pixels);

    // The stream runs on past the last row: refused once every band was given.
    std::vector<uint8_t> rows;
    for (int y = 0; y < h; ++y) {
        rows.push_back(0);
        rows.insert(rows.end(), rgba.begin() + static_cast<std::ptrdiff_t>(y) * w * 4,
                    rgba.begin() + static_cast<std::ptrdiff_t>(y + 1) * w * 4);
    }
    rows.resize(rows.size() + 100, 9);
    harness->files().put("base/long.opd",
                         assetkit::OpdWriter::pack(w, h, 8, 6, {},
                                                   assetkit::OpdWriter::compress(rows)));
    TextureGL refused("base/long.opd");
    EXPECT_FALSE(refused.isLoaded());
    EXPECT_EQ(refused.getTexture(), 0u);
}

}  // namespace
