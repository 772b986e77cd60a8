// Particle sources: a source builds a particle file that the game's reader loads with the
// declared emitter values and the rasterised picture; mistakes with file and line.
#include <gtest/gtest.h>

#include <memory>

#include "art_testkit.h"
#include "forge/ArtModules.h"
#include "graphics/TextureGL.h"
#include "particle/OpenOpt.h"
#include "particle/OptEmit.h"
#include "particle/OptEmitData.h"

namespace {

// The source text goes through buildParticles into the build's tree, and what the game's own
// reader gets back from the built file is compared with the numbers in the text. So the writer and
// the reader have to agree on every field checked here.
TEST(ArtParticle, SourceBuildsTheDeclaredEmitter) {
    ArtBuild build;
    build.write("particles/23.txt", R"(# test
picture effects/spark.svg 20 24
count 12
rate 120
spread 44 20
life 500 200
size 14 8 to 4
angle 90 60
spin 0 90 to 180 45
speed 60 40
gravity 0 -300
colour 200 235 255 255 to 150 210 255 0
colour-spread 1 2 3 4 to 5 6 7 8
blend add
)");
    build.run(forge::buildParticles);
    ASSERT_TRUE(build.diag.ok()) << build.messages();
    ASSERT_TRUE(build.tree.has("base/particles/23.opt"));
    // The built files have to be installed before the load, because OpenOpt::load is given nothing
    // but an id and a path.
    ScopedSpriteAssets assets;
    build.install(assets.files());
    std::unique_ptr<OptEmit> emit(OpenOpt::load(23, "base/particles/23.opt"));
    ASSERT_NE(emit, nullptr);
    const OptEmitData* d = emit->getData();
    // Values stand next to their spreads in the order of the source. "size 14 8 to 4" leaves out
    // the spread of the end size, which must then read back as 0. The colour spreads differ in
    // every channel, so the red and alpha picked here (1 and 4, 5 and 8) show up a shifted or
    // swapped channel. The last two pairs are what "blend add" becomes.
    const std::vector<std::pair<int, int>> values = {
        {d->getMaxParticle(), 12},  {d->getEmissionRate(), 120},
        {d->getxVar(), 44},         {d->getyVar(), 20},
        {d->getLife(), 500},        {d->getLifeVar(), 200},
        {d->getStartSize(), 14},    {d->getStartSizeVar(), 8},
        {d->getFinishSize(), 4},    {d->getFinishSizeVar(), 0},
        {d->getFlyAngle(), 90},     {d->getFlyAngleVar(), 60},
        {d->getRotationStart(), 0}, {d->getRotationStartVar(), 90},
        {d->getRotationEnd(), 180}, {d->getRotationEndVar(), 45},
        {d->getSpeed(), 60},        {d->getSpeedVar(), 40},
        {d->getGravityX(), 0},      {d->getGravityY(), -300},
        {d->getStartRed(), 200},    {d->getStartAlpha(), 255},
        {d->getFinishGreen(), 210}, {d->getFinishAlpha(), 0},
        {d->getStartRedVar(), 1},   {d->getStartAlphaVar(), 4},
        {d->getFinishRedVar(), 5},  {d->getFinishAlphaVar(), 8},
        {d->getSoure(), 0x0302},    {d->getDestination(), 0x0001}};
    // The pairs carry no names, so a failure prints the index, counted from 0: 9 is the spread of
    // the end size.
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i].first, values[i].second) << i;
    ASSERT_NE(d->getTexture(), nullptr);
    // The sides differ, so a swapped width and height would show.
    EXPECT_EQ(d->getTexture()->getWidth(), 20);
    EXPECT_EQ(d->getTexture()->getHeight(), 24);
}

TEST(ArtParticle, MistakesAreReportedWithFileAndLine) {
    const std::string pic = "picture effects/spark.svg\n";
    // File name, source text, and a part of the expected message. A missing picture line and a bad
    // file name belong to no line, so those messages name only the file. "05.txt" is refused
    // because of its leading zero, although it reads as a number.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"5.txt", pic + "life 0\n", "particles/5.txt:2: life: expected a number from 1"},
        {"5.txt", pic + "size 4 to\n", "particles/5.txt:2: size:"},
        {"5.txt", pic + "colour 1 2 3\n", "particles/5.txt:2: colour: expected R G B A"},
        {"5.txt", pic + "blend screen\n", "particles/5.txt:2: blend:"},
        {"5.txt", pic + "sparkle 3\n", "particles/5.txt:2: unknown declaration"},
        {"5.txt", "count 3\n", "particles/5.txt: no picture line"},
        {"5.txt", "picture effects/none.svg\n", "particles/5.txt:1: picture 'effects/none.svg'"},
        {"spark.txt", pic, "particles/spark.txt: a particle source is named after its number"},
        {"05.txt", pic, "particles/05.txt: a particle source is named after its number"},
    };
    for (const auto& [name, source, expected] : cases) {
        SCOPED_TRACE(source);
        // A fresh build for each case keeps the messages and the tree of one mistake out of the
        // next.
        ArtBuild build;
        build.write("particles/" + name, source);
        build.run(forge::buildParticles);
        EXPECT_FALSE(build.diag.ok());
        EXPECT_NE(build.messages().find(expected), std::string::npos) << build.messages();
        EXPECT_TRUE(build.tree.files().empty());
    }
}

}  // namespace
