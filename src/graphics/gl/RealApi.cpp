// OpenGL ES 2.0 back end: a table of entry points filled by name from the current context.
#include "graphics/gl/RealApi.h"

#include <GLES2/gl2.h>

#include "engine/Log.h"

namespace gl {

// The dispatch's own enums must be the GL values.
static_assert(TEXTURE_2D == GL_TEXTURE_2D && RGBA == GL_RGBA && RGB == GL_RGB);
// The methods below hand Enum values to the driver without translating them, so a wrong constant
// would silently ask for something else. Checking here turns that into a build error. The two sets
// can be compared side by side because the names from gl2.h carry the GL_ prefix.
static_assert(SRC_ALPHA == GL_SRC_ALPHA && ONE_MINUS_SRC_ALPHA == GL_ONE_MINUS_SRC_ALPHA);
static_assert(BLEND == GL_BLEND && SCISSOR_TEST == GL_SCISSOR_TEST && VIEWPORT == GL_VIEWPORT);
static_assert(BLEND_SRC_RGB == GL_BLEND_SRC_RGB && BLEND_DST_RGB == GL_BLEND_DST_RGB);
static_assert(TRIANGLE_FAN == GL_TRIANGLE_FAN && LINE_LOOP == GL_LINE_LOOP &&
              TRIANGLE_STRIP == GL_TRIANGLE_STRIP);
// These names go through both pixelStorei and getIntegerv, so a mismatch would disturb the row
// layout of uploads and read-backs.
static_assert(UNPACK_ALIGNMENT == GL_UNPACK_ALIGNMENT && PACK_ALIGNMENT == GL_PACK_ALIGNMENT);
static_assert(TEXTURE_MAG_FILTER == GL_TEXTURE_MAG_FILTER && LINEAR == GL_LINEAR &&
              CLAMP_TO_EDGE == GL_CLAMP_TO_EDGE && TEXTURE_WRAP_S == GL_TEXTURE_WRAP_S);
static_assert(VERTEX_SHADER == GL_VERTEX_SHADER && FRAGMENT_SHADER == GL_FRAGMENT_SHADER &&
              COMPILE_STATUS == GL_COMPILE_STATUS && LINK_STATUS == GL_LINK_STATUS);
static_assert(COLOR_BUFFER_BIT == GL_COLOR_BUFFER_BIT && FRAMEBUFFER == GL_FRAMEBUFFER &&
              COLOR_ATTACHMENT0 == GL_COLOR_ATTACHMENT0 &&
              FRAMEBUFFER_COMPLETE == GL_FRAMEBUFFER_COMPLETE);
static_assert(CURRENT_PROGRAM == GL_CURRENT_PROGRAM &&
              TEXTURE_BINDING_2D == GL_TEXTURE_BINDING_2D && SCISSOR_BOX == GL_SCISSOR_BOX);
static_assert(FLOAT == GL_FLOAT && UNSIGNED_BYTE == GL_UNSIGNED_BYTE && TEXTURE0 == GL_TEXTURE0);
// Error codes travel the other way: getError returns the driver's number as it is, and callers
// compare it with these constants.
static_assert(NO_ERROR_CODE == GL_NO_ERROR && INVALID_OPERATION == GL_INVALID_OPERATION);

// One typed pointer for each GL function that the class uses. It is defined here and only declared
// in the header, which keeps gl2.h out of every file that includes RealApi.h. The slots start null
// and are filled one by one in create(); a table with a gap is destroyed there, so the methods can
// call through any slot without testing it. A new GL call needs a slot here, a bind line in
// create() and a forwarding method.
struct RealApi::Functions {
    // GL_APIENTRY gives the pointer the calling convention of the platform's GL library. A slot
    // declared without it could compile and still be called wrongly where that convention isn't
    // the default.
    void(GL_APIENTRY* glEnable)(GLenum) = nullptr;
    void(GL_APIENTRY* glDisable)(GLenum) = nullptr;
    GLboolean(GL_APIENTRY* glIsEnabled)(GLenum) = nullptr;
    void(GL_APIENTRY* glBlendFunc)(GLenum, GLenum) = nullptr;
    void(GL_APIENTRY* glBlendFuncSeparate)(GLenum, GLenum, GLenum, GLenum) = nullptr;
    void(GL_APIENTRY* glViewport)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void(GL_APIENTRY* glScissor)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void(GL_APIENTRY* glGetIntegerv)(GLenum, GLint*) = nullptr;
    GLenum(GL_APIENTRY* glGetError)() = nullptr;
    const GLubyte*(GL_APIENTRY* glGetString)(GLenum) = nullptr;
    void(GL_APIENTRY* glPixelStorei)(GLenum, GLint) = nullptr;
    void(GL_APIENTRY* glClearColor)(GLfloat, GLfloat, GLfloat, GLfloat) = nullptr;
    void(GL_APIENTRY* glClear)(GLbitfield) = nullptr;
    void(GL_APIENTRY* glFinish)() = nullptr;
    void(GL_APIENTRY* glGenTextures)(GLsizei, GLuint*) = nullptr;
    void(GL_APIENTRY* glDeleteTextures)(GLsizei, const GLuint*) = nullptr;
    void(GL_APIENTRY* glBindTexture)(GLenum, GLuint) = nullptr;
    void(GL_APIENTRY* glActiveTexture)(GLenum) = nullptr;
    void(GL_APIENTRY* glTexParameteri)(GLenum, GLenum, GLint) = nullptr;
    // The parameter lists must match gl2.h by hand: the loader returns an untyped address, so the
    // compiler can't compare a slot with the function it ends up pointing to.
    void(GL_APIENTRY* glTexImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum,
                                    const void*) = nullptr;
    void(GL_APIENTRY* glTexSubImage2D)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum,
                                       GLenum, const void*) = nullptr;
    GLuint(GL_APIENTRY* glCreateShader)(GLenum) = nullptr;
    // The const between the two stars matches the strings parameter of shaderSource, which can
    // then be passed on without a cast.
    void(GL_APIENTRY* glShaderSource)(GLuint, GLsizei, const GLchar* const*,
                                      const GLint*) = nullptr;
    void(GL_APIENTRY* glCompileShader)(GLuint) = nullptr;
    void(GL_APIENTRY* glGetShaderiv)(GLuint, GLenum, GLint*) = nullptr;
    void(GL_APIENTRY* glGetShaderInfoLog)(GLuint, GLsizei, GLsizei*, GLchar*) = nullptr;
    void(GL_APIENTRY* glDeleteShader)(GLuint) = nullptr;
    GLuint(GL_APIENTRY* glCreateProgram)() = nullptr;
    void(GL_APIENTRY* glAttachShader)(GLuint, GLuint) = nullptr;
    void(GL_APIENTRY* glLinkProgram)(GLuint) = nullptr;
    void(GL_APIENTRY* glReleaseShaderCompiler)() = nullptr;
    void(GL_APIENTRY* glGetProgramiv)(GLuint, GLenum, GLint*) = nullptr;
    void(GL_APIENTRY* glGetProgramInfoLog)(GLuint, GLsizei, GLsizei*, GLchar*) = nullptr;
    void(GL_APIENTRY* glUseProgram)(GLuint) = nullptr;
    void(GL_APIENTRY* glDeleteProgram)(GLuint) = nullptr;
    GLint(GL_APIENTRY* glGetUniformLocation)(GLuint, const GLchar*) = nullptr;
    GLint(GL_APIENTRY* glGetAttribLocation)(GLuint, const GLchar*) = nullptr;
    void(GL_APIENTRY* glUniformMatrix4fv)(GLint, GLsizei, GLboolean, const GLfloat*) = nullptr;
    void(GL_APIENTRY* glUniform1i)(GLint, GLint) = nullptr;
    void(GL_APIENTRY* glEnableVertexAttribArray)(GLuint) = nullptr;
    void(GL_APIENTRY* glVertexAttribPointer)(GLuint, GLint, GLenum, GLboolean, GLsizei,
                                             const void*) = nullptr;
    void(GL_APIENTRY* glDrawArrays)(GLenum, GLint, GLsizei) = nullptr;
    void(GL_APIENTRY* glReadPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum,
                                    void*) = nullptr;
    void(GL_APIENTRY* glGenFramebuffers)(GLsizei, GLuint*) = nullptr;
    void(GL_APIENTRY* glDeleteFramebuffers)(GLsizei, const GLuint*) = nullptr;
    void(GL_APIENTRY* glBindFramebuffer)(GLenum, GLuint) = nullptr;
    void(GL_APIENTRY* glFramebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint) = nullptr;
    GLenum(GL_APIENTRY* glCheckFramebufferStatus)(GLenum) = nullptr;
};

namespace {

// Looks up one entry point and stores it in its slot. Fn is deduced from the slot, so the untyped
// address is cast to exactly that signature. On failure the slot is left null and the name is
// appended to missing, with a comma before every name but the first: two failures might give
// "glFinish, glClear".
template <typename Fn>
bool bind(RealApi::ProcLoader loader, const char* name, Fn& slot, std::string& missing) {
    slot = reinterpret_cast<Fn>(loader(name));
    if (slot)
        return true;
    missing += missing.empty() ? name : std::string(", ") + name;
    return false;
}

}  // namespace

// Tries every entry point before deciding, so one failed start reports the whole list of absent
// functions. A null loader returns null without logging. The caller owns the result and should
// test it before handing it to setApi, where null would select the null back end.
std::unique_ptr<RealApi> RealApi::create(ProcLoader loader) {
    if (!loader)
        return nullptr;
    // Held by a local owner until the end, so the early return below frees a partly filled table
    // by itself.
    auto table = std::make_unique<Functions>();
    // Refers to the heap object, not to the pointer that owns it, which keeps the bind lines
    // short.
    Functions& f = *table;
    std::string missing;
    bool ok = true;
    // &= evaluates its right side even when ok is already false; && would stop at the first gap
    // and leave the later names untried. The string and the slot on each line have to agree,
    // because a wrong name paired with a valid slot compiles and binds the wrong function.
    ok &= bind(loader, "glEnable", f.glEnable, missing);
    ok &= bind(loader, "glDisable", f.glDisable, missing);
    ok &= bind(loader, "glIsEnabled", f.glIsEnabled, missing);
    ok &= bind(loader, "glBlendFunc", f.glBlendFunc, missing);
    ok &= bind(loader, "glBlendFuncSeparate", f.glBlendFuncSeparate, missing);
    ok &= bind(loader, "glViewport", f.glViewport, missing);
    ok &= bind(loader, "glScissor", f.glScissor, missing);
    ok &= bind(loader, "glGetIntegerv", f.glGetIntegerv, missing);
    ok &= bind(loader, "glGetError", f.glGetError, missing);
    ok &= bind(loader, "glGetString", f.glGetString, missing);
    ok &= bind(loader, "glPixelStorei", f.glPixelStorei, missing);
    ok &= bind(loader, "glClearColor", f.glClearColor, missing);
    ok &= bind(loader, "glClear", f.glClear, missing);
    ok &= bind(loader, "glFinish", f.glFinish, missing);
    ok &= bind(loader, "glGenTextures", f.glGenTextures, missing);
    ok &= bind(loader, "glDeleteTextures", f.glDeleteTextures, missing);
    ok &= bind(loader, "glBindTexture", f.glBindTexture, missing);
    ok &= bind(loader, "glActiveTexture", f.glActiveTexture, missing);
    ok &= bind(loader, "glTexParameteri", f.glTexParameteri, missing);
    ok &= bind(loader, "glTexImage2D", f.glTexImage2D, missing);
    ok &= bind(loader, "glTexSubImage2D", f.glTexSubImage2D, missing);
    ok &= bind(loader, "glCreateShader", f.glCreateShader, missing);
    ok &= bind(loader, "glShaderSource", f.glShaderSource, missing);
    ok &= bind(loader, "glCompileShader", f.glCompileShader, missing);
    ok &= bind(loader, "glGetShaderiv", f.glGetShaderiv, missing);
    ok &= bind(loader, "glGetShaderInfoLog", f.glGetShaderInfoLog, missing);
    ok &= bind(loader, "glDeleteShader", f.glDeleteShader, missing);
    ok &= bind(loader, "glCreateProgram", f.glCreateProgram, missing);
    ok &= bind(loader, "glAttachShader", f.glAttachShader, missing);
    ok &= bind(loader, "glLinkProgram", f.glLinkProgram, missing);
    ok &= bind(loader, "glReleaseShaderCompiler", f.glReleaseShaderCompiler, missing);
    ok &= bind(loader, "glGetProgramiv", f.glGetProgramiv, missing);
    ok &= bind(loader, "glGetProgramInfoLog", f.glGetProgramInfoLog, missing);
    ok &= bind(loader, "glUseProgram", f.glUseProgram, missing);
    ok &= bind(loader, "glDeleteProgram", f.glDeleteProgram, missing);
    ok &= bind(loader, "glGetUniformLocation", f.glGetUniformLocation, missing);
    ok &= bind(loader, "glGetAttribLocation", f.glGetAttribLocation, missing);
    ok &= bind(loader, "glUniformMatrix4fv", f.glUniformMatrix4fv, missing);
    ok &= bind(loader, "glUniform1i", f.glUniform1i, missing);
    ok &= bind(loader, "glEnableVertexAttribArray", f.glEnableVertexAttribArray, missing);
    ok &= bind(loader, "glVertexAttribPointer", f.glVertexAttribPointer, missing);
    ok &= bind(loader, "glDrawArrays", f.glDrawArrays, missing);
    ok &= bind(loader, "glReadPixels", f.glReadPixels, missing);
    ok &= bind(loader, "glGenFramebuffers", f.glGenFramebuffers, missing);
    ok &= bind(loader, "glDeleteFramebuffers", f.glDeleteFramebuffers, missing);
    ok &= bind(loader, "glBindFramebuffer", f.glBindFramebuffer, missing);
    ok &= bind(loader, "glFramebufferTexture2D", f.glFramebufferTexture2D, missing);
    ok &= bind(loader, "glCheckFramebufferStatus", f.glCheckFramebufferStatus, missing);
    // One missing function rejects the whole back end, even if the program might never call it,
    // because no method checks its slot before use.
    if (!ok) {
        engine::logFormat("gl", "the GL context lacks entry points: %s", missing.c_str());
        return nullptr;
    }
    // make_unique can't reach the private constructor, so the object is created with new and
    // wrapped at once.
    return std::unique_ptr<RealApi>(new RealApi(std::move(table)));
}

// Reached only from create(), with a full table; f_ is therefore non-null for the life of the
// object.
RealApi::RealApi(std::unique_ptr<Functions> f) : f_(std::move(f)) {}
// Defined here because destroying the unique_ptr needs the complete Functions type, which the
// header doesn't have. It frees the table only and makes no GL call, so textures and programs are
// left to their owners or to the context.
RealApi::~RealApi() = default;

void RealApi::enable(Enum cap) {
    f_->glEnable(cap);
}

void RealApi::disable(Enum cap) {
    f_->glDisable(cap);
}

// Turns the one-byte GLboolean into a bool by comparing it with GL_TRUE.
bool RealApi::isEnabled(Enum cap) {
    return f_->glIsEnabled(cap) == GL_TRUE;
}

void RealApi::blendFunc(Enum src, Enum dst) {
    f_->glBlendFunc(src, dst);
}

void RealApi::blendFuncSeparate(Enum srcRgb, Enum dstRgb, Enum srcAlpha, Enum dstAlpha) {
    f_->glBlendFuncSeparate(srcRgb, dstRgb, srcAlpha, dstAlpha);
}

void RealApi::viewport(Int x, Int y, Sizei w, Sizei h) {
    f_->glViewport(x, y, w, h);
}

void RealApi::scissor(Int x, Int y, Sizei w, Sizei h) {
    f_->glScissor(x, y, w, h);
}

// The driver decides how many values it writes, so data must have room for the largest answer to
// pname: four for VIEWPORT or SCISSOR_BOX.
void RealApi::getIntegerv(Enum pname, Int* data) {
    f_->glGetIntegerv(pname, data);
}

// GL clears an error flag when it reports it, so the call consumes what it returns: asking twice
// after one mistake gives the error and then NO_ERROR_CODE.
Enum RealApi::getError() {
    return f_->glGetError();
}

// glGetString gives null on an error, for example for an unknown name; callers get an empty string
// instead and can use the result without a null check. The text belongs to the driver and must not
// be freed.
const char* RealApi::getString(Enum name) {
    const GLubyte* s = f_->glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "";
}

// The setting stays in the context and affects later transfers: the unpack value applies to
// texture uploads, the pack value to readPixels. Code that changes it for one transfer has to put
// it back.
void RealApi::pixelStorei(Enum pname, Int param) {
    f_->glPixelStorei(pname, param);
}

void RealApi::clearColor(float r, float g, float b, float a) {
    f_->glClearColor(r, g, b, a);
}

void RealApi::clear(Bitfield mask) {
    f_->glClear(mask);
}

// Blocks until the GPU has completed all earlier commands, so it is costly inside a frame.
void RealApi::finish() {
    f_->glFinish();
}

// Uint arrays go to the driver as they are. This compiles only while Uint and GLuint are the same
// type, so a change of the alias shows up here as a build error.
void RealApi::genTextures(Sizei n, Uint* textures) {
    f_->glGenTextures(n, textures);
}

void RealApi::deleteTextures(Sizei n, const Uint* textures) {
    f_->glDeleteTextures(n, textures);
}

void RealApi::bindTexture(Enum target, Uint texture) {
    f_->glBindTexture(target, texture);
}

void RealApi::activeTexture(Enum unit) {
    f_->glActiveTexture(unit);
}

void RealApi::texParameteri(Enum target, Enum pname, Int param) {
    f_->glTexParameteri(target, pname, param);
}

// Acts on the texture bound to the active unit, so bindTexture comes first. Null pixels reserve
// storage without defining its contents; otherwise the driver reads rows spaced by the unpack
// alignment, and the buffer must be large enough for that.
void RealApi::texImage2D(Enum target, Int level, Int internalFormat, Sizei w, Sizei h, Int border,
                         Enum format, Enum type, const void* pixels) {
    f_->glTexImage2D(target, level, internalFormat, w, h, border, format, type, pixels);
}

// Replaces part of an image whose storage texImage2D has already set up; the rectangle must lie
// inside it.
void RealApi::texSubImage2D(Enum target, Int level, Int x, Int y, Sizei w, Sizei h, Enum format,
                            Enum type, const void* pixels) {
    f_->glTexSubImage2D(target, level, x, y, w, h, format, type, pixels);
}

Uint RealApi::createShader(Enum type) {
    return f_->glCreateShader(type);
}

// A null lengths means that each string ends with a zero byte. GL copies the source, so the
// strings may be released after the call.
void RealApi::shaderSource(Uint shader, Sizei count, const char* const* strings,
                           const Int* lengths) {
    f_->glShaderSource(shader, count, strings, lengths);
}

// A compile error isn't returned here; it has to be asked for with getShaderiv and COMPILE_STATUS,
// and the text fetched with getShaderInfoLog.
void RealApi::compileShader(Uint shader) {
    f_->glCompileShader(shader);
}

void RealApi::getShaderiv(Uint shader, Enum pname, Int* params) {
    f_->glGetShaderiv(shader, pname, params);
}

void RealApi::getShaderInfoLog(Uint shader, Sizei bufSize, Sizei* length, char* log) {
    f_->glGetShaderInfoLog(shader, bufSize, length, log);
}

// GL keeps a shader that is still attached until it is detached or its program goes, so this may
// follow a link directly.
void RealApi::deleteShader(Uint shader) {
    f_->glDeleteShader(shader);
}

Uint RealApi::createProgram() {
    return f_->glCreateProgram();
}

void RealApi::attachShader(Uint program, Uint shader) {
    f_->glAttachShader(program, shader);
}

// As with compiling, success is read separately, through getProgramiv and LINK_STATUS. Locations
// fetched before a new link may no longer hold.
void RealApi::linkProgram(Uint program) {
    f_->glLinkProgram(program);
}

void RealApi::releaseShaderCompiler() {
    f_->glReleaseShaderCompiler();
}

void RealApi::getProgramiv(Uint program, Enum pname, Int* params) {
    f_->glGetProgramiv(program, pname, params);
}

void RealApi::getProgramInfoLog(Uint program, Sizei bufSize, Sizei* length, char* log) {
    f_->glGetProgramInfoLog(program, bufSize, length, log);
}

void RealApi::useProgram(Uint program) {
    f_->glUseProgram(program);
}

// GL puts off the removal of a program in use until another one is made current.
void RealApi::deleteProgram(Uint program) {
    f_->glDeleteProgram(program);
}

// Gives -1 for a name that isn't an active uniform, which includes one the shader compiler dropped
// as unused. GL ignores uniform writes to -1.
Int RealApi::getUniformLocation(Uint program, const char* name) {
    return f_->glGetUniformLocation(program, name);
}

// Also -1 for an unknown name, but here the value must be checked: passed on as a vertex attribute
// index it becomes a huge unsigned number, which GL rejects.
Int RealApi::getAttribLocation(Uint program, const char* name) {
    return f_->glGetAttribLocation(program, name);
}

// Writes to the program in use, so useProgram comes first. ES 2.0 accepts only false for
// transpose, so matrices have to arrive in column order.
void RealApi::uniformMatrix4fv(Int location, Sizei count, bool transpose, const float* value) {
    f_->glUniformMatrix4fv(location, count, transpose ? GL_TRUE : GL_FALSE, value);
}

void RealApi::uniform1i(Int location, Int value) {
    f_->glUniform1i(location, value);
}

void RealApi::enableVertexAttribArray(Uint index) {
    f_->glEnableVertexAttribArray(index);
}

// With no buffer object bound, pointer is an address in client memory. GL reads it when drawArrays
// runs, not here, so the vertex data must stay alive and unchanged until the draw.
void RealApi::vertexAttribPointer(Uint index, Int size, Enum type, bool normalized, Sizei stride,
                                  const void* pointer) {
    f_->glVertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, stride, pointer);
}

void RealApi::drawArrays(Enum mode, Int first, Sizei count) {
    // Counted before the call and whatever its outcome, so a draw that GL rejects is included. The
    // null back end counts the same way, which makes the figures comparable.
    ++drawCalls_;
    f_->glDrawArrays(mode, first, count);
}

// The buffer must allow for row padding: at the default pack alignment of 4, an RGB row of 3
// pixels takes 12 bytes rather than 9, except for the last row.
void RealApi::readPixels(Int x, Int y, Sizei w, Sizei h, Enum format, Enum type, void* pixels) {
    f_->glReadPixels(x, y, w, h, format, type, pixels);
}

void RealApi::genFramebuffers(Sizei n, Uint* framebuffers) {
    f_->glGenFramebuffers(n, framebuffers);
}

void RealApi::deleteFramebuffers(Sizei n, const Uint* framebuffers) {
    f_->glDeleteFramebuffers(n, framebuffers);
}

// Framebuffer 0 is the one the window system provides, so binding 0 ends drawing into a texture.
void RealApi::bindFramebuffer(Enum target, Uint framebuffer) {
    f_->glBindFramebuffer(target, framebuffer);
}

void RealApi::framebufferTexture2D(Enum target, Enum attachment, Enum texTarget, Uint texture,
                                   Int level) {
    f_->glFramebufferTexture2D(target, attachment, texTarget, texture, level);
}

// Worth asking after framebufferTexture2D and before drawing, since an incomplete framebuffer
// makes draws fail with an error and no picture.
Enum RealApi::checkFramebufferStatus(Enum target) {
    return f_->glCheckFramebufferStatus(target);
}
}  // namespace gl
