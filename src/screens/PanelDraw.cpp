// Shared drawing steps of the screens.
#include "screens/PanelDraw.h"

#include "frame/Util.h"
#include "graphics/GraphicsGL.h"
#include "graphics/TextureGL.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"

// Places shared resources and draws them, keeping no state of its own. Null sprites and textures
// are skipped, so screens can pass on what SpriteList returned without checking it. A sprite keeps
// the position it was last given, so one used in several places must be placed again before each
// draw, as sprite does. stageTitle takes its centre from titleCentre and then draws both halves
// around it.
void PanelDraw::veil(int alpha) {
    GraphicsGL::setColor(0, 0, 0, alpha);
    GraphicsGL::fillRect(0, 0, 1000, 1000);
}

void PanelDraw::sprite(FSprite* s, int x, int y) {
    if (s == nullptr)
        return;
    s->setX(x);
    s->setY(y);
    s->draw();
}

void PanelDraw::spriteAndAdvance(FSprite* s, int x, int y) {
    if (s == nullptr)
        return;
    sprite(s, x, y);
    s->nextFrame();
}

void PanelDraw::texture(TextureGL* t, int x, int y, int anchor) {
    if (t != nullptr)
        GraphicsGL::drawTexture(t, x, y, anchor);
}

// For a title 200 wide, "7" gives 420, "12" gives 370 and "105" gives 320. An empty name also
// gives 320, as does a missing title, whose width counts as 0.
int PanelDraw::titleCentre(TextureGL* title, const std::string& name) {
    const int width = title != nullptr ? title->getWidth() : 0;
    if (name.size() == 1)
        return 320 + width / 2;
    if (name.size() == 2)
        return 320 + width / 4;
    return 320;
}

void PanelDraw::stageTitle(TextureGL* title, const std::string& name, int y) {
    const int b = titleCentre(title, name);
    // The two halves stand 5 to either side of b: for b = 420 the picture is anchored at 415 and
    // the name at 425.
    texture(title, b - 5, y, GraphicsGL::RIGHT_BOTTOM);
    Util::drawNumber(SpriteList::numList_stage, name, -1, b + 5, y + 1, 0, -12);
}

// The caller owns the button; the listener is only registered.
std::unique_ptr<OuiButton> PanelDraw::button(const char* name, int x, int y,
                                             OuiListener* listener) {
    auto b = std::make_unique<OuiButton>(SpriteList::getButtonSprite(name));
    b->setX(x);
    b->setY(y);
    b->addListener(listener);
    return b;
}
