// The static drawing context: matrices, scratch quad, programs and the draws built on them.
#include "graphics/GraphicsGL.h"

#include <cmath>
#include <vector>

#include "graphics/FontGL.h"
#include "graphics/GLShader.h"
#include "graphics/Kazmath.h"
#include "graphics/TextureChar.h"
#include "graphics/TextureGL.h"
#include "graphics/WString.h"
#include "graphics/gl/GLApi.h"

// Draws pictures, text and shapes on a 640 x 960 logical screen. A picture draw fills the static
// quad, coordinate and colour arrays, sets the world matrix and calls drawTexturedQuad, which
// transforms the corners on the CPU and adds them to one pending batch; flush() sends that batch
// to GL. Shape, blend and clip calls flush first, so that earlier pictures are drawn before them
// and under the old state. init1() has to come before drawing, since nothing reaches the batch
// without the texture program. The arrays and matrices are shared, so a draw may overwrite what a
// caller set.
GLMatrix GraphicsGL::projectionMatrix;
GLMatrix GraphicsGL::modelViewMatrix;
GLMatrix GraphicsGL::worldMatrix;
GLMatrix GraphicsGL::PMWMatrix;
float GraphicsGL::vertexPoint[12] = {};
float GraphicsGL::coordPoint[8] = {0, 1, 1, 1, 1, 0, 0, 0};
float GraphicsGL::colorPoint[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
GLShaderColor* GraphicsGL::shaderColor = nullptr;
GLShaderTexture* GraphicsGL::shaderTexture = nullptr;
FontGL* GraphicsGL::curFont = nullptr;
bool GraphicsGL::countOnly = false;

namespace {

// Quads waiting to be drawn. They go out in one draw call, so they share one texture and one pair
// of blend factors.
QuadBatch batch;
// The blend factors the GL has (or will have once the batch is drawn), starting from GL's own
// default, so a blend mode that names no factors keeps the last ones as an immediate draw would.
gl::Enum currentSrc = gl::ONE;
gl::Enum currentDst = gl::ZERO;

// Compares the values instead of asking GLMatrix::isIdentity(), because multiply leaves that flag
// set after the contents have changed. Indices 0, 5, 10 and 15 are the diagonal, hence the test on
// i % 5.
bool isIdentity(const GLMatrix& m) {
    for (int i = 0; i < 16; ++i) {
        if (m.m[i] != ((i % 5 == 0) ? 1.0f : 0.0f))
            return false;
    }
    return true;
}

constexpr int kLogicalWidth = 640;
constexpr int kLogicalHeight = 960;
constexpr int kCircleVertices = 360;

// The world matrix step shared by both transformed-draw records: about (x, y), scale first,
// then rotate.
void transformAbout(int x, int y, float rx, float ry, float rz, float sx, float sy, float sz) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // Each step multiplies on the right, so the last one written applies to a point first: move
    // the pivot to the origin, scale, rotate, move back. With x = 100 and sx = 2, a corner at 110
    // goes to 10, 20 and then 120. The steps build on the current world matrix, so callers reset
    // it beforehand.
    GraphicsGL::updataTranslateMatrix(fx, fy, 0.0f);
    GraphicsGL::updataRotateMatrix(rx, ry, rz);
    GraphicsGL::updataScaledMatrix(sx, sy, sz);
    GraphicsGL::updataTranslateMatrix(-fx, -fy, 0.0f);
}

// Untextured draws: identity world, colour program, positions and colours from the arrays.
bool prepareColorDraw(const void* positions, int positionStride, const void* colors,
                      int colorStride) {
    // Pending pictures must be drawn before the shape. The flush also has to precede
    // updataPMWMatrix, because it overwrites PMWMatrix and switches to the texture program.
    GraphicsGL::flush();
    GLShaderColor* shader = GraphicsGL::shaderColor;
    // A false result tells the caller to skip its draw call.
    if (!shader)
        return false;
    GraphicsGL::IdentityWorld();
    GraphicsGL::updataPMWMatrix();
    shader->use();
    shader->PMWUniformMatrix(GraphicsGL::PMWMatrix);
    shader->positionVertexAttrib(3, positionStride, positions);
    shader->colorVertexAttrib(4, colorStride, colors);
    return true;
}

bool drawable(const TextureGL* t) {
    return t && t->getTexture() != 0;
}

}  // namespace

// ---- set-up ----

void GraphicsGL::init1() {
    // Quads held for an earlier context are not drawn into a new one.
    batch.clear();
    currentSrc = gl::ONE;
    currentDst = gl::ZERO;
    initShaderColor();
    initShaderTexture();
    // The two programs are all the game compiles: what the GL's compiler keeps for further
    // compiles (a software GL keeps its built-in functions and their code, about 7 MB) goes.
    gl::api().releaseShaderCompiler();
    initMatrix();
}

void GraphicsGL::initShaderColor() {
    // Deleting null does nothing, so the first set-up and a repeated one take the same path;
    // deleting an existing shader also deletes its GL program.
    delete shaderColor;
    shaderColor = new GLShaderColor(kColorShaderPath);
    shaderColor->linkUniformPMW("u_PMW");
    shaderColor->linkAttribPosition("a_Position");
    shaderColor->linkAttribColor("a_Color");
}

void GraphicsGL::initShaderTexture() {
    delete shaderTexture;
    shaderTexture = new GLShaderTexture(kTextureShaderPath);
    shaderTexture->linkUniformPMW("u_PMW");
    shaderTexture->linkAttribPosition("a_Position");
    shaderTexture->linkAttribCoord("a_Coord");
    shaderTexture->linkAttribColor("a_Color");
    // If the program has no such attribute the location stays -1, and batchKey then leaves each
    // quad on its straight factors.
    shaderTexture->linkAttribBlend("a_Blend");
}

void GraphicsGL::initMatrix() {
    // The eye stands at (320, 480, 500) and looks down -z, so the view moves logical (0, 0) to
    // (-320, -480), the lower left corner of this box, and (640, 960) to the upper right one.
    // Pictures at z = 0 lie 500 from the eye, between the near and far planes. The two calls have
    // to be changed together.
    projectionMatrix.populateOrthoFromFrustum(-320.0f, 320.0f, -480.0f, 480.0f, 0.1f, 1000.0f);
    modelViewMatrix.populateToLookAt({320.0f, 480.0f, 0.0f}, {320.0f, 480.0f, 500.0f},
                                     {0.0f, 1.0f, 0.0f});
    worldMatrix.resetIdentity();
    PMWMatrix.resetIdentity();
}

bool GraphicsGL::isInitialised() {
    return shaderColor && shaderTexture;
}

// ---- colour, font, blending, clipping ----

void GraphicsGL::setColor(int r, int g, int b, int a) {
    // Integer arguments run from 0 to 255 and float arguments from 0 to 1. The argument types pick
    // the overload, so setColor(1, 1, 1, 1) is nearly black and transparent, while 1.0f four times
    // is opaque white.
    updataColorPoint(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

void GraphicsGL::setColor(float r, float g, float b, float a) {
    updataColorPoint(r, g, b, a);
}

void GraphicsGL::setColor(int rgba) {
    // The unsigned copy makes the shift by 24 bring in zeros; a signed value with its top bit set
    // would give a negative red. 0xFF8000FF splits into 255, 128, 0, 255.
    const unsigned int c = static_cast<unsigned int>(rgba);
    setColor(static_cast<int>(c >> 24), static_cast<int>((c >> 16) & 0xFF),
             static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF));
}

void GraphicsGL::setColor(int r1, int g1, int b1, int a1, int r2, int g2, int b2, int a2) {
    setColor(r1 / 255.0f, g1 / 255.0f, b1 / 255.0f, a1 / 255.0f, r2 / 255.0f, g2 / 255.0f,
             b2 / 255.0f, a2 / 255.0f);
}

void GraphicsGL::setColor(float r1, float g1, float b1, float a1, float r2, float g2, float b2,
                          float a2) {
    const float top[4] = {r1, g1, b1, a1};
    const float bottom[4] = {r2, g2, b2, a2};
    // Vertices 0 and 1 are the bottom edge of the scratch quad and 2 and 3 the top, so GL blends
    // the first colour at the top into the second at the bottom.
    for (int k = 0; k < 4; ++k) {
        colorPoint[0 * 4 + k] = bottom[k];
        colorPoint[1 * 4 + k] = bottom[k];
        colorPoint[2 * 4 + k] = top[k];
        colorPoint[3 * 4 + k] = top[k];
    }
}

// The colour stays in force for shapes and text until the next change. Drawing a picture counts as
// one: drawTexture writes white or its record's colour here.
void GraphicsGL::updataColorPoint(float r, float g, float b, float a) {
    for (int v = 0; v < 4; ++v) {
        colorPoint[v * 4 + 0] = r;
        colorPoint[v * 4 + 1] = g;
        colorPoint[v * 4 + 2] = b;
        colorPoint[v * 4 + 3] = a;
    }
}

void GraphicsGL::setFont(FontGL* font) {
    // Just the pointer is kept, so the font has to outlive its use here; null makes drawChar and
    // drawString do nothing.
    curFont = font;
}

FontGL* GraphicsGL::getFont() {
    return curFont;
}

void GraphicsGL::blendFactors(int mode, unsigned int& src, unsigned int& dst) {
    if (mode == BLEND_NORMAL) {
        src = gl::SRC_ALPHA;
        dst = gl::ONE_MINUS_SRC_ALPHA;
    } else if (mode == BLEND_ADD) {
        src = gl::SRC_ALPHA;
        dst = gl::ONE;
    } else {
        src = currentSrc;
        dst = currentDst;
    }
}

void GraphicsGL::updataBlendFunc(int mode) {
    unsigned int src = 0, dst = 0;
    blendFactors(mode, src, dst);
    updataBlendFunc(static_cast<int>(src), static_cast<int>(dst));
}

void GraphicsGL::updataBlendFunc(int src, int dst) {
    // The flush comes first because it sets blend factors of its own and ends by disabling
    // GL_BLEND, which would undo the calls below.
    flush();
    gl::api().enable(gl::BLEND);
    gl::api().blendFunc(static_cast<gl::Enum>(src), static_cast<gl::Enum>(dst));
    currentSrc = static_cast<gl::Enum>(src);
    currentDst = static_cast<gl::Enum>(dst);
}

void GraphicsGL::setClip(int x, int y, int w, int h) {
    // The logical screen is stretched over the viewport, so the rectangle is scaled the same
    // way, with its edges rounded to the nearest pixel.
    gl::Int vp[4] = {0, 0, kLogicalWidth, kLogicalHeight};
    gl::api().getIntegerv(gl::VIEWPORT, vp);
    auto px = [&](int lx) {
        return vp[0] +
               static_cast<int>(std::lround(static_cast<double>(lx) * vp[2] / kLogicalWidth));
    };
    auto py = [&](int ly) {
        return vp[1] +
               static_cast<int>(std::lround(static_cast<double>(ly) * vp[3] / kLogicalHeight));
    };
    // Quads already held belong to the old clip and must be drawn before the rectangle changes.
    flush();
    // Both edges are converted, not the width, so that adjoining clips meet exactly. On a viewport
    // 960 wide starting at 0, x = 101 and w = 1 give edges 152 (151.5 rounded) and 153, and a clip
    // starting at 102 begins at 153. Scaling w by itself would give 2 and an overlap. A negative
    // size counts as 0, since GL rejects negative scissor sizes.
    const int x0 = px(x), y0 = py(y);
    const int x1 = px(x + (w > 0 ? w : 0)), y1 = py(y + (h > 0 ? h : 0));
    gl::api().enable(gl::SCISSOR_TEST);
    gl::api().scissor(x0, y0, x1 - x0, y1 - y0);
}

void GraphicsGL::clearClip() {
    // The held quads were added under the clip and are drawn while it still applies.
    flush();
    gl::api().disable(gl::SCISSOR_TEST);
}

// ---- matrices ----

void GraphicsGL::IdentityWorld() {
    // populateIdentity() by itself would do nothing after a translate, rotate or scale step,
    // because those multiply in place and leave the identity flag set.
    worldMatrix.resetIdentity();
}

void GraphicsGL::updataTranslateMatrix(float x, float y, float z) {
    GLMatrix t;
    t.populateFromTranslation({x, y, z});
    worldMatrix.multiply(t);
}

void GraphicsGL::updataRotateMatrix(float x, float y, float z) {
    GLMatrix r;
    r.populateFromRotation({x, y, z});
    worldMatrix.multiply(r);
}

void GraphicsGL::updataScaledMatrix(float x, float y, float z) {
    GLMatrix s;
    s.populateFromScale({x, y, z});
    worldMatrix.multiply(s);
}

void GraphicsGL::updataWorldMatrix(const GLMatrix& m) {
    worldMatrix.multiply(m);
}

// The size is ignored: the pivot is (x, y), the point the picture is anchored at. A picture turns
// about its middle if its anchor is CENTER, and about its corner with LEFT_BOTTOM.
void GraphicsGL::updataWorldMatrix(int x, int y, int, int, const gltfcb& r) {
    transformAbout(x, y, r.rotateX, r.rotateY, r.rotateZ, r.scaleX, r.scaleY, r.scaleZ);
}

void GraphicsGL::updataWorldMatrix(int x, int y, int, int, const gltfc& r) {
    transformAbout(x, y, r.rotateX, r.rotateY, r.rotateZ, r.scaleX, r.scaleY, r.scaleZ);
}

// Forms projection x view x world, so a point meets the world matrix first. It has to run again
// after any of the three changes; flush() also leaves its own product in PMWMatrix.
void GraphicsGL::updataPMWMatrix() {
    PMWMatrix.resetIdentity();
    PMWMatrix.multiply(projectionMatrix);
    PMWMatrix.multiply(modelViewMatrix);
    PMWMatrix.multiply(worldMatrix);
}

// ---- scratch quad ----

void GraphicsGL::updataVertexPoint(int x, int y, int w, int h) {
    const float l = static_cast<float>(x), b = static_cast<float>(y);
    const float r = static_cast<float>(x + w), t = static_cast<float>(y + h);
    // The corners run left-bottom, right-bottom, right-top, left-top. coordPoint and colorPoint
    // use the same order, and it lets the four points serve as a triangle fan or a line loop.
    const float quad[12] = {l, b, 0, r, b, 0, r, t, 0, l, t, 0};
    for (int i = 0; i < 12; ++i) vertexPoint[i] = quad[i];
}

void GraphicsGL::updataVertexPoint(int x, int y, int w, int h, int anchor) {
    // The shift rounds halves down: a width of 5 gives 2, so a centred quad reaches from x - 2 to
    // x + 3.
    const int hw = w >> 1, hh = h >> 1;
    switch (anchor) {
        case LEFT_BOTTOM:
            return updataVertexPoint(x, y, w, h);
        case RIGHT_BOTTOM:
            return updataVertexPoint(x - w, y, w, h);
        case RIGHT_TOP:
            return updataVertexPoint(x - w, y - h, w, h);
        case LEFT_TOP:
            return updataVertexPoint(x, y - h, w, h);
        case BOTTOM_CENTER:
            return updataVertexPoint(x - hw, y, w, h);
        case CENTER:
            return updataVertexPoint(x - hw, y - hh, w, h);
        case TOP_CENTER:
            return updataVertexPoint(x - hw, y - h, w, h);
        case LEFT_CENTER:
            return updataVertexPoint(x, y - hh, w, h);
        case RIGHT_CENTER:
            return updataVertexPoint(x - w, y - hh, w, h);
        default:
            return;  // the previous quad is reused
    }
}

void GraphicsGL::updataVertexPoint_Line(int x1, int y1, int x2, int y2) {
    const float a = static_cast<float>(x1), b = static_cast<float>(y1);
    const float c = static_cast<float>(x2), d = static_cast<float>(y2);
    // Each end appears twice, so the four-vertex line loop runs along the segment and back. With a
    // two-colour setColor the start takes the second colour and the end takes the first.
    const float quad[12] = {a, b, 0, a, b, 0, c, d, 0, c, d, 0};
    for (int i = 0; i < 12; ++i) vertexPoint[i] = quad[i];
}

void GraphicsGL::updataCoordPoint(int flip) {
    static const float modes[4][8] = {
        {0, 1, 1, 1, 1, 0, 0, 0},  // upright: image row 0 (t = 0) at the top
        {1, 1, 0, 1, 0, 0, 1, 0},  // mirrored left-right
        {0, 0, 1, 0, 1, 1, 0, 1},  // mirrored top-bottom
        {1, 0, 0, 0, 0, 1, 1, 1},  // both
    };
    // An unknown flip keeps the coordinates of the previous draw.
    if (flip < 0 || flip > 3)
        return;
    for (int i = 0; i < 8; ++i) coordPoint[i] = modes[flip][i];
}

// ---- pictures ----

void GraphicsGL::setCountOnly(bool on) {
    // flush() reads countOnly to decide how to issue the batch, so quads gathered in the old mode
    // must go out before the switch.
    flush();
    countOnly = on;
}

namespace {

// The batch a quad of these straight factors joins. Normal and additive blending both scale
// the source by its alpha and differ only in what is kept of the destination, so
// premultiplied quads of both kinds share the factors ONE, ONE_MINUS_SRC_ALPHA: the program
// writes alpha 0 for an additive one (blend way 2; normal is 1, a plain quad 0).
struct BatchKey {
    unsigned int src;
    unsigned int dst;
    bool premultiplied;
    float blendWay;
};

BatchKey batchKey(const GLShaderTexture* shader, unsigned int src, unsigned int dst) {
    // The premultiplied route needs a program that reads the blend way, and one of the two factor
    // pairs it can reproduce. Any other pair keeps its own factors and so forms its own batches.
    const bool premultiplied = shader->getAttribBlend() >= 0 && src == gl::SRC_ALPHA &&
                               (dst == gl::ONE_MINUS_SRC_ALPHA || dst == gl::ONE);
    if (!premultiplied)
        return {src, dst, false, 0.0f};
    // A destination factor of one minus alpha keeps 1 - a of the frame for a normal quad. An
    // additive quad writes alpha 0, so the factor becomes 1 and the frame is kept whole, as with
    // GL_ONE.
    return {gl::ONE, gl::ONE_MINUS_SRC_ALPHA, true, dst == gl::ONE ? 2.0f : 1.0f};
}

}  // namespace

// The count-only twin of a picture draw: it makes the same batching decisions, flushes included,
// without building any vertices.
void GraphicsGL::countTexture(TextureGL* t, int blendMode) {
    if (!drawable(t) || !shaderTexture)
        return;
    // Most counted pictures are normal ones joining the premultiplied run of their page, the
    // batch a normal quad always joins when there is one.
    if (blendMode == BLEND_NORMAL && batch.extendsPremultipliedRun(t->getTexture())) {
        // The shortcut still has to record the factors, because a later picture whose blend mode
        // names none takes them from here.
        currentSrc = gl::SRC_ALPHA;
        currentDst = gl::ONE_MINUS_SRC_ALPHA;
        return;
    }
    unsigned int src = 0, dst = 0;
    blendFactors(blendMode, src, dst);
    const BatchKey key = batchKey(shaderTexture, src, dst);
    if (!batch.accepts(t->getTexture(), key.src, key.dst, key.premultiplied))
        flush();
    batch.count(t->getTexture(), key.src, key.dst, key.premultiplied);
    // The straight factors are stored, not those of the key. blendFactors hands them out again for
    // a mode without factors, and batchKey would not recognise ONE in place of SRC_ALPHA.
    currentSrc = src;
    currentDst = dst;
}

// Takes the quad from vertexPoint, coordPoint, colorPoint and worldMatrix, which the caller must
// have set. In count-only mode none of these is read, so callers may skip setting them.
void GraphicsGL::drawTexturedQuad(unsigned int texture, unsigned int src, unsigned int dst,
                                  const float* coordRect) {
    if (!shaderTexture)
        return;
    const BatchKey key = batchKey(shaderTexture, src, dst);
    if (countOnly) {
        if (!batch.accepts(texture, key.src, key.dst, key.premultiplied))
            flush();
        batch.count(texture, key.src, key.dst, key.premultiplied);
        currentSrc = src;
        currentDst = dst;
        return;
    }
    // The corners are transformed in a copy, here and not in the program, so quads with different
    // world matrices can share one draw call and vertexPoint keeps its contents.
    float corners[12];
    for (int i = 0; i < 12; ++i) corners[i] = vertexPoint[i];
    if (!isIdentity(worldMatrix)) {
        for (int v = 0; v < 4; ++v)
            Kazmath::kmVec3Mat4Multiply(corners[v * 3], corners[v * 3 + 1], corners[v * 3 + 2],
                                        worldMatrix.m);
    }
    float coords[8];
    for (int v = 0; v < 4; ++v) {
        const float u = coordPoint[v * 2], t = coordPoint[v * 2 + 1];
        // Maps 0..1 into the picture's part of its page: a rectangle from 0.25 to 0.5 turns u = 0
        // into 0.25 and u = 1 into 0.5. A flip survives, since it merely swaps which corner holds
        // which value. Without a rectangle the whole texture is used.
        coords[v * 2] = coordRect ? coordRect[0] + u * (coordRect[2] - coordRect[0]) : u;
        coords[v * 2 + 1] = coordRect ? coordRect[1] + t * (coordRect[3] - coordRect[1]) : t;
    }
    // A quad that does not fit the pending batch sends it out first, which keeps pictures in the
    // order they were drawn.
    if (!batch.accepts(texture, key.src, key.dst, key.premultiplied))
        flush();
    batch.add(texture, key.src, key.dst, corners, coords, colorPoint, key.premultiplied,
              key.blendWay);
    currentSrc = src;
    currentDst = dst;
}

void GraphicsGL::flush() {
    // An empty batch returns before any GL call, so blending that was just enabled stays enabled.
    // fillRect relies on this.
    if (batch.empty())
        return;
    GLShaderTexture* shader = shaderTexture;
    if (!shader) {
        batch.clear();
        return;
    }
    // Counted quads have no vertex data to upload, so just the draw call with its vertex count is
    // made, without program, texture or blend state.
    if (countOnly) {
        gl::api().drawArrays(gl::TRIANGLES, 0, batch.quads() * QuadBatch::kVerticesPerQuad);
        batch.clear();
        return;
    }
    // The corners are already on the logical screen, so the program gets projection and view
    // only.
    PMWMatrix.resetIdentity();
    PMWMatrix.multiply(projectionMatrix);
    PMWMatrix.multiply(modelViewMatrix);
    gl::Api& g = gl::api();
    g.enable(gl::BLEND);
    if (batch.premultiplied()) {
        // Alpha keeps the straight factors, so the frame's alpha ends as unbatched normal
        // drawing left it.
        g.blendFuncSeparate(gl::ONE, gl::ONE_MINUS_SRC_ALPHA, gl::SRC_ALPHA,
                            gl::ONE_MINUS_SRC_ALPHA);
    } else {
        g.blendFunc(batch.srcBlend(), batch.dstBlend());
    }
    shader->use();
    shader->PMWUniformMatrix(PMWMatrix);
    // Strides are in bytes for tightly packed floats: 12 for a position, 8 for a coordinate pair,
    // 16 for a colour and 4 for the blend way.
    shader->positionVertexAttrib(3, 12, batch.positions());
    shader->coordVertexAttrib(2, 8, batch.coords());
    shader->colorVertexAttrib(4, 16, batch.colors());
    shader->blendVertexAttrib(4, batch.blendWays());
    g.bindTexture(gl::TEXTURE_2D, batch.texture());
    g.drawArrays(gl::TRIANGLES, 0, batch.quads() * QuadBatch::kVerticesPerQuad);
    g.disable(gl::BLEND);
    // The attribute pointers refer to the batch's own arrays, so it is emptied after the draw call
    // has read them.
    batch.clear();
}

const QuadBatch& GraphicsGL::pendingQuads() {
    // This is the live batch, not a copy; the next draw or flush changes it.
    return batch;
}

// To be called while the texture still exists, so that held quads using it are drawn before it
// goes. The texture itself is not deleted here.
void GraphicsGL::releaseTexture(unsigned int texture) {
    if (!batch.empty() && batch.texture() == texture)
        flush();
}

void GraphicsGL::drawTexture(TextureGL* t, int x, int y, int anchor) {
    if (!drawable(t))
        return;
    // Count-only mode leaves before the scratch arrays are written, so the current colour survives
    // there.
    if (countOnly)
        return countTexture(t, BLEND_NORMAL);
    updataVertexPoint(x, y, t->getWidth(), t->getHeight(), anchor);
    updataCoordPoint(FLIP_NONE);
    updataColorPoint(1.0f, 1.0f, 1.0f, 1.0f);
    IdentityWorld();
    unsigned int src = 0, dst = 0;
    blendFactors(BLEND_NORMAL, src, dst);
    drawTexturedQuad(t->getTexture(), src, dst, t->isRegion() ? t->getCoordRect() : nullptr);
}

void GraphicsGL::drawTexture(TextureGL* t, int x, int y) {
    drawTexture(t, x, y, LEFT_BOTTOM);
}

void GraphicsGL::drawTexture_HV(TextureGL* t, int x, int y) {
    drawTexture(t, x, y, CENTER);
}

void GraphicsGL::drawTexture(TextureGL* t, int x, int y, const gltfcb& r, int anchor) {
    if (!drawable(t))
        return;
    if (countOnly)
        return countTexture(t, r.blend);
    const int w = t->getWidth(), h = t->getHeight();
    updataVertexPoint(x, y, w, h, anchor);
    updataCoordPoint(r.flip);
    updataColorPoint(r.red, r.green, r.blue, r.alpha);
    // The reset is needed because updataWorldMatrix multiplies onto whatever the previous draw
    // left.
    IdentityWorld();
    updataWorldMatrix(x, y, w, h, r);
    unsigned int src = 0, dst = 0;
    blendFactors(r.blend, src, dst);
    drawTexturedQuad(t->getTexture(), src, dst, t->isRegion() ? t->getCoordRect() : nullptr);
}

void GraphicsGL::drawTexture(TextureGL* t, int x, int y, const gltfc& r, int anchor) {
    if (!drawable(t))
        return;
    // This record carries GL factors instead of a blend mode, so it cannot go through
    // countTexture; drawTexturedQuad does the counting itself.
    if (countOnly)
        return drawTexturedQuad(t->getTexture(), static_cast<unsigned int>(r.srcBlend),
                                static_cast<unsigned int>(r.dstBlend));
    const int w = t->getWidth(), h = t->getHeight();
    updataVertexPoint(x, y, w, h, anchor);
    updataCoordPoint(r.flip);
    updataColorPoint(r.red, r.green, r.blue, r.alpha);
    IdentityWorld();
    updataWorldMatrix(x, y, w, h, r);
    drawTexturedQuad(t->getTexture(), static_cast<unsigned int>(r.srcBlend),
                     static_cast<unsigned int>(r.dstBlend),
                     t->isRegion() ? t->getCoordRect() : nullptr);
}

void GraphicsGL::drawTexture(TextureGL* t, int x, int y, const glmfcb& r) {
    if (!drawable(t))
        return;
    if (countOnly)
        return countTexture(t, r.blend);
    const int w = t->getWidth(), h = t->getHeight();
    // Here (x, y) is the top left corner: y = 100 with a height of 30 covers 70 to 100. The
    // record's matrix then applies about the logical origin, with no pivot at (x, y), so any pivot
    // has to be part of that matrix.
    updataVertexPoint(x, y - h, w, h);
    updataCoordPoint(r.flip);
    updataColorPoint(r.red, r.green, r.blue, r.alpha);
    IdentityWorld();
    updataWorldMatrix(r.matrix);
    unsigned int src = 0, dst = 0;
    blendFactors(r.blend, src, dst);
    drawTexturedQuad(t->getTexture(), src, dst, t->isRegion() ? t->getCoordRect() : nullptr);
}

// ---- shapes ----

void GraphicsGL::fillRect(int x, int y, int w, int h) {
    updataVertexPoint(x, y, w, h);
    // This empties the batch and enables blending. The flush inside prepareColorDraw then finds
    // nothing to draw and returns before it could disable blending again.
    updataBlendFunc(BLEND_NORMAL);
    if (!prepareColorDraw(vertexPoint, 12, colorPoint, 16))
        return;
    gl::api().drawArrays(gl::TRIANGLE_FAN, 0, 4);
}

void GraphicsGL::drawRect(int x, int y, int w, int h) {
    updataVertexPoint(x, y, w, h);
    if (!prepareColorDraw(vertexPoint, 12, colorPoint, 16))
        return;
    gl::api().drawArrays(gl::LINE_LOOP, 0, 4);
}

void GraphicsGL::drawLine(int x1, int y1, int x2, int y2) {
    updataVertexPoint_Line(x1, y1, x2, y2);
    if (!prepareColorDraw(vertexPoint, 12, colorPoint, 16))
        return;
    gl::api().drawArrays(gl::LINE_LOOP, 0, 4);
}

void GraphicsGL::drawCircle(int cx, int cy, int r) {
    // Stack arrays are enough, because GL reads client memory during the draw call, before they go
    // out of scope.
    float positions[kCircleVertices * 3];
    float colors[kCircleVertices * 4];
    for (int k = 0; k < kCircleVertices; ++k) {
        // Points 3 degrees apart, so the loop goes round three times (3.14 stands for pi).
        const double theta = 3.0 * k * 3.14 / 180.0;
        // Sine on x and cosine on y start the loop at the top, (cx, cy + r), and take it
        // clockwise: k = 30 lies near (cx + r, cy).
        positions[k * 3 + 0] = static_cast<float>(cx + r * std::sin(theta));
        positions[k * 3 + 1] = static_cast<float>(cy + r * std::cos(theta));
        positions[k * 3 + 2] = 0.0f;
        // The whole outline takes the colour of vertex 0, which after a two-colour setColor is the
        // bottom one.
        for (int c = 0; c < 4; ++c) colors[k * 4 + c] = colorPoint[c];
    }
    if (!prepareColorDraw(positions, 12, colors, 16))
        return;
    gl::api().drawArrays(gl::LINE_LOOP, 0, kCircleVertices);
}

void GraphicsGL::drawPolygon(int, int, Vertex* v, int n) {
    if (!v || n <= 0)
        return;
    updataBlendFunc(BLEND_NORMAL);
    // Positions and colours are read straight out of the Vertex records, with the record size as
    // stride, so the current setColor has no effect. The fan spreads from v[0], and fewer than
    // three vertices draw nothing.
    if (!prepareColorDraw(&v[0].x, sizeof(Vertex), &v[0].r, sizeof(Vertex)))
        return;
    gl::api().drawArrays(gl::TRIANGLE_FAN, 0, n);
}

void GraphicsGL::drawPolygon(TextureGL* t, int, int, Vertex* v, int n) {
    GLShaderTexture* shader = shaderTexture;
    if (!drawable(t) || !v || n <= 0 || !shader)
        return;
    flush();
    IdentityWorld();
    updataPMWMatrix();
    shader->use();
    shader->PMWUniformMatrix(PMWMatrix);
    shader->positionVertexAttrib(3, sizeof(Vertex), &v[0].x);
    // The coordinates are passed on unmapped: for a picture that is a region of a page, the
    // vertices must already hold page coordinates.
    shader->coordVertexAttrib(2, sizeof(Vertex), &v[0].u);
    shader->colorVertexAttrib(4, sizeof(Vertex), &v[0].r);
    // Plain blending for every vertex; the buffer only grows, so the enabled attribute never
    // points at freed memory.
    static std::vector<float> plainWays;
    if (plainWays.size() < static_cast<size_t>(n))
        plainWays.resize(static_cast<size_t>(n), 0.0f);
    shader->blendVertexAttrib(4, plainWays.data());
    gl::api().bindTexture(gl::TEXTURE_2D, t->getTexture());
    // A strip, unlike the fan of the untextured version, so the vertices have to zigzag between
    // the two sides of the shape.
    gl::api().drawArrays(gl::TRIANGLE_STRIP, 0, n);
}

// ---- text ----

void GraphicsGL::drawTextureChar(TextureChar* c, int x, int y) {
    // Null is accepted, so drawChar and drawString can pass on a glyph lookup without checking it.
    if (!c || !c->getTexture() || !shaderTexture)
        return;
    // (x, y) is the glyph's left-bottom corner. The colour is left alone, so text appears in the
    // current setColor colour, gradient included.
    updataVertexPoint(x, y, c->getWidth(), c->getHeight());
    updataCoordPoint(FLIP_NONE);
    IdentityWorld();
    unsigned int src = 0, dst = 0;
    blendFactors(BLEND_NORMAL, src, dst);
    drawTexturedQuad(c->getTexture(), src, dst);
}

void GraphicsGL::drawChar(int code, int x, int y) {
    if (!curFont)
        return;
    drawTextureChar(curFont->getTextureChar(code), x, y);
}

void GraphicsGL::drawString(const std::string& text, int x, int y, int anchor) {
    if (!curFont)
        return;
    const WString codes(text);
    int width = 0;
    // The total width is needed before the first glyph can be placed, so the string is measured in
    // one pass and drawn in a second.
    for (int i = 0; i < codes.size(); ++i) width += curFont->getCharW(codes.charAt(i));
    // The last character's height stands for the whole line; an empty string has height 0 and
    // draws nothing.
    const int h = codes.size() > 0 ? curFont->getCharH(codes.charAt(codes.size() - 1)) : 0;
    int px = x, py = y;
    switch (anchor) {
        case RIGHT_BOTTOM:
            px = x - width;
            break;
        case RIGHT_TOP:
            px = x - width;
            py = y - h;
            break;
        case LEFT_TOP:
            py = y - h;
            break;
        case BOTTOM_CENTER:
            px = x - (width >> 1);
            break;
        case CENTER:
            // A string 45 wide and 20 high centred on (320, 480) starts at (298, 470), as the
            // shift rounds 22.5 down.
            px = x - (width >> 1);
            py = y - (h >> 1);
            break;
        case TOP_CENTER:
            px = x - (width >> 1);
            py = y - h;
            break;
        case LEFT_CENTER:
            py = y - (h >> 1);
            break;
        case RIGHT_CENTER:
            px = x - width;
            py = y - (h >> 1);
            break;
        default:
            break;  // left-bottom
    }
    for (int i = 0; i < codes.size(); ++i) {
        const int code = codes.charAt(i);
        drawTextureChar(curFont->getTextureChar(code), px, py);
        // The pen moves by the same widths that were summed above, so the text ends where the
        // anchor calculation expects, even if a glyph was not drawn.
        px += curFont->getCharW(code);
    }
}

void GraphicsGL::drawString(const std::string& text, int x, int y) {
    drawString(text, x, y, LEFT_BOTTOM);
}
