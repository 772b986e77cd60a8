// The one GL dispatch of the game: every GL call goes through gl::api(), an interface with
// two back ends chosen at run time. RealApi forwards to OpenGL ES 2.0 through a function table
// filled from the current context (EGL for tests and tools, SDL on the desktop); NullApi draws
// nothing but keeps the sizes of the textures it is given, so headless runs behave the same.
//
// This header carries its own GL types and constants, so the game never includes the GLES or
// EGL headers outside this folder. The values are the standard GL enums.
#pragma once

#include <cstdint>

namespace gl {

using Enum = unsigned int;
using Uint = unsigned int;
using Int = int;
using Sizei = int;
using Bitfield = unsigned int;

// The enums the game uses (names are the GL names without the GL_ prefix).
inline constexpr Enum NONE = 0;
inline constexpr Enum POINTS = 0x0000;
inline constexpr Enum LINES = 0x0001;
inline constexpr Enum LINE_LOOP = 0x0002;
inline constexpr Enum LINE_STRIP = 0x0003;
inline constexpr Enum TRIANGLES = 0x0004;
inline constexpr Enum TRIANGLE_STRIP = 0x0005;
inline constexpr Enum TRIANGLE_FAN = 0x0006;
inline constexpr Enum ZERO = 0;
inline constexpr Enum ONE = 1;
inline constexpr Enum SRC_COLOR = 0x0300;
inline constexpr Enum ONE_MINUS_SRC_COLOR = 0x0301;
inline constexpr Enum SRC_ALPHA = 0x0302;
inline constexpr Enum ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr Enum DST_ALPHA = 0x0304;
inline constexpr Enum ONE_MINUS_DST_ALPHA = 0x0305;
inline constexpr Enum DST_COLOR = 0x0306;
inline constexpr Enum ONE_MINUS_DST_COLOR = 0x0307;
inline constexpr Enum BLEND = 0x0BE2;
inline constexpr Enum SCISSOR_TEST = 0x0C11;
inline constexpr Enum DEPTH_TEST = 0x0B71;
inline constexpr Enum CULL_FACE = 0x0B44;
inline constexpr Enum VIEWPORT = 0x0BA2;
inline constexpr Enum SCISSOR_BOX = 0x0C10;
inline constexpr Enum BLEND_SRC_RGB = 0x80C9;
inline constexpr Enum BLEND_DST_RGB = 0x80C8;
inline constexpr Enum CURRENT_PROGRAM = 0x8B8D;
inline constexpr Enum TEXTURE_BINDING_2D = 0x8069;
inline constexpr Enum UNPACK_ALIGNMENT = 0x0CF5;
inline constexpr Enum PACK_ALIGNMENT = 0x0D05;
inline constexpr Enum TEXTURE_2D = 0x0DE1;
inline constexpr Enum TEXTURE0 = 0x84C0;
inline constexpr Enum TEXTURE_MAG_FILTER = 0x2800;
inline constexpr Enum TEXTURE_MIN_FILTER = 0x2801;
inline constexpr Enum TEXTURE_WRAP_S = 0x2802;
inline constexpr Enum TEXTURE_WRAP_T = 0x2803;
inline constexpr Enum NEAREST = 0x2600;
inline constexpr Enum LINEAR = 0x2601;
inline constexpr Enum CLAMP_TO_EDGE = 0x812F;
inline constexpr Enum RGB = 0x1907;
inline constexpr Enum RGBA = 0x1908;
inline constexpr Enum UNSIGNED_BYTE = 0x1401;
inline constexpr Enum FLOAT = 0x1406;
inline constexpr Enum FRAGMENT_SHADER = 0x8B30;
inline constexpr Enum VERTEX_SHADER = 0x8B31;
inline constexpr Enum COMPILE_STATUS = 0x8B81;
inline constexpr Enum LINK_STATUS = 0x8B82;
inline constexpr Enum INFO_LOG_LENGTH = 0x8B84;
inline constexpr Enum COLOR_BUFFER_BIT = 0x00004000;
inline constexpr Enum FRAMEBUFFER = 0x8D40;
inline constexpr Enum RENDERBUFFER = 0x8D41;
inline constexpr Enum COLOR_ATTACHMENT0 = 0x8CE0;
inline constexpr Enum FRAMEBUFFER_COMPLETE = 0x8CD5;
inline constexpr Enum VENDOR = 0x1F00;
inline constexpr Enum RENDERER = 0x1F01;
inline constexpr Enum VERSION = 0x1F02;
inline constexpr Enum NO_ERROR_CODE = 0;  // GL_NO_ERROR
inline constexpr Enum INVALID_ENUM = 0x0500;
inline constexpr Enum INVALID_VALUE = 0x0501;
inline constexpr Enum INVALID_OPERATION = 0x0502;
inline constexpr Enum INVALID_FRAMEBUFFER_OPERATION = 0x0506;
inline constexpr Enum OUT_OF_MEMORY = 0x0505;

// The GL entry points the game calls, one method each, named after the GL function.
class Api {
public:
    virtual ~Api() = default;
    // "null" or "real", for logs and tests.
    virtual const char* name() const = 0;

    // State.
    virtual void enable(Enum cap) = 0;
    virtual void disable(Enum cap) = 0;
    virtual bool isEnabled(Enum cap) = 0;
    virtual void blendFunc(Enum src, Enum dst) = 0;
    // Separate factors for the colour channels and for alpha.
    virtual void blendFuncSeparate(Enum srcRgb, Enum dstRgb, Enum srcAlpha, Enum dstAlpha) = 0;
    virtual void viewport(Int x, Int y, Sizei w, Sizei h) = 0;
    virtual void scissor(Int x, Int y, Sizei w, Sizei h) = 0;
    virtual void getIntegerv(Enum pname, Int* data) = 0;
    virtual Enum getError() = 0;
    virtual const char* getString(Enum name) = 0;
    virtual void pixelStorei(Enum pname, Int param) = 0;
    virtual void clearColor(float r, float g, float b, float a) = 0;
    virtual void clear(Bitfield mask) = 0;
    virtual void finish() = 0;

    // Textures.
    virtual void genTextures(Sizei n, Uint* textures) = 0;
    virtual void deleteTextures(Sizei n, const Uint* textures) = 0;
    virtual void bindTexture(Enum target, Uint texture) = 0;
    virtual void activeTexture(Enum unit) = 0;
    virtual void texParameteri(Enum target, Enum pname, Int param) = 0;
    virtual void texImage2D(Enum target, Int level, Int internalFormat, Sizei w, Sizei h,
                            Int border, Enum format, Enum type, const void* pixels) = 0;
    virtual void texSubImage2D(Enum target, Int level, Int x, Int y, Sizei w, Sizei h,
                               Enum format, Enum type, const void* pixels) = 0;

    // Shaders and programs.
    virtual Uint createShader(Enum type) = 0;
    virtual void shaderSource(Uint shader, Sizei count, const char* const* strings,
                              const Int* lengths) = 0;
    virtual void compileShader(Uint shader) = 0;
    virtual void getShaderiv(Uint shader, Enum pname, Int* params) = 0;
    virtual void getShaderInfoLog(Uint shader, Sizei bufSize, Sizei* length, char* log) = 0;
    virtual void deleteShader(Uint shader) = 0;
    virtual Uint createProgram() = 0;
    virtual void attachShader(Uint program, Uint shader) = 0;
    virtual void linkProgram(Uint program) = 0;
    // Tells the GL that no more shaders will be compiled for a while, so it may free what its
    // compiler holds (a later compile still works).
    virtual void releaseShaderCompiler() = 0;
    virtual void getProgramiv(Uint program, Enum pname, Int* params) = 0;
    virtual void getProgramInfoLog(Uint program, Sizei bufSize, Sizei* length, char* log) = 0;
    virtual void useProgram(Uint program) = 0;
    virtual void deleteProgram(Uint program) = 0;
    virtual Int getUniformLocation(Uint program, const char* name) = 0;
    virtual Int getAttribLocation(Uint program, const char* name) = 0;
    virtual void uniformMatrix4fv(Int location, Sizei count, bool transpose,
                                  const float* value) = 0;
    virtual void uniform1i(Int location, Int value) = 0;
    virtual void enableVertexAttribArray(Uint index) = 0;
    virtual void vertexAttribPointer(Uint index, Int size, Enum type, bool normalized, Sizei stride,
                                     const void* pointer) = 0;

    // Drawing and reading back.
    virtual void drawArrays(Enum mode, Int first, Sizei count) = 0;
    virtual void readPixels(Int x, Int y, Sizei w, Sizei h, Enum format, Enum type,
                            void* pixels) = 0;

    // Off-screen targets.
    virtual void genFramebuffers(Sizei n, Uint* framebuffers) = 0;
    virtual void deleteFramebuffers(Sizei n, const Uint* framebuffers) = 0;
    virtual void bindFramebuffer(Enum target, Uint framebuffer) = 0;
    virtual void framebufferTexture2D(Enum target, Enum attachment, Enum texTarget, Uint texture,
                                      Int level) = 0;
    virtual Enum checkFramebufferStatus(Enum target) = 0;

    // Whether the pixels of a texture upload are used. A back end that answers false keeps only
    // the sizes, so loaders may hand it a null pixel pointer and skip building the pixels.
    virtual bool keepsPixels() const { return true; }

    // Draw calls issued since the back end was made (drawArrays), for frame statistics.
    long drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }

protected:
    long drawCalls_ = 0;
};

// The active back end. Until one is installed this is a process-wide NullApi, so code that
// draws before (or without) a GL context runs and draws nothing.
Api& api();
// Installs a back end (not owned; null restores the default NullApi). Returns the previous one.
Api* setApi(Api* backend);
// The process-wide NullApi.
Api& nullApi();

// Installs a back end for the lifetime of the object and restores the previous one after.
class ScopedApi {
public:
    explicit ScopedApi(Api* backend) : previous_(setApi(backend)) {}
    ~ScopedApi() { setApi(previous_); }
    ScopedApi(const ScopedApi&) = delete;
    ScopedApi& operator=(const ScopedApi&) = delete;

private:
    Api* previous_;
};

}  // namespace gl
