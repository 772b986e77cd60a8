// Text and numbers drawn on Mesa: glyphs from a bitmap font upright at the pen, the solid
// fallback block for a missing code in the current colour, a vertical gradient over text, and
// digit-picture numbers in each alignment; compared with small golden pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assetkit/FontWriter.h"
#include "fixtures/RenderHarness.h"
#include "frame/Util.h"
#include "graphics/FontGL.h"
#include "graphics/GraphicsGL.h"
#include "graphics/TextureGL.h"

namespace {

using assetkit::FontSpec;
using assetkit::FontWriter;
using FontRender = RenderTest;

const uint8_t kBlack[4] = {0, 0, 0, 255};

// 16 x 16 glyphs, upright, '#' for ink.
const std::vector<std::string> kA = {
    "................", "......####......", ".....##..##.....", "....##....##....",
    "...##......##...", "...##......##...", "...##......##...", "...##########...",
    "...##......##...", "...##......##...", "...##......##...", "...##......##...",
    "...##......##...", "...##......##...", "................", "................",
};
const std::vector<std::string> kT = {
    "................", "..############..", "..############..", ".......##.......",
    ".......##.......", ".......##.......", ".......##.......", ".......##.......",
    ".......##.......", ".......##.......", ".......##.......", ".......##.......",
    ".......##.......", ".......##.......", "................", "................",
};

std::unique_ptr<FontGL> makeFont(RenderHarness& h) {
    FontSpec spec;
    spec.matrixSize = 16;
    spec.fullWidth = 18;
    spec.halfHeight = 8;
    spec.glyphs.push_back({'A', 0, FontWriter::packGlyph(kA)});
    spec.glyphs.push_back({'T', 0, FontWriter::packGlyph(kT)});
    h.files().put("base/1000.omfd", FontWriter::write(spec));
    return FontGL::load("base/1000.omfd");
}

std::vector<int> rgbAt(RenderHarness& h, int x, int y) {
    const RgbaImage p = h.read(x, y, 1, 1);
    return {p.at(0, 0)[0], p.at(0, 0)[1], p.at(0, 0)[2]};
}

// "TA" at (4, 4): 'T' and 'A' advance 18 - 18/5 = 15 each; the top bar of the T is at the top.
TEST_F(FontRender, GlyphsAreDrawnUprightAtThePen) {
    auto font = makeFont(*harness);
    ASSERT_NE(font, nullptr);
    GraphicsGL::setFont(font.get());
    GraphicsGL::setColor(255, 255, 255, 255);
    GraphicsGL::drawString("TA", 4, 4);
    // The T's bar: picture rows 1 and 2 of 16, columns 2..13, so logical y 4 + 13 and 4 + 14.
    EXPECT_EQ(rgbAt(*harness, 4 + 2, 4 + 14), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(rgbAt(*harness, 4 + 2, 4 + 3), (std::vector<int>{0, 0, 0}));
    const LitBox a = litBox(harness->read(19, 0, 16, 32), 19, 0, kBlack);
    EXPECT_EQ(a.x0, 19 + 3);  // the A starts at pen 4 + 15 and has 3 blank columns
    EXPECT_TRUE(harness->matchesGolden(harness->read(0, 0, 40, 24), "font_text"));
}

// A code missing from the font shows a solid 16 x 16 block in the current colour.
TEST_F(FontRender, MissingCodeShowsTheFallbackBlock) {
    auto font = makeFont(*harness);
    GraphicsGL::setFont(font.get());
    GraphicsGL::setColor(0, 200, 255, 255);
    GraphicsGL::drawString("\xE4\xB8\xAD", 8, 8);
    const LitBox box = litBox(harness->read(0, 0, 40, 40), 0, 0, kBlack);
    EXPECT_EQ(box.x0, 8);
    EXPECT_EQ(box.y0, 8);
    EXPECT_EQ(box.x1, 24);
    EXPECT_EQ(box.y1, 24);
    EXPECT_EQ(rgbAt(*harness, 15, 15), (std::vector<int>{0, 200, 255}));
}

// White on top, gold at the bottom: the gradient runs over each glyph quad.
TEST_F(FontRender, GradientTextRunsTopToBottom) {
    auto font = makeFont(*harness);
    GraphicsGL::setFont(font.get());
    GraphicsGL::setColor(255, 255, 255, 255, 255, 222, 0, 255);
    GraphicsGL::drawString("\x01\x02", 0, 0);  // two blocks
    const std::vector<int> top = rgbAt(*harness, 4, 15);
    const std::vector<int> bottom = rgbAt(*harness, 4, 0);
    EXPECT_GT(top[2], 200);
    EXPECT_LT(bottom[2], 30);
    EXPECT_NEAR(bottom[1], 222, 10);
    EXPECT_TRUE(harness->matchesGolden(harness->read(0, 0, 32, 16), "font_gradient"));
}

// Digits 20 wide, spacing 2: "12" centred on x = 100 puts '1' at 78 and '2' at 100; right
// alignment ends at x; a comma keeps its space.
TEST_F(FontRender, NumbersInEachAlignment) {
    std::vector<std::unique_ptr<TextureGL>> owned;
    std::vector<TextureGL*> digits;
    for (int i = 0; i < 15; ++i) {
        // Digit i: a 20 x 12 picture whose lit width is i + 1 columns (so each is told apart).
        std::vector<uint8_t> px(20 * 12 * 4, 0);
        for (int row = 0; row < 12; ++row) {
            for (int col = 0; col <= i && col < 20; ++col) {
                uint8_t* p = &px[(row * 20 + col) * 4];
                p[0] = p[1] = p[2] = p[3] = 255;
            }
        }
        owned.push_back(std::make_unique<TextureGL>(px.data(), 20, 12, true));
        digits.push_back(owned.back().get());
    }
    Util::drawNumber(digits, "12", static_cast<int>(0xFFFFFFFFu), 100, 40, 4, 2);
    Util::drawNumber(digits, "12", static_cast<int>(0xFF0000FFu), 100, 20, 1, 2);
    Util::drawNumber(digits, "1,2", static_cast<int>(0x00FF00FFu), 60, 0, 0, 2);

    LitBox one = litBox(harness->read(70, 40, 30, 12), 70, 40, kBlack);
    EXPECT_EQ(one.x0, 78);
    EXPECT_EQ(one.x1, 78 + 2);  // '1' lights two columns
    LitBox two = litBox(harness->read(100, 40, 30, 12), 100, 40, kBlack);
    EXPECT_EQ(two.x0, 100);
    EXPECT_EQ(two.x1, 103);
    EXPECT_EQ(two.y0, 40);  // y is the bottom of the digits
    LitBox right = litBox(harness->read(40, 20, 80, 12), 40, 20, kBlack);
    EXPECT_EQ(right.x0, 56);
    EXPECT_EQ(right.x1, 78 + 3);
    LitBox comma = litBox(harness->read(60, 0, 80, 12), 60, 0, kBlack);
    EXPECT_EQ(comma.x0, 60);
    EXPECT_EQ(comma.x1, 60 + 44 + 3);  // '2' is third: two advances of 22 along
    EXPECT_TRUE(harness->matchesGolden(harness->read(50, 0, 80, 56), "font_numbers"));
}

}  // namespace
