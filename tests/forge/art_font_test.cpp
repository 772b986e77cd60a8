// The font source: a bitmap font rasterised with FreeType that the game's font reader loads
// and whose glyphs decode upright; digit sets of even width; mistakes with file and line.
#include <gtest/gtest.h>

#include <algorithm>

#include "art_testkit.h"
#include "assetkit/FontWriter.h"
#include "forge/ArtModules.h"
#include "forge/FontModule.h"
#include "graphics/FontGL.h"
#include "graphics/MatrixChar.h"
#include "graphics/TextureGL.h"

namespace {

// A valid source that both building tests share. The matrix of 24 meets the multiple-of-8 rule,
// and the 15 digits are the largest count accepted; the mistakes test below breaks both limits.
const char* const kFonts = R"(face DejaVuSans-Bold.ttf
font 9.omfd pixels 16 matrix 24 width 18 height 24
characters ascii
characters "é"
digits tiny 15 28 tint 100 50 50
)";

// Rows of a glyph (top row first) holding ink.
std::vector<int> inkRows(const MatrixChar& glyph) {
    // The pixels are four bytes each, row by row, with alpha last. For a matrix of 24, the alpha
    // of x 5 in row 2 is at (2 * 24 + 5) * 4 + 3 = 215.
    const std::vector<uint8_t> rgba = glyph.getPixelData();
    const int s = glyph.getMatrixSize();
    std::vector<int> rows;
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            if (rgba[(static_cast<size_t>(y) * s + x) * 4 + 3] != 0) {
                rows.push_back(y);
                // One inked pixel settles the row, so each row is listed once and in ascending
                // order. Callers rely on this: front() is the topmost inked row and back() the
                // lowest. A blank glyph gives an empty list, on which neither may be called.
                break;
            }
        }
    }
    return rows;
}

TEST(ArtFont, FontBuildsAndItsGlyphsDecode) {
    ArtBuild build;
    build.write("fonts.txt", kFonts);
    build.run(forge::buildFonts);
    ASSERT_TRUE(build.diag.ok()) << build.messages();
    ASSERT_TRUE(build.tree.has("base/9.omfd"));
    ScopedSpriteAssets assets;
    // The loader takes a path, so the built files must be installed before FontGL::load can find
    // the font.
    build.install(assets.files());
    const auto font = FontGL::load("base/9.omfd");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getCharH('A'), 24);
    EXPECT_EQ(font->getCharW('W'), 18);

    // Every printable ASCII character and the extra one are there under their own codes.
    for (int code = 0x21; code < 0x7F; ++code) {
        EXPECT_EQ(font->checkMatrixChar_UTF(code) != nullptr, true) << code;
    }
    // The two bytes are the UTF-8 form of é. Taking the code from the font writer keeps the lookup
    // in step with how the font stores it.
    const int eAcute = assetkit::FontWriter::codeOf("\xC3\xA9");
    ASSERT_NE(font->checkMatrixChar_UTF(eAcute), nullptr);

    const MatrixChar* space = font->checkMatrixChar(' ');
    // Checking the code first proves that the glyph returned is the space itself, so the empty ink
    // below is not that of some other glyph.
    ASSERT_EQ(space->getCode(), ' ');
    EXPECT_TRUE(inkRows(*space).empty());
    const MatrixChar* a = font->checkMatrixChar('A');
    ASSERT_EQ(a->getCode(), 'A');
    EXPECT_EQ(a->getMatrixSize(), 24);
    const std::vector<int> capital = inkRows(*a);
    // Besides making front() and back() valid, the minimum of 8 rows rules out a speck that would
    // make the comparisons below meaningless.
    ASSERT_GE(capital.size(), 8u);
    // Upright: a full stop sits on the baseline at the capital's bottom, an apostrophe at
    // its top, a 'g' hangs below it.
    const std::vector<int> dot = inkRows(*font->checkMatrixChar('.'));
    const std::vector<int> tick = inkRows(*font->checkMatrixChar('\''));
    const std::vector<int> g = inkRows(*font->checkMatrixChar('g'));
    ASSERT_FALSE(dot.empty());
    ASSERT_FALSE(tick.empty());
    // Rows count downwards, so a larger number is lower. In a glyph decoded upside down, the full
    // stop would line up with the capital's top instead.
    EXPECT_EQ(dot.back(), capital.back());
    // The apostrophe may start one row below the capital's top, which leaves room for rasterising
    // differences.
    EXPECT_LE(tick.front(), capital.front() + 1);
    EXPECT_GT(g.back(), capital.back());
    EXPECT_GE(capital.front(), 0);
    EXPECT_LT(g.back(), 24);
}

TEST(ArtFont, DigitSetsHaveOneWidthAndTheirSigns) {
    ArtBuild build;
    build.write("fonts.txt", kFonts);
    build.run(forge::buildFonts);
    ASSERT_TRUE(build.diag.ok()) << build.messages();
    ScopedSpriteAssets assets;
    build.install(assets.files());
    for (int i = 0; i < 15; ++i) {
        const std::string path = "base/number/tiny/" + std::to_string(i) + ".opd";
        ASSERT_TRUE(build.tree.has(path)) << path;
        TextureGL t(path);
        // The height goes from 56 to 28, a half, so the width of 40 becomes 20.
        EXPECT_EQ(t.getWidth(), 20) << i;  // 40 x 56 art at a height of 28
        EXPECT_EQ(t.getHeight(), 28) << i;
    }
    EXPECT_FALSE(build.tree.has("base/number/tiny/15.opd"));
}

TEST(ArtFont, MistakesAreReportedWithFileAndLine) {
    // Each pair holds a source and the message it must produce. Where the mistake follows a valid
    // face line, the expected line number is 2, which shows that lines are counted and not just
    // reported as the first.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"face NoSuchFace.ttf\n", "fonts.txt:1: face 'NoSuchFace.ttf' is not installed"},
        {"face DejaVuSans-Bold.ttf\nfont 9.omfd pixels 16 matrix 20 width 18 height 24\n",
         "fonts.txt:2: font: the matrix size must be a multiple of 8"},
        {"face DejaVuSans-Bold.ttf\nfont ../9.omfd pixels 16 matrix 24 width 18 height 24\n",
         "fonts.txt:2: font: the file is a plain name"},
        {"digits big 16 20\n", "fonts.txt:1: count: expected a number from 1 to 15"},
        {"digits a/b 10 20\n", "fonts.txt:1: digits: 'a/b' is not a plain name"},
        {"glyphs all\n", "fonts.txt:1: unknown declaration 'glyphs'"},
    };
    for (const auto& [source, expected] : cases) {
        SCOPED_TRACE(source);
        ArtBuild build;
        build.write("fonts.txt", source);
        build.run(forge::buildFonts);
        EXPECT_FALSE(build.diag.ok());
        EXPECT_NE(build.messages().find(expected), std::string::npos) << build.messages();
        // A source with a mistake must leave no output at all, even when an earlier line was
        // valid.
        EXPECT_TRUE(build.tree.files().empty());
    }
}

}  // namespace
