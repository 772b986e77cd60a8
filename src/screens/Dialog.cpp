// The not-enough-gold dialog.
#include "screens/Dialog.h"

#include "frame/Scene.h"
#include "graphics/GraphicsGL.h"
#include "screens/PanelDraw.h"
#include "screens/ScreenHooks.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"

// Builds a small answer panel from shared sprites and three owned buttons, then passes drawing,
// updates and touches on to those buttons. A button reports back through callBack, which takes the
// layer off the scene and, for ok, also opens the next screen. init must run before the first
// draw, update or touch, because the buttons do not exist until then and are used without a null
// check.
Dialog::Dialog() = default;
Dialog::~Dialog() = default;

void Dialog::init() {
    panel = SpriteList::getDialogSprite("panel");
    if (panel != nullptr)
        panel->setMotion("s1");
    title = SpriteList::getDialogTexture("title");
    text = SpriteList::getDialogTexture("text");
    // A row ties an owning member to its sprite name and position, so one loop can fill them all:
    // the ok row puts a button with the "ok" sprite into ok at x 160, y 340.
    const std::pair<std::unique_ptr<OuiButton>*, std::tuple<const char*, int, int>> buttons[] = {
        {&close, {"close", 560, 635}}, {&ok, {"ok", 160, 340}}, {&no, {"no", 478, 340}}};
    for (const auto& [slot, spec] : buttons) {
        *slot = std::make_unique<OuiButton>(SpriteList::getButtonSprite(std::get<0>(spec)));
        (*slot)->setX(std::get<1>(spec));
        (*slot)->setY(std::get<2>(spec));
        (*slot)->addListener(this);
    }
}

void Dialog::draw() {
    PanelDraw::veil(128);
    PanelDraw::sprite(panel, 320, 480);
    PanelDraw::texture(title, 320, 605, GraphicsGL::BOTTOM_CENTER);
    PanelDraw::texture(text, 80, 555, GraphicsGL::LEFT_TOP);
    close->draw();
    ok->draw();
    no->draw();
}

void Dialog::updata(int) {
    if (panel != nullptr)
        panel->nextFrame();
    close->updata();
    ok->updata();
    no->updata();
}

void Dialog::touchDown(int x, int y) {
    close->touchDown(x, y);
    ok->touchDown(x, y);
    no->touchDown(x, y);
}

void Dialog::touchMove(int x, int y) {
    close->touchMove(x, y);
    ok->touchMove(x, y);
    no->touchMove(x, y);
}

void Dialog::touchUp(int x, int y) {
    close->touchUp(x, y);
    ok->touchUp(x, y);
    no->touchUp(x, y);
}

void Dialog::callBack(OuiBase* source) {
    // After the first accepted answer later reports are dropped, so the layer is removed once and
    // the shop opens at most once.
    if (answered)
        return;
    if (source == close.get() || source == no.get()) {
        answered = true;
        Scene::removeLayer(this);
    } else if (source == ok.get()) {
        answered = true;
        Scene::removeLayer(this);
        pushFromHook(screenHooks().createBuyGold);
    }
}
