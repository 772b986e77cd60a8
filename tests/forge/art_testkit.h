// Shared set-up of the art pipeline's tests: a content folder of its own (with the project's
// SVG art linked in) or the project's real content, one build module run over it into an
// in-memory output tree, and the outputs installed as the game's file layer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/Files.h"
#include "fixtures/SpriteFixtures.h"
#include "fixtures/TempDir.h"
#include "graphics/TextureAtlas.h"
#include "forge/ArtModules.h"
#include "forge/BuildContext.h"

class ArtBuild {
public:
    // A fresh content folder whose art/ is the project's content/art.
    ArtBuild() : root_(dir_.path() / "content") {
        std::filesystem::create_directories(root_);
        std::filesystem::create_directory_symlink(
            std::filesystem::path(ORCHARD_SOURCE_DIR) / "content" / "art", root_ / "art");
    }
    // The project's real content, read in place.
    static std::filesystem::path projectContent() {
        return std::filesystem::path(ORCHARD_SOURCE_DIR) / "content";
    }

    const std::filesystem::path& root() const { return root_; }

    void write(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Runs one module over `root` (default: this build's own folder).
    void run(void (*module)(forge::BuildContext&), const std::filesystem::path& root = {}) {
        forge::BuildContext ctx(root.empty() ? root_ : root, tree, diag, progress);
        module(ctx);
    }

    // Every diagnostic, one per line.
    std::string messages() const {
        std::string out;
        for (const auto& d : diag.all()) out += d.text() + "\n";
        return out;
    }

    // Puts every output into the game's files.
    void install(engine::MemoryFiles& files) const {
        for (const auto& [path, bytes] : tree.files()) files.put(path, bytes);
    }

    forge::OutputTree tree;
    forge::Diagnostics diag;
    forge::Progress progress;

private:
    TempDir dir_;
    std::filesystem::path root_;
};

// Whether a built tree holds the picture: as a file of its own, or packed into an atlas page
// that the tree's atlas table names it in.
inline bool holdsPicture(const forge::OutputTree& tree, const std::string& path) {
    if (tree.has(path))
        return true;
    const std::vector<uint8_t>* index = tree.find(std::string("base/") + TextureAtlas::kIndexName);
    std::map<std::string, AtlasRegion> regions;
    std::string error;
    if (!index || !TextureAtlas::parseIndex(*index, "base/", regions, error))
        return false;
    const auto found = regions.find(path);
    return found != regions.end() && tree.has(found->second.page);
}

// A test suite over the sprites of the project's real content: the sprite module runs once for
// the suite, and each test finds its outputs installed as the game's files.
class ProjectSpritesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        build = new ArtBuild();
        build->run(forge::buildSprites, ArtBuild::projectContent());
    }
    static void TearDownTestSuite() {
        delete build;
        build = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(build->diag.ok()) << build->messages();
        build->install(assets.files());
    }

    static inline ArtBuild* build = nullptr;
    ScopedSpriteAssets assets;
};
