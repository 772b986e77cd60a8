// Test support for the particle and text tests: a headless GL back end that remembers every
// quad the drawing context drew (its texture, its corners on screen after the world
// transform, its colour and blend factors), installed together with a virtual clock, in-memory
// files and the drawing context's programs.
#pragma once

#include <cmath>
#include <vector>

#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Services.h"
#include "frame/SystemTime.h"
#include "graphics/GLMatrix.h"
#include "graphics/GraphicsGL.h"
#include "graphics/gl/NullApi.h"

namespace testsupport {

struct DrawnQuad {
    unsigned int texture = 0;
    // Screen-space bounds of the quad after the world transform.
    float left = 0, bottom = 0, right = 0, top = 0;
    float color[16] = {};  // the four vertex colours
    unsigned int srcBlend = 0, dstBlend = 0;
};

class RecordingApi : public gl::NullApi {
public:
    void bindTexture(gl::Enum target, gl::Uint texture) override {
        NullApi::bindTexture(target, texture);
        bound_ = texture;
    }
    void blendFunc(gl::Enum src, gl::Enum dst) override {
        NullApi::blendFunc(src, dst);
        src_ = src;
        dst_ = dst;
    }
    // Textured quads reach the GL in batches: each quad of the batch being drawn is read back
    // from the drawing context's batch (corners already on the screen).
    void drawArrays(gl::Enum mode, gl::Int first, gl::Sizei count) override {
        NullApi::drawArrays(mode, first, count);
        const QuadBatch& batch = GraphicsGL::pendingQuads();
        if (mode != gl::TRIANGLES || batch.empty() ||
            count != batch.quads() * QuadBatch::kVerticesPerQuad)
            return;
        // Vertices 0, 1, 2 and 5 of a quad's two triangles are its corners 0, 1, 2 and 3.
        static constexpr int kVertexOfCorner[4] = {0, 1, 2, 5};
        for (int n = 0; n < batch.quads(); ++n) {
            DrawnQuad q;
            q.texture = bound_;
            batch.factorsOf(n, q.srcBlend, q.dstBlend);
            const int base = n * QuadBatch::kVerticesPerQuad;
            for (int c = 0; c < 4; ++c) {
                const int v = base + kVertexOfCorner[c];
                const float sx = batch.positions()[v * 3], sy = batch.positions()[v * 3 + 1];
                if (c == 0 || sx < q.left)
                    q.left = sx;
                if (c == 0 || sx > q.right)
                    q.right = sx;
                if (c == 0 || sy < q.bottom)
                    q.bottom = sy;
                if (c == 0 || sy > q.top)
                    q.top = sy;
                for (int k = 0; k < 4; ++k) q.color[c * 4 + k] = batch.colors()[v * 4 + k];
            }
            quads_.push_back(q);
        }
    }

    // Every quad drawn so far (the pending batch is drawn first).
    std::vector<DrawnQuad>& quads() {
        GraphicsGL::flush();
        return quads_;
    }

private:
    std::vector<DrawnQuad> quads_;
    gl::Uint bound_ = 0;
    gl::Enum src_ = gl::ONE, dst_ = gl::ZERO;
};

// A virtual clock, in-memory files with two minimal shader files, the recording back end and
// an initialised drawing context, for the lifetime of the object.
class DrawingWorld {
public:
    DrawingWorld() : services_(makeServices()), api_(&recorder) {
        const char* shader =
            "[VERTEX]\nvoid main() {}\n[/VERTEX]\n"
            "[FRAGMENT]\nvoid main() {}\n[/FRAGMENT]\n";
        const std::vector<uint8_t> bytes(shader, shader + std::char_traits<char>::length(shader));
        files.put(GraphicsGL::kColorShaderPath, bytes);
        files.put(GraphicsGL::kTextureShaderPath, bytes);
        GraphicsGL::init1();
        SystemTime::restartRunClock();
        SystemTime::curSystemTime();  // the run clock starts at 0 here
    }
    ~DrawingWorld() { GraphicsGL::setFont(nullptr); }

    void advance(int ms) { clock.advanceMillis(ms); }
    int64_t now() const { return SystemTime::curSystemTime(); }

    engine::VirtualClock clock;
    engine::MemoryFiles files;
    RecordingApi recorder;

private:
    engine::Services makeServices() {
        engine::Services s;
        s.clock = &clock;
        s.files = &files;
        return s;
    }
    engine::ScopedServices services_;
    gl::ScopedApi api_;
};

}  // namespace testsupport
