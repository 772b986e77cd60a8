// Numbers drawn from digit pictures (scores, prices, counters, timers). Declared with the other
// helpers in frame/Util.h; it lives here because it draws through the graphics context.
#include <cstdint>

#include "frame/Util.h"
#include "graphics/GraphicsGL.h"
#include "graphics/TextureGL.h"

namespace {
// Picture index of a byte in a digit set, -1 for a byte that has none.
int glyphIndex(unsigned char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    switch (c) {
        case '/':
            return 10;
        case ':':
            return 11;
        case '$':
            return 12;
        case 'x':
            return 13;
        case '.':
            return 14;
        default:
            return -1;
    }
}
}  // namespace

void Util::drawNumber(const std::vector<TextureGL*>& digits, const std::string& text, int rgba,
                      int x, int y, int align, int spacing) {
    if (digits.empty() || digits[0] == nullptr)
        return;
    const uint32_t c = static_cast<uint32_t>(rgba);
    gltfcb record;
    record.red = static_cast<float>((c >> 24) & 0xFF) / 255.0f;
    record.green = static_cast<float>((c >> 16) & 0xFF) / 255.0f;
    record.blue = static_cast<float>((c >> 8) & 0xFF) / 255.0f;
    record.alpha = static_cast<float>(c & 0xFF) / 255.0f;
    record.flip = 0;
    record.blend = 0;

    const int advance = digits[0]->getWidth() + spacing;
    const int total = static_cast<int>(text.size()) * advance;
    for (size_t i = 0; i < text.size(); ++i) {
        const int index = glyphIndex(static_cast<unsigned char>(text[i]));
        // Bytes outside the set (a comma, or a sign a 10-picture set lacks) only take space.
        if (index < 0 || static_cast<size_t>(index) >= digits.size() || !digits[index])
            continue;
        int pen = x + static_cast<int>(i) * advance;
        if (align == 1) {
            pen -= total;
        } else if (align == 4) {
            pen -= total / 2;
        }
        GraphicsGL::drawTexture(digits[static_cast<size_t>(index)], pen, y, record, 0);
    }
}
