// Bitmap fonts, text codes and numbers: UTF-8 and GBK decoding, glyph advance widths, round
// trips through the font writer and reader, the glyph pictures and their texture cache, each
// refused file, text layout with a font and without one, and digit-picture number placement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assetkit/FontWriter.h"
#include "data/InputStream.h"
#include "data/OutputStream.h"
#include "engine/Log.h"
#include "frame/Util.h"
#include "graphics/FontGL.h"
#include "graphics/GraphicsGL.h"
#include "graphics/MatrixChar.h"
#include "graphics/TextureChar.h"
#include "graphics/TextureGL.h"
#include "graphics/WString.h"
#include "particle/DrawRecorder.h"

using assetkit::FontGlyph;
using assetkit::FontSpec;
using assetkit::FontWriter;

namespace {

// Codes are not Unicode code points. A character's encoded bytes are packed into one int, first
// byte highest, so E4 B8 AD becomes 0xE4B8AD and the GBK pair C4 E3 becomes 0xC4E3. A font's
// character codes must be packed the same way to be found.
TEST(WStringDecoding, PacksEachCharactersBytesIntoOneCode) {
    struct Case {
        const char* what;
        // Some literals are written in two pieces because a hex escape takes every hex digit after
        // it: \x80 directly followed by A would be read as a single escape.
        std::string text;
        // Codes are signed ints, so a four-byte character, whose first byte is 0xF0 or above,
        // comes out negative; comparisons on codes have to allow for that.
        std::vector<int> codes;
    } cases[] = {
        {"ASCII keeps its values", "Ab", {0x41, 0x62}},
        {"empty", "", {}},
        {"three-byte UTF-8", "\xE4\xB8\xAD", {0xE4B8AD}},
        {"GBK pair", "\xC4\xE3", {0xC4E3}},
        {"two-byte UTF-8", "\xC3\xA9", {0xC3A9}},
        {"four-byte UTF-8 uses the sign bit", "\xF0\x9F\x98\x80", {static_cast<int>(0xF09F9880u)}},
        {"mixed",
         "a\xE4\xB8\xAD"
         "1\xC4\xE3.",
         {0x61, 0xE4B8AD, 0x31, 0xC4E3, 0x2E}},
        {"a lead byte cut off by the end takes 0x30", "A\xC4", {0x41, 0xC430}},
        {"a cut three-byte sequence is read as a pair", "\xE4\xB8", {0xE4B8}},
        {"a stray continuation byte pairs with the next",
         "\x80"
         "A",
         {0x8041}},
    };
    for (const Case& c : cases) {
        const WString w(c.text);
        EXPECT_EQ(w.getCodes(), c.codes) << c.what;
        EXPECT_EQ(w.size(), static_cast<int>(c.codes.size())) << c.what;
    }
    const WString w("Ab");
    EXPECT_EQ(w.charAt(1), 0x62);
    // Outside 0 to size - 1 charAt answers 0 instead of failing; with two characters, both 2 and
    // -1 are out of range.
    EXPECT_EQ(w.charAt(2), 0);
    EXPECT_EQ(w.charAt(-1), 0);
}

// The advance depends on the code's class as well as on the full width. At 24, narrow letters and
// digits take 12, capitals such as A take 20, ordinary lower-case letters 16, and M, W and
// multi-byte characters the whole 24. At 25 the classes do not grow alike: A stays at 20 while a
// goes from 16 to 17, so a change of rounding shows up there.
TEST(GlyphAdvance, WidthsByCodeClass) {
    const int chinese = 0xE4B8AD;
    struct Case {
        int full, code, expected;
    } cases[] = {
        {24, 'i', 12},
        {24, 'I', 12},
        {24, 'W', 24},
        {24, 'M', 24},
        {24, 'm', 24},
        {24, 'w', 24},
        {24, '5', 12},
        {24, '!', 12},
        {24, ';', 12},
        {24, '<', 20},
        {24, 'A', 20},
        {24, 'Z', 20},
        {24, 'a', 16},
        {24, ' ', 16},
        {24, '[', 16},
        {24, '~', 16},
        {24, 127, 24},
        {24, chinese, 24},
        {24, 0xC4E3, 24},
        {24, static_cast<int>(0xF09F9880u), 24},  // four-byte characters are wide too
        {25, 'i', 12},
        {25, '5', 12},
        {25, 'A', 20},
        {25, 'a', 17},
        {25, 'W', 25},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FontGL::advanceWidth(c.code, c.full), c.expected)
            << "code 0x" << std::hex << c.code << " full " << std::dec << c.full;
    }
}

// A default-constructed MatrixChar has code 0 and every bit set. One bit per pixel gives 16 x 16 /
// 8 = 32 matrix bytes, and expanding each bit to RGBA gives 16 x 16 x 4 = 1024 picture bytes.
TEST(MatrixCharTest, FallbackIsASolidSixteenBlock) {
    const MatrixChar fallback;
    EXPECT_EQ(fallback.getMatrixSize(), 16);
    EXPECT_EQ(fallback.getCode(), 0);
    EXPECT_EQ(fallback.getGBKCode(), 0);
    EXPECT_EQ(fallback.getMatrix(), std::vector<uint8_t>(32, 0xFF));
    const std::vector<uint8_t> rgba = fallback.getPixelData();
    EXPECT_EQ(rgba, std::vector<uint8_t>(16 * 16 * 4, 255));
}

// The matrix's last row is the first row of the picture; bits run from the most significant.
TEST(MatrixCharTest, PixelsAreTheMatrixRowsReversedInWhiteInk) {
    std::vector<uint8_t> matrix(8, 0);
    matrix[0] = 0x80;  // matrix row 0, leftmost pixel
    matrix[7] = 0x01;  // matrix row 7, rightmost pixel
    const MatrixChar g(0x41, 0, 8, matrix);
    const std::vector<uint8_t> rgba = g.getPixelData();
    ASSERT_EQ(rgba.size(), 8u * 8 * 4);
    auto px = [&](int row, int col) { return rgba[(row * 8 + col) * 4 + 3]; };
    int ink = 0;
    for (size_t i = 3; i < rgba.size(); i += 4) ink += rgba[i] == 255;
    EXPECT_EQ(ink, 2);
    EXPECT_EQ(px(0, 7), 255);  // matrix row 7 is on top
    EXPECT_EQ(px(7, 0), 255);  // matrix row 0 at the bottom
    EXPECT_EQ(rgba[(7 * 8 + 0) * 4 + 0], 255);
    EXPECT_EQ(rgba[(0 * 8 + 0) * 4 + 0], 0);
}

// Glyphs of a small 8 x 8 font, drawn upright.
const std::vector<std::string> kGlyphL = {
    "#.......", "#.......", "#.......", "#.......", "#.......", "#.......", "#.......", "########",
};

// A glyph is given as character code, GBK code and packed rows, one byte per row at this size. The
// glyphs cover lookup by character code, lookup by GBK code, and a GBK code that collides with
// another glyph's character code. The height is stored as a half, so 10 means a line of 20.
FontSpec smallFont() {
    FontSpec spec;
    spec.matrixSize = 8;
    spec.fullWidth = 24;
    spec.halfHeight = 10;
    spec.glyphs.push_back({'L', 0, FontWriter::packGlyph(kGlyphL)});
    spec.glyphs.push_back({0xE4B8AD, 0xD6D0, std::vector<uint8_t>(8, 0x18)});
    // A glyph whose GBK code equals another glyph's character code: the code wins.
    spec.glyphs.push_back({0x7000, 'L', std::vector<uint8_t>(8, 0x81)});
    spec.glyphs.push_back({0x7001, 0xC4E3, std::vector<uint8_t>(8, 0x3C)});
    return spec;
}

class FontTest : public ::testing::Test {
protected:
    std::unique_ptr<FontGL> loadBytes(const std::vector<uint8_t>& bytes,
                                      const std::string& path = "base/1000.omfd") {
        world.files.put(path, bytes);
        return FontGL::load(path);
    }
    // As a fixture member the world outlives the fonts held in a test's body, so their textures
    // are still deleted through its recorder.
    testsupport::DrawingWorld world;
};

TEST_F(FontTest, RoundTripKeepsMetricsAndGlyphs) {
    std::string error;
    const std::vector<uint8_t> bytes = FontWriter::write(smallFont(), &error);
    ASSERT_FALSE(bytes.empty()) << error;
    auto font = loadBytes(bytes);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->isLoaded());
    EXPECT_EQ(font->getMatrixSize(), 8);
    EXPECT_EQ(font->getFullWidth(), 24);
    // Half width and line height are derived: 24 / 2 = 12, and twice the stored half height of 10
    // is 20.
    EXPECT_EQ(font->getHalfWidth(), 12);
    EXPECT_EQ(font->getCharHeight(), 20);
    EXPECT_EQ(font->getGlyphCount(), 4);

    // Character codes are tried before GBK codes. 'L' matches the first glyph by code and the
    // third by GBK code, so searching the other way round would return the glyph 0x7000.
    const MatrixChar* l = font->checkMatrixChar('L');
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getCode(), 'L');
    EXPECT_EQ(l->getMatrix(), FontWriter::packGlyph(kGlyphL));
    // By GBK code, read back unsigned.
    EXPECT_EQ(font->checkMatrixChar(0xD6D0)->getCode(), 0xE4B8AD);
    EXPECT_EQ(font->checkMatrixChar(0xC4E3)->getCode(), 0x7001);
    EXPECT_EQ(font->checkMatrixChar_GBK(0xC4E3)->getGBKCode(), 0xC4E3);
    // The two single-kind lookups answer null on a miss. checkMatrixChar answers with the font's
    // own fallback instead, and a caller can compare its address to tell that the glyph is
    // lacking.
    EXPECT_EQ(font->checkMatrixChar_UTF(0xD6D0), nullptr);
    EXPECT_EQ(font->checkMatrixChar_GBK('Q'), nullptr);
    EXPECT_EQ(font->checkMatrixChar('Q'), &font->getFallback());

    // The writer stores rows bottom first, so the picture comes out upright: the bar of the
    // 'L' is the last picture row.
    const std::vector<uint8_t> rgba = l->getPixelData();
    for (int col = 0; col < 8; ++col) EXPECT_EQ(rgba[(7 * 8 + col) * 4 + 3], 255) << col;
    EXPECT_EQ(rgba[(0 * 8 + 0) * 4 + 3], 255);
    EXPECT_EQ(rgba[(0 * 8 + 1) * 4 + 3], 0);
}

TEST_F(FontTest, GlyphTexturesAreMadeOnceAndFallBackToTheBlock) {
    auto font = loadBytes(FontWriter::write(smallFont()));
    ASSERT_NE(font, nullptr);
    // The first request builds the texture and keeps it under its code; the second returns the
    // same object, so the count stays at 1.
    TextureChar* l = font->getTextureChar('L');
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(font->getTextureChar('L'), l);
    EXPECT_EQ(font->getCachedTextureCount(), 1);
    EXPECT_EQ(l->getID(), 'L');
    EXPECT_EQ(l->getCharW(), 20);
    EXPECT_EQ(l->getCharH(), 20);
    EXPECT_EQ(l->getWidth(), 8);
    EXPECT_EQ(l->getHeight(), 8);
    const auto* uploaded = world.recorder.texture(l->getTexture());
    ASSERT_NE(uploaded, nullptr);
    EXPECT_EQ(uploaded->width, 8);
    EXPECT_EQ(uploaded->format, gl::RGBA);

    // A code the font lacks shows the solid 16 x 16 block, with the code's own advance.
    TextureChar* missing = font->getTextureChar('q');
    // A lacking code gets a cache entry of its own although the block looks the same, since the
    // entry also carries that code's advance, 16 for 'q'.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getWidth(), 16);
    EXPECT_EQ(missing->getCharW(), 16);
    EXPECT_EQ(font->getCharW('q'), 16);
    EXPECT_EQ(font->getCharH('q'), 20);
    EXPECT_EQ(font->getCachedTextureCount(), 2);

    // The font deletes its glyph textures.
    const int live = world.recorder.liveTextures();
    font.reset();
    EXPECT_EQ(world.recorder.liveTextures(), live - 2);
}

// Writes the header fields by hand in file order: matrix size, full width, half height, glyph
// count. A test can so state values that contradict the bytes after them.
std::vector<uint8_t> header(int size, int full, int half, int count) {
    OutputStream out;
    out.writeInt(size);
    out.writeChar(full);
    out.writeChar(half);
    out.writeInt(count);
    return out.bytes();
}

TEST_F(FontTest, RefusesMalformedFilesWithALoggedReason) {
    // Declared length and real byte count are separate arguments, so a wrong length can be tested
    // with enough data behind it. A glyph record is character code, GBK code, length, then the
    // matrix bytes.
    auto withGlyph = [](int size, int length, int actualBytes) {
        std::vector<uint8_t> b = header(size, 16, 8, 1);
        OutputStream g;
        g.writeInt('A');
        g.writeShort(0);
        g.writeShort(length);
        b.insert(b.end(), g.bytes().begin(), g.bytes().end());
        b.insert(b.end(), static_cast<size_t>(actualBytes), 0xAA);
        return b;
    };
    const std::vector<uint8_t> good = FontWriter::write(smallFont());
    // The expected reason pins down which check refused the file. With 31 declared and 32 bytes
    // present the data would suffice, so it is the comparison with 16 x 16 / 8 = 32 that refuses
    // it; 1000 glyphs with nothing behind the header must end as truncated.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"cut inside the header", std::vector<uint8_t>(good.begin(), good.begin() + 7),
         "truncated header"},
        {"matrix size 0", header(0, 16, 8, 0), "bad matrix size 0"},
        {"negative matrix size", header(-16, 16, 8, 0), "bad matrix size -16"},
        {"matrix size not a multiple of 8", header(12, 16, 8, 0), "bad matrix size 12"},
        {"matrix size too large", header(1024, 16, 8, 0), "bad matrix size 1024"},
        {"negative glyph count", header(16, 16, 8, -1), "bad glyph count"},
        {"more glyphs than bytes", header(16, 16, 8, 1000), "truncated"},
        {"glyph length other than S x S / 8", withGlyph(16, 31, 32), "has 31 bytes, not 32"},
        {"glyph length longer than S x S / 8", withGlyph(8, 16, 16), "has 16 bytes, not 8"},
        {"cut inside the last glyph", std::vector<uint8_t>(good.begin(), good.end() - 1),
         "truncated"},
    };
    for (const Case& c : cases) {
        engine::ScopedLogCapture capture;
        world.files.put("base/bad.omfd", c.bytes);
        // The constructor leaves an object that is not loaded, while FontGL::load turns the same
        // failure into null. A refused font answers null and width 0, whereas a loaded font shows
        // the block for a code it lacks.
        FontGL font("base/bad.omfd");
        EXPECT_FALSE(font.isLoaded()) << c.what;
        EXPECT_EQ(font.getGlyphCount(), 0) << c.what;
        EXPECT_EQ(font.getTextureChar('A'), nullptr) << c.what;
        EXPECT_EQ(font.getCharW('A'), 0) << c.what;
        EXPECT_TRUE(capture.log().contains("base/bad.omfd")) << c.what;
        EXPECT_TRUE(capture.log().contains(c.reason)) << c.what;
        EXPECT_EQ(FontGL::load("base/bad.omfd"), nullptr) << c.what;
    }
    engine::ScopedLogCapture capture;
    EXPECT_EQ(FontGL::load("base/missing.omfd"), nullptr);
    EXPECT_TRUE(capture.log().contains("base/missing.omfd"));
}

// A font with no glyphs is well formed: every code shows the block.
TEST_F(FontTest, EmptyGlyphListLoads) {
    auto font = loadBytes(header(16, 20, 9, 0));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getTextureChar('A')->getWidth(), 16);
    EXPECT_EQ(font->getCharH('A'), 18);
}

// Glyph quads of S x S at the pen, which advances by each glyph's width; anchor 4 centres.
TEST_F(FontTest, TextIsLaidOutGlyphByGlyph) {
    auto font = loadBytes(FontWriter::write(smallFont()));
    GraphicsGL::setFont(font.get());
    GraphicsGL::setColor(255, 255, 255, 255, 255, 222, 0, 255);  // white over gold
    world.recorder.quads().clear();
    GraphicsGL::drawString(
        "L\xE4\xB8\xAD"
        "i",
        100, 50);
    ASSERT_EQ(world.recorder.quads().size(), 3u);
    // The pen starts at 100, moves 20 for 'L' to 120 and 24 for the wide character to 144. Quads
    // are as large as the glyph pictures, not as wide as the advances.
    const float lefts[] = {100, 120, 144};
    const int sizes[] = {8, 8, 16};  // 'i' is not in the font: the block
    for (int k = 0; k < 3; ++k) {
        const testsupport::DrawnQuad& q = world.recorder.quads()[static_cast<size_t>(k)];
        EXPECT_FLOAT_EQ(q.left, lefts[k]) << k;
        EXPECT_FLOAT_EQ(q.bottom, 50) << k;
        EXPECT_FLOAT_EQ(q.right - q.left, static_cast<float>(sizes[k])) << k;
        EXPECT_FLOAT_EQ(q.color[0 * 4 + 2], 0.0f) << k;  // bottom vertices gold
        EXPECT_FLOAT_EQ(q.color[2 * 4 + 2], 1.0f) << k;  // top vertices white
    }
    EXPECT_EQ(world.recorder.quads()[0].texture, font->getTextureChar('L')->getTexture());

    world.recorder.quads().clear();
    GraphicsGL::drawString("LL", 100, 50, 4);  // width 40
    ASSERT_EQ(world.recorder.quads().size(), 2u);
    EXPECT_FLOAT_EQ(world.recorder.quads()[0].left, 80);
    EXPECT_FLOAT_EQ(world.recorder.quads()[1].left, 100);
}

// Without a font, or with a font that was refused, text is left out and nothing fails.
TEST_F(FontTest, NoFontOrARefusedFontDrawsNothing) {
    engine::ScopedLogCapture capture;
    world.files.put("base/bad.omfd", header(12, 16, 8, 0));
    FontGL refused("base/bad.omfd");
    FontGL missing("base/none.omfd");
    EXPECT_TRUE(capture.log().contains("base/none.omfd"));
    world.recorder.quads().clear();
    for (FontGL* f : {static_cast<FontGL*>(nullptr), &refused, &missing}) {
        GraphicsGL::setFont(f);
        GraphicsGL::drawString("Score 12", 10, 10);
        GraphicsGL::drawString("Score 12", 10, 10, 5);
        GraphicsGL::drawChar('S', 10, 10);
    }
    EXPECT_TRUE(world.recorder.quads().empty());
}

// No font is loaded here; the fixture is reused for its world. owned keeps the textures alive and
// digits lists the same ones in picture order, the form drawNumber takes. Both are destroyed
// before the base fixture's world, so the textures are deleted while its recorder still exists.
class DrawNumberTest : public FontTest {
protected:
    // A digit set of n pictures, each `width` x 10; picture i is filled with value i.
    void makeDigits(int n, int width) {
        for (int i = 0; i < n; ++i) {
            std::vector<uint8_t> px(static_cast<size_t>(width) * 10 * 4, static_cast<uint8_t>(i));
            owned.push_back(std::make_unique<TextureGL>(px.data(), width, 10, true));
            digits.push_back(owned.back().get());
        }
    }
    // (picture index, left x) of each quad drawn.
    std::vector<std::pair<int, int>> drawn() {
        std::vector<std::pair<int, int>> out;
        for (const testsupport::DrawnQuad& q : world.recorder.quads()) {
            int index = -1;
            for (size_t i = 0; i < digits.size(); ++i) {
                if (digits[i]->getTexture() == q.texture)
                    index = static_cast<int>(i);
            }
            out.emplace_back(index, static_cast<int>(q.left));
        }
        return out;
    }
    std::vector<std::unique_ptr<TextureGL>> owned;
    std::vector<TextureGL*> digits;
};

TEST_F(DrawNumberTest, PlacesEachByteByAlignment) {
    // Fifteen pictures are the ten digits followed by five signs: '/', ':', '$', 'x' and '.' are
    // pictures 10 to 14.
    makeDigits(15, 20);
    using Drawn = std::vector<std::pair<int, int>>;
    // A byte takes a step of picture width plus spacing, the last one included: "12" at 20 + 2
    // totals 44, so centring starts at 100 - 22 = 78 and right alignment at 100 - 44 = 56. An odd
    // total halves downwards: 63 / 2 = 31 gives 69.
    struct Case {
        const char* text;
        int x, align, spacing;
        Drawn expected;
    } cases[] = {
        {"12", 100, 4, 2, {{1, 78}, {2, 100}}},            // total 44, centred
        {"12", 100, 1, 2, {{1, 56}, {2, 78}}},             // right-aligned
        {"12", 100, 0, 2, {{1, 100}, {2, 122}}},           // left
        {"12", 100, 7, 2, {{1, 100}, {2, 122}}},           // any other value is left
        {"123", 100, 4, 1, {{1, 69}, {2, 90}, {3, 111}}},  // total 63, half 31
        {"1,2", 0, 0, 0, {{1, 0}, {2, 40}}},               // the comma keeps its space
        {"9/9:$x.", 0, 0, 0, {{9, 0}, {10, 20}, {9, 40}, {11, 60}, {12, 80}, {13, 100}, {14, 120}}},
        {"", 100, 4, 2, {}},
    };
    for (const Case& c : cases) {
        world.recorder.quads().clear();
        Util::drawNumber(digits, c.text, 0xFFFFFFFF, c.x, 300, c.align, c.spacing);
        EXPECT_EQ(drawn(), c.expected) << c.text << " align " << c.align;
        for (const auto& q : world.recorder.quads()) EXPECT_FLOAT_EQ(q.bottom, 300);
    }
}

TEST_F(DrawNumberTest, TintsWithThePackedColour) {
    makeDigits(10, 12);
    world.recorder.quads().clear();
    Util::drawNumber(digits, "7", static_cast<int>(0xFF336680u), 0, 0, 0, 0);
    ASSERT_EQ(world.recorder.quads().size(), 1u);
    const float* c = world.recorder.quads()[0].color;
    EXPECT_FLOAT_EQ(c[0], 1.0f);
    EXPECT_FLOAT_EQ(c[1], 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(c[2], 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(c[3], 0x80 / 255.0f);
    EXPECT_FLOAT_EQ(c[12 + 3], 0x80 / 255.0f);
}

// A 10-picture set has no signs: they leave their space empty instead of reading past the set.
TEST_F(DrawNumberTest, SignsMissingFromASmallSetOnlyTakeSpace) {
    makeDigits(10, 20);
    world.recorder.quads().clear();
    // '/' would be picture 10 in a set that ends at 9, so nothing is drawn for it, yet it takes 20
    // and puts the 4 at 40.
    Util::drawNumber(digits, "3/4.", 0, 0, 0, 0, 0);
    EXPECT_EQ(drawn(), (std::vector<std::pair<int, int>>{{3, 0}, {4, 40}}));
    world.recorder.quads().clear();
    // An empty set has no picture to draw or to take a width from, and the text is simply left
    // out.
    Util::drawNumber({}, "34", 0, 0, 0, 0, 0);
    EXPECT_TRUE(world.recorder.quads().empty());
}

}  // namespace
