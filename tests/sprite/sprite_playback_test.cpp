// Playing sprites: motions by name, the frame counter and which frame it shows, the end of a
// motion (also through nested clips), motion names, item replacement and soul lifetime.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/SpriteWriter.h"
#include "fixtures/SpriteFixtures.h"
#include "graphics/gl/NullApi.h"
#include "sprite/FFrame.h"
#include "sprite/FOpenSprite.h"
#include "sprite/FSprite.h"
#include "sprite/FSpriteSoul.h"

namespace {

using assetkit::SpriteDescription;
using assetkit::SpriteFrameItemRecord;
using assetkit::SpriteFrameRecord;
using assetkit::SpriteItemType;

const std::string kFolder = "base/sprite/chips/5/";

FSpriteSoul* loadFixture(ScopedSpriteAssets& assets, const SpriteDescription& d) {
    SpriteFixtures::put(assets.files(), kFolder, d);
    return FOpenSprite::load(kFolder);
}

// The frame a sprite shows, told by the kind of its first collision polygon; -1 for none.
int shownFrame(FSprite& sprite) {
    const auto polygons = sprite.getCollisionPolygons();
    return polygons.empty() ? -1 : polygons[0].dataId;
}

TEST(SpritePlayback, FourFrameMotionLoopsAndEndsOnItsLastFrame) {
    ScopedSpriteAssets assets;
    FSprite sprite(loadFixture(assets, SpriteFixtures::motionSprite({{"walk", 4}})));
    sprite.setMotion("walk");
    struct Step {
        int index;
        int frame;
        bool over;
    };
    for (const Step& step : {Step{0, 0, false}, Step{1, 1, false}, Step{2, 2, false},
                             Step{3, 3, true}, Step{4, 0, true}, Step{5, 1, true}}) {
        SCOPED_TRACE(step.index);
        sprite.setFrameIndex(step.index);
        EXPECT_EQ(shownFrame(sprite), step.frame);
        EXPECT_EQ(sprite.isOver(), step.over);
    }
}

TEST(SpritePlayback, FrameCounterAndMotionSelection) {
    ScopedSpriteAssets assets;
    FSprite sprite(loadFixture(assets, SpriteFixtures::pieceSprite()));
    // A new sprite shows nothing until a motion is chosen.
    EXPECT_EQ(sprite.getMotion(), "");
    EXPECT_TRUE(sprite.isOver());
    EXPECT_EQ(shownFrame(sprite), -1);

    sprite.setMotion("dead");
    EXPECT_EQ(sprite.nextFrame(), 0);
    EXPECT_EQ(sprite.nextFrame(), 1);
    EXPECT_EQ(sprite.getFrameIndex(), 2);
    EXPECT_TRUE(sprite.isOver());  // "dead" has 3 frames
    EXPECT_EQ(shownFrame(sprite), 2);

    // An empty name shows nothing but keeps the motion and the counter.
    sprite.setMotion("");
    EXPECT_EQ(sprite.getMotion(), "dead");
    EXPECT_EQ(sprite.getFrameIndex(), 2);
    EXPECT_EQ(shownFrame(sprite), -1);
    EXPECT_TRUE(sprite.isOver());

    // A name the soul does not hold restarts the counter and shows nothing.
    sprite.setMotion("fly");
    EXPECT_EQ(sprite.getMotion(), "fly");
    EXPECT_EQ(sprite.getFrameIndex(), 0);
    EXPECT_EQ(sprite.getMotionID(), -1);
    EXPECT_TRUE(sprite.isOver());

    // Choosing a motion again restarts it.
    sprite.setMotion("dead");
    EXPECT_EQ(sprite.getFrameIndex(), 0);
    EXPECT_FALSE(sprite.isOver());
    sprite.setFrameIndex(-4);
    EXPECT_EQ(sprite.getFrameIndex(), 0);
}

TEST(SpritePlayback, MotionNamesComeFromNamedItemsOrTheCaller) {
    ScopedSpriteAssets assets;
    FSpriteSoul* soul = loadFixture(assets, SpriteFixtures::pieceSprite());
    FSprite template_(7, soul);
    FSprite piece(soul);
    FSprite chosen(soul, {"dead", "other"});
    EXPECT_EQ(template_.getID(), 7);
    EXPECT_TRUE(template_.getMotionNames().empty());
    EXPECT_EQ(piece.getID(), 0);
    // The picture item has no name and is not a motion.
    EXPECT_EQ(piece.getMotionNames(), (std::vector<std::string>{"stand", "dead"}));
    piece.setMotion("dead");
    EXPECT_EQ(piece.getMotionID(), 1);
    chosen.setMotion("dead");
    EXPECT_EQ(chosen.getMotionID(), 0);
    EXPECT_EQ(soul->getReference(), 3);
}

// An outer clip whose frames hold an inner clip: the outer one is over only once the inner
// one has reached its own last frame, whichever of the two is longer.
TEST(SpritePlayback, NestedClipsEndTogether) {
    struct Case {
        int outerFrames;
        int innerFrames;
        SpriteItemType innerType;
        int firstOverIndex;
    };
    for (const Case& c :
         {Case{2, 4, SpriteItemType::MovieClip, 3}, Case{4, 2, SpriteItemType::MovieClip, 3},
          Case{2, 5, SpriteItemType::Graphic, 4}, Case{3, 1, SpriteItemType::Graphic, 2}}) {
        SCOPED_TRACE(testing::Message() << c.outerFrames << " over " << c.innerFrames);
        ScopedSpriteAssets assets;
        SpriteDescription d;
        d.addItem(SpriteItemType::Bitmap, 1);
        d.addItem(SpriteItemType::MovieClip, 2, "outer");
        d.addItem(c.innerType, 3);
        d.addFrames(
            2, std::vector<SpriteFrameRecord>(
                   c.outerFrames, SpriteFrameRecord{{SpriteFrameItemRecord{.itemId = 3}}, {}}));
        d.addFrames(
            3, std::vector<SpriteFrameRecord>(
                   c.innerFrames, SpriteFrameRecord{{SpriteFrameItemRecord{.itemId = 1}}, {}}));
        FSprite sprite(loadFixture(assets, d));
        sprite.setMotion("outer");
        for (int i = 0; i < 8; ++i) {
            sprite.setFrameIndex(i);
            EXPECT_EQ(sprite.isOver(), i >= c.firstOverIndex) << "index " << i;
        }
    }
}

TEST(SpritePlayback, NestedClipsFollowTheSpritesCounter) {
    ScopedSpriteAssets assets;
    SpriteDescription d;
    d.addItem(SpriteItemType::MovieClip, 2, "outer");
    d.addItem(SpriteItemType::MovieClip, 3);
    d.addFrames(2, std::vector<SpriteFrameRecord>(
                       2, SpriteFrameRecord{{SpriteFrameItemRecord{.itemId = 3}}, {}}));
    std::vector<SpriteFrameRecord> inner;
    for (int k = 0; k < 3; ++k) inner.push_back({{}, {assetkit::squarePolygon(0, 0, 5, k)}});
    d.addFrames(3, inner);
    FSprite sprite(loadFixture(assets, d));
    sprite.setMotion("outer");
    for (int i = 0; i < 7; ++i) {
        sprite.setFrameIndex(i);
        EXPECT_EQ(shownFrame(sprite), i % 3) << "index " << i;
    }
}

// Selecting a motion initialises its clip once: every frame on the path of frame 0 records
// the position it lies at (the sprite's, moved by each frame item's offset, mirrored when the
// sprite is flipped), whatever the items turn or scale; drawing afterwards is unchanged.
TEST(SpritePlayback, SelectingAMotionRecordsWhereItsFramesLie) {
    ScopedSpriteAssets assets;
    SpriteDescription d;
    d.addItem(SpriteItemType::MovieClip, 2, "stand");
    d.addItem(SpriteItemType::Graphic, 3);
    d.addFrames(
        2,
        {SpriteFrameRecord{
            {SpriteFrameItemRecord{
                .itemId = 3, .dx = 10, .dy = 5, .rotation = 30.0f, .scaleX = 2.0f, .scaleY = 0.5f}},
            {}}});
    d.addFrames(3, {SpriteFrameRecord{{}, {assetkit::squarePolygon(0, 0, 5, 7)}}});
    FSpriteSoul* soul = loadFixture(assets, d);
    FFrame* outer = soul->getItem(2)->getFrameList().at(0);
    FFrame* inner = soul->getItem(3)->getFrameList().at(0);
    const FFrameItemData* placing = outer->getFrameItemList().at(0)->getData();
    ASSERT_NE(placing->getDX(), 0);
    ASSERT_NE(placing->getDY(), 0);
    FSprite sprite(soul);
    for (const int flip : {0, 1}) {
        SCOPED_TRACE(flip);
        sprite.setX(100);
        sprite.setY(200);
        sprite.setFlip(flip);
        sprite.setMotion("stand");
        EXPECT_EQ(outer->getInitX(), 100);
        EXPECT_EQ(outer->getInitY(), 200);
        EXPECT_EQ(inner->getInitX(), flip == 1 ? 100 - placing->getDX() : 100 + placing->getDX());
        EXPECT_EQ(inner->getInitY(), 200 + placing->getDY());
    }
    // The same polygon as a sprite that was never initialised at another place.
    FSprite fresh(soul);
    fresh.setMotion("stand");
    fresh.setX(100);
    fresh.setY(200);
    fresh.setFlip(1);
    const auto placed = sprite.getCollisionPolygons();
    const auto expected = fresh.getCollisionPolygons();
    ASSERT_EQ(placed.size(), 1u);
    ASSERT_EQ(expected.size(), 1u);
    ASSERT_EQ(placed[0].points.size(), expected[0].points.size());
    for (size_t k = 0; k < placed[0].points.size(); ++k) {
        EXPECT_FLOAT_EQ(placed[0].points[k].x, expected[0].points[k].x) << k;
        EXPECT_FLOAT_EQ(placed[0].points[k].y, expected[0].points[k].y) << k;
    }
}

// A motion start records the positions from a list worked out once per tree, which must
// give what the walk down the tree gives: a graphic placed twice in a frame keeps the place
// of its last visit (and so do the frames below it), a position near the coordinate limit is
// clamped at every step, an edit of an offset is seen by the next start, and a sprite
// standing in a frame in place of an item initialises its own motion there.
TEST(SpritePlayback, AMotionStartRecordsWhatTheWalkDownTheTreeRecords) {
    ScopedSpriteAssets assets;
    SpriteDescription d;
    d.addItem(SpriteItemType::MovieClip, 2, "stand");
    d.addItem(SpriteItemType::Graphic, 3);
    d.addItem(SpriteItemType::Graphic, 4);
    d.addItem(SpriteItemType::MovieClip, 5, "other");
    d.addItem(SpriteItemType::Graphic, 6);
    d.addItem(SpriteItemType::Bitmap, 7);
    d.addFrames(2, {SpriteFrameRecord{{SpriteFrameItemRecord{.itemId = 3, .dx = 10, .dy = 5},
                                       SpriteFrameItemRecord{.itemId = 4, .dx = 7, .dy = -2},
                                       SpriteFrameItemRecord{.itemId = 7, .dx = 1, .dy = 1},
                                       SpriteFrameItemRecord{.itemId = 3, .dx = 20, .dy = 1}},
                                      {}}});
    d.addFrames(3, {SpriteFrameRecord{{SpriteFrameItemRecord{.itemId = 6, .dx = -3, .dy = 4}},
                                      {}},
                    SpriteFrameRecord{{}, {}}});
    d.addFrames(4, {SpriteFrameRecord{{}, {assetkit::squarePolygon(0, 0, 5, 7)}}});
    d.addFrames(5, {SpriteFrameRecord{{}, {assetkit::squarePolygon(0, 0, 3, 3)}}});
    d.addFrames(6, {SpriteFrameRecord{{}, {assetkit::squarePolygon(0, 0, 2, 2)}}});
    FSpriteSoul* soul = loadFixture(assets, d);
    FFrame* outer = soul->getItem(2)->getFrameList().at(0);
    FFrame* second = soul->getItem(3)->getFrameList().at(0);
    FFrame* beside = soul->getItem(4)->getFrameList().at(0);
    FFrame* standIn = soul->getItem(5)->getFrameList().at(0);
    FFrame* third = soul->getItem(6)->getFrameList().at(0);
    const std::vector<FFrameItem*>& placings = outer->getFrameItemList();
    ASSERT_EQ(placings.size(), 4u);
    FFrameItemData* last = placings[3]->getData();
    const FFrameItemData* besidePlacing = placings[1]->getData();
    const FFrameItemData* below = second->getFrameItemList().at(0)->getData();
    auto clamped = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, -(1LL << 26), 1LL << 26));
    };
    FSprite sprite(soul);
    FSprite other(soul);
    other.setMotion("other");
    for (const int step : {0, 1, 2}) {
        if (step == 1)
            last->setDX(33);
        if (step == 2)
            soul->changeItem(soul->getItem(4), &other);
        for (const int flip : {0, 1}) {
            for (const int x : {100, (1 << 26) - 25, -(1 << 26) + 25}) {
                SCOPED_TRACE("step " + std::to_string(step) + ", flip " + std::to_string(flip) +
                             ", x " + std::to_string(x));
                const int sign = flip == 1 ? -1 : 1;
                sprite.setX(x);
                sprite.setY(200);
                sprite.setFlip(flip);
                sprite.setMotion("other");
                sprite.setMotion("stand");
                EXPECT_EQ(outer->getInitX(), x);
                EXPECT_EQ(outer->getInitY(), 200);
                const int secondX = clamped(x + sign * static_cast<long long>(last->getDX()));
                const int secondY = 200 + last->getDY();
                EXPECT_EQ(second->getInitX(), secondX);
                EXPECT_EQ(second->getInitY(), secondY);
                EXPECT_EQ(third->getInitX(),
                          clamped(secondX + sign * static_cast<long long>(below->getDX())));
                EXPECT_EQ(third->getInitY(), secondY + below->getDY());
                const int besideX =
                    clamped(x + sign * static_cast<long long>(besidePlacing->getDX()));
                // Until the sprite stands in for item 4, its frame is the one placed there;
                // then the sprite's own motion is initialised in its place.
                FFrame* placed = step == 2 ? standIn : beside;
                EXPECT_EQ(placed->getInitX(), besideX);
                EXPECT_EQ(placed->getInitY(), 200 + besidePlacing->getDY());
            }
        }
    }
}

// A motion is the first item of the table with that key; the empty key names the first item
// without one.
TEST(SpritePlayback, AMotionIsTheTablesFirstItemWithItsKey) {
    ScopedSpriteAssets assets;
    SpriteDescription d;
    d.addItem(SpriteItemType::Bitmap, 1);
    d.addItem(SpriteItemType::Graphic, 3, "twice");
    d.addItem(SpriteItemType::MovieClip, 2, "twice");
    d.addItem(SpriteItemType::MovieClip, 4, "once");
    FSpriteSoul* soul = loadFixture(assets, d);
    FSprite sprite(soul);
    EXPECT_EQ(soul->getItem("twice"), soul->getItem(3));
    EXPECT_EQ(soul->getItem("once"), soul->getItem(4));
    EXPECT_EQ(soul->getItem(""), soul->getItem(1));
    EXPECT_EQ(soul->getItem("twic"), nullptr);
    EXPECT_EQ(soul->getItem("twice!"), nullptr);
    sprite.setMotion("twice");
    EXPECT_EQ(sprite.getCurrentClip(), soul->getItem(3));
    EXPECT_EQ(sprite.getMotionID(), 0);
}

// The motion name read back is the sprite's own, whatever becomes of the caller's text, and
// selecting the motion a sprite shows, by its own name, restarts it.
TEST(SpritePlayback, TheMotionNameOutlivesTheCallersText) {
    ScopedSpriteAssets assets;
    FSprite sprite(loadFixture(assets, SpriteFixtures::pieceSprite()));
    for (const char* name : {"dead", "fly"}) {
        SCOPED_TRACE(name);
        std::string text = name;
        sprite.setMotion(text);
        text = "stand";
        EXPECT_EQ(sprite.getMotion(), name);
        sprite.nextFrame();
        sprite.setMotion(sprite.getMotion());
        EXPECT_EQ(sprite.getMotion(), name);
        EXPECT_EQ(sprite.getFrameIndex(), 0);
    }
    sprite.setMotion(std::string("stand"));
    EXPECT_EQ(sprite.getMotion(), "stand");
    EXPECT_EQ(sprite.getCurrentClip(), sprite.getSpriteSoul()->getItem("stand"));
}

TEST(SpritePlayback, ReplacingAnItemChangesEverySpriteOfTheSoul) {
    ScopedSpriteAssets assets;
    SpriteDescription d;
    d.addItem(SpriteItemType::MovieClip, 2, "stand");
    d.addItem(SpriteItemType::Graphic, 3, "small");
    d.addItem(SpriteItemType::Graphic, 4, "big");
    d.addFrames(2, {SpriteFrameRecord{{SpriteFrameItemRecord{.itemId = 3}}, {}}});
    d.addFrames(3, {SpriteFrameRecord{{}, {assetkit::squarePolygon(0, 0, 5, 30)}}});
    d.addFrames(4, {SpriteFrameRecord{{}, {assetkit::squarePolygon(0, 0, 50, 40)}}});
    FSpriteSoul* soul = loadFixture(assets, d);
    FSprite a(soul);
    FSprite b(soul);
    a.setMotion("stand");
    b.setMotion("stand");
    EXPECT_EQ(shownFrame(b), 30);
    a.changeItem("small", a.getItem("big"));
    EXPECT_EQ(shownFrame(a), 40);
    EXPECT_EQ(shownFrame(b), 40);
    a.changeSprite(a.getItem("big"), soul->getItem(3));
    EXPECT_EQ(shownFrame(b), 30);
    a.changeItem("absent", nullptr);  // nothing to replace
    EXPECT_EQ(shownFrame(b), 30);
}

TEST(SpritePlayback, LastSpriteOfASoulDeletesItAndItsTextures) {
    gl::NullApi counting;
    gl::ScopedApi scoped(&counting);
    ScopedSpriteAssets assets;
    FSpriteSoul* soul = loadFixture(assets, SpriteFixtures::pieceSprite());
    EXPECT_EQ(counting.liveTextures(), 1);
    auto first = std::make_unique<FSprite>(soul);
    auto second = std::make_unique<FSprite>(soul);
    first.reset();
    EXPECT_EQ(soul->getReference(), 1);
    EXPECT_EQ(counting.liveTextures(), 1);
    second.reset();  // the soul goes with its last sprite (ASan would report a leak otherwise)
    EXPECT_EQ(counting.liveTextures(), 0);
}

}  // namespace
