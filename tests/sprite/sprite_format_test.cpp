// Sprite descriptions written by the assetkit writer and read back by the loader: every field
// of every section, the picture paths, and the layout of a small file byte for byte.
#include <gtest/gtest.h>

#include <memory>

#include "assetkit/SpriteWriter.h"
#include "engine/Log.h"
#include "fixtures/SpriteFixtures.h"
#include "graphics/TextureGL.h"
#include "sprite/BoxCollide.h"
#include "sprite/FFrame.h"
#include "sprite/FOpenSprite.h"
#include "sprite/FSprite.h"
#include "sprite/FSpriteSoul.h"

namespace {

using assetkit::SpriteDescription;
using assetkit::SpriteFrameItemRecord;
using assetkit::SpriteFrameRecord;
using assetkit::SpriteItemType;

// The trailing slash matters: file names are appended directly, so kFolder + "missing.opd" gives
// the full path.
const std::string kFolder = "base/sprite/chips/3/";

// FOpenSprite::load returns a raw pointer that the caller must delete, so it is wrapped here at
// once. A test that gives the soul to an FSprite has to release() it first.
std::unique_ptr<FSpriteSoul> loadSoul(const std::string& folder = kFolder) {
    return std::unique_ptr<FSpriteSoul>(FOpenSprite::load(folder));
}

TEST(SpriteFormat, RoundTripKeepsEveryField) {
    ScopedSpriteAssets assets;
    SpriteDescription d;
    d.addBitmap(1, "a/b.png");
    d.addItem(SpriteItemType::Graphic, 2, "idle");
    // Standing between two valid items, it also shows that reading continues at the right place:
    // item 3 after it must come back whole, and the table holds three items, not four.
    d.addItem(static_cast<SpriteItemType>(5), 9, "ghost");  // an unknown kind: skipped
    d.addItem(SpriteItemType::MovieClip, 3, "dead");
    // Nearly every field gets its own value, so two fields swapped between writer and loader would
    // show up. The offsets and one scale include a negative number to cover the sign.
    SpriteFrameItemRecord placed;
    placed.itemId = 1;
    placed.dx = -7;
    placed.dy = 12;
    placed.blend = 9;
    placed.alpha = 50;
    placed.red = 200;
    placed.green = 0;
    placed.blue = 255;
    placed.deltaAlpha = 1;
    placed.deltaRed = 2;
    placed.deltaGreen = 3;
    // 250 is above the signed byte limit of 127, so reading it back as 250 shows that the deltas
    // are unsigned.
    placed.deltaBlue = 250;
    placed.rotation = 12.5f;
    placed.scaleX = 0.5f;
    placed.scaleY = -2.0f;
    SpriteFrameRecord first;
    first.items = {placed, SpriteFrameItemRecord{.itemId = 2}};
    first.polygons = {{7, {{-3, -4}, {5, -4}, {0, 9}}}};
    // Item 3 gets its frames before item 2, the reverse of the item table, so frame lists have to
    // be matched by id and not by position.
    d.addFrames(3, {first, SpriteFrameRecord{}, SpriteFrameRecord{}});
    d.addFrames(2, {SpriteFrameRecord{{SpriteFrameItemRecord{.itemId = 1}}, {}}});
    SpriteFixtures::put(assets.files(), kFolder, d);

    auto soul = loadSoul();
    // Fatal on a mismatch, because the lines below index the list. Items keep the order in which
    // they were added.
    ASSERT_EQ(soul->getItemList().size(), 3u);
    const FItem* bitmap = soul->getItemList()[0];
    const FItem* graphic = soul->getItemList()[1];
    FItem* clip = soul->getItemList()[2];
    EXPECT_EQ(bitmap->getId(), 1);
    EXPECT_EQ(bitmap->getType(), FItem::TYPE_ITEM);
    EXPECT_EQ(bitmap->getKey(), "");
    EXPECT_EQ(graphic->getId(), 2);
    EXPECT_EQ(graphic->getType(), FItem::TYPE_GRAPHIC);
    EXPECT_EQ(graphic->getKey(), "idle");
    EXPECT_EQ(clip->getId(), 3);
    EXPECT_EQ(clip->getType(), FItem::TYPE_MOVIE_CLIP);
    EXPECT_EQ(clip->getKey(), "dead");
    // The skipped item leaves nothing behind under its id.
    EXPECT_EQ(soul->getItem(9), nullptr);
    EXPECT_EQ(soul->getItem("dead"), clip);

    ASSERT_EQ(clip->getFrameList().size(), 3u);
    ASSERT_EQ(graphic->getFrameList().size(), 1u);
    const FFrame* frame = clip->getFrameList()[0];
    ASSERT_EQ(frame->getFrameItemList().size(), 2u);
    // Pointers are compared: a frame item refers to the very object in the soul's table, not to a
    // copy of it.
    EXPECT_EQ(frame->getFrameItemList()[0]->getItem(), bitmap);
    EXPECT_EQ(frame->getFrameItemList()[1]->getItem(), graphic);
    const FFrameItemData* data = frame->getFrameItemList()[0]->getData();
    EXPECT_EQ(data->getDX(), -7);
    EXPECT_EQ(data->getDY(), 12);
    EXPECT_EQ(data->getBlend(), 9);
    EXPECT_FLOAT_EQ(data->getAlpha(), 0.5f);  // percentages become multipliers
    // Values above 100 are not cut off: 200 becomes 2.0, and 255 below becomes 2.55.
    EXPECT_FLOAT_EQ(data->getRed(), 2.0f);
    EXPECT_FLOAT_EQ(data->getGreen(), 0.0f);
    EXPECT_FLOAT_EQ(data->getBlue(), 2.55f);
    EXPECT_EQ(data->getDeltaAlpha(), 1);
    EXPECT_EQ(data->getDeltaRed(), 2);
    EXPECT_EQ(data->getDeltaGreen(), 3);
    EXPECT_EQ(data->getDeltaBlue(), 250);
    EXPECT_FLOAT_EQ(data->getRotateZ(), 12.5f);
    EXPECT_FLOAT_EQ(data->getScaledX(), 0.5f);
    EXPECT_FLOAT_EQ(data->getScaledY(), -2.0f);
    // A frame item written with defaults reads back as the defaults.
    const FFrameItemData* plain = frame->getFrameItemList()[1]->getData();
    EXPECT_EQ(plain->getDX(), 0);
    EXPECT_FLOAT_EQ(plain->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(plain->getScaledY(), 1.0f);
    EXPECT_EQ(plain->getBlend(), 0);

    const BoxCollide* box = frame->getBoxCollide();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->getCollideList().size(), 1u);
    // The list holds base pointers. The cast relies on a polygon being the only shape this frame
    // was written with.
    auto* polygon = static_cast<PolygonCollide*>(box->getCollideList()[0]);
    EXPECT_EQ(polygon->getType(), CollideBase::TYPE_POLYGON);
    EXPECT_EQ(polygon->getDataID(), 7);
    ASSERT_EQ(polygon->getVertices().size(), 3u);
    EXPECT_EQ(polygon->getVertices()[2].x, 0.0f);
    EXPECT_EQ(polygon->getVertices()[2].y, 9.0f);
    // A frame written without polygons still has a box object, just with an empty list.
    EXPECT_TRUE(clip->getFrameList()[1]->getBoxCollide()->getCollideList().empty());

    // The picture "a/b.png" is the packed image a/b.opd inside the sprite folder.
    ASSERT_NE(bitmap->getPixel(), nullptr);
    EXPECT_EQ(bitmap->getPixel()->getSource(), "a/b.png");
    ASSERT_NE(bitmap->getPixel()->getTexture(), nullptr);
    EXPECT_EQ(bitmap->getPixel()->getTexture()->getWidth(), SpriteFixtures::kPictureSide);
    EXPECT_EQ(graphic->getPixel(), nullptr);
}

TEST(SpriteFormat, PictureRecordsAttachOrLeaveEmpty) {
    ScopedSpriteAssets assets;
    SpriteDescription d;
    d.addBitmap(1, "a/b.png");
    d.addItem(SpriteItemType::Bitmap, 2);
    // The flag true means that the record has no picture. The name beside it must then be ignored,
    // and the item ends up with no pixel at all.
    d.pictures.push_back({2, true, "unused.png"});
    d.addItem(SpriteItemType::Bitmap, 4);
    d.pictures.push_back({4, false, "missing.png"});
    SpriteFixtures::put(assets.files(), kFolder, d);
    // Removed only after put, so the description still names the picture while its file is absent.
    assets.files().remove(kFolder + "missing.opd");
    // The capture has to exist before the load, or the message about the missing file would not be
    // recorded.
    engine::ScopedLogCapture capture;

    auto soul = loadSoul();
    ASSERT_EQ(soul->getItemList().size(), 3u);
    EXPECT_EQ(soul->getItem(1)->getPixel()->getTexture()->getWidth(), SpriteFixtures::kPictureSide);
    EXPECT_EQ(soul->getItem(2)->getPixel(), nullptr);
    // A picture file that is missing leaves an empty texture; the sprite still loads.
    ASSERT_NE(soul->getItem(4)->getPixel(), nullptr);
    EXPECT_FALSE(soul->getItem(4)->getPixel()->getTexture()->isLoaded());
    EXPECT_TRUE(capture.log().contains("base/sprite/chips/3/missing.opd"));
    // A missing picture is reported in the log only and does not count as a load error.
    EXPECT_TRUE(FOpenSprite::getLastError().empty());
}

TEST(SpriteFormat, PicturesCanComeFromAnotherFolder) {
    ScopedSpriteAssets assets;
    SpriteDescription d;
    d.addBitmap(1, "p.png");
    assets.files().put("base/desc/data.ofd", assetkit::SpriteWriter::write(d));
    // Width and height differ, so the height of 7 checked below cannot be met by the width of 5 or
    // by another picture.
    assets.files().put("base/pics/p.opd", SpriteFixtures::solidPicture(5, 7, 0xFF0000FF));
    std::unique_ptr<FSpriteSoul> soul(FOpenSprite::load("base/desc/", "base/pics/"));
    ASSERT_EQ(soul->getItemList().size(), 1u);
    EXPECT_EQ(soul->getItem(1)->getPixel()->getTexture()->getHeight(), 7);
}

TEST(SpriteFormat, LaterFrameListReplacesEarlierOne) {
    ScopedSpriteAssets assets;
    SpriteDescription d;
    d.addItem(SpriteItemType::MovieClip, 3, "stand");
    d.addFrames(3, {SpriteFrameRecord{}, SpriteFrameRecord{}});
    // The counts tell the outcomes apart: 5 means replaced, 7 would mean appended, and 2 would
    // mean that the first list was kept.
    d.addFrames(3, {SpriteFrameRecord{}, SpriteFrameRecord{}, SpriteFrameRecord{},
                    SpriteFrameRecord{}, SpriteFrameRecord{}});
    SpriteFixtures::put(assets.files(), kFolder, d);
    auto soul = loadSoul();
    EXPECT_EQ(soul->getItem(3)->getFrameList().size(), 5u);
}

TEST(SpriteFormat, FirstItemWithAnIdWins) {
    ScopedSpriteAssets assets;
    SpriteDescription d;
    d.addItem(SpriteItemType::MovieClip, 3, "first");
    d.addItem(SpriteItemType::MovieClip, 3, "second");
    // Both items stay in the table, but id 3 resolves to the first, so that one receives the
    // frames. The second can be reached by its key and stays without frames.
    d.addFrames(3, {SpriteFrameRecord{}, SpriteFrameRecord{}});
    SpriteFixtures::put(assets.files(), kFolder, d);
    auto soul = loadSoul();
    ASSERT_EQ(soul->getItemList().size(), 2u);
    EXPECT_EQ(soul->getItem(3)->getKey(), "first");
    EXPECT_EQ(soul->getItem("first")->getFrameList().size(), 2u);
    EXPECT_TRUE(soul->getItem("second")->getFrameList().empty());
}

TEST(SpriteFormat, MissingFileGivesAnEmptySoul) {
    ScopedSpriteAssets assets;
    engine::ScopedLogCapture capture;
    auto soul = loadSoul("base/sprite/chips/404/");
    // A failed load still returns an object, so callers get an empty soul and not null.
    ASSERT_NE(soul, nullptr);
    EXPECT_TRUE(soul->getItemList().empty());
    EXPECT_TRUE(capture.log().contains("base/sprite/chips/404/data.ofd"));
    // release() is needed here: if the unique_ptr kept the pointer too, the soul would be deleted
    // twice.
    FSprite sprite(soul.release());  // the sprite now owns the soul
    sprite.setMotion("stand");
    // No item is called "stand", so there is nothing to play and the motion counts as over at
    // once. The draw call after it has no expectation; it only has to return normally.
    EXPECT_TRUE(sprite.isOver());
    sprite.draw();
}

// The smallest useful file, byte for byte (the example of docs/formats.md).
TEST(SpriteFormat, SmallFileLayout) {
    // Only the writer runs here, so no assets or loader are needed.
    SpriteDescription d;
    d.addBitmap(1, "p.png");
    d.addItem(SpriteItemType::MovieClip, 2, "go");
    SpriteFrameRecord frame;
    frame.items.push_back(SpriteFrameItemRecord{.itemId = 1, .dx = -5, .dy = 5});
    frame.polygons.push_back({0, {{-5, -5}, {5, 5}}});
    d.addFrames(2, {frame});
    // Integers take four bytes, highest byte first, so -5 is FF FF FF FB. Kinds, blend, colours
    // and flags take one byte. A string has a two-byte length before its text: "go" is 0, 2, 'g',
    // 'o'. Floats are stored as their IEEE bits, 1.0 being 3F 80 00 00.
    const std::vector<uint8_t> expected = {
        // items: count 2; bitmap id 1 ""; movie clip id 2 "go"
        0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 2, 0, 2, 'g', 'o',
        // frame lists: count 1; item 2, 1 frame; 1 frame item
        0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1,
        // item 1, dx -5, dy 5, blend 0, alpha/red/green/blue 100, deltas 0
        0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFB, 0, 0, 0, 5, 0, 100, 100, 100, 100, 0, 0, 0, 0,
        // rotation 0.0, scale 1.0, 1.0
        0, 0, 0, 0, 0x3F, 0x80, 0, 0, 0x3F, 0x80, 0, 0,
        // 1 polygon: kind 0, 2 vertices (-5, -5) (5, 5)
        0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0xFB, 0xFF, 0xFF, 0xFF, 0xFB, 0, 0, 0,
        5, 0, 0, 0, 5,
        // pictures: count 1; item 1, has a picture, "p.png"
        0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 5, 'p', '.', 'p', 'n', 'g'};
    // The whole vector is compared, so a field that is added, moved or resized fails here even if
    // writer and loader still agree with each other.
    EXPECT_EQ(assetkit::SpriteWriter::write(d), expected);
}

}  // namespace
