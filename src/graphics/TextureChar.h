// One glyph uploaded as a texture: the GL name, its advance width and character height in
// logical units, its texture size (the glyph's matrix size) and the character code it was
// made for. Created by FontGL on the first use of a code; the font owns it.
#pragma once

#include <cstdint>
#include <vector>

class TextureChar {
public:
    // Uploads the size x size RGBA array (as pictures are: unpack alignment 1, linear filters,
    // clamped edges) and frees it.
    TextureChar(int code, int advanceWidth, int charHeight, int size, std::vector<uint8_t> rgba);
    ~TextureChar();  // deletes the GL texture

    TextureChar(const TextureChar&) = delete;
    TextureChar& operator=(const TextureChar&) = delete;

    unsigned int getTexture() const { return texture; }
    int getCharW() const { return charW; }
    int getCharH() const { return charH; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    int getID() const { return id; }

private:
    unsigned int texture = 0;
    int charW = 0;
    int charH = 0;
    int width = 0;
    int height = 0;
    int id = 0;
};
