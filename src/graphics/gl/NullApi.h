// The GL back end of headless runs: draws nothing, but answers like a working context. Texture
// names are handed out and the size of each upload is kept; shaders compile and programs link;
// attribute and uniform names get stable locations; the enable, blend, viewport and scissor
// state is remembered and can be read back; glReadPixels gives zeros. Tests use it to check
// what the renderer asked for without a GPU.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

#include "graphics/gl/GLApi.h"

namespace gl {

// Records GL state and requests in ordinary containers so that they can be asked for afterwards.
// Generated names come from one counter, and a texture upload is stored under whichever name was
// bound last, so the order generate, bind, upload matters here as it does in GL. Calls whose
// effect nobody can read back have empty bodies. The const accessors at the end of the public part
// expose what was recorded without going through the GL interface.
class NullApi : public Api {
public:
    // Describes the last level 0 upload; the defaults mark a name that has been generated but not
    // filled.
    struct TextureInfo {
        Sizei width = 0;
        Sizei height = 0;
        Enum format = NONE;
    };

    const char* name() const override { return "null"; }
    // False because texImage2D drops the pixel data and readPixels can only return zeros.
    bool keepsPixels() const override { return false; }

    // Any capability value is accepted and enabling twice is harmless, since the set holds each
    // value once. Nothing is enabled at the start.
    void enable(Enum cap) override { enabled_.insert(cap); }
    void disable(Enum cap) override { enabled_.erase(cap); }
    bool isEnabled(Enum cap) override { return enabled_.count(cap) != 0; }
    void blendFunc(Enum src, Enum dst) override;
    void blendFuncSeparate(Enum srcRgb, Enum dstRgb, Enum srcAlpha, Enum dstAlpha) override;
    void viewport(Int x, Int y, Sizei w, Sizei h) override;
    void scissor(Int x, Int y, Sizei w, Sizei h) override;
    void getIntegerv(Enum pname, Int* data) override;
    // Constant, so a loop that drains errors until NO_ERROR_CODE ends at once.
    Enum getError() override { return NO_ERROR_CODE; }
    const char* getString(Enum name) override;
    void pixelStorei(Enum pname, Int param) override;
    void clearColor(float, float, float, float) override {}
    void clear(Bitfield) override {}
    void finish() override {}

    void genTextures(Sizei n, Uint* textures) override;
    void deleteTextures(Sizei n, const Uint* textures) override;
    void bindTexture(Enum target, Uint texture) override;
    // Units aren't told apart: there is a single bound texture, whatever unit was made active.
    void activeTexture(Enum) override {}
    void texParameteri(Enum, Enum, Int) override {}
    void texImage2D(Enum target, Int level, Int internalFormat, Sizei w, Sizei h, Int border,
                    Enum format, Enum type, const void* pixels) override;
    // Changes neither size nor format, so the recorded TextureInfo stays right without any work.
    void texSubImage2D(Enum, Int, Int, Int, Sizei, Sizei, Enum, Enum, const void*) override {}

    Uint createShader(Enum type) override;
    void shaderSource(Uint, Sizei, const char* const*, const Int*) override {}
    void compileShader(Uint) override {}
    void getShaderiv(Uint shader, Enum pname, Int* params) override;
    void getShaderInfoLog(Uint shader, Sizei bufSize, Sizei* length, char* log) override;
    void deleteShader(Uint) override {}
    Uint createProgram() override;
    void attachShader(Uint, Uint) override {}
    void linkProgram(Uint) override {}
    void releaseShaderCompiler() override {}
    void getProgramiv(Uint program, Enum pname, Int* params) override;
    void getProgramInfoLog(Uint program, Sizei bufSize, Sizei* length, char* log) override;
    void useProgram(Uint program) override { currentProgram_ = program; }
    void deleteProgram(Uint program) override;
    Int getUniformLocation(Uint program, const char* name) override;
    Int getAttribLocation(Uint program, const char* name) override;
    void uniformMatrix4fv(Int, Sizei, bool, const float*) override {}
    void uniform1i(Int, Int) override {}
    // No method of this class removes an index, so an array once enabled stays enabled for the
    // object's life.
    void enableVertexAttribArray(Uint index) override { enabledArrays_.insert(index); }
    void vertexAttribPointer(Uint, Int, Enum, bool, Sizei, const void*) override {}

    void drawArrays(Enum mode, Int first, Sizei count) override;
    void readPixels(Int x, Int y, Sizei w, Sizei h, Enum format, Enum type, void* pixels) override;

    void genFramebuffers(Sizei n, Uint* framebuffers) override;
    void deleteFramebuffers(Sizei, const Uint*) override {}
    void bindFramebuffer(Enum, Uint) override {}
    void framebufferTexture2D(Enum, Enum, Enum, Uint, Int) override {}
    // Always complete, so code that checks its render target carries on as with a good one.
    Enum checkFramebufferStatus(Enum) override { return FRAMEBUFFER_COMPLETE; }

    // What the renderer asked for, for tests.
    const TextureInfo* texture(Uint name) const;  // null for a name not alive
    // Counts names generated and not yet deleted, whether or not anything was uploaded to them.
    int liveTextures() const { return static_cast<int>(textures_.size()); }
    bool isArrayEnabled(Uint index) const { return enabledArrays_.count(index) != 0; }
    // Only the latest draw is kept; NONE and a count of 0 mean that none has happened yet.
    Enum lastDrawMode() const { return lastDrawMode_; }
    Sizei lastDrawCount() const { return lastDrawCount_; }

private:
    std::set<Enum> enabled_;
    std::set<Uint> enabledArrays_;
    std::map<Uint, TextureInfo> textures_;
    // Keyed by program and name together, so equal names in two programs have independent
    // locations.
    std::map<std::pair<Uint, std::string>, Int> uniforms_;
    std::map<std::pair<Uint, std::string>, Int> attribs_;
    std::map<Uint, Int> nextAttrib_;
    std::map<Uint, Int> nextUniform_;
    // Shared by textures, shaders, programs and framebuffers, and never reused. It starts at 1
    // because 0 means "no object" in GL: generating two textures and then a shader gives 1, 2 and
    // 3.
    Uint nextName_ = 1;
    Uint boundTexture_ = 0;
    Uint currentProgram_ = 0;
    // ONE and ZERO are GL's own initial blend factors, so a query before the first blendFunc
    // agrees with a fresh context.
    Enum blendSrc_ = ONE;
    Enum blendDst_ = ZERO;
    Int viewport_[4] = {0, 0, 640, 960};
    Int scissor_[4] = {0, 0, 640, 960};
    // Both alignments start at 4, the GL default; readPixels uses the pack value to space its
    // rows.
    Int unpackAlignment_ = 4;
    Int packAlignment_ = 4;
    Enum lastDrawMode_ = NONE;
    Sizei lastDrawCount_ = 0;
};

}  // namespace gl
