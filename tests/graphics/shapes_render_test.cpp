// Untextured drawing on Mesa: filled rectangles, outlines, lines and circles in the current
// colour, gradients, translucent fills and clipping, compared with golden pictures or with the
// pixels they must produce.
#include <gtest/gtest.h>

#include <cstdio>

#include "fixtures/RenderHarness.h"
#include "graphics/GraphicsGL.h"
#include "graphics/gl/EglContext.h"

namespace {

using ShapesRender = RenderTest;

// Draws small scenes through GraphicsGL and reads the pixels back through the harness, most often
// as the 64 x 64 block at the origin. Screen y grows upwards, while row 0 of the picture read is
// its top, so screen y in a 64-row picture is row 63 - y. litBox already answers in screen
// coordinates, with x1 and y1 one past the last lit pixel. The colour and the clip are state that
// later calls use, so each is set before the drawing it governs.
const uint8_t kBlack[4] = {0, 0, 0, 255};

// Reads single pixels at opposite corners: 639 and 959 are the last valid coordinates of a 640 x
// 960 surface. Pixel (1, 1) must stay black, which shows that a 1 x 1 rectangle covers one pixel
// and not its neighbours.
TEST_F(ShapesRender, ContextIsHeadlessAndCoversTheLogicalScreen) {
    gl::EglContext* ctx = RenderHarness::context();
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(ctx->width(), 640);
    EXPECT_EQ(ctx->height(), 960);
    EXPECT_STREQ(gl::api().name(), "real");
    std::printf("context: %s\n", ctx->description().c_str());
    // The corners of the logical screen are the corners of the surface.
    GraphicsGL::setColor(255, 255, 255, 255);
    GraphicsGL::fillRect(0, 0, 1, 1);
    GraphicsGL::fillRect(639, 959, 1, 1);
    EXPECT_EQ(harness->read(0, 0, 1, 1).at(0, 0)[0], 255);
    EXPECT_EQ(harness->read(639, 959, 1, 1).at(0, 0)[0], 255);
    EXPECT_EQ(harness->read(1, 1, 1, 1).at(0, 0)[0], 0);
}

TEST_F(ShapesRender, FilledRectanglesInEachColourForm) {
    GraphicsGL::setColor(255, 0, 0, 255);
    GraphicsGL::fillRect(10, 10, 30, 20);
    GraphicsGL::setColor(0x00FF00FF);
    GraphicsGL::fillRect(30, 25, 25, 30);
    GraphicsGL::setColor(0.0f, 0.0f, 1.0f, 1.0f);
    GraphicsGL::fillRect(5, 45, 10, 10);
    const RgbaImage frame = harness->read(0, 0, 64, 64);
    const uint8_t red[4] = {255, 0, 0, 255};
    const LitBox box = litBox(frame, 0, 0, kBlack);
    // Each edge of the box comes from a particular rectangle: x0 = 5 from the third, y0 = 10 from
    // the first, x1 = 30 + 25 = 55 from the second. The top edge, 55, is reached by both the
    // second (25 + 30) and the third (45 + 10).
    EXPECT_EQ(box.x0, 5);
    EXPECT_EQ(box.y0, 10);
    EXPECT_EQ(box.x1, 55);
    EXPECT_EQ(box.y1, 55);
    // Screen point (12, 12) lies in the first rectangle alone. Without the 63 - y flip, row 12
    // would be screen y 51, inside the third rectangle.
    EXPECT_EQ(std::vector<uint8_t>(frame.at(12, 63 - 12), frame.at(12, 63 - 12) + 4),
              std::vector<uint8_t>(red, red + 4));
    EXPECT_TRUE(harness->matchesGolden(frame, "shapes_fill"));
}

TEST_F(ShapesRender, OutlinesLinesAndCircles) {
    GraphicsGL::setColor(255, 255, 0, 255);
    GraphicsGL::drawRect(4, 4, 56, 40);
    GraphicsGL::setColor(0, 255, 255, 255);
    GraphicsGL::drawLine(4, 60, 60, 48);
    GraphicsGL::setColor(255, 0, 255, 255);
    GraphicsGL::drawCircle(32, 24, 14);
    const RgbaImage frame = harness->read(0, 0, 64, 64);
    // The circle lies inside the outline and is hollow.
    EXPECT_EQ(frame.at(32, 63 - 24)[0], 0);
    EXPECT_TRUE(harness->matchesGolden(frame, "shapes_outline", {8, 0.01}));
}

TEST_F(ShapesRender, TranslucentBlackHalvesTheScreen) {
    harness->clear(200, 100, 50);
    GraphicsGL::setColor(0, 0, 0, 128);
    // Larger than the 640 x 960 screen on purpose, so the far corner is covered too.
    GraphicsGL::fillRect(0, 0, 1000, 1000);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{320, 480}, std::pair{639, 959}}) {
        const RgbaImage pixel = harness->read(x, y, 1, 1);
        const uint8_t* p = pixel.at(0, 0);
        // Alpha 128 leaves 1 - 128/255, about 0.498, of what was there: 200 becomes 99.6, 100
        // becomes 49.8 and 50 becomes 24.9. The tolerance of 2 absorbs rounding.
        EXPECT_NEAR(p[0], 100, 2) << x << "," << y;
        EXPECT_NEAR(p[1], 50, 2);
        EXPECT_NEAR(p[2], 25, 2);
    }
}

TEST_F(ShapesRender, GradientRunsFromTopColourToBottomColour) {
    // White on top, gold at the bottom, as the leaderboard's first rows are drawn.
    GraphicsGL::setColor(255, 255, 255, 255, 255, 222, 0, 255);
    GraphicsGL::fillRect(0, 0, 64, 64);
    const RgbaImage frame = harness->read(0, 0, 64, 64);
    // Blue tells the two colours apart best, since it runs from 255 down to 0 while red stays at
    // 255 throughout.
    EXPECT_NEAR(frame.at(32, 0)[2], 255, 6);  // top row: white
    EXPECT_NEAR(frame.at(32, 63)[2], 0, 6);   // bottom row: gold
    EXPECT_NEAR(frame.at(32, 63)[1], 222, 6);
    EXPECT_NEAR(frame.at(32, 32)[2], 128, 8);  // half way
}

TEST_F(ShapesRender, ClipKeepsDrawingInsideTheRectangle) {
    GraphicsGL::setClip(16, 8, 32, 24);
    GraphicsGL::setColor(255, 255, 255, 255);
    GraphicsGL::fillRect(0, 0, 64, 64);
    // Must come before the red square, which lies at x 0 to 8 and y 56 to 64, wholly outside the
    // clip, and would otherwise vanish.
    GraphicsGL::clearClip();
    GraphicsGL::setColor(255, 0, 0, 255);
    GraphicsGL::fillRect(0, 56, 8, 8);  // after clearClip the whole screen is drawn again
    const RgbaImage frame = harness->read(0, 0, 64, 64);
    RgbaImage onlyWhite = frame;
    // Works on a copy so that the golden comparison still sees the red square. White has green 255
    // and is kept; red has green 0, so clearing its red channel turns it into the black background
    // that litBox ignores.
    for (size_t i = 0; i < onlyWhite.pixels.size(); i += 4) {
        if (onlyWhite.pixels[i + 1] == 0)
            onlyWhite.pixels[i] = 0;  // drop the red square
    }
    const LitBox box = litBox(onlyWhite, 0, 0, kBlack);
    // The white box must equal the clip: 16 + 32 = 48 and 8 + 24 = 32.
    EXPECT_EQ(box.x0, 16);
    EXPECT_EQ(box.y0, 8);
    EXPECT_EQ(box.x1, 48);
    EXPECT_EQ(box.y1, 32);
    EXPECT_EQ(frame.at(4, 4)[0], 255);
    EXPECT_EQ(frame.at(4, 4)[1], 0);
    EXPECT_TRUE(harness->matchesGolden(frame, "shapes_clip"));
}

TEST_F(ShapesRender, DrawingOffTheScreenIsCutAtTheEdge) {
    GraphicsGL::setColor(0, 255, 0, 255);
    // Runs from -20 to 20 on both axes, so only the quarter from 0 to 20 can be seen.
    GraphicsGL::fillRect(-20, -20, 40, 40);
    const LitBox box = litBox(harness->read(0, 0, 64, 64), 0, 0, kBlack);
    EXPECT_EQ(box.x0, 0);
    EXPECT_EQ(box.y0, 0);
    EXPECT_EQ(box.x1, 20);
    EXPECT_EQ(box.y1, 20);
}

TEST_F(ShapesRender, PolygonUsesItsOwnVertexColours) {
    Vertex v[3];
    // Vertex colours are given from 0 to 1, unlike the 0 to 255 integers of setColor.
    v[0].x = 8, v[0].y = 8, v[0].r = 1, v[0].g = 0, v[0].b = 0;
    v[1].x = 56, v[1].y = 8, v[1].r = 0, v[1].g = 1, v[1].b = 0;
    v[2].x = 32, v[2].y = 56, v[2].r = 0, v[2].g = 0, v[2].b = 1;
    // White as the current colour makes a polygon that ignored its vertex colours differ from the
    // golden picture.
    GraphicsGL::setColor(255, 255, 255, 255);
    GraphicsGL::drawPolygon(0, 0, v, 3);
    const RgbaImage frame = harness->read(0, 0, 64, 64);
    EXPECT_GT(frame.at(10, 63 - 9)[0], 200);   // near the red corner
    EXPECT_GT(frame.at(32, 63 - 52)[2], 150);  // near the blue corner
    EXPECT_TRUE(harness->matchesGolden(frame, "shapes_polygon", {8, 0.01}));
}

}  // namespace
