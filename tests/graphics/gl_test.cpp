// The GL dispatch and the drawing context without a GPU: the null back end answers like a
// working context and remembers what it was asked; the drawing context's quad, coordinate and
// colour arrays, its blend and clip state and its matrices are checked through it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/Log.h"
#include "engine/Services.h"
#include "fixtures/RenderHarness.h"
#include "graphics/GLShader.h"
#include "graphics/GraphicsGL.h"
#include "graphics/Kazmath.h"
#include "graphics/TextureGL.h"
#include "graphics/gl/NullApi.h"
#include "graphics/gl/RealApi.h"

namespace {

// A fresh null back end, the shader files in memory and an initialised drawing context.
class NullDrawing : public ::testing::Test {
protected:
    // The order matters: the shader files have to be in the installed services before init1 builds
    // the programs from them. Only the file service is replaced; the rest is copied from the
    // current set. The font is cleared because GraphicsGL keeps its state in statics that outlive
    // a test, and the draw count starts again at 0.
    void SetUp() override {
        RenderHarness::putShaderFiles(files);
        engine::Services s = engine::services();
        s.files = &files;
        services = std::make_unique<engine::ScopedServices>(s);
        GraphicsGL::init1();
        GraphicsGL::setFont(nullptr);
        null.resetDrawCalls();
    }

    // Members are destroyed in reverse order: the services stop pointing at files before files
    // goes, and the dispatch leaves null before null does.
    gl::NullApi null;
    gl::ScopedApi scoped{&null};
    engine::MemoryFiles files;
    std::unique_ptr<engine::ScopedServices> services;
};

std::vector<float> quad() {
    return std::vector<float>(GraphicsGL::vertexPoint, GraphicsGL::vertexPoint + 12);
}

// Corner order is left-bottom, right-bottom, right-top, left-top, three floats each with z at 0;
// the coordinate and colour arrays follow the same order.
std::vector<float> corners(float l, float b, float r, float t) {
    return {l, b, 0, r, b, 0, r, t, 0, l, t, 0};
}

TEST(GlDispatch, DefaultsToTheNullBackEndAndRestoresIt) {
    EXPECT_STREQ(gl::api().name(), "null");
    gl::NullApi mine;
    {
        gl::ScopedApi scoped(&mine);
        EXPECT_EQ(&gl::api(), &mine);
    }
    // Both back ends are of the null kind, so their addresses are compared instead of their names.
    EXPECT_EQ(&gl::api(), &gl::nullApi());
}

TEST(GlDispatch, NullBackEndKeepsTextureSizesAndAnswersLikeAContext) {
    gl::NullApi g;
    gl::Uint names[2] = {};
    g.genTextures(2, names);
    EXPECT_NE(names[0], 0u);
    EXPECT_NE(names[0], names[1]);
    // texImage2D works on the bound texture, so the 3 x 5 size belongs to the second name; it is
    // recorded even though the pixels are null.
    g.bindTexture(gl::TEXTURE_2D, names[1]);
    g.texImage2D(gl::TEXTURE_2D, 0, gl::RGB, 3, 5, 0, gl::RGB, gl::UNSIGNED_BYTE, nullptr);
    ASSERT_NE(g.texture(names[1]), nullptr);
    EXPECT_EQ(g.texture(names[1])->width, 3);
    EXPECT_EQ(g.texture(names[1])->height, 5);
    EXPECT_EQ(g.texture(names[1])->format, gl::RGB);
    g.deleteTextures(2, names);
    EXPECT_EQ(g.texture(names[1]), nullptr);
    EXPECT_EQ(g.liveTextures(), 0);

    const gl::Uint shader = g.createShader(gl::VERTEX_SHADER);
    g.compileShader(shader);
    gl::Int status = 0;
    g.getShaderiv(shader, gl::COMPILE_STATUS, &status);
    EXPECT_EQ(status, 1);
    const gl::Uint program = g.createProgram();
    g.getProgramiv(program, gl::LINK_STATUS, &status);
    EXPECT_EQ(status, 1);
    // Stable, distinct locations per name.
    const gl::Int a = g.getAttribLocation(program, "a_Position");
    EXPECT_NE(a, g.getAttribLocation(program, "a_Color"));
    EXPECT_EQ(a, g.getAttribLocation(program, "a_Position"));

    // The buffer starts at 0xAB so that the zeros can only come from readPixels having written all
    // 64 bytes.
    std::vector<uint8_t> pixels(4 * 4 * 4, 0xAB);
    g.readPixels(0, 0, 4, 4, gl::RGBA, gl::UNSIGNED_BYTE, pixels.data());
    EXPECT_EQ(pixels, std::vector<uint8_t>(64, 0));
    EXPECT_EQ(g.getError(), gl::NO_ERROR_CODE);
}

TEST(GlDispatch, RealBackEndRefusesAContextWithoutEntryPoints) {
    engine::ScopedLogCapture capture;
    // The explicit void* return type is needed, as nullptr alone would make the lambda return
    // std::nullptr_t. This loader finds no entry point, so create gives null and logs a missing
    // name; having no loader at all is refused too.
    auto none = [](const char*) -> void* { return nullptr; };
    EXPECT_EQ(gl::RealApi::create(none), nullptr);
    EXPECT_TRUE(capture.log().contains("glDrawArrays"));
    EXPECT_EQ(gl::RealApi::create(nullptr), nullptr);
}

TEST(GraphicsGLQuad, AnchorsPlaceTheLeftBottomCorner) {
    // The anchor says which point of the picture lies on (x, y). Going by the corners, 0 to 3 are
    // left-bottom, right-bottom, right-top and left-top; 4 to 6 are the bottom, middle and top of
    // the centre line; 7 and 8 are the left and right middles. For 5 that gives 320 - 50 = 270 and
    // 480 - 25 = 455.
    struct Case {
        int anchor;
        float x0, y0;
    };
    // A 100 x 50 picture at (320, 480).
    const Case cases[] = {{0, 320, 480}, {1, 220, 480}, {2, 220, 430}, {3, 320, 430}, {4, 270, 480},
                          {5, 270, 455}, {6, 270, 430}, {7, 320, 455}, {8, 220, 455}};
    for (const Case& c : cases) {
        GraphicsGL::updataVertexPoint(320, 480, 100, 50, c.anchor);
        EXPECT_EQ(quad(), corners(c.x0, c.y0, c.x0 + 100, c.y0 + 50)) << "anchor " << c.anchor;
    }
    // Halves round down; an unknown anchor keeps the previous quad.
    GraphicsGL::updataVertexPoint(10, 10, 3, 3, 5);
    EXPECT_EQ(quad(), corners(9, 9, 12, 12));
    for (int bad : {-1, 9, 100}) {
        GraphicsGL::updataVertexPoint(500, 500, 7, 7, bad);
        EXPECT_EQ(quad(), corners(9, 9, 12, 12)) << "anchor " << bad;
    }
    // A line fills the same four corners by giving each end twice, so it can be sent as a
    // four-vertex loop.
    GraphicsGL::updataVertexPoint_Line(1, 2, 30, 40);
    EXPECT_EQ(quad(), (std::vector<float>{1, 2, 0, 1, 2, 0, 30, 40, 0, 30, 40, 0}));
}

TEST(GraphicsGLQuad, FlipModesAndUnknownFlipKeepsCoordinates) {
    // Each row lists u, v for the four corners. Flip 0 puts v = 1 at the bottom, so a picture's
    // first row shows on top; 1 mirrors u, 2 mirrors v and 3 does both.
    const std::vector<std::vector<float>> expected = {{0, 1, 1, 1, 1, 0, 0, 0},
                                                      {1, 1, 0, 1, 0, 0, 1, 0},
                                                      {0, 0, 1, 0, 1, 1, 0, 1},
                                                      {1, 0, 0, 0, 0, 1, 1, 1}};
    for (int flip = 0; flip < 4; ++flip) {
        GraphicsGL::updataCoordPoint(flip);
        EXPECT_EQ(std::vector<float>(GraphicsGL::coordPoint, GraphicsGL::coordPoint + 8),
                  expected[flip]);
    }
    GraphicsGL::updataCoordPoint(4);
    EXPECT_EQ(std::vector<float>(GraphicsGL::coordPoint, GraphicsGL::coordPoint + 8), expected[3]);
    // The array is static, so the unflipped coordinates are put back for the tests that follow.
    GraphicsGL::updataCoordPoint(0);
}

// Separate int arguments run from 0 to 255 and are divided by 255, while float arguments are taken
// as 0 to 1; the argument type picks the overload. The last call puts back opaque white, since
// colorPoint is shared with later tests.
TEST(GraphicsGLColour, PackedIntsFloatsAndGradients) {
    auto vertex = [](int v) {
        return std::vector<float>(GraphicsGL::colorPoint + v * 4,
                                  GraphicsGL::colorPoint + v * 4 + 4);
    };
    GraphicsGL::setColor(0x000000FF);
    EXPECT_EQ(vertex(0), (std::vector<float>{0, 0, 0, 1}));
    GraphicsGL::setColor(static_cast<int>(0xFF800040u));  // red in the top byte, alpha lowest
    EXPECT_FLOAT_EQ(GraphicsGL::colorPoint[0], 1.0f);
    EXPECT_FLOAT_EQ(GraphicsGL::colorPoint[1], 128 / 255.0f);
    EXPECT_FLOAT_EQ(GraphicsGL::colorPoint[2], 0.0f);
    EXPECT_FLOAT_EQ(GraphicsGL::colorPoint[3], 64 / 255.0f);
    GraphicsGL::setColor(255, 255, 255, 255, 255, 222, 0, 255);
    EXPECT_EQ(vertex(2), vertex(3));  // top edge: the first colour
    EXPECT_EQ(vertex(2), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(vertex(0), vertex(1));  // bottom edge: the second
    EXPECT_FLOAT_EQ(vertex(0)[1], 222 / 255.0f);
    EXPECT_FLOAT_EQ(vertex(0)[2], 0.0f);
    GraphicsGL::setColor(1.0f, 1.0f, 1.0f, 1.0f);
}

TEST(GraphicsGLMatrix, LogicalScreenMapsOntoClipSpace) {
    // The combined matrix is a product kept in PMWMatrix, so updataPMWMatrix has to come after the
    // steps that set the matrices it is made from.
    GraphicsGL::initMatrix();
    GraphicsGL::IdentityWorld();
    GraphicsGL::updataPMWMatrix();
    auto clip = [](float x, float y) {
        float cx = x, cy = y, cz = 0;
        Kazmath::kmVec3Mat4Multiply(cx, cy, cz, GraphicsGL::PMWMatrix.m);
        return std::vector<float>{cx, cy};
    };
    const auto lb = clip(0, 0), rt = clip(640, 960), c = clip(320, 480);
    EXPECT_NEAR(lb[0], -1, 1e-5);
    EXPECT_NEAR(lb[1], -1, 1e-5);
    EXPECT_NEAR(rt[0], 1, 1e-5);
    EXPECT_NEAR(rt[1], 1, 1e-5);
    EXPECT_NEAR(c[0], 0, 1e-5);
    // A record's rotation and scale turn about the anchor point.
    gltfcb r;
    // A quarter turn about (100, 100) takes the offset (10, 0) to (0, 10), so (110, 100) lands on
    // (100, 110): positive angles turn anticlockwise with y upwards.
    r.rotateZ = 90;
    GraphicsGL::IdentityWorld();
    GraphicsGL::updataWorldMatrix(100, 100, 10, 10, r);
    float x = 110, y = 100, z = 0;
    Kazmath::kmVec3Mat4Multiply(x, y, z, GraphicsGL::worldMatrix.m);
    EXPECT_NEAR(x, 100, 1e-3);
    EXPECT_NEAR(y, 110, 1e-3);
    GraphicsGL::IdentityWorld();
}

TEST_F(NullDrawing, InitLinksTheProgramsAndEnablesTheirArrays) {
    ASSERT_TRUE(GraphicsGL::isInitialised());
    EXPECT_TRUE(null.isArrayEnabled(GraphicsGL::shaderTexture->getAttribPosition()));
    EXPECT_TRUE(null.isArrayEnabled(GraphicsGL::shaderTexture->getAttribCoord()));
    EXPECT_TRUE(null.isArrayEnabled(GraphicsGL::shaderTexture->getAttribColor()));
    EXPECT_TRUE(null.isArrayEnabled(GraphicsGL::shaderColor->getAttribColor()));
    EXPECT_GE(GraphicsGL::shaderColor->getUniformPMW(), 0);
}

TEST_F(NullDrawing, BlendStateAfterEachKindOfDraw) {
    auto blendFunc = [&] {
        gl::Int src = 0, dst = 0;
        null.getIntegerv(gl::BLEND_SRC_RGB, &src);
        null.getIntegerv(gl::BLEND_DST_RGB, &dst);
        return std::pair<gl::Enum, gl::Enum>(src, dst);
    };
    GraphicsGL::updataBlendFunc(GraphicsGL::BLEND_ADD);
    EXPECT_TRUE(null.isEnabled(gl::BLEND));
    EXPECT_EQ(blendFunc(), std::make_pair(gl::SRC_ALPHA, gl::ONE));
    GraphicsGL::updataBlendFunc(5);  // unknown mode: the function stays, blending is on
    EXPECT_EQ(blendFunc(), std::make_pair(gl::SRC_ALPHA, gl::ONE));
    GraphicsGL::updataBlendFunc(GraphicsGL::BLEND_NORMAL);
    EXPECT_EQ(blendFunc(), std::make_pair(gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA));

    const std::vector<uint8_t> px(4 * 4 * 4, 255);
    TextureGL t(px.data(), 4, 4, true);
    GraphicsGL::drawTexture(&t, 0, 0);
    // The picture waits in the batch until the flush, so the state a textured draw leaves behind
    // can be checked only after it.
    GraphicsGL::flush();
    EXPECT_FALSE(null.isEnabled(gl::BLEND));     // textured draws, once drawn, leave it off
    EXPECT_EQ(GraphicsGL::colorPoint[0], 1.0f);  // and the colour opaque white
    GraphicsGL::fillRect(0, 0, 10, 10);
    EXPECT_TRUE(null.isEnabled(gl::BLEND));  // fills leave it on
    GraphicsGL::updataBlendFunc(gl::ONE, gl::ZERO);
    // Blending is turned off directly in the back end, and the factors are a pair that neither
    // mode above uses; an outline that touched either would show.
    null.disable(gl::BLEND);
    GraphicsGL::drawRect(0, 0, 10, 10);  // outlines do not touch it
    EXPECT_FALSE(null.isEnabled(gl::BLEND));
    EXPECT_EQ(blendFunc(), std::make_pair(gl::ONE, gl::ZERO));
}

TEST_F(NullDrawing, WhatEachDrawSendsAndWhatDrawsNothing) {
    const std::vector<uint8_t> px(4 * 4 * 4, 255);
    TextureGL t(px.data(), 4, 4, true);
    struct Case {
        const char* what;
        std::function<void()> draw;
        gl::Enum mode;
        int count;
    };
    Vertex v[5];
    // A picture is two triangles, hence 6 vertices; a line is the quad with both ends doubled,
    // hence a loop of 4.
    const Case cases[] = {
        {"picture", [&] { GraphicsGL::drawTexture(&t, 0, 0); }, gl::TRIANGLES, 6},
        {"fill", [] { GraphicsGL::fillRect(0, 0, 5, 5); }, gl::TRIANGLE_FAN, 4},
        {"outline", [] { GraphicsGL::drawRect(0, 0, 5, 5); }, gl::LINE_LOOP, 4},
        {"line", [] { GraphicsGL::drawLine(0, 0, 5, 5); }, gl::LINE_LOOP, 4},
        {"circle", [] { GraphicsGL::drawCircle(50, 50, 10); }, gl::LINE_LOOP, 360},
        {"polygon", [&] { GraphicsGL::drawPolygon(0, 0, v, 5); }, gl::TRIANGLE_FAN, 5},
        {"strip", [&] { GraphicsGL::drawPolygon(&t, 0, 0, v, 5); }, gl::TRIANGLE_STRIP, 5},
    };
    for (const Case& c : cases) {
        null.resetDrawCalls();
        c.draw();
        GraphicsGL::flush();  // pictures wait in the batch until then
        EXPECT_EQ(null.drawCalls(), 1) << c.what;
        EXPECT_EQ(null.lastDrawMode(), c.mode) << c.what;
        EXPECT_EQ(null.lastDrawCount(), c.count) << c.what;
    }
    // Nothing is drawn for an empty or missing picture, or text without a font.
    null.resetDrawCalls();
    // A TextureGL without an image counts as empty, and the overloads that take a record have to
    // skip it as well as the plain one. The null vertex pointer comes with a count of 3, so the
    // pointer itself must be checked.
    TextureGL empty;
    GraphicsGL::drawTexture(&empty, 0, 0);
    GraphicsGL::drawTexture(nullptr, 0, 0);
    GraphicsGL::drawTexture(&empty, 0, 0, gltfcb{}, 0);
    GraphicsGL::drawTexture(&empty, 0, 0, glmfcb{});
    GraphicsGL::drawPolygon(0, 0, nullptr, 3);
    GraphicsGL::drawString("hello", 10, 10, GraphicsGL::BOTTOM_CENTER);
    GraphicsGL::drawChar('A', 10, 10);
    GraphicsGL::flush();
    EXPECT_EQ(null.drawCalls(), 0);
}

TEST_F(NullDrawing, PicturesAreBatchedUntilTheirTextureOrBlendChangesOrSomethingElseDraws) {
    const std::vector<uint8_t> px(4 * 4 * 4, 255);
    TextureGL a(px.data(), 4, 4, true);
    TextureGL b(px.data(), 4, 4, true);
    gltfcb additive;
    additive.blend = GraphicsGL::BLEND_ADD;
    // This record sets both factors directly instead of naming a mode; ONE, ONE is neither of the
    // two blends that share a batch.
    gltfc ones;
    ones.srcBlend = static_cast<int>(gl::ONE);
    ones.dstBlend = static_cast<int>(gl::ONE);
    struct Case {
        const char* what;
        std::function<void()> draw;
        int drawCalls;  // after the final flush
    };
    // The counts follow from keeping call order: a, b, a needs three draws, since equal textures
    // are not gathered across another one. In the full buffer case the <= in the loop adds one
    // quad more than fits, which needs a second draw. A blend of -1 keeps the previous blend, so
    // the second b joins the first and the return to a starts the third draw.
    const Case cases[] = {
        {"one texture, one blend",
         [&] {
             for (int i = 0; i < 10; ++i) GraphicsGL::drawTexture(&a, i * 5, 0);
         },
         1},
        {"texture changes", [&] {
             GraphicsGL::drawTexture(&a, 0, 0);
             GraphicsGL::drawTexture(&b, 0, 0);
             GraphicsGL::drawTexture(&a, 0, 0);
         },
         3},
        // Normal and additive quads share one premultiplied batch; other factors do not.
        {"normal and additive quads of one texture", [&] {
             GraphicsGL::drawTexture(&a, 0, 0);
             GraphicsGL::drawTexture(&a, 0, 0, additive, 0);
             GraphicsGL::drawTexture(&a, 0, 0);
         },
         1},
        {"blend factors other than normal and additive", [&] {
             GraphicsGL::drawTexture(&a, 0, 0);
             GraphicsGL::drawTexture(&a, 0, 0, ones, 0);
             GraphicsGL::drawTexture(&a, 0, 0);
         },
         3},
        {"a fill in between keeps the order", [&] {
             GraphicsGL::drawTexture(&a, 0, 0);
             GraphicsGL::fillRect(0, 0, 5, 5);
             GraphicsGL::drawTexture(&a, 0, 0);
         },
         3},
        {"a clip change in between", [&] {
             GraphicsGL::drawTexture(&a, 0, 0);
             GraphicsGL::setClip(0, 0, 10, 10);
             GraphicsGL::drawTexture(&a, 0, 0);
             GraphicsGL::clearClip();
         },
         2},
        {"a full buffer",
         [&] {
             for (int i = 0; i <= QuadBatch::kMaxQuads; ++i) GraphicsGL::drawTexture(&a, 0, 0);
         },
         2},
        {"a transformed picture of another texture, then one that keeps the last blend",
         [&] {
             glmfcb keepBlend;
             keepBlend.blend = -1;
             GraphicsGL::drawTexture(&a, 0, 0, additive, 0);
             GraphicsGL::drawTexture(&b, 0, 0, glmfcb{});
             GraphicsGL::drawTexture(&b, 0, 0, keepBlend);
             GraphicsGL::drawTexture(&a, 0, 0, keepBlend);
         },
         3},
        {"quads of the same blend join again after a change", [&] {
             GraphicsGL::drawTexture(&a, 0, 0, ones, 0);
             GraphicsGL::drawTexture(&a, 0, 0);
             GraphicsGL::drawTexture(&a, 0, 0, additive, 0);
         },
         2},
    };
    // Counting quads without building them (headless play) makes the same draw calls.
    for (const bool countOnly : {false, true}) {
        // The count-only switch is static: it holds for all cases of a pass and is turned off
        // after the loop so that later tests build real quads.
        GraphicsGL::setCountOnly(countOnly);
        for (const Case& c : cases) {
            null.resetDrawCalls();
            c.draw();
            GraphicsGL::flush();
            EXPECT_EQ(null.drawCalls(), c.drawCalls) << c.what << (countOnly ? " (counted)" : "");
            EXPECT_TRUE(GraphicsGL::pendingQuads().empty()) << c.what;
        }
    }
    GraphicsGL::setCountOnly(false);

    // A texture deleted while its quads wait is drawn first, with its own name bound.
    null.resetDrawCalls();
    {
        // The destructor at the end of this block has to flush before it deletes the texture;
        // otherwise the waiting quad would be drawn with a name that no longer exists.
        TextureGL gone(px.data(), 4, 4, true);
        GraphicsGL::drawTexture(&gone, 0, 0);
        EXPECT_EQ(null.drawCalls(), 0);
    }
    EXPECT_EQ(null.drawCalls(), 1);
    EXPECT_TRUE(GraphicsGL::pendingQuads().empty());
}

TEST_F(NullDrawing, BatchedCornersAreTheQuadUnderItsWorldTransform) {
    // The batch places each quad on the screen itself; the program then gets projection and
    // view only. A quarter turn about the quad's own point, and a scaled and mirrored quad.
    const std::vector<uint8_t> px(4 * 2 * 4, 255);
    TextureGL t(px.data(), 4, 2, true);
    gltfcb turned;
    turned.rotateZ = 90.0f;
    gltfcb scaled;
    scaled.scaleX = 2.0f;
    scaled.flip = GraphicsGL::FLIP_H;
    // About (100, 200) the picture's offsets (4, 0), (4, 2) and (0, 2) turn into (0, 4), (-2, 4)
    // and (-2, 0). The second quad is twice as wide, from 10 to 18, and its flip changes the
    // texture coordinates but not the corners.
    GraphicsGL::drawTexture(&t, 100, 200, turned, GraphicsGL::LEFT_BOTTOM);
    GraphicsGL::drawTexture(&t, 10, 20, scaled, GraphicsGL::LEFT_BOTTOM);
    const QuadBatch& batch = GraphicsGL::pendingQuads();
    ASSERT_EQ(batch.quads(), 2);
    // Vertices 0, 1, 2 and 5 of each quad's two triangles are its corners 0 (left-bottom),
    // 1 (right-bottom), 2 (right-top) and 3 (left-top).
    auto corner = [&](int quad, int c) {
        // Six vertices make a quad; vertices 3 and 4 repeat corners that the two triangles share,
        // so they are skipped.
        static constexpr int kVertex[4] = {0, 1, 2, 5};
        const float* p = batch.positions() + (quad * QuadBatch::kVerticesPerQuad + kVertex[c]) * 3;
        return std::pair<float, float>(p[0], p[1]);
    };
    const std::pair<float, float> turnedCorners[4] = {{100, 200}, {100, 204}, {98, 204}, {98, 200}};
    const std::pair<float, float> scaledCorners[4] = {{10, 20}, {18, 20}, {18, 22}, {10, 22}};
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(corner(0, c).first, turnedCorners[c].first, 1e-4) << c;
        EXPECT_NEAR(corner(0, c).second, turnedCorners[c].second, 1e-4) << c;
        EXPECT_NEAR(corner(1, c).first, scaledCorners[c].first, 1e-4) << c;
        EXPECT_NEAR(corner(1, c).second, scaledCorners[c].second, 1e-4) << c;
    }
    // Mirrored: the left-bottom corner of the second quad samples u = 1.
    EXPECT_EQ(batch.coords()[QuadBatch::kVerticesPerQuad * 2], 1.0f);
    GraphicsGL::flush();
}

TEST_F(NullDrawing, ClipIsScaledFromLogicalUnitsToTheViewport) {
    null.viewport(0, 0, 320, 480);  // a surface of half the logical size
    // The factor is viewport over logical size, 320 / 640 and 480 / 960, both 0.5, so 100, 200,
    // 60, 40 becomes 50, 100, 30, 20. The viewport therefore has to be set before the clip.
    GraphicsGL::setClip(100, 200, 60, 40);
    EXPECT_TRUE(null.isEnabled(gl::SCISSOR_TEST));
    gl::Int box[4] = {};
    null.getIntegerv(gl::SCISSOR_BOX, box);
    EXPECT_EQ(std::vector<int>(box, box + 4), (std::vector<int>{50, 100, 30, 20}));
    // GL refuses a negative scissor size and would keep the old box, so the width has to be raised
    // to 0 before it is passed on.
    GraphicsGL::setClip(10, 10, -5, 8);  // a negative size clips everything away
    null.getIntegerv(gl::SCISSOR_BOX, box);
    EXPECT_EQ(box[2], 0);
    GraphicsGL::clearClip();
    EXPECT_FALSE(null.isEnabled(gl::SCISSOR_TEST));
}

}  // namespace
