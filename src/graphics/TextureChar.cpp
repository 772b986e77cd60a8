// Glyph textures: uploaded once per code, deleted with the font.
#include "graphics/TextureChar.h"

#include "graphics/GraphicsGL.h"
#include "graphics/TextureGL.h"
#include "graphics/gl/GLApi.h"

TextureChar::TextureChar(int code, int advanceWidth, int charHeight, int size,
                         std::vector<uint8_t> rgba)
    : charW(advanceWidth), charH(charHeight), width(size), height(size), id(code) {
    if (size > 0 && rgba.size() >= static_cast<size_t>(size) * size * 4) {
        texture = TextureGL::upload(rgba.data(), size, size, true);
    }
    // The pixels are not kept once they are on the GL side.
}

TextureChar::~TextureChar() {
    if (texture != 0) {
        GraphicsGL::releaseTexture(texture);
        gl::api().deleteTextures(1, &texture);
    }
}
