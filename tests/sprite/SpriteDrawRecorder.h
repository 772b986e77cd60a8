// A headless GL back end that records every textured quad the drawing context issues: its
// four corners on the logical screen (the scratch quad under the world matrix), colour,
// texture coordinates, blend factors and texture. Sprite tests use it to check placement,
// mirroring, tint and blend without a GPU. Installing it also initialises the drawing context
// from the shader files (built into the given in-memory files).
#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "fixtures/RenderHarness.h"
#include "graphics/GraphicsGL.h"
#include "graphics/Kazmath.h"
#include "graphics/gl/NullApi.h"

// One draw call of textured quads: the batch's texture, factors and length.
struct RecordedRun {
    gl::Uint texture = 0;
    unsigned int src = 0;
    unsigned int dst = 0;
    bool premultiplied = false;
    int quads = 0;
    bool operator==(const RecordedRun&) const = default;
};

struct RecordedQuad {
    std::array<std::array<float, 2>, 4> corners{};  // vertices 0..3: lb, rb, rt, lt of the quad
    std::array<float, 4> color{};
    std::array<float, 8> coords{};
    gl::Enum src = gl::NONE;
    gl::Enum dst = gl::NONE;
    gl::Uint texture = 0;

    float minX() const { return extreme(0, true); }
    float maxX() const { return extreme(0, false); }
    float minY() const { return extreme(1, true); }
    float maxY() const { return extreme(1, false); }
    // Mirrored left-right: vertex 0 (left-bottom) samples the right edge of the picture.
    bool mirrored() const { return coords[0] == 1.0f; }

private:
    float extreme(int axis, bool lowest) const {
        float value = corners[0][axis];
        for (const auto& c : corners)
            value = lowest ? std::min(value, c[axis]) : std::max(value, c[axis]);
        return value;
    }
};

class SpriteDrawRecorder : public gl::NullApi {
public:
    explicit SpriteDrawRecorder(engine::MemoryFiles& files) : scoped_(this) {
        RenderHarness::putShaderFiles(files);
        GraphicsGL::init1();
    }

    void blendFunc(gl::Enum src, gl::Enum dst) override {
        NullApi::blendFunc(src, dst);
        src_ = src;
        dst_ = dst;
    }
    void bindTexture(gl::Enum target, gl::Uint name) override {
        NullApi::bindTexture(target, name);
        bound_ = name;
    }
    // Textured quads reach the GL in batches: each quad of the batch being drawn is read back
    // from the drawing context's batch (corners already on the screen).
    void drawArrays(gl::Enum mode, gl::Int first, gl::Sizei count) override {
        NullApi::drawArrays(mode, first, count);
        const QuadBatch& batch = GraphicsGL::pendingQuads();
        if (mode != gl::TRIANGLES || batch.empty() ||
            count != batch.quads() * QuadBatch::kVerticesPerQuad)
            return;
        runs_.push_back({batch.texture(), batch.srcBlend(), batch.dstBlend(), batch.premultiplied(),
                         batch.quads()});
        // A batch that was only counted has no vertices to read back.
        if (GraphicsGL::isCountOnly())
            return;
        // Vertices 0, 1, 2 and 5 of a quad's two triangles are its corners 0, 1, 2 and 3.
        static constexpr int kVertexOfCorner[4] = {0, 1, 2, 5};
        for (int q = 0; q < batch.quads(); ++q) {
            RecordedQuad quad;
            const int base = q * QuadBatch::kVerticesPerQuad;
            for (int c = 0; c < 4; ++c) {
                const int v = base + kVertexOfCorner[c];
                quad.corners[c] = {batch.positions()[v * 3], batch.positions()[v * 3 + 1]};
                quad.coords[c * 2] = batch.coords()[v * 2];
                quad.coords[c * 2 + 1] = batch.coords()[v * 2 + 1];
            }
            for (int i = 0; i < 4; ++i) quad.color[i] = batch.colors()[base * 4 + i];
            unsigned int src = 0, dst = 0;
            batch.factorsOf(q, src, dst);
            quad.src = src;
            quad.dst = dst;
            quad.texture = bound_;
            quads_.push_back(quad);
        }
    }

    // Every quad drawn so far (the pending batch is drawn first).
    std::vector<RecordedQuad>& quads() {
        GraphicsGL::flush();
        return quads_;
    }

    // Every draw call of textured quads so far, counted ones included (the pending batch first).
    std::vector<RecordedRun>& runs() {
        GraphicsGL::flush();
        return runs_;
    }

private:
    std::vector<RecordedQuad> quads_;
    std::vector<RecordedRun> runs_;
    gl::ScopedApi scoped_;
    gl::Enum src_ = gl::NONE;
    gl::Enum dst_ = gl::NONE;
    gl::Uint bound_ = 0;
};
