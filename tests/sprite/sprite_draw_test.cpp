// Drawing sprite trees on the recording back end: where each picture lands (offsets, flip,
// rotation and scale of frame items and of the sprite), the tint and alpha multiplied down
// the tree, the blend mode rule, and where clips record their origin.
#include <gtest/gtest.h>

#include <memory>

#include "assetkit/SpriteWriter.h"
#include "fixtures/SpriteFixtures.h"
#include "sprite/FOpenSprite.h"
#include "sprite/FSprite.h"
#include "sprite/FSpriteSoul.h"
#include "sprite/SpriteDrawRecorder.h"

namespace {

using assetkit::SpriteDescription;
using assetkit::SpriteFrameItemRecord;
using assetkit::SpriteFrameRecord;
using assetkit::SpriteItemType;

constexpr int kWidth = 30;
constexpr int kHeight = 20;

class SpriteDraw : public ::testing::Test {
protected:
    ScopedSpriteAssets assets;
    SpriteDrawRecorder recorder{assets.files()};

    // A motion "m" showing, through `outer` and then `inner` placements, the 30 x 20 picture.
    // With no inner placement the picture sits directly in the motion's frame.
    FSpriteSoul* load(const SpriteFrameItemRecord& outer,
                      const SpriteFrameItemRecord* inner = nullptr,
                      const std::string& folder = "base/sprite/test/") {
        SpriteDescription d;
        d.addBitmap(1, "p.png");
        d.addItem(SpriteItemType::MovieClip, 2, "m");
        SpriteFrameItemRecord first = outer;
        if (inner != nullptr) {
            d.addItem(SpriteItemType::MovieClip, 3);
            SpriteFrameItemRecord second = *inner;
            second.itemId = 1;
            d.addFrames(3, {SpriteFrameRecord{{second}, {}}});
            first.itemId = 3;
        } else {
            first.itemId = 1;
        }
        d.addFrames(2, {SpriteFrameRecord{{first}, {}}});
        SpriteFixtures::put(assets.files(), folder, d);
        assets.files().put(folder + "p.opd",
                           SpriteFixtures::solidPicture(kWidth, kHeight, 0xFFFFFFFF));
        return FOpenSprite::load(folder);
    }

    const RecordedQuad& drawOnce(FSprite& sprite) {
        recorder.quads().clear();
        sprite.draw();
        EXPECT_EQ(recorder.quads().size(), 1u);
        if (recorder.quads().empty())
            recorder.quads().emplace_back();
        return recorder.quads().back();
    }
};

void expectSpan(const RecordedQuad& q, float x0, float x1, float y0, float y1) {
    EXPECT_NEAR(q.minX(), x0, 1e-3);
    EXPECT_NEAR(q.maxX(), x1, 1e-3);
    EXPECT_NEAR(q.minY(), y0, 1e-3);
    EXPECT_NEAR(q.maxY(), y1, 1e-3);
}

TEST_F(SpriteDraw, FlipMirrorsAboutTheSpritesPosition) {
    FSprite sprite(load({.dx = 10}));
    sprite.setX(200);
    sprite.setY(300);
    sprite.setMotion("m");
    // The picture's left-top corner sits at the item's origin.
    const RecordedQuad upright = drawOnce(sprite);
    expectSpan(upright, 210, 240, 280, 300);
    EXPECT_FALSE(upright.mirrored());
    sprite.setFlip(1);
    const RecordedQuad mirrored = drawOnce(sprite);
    expectSpan(mirrored, 160, 190, 280, 300);
    EXPECT_TRUE(mirrored.mirrored());
}

TEST_F(SpriteDraw, FlipNegatesTheRotationOfFrameItems) {
    FSprite sprite(load({.dx = 10, .dy = 4, .rotation = 30.0f, .scaleX = 1.5f}));
    sprite.setX(200);
    sprite.setY(300);
    sprite.setMotion("m");
    const RecordedQuad upright = drawOnce(sprite);
    sprite.setFlip(1);
    const RecordedQuad mirrored = drawOnce(sprite);
    // Mirror images of each other about x = 200.
    EXPECT_NEAR(mirrored.minX(), 400 - upright.maxX(), 1e-3);
    EXPECT_NEAR(mirrored.maxX(), 400 - upright.minX(), 1e-3);
    EXPECT_NEAR(mirrored.minY(), upright.minY(), 1e-3);
    EXPECT_NEAR(mirrored.maxY(), upright.maxY(), 1e-3);
    // A positive rotation turns clockwise: the picture's right edge drops below its pivot.
    EXPECT_LT(upright.corners[1][1], upright.corners[0][1] + 1e-3f);
}

TEST_F(SpriteDraw, FrameItemRotationAndScaleActAboutTheItemsOrigin) {
    FSprite sprite(load({.dx = 10, .rotation = 90.0f}));
    sprite.setX(200);
    sprite.setY(300);
    sprite.setMotion("m");
    // Turned a quarter clockwise about (210, 300): the picture hangs to the left of it.
    expectSpan(drawOnce(sprite), 190, 210, 270, 300);

    FSprite scaled(load({.dx = 10, .scaleX = 2.0f, .scaleY = 0.5f}, nullptr, "base/s2/"));
    scaled.setX(200);
    scaled.setY(300);
    scaled.setMotion("m");
    expectSpan(drawOnce(scaled), 210, 270, 290, 300);
}

TEST_F(SpriteDraw, SpriteRotationAndScaleActAboutItsPosition) {
    FSprite sprite(load({.dx = 10}));
    sprite.setX(200);
    sprite.setY(300);
    sprite.setMotion("m");
    sprite.setRotateZ(90.0f);  // counter-clockwise
    expectSpan(drawOnce(sprite), 200, 220, 310, 340);
    sprite.setRotateZ(0.0f);
    sprite.setScaled(2.0f, 2.0f);
    expectSpan(drawOnce(sprite), 220, 280, 260, 300);
}

TEST_F(SpriteDraw, TintAndAlphaMultiplyDownTheTree) {
    const SpriteFrameItemRecord outer{.alpha = 50, .red = 200, .blue = 50};
    const SpriteFrameItemRecord inner{.alpha = 50, .red = 50, .green = 80};
    FSprite sprite(load(outer, &inner));
    SP_PROPERTY tint;
    tint.red = 0.5f;
    tint.alpha = 0.8f;
    sprite.setProperty(tint);
    sprite.setMotion("m");
    const RecordedQuad& q = drawOnce(sprite);
    EXPECT_NEAR(q.color[0], 0.5f * 2.0f * 0.5f, 1e-5);
    EXPECT_NEAR(q.color[1], 0.8f, 1e-5);
    EXPECT_NEAR(q.color[2], 0.5f, 1e-5);
    EXPECT_NEAR(q.color[3], 0.8f * 0.5f * 0.5f, 1e-5);
    // The sprite's own record is not changed by drawing.
    EXPECT_FLOAT_EQ(sprite.getProperty().alpha, 0.8f);
}

// The first non-zero blend on the way down wins; 0 lets an inner item choose.
TEST_F(SpriteDraw, OuterNonZeroBlendWins) {
    struct Case {
        int outer;
        int inner;
        gl::Enum dst;
    };
    int n = 0;
    for (const Case& c :
         {Case{0, 0, gl::ONE_MINUS_SRC_ALPHA}, Case{0, 9, gl::ONE}, Case{9, 0, gl::ONE},
          Case{9, 3, gl::ONE}, Case{3, 9, gl::ONE_MINUS_SRC_ALPHA}}) {
        SCOPED_TRACE(testing::Message() << c.outer << " over " << c.inner);
        const SpriteFrameItemRecord outer{.blend = c.outer};
        const SpriteFrameItemRecord inner{.blend = c.inner};
        FSprite sprite(load(outer, &inner, "base/blend/" + std::to_string(n++) + "/"));
        sprite.setMotion("m");
        // A mode other than 0 and 9 keeps the function in force, so start from normal.
        GraphicsGL::updataBlendFunc(GraphicsGL::BLEND_NORMAL);
        const RecordedQuad& q = drawOnce(sprite);
        EXPECT_EQ(q.src, gl::SRC_ALPHA);
        EXPECT_EQ(q.dst, c.dst);
    }
}

TEST_F(SpriteDraw, ClipsRecordWhereTheirOriginWasDrawn) {
    const SpriteFrameItemRecord inner{};
    FSprite sprite(load({.dx = 10, .dy = 5}, &inner));
    sprite.setX(200);
    sprite.setY(300);
    sprite.setMotion("m");
    FItem* clip = sprite.getSpriteSoul()->getItem(3);
    drawOnce(sprite);
    EXPECT_EQ(sprite.getCurrentClip()->getItemX(), 200);
    EXPECT_EQ(sprite.getCurrentClip()->getItemY(), 300);
    EXPECT_EQ(clip->getItemX(), 210);
    EXPECT_EQ(clip->getItemY(), 305);
    sprite.setRotateZ(90.0f);
    drawOnce(sprite);
    EXPECT_EQ(clip->getItemX(), 195);
    EXPECT_EQ(clip->getItemY(), 310);
}

TEST_F(SpriteDraw, SpriteStandingInAFrameDrawsItsOwnMotion) {
    FSprite host(load({.dx = 50}));
    host.setX(100);
    host.setY(100);
    host.setMotion("m");
    FSprite guest(load({.dx = -15, .dy = 10}, nullptr, "base/guest/"));
    guest.setX(999);  // its own position is not used inside a frame
    guest.setMotion("m");
    guest.setRotateZ(90.0f);
    host.changeItem(1, nullptr);  // a sprite standing as an item ignores replacement
    host.changeSprite(host.getSpriteSoul()->getItem(1), &guest);
    // The guest's motion is drawn at the frame item's origin (150, 100), turned by the guest's
    // own rotation about that point.
    expectSpan(drawOnce(host), 140, 160, 85, 115);
    EXPECT_EQ(guest.getItemX(), 150);
    EXPECT_EQ(guest.getItemY(), 100);
}

TEST_F(SpriteDraw, BitmapWithoutPictureDrawsNothing) {
    SpriteDescription d;
    d.addItem(SpriteItemType::Bitmap, 1);
    d.pictures.push_back({1, true, ""});
    d.addItem(SpriteItemType::MovieClip, 2, "m");
    d.addFrames(2, {SpriteFrameRecord{{SpriteFrameItemRecord{.itemId = 1}}, {}}});
    SpriteFixtures::put(assets.files(), "base/empty/", d);
    FSprite sprite(FOpenSprite::load("base/empty/"));
    sprite.setMotion("m");
    sprite.draw();
    EXPECT_TRUE(recorder.quads().empty());
}

}  // namespace

// Headless play only counts quads: walking the pictures alone must make the draw calls a full
// draw makes, in the same runs of texture and blend, whatever the frame, flip, nesting, blend
// modes, transforms and a sprite standing in a frame.
TEST_F(SpriteDraw, CountingQuadsMakesTheRunsThatDrawingMakes) {
    SpriteDescription d;
    d.addBitmap(1, "p.png");
    d.addBitmap(4, "q.png");
    d.addItem(SpriteItemType::Graphic, 3);
    d.addFrames(3, {SpriteFrameRecord{{{.itemId = 1}, {.itemId = 4, .blend = 9}}, {}},
                    SpriteFrameRecord{{{.itemId = 4}}, {}}});
    d.addItem(SpriteItemType::MovieClip, 5);
    d.addFrames(5, {SpriteFrameRecord{{{.itemId = 4, .blend = 3}, {.itemId = 1}}, {}}});
    d.addItem(SpriteItemType::MovieClip, 2, "m");
    d.addFrames(
        2, {SpriteFrameRecord{{{.itemId = 3},
                               {.itemId = 1, .rotation = 30.0f},
                               {.itemId = 4, .blend = 9, .scaleX = 2.0f}},
                              {}},
            SpriteFrameRecord{
                {{.itemId = 4, .blend = 3}, {.itemId = 1, .dx = 5}, {.itemId = 5, .blend = 9}}, {}},
            SpriteFrameRecord{{{.itemId = 4}, {.itemId = 3}, {.itemId = 5}, {.itemId = 1}}, {}}});
    SpriteFixtures::put(assets.files(), "base/count/", d);
    assets.files().put("base/count/p.opd",
                       SpriteFixtures::solidPicture(kWidth, kHeight, 0xFFFFFFFF));
    assets.files().put("base/count/q.opd", SpriteFixtures::solidPicture(8, 8, 0xFF0000FF));
    FSprite sprite(FOpenSprite::load("base/count/"));
    sprite.setMotion("m");
    FSprite guest(load({.dx = 3}, nullptr, "base/count-guest/"));
    guest.setMotion("m");

    const auto runsOf = [&](bool countOnly) {
        GraphicsGL::setCountOnly(countOnly);
        recorder.runs().clear();
        // Raw factors first, which a mode other than 0 and 9 keeps: a batch of its own.
        GraphicsGL::updataBlendFunc(gl::ONE, gl::ONE);
        sprite.draw();
        const std::vector<RecordedRun> runs = recorder.runs();
        GraphicsGL::setCountOnly(false);
        return runs;
    };
    for (const bool guestStands : {false, true}) {
        if (guestStands)
            sprite.changeSprite(sprite.getSpriteSoul()->getItem(4), &guest);
        for (int index = 0; index < 7; ++index) {
            for (const int flip : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "frame " << index << ", flip " << flip
                                                << (guestStands ? ", guest" : ""));
                sprite.setFrameIndex(index);
                sprite.setFlip(flip);
                sprite.setRotateZ(index * 20.0f);
                const std::vector<RecordedRun> drawn = runsOf(false);
                EXPECT_FALSE(drawn.empty());
                EXPECT_EQ(runsOf(true), drawn);
            }
        }
    }
}
