// Quad collection for batched drawing.
#include "graphics/QuadBatch.h"

#include "graphics/gl/GLApi.h"

namespace {
// The triangle-fan quad 0, 1, 2, 3 as two triangles.
constexpr int kCornerOfVertex[QuadBatch::kVerticesPerQuad] = {0, 1, 2, 0, 2, 3};
}  // namespace

void QuadBatch::add(unsigned int texture, unsigned int src, unsigned int dst,
                    const float* corners12, const float* coords8, const float* colors16,
                    bool premultiplied, float blendWay) {
    // Only the first quad sets the run's state. For later quads these arguments are ignored, so a
    // mismatched one would draw with the first quad's texture and factors.
    if (count_ == 0) {
        texture_ = texture;
        src_ = src;
        dst_ = dst;
        premultiplied_ = premultiplied;
    }
    // The third quad (count_ 2) starts at vertex 12, so its positions begin at float 36,
    // coordinates at 24 and colours at 48.
    const std::size_t first = static_cast<std::size_t>(count_) * kVerticesPerQuad;
    for (int v = 0; v < kVerticesPerQuad; ++v) {
        const int c = kCornerOfVertex[v];
        const std::size_t i = first + static_cast<std::size_t>(v);
        for (int k = 0; k < 3; ++k) positions_[i * 3 + k] = corners12[c * 3 + k];
        for (int k = 0; k < 2; ++k) coords_[i * 2 + k] = coords8[c * 2 + k];
        for (int k = 0; k < 4; ++k) colors_[i * 4 + k] = colors16[c * 4 + k];
        // All six vertices get the same value, which lets factorsOf read just the quad's first
        // one.
        blends_[i] = blendWay;
    }
    ++count_;
}

void QuadBatch::factorsOf(int quad, unsigned int& src, unsigned int& dst) const {
    if (!premultiplied_) {
        src = src_;
        dst = dst_;
        return;
    }
    src = gl::SRC_ALPHA;
    // The threshold lies midway between the blend ways 1 (normal) and 2 (additive), so no exact
    // float comparison is needed.
    dst = blends_[static_cast<std::size_t>(quad) * kVerticesPerQuad] > 1.5f ? gl::ONE
                                                                             : gl::ONE_MINUS_SRC_ALPHA;
}
