// Atlas tables: a packed picture is a view of its page with its own size, a table that is
// damaged is refused whole (its pictures are then missing), and a tree without a table reads
// its pictures' own files.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "assetkit/OpdWriter.h"
#include "data/OutputStream.h"
#include "engine/Services.h"
#include "graphics/TextureAtlas.h"
#include "graphics/TextureGL.h"
#include "graphics/gl/NullApi.h"

namespace {

struct Entry {
    std::string path;
    int page, x, y, w, h;
};

std::vector<uint8_t> table(const std::vector<std::tuple<std::string, int, int>>& pages,
                           const std::vector<Entry>& entries, int mark = TextureAtlas::kMark) {
    OutputStream out;
    out.writeInt(mark);
    out.writeInt(static_cast<int>(pages.size()));
    for (const auto& [path, w, h] : pages) {
        out.writeUTF(path);
        out.writeInt(w);
        out.writeInt(h);
    }
    out.writeInt(static_cast<int>(entries.size()));
    for (const Entry& e : entries) {
        out.writeUTF(e.path);
        for (int v : {e.page, e.x, e.y, e.w, e.h}) out.writeInt(v);
    }
    return out.bytes();
}

class AtlasTable : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Services s = engine::services();
        s.files = &files;
        services = std::make_unique<engine::ScopedServices>(s);
        const std::vector<uint8_t> page(16 * 8 * 4, 90);
        files.put("base/atlas/p_0.opd", assetkit::OpdWriter::writeRGBA(page.data(), 16, 8));
        const std::vector<uint8_t> own(3 * 3 * 4, 10);
        files.put("base/own.opd", assetkit::OpdWriter::writeRGBA(own.data(), 3, 3));
        TextureAtlas::forget();
    }
    void TearDown() override { TextureAtlas::forget(); }

    gl::NullApi null;
    gl::ScopedApi scoped{&null};
    engine::MemoryFiles files;
    std::unique_ptr<engine::ScopedServices> services;
};

TEST_F(AtlasTable, APackedPictureIsAViewOfItsPageWithItsOwnSize) {
    files.put("base/atlas/index.oat",
              table({{"atlas/p_0.opd", 16, 8}}, {{"a/b.opd", 0, 2, 2, 4, 3}, {"a/c.opd", 0, 10, 2, 3, 5}}));
    TextureGL b("base/a/b.opd"), c("base/a/c.opd"), own("base/own.opd");
    ASSERT_TRUE(b.isRegion());
    EXPECT_EQ(b.getWidth(), 4);
    EXPECT_EQ(b.getHeight(), 3);
    const float* r = b.getCoordRect();
    EXPECT_FLOAT_EQ(r[0], 2.0f / 16);
    EXPECT_FLOAT_EQ(r[1], 2.0f / 8);
    EXPECT_FLOAT_EQ(r[2], 6.0f / 16);
    EXPECT_FLOAT_EQ(r[3], 5.0f / 8);
    EXPECT_EQ(b.getTexture(), c.getTexture());
    // A picture the table does not name is read from its own file.
    EXPECT_FALSE(own.isRegion());
    EXPECT_EQ(own.getWidth(), 3);
    EXPECT_NE(own.getTexture(), b.getTexture());
    // The page lives while a view of it does.
    const unsigned int name = b.getTexture();
    {
        TextureGL again("base/a/b.opd");
        EXPECT_EQ(again.getTexture(), name);
    }
    EXPECT_NE(null.texture(name), nullptr);
}

TEST_F(AtlasTable, ADamagedTableIsRefusedWholeAndItsPicturesAreMissing) {
    const std::vector<std::tuple<std::string, int, int>> page = {{"atlas/p_0.opd", 16, 8}};
    const Entry good{"a/b.opd", 0, 0, 0, 4, 4};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> cut = table(page, {good});
    cut.resize(cut.size() - 3);
    const Case cases[] = {
        {"a wrong mark", table(page, {good}, 0x12345678)},
        {"cut short", cut},
        {"a page number beyond the pages", table(page, {good, {"a/c.opd", 1, 0, 0, 2, 2}})},
        {"a rectangle past the page's edge", table(page, {good, {"a/c.opd", 0, 14, 0, 3, 2}})},
        {"an empty rectangle", table(page, {good, {"a/c.opd", 0, 1, 1, 0, 2}})},
        {"a picture listed twice", table(page, {good, good})},
        {"a path leaving the root", table(page, {good, {"../c.opd", 0, 0, 0, 2, 2}})},
        {"a page that is also a picture", table(page, {good, {"atlas/p_0.opd", 0, 0, 0, 2, 2}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, AtlasRegion> regions;
        std::string error;
        EXPECT_FALSE(TextureAtlas::parseIndex(c.bytes, "base/", regions, error));
        EXPECT_FALSE(error.empty());
        files.put("base/atlas/index.oat", c.bytes);
        TextureAtlas::forget();
        TextureGL b("base/a/b.opd");
        EXPECT_FALSE(b.isLoaded());
    }
}

TEST_F(AtlasTable, AViewOfAPageOfTheWrongSizeDrawsNothing) {
    files.put("base/atlas/index.oat", table({{"atlas/p_0.opd", 32, 8}}, {{"a/b.opd", 0, 0, 0, 4, 4}}));
    TextureGL b("base/a/b.opd");
    EXPECT_FALSE(b.isLoaded());
    EXPECT_EQ(b.getWidth(), 0);
}

}  // namespace
