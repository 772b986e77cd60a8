// Textured quads collected for one draw call. Quads that share a texture and blend factors
// are drawn together: their corners are placed on the logical screen on the CPU (so each quad
// can carry its own world transform) and written as two triangles each, and the whole run goes
// to the GL in one call when the texture or blend changes, the buffer is full, or something
// else is about to draw or read the frame.
//
// A premultiplied batch draws with the factors ONE, ONE_MINUS_SRC_ALPHA and carries, per
// vertex, whether the quad blends normally (1) or adds (2), so the two modes share a call.
#pragma once

#include <cstddef>

class QuadBatch {
public:
    static constexpr int kMaxQuads = 512;
    static constexpr int kVerticesPerQuad = 6;

    // Whether a quad of this texture and blend can join the quads already held.
    bool accepts(unsigned int texture, unsigned int src, unsigned int dst,
                 bool premultiplied = false) const {
        return count_ == 0 || (texture == texture_ && src == src_ && dst == dst_ &&
                               premultiplied == premultiplied_ && count_ < kMaxQuads);
    }
    // Adds a quad: corners 0..3 (x, y, z each) already on the logical screen, texture
    // coordinates and colours of the four corners, as the drawing context's scratch quad holds
    // them. The batch must accept it.
    // blendWay is the shader's per-vertex blend value (0 for a plain batch).
    void add(unsigned int texture, unsigned int src, unsigned int dst, const float* corners12,
             const float* coords8, const float* colors16, bool premultiplied = false,
             float blendWay = 0.0f);
    // Counts a quad into the batch without its vertices (see GraphicsGL::setCountOnly): the
    // runs of texture and blend, and so the draw calls, are those that add would make.
    void count(unsigned int texture, unsigned int src, unsigned int dst,
               bool premultiplied = false) {
        if (count_ == 0) {
            texture_ = texture;
            src_ = src;
            dst_ = dst;
            premultiplied_ = premultiplied;
        }
        ++count_;
    }

    // Counts one more quad when the batch is a premultiplied run of this texture with room
    // left, where a normal or additive quad of the texture goes; false otherwise.
    bool extendsPremultipliedRun(unsigned int texture) {
        if (count_ == 0 || count_ >= kMaxQuads || texture != texture_ || !premultiplied_)
            return false;
        ++count_;
        return true;
    }

    bool empty() const { return count_ == 0; }
    int quads() const { return count_; }
    unsigned int texture() const { return texture_; }
    unsigned int srcBlend() const { return src_; }
    unsigned int dstBlend() const { return dst_; }
    bool premultiplied() const { return premultiplied_; }
    // The straight blend factors the quad was drawn with: in a premultiplied batch, normal
    // (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) or additive (SRC_ALPHA, ONE) by its blend way.
    void factorsOf(int quad, unsigned int& src, unsigned int& dst) const;
    const float* positions() const { return positions_; }  // 3 floats a vertex
    const float* coords() const { return coords_; }        // 2 floats a vertex
    const float* colors() const { return colors_; }        // 4 floats a vertex
    const float* blendWays() const { return blends_; }     // 1 float a vertex
    void clear() { count_ = 0; }

private:
    static constexpr std::size_t kVertices = static_cast<std::size_t>(kMaxQuads) * kVerticesPerQuad;
    float positions_[kVertices * 3] = {};
    float coords_[kVertices * 2] = {};
    float colors_[kVertices * 4] = {};
    float blends_[kVertices] = {};
    int count_ = 0;
    unsigned int texture_ = 0;
    unsigned int src_ = 0;
    unsigned int dst_ = 0;
    bool premultiplied_ = false;
};
