// The GL back end that draws: OpenGL ES 2.0 through a function table filled from the current
// context by a loader (eglGetProcAddress for the headless EGL context, SDL_GL_GetProcAddress
// on the desktop). Create it after the context is current; it forwards every call unchanged.
#pragma once

#include <memory>
#include <string>

#include "graphics/gl/GLApi.h"

namespace gl {

// Sends GL calls to the driver through a table of function pointers held in f_. An object comes
// only from create(), which resolves the entry points and passes on a full table; after that each
// override is a single indirect call with at most a conversion of booleans or of a null string.
// State queries go to the driver, so nothing here can drift from the context. GL acts on the
// context current in the calling thread, so calls belong on the thread where the loader's context
// is current.
class RealApi : public Api {
public:
    // Answers the address of one GL entry point of the current context, or null.
    using ProcLoader = void* (*)(const char* name);

    // Fills the table; null (with the missing names logged) when an entry point is absent.
    static std::unique_ptr<RealApi> create(ProcLoader loader);
    // Declared here and defined in the source file, where Functions is a complete type; a default
    // written in the header wouldn't compile in files that include it.
    ~RealApi() override;

    const char* name() const override { return "real"; }

    void enable(Enum cap) override;
    void disable(Enum cap) override;
    bool isEnabled(Enum cap) override;
    void blendFunc(Enum src, Enum dst) override;
    void blendFuncSeparate(Enum srcRgb, Enum dstRgb, Enum srcAlpha, Enum dstAlpha) override;
    void viewport(Int x, Int y, Sizei w, Sizei h) override;
    void scissor(Int x, Int y, Sizei w, Sizei h) override;
    // Unlike the null back end, this asks the driver, which may have to wait for queued work, so
    // it is better kept out of tight loops.
    void getIntegerv(Enum pname, Int* data) override;
    Enum getError() override;
    // Never null: a missing answer becomes an empty string.
    const char* getString(Enum name) override;
    void pixelStorei(Enum pname, Int param) override;
    void clearColor(float r, float g, float b, float a) override;
    void clear(Bitfield mask) override;
    void finish() override;
    void genTextures(Sizei n, Uint* textures) override;
    void deleteTextures(Sizei n, const Uint* textures) override;
    void bindTexture(Enum target, Uint texture) override;
    void activeTexture(Enum unit) override;
    void texParameteri(Enum target, Enum pname, Int param) override;
    void texImage2D(Enum target, Int level, Int internalFormat, Sizei w, Sizei h, Int border,
                    Enum format, Enum type, const void* pixels) override;
    void texSubImage2D(Enum target, Int level, Int x, Int y, Sizei w, Sizei h, Enum format,
                       Enum type, const void* pixels) override;
    Uint createShader(Enum type) override;
    void shaderSource(Uint shader, Sizei count, const char* const* strings,
                      const Int* lengths) override;
    void compileShader(Uint shader) override;
    void getShaderiv(Uint shader, Enum pname, Int* params) override;
    void getShaderInfoLog(Uint shader, Sizei bufSize, Sizei* length, char* log) override;
    void deleteShader(Uint shader) override;
    Uint createProgram() override;
    void attachShader(Uint program, Uint shader) override;
    void linkProgram(Uint program) override;
    void releaseShaderCompiler() override;
    void getProgramiv(Uint program, Enum pname, Int* params) override;
    void getProgramInfoLog(Uint program, Sizei bufSize, Sizei* length, char* log) override;
    void useProgram(Uint program) override;
    void deleteProgram(Uint program) override;
    Int getUniformLocation(Uint program, const char* name) override;
    Int getAttribLocation(Uint program, const char* name) override;
    // Takes bool where GL takes GLboolean, as does vertexAttribPointer; the conversion is made in
    // the method so that callers need no GL header.
    void uniformMatrix4fv(Int location, Sizei count, bool transpose, const float* value) override;
    void uniform1i(Int location, Int value) override;
    void enableVertexAttribArray(Uint index) override;
    void vertexAttribPointer(Uint index, Int size, Enum type, bool normalized, Sizei stride,
                             const void* pointer) override;
    // Also adds one to the draw call counter, the only bookkeeping done on top of forwarding.
    void drawArrays(Enum mode, Int first, Sizei count) override;
    void readPixels(Int x, Int y, Sizei w, Sizei h, Enum format, Enum type, void* pixels) override;
    void genFramebuffers(Sizei n, Uint* framebuffers) override;
    void deleteFramebuffers(Sizei n, const Uint* framebuffers) override;
    void bindFramebuffer(Enum target, Uint framebuffer) override;
    void framebufferTexture2D(Enum target, Enum attachment, Enum texTarget, Uint texture,
                              Int level) override;
    Enum checkFramebufferStatus(Enum target) override;

private:
    // Left incomplete so that the GL types in its signatures don't reach the includers of this
    // header.
    struct Functions;
    // Private so that a table with empty slots can't get in: create() is the only caller and gives
    // up before this point if a name is absent.
    explicit RealApi(std::unique_ptr<Functions> f);
    // Sole owner of the table and never null after construction, which is why the methods use it
    // unchecked.
    std::unique_ptr<Functions> f_;
};

}  // namespace gl
