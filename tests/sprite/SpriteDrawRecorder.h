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
    void drawArrays(gl::Enum mode, gl::Int first, gl::Sizei count) override {
        NullApi::drawArrays(mode, first, count);
        if (mode != gl::TRIANGLE_FAN || count != 4)
            return;
        RecordedQuad quad;
        for (int v = 0; v < 4; ++v) {
            float x = GraphicsGL::vertexPoint[v * 3];
            float y = GraphicsGL::vertexPoint[v * 3 + 1];
            float z = GraphicsGL::vertexPoint[v * 3 + 2];
            Kazmath::kmVec3Mat4Multiply(x, y, z, GraphicsGL::worldMatrix.m);
            quad.corners[v] = {x, y};
        }
        for (int i = 0; i < 4; ++i) quad.color[i] = GraphicsGL::colorPoint[i];
        for (int i = 0; i < 8; ++i) quad.coords[i] = GraphicsGL::coordPoint[i];
        quad.src = src_;
        quad.dst = dst_;
        quad.texture = bound_;
        quads.push_back(quad);
    }

    std::vector<RecordedQuad> quads;

private:
    gl::ScopedApi scoped_;
    gl::Enum src_ = gl::NONE;
    gl::Enum dst_ = gl::NONE;
    gl::Uint bound_ = 0;
};
