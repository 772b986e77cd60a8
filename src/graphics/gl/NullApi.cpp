// The null GL back end and the selection of the active back end.
#include "graphics/gl/NullApi.h"

#include <cstring>

namespace gl {

namespace {
Api* installed = nullptr;
}  // namespace

// The instance is built on the first call and shared from then on, so state recorded through one
// caller is seen by the next.
Api& nullApi() {
    static NullApi instance;
    return instance;
}

Api& api() {
    return installed ? *installed : nullApi();
}

// Null is a valid argument and brings back the null back end. The result is never null: with
// nothing installed, the first setApi(&x) returns the address of nullApi(), and passing that back
// later restores the same behaviour. The old value has to be read before the assignment, or the
// caller would get its own argument back.
Api* setApi(Api* backend) {
    Api* previous = &api();
    installed = backend;
    return previous;
}

void NullApi::blendFunc(Enum src, Enum dst) {
    blendSrc_ = src;
    blendDst_ = dst;
}

// Keeps the RGB factors only; the queries answered below are BLEND_SRC_RGB and BLEND_DST_RGB, so
// alpha factors have nowhere to be read.
void NullApi::blendFuncSeparate(Enum srcRgb, Enum dstRgb, Enum, Enum) {
    blendSrc_ = srcRgb;
    blendDst_ = dstRgb;
}

void NullApi::viewport(Int x, Int y, Sizei w, Sizei h) {
    viewport_[0] = x;
    viewport_[1] = y;
    viewport_[2] = w;
    viewport_[3] = h;
}

void NullApi::scissor(Int x, Int y, Sizei w, Sizei h) {
    scissor_[0] = x;
    scissor_[1] = y;
    scissor_[2] = w;
    scissor_[3] = h;
}

// The caller's buffer must hold four Ints for VIEWPORT and SCISSOR_BOX, one for anything else.
void NullApi::getIntegerv(Enum pname, Int* data) {
    switch (pname) {
        case VIEWPORT:
            std::memcpy(data, viewport_, sizeof viewport_);
            break;
        case SCISSOR_BOX:
            std::memcpy(data, scissor_, sizeof scissor_);
            break;
        case BLEND_SRC_RGB:
            *data = static_cast<Int>(blendSrc_);
            break;
        case BLEND_DST_RGB:
            *data = static_cast<Int>(blendDst_);
            break;
        case CURRENT_PROGRAM:
            *data = static_cast<Int>(currentProgram_);
            break;
        case TEXTURE_BINDING_2D:
            *data = static_cast<Int>(boundTexture_);
            break;
        case UNPACK_ALIGNMENT:
            *data = unpackAlignment_;
            break;
        case PACK_ALIGNMENT:
            *data = packAlignment_;
            break;
        // An unknown query still writes a value, so the caller doesn't read an uninitialised
        // variable.
        default:
            *data = 0;
            break;
    }
}

const char* NullApi::getString(Enum name) {
    switch (name) {
        case VENDOR:
            return "Orchard";
        case RENDERER:
            return "null renderer";
        case VERSION:
            return "OpenGL ES 2.0 (null)";
        default:
            return "";
    }
}

void NullApi::pixelStorei(Enum pname, Int param) {
    if (pname == UNPACK_ALIGNMENT)
        unpackAlignment_ = param;
    if (pname == PACK_ALIGNMENT)
        packAlignment_ = param;
}

void NullApi::genTextures(Sizei n, Uint* textures) {
    for (Sizei i = 0; i < n; ++i) {
        textures[i] = nextName_++;
        // The entry exists from here on with size 0 by 0 and format NONE, so the name counts as
        // live before any upload.
        textures_[textures[i]] = TextureInfo{};
    }
}

void NullApi::deleteTextures(Sizei n, const Uint* textures) {
    for (Sizei i = 0; i < n; ++i) {
        textures_.erase(textures[i]);
        // Unbinds a deleted texture, as GL does, so that a later upload can't be credited to a
        // dead name.
        if (boundTexture_ == textures[i])
            boundTexture_ = 0;
    }
}

void NullApi::bindTexture(Enum target, Uint texture) {
    if (target == TEXTURE_2D)
        boundTexture_ = texture;
}

void NullApi::texImage2D(Enum target, Int level, Int, Sizei w, Sizei h, Int, Enum format, Enum,
                         const void*) {
    if (target != TEXTURE_2D || level != 0)
        return;
    // The upload goes to the bound name. With 0 bound, or a name that genTextures didn't hand out,
    // nothing is found and the call has no effect.
    auto it = textures_.find(boundTexture_);
    if (it == textures_.end())
        return;
    it->second = TextureInfo{w, h, format};
}

Uint NullApi::createShader(Enum) {
    return nextName_++;
}

void NullApi::getShaderiv(Uint, Enum pname, Int* params) {
    *params = pname == COMPILE_STATUS ? 1 : 0;
}

void NullApi::getShaderInfoLog(Uint, Sizei bufSize, Sizei* length, char* log) {
    if (length)
        *length = 0;
    if (log && bufSize > 0)
        log[0] = '\0';
}

Uint NullApi::createProgram() {
    return nextName_++;
}

void NullApi::getProgramiv(Uint, Enum pname, Int* params) {
    *params = pname == LINK_STATUS ? 1 : 0;
}

void NullApi::getProgramInfoLog(Uint, Sizei bufSize, Sizei* length, char* log) {
    if (length)
        *length = 0;
    if (log && bufSize > 0)
        log[0] = '\0';
}

void NullApi::deleteProgram(Uint program) {
    if (currentProgram_ == program)
        currentProgram_ = 0;
}

// A new name gets the program's next number and a known one its old number: asking one program for
// "a", "b", "a" gives 0, 1, 0. It never answers -1, and a null name is looked up as an empty one.
Int NullApi::getUniformLocation(Uint program, const char* name) {
    auto key = std::make_pair(program, std::string(name ? name : ""));
    auto it = uniforms_.find(key);
    if (it != uniforms_.end())
        return it->second;
    return uniforms_[key] = nextUniform_[program]++;
}

// Numbered like the uniforms but from a separate counter, so an attribute and a uniform of one
// program may both be 0.
Int NullApi::getAttribLocation(Uint program, const char* name) {
    auto key = std::make_pair(program, std::string(name ? name : ""));
    auto it = attribs_.find(key);
    if (it != attribs_.end())
        return it->second;
    return attribs_[key] = nextAttrib_[program]++;
}

void NullApi::drawArrays(Enum mode, Int, Sizei count) {
    ++drawCalls_;
    lastDrawMode_ = mode;
    lastDrawCount_ = count;
}

void NullApi::readPixels(Int, Int, Sizei w, Sizei h, Enum format, Enum type, void* pixels) {
    if (!pixels || w <= 0 || h <= 0 || type != UNSIGNED_BYTE)
        return;
    // Rows are padded to the pack alignment, as GL writes them; the last row is not.
    const size_t row = static_cast<size_t>(w) * (format == RGB ? 3 : 4);
    const size_t align = packAlignment_ > 0 ? static_cast<size_t>(packAlignment_) : 1;
    // Rounds the row up to a multiple of the alignment. For w = 3, RGB and alignment 4, row is 9
    // and stride (9 + 3) / 4 * 4 = 12.
    const size_t stride = (row + align - 1) / align * align;
    // With h = 2 that example clears 12 * 1 + 9 = 21 bytes; clearing two full strides would write
    // 3 bytes past a tightly sized buffer.
    std::memset(pixels, 0, stride * static_cast<size_t>(h - 1) + row);
}

void NullApi::genFramebuffers(Sizei n, Uint* framebuffers) {
    for (Sizei i = 0; i < n; ++i) framebuffers[i] = nextName_++;
}

// The pointer leads into the map, so it stays valid until that name is deleted, and a new upload
// to the name shows through it.
const NullApi::TextureInfo* NullApi::texture(Uint name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : &it->second;
}

}  // namespace gl
