// How far a sprite's collision polygons reach from its position (sprite_reach::ofSoul): the
// bound covers every placed vertex whatever the nested placements, the sprite's turn, flip,
// scale and frame, is the length of the offsets plus the scaled reach below them, and is
// unknown (infinite) for a tree that contains itself.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "assetkit/SpriteWriter.h"
#include "fixtures/SpriteFixtures.h"
#include "sprite/FFrame.h"
#include "sprite/FOpenSprite.h"
#include "sprite/FSprite.h"
#include "sprite/FSpriteSoul.h"
#include "sprite/SpriteReach.h"

namespace {

using assetkit::SpriteDescription;
using assetkit::SpriteFrameItemRecord;
using assetkit::SpriteFrameRecord;
using assetkit::SpriteItemType;

class SpriteReach : public ::testing::Test {
protected:
    ScopedSpriteAssets assets;
    int folders = 0;

    FSpriteSoul* load(const SpriteDescription& d) {
        const std::string folder = "base/reach/" + std::to_string(folders++) + "/";
        SpriteFixtures::put(assets.files(), folder, d);
        return FOpenSprite::load(folder);
    }

    // Motion "m" of three frames: a bar from x 0..60 and y -10..10 inside a clip placed by
    // `outer`, which holds a second clip placed by `inner` with a square of half side 8;
    // the motion's own frames hold a triangle whose far corner moves with the frame.
    FSpriteSoul* nested(const SpriteFrameItemRecord& outer, const SpriteFrameItemRecord& inner) {
        SpriteDescription d;
        d.addItem(SpriteItemType::MovieClip, 2, "m");
        d.addItem(SpriteItemType::Graphic, 3);
        d.addItem(SpriteItemType::MovieClip, 4);
        SpriteFrameItemRecord a = outer;
        a.itemId = 3;
        SpriteFrameItemRecord b = inner;
        b.itemId = 4;
        std::vector<SpriteFrameRecord> frames;
        for (int k = 0; k < 3; ++k) {
            frames.push_back(SpriteFrameRecord{
                {a}, {assetkit::SpritePolygonRecord{0, {{0, 0}, {10, 0}, {0, 20 + 15 * k}}}}});
        }
        d.addFrames(2, std::move(frames));
        d.addFrames(3, {SpriteFrameRecord{{b}, {assetkit::rectPolygon(0, -10, 60, 10)}}});
        d.addFrames(4, {SpriteFrameRecord{{}, {assetkit::squarePolygon(0, 0, 8)}}});
        return load(d);
    }
};

SpriteFrameItemRecord placed(int dx, int dy, float rotation, float sx, float sy) {
    SpriteFrameItemRecord r;
    r.dx = dx;
    r.dy = dy;
    r.rotation = rotation;
    r.scaleX = sx;
    r.scaleY = sy;
    return r;
}

TEST_F(SpriteReach, CoversEveryPlacedVertexAndIsTheOffsetsPlusTheScaledReach) {
    struct Case {
        const char* what;
        SpriteFrameItemRecord outer;
        SpriteFrameItemRecord inner;
    };
    const Case cases[] = {
        {"plain", placed(0, 0, 0, 1, 1), placed(0, 0, 0, 1, 1)},
        {"offsets", placed(40, 30, 0, 1, 1), placed(-70, 5, 0, 1, 1)},
        {"turned and scaled", placed(40, -30, 33, 2, 0.5f), placed(25, 25, -70, 1.5f, 3)},
        {"mirrored by a negative scale", placed(-12, 0, 170, -1.25f, 1), placed(90, -3, 0, 1, -2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FSpriteSoul* soul = nested(c.outer, c.inner);
        const double reach = sprite_reach::ofSoul(soul);
        auto scaleOf = [](const SpriteFrameItemRecord& r) {
            return std::max(std::fabs(r.scaleX), std::fabs(r.scaleY));
        };
        // The square's corner, the bar's far corner and the triangle's tallest corner.
        const double square =
            std::hypot(c.inner.dx, c.inner.dy) + scaleOf(c.inner) * std::hypot(8, 8);
        const double bar = std::max(std::hypot(60.0, 10.0), square);
        const double expected = std::max(
            std::hypot(c.outer.dx, c.outer.dy) + scaleOf(c.outer) * bar, std::hypot(0.0, 50.0));
        EXPECT_NEAR(reach, expected, 1e-3);
        FSprite sprite(soul);
        sprite.setMotion("m");
        sprite.setX(1000);
        sprite.setY(700);
        int checked = 0;
        for (const float turn : {0.0f, 37.0f, 90.0f, 200.0f}) {
            for (const float scale : {1.0f, 1.5f, -0.5f}) {
                for (int flip = 0; flip < 2; ++flip) {
                    for (int frame = 0; frame < 3; ++frame) {
                        sprite.setRotateZ(turn);
                        sprite.setScaled(scale, scale);
                        sprite.setFlip(flip);
                        sprite.setFrameIndex(frame);
                        for (const PlacedPolygon& polygon : sprite.getCollisionPolygons()) {
                            for (const Vec2& p : polygon.points) {
                                const double d = std::hypot(p.x - 1000.0, p.y - 700.0);
                                EXPECT_LE(d, reach * std::fabs(scale) + 0.01)
                                    << "turn " << turn << ", scale " << scale << ", flip " << flip
                                    << ", frame " << frame;
                                ++checked;
                            }
                        }
                    }
                }
            }
        }
        EXPECT_GT(checked, 24 * 3 * 4);
    }
}

TEST_F(SpriteReach, ATreeThatContainsItselfHasNoKnownReach) {
    FSpriteSoul* soul = nested(placed(5, 0, 0, 1, 1), placed(0, 5, 0, 1, 1));
    FSprite sprite(soul);  // holds the soul
    ASSERT_TRUE(std::isfinite(sprite_reach::ofSoul(soul)));
    FItem* motion = soul->getItem("m");
    ASSERT_NE(motion, nullptr);
    // The motion's first frame places the motion itself.
    motion->getFrameList()[0]->getFrameItemList()[0]->setItem(motion);
    EXPECT_EQ(sprite_reach::ofSoul(soul), std::numeric_limits<double>::infinity());
    EXPECT_EQ(sprite_reach::ofSoul(nullptr), 0.0);
}

}  // namespace
