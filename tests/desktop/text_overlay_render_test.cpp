// The typing box a desktop host draws while the player types: a light panel with a border at
// the text-entry box's rectangle, the text in the current font, and a caret after it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/TextEntry.h"
#include "fixtures/RenderHarness.h"
#include "frame/app/TextEntryOverlay.h"
#include "graphics/FontGL.h"
#include "graphics/GraphicsGL.h"
#include "testkit/FixtureTree.h"

namespace {

class TextOverlayRender : public RenderTest {};

TEST_F(TextOverlayRender, ThePanelTheTextAndTheCaretSitAtTheBoxsRectangle) {
    const simtest::Tree tree = simtest::fixtureTree();
    harness->files().put("base/1000.omfd", tree.at("base/1000.omfd"));
    auto font = FontGL::load("base/1000.omfd");
    ASSERT_NE(font, nullptr);
    GraphicsGL::setFont(font.get());
    harness->clear(0x20, 0x40, 0x20);

    engine::TextEntryBox box("CloseSelected.png", 300, 60);
    box.setPosition(100, 400);
    box.setText("AB12");
    TextEntryOverlay::draw(box, "7");
    const RgbaImage frame = harness->read(0, 0, 640, 960);
    GraphicsGL::setFont(nullptr);
    if (const char* keep = std::getenv("ORCHARD_KEEP_RENDER"))
        writePng(keep, frame);

    const uint8_t background[4] = {0x20, 0x40, 0x20, 0xFF};
    const LitBox lit = litBox(frame, 0, 0, background);
    ASSERT_FALSE(lit.empty);
    // The border's lines may fall on the pixel just outside the rectangle.
    EXPECT_NEAR(lit.x0, 100, 1);
    EXPECT_NEAR(lit.y0, 400, 1);
    EXPECT_NEAR(lit.x1, 400, 1);
    EXPECT_NEAR(lit.y1, 460, 1);
    // Inside: the light panel, dark text near the left, and the grey composition after it.
    auto rgb = [&](int x, int y) {
        const uint8_t* p = frame.at(x, 959 - y);
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    int dark = 0, grey = 0, panel = 0;
    for (int y = 405; y < 455; ++y) {
        for (int x = 104; x < 396; ++x) {
            const int c = rgb(x, y);
            const int r = c >> 16;
            if (r < 80)
                ++dark;
            else if (r > 120 && r < 170)
                ++grey;
            else if (r > 220)
                ++panel;
        }
    }
    EXPECT_GT(panel, 10000);
    EXPECT_GT(dark, 40);  // the text and the caret
    EXPECT_GT(grey, 5);   // the part still being composed
}

}  // namespace
