// The atlases module: pictures of a group land in shared pages with their edges repeated
// around them, the table names each by its old path, the game reads every packed picture back
// as the same pixels and size, and pictures that should keep their own file do.
#include <gtest/gtest.h>
#include <zlib.h>

#include <iterator>
#include <map>

#include "art_testkit.h"
#include "forge/ArtModules.h"
#include "graphics/OpdImage.h"
#include "graphics/OpenOpd.h"
#include "graphics/TextureAtlas.h"
#include "graphics/TextureGL.h"

namespace {

const char* const kPiece = R"(folder sprite/chips/7
picture body pieces/jar_red.svg
picture halo effects/glow_dot.svg 40 20 tint 100 50 50
motion stand
frames 1
show halo
show body
)";

const char* const kOther = R"(folder sprite/chips/8
picture body pieces/jar_green.svg
motion stand
frames 1
show body
)";

// Alone in its folder, and a second folder with one picture too large to share a page.
const char* const kAlone = R"(folder ui/alone/x
picture only pieces/jar_red.svg
motion stand
frames 1
show only
)";
const char* const kLarge = R"(folder ui/large/x
picture big pieces/jar_red.svg 600 600
picture small pieces/jar_red.svg 30 30
picture tiny pieces/jar_red.svg 20 20
motion stand
frames 1
show big
)";

std::unique_ptr<OpdImage> decode(const forge::OutputTree& tree, const std::string& path) {
    const std::vector<uint8_t>* bytes = tree.find(path);
    if (!bytes)
        return nullptr;
    return OpenOpd::load(bytes->data(), static_cast<int>(bytes->size()), path);
}

TEST(ArtAtlas, GroupedPicturesShareAPageAndReadBackAsThemselves) {
    ArtBuild build;
    build.write("sprites/piece.txt", kPiece);
    build.write("sprites/other.txt", kOther);
    build.write("sprites/alone.txt", kAlone);
    build.write("sprites/large.txt", kLarge);
    build.write("atlases.txt", "# the board\natlas board sprite/\n");
    build.run(forge::buildSprites);
    ASSERT_TRUE(build.diag.ok()) << build.messages();
    const forge::OutputTree before = build.tree;
    build.run(forge::buildAtlases);
    ASSERT_TRUE(build.diag.ok()) << build.messages();

    // Three board pictures in the board's page; the two small pictures of ui/large in theirs.
    const std::vector<std::string> packed = {
        "base/sprite/chips/7/body.opd", "base/sprite/chips/7/halo.opd",
        "base/sprite/chips/8/body.opd", "base/ui/large/x/small.opd", "base/ui/large/x/tiny.opd"};
    for (const std::string& path : packed) {
        EXPECT_FALSE(build.tree.has(path)) << path;
        EXPECT_TRUE(holdsPicture(build.tree, path)) << path;
    }
    EXPECT_TRUE(build.tree.has("base/atlas/board_0.opd"));
    EXPECT_TRUE(build.tree.has("base/atlas/ui_large_x_0.opd"));
    // A picture alone in its group and one too large keep their own files.
    EXPECT_TRUE(build.tree.has("base/ui/alone/x/only.opd"));
    EXPECT_TRUE(build.tree.has("base/ui/large/x/big.opd"));
    EXPECT_FALSE(build.tree.has("base/atlas/ui_alone_x_0.opd"));

    std::map<std::string, AtlasRegion> regions;
    std::map<std::string, FileSeal> seals;
    std::string error;
    ASSERT_TRUE(TextureAtlas::parseIndex(*build.tree.find("base/atlas/index.oat"), "base/",
                                         regions, &seals, error))
        << error;
    EXPECT_EQ(regions.size(), packed.size());
    // Every page and every packed image kept whole is sealed with its length and checksum;
    // the packed pictures, whose files are gone, are not.
    std::vector<std::string> sealedPaths;
    for (const auto& [path, seal] : seals) {
        sealedPaths.push_back(path);
        const std::vector<uint8_t>* bytes = build.tree.find(path);
        ASSERT_TRUE(bytes) << path;
        EXPECT_EQ(seal.length, bytes->size()) << path;
        EXPECT_EQ(seal.crc, crc32(0, bytes->data(), static_cast<uInt>(bytes->size()))) << path;
    }
    EXPECT_EQ(sealedPaths, (std::vector<std::string>{
                               "base/atlas/board_0.opd", "base/atlas/ui_large_x_0.opd",
                               "base/ui/alone/x/only.opd", "base/ui/large/x/big.opd"}));
    // No two framed rectangles of a page overlap, and each lies inside its page.
    const int e = forge::AtlasPacking::kExtrude;
    for (auto i = regions.begin(); i != regions.end(); ++i) {
        const AtlasRegion& a = i->second;
        EXPECT_TRUE(a.x >= e && a.y >= e && a.x + a.width + e <= a.pageWidth &&
                    a.y + a.height + e <= a.pageHeight)
            << i->first;
        for (auto j = std::next(i); j != regions.end(); ++j) {
            const AtlasRegion& b = j->second;
            const bool apart = a.page != b.page || a.x + a.width + e <= b.x - e ||
                               b.x + b.width + e <= a.x - e || a.y + a.height + e <= b.y - e ||
                               b.y + b.height + e <= a.y - e;
            EXPECT_TRUE(apart) << i->first << " and " << j->first;
        }
    }

    ScopedSpriteAssets assets;
    build.install(assets.files());
    TextureAtlas::forget();
    for (const std::string& path : packed) {
        SCOPED_TRACE(path);
        const auto original = decode(before, path);
        ASSERT_TRUE(original);
        const AtlasRegion& r = regions.at(path);
        EXPECT_EQ(r.width, original->width);
        EXPECT_EQ(r.height, original->height);
        // The pixels come back as they were.
        const auto back = TextureAtlas::loadPicture(path);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->pixels, original->pixels);
        // Around the rectangle, two rings of copies of its edge pixels.
        const auto page = decode(build.tree, r.page);
        ASSERT_TRUE(page);
        auto pagePixel = [&](int x, int y) {
            const uint8_t* p = page->getPixels() + (static_cast<size_t>(y) * page->width + x) * 4;
            return std::vector<uint8_t>(p, p + 4);
        };
        auto ownPixel = [&](int x, int y) {
            const uint8_t* p =
                original->getPixels() + (static_cast<size_t>(y) * original->width + x) * 4;
            return std::vector<uint8_t>(p, p + 4);
        };
        const int w = r.width, h = r.height;
        for (int d = 1; d <= forge::AtlasPacking::kExtrude; ++d) {
            EXPECT_EQ(pagePixel(r.x - d, r.y - d), ownPixel(0, 0));
            EXPECT_EQ(pagePixel(r.x + w - 1 + d, r.y + h / 2), ownPixel(w - 1, h / 2));
            EXPECT_EQ(pagePixel(r.x + w / 2, r.y + h - 1 + d), ownPixel(w / 2, h - 1));
            EXPECT_EQ(pagePixel(r.x - d, r.y + h - 1 + d), ownPixel(0, h - 1));
        }
        // The game's texture is a view of the page with the picture's own size.
        TextureGL texture(path);
        EXPECT_TRUE(texture.isRegion());
        EXPECT_EQ(texture.getWidth(), w);
        EXPECT_EQ(texture.getHeight(), h);
        EXPECT_FLOAT_EQ(texture.getCoordRect()[0], static_cast<float>(r.x) / page->width);
        EXPECT_FLOAT_EQ(texture.getCoordRect()[3], static_cast<float>(r.y + h) / page->height);
    }
    // Views of one page share its texture.
    TextureGL a("base/sprite/chips/7/body.opd"), b("base/sprite/chips/8/body.opd");
    EXPECT_EQ(a.getTexture(), b.getTexture());
    TextureAtlas::forget();
}

TEST(ArtAtlas, ThePackingRepeatsItselfAndAGroupLineIsChecked) {
    auto pack = [](const std::string& groups) {
        auto build = std::make_unique<ArtBuild>();
        build->write("sprites/piece.txt", kPiece);
        build->write("sprites/other.txt", kOther);
        build->write("atlases.txt", groups);
        build->run(forge::buildSprites);
        build->run(forge::buildAtlases);
        return build;
    };
    const auto first = pack("atlas board sprite/\n");
    const auto second = pack("atlas board sprite/\n");
    ASSERT_TRUE(first->diag.ok()) << first->messages();
    EXPECT_EQ(first->tree.files(), second->tree.files());

    for (const char* bad : {"atlas board\n", "atlas board sprite\n", "atlas board ../x/\n",
                            "pack board sprite/\n"}) {
        const auto built = pack(bad);
        EXPECT_FALSE(built->diag.ok()) << bad;
        EXPECT_NE(built->messages().find("atlases.txt:1:"), std::string::npos) << built->messages();
    }
}

}  // namespace
