// orchard-forge preview over a small built tree: one contact sheet per sprite folder with a
// row per motion and a column per frame, one per particle file, and the index naming them,
// all drawn by the game's renderer on the headless context.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "art_testkit.h"
#include "engine/PngDecoder.h"
#include "forge/ArtModules.h"
#include "forge/Commands.h"
#include "forge/Modules.h"
#include "forge/Preview.h"

namespace {

std::vector<uint8_t> readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

TEST(ArtPreviewTool, WritesASheetPerSpriteAndParticleEffect) {
    ArtBuild build;
    build.write("sprites/jar.txt", R"(folder sprite/chips/1
picture body pieces/jar_red.svg
motion stand
frames 1
show body
motion dead
frames 3
show body scale 1..0.5
)");
    build.write("particles/4.txt", "picture effects/glow_dot.svg\ncount 6\nrate 100\nlife 300\n");
    std::filesystem::create_directory_symlink(ArtBuild::projectContent() / "shaders",
                                              build.root() / "shaders");
    build.run(forge::buildShaders);
    build.run(forge::buildSprites);
    build.run(forge::buildParticles);
    ASSERT_TRUE(build.diag.ok()) << build.messages();
    TempDir dir;
    std::string error;
    ASSERT_TRUE(build.tree.writeTo(dir.path() / "assets", &error)) << error;

    std::ostringstream out, err;
    const forge::Args args = {(dir.path() / "assets").string(), "-o",
                              (dir.path() / "sheets").string()};
    ASSERT_EQ(forge::runPreviewCommand(args, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("2 contact sheets"), std::string::npos) << out.str();

    const auto sprite = engine::PngDecoder::decode(
        readAll(dir.path() / "sheets" / "sprite_chips_1.png"), "sprite sheet");
    ASSERT_TRUE(sprite);
    // Two rows (stand, dead) of up to three columns of the cropped jar, one pixel between.
    const int cellW = (sprite->width - 1) / 3 - 1;
    const int cellH = (sprite->height - 1) / 2 - 1;
    EXPECT_EQ(sprite->width, 3 * (cellW + 1) + 1);
    EXPECT_EQ(sprite->height, 2 * (cellH + 1) + 1);
    EXPECT_GE(cellW, 40);  // the jar's picture, cropped with a small margin
    EXPECT_LE(cellW, 80);
    // The jar's red body fills much of the first cell.
    const int c = sprite->channels();
    int red = 0;
    for (int y = 1; y <= cellH; ++y) {
        for (int x = 1; x <= cellW; ++x) {
            const uint8_t* px = &sprite->pixels[(static_cast<size_t>(y) * sprite->width + x) * c];
            red += px[0] > 150 && px[1] < 100 && px[2] < 100;
        }
    }
    EXPECT_GT(red, cellW * cellH / 5);

    EXPECT_TRUE(engine::PngDecoder::decode(readAll(dir.path() / "sheets" / "particles_4.png"),
                                           "particle sheet"));
    const std::vector<uint8_t> index = readAll(dir.path() / "sheets" / "index.txt");
    const std::string text(index.begin(), index.end());
    EXPECT_NE(text.find("sprite_chips_1.png: stand (1 frame) dead (3 frames)"), std::string::npos)
        << text;
}

TEST(ArtPreviewTool, UsageAndMissingTree) {
    std::ostringstream out, err;
    EXPECT_EQ(forge::runPreviewCommand({"--help"}, out, err), 0);
    EXPECT_NE(out.str().find("usage: orchard-forge preview ASSETS -o DIR"), std::string::npos);
    EXPECT_EQ(forge::runPreviewCommand({"assets"}, out, err), 2);
    TempDir dir;
    std::ostringstream err2;
    EXPECT_EQ(forge::runPreviewCommand({dir.file("none"), "-o", dir.file("out")}, out, err2), 1);
    EXPECT_NE(err2.str().find("no asset tree"), std::string::npos) << err2.str();
}

}  // namespace
