// Atlas tables: a packed picture is a view of its page with its own size, a table that is
// damaged is refused whole (its pictures are then missing), and a tree without a table reads
// its pictures' own files.
#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>
#include <map>

#include "assetkit/OpdWriter.h"
#include "data/OutputStream.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "graphics/TextureAtlas.h"
#include "graphics/TextureGL.h"
#include "graphics/gl/NullApi.h"

namespace {

struct Entry {
    std::string path;
    int page, x, y, w, h;
};

struct Seal {
    std::string path;
    int length;
    uint32_t crc;
};

// The seal of a file's bytes as the content compiler writes it.
Seal sealOf(const std::string& path, const std::vector<uint8_t>& bytes) {
    return {path, static_cast<int>(bytes.size()),
            static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())))};
}

// A table with the given mark: the seal section is written for the current mark only.
std::vector<uint8_t> table(const std::vector<std::tuple<std::string, int, int>>& pages,
                           const std::vector<Entry>& entries, int mark = TextureAtlas::kMark,
                           const std::vector<Seal>& seals = {}) {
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
    if (mark == TextureAtlas::kMark) {
        out.writeInt(static_cast<int>(seals.size()));
        for (const Seal& seal : seals) {
            out.writeUTF(seal.path);
            out.writeInt(seal.length);
            out.writeInt(static_cast<int>(seal.crc));
        }
    }
    return out.bytes();
}

// A back end that keeps pixels, as real GL does, for comparing with the null back end.
class PixelKeepingApi : public gl::NullApi {
public:
    bool keepsPixels() const override { return true; }
};

// The fixture's files, counting whole reads and reads in pieces by path.
class CountingFiles : public engine::Files {
public:
    explicit CountingFiles(engine::Files& inner) : inner_(inner) {}
    std::string fullPath(const std::string& path) const override { return inner_.fullPath(path); }
    std::optional<std::vector<uint8_t>> readFile(const std::string& fullPath) const override {
        ++whole[fullPath];
        return inner_.readFile(fullPath);
    }
    bool readPieces(const std::string& fullPath,
                    const std::function<void(const uint8_t*, size_t)>& visit) const override {
        ++pieces[fullPath];
        return inner_.readPieces(fullPath, visit);
    }
    mutable std::map<std::string, int> whole, pieces;

private:
    engine::Files& inner_;
};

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
    const auto cut = [](std::vector<uint8_t> bytes, size_t n) {
        bytes.resize(bytes.size() - n);
        return bytes;
    };
    const Case cases[] = {
        {"a wrong mark", table(page, {good}, 0x12345678)},
        {"cut short", cut(table(page, {good}, TextureAtlas::kMarkUnsealed), 3)},
        {"a page number beyond the pages", table(page, {good, {"a/c.opd", 1, 0, 0, 2, 2}})},
        {"a rectangle past the page's edge", table(page, {good, {"a/c.opd", 0, 14, 0, 3, 2}})},
        {"an empty rectangle", table(page, {good, {"a/c.opd", 0, 1, 1, 0, 2}})},
        {"a picture listed twice", table(page, {good, good})},
        {"a path leaving the root", table(page, {good, {"../c.opd", 0, 0, 0, 2, 2}})},
        {"a page that is also a picture", table(page, {good, {"atlas/p_0.opd", 0, 0, 0, 2, 2}})},
        {"no seal section", cut(table(page, {good}), 4)},
        {"a seal cut short", cut(table(page, {good}, TextureAtlas::kMark, {{"atlas/p_0.opd", 5, 7}}), 2)},
        {"a sealed file count beyond the bytes",
         [&] {
             std::vector<uint8_t> t = table(page, {good});
             t[t.size() - 1] = 9;
             return t;
         }()},
        {"a negative sealed length",
         table(page, {good}, TextureAtlas::kMark, {{"atlas/p_0.opd", -1, 7}})},
        {"a sealed path leaving the root", table(page, {good}, TextureAtlas::kMark, {{"../x.opd", 5, 7}})},
        {"a file sealed twice",
         table(page, {good}, TextureAtlas::kMark, {{"own.opd", 5, 7}, {"own.opd", 5, 7}})},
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

TEST_F(AtlasTable, ATableWithoutSealsStillReads) {
    const std::vector<uint8_t> bytes = files.readFile("mem:/base/atlas/p_0.opd").value();
    files.put("base/atlas/index.oat", table({{"atlas/p_0.opd", 16, 8}}, {{"a/b.opd", 0, 2, 2, 4, 3}},
                                            TextureAtlas::kMarkUnsealed));
    std::map<std::string, AtlasRegion> regions;
    std::map<std::string, FileSeal> seals;
    std::string error;
    ASSERT_TRUE(TextureAtlas::parseIndex(*files.readFile("mem:/base/atlas/index.oat"), "base/",
                                         regions, &seals, error))
        << error;
    EXPECT_EQ(regions.size(), 1u);
    EXPECT_TRUE(seals.empty());
    TextureGL b("base/a/b.opd");
    EXPECT_TRUE(b.isRegion());
    EXPECT_EQ(b.getWidth(), 4);
    EXPECT_FALSE(TextureAtlas::seal("base/atlas/p_0.opd"));

    files.put("base/atlas/index.oat", table({{"atlas/p_0.opd", 16, 8}}, {{"a/b.opd", 0, 2, 2, 4, 3}},
                                            TextureAtlas::kMark, {sealOf("atlas/p_0.opd", bytes)}));
    TextureAtlas::forget();
    const std::optional<FileSeal> seal = TextureAtlas::seal("base/atlas/p_0.opd");
    ASSERT_TRUE(seal);
    EXPECT_EQ(seal->length, bytes.size());
    EXPECT_EQ(seal->crc, sealOf("", bytes).crc);
}

// Under the null back end a file whose bytes match their seal is taken at its header, without
// inflating its stream; any other bytes are checked in full, and a damaged page or picture is
// refused with the message a back end that decodes every pixel gives.
TEST_F(AtlasTable, ASealSparesTheInflationOfItsOwnBytesOnly) {
    const std::vector<uint8_t> page = files.readFile("mem:/base/atlas/p_0.opd").value();
    const std::vector<uint8_t> own = files.readFile("mem:/base/own.opd").value();
    // A sound header before a stream that does not inflate: what a seal is trusted with.
    std::vector<uint8_t> garbage = page;
    for (size_t i = garbage.size() - 12; i < garbage.size(); ++i) garbage[i] ^= 0xA5;
    std::vector<uint8_t> damagedPage = page, damagedOwn = own;
    damagedPage[damagedPage.size() - 6] ^= 0x40;
    damagedOwn[damagedOwn.size() - 6] ^= 0x40;
    const std::vector<uint8_t> cutPage(page.begin(), page.end() - 3);

    // What each back end makes of the page (by a view of it) and of the picture of its own.
    auto outcome = [&](gl::Api& api) {
        gl::ScopedApi using_{&api};
        TextureAtlas::forget();
        engine::ScopedLogCapture capture;
        TextureGL view("base/a/b.opd"), whole("base/own.opd");
        std::string seen = std::to_string(view.getWidth()) + "x" + std::to_string(view.getHeight()) +
                           " " + std::to_string(whole.getWidth()) + "x" +
                           std::to_string(whole.getHeight());
        for (const std::string& line : capture.log().lines()) seen += "\n" + line;
        return seen;
    };
    const std::vector<Seal> seals = {sealOf("atlas/p_0.opd", page), sealOf("own.opd", own)};
    files.put("base/atlas/index.oat",
              table({{"atlas/p_0.opd", 16, 8}}, {{"a/b.opd", 0, 2, 2, 4, 3}}, TextureAtlas::kMark, seals));
    PixelKeepingApi decoding;
    EXPECT_EQ(outcome(null), "4x3 3x3");
    EXPECT_EQ(outcome(decoding), "4x3 3x3");

    struct Case {
        const char* what;
        std::vector<uint8_t> page, own;
    };
    const Case damaged[] = {
        {"a changed byte in each stream", damagedPage, damagedOwn},
        {"a page cut short", cutPage, own},
        {"an unsealed stream that does not inflate", garbage, own},
    };
    for (const Case& c : damaged) {
        SCOPED_TRACE(c.what);
        files.put("base/atlas/p_0.opd", c.page);
        files.put("base/own.opd", c.own);
        const std::string full = outcome(decoding);
        EXPECT_NE(full.rfind("0x0 ", 0), std::string::npos) << full;
        EXPECT_EQ(outcome(null), full);
    }

    // Sealed with its own checksum, the page whose stream does not inflate is taken at its
    // header by the null back end (a decoding back end still refuses it): the stream is not read.
    files.put("base/atlas/p_0.opd", garbage);
    files.put("base/own.opd", own);
    files.put("base/atlas/index.oat",
              table({{"atlas/p_0.opd", 16, 8}}, {{"a/b.opd", 0, 2, 2, 4, 3}}, TextureAtlas::kMark,
                    {sealOf("atlas/p_0.opd", garbage), sealOf("own.opd", own)}));
    EXPECT_EQ(outcome(null), "4x3 3x3");
    EXPECT_NE(outcome(decoding).rfind("0x0 3x3\n", 0), std::string::npos);
}

// Under the null back end a sealed file, and one whose bytes were checked before, is only read
// through (its checksum and header) and never held whole; a file whose bytes changed is read
// whole and checked again.
TEST_F(AtlasTable, SealedAndKnownFilesAreReadThroughWithoutBeingHeld) {
    const std::vector<uint8_t> page = files.readFile("mem:/base/atlas/p_0.opd").value();
    const std::vector<uint8_t> own = files.readFile("mem:/base/own.opd").value();
    const std::vector<uint8_t> other(5 * 4 * 4, 33);
    files.put("base/read_through.opd", assetkit::OpdWriter::writeRGBA(other.data(), 5, 4));
    files.put("base/atlas/index.oat",
              table({{"atlas/p_0.opd", 16, 8}}, {{"a/b.opd", 0, 2, 2, 4, 3}}, TextureAtlas::kMark,
                    {sealOf("atlas/p_0.opd", page)}));
    CountingFiles counting(files);
    engine::Services s = engine::services();
    s.files = &counting;
    engine::ScopedServices installed(s);
    const std::string pagePath = "mem:/base/atlas/p_0.opd", otherPath = "mem:/base/read_through.opd";

    TextureGL view("base/a/b.opd"), first("base/read_through.opd");
    EXPECT_EQ(view.getWidth(), 4);
    EXPECT_EQ(first.getWidth(), 5);
    EXPECT_EQ(counting.pieces[pagePath], 1);
    EXPECT_EQ(counting.whole[pagePath], 0);
    EXPECT_EQ(counting.pieces[otherPath], 0);  // nothing known of it yet: read and checked whole
    EXPECT_EQ(counting.whole[otherPath], 1);
    TextureGL again("base/read_through.opd");
    EXPECT_EQ(again.getWidth(), 5);
    EXPECT_EQ(counting.pieces[otherPath], 1);
    EXPECT_EQ(counting.whole[otherPath], 1);

    // Changed bytes: read through, then read whole and checked.
    files.put("base/read_through.opd", own);
    TextureGL changed("base/read_through.opd");
    EXPECT_EQ(changed.getWidth(), 3);
    EXPECT_EQ(counting.pieces[otherPath], 2);
    EXPECT_EQ(counting.whole[otherPath], 2);
    // A page that no longer matches its seal, or is gone.
    TextureAtlas::forget();
    files.put("base/atlas/p_0.opd", own);
    engine::ScopedLogCapture capture;
    TextureGL wrongPage("base/a/b.opd");
    EXPECT_FALSE(wrongPage.isLoaded());
    EXPECT_EQ(counting.whole[pagePath], 1);
    EXPECT_TRUE(capture.log().contains("is missing or not 16 x 8"));
    TextureAtlas::forget();
    files.remove("base/atlas/p_0.opd");
    TextureGL noPage("base/a/b.opd");
    EXPECT_FALSE(noPage.isLoaded());
    EXPECT_TRUE(capture.log().contains("mem:/base/atlas/p_0.opd: the file cannot be read"));
}

}  // namespace
