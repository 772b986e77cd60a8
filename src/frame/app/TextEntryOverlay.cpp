// Drawing the typing box.
#include "frame/app/TextEntryOverlay.h"

#include <algorithm>

#include "engine/TextEntry.h"
#include "graphics/FontGL.h"
#include "graphics/GraphicsGL.h"
#include "graphics/WString.h"

namespace {

// Paints the panel, then walks a pen rightwards from its left padding: the typed text and the
// composition each move it by their measured width, and the caret goes where it stops. Without a
// font the panel and caret are still drawn, with the caret at the padding.
int textWidth(FontGL& font, const std::string& text) {
    const WString codes(text);
    int width = 0;
    for (int i = 0; i < codes.size(); ++i) width += font.getCharW(codes.charAt(i));
    return width;
}

}  // namespace

void TextEntryOverlay::draw(const engine::TextEntryBox& box, const std::string& composition) {
    if (!GraphicsGL::isInitialised())
        return;
    const int x = static_cast<int>(box.x());
    const int y = static_cast<int>(box.y());
    // The least width is 2 * 8 + 16 = 32, so the inner border, 2 units smaller, cannot get a
    // negative size.
    const int w = std::max(static_cast<int>(box.width()), 2 * kPadding + 16);
    const int h = std::max(static_cast<int>(box.height()), kMinHeight);
    // Clip and transform are shared renderer state; what the frame left there could cut or shift
    // the box.
    GraphicsGL::clearClip();
    GraphicsGL::IdentityWorld();
    GraphicsGL::setColor(250, 246, 232, 235);
    GraphicsGL::fillRect(x, y, w, h);
    GraphicsGL::setColor(96, 64, 32, 255);
    GraphicsGL::drawRect(x, y, w, h);
    GraphicsGL::drawRect(x + 1, y + 1, w - 2, h - 2);

    int penX = x + kPadding;
    const int midY = y + h / 2;
    if (FontGL* font = GraphicsGL::getFont()) {
        GraphicsGL::setColor(40, 28, 16, 255);
        GraphicsGL::drawString(box.text(), penX, midY, GraphicsGL::LEFT_CENTER);
        penX += textWidth(*font, box.text());
        if (!composition.empty()) {
            GraphicsGL::setColor(140, 130, 120, 255);
            GraphicsGL::drawString(composition, penX, midY, GraphicsGL::LEFT_CENTER);
            penX += textWidth(*font, composition);
        }
    }
    GraphicsGL::setColor(40, 28, 16, 255);
    GraphicsGL::fillRect(penX + 1, midY - 12, 2, 24);
    // Leaves the shared colour white for whatever is drawn next.
    GraphicsGL::setColor(255, 255, 255, 255);
}
