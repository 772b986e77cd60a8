// Damaged sprite descriptions: each is refused with a logged reason naming the file, and the
// game gets an empty soul (no items, draws nothing) instead of a crash or a half-built tree.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <memory>

#include "assetkit/SpriteWriter.h"
#include "data/OutputStream.h"
#include "engine/Log.h"
#include "fixtures/SpriteFixtures.h"
#include "sprite/FOpenSprite.h"
#include "sprite/FSprite.h"
#include "sprite/FSpriteSoul.h"

namespace {

using assetkit::SpriteDescription;
using assetkit::SpriteFrameItemRecord;
using assetkit::SpriteFrameRecord;
using assetkit::SpriteItemType;
using assetkit::SpriteWriter;

const std::string kFolder = "base/sprite/effect/8/";
const std::string kFile = kFolder + "data.ofd";

struct LoadResult {
    size_t items = 0;
    std::string error;
    bool logged = false;  // a line naming the file was logged
};

LoadResult loadBytes(ScopedSpriteAssets& assets, const std::vector<uint8_t>& bytes) {
    assets.files().put(kFile, bytes);
    engine::ScopedLogCapture capture;
    std::unique_ptr<FSpriteSoul> soul(FOpenSprite::load(kFolder));
    LoadResult result;
    result.items = soul->getItemList().size();
    result.error = FOpenSprite::getLastError();
    for (const std::string& line : capture.log().lines()) {
        if (line.find(kFile) != std::string::npos)
            result.logged = true;
    }
    return result;
}

// A clip (id 3, "s1") with one frame showing item `shown`.
SpriteDescription clipShowing(int shown) {
    SpriteDescription d;
    d.addItem(SpriteItemType::Bitmap, 1);
    d.addItem(SpriteItemType::MovieClip, 3, "s1");
    SpriteFrameRecord frame;
    frame.items.push_back(SpriteFrameItemRecord{.itemId = shown});
    d.addFrames(3, {frame});
    return d;
}

SpriteDescription withPicture(const std::string& source) {
    SpriteDescription d = clipShowing(1);
    d.pictures.push_back({1, false, source});
    return d;
}

// A chain of `clips` movie clips, each showing the next; the last shows a bitmap.
SpriteDescription chain(int clips) {
    SpriteDescription d;
    d.addItem(SpriteItemType::Bitmap, 1);
    for (int i = 0; i < clips; ++i) d.addItem(SpriteItemType::MovieClip, 100 + i, "c");
    for (int i = 0; i < clips; ++i) {
        SpriteFrameRecord frame;
        frame.items.push_back(SpriteFrameItemRecord{.itemId = i + 1 < clips ? 101 + i : 1});
        d.addFrames(100 + i, {frame});
    }
    return d;
}

std::vector<uint8_t> raw(const std::function<void(OutputStream&)>& fill) {
    OutputStream out;
    fill(out);
    return out.bytes();
}

// The sections up to a frame of clip 3: items (clip 3), one frame list of one frame.
void upToFrame(OutputStream& out) {
    out.writeInt(1);
    out.writeChar(2);
    out.writeInt(3);
    out.writeUTF("s1");
    out.writeInt(1);  // frame lists
    out.writeInt(3);  // item
    out.writeInt(1);  // frames
}

struct RefusalCase {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;  // a fragment of the logged reason
};

TEST(SpriteRefusal, DamagedDescriptionsAreRefusedWithAReason) {
    SpriteDescription nan = clipShowing(1);
    nan.frameLists[0].frames[0].items[0].rotation = std::nanf("");
    SpriteDescription infinite = clipShowing(1);
    infinite.frameLists[0].frames[0].items[0].scaleY = INFINITY;
    SpriteDescription unknownList = clipShowing(1);
    unknownList.addFrames(42, {});
    SpriteDescription unknownPicture = clipShowing(1);
    unknownPicture.pictures.push_back({55, true, ""});
    SpriteDescription skippedKind = clipShowing(9);
    skippedKind.addItem(static_cast<SpriteItemType>(5), 9);
    SpriteDescription onePoint = clipShowing(1);
    onePoint.frameLists[0].frames[0].polygons.push_back({0, {{1, 1}}});
    SpriteDescription noPoints = clipShowing(1);
    noPoints.frameLists[0].frames[0].polygons.push_back({0, {}});
    SpriteDescription loop = clipShowing(3);
    SpriteDescription mutual = clipShowing(4);
    mutual.addItem(SpriteItemType::Graphic, 4);
    mutual.addFrames(4, {SpriteFrameRecord{{SpriteFrameItemRecord{.itemId = 3}}, {}}});

    const std::vector<RefusalCase> cases = {
        {"frame item names an undefined id", SpriteWriter::write(clipShowing(77)),
         "a frame item names item id 77, which the item table does not define"},
        {"frame item names a skipped kind", SpriteWriter::write(skippedKind),
         "names item id 9, which the item table does not define"},
        {"frame list for an undefined id", SpriteWriter::write(unknownList),
         "a frame list is given to item id 42, which the item table does not define"},
        {"picture record for an undefined id", SpriteWriter::write(unknownPicture),
         "a picture record names item id 55, which the item table does not define"},
        {"absolute source", SpriteWriter::write(withPicture("/etc/passwd.png")),
         "is an absolute path"},
        {"absolute source, backslash", SpriteWriter::write(withPicture("\\x\\p.png")),
         "is an absolute path"},
        {"absolute source, drive", SpriteWriter::write(withPicture("C:/p.png")),
         "is an absolute path"},
        {"parent component first", SpriteWriter::write(withPicture("../7/p.png")),
         "has a \"..\" component"},
        {"parent component inside", SpriteWriter::write(withPicture("a/../../p.png")),
         "has a \"..\" component"},
        {"parent component, backslashes", SpriteWriter::write(withPicture("a\\..\\..\\p.png")),
         "has a \"..\" component"},
        {"parent component last", SpriteWriter::write(withPicture("a/..")),
         "has a \"..\" component"},
        {"source too short", SpriteWriter::write(withPicture("ab")), "too short"},
        {"source with a NUL byte", SpriteWriter::write(withPicture(std::string("p\0.png", 6))),
         "NUL byte"},
        {"polygon of one vertex", SpriteWriter::write(onePoint), "at least 2 are needed"},
        {"polygon of no vertex", SpriteWriter::write(noPoints), "at least 2 are needed"},
        {"rotation not a number", SpriteWriter::write(nan), "not a finite number"},
        {"scale infinite", SpriteWriter::write(infinite), "not a finite number"},
        {"clip showing itself", SpriteWriter::write(loop), "contains itself"},
        {"two clips showing each other", SpriteWriter::write(mutual), "contains itself"},
        {"nesting too deep", SpriteWriter::write(chain(FOpenSprite::kMaxNesting + 2)),
         "nested deeper than 32 levels"},
        {"item count beyond the file", raw([](OutputStream& o) { o.writeInt(1000000); }),
         "the count of items (1000000) is larger than the 0 bytes left can hold"},
        {"negative item count", raw([](OutputStream& o) { o.writeInt(-1); }),
         "the count of items is negative"},
        {"frame list count beyond the file", raw([](OutputStream& o) {
             o.writeInt(0);
             o.writeInt(1000);
             o.writeInt(0);
         }),
         "the count of frame lists (1000) is larger than the 4 bytes left"},
        {"frame count beyond the file", raw([](OutputStream& o) {
             o.writeInt(1);
             o.writeChar(2);
             o.writeInt(3);
             o.writeUTF("");
             o.writeInt(1);
             o.writeInt(3);
             o.writeInt(70000);
             o.writeInt(0);
         }),
         "the count of frames (70000) is larger than"},
        {"frame item count beyond the file", raw([](OutputStream& o) {
             upToFrame(o);
             o.writeInt(2);  // two frame items of 33 bytes, but only 40 bytes follow
             o.writeBuf(std::vector<uint8_t>(40, 0));
         }),
         "the count of frame items (2) is larger than the 40 bytes left"},
        {"polygon count beyond the file", raw([](OutputStream& o) {
             upToFrame(o);
             o.writeInt(0);
             o.writeInt(0x7FFFFFFF);
             o.writeInt(0);
         }),
         "the count of polygons (2147483647) is larger than"},
        {"vertex count beyond the file", raw([](OutputStream& o) {
             upToFrame(o);
             o.writeInt(0);
             o.writeInt(1);
             o.writeInt(0);  // kind
             o.writeInt(300000000);
             o.writeInt(0);
         }),
         "the count of polygon vertices (300000000) is larger than"},
        {"picture count beyond the file", raw([](OutputStream& o) {
             o.writeInt(0);
             o.writeInt(0);
             o.writeInt(500);
         }),
         "the count of picture records (500) is larger than the 0 bytes left"},
        {"string length beyond the file", raw([](OutputStream& o) {
             o.writeInt(1);
             o.writeChar(0);
             o.writeInt(1);
             o.writeShort(300);  // the name claims 300 bytes
             o.writeInt(0);
         }),
         "item record 0 is cut short"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedSpriteAssets assets;
        const LoadResult result = loadBytes(assets, c.bytes);
        EXPECT_EQ(result.items, 0u);
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        EXPECT_TRUE(result.logged);
    }
}

TEST(SpriteRefusal, SafeNamesAndTheDeepestNestingStillLoad) {
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"dots inside a name", SpriteWriter::write(withPicture("a..b/c..png"))},
        {"a sub-folder", SpriteWriter::write(withPicture("a/b/c.png"))},
        {"a hidden name", SpriteWriter::write(withPicture(".x/.png"))},
        {"the deepest nesting", SpriteWriter::write(chain(FOpenSprite::kMaxNesting + 1))},
        // Clips may share a clip many times over without nesting it into itself.
        {"a shared clip", SpriteWriter::write([] {
             SpriteDescription d = clipShowing(4);
             d.addItem(SpriteItemType::Graphic, 4);
             d.frameLists[0].frames[0].items.push_back(SpriteFrameItemRecord{.itemId = 4});
             return d;
         }())},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        ScopedSpriteAssets assets;
        const LoadResult result = loadBytes(assets, bytes);
        EXPECT_GT(result.items, 0u);
        EXPECT_EQ(result.error, "");
    }
}

// Every cut of a complete file (pictures, nested clips, polygons) is refused.
TEST(SpriteRefusal, EveryTruncationIsRefused) {
    SpriteDescription d = SpriteFixtures::pieceSprite();
    d.addItem(SpriteItemType::Graphic, 7, "nest");
    d.addFrames(7, {SpriteFrameRecord{{SpriteFrameItemRecord{.itemId = 100, .dx = 3}},
                                      {assetkit::squarePolygon(0, 0, 4, 2)}}});
    d.pictures.push_back({7, true, ""});
    const std::vector<uint8_t> full = SpriteWriter::write(d);
    {
        ScopedSpriteAssets assets;
        SpriteFixtures::put(assets.files(), kFolder, d);
        ASSERT_EQ(loadBytes(assets, full).items, 4u);
    }
    ScopedSpriteAssets assets;
    SpriteFixtures::put(assets.files(), kFolder, d);
    for (size_t n = 0; n < full.size(); ++n) {
        SCOPED_TRACE(n);
        const LoadResult result =
            loadBytes(assets, std::vector<uint8_t>(full.begin(), full.begin() + n));
        EXPECT_EQ(result.items, 0u);
        EXPECT_TRUE(result.logged);
        if (n > 0) {
            EXPECT_NE(result.error, "");  // an empty file is reported by the stream itself
        }
    }
}

TEST(SpriteRefusal, RefusedSpriteDrawsNothingAndIsOver) {
    ScopedSpriteAssets assets;
    SpriteFixtures::put(assets.files(), kFolder, clipShowing(77));
    FSprite sprite(FOpenSprite::load(kFolder));
    EXPECT_TRUE(sprite.getMotionNames().empty());
    sprite.setMotion("s1");
    EXPECT_TRUE(sprite.isOver());
    EXPECT_TRUE(sprite.getCollisionPolygons().empty());
    sprite.draw();
}

}  // namespace
