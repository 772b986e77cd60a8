// Sprite sources: a description builds a sprite folder that the game's loader reads with the
// motions, frames, placements and polygons the source declares; its mistakes are reported
// with the file and line.
#include <gtest/gtest.h>

#include "art_testkit.h"
#include "forge/ArtModules.h"
#include "forge/SpriteSource.h"
#include "graphics/TextureGL.h"
#include "sprite/FFrame.h"
#include "sprite/FObject.h"
#include "sprite/FOpenSprite.h"
#include "sprite/FSprite.h"
#include "sprite/FSpriteSoul.h"

namespace {

// body has no size and takes the picture's own; halo is rasterised at 40 x 20. The include stands
// before "motion stand", so the included motion is complete before this one begins.
const char* const kSource = R"(# a test piece
folder sprite/chips/7
picture body pieces/jar_red.svg
picture halo effects/glow_dot.svg 40 20 tint 100 50 50
include common/test_moves.txt
motion stand
frames 1
show body
polygon square 30
)";

// Two frames blocks in one motion follow each other, giving 3 + 2 = 5 frames. Shows and polygons
// belong to their own block: the second has no halo and no polygon.
const char* const kIncluded = R"(motion dead
frames 3
show body scale 1..0.5 alpha 100..50 rotate 0..30
show halo at 10 -4 blend add
polygon rect -10 -20 10 20
frames 2
show body scale 0.5 alpha 0
)";

// A motion that doesn't exist gives -1, which can't be taken for a motion with no frames.
int frameCount(FSpriteSoul* soul, const std::string& motion) {
    FItem* item = soul->getItem(motion);
    return item == nullptr ? -1 : static_cast<int>(item->getFrameList().size());
}

// Builds a sprite with an include, loads it through the game's loader, then checks it from the
// outside in: files, motions, frames, the placed pictures and the collision polygons.
TEST(ArtSprite, SourceBuildsTheSpriteItDescribes) {
    ArtBuild build;
    build.write("sprites/piece.txt", kSource);
    build.write("sprites/common/test_moves.txt", kIncluded);
    build.run(forge::buildSprites);
    ASSERT_TRUE(build.diag.ok()) << build.messages();
    for (const char* file : {"base/sprite/chips/7/data.ofd", "base/sprite/chips/7/body.opd",
                             "base/sprite/chips/7/halo.opd"}) {
        EXPECT_TRUE(build.tree.has(file)) << file;
    }
    // Files of the include folder are not sprites themselves.
    EXPECT_EQ(build.tree.files().size(), 3u);

    ScopedSpriteAssets assets;
    build.install(assets.files());
    FSpriteSoul* soul = FOpenSprite::load("base/sprite/chips/7/");
    ASSERT_NE(soul, nullptr);
    FSprite sprite(soul);
    EXPECT_EQ(sprite.getMotionNames(), (std::vector<std::string>{"dead", "stand"}));
    EXPECT_EQ(frameCount(soul, "stand"), 1);
    EXPECT_EQ(frameCount(soul, "dead"), 5);

    // Ranges spread over their block: first, middle and last frame of the first block.
    const auto& frames = soul->getItem("dead")->getFrameList();
    // A range runs from the first frame of its block to the last. With three frames the middle one
    // is halfway: scale 1..0.5 gives 0.75, and alpha 100..50, written in percent, gives 0.75 as
    // well. Rotation 0..30 moves 15 degrees a frame.
    const float scales[] = {1.0f, 0.75f, 0.5f};
    const float alphas[] = {1.0f, 0.75f, 0.5f};
    for (int k = 0; k < 3; ++k) {
        // Items keep the order of the show lines, so body is 0 and halo is 1.
        const FFrameItemData* body = frames[k]->getFrameItemList()[0]->getData();
        EXPECT_FLOAT_EQ(body->getScaledX(), scales[k]) << k;
        EXPECT_FLOAT_EQ(body->getScaledY(), scales[k]) << k;
        EXPECT_FLOAT_EQ(body->getAlpha(), alphas[k]) << k;
        EXPECT_FLOAT_EQ(body->getRotateZ(), 15.0f * k) << k;
        const FFrameItemData* halo = frames[k]->getFrameItemList()[1]->getData();
        EXPECT_EQ(halo->getDX(), 10);
        EXPECT_EQ(halo->getDY(), -4);
        // The stored form of "blend add".
        EXPECT_EQ(halo->getBlend(), 9);
    }
    // The body is shown there with alpha 0 and still counts as an item; only the halo is gone.
    EXPECT_EQ(frames[4]->getFrameItemList().size(), 1u);

    // Each picture is centred on its graphic's origin, at its raster size.
    FFrameItem* placed = frames[0]->getFrameItemList()[1];
    // A shown picture is an item with a frame list of its own: one frame, which holds the picture
    // and its centring offset.
    const auto& inner = placed->getItem()->getFrameList();
    ASSERT_EQ(inner.size(), 1u);
    const FFrameItemData* centring = inner[0]->getFrameItemList()[0]->getData();
    // The offset is half the raster size: for 40 x 20, 20 to the left and 10 up, as y grows
    // upwards.
    EXPECT_EQ(centring->getDX(), -20);
    EXPECT_EQ(centring->getDY(), 10);

    // Polygons follow the sprite: the stand square is 60 units wide around the position.
    sprite.setX(200);
    // The number after "square" is half a side, so 30 around (200, 300) spans 170 to 230 and 270
    // to 330.
    sprite.setY(300);
    sprite.setMotion("stand");
    auto polygons = sprite.getCollisionPolygons();
    ASSERT_EQ(polygons.size(), 1u);
    // The limits start far outside any expected value, so the first point replaces them all.
    // Taking the extremes leaves the order of the points free.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vec2& p : polygons[0].points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_EQ(minX, 170);
    EXPECT_EQ(maxX, 230);
    EXPECT_EQ(minY, 270);
    EXPECT_EQ(maxY, 330);
    sprite.setMotion("dead");
    // The motion has to be chosen first, because "stand" has no frame 4. In "dead" it is the last
    // of the five, so the sprite counts as over, and it lies in the block without a polygon.
    sprite.setFrameIndex(4);
    EXPECT_TRUE(sprite.getCollisionPolygons().empty());
    EXPECT_TRUE(sprite.isOver());
}

// Each source holds one mistake, and the message must name the file and line where the author of
// the source would look for it.
TEST(ArtSprite, MistakesAreReportedWithFileAndLine) {
    struct Case {
        const char* what;
        std::string source;
        std::string expected;  // a part of the diagnostic
    };
    const std::string head = "folder sprite/chips/8\npicture body pieces/jar_red.svg\n";
    // A motion without frames is reported at its own motion line, and a missing folder with no
    // line at all. A mistake inside an include is placed in the included file, at that file's
    // line. In the bad rectangle the left side, 5, lies beyond the right, 1.
    const std::vector<Case> cases = {
        {"unknown declaration", head + "motion m\nframes 1\nwobble body\n",
         "sprites/bad.txt:5: unknown declaration 'wobble'"},
        {"show before frames", head + "motion m\nshow body\n", "sprites/bad.txt:4:"},
        {"undeclared picture", head + "motion m\nframes 1\nshow lid\n",
         "sprites/bad.txt:5: show: no picture named 'lid'"},
        {"bad polygon", head + "motion m\nframes 1\npolygon rect 5 0 1 9\n",
         "sprites/bad.txt:5: polygon:"},
        {"alpha out of range", head + "motion m\nframes 1\nshow body alpha 0..300\n",
         "sprites/bad.txt:5: show: alpha and tint"},
        {"missing art",
         "folder sprite/chips/8\npicture body pieces/nothing.svg\nmotion m\nframes 1\n",
         "sprites/bad.txt:2: picture 'pieces/nothing.svg': no such file"},
        {"art outside the art folder",
         "folder sprite/chips/8\npicture body ../fonts.txt\nmotion m\nframes 1\n",
         "sprites/bad.txt:2: picture '../fonts.txt': not a plain path"},
        {"folder outside the tree", "folder ../x\n", "sprites/bad.txt:1: folder:"},
        {"no folder", "picture body pieces/jar_red.svg\nmotion m\nframes 1\n",
         "sprites/bad.txt: no 'folder' line"},
        {"motion without frames", head + "motion m\n", "sprites/bad.txt:3: motion 'm' has no"},
        {"motion twice", head + "motion m\nframes 1\nmotion m\n",
         "sprites/bad.txt:5: motion 'm' is declared twice"},
        {"error inside an include", head + "include common/broken.txt\n",
         "sprites/common/broken.txt:2: frames:"},
        {"include of a missing file", head + "include common/none.txt\nmotion m\nframes 1\n",
         "common/none.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArtBuild build;
        // Written for every case, though only one includes it. That does no harm to the others,
        // since files in the include folder are not built as sprites themselves.
        build.write("sprites/common/broken.txt", "motion m\nframes 0\n");
        build.write("sprites/bad.txt", c.source);
        build.run(forge::buildSprites);
        EXPECT_FALSE(build.diag.ok());
        EXPECT_NE(build.messages().find(c.expected), std::string::npos) << build.messages();
        EXPECT_FALSE(build.tree.has("base/sprite/chips/8/data.ofd"));
    }
}

TEST(ArtSprite, TexturesListBuildsStandAlonePictures) {
    ArtBuild build;
    // Unlike a sprite description, this list is handled line by line: the third line is refused,
    // and the two before it must still be built. That is why the test looks for the message and
    // doesn't ask for a clean build.
    build.write("sprites/textures.txt",
                "texture ui/game/tips_board screen/tips_board.svg\n"
                "texture ui/game/small effects/spark.svg 10 12\n"
                "texture ../escape effects/spark.svg\n");
    build.run(forge::buildSprites);
    EXPECT_NE(build.messages().find("sprites/textures.txt:3: texture:"), std::string::npos)
        << build.messages();
    ScopedSpriteAssets assets;
    build.install(assets.files());
    // The first line gives no size, so the texture takes that of its SVG; the second is rasterised
    // at the 10 x 12 it asks for.
    TextureGL board("base/ui/game/tips_board.opd");
    EXPECT_EQ(board.getWidth(), 560);
    EXPECT_EQ(board.getHeight(), 300);
    TextureGL small("base/ui/game/small.opd");
    EXPECT_EQ(small.getWidth(), 10);
    EXPECT_EQ(small.getHeight(), 12);
}

}  // namespace
