// The game's immediate-mode renderer on OpenGL ES 2.0: one static drawing context that owns
// the projection, view and world matrices, the colour and texture programs, a four-vertex
// scratch quad and the current font. Everything on screen is drawn through it, from the root
// layer's per-frame draw, on the GL thread.
//
// Coordinates are integers in the logical screen of 640 x 960 units, origin bottom-left, y up.
// Every GL call goes through the dispatch in graphics/gl/, so the same code draws real frames
// (Mesa, SDL) or nothing at all (the null back end of headless runs).
#pragma once

#include <string>

#include "graphics/GLMatrix.h"
#include "graphics/QuadBatch.h"

class FontGL;
class TextureChar;
class TextureGL;
class GLShaderColor;
class GLShaderTexture;

// Colour, rotation (degrees about x, y, z), scale, flip mode and blend mode of a transformed
// picture draw. Rotation and scale act about the anchor point.
struct gltfcb {
    float red = 1.0f, green = 1.0f, blue = 1.0f, alpha = 1.0f;
    float rotateX = 0.0f, rotateY = 0.0f, rotateZ = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f, scaleZ = 1.0f;
    int flip = 0;
    int blend = 0;
};

// The same as gltfcb with two raw GL blend factors instead of a blend mode (particles).
struct gltfc {
    float red = 1.0f, green = 1.0f, blue = 1.0f, alpha = 1.0f;
    float rotateX = 0.0f, rotateY = 0.0f, rotateZ = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f, scaleZ = 1.0f;
    int flip = 0;
    int srcBlend = 0x0302;  // SRC_ALPHA
    int dstBlend = 0x0303;  // ONE_MINUS_SRC_ALPHA
};

// Colour, a complete model matrix, flip and blend mode (sprite bitmaps).
struct glmfcb {
    float red = 1.0f, green = 1.0f, blue = 1.0f, alpha = 1.0f;
    GLMatrix matrix;
    int flip = 0;
    int blend = 0;
};

// One interleaved vertex of the polygon draws; this is the GL vertex layout (stride 40 bytes).
struct Vertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;            // bytes 0..11
    float u = 0.0f, v = 0.0f;                      // bytes 12..19
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;  // bytes 20..35
    float unused = 0.0f;                           // bytes 36..39, not read
};
static_assert(sizeof(Vertex) == 40, "Vertex is the GL vertex layout");

class GraphicsGL {
public:
    // Anchor codes: which point of a picture (or text) the given (x, y) denotes.
    enum Anchor {
        LEFT_BOTTOM = 0,
        RIGHT_BOTTOM = 1,
        RIGHT_TOP = 2,
        LEFT_TOP = 3,
        BOTTOM_CENTER = 4,
        CENTER = 5,
        TOP_CENTER = 6,
        LEFT_CENTER = 7,
        RIGHT_CENTER = 8,
    };
    // Flip modes of the texture coordinates.
    enum Flip { FLIP_NONE = 0, FLIP_H = 1, FLIP_V = 2, FLIP_HV = 3 };
    // Blend modes of updataBlendFunc(int).
    enum Blend { BLEND_NORMAL = 0, BLEND_ADD = 9 };

    // The shader files loaded by init1.
    static constexpr const char* kColorShaderPath = "base/shaders/Color_mac.glsl";
    static constexpr const char* kTextureShaderPath = "base/shaders/Texture_mac.glsl";

    // Set-up: once the GL context exists and before any draw.
    static void init1();
    static void initShaderColor();
    static void initShaderTexture();
    static void initMatrix();
    // Whether init1 has run (the programs exist).
    static bool isInitialised();

    // The current colour: all four vertices of the scratch quad.
    static void setColor(int r, int g, int b, int a);          // 0..255
    static void setColor(float r, float g, float b, float a);  // 0..1
    static void setColor(int rgba);                            // packed 0xRRGGBBAA
    // Vertical gradient: the top edge (vertices 2, 3) gets the first colour, the bottom edge
    // (vertices 0, 1) the second.
    static void setColor(int r1, int g1, int b1, int a1, int r2, int g2, int b2, int a2);
    static void setColor(float r1, float g1, float b1, float a1, float r2, float g2, float b2,
                         float a2);
    static void updataColorPoint(float r, float g, float b, float a);

    // The current font for text; null until set.
    static void setFont(FontGL* font);
    static FontGL* getFont();

    // Enable blending and set a mode (0 normal, 9 additive; others keep the previous
    // function) or two raw GL factors.
    static void updataBlendFunc(int mode);
    static void updataBlendFunc(int src, int dst);

    // Clipping: only the given logical rectangle (left-bottom x, y) is drawn until clearClip.
    static void setClip(int x, int y, int w, int h);
    static void clearClip();

    // Matrix steps: each multiplies the world matrix on the right (world := world x M).
    static void IdentityWorld();
    static void updataTranslateMatrix(float x, float y, float z);
    static void updataRotateMatrix(float x, float y, float z);  // degrees
    static void updataScaledMatrix(float x, float y, float z);
    static void updataWorldMatrix(const GLMatrix& m);
    // world := world x T(x, y, 0) x R(rotation) x S(scale) x T(-x, -y, 0).
    static void updataWorldMatrix(int x, int y, int w, int h, const gltfcb& record);
    static void updataWorldMatrix(int x, int y, int w, int h, const gltfc& record);
    // PMW := projection x model-view x world.
    static void updataPMWMatrix();

    // Scratch quad builders. An anchor or flip outside its table leaves the array unchanged.
    static void updataVertexPoint(int x, int y, int w, int h);  // left-bottom at (x, y)
    static void updataVertexPoint(int x, int y, int w, int h, int anchor);
    static void updataVertexPoint_Line(int x1, int y1, int x2, int y2);
    static void updataCoordPoint(int flip);

    // Pictures at their pixel size. The plain forms draw upright, opaque white, normal blend.
    static void drawTexture(TextureGL* t, int x, int y, int anchor);
    static void drawTexture(TextureGL* t, int x, int y);     // anchor 0
    static void drawTexture_HV(TextureGL* t, int x, int y);  // anchor 5
    static void drawTexture(TextureGL* t, int x, int y, const gltfcb& record, int anchor);
    static void drawTexture(TextureGL* t, int x, int y, const gltfc& record, int anchor);
    // The picture's left-top corner at (x, y), transformed by the record's model matrix.
    static void drawTexture(TextureGL* t, int x, int y, const glmfcb& record);

    // Untextured shapes in the current colour.
    static void fillRect(int x, int y, int w, int h);
    static void drawRect(int x, int y, int w, int h);
    static void drawLine(int x1, int y1, int x2, int y2);
    static void drawCircle(int cx, int cy, int r);
    // Triangle fan of n vertices with their own colours (x and y are not used).
    static void drawPolygon(int x, int y, Vertex* v, int n);
    // Textured triangle strip of n vertices (x and y are not used).
    static void drawPolygon(TextureGL* t, int x, int y, Vertex* v, int n);

    // Text with the current font; nothing happens while no font is set.
    static void drawTextureChar(TextureChar* c, int x, int y);
    static void drawChar(int code, int x, int y);
    static void drawString(const std::string& text, int x, int y, int anchor);
    static void drawString(const std::string& text, int x, int y);

    // The drawing context's state (created by init1, never released).
    static GLMatrix projectionMatrix;
    static GLMatrix modelViewMatrix;
    static GLMatrix worldMatrix;
    static GLMatrix PMWMatrix;
    static float vertexPoint[12];  // 4 x (x, y, z)
    static float coordPoint[8];    // 4 x (u, v)
    static float colorPoint[16];   // 4 x (r, g, b, a), the current colour
    static GLShaderColor* shaderColor;
    static GLShaderTexture* shaderTexture;
    static FontGL* curFont;

    // Textured quads are drawn in batches (see QuadBatch): the quads held so far go to the GL
    // now. Every other draw, a clip change and a texture's deletion flush first on their own;
    // a host flushes at the end of its frame, before the frame is read back or presented.
    static void flush();
    // The quads waiting for the next flush (tests read a batch while it is drawn).
    static const QuadBatch& pendingQuads();
    // A texture name is about to be deleted: quads that still use it are drawn first.
    static void releaseTexture(unsigned int texture);

    // For a host whose GL back end draws nothing (headless play under the null back end):
    // textured quads are only counted into their batches, by texture and blend factors, and a
    // flush makes the same draw call it would make, without placing corners, filling vertex
    // arrays or sending programs and uniforms. Nothing the game computes depends on it; the
    // draw calls counted are the same.
    static void setCountOnly(bool on);
    static bool isCountOnly() { return countOnly; }
    // A picture drawn with a blend mode, counted only (count-only mode).
    static void countTexture(TextureGL* t, int blendMode);

private:
    static bool countOnly;
    // Shared tail of the textured quad draws: the scratch quad under the world matrix joins the
    // batch of its texture and blend factors. coordRect (left, top, right, bottom), when given,
    // is the part of the texture the quad's coordinates 0..1 stand for (a picture in an atlas).
    // Normal and additive quads join one premultiplied batch when the texture program can tell
    // them apart per vertex.
    static void drawTexturedQuad(unsigned int texture, unsigned int src, unsigned int dst,
                                 const float* coordRect = nullptr);
    // The blend factors of a blend mode; a mode other than normal or additive keeps the
    // factors set last.
    static void blendFactors(int mode, unsigned int& src, unsigned int& dst);
};
