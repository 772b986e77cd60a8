// Sprites drawn on Mesa: one soul drawn twice, upright and flipped with the sprite turned and
// scaled, whose motion nests clips with their own offset, rotation, scale and alpha, and an
// additive clip whose blend its pictures inherit. Compared with a small golden picture, and a
// few pixels checked by value.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "assetkit/OpdWriter.h"
#include "assetkit/SpriteWriter.h"
#include "fixtures/RenderHarness.h"
#include "sprite/FOpenSprite.h"
#include "sprite/FSprite.h"
#include "sprite/FSpriteSoul.h"

namespace {

using assetkit::SpriteDescription;
using assetkit::SpriteFrameItemRecord;
using assetkit::SpriteFrameRecord;
using assetkit::SpriteItemType;
using SpriteRender = RenderTest;

// 16 x 16, stored rows top first: red top-left, green top-right, blue bottom-left, white
// bottom-right, so a mirrored copy is told apart at a glance.
std::vector<uint8_t> quadrants() {
    std::vector<uint8_t> px;
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col) {
            const bool top = row < 8;
            const bool left = col < 8;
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

std::vector<uint8_t> solid(int side, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px;
    for (int i = 0; i < side * side; ++i) px.insert(px.end(), {r, g, b, 255});
    return px;
}

std::vector<int> rgbAt(RenderHarness& h, int x, int y) {
    const RgbaImage p = h.read(x, y, 1, 1);
    return {p.at(0, 0)[0], p.at(0, 0)[1], p.at(0, 0)[2]};
}

void putScene(engine::MemoryFiles& files) {
    const std::string folder = "base/sprite/effect/1/";
    const auto q = quadrants();
    const auto red = solid(12, 200, 0, 0);
    const auto green = solid(12, 0, 180, 0);
    files.put(folder + "q.opd", assetkit::OpdWriter::writeRGBA(q.data(), 16, 16));
    files.put(folder + "r.opd", assetkit::OpdWriter::writeRGBA(red.data(), 12, 12));
    files.put(folder + "g.opd", assetkit::OpdWriter::writeRGBA(green.data(), 12, 12));

    SpriteDescription d;
    d.addBitmap(1, "q.png");
    d.addBitmap(2, "r.png");
    d.addBitmap(3, "g.png");
    d.addItem(SpriteItemType::MovieClip, 10, "scene");
    d.addItem(SpriteItemType::MovieClip, 11);  // a turned, enlarged, half-transparent copy
    d.addItem(SpriteItemType::Graphic, 12);    // additive
    d.addFrames(10, {SpriteFrameRecord{{
                                           {.itemId = 1, .dx = -8, .dy = 8},
                                           {.itemId = 11,
                                            .dx = 22,
                                            .dy = 4,
                                            .alpha = 50,
                                            .rotation = 45.0f,
                                            .scaleX = 1.5f,
                                            .scaleY = 1.5f},
                                           {.itemId = 3, .dx = -14, .dy = -12},
                                           {.itemId = 12, .dx = -8, .dy = -18, .blend = 9},
                                       },
                                       {}}});
    d.addFrames(11, {SpriteFrameRecord{{{.itemId = 1, .dx = -8, .dy = 8}}, {}}});
    d.addFrames(12, {SpriteFrameRecord{{{.itemId = 2}}, {}}});
    files.put(folder + "data.ofd", assetkit::SpriteWriter::write(d));
}

TEST_F(SpriteRender, NestedClipsFlipTurnScaleAlphaAndAdditiveBlend) {
    putScene(harness->files());
    harness->clear(20, 20, 40);
    FSprite upright(FOpenSprite::load("base/sprite/effect/1/"));
    FSprite flipped(upright.getSpriteSoul());
    upright.setX(28);
    upright.setY(70);
    upright.setMotion("scene");
    upright.draw();
    flipped.setX(66);
    flipped.setY(34);
    flipped.setFlip(1);
    flipped.setRotateZ(20.0f);
    flipped.setScaled(0.8f, 0.8f);
    flipped.setMotion("scene");
    flipped.draw();
    const RgbaImage frame = harness->read(0, 0, 96, 96);
    // The flipped copy mirrors the quadrants: green where the upright copy has red (around
    // (62, 38) before the copy is scaled by 0.8 and turned by 20 degrees about (66, 34)).
    const std::vector<int> mirrored = rgbAt(*harness, 61, 35);
    EXPECT_EQ(mirrored, (std::vector<int>{0, 255, 0}));

    // The upright quadrant picture: red at its top-left, white at its bottom-right.
    EXPECT_EQ(rgbAt(*harness, 23, 75), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(rgbAt(*harness, 33, 65), (std::vector<int>{255, 255, 255}));
    // Green below it (x 14..26, y 46..58), and the additive red (x 20..32, y 40..52) over part
    // of it: red plus green.
    EXPECT_EQ(rgbAt(*harness, 16, 55), (std::vector<int>{0, 180, 0}));
    const std::vector<int> sum = rgbAt(*harness, 22, 49);
    EXPECT_NEAR(sum[0], 200, 3);
    EXPECT_NEAR(sum[1], 180, 3);
    // Additive red over the background only.
    const std::vector<int> lone = rgbAt(*harness, 29, 44);
    EXPECT_NEAR(lone[0], 220, 3);
    EXPECT_NEAR(lone[2], 40, 3);
    EXPECT_TRUE(harness->matchesGolden(frame, "sprite_scene", {8, 0.01}));
}

}  // namespace
