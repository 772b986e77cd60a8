// The title screen.
#include "screens/Cover.h"

#include "frame/Scene.h"
#include "graphics/GraphicsGL.h"
#include "screens/PanelDraw.h"
#include "screens/WorldMap.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"

// Shows the title pictures and a play button, and passes touches and updates on to that button,
// which reports back through callBack. init must run before drawing, updating or touching, since
// those use the button without a null test.
Cover::Cover() = default;
// Defined here, where OuiButton is a complete type, because the unique_ptr must be able to delete
// it.
Cover::~Cover() = default;

void Cover::init() {
    bg = SpriteList::getCoverTexture("bg");
    title = SpriteList::getCoverTexture("title");
    play = std::make_unique<OuiButton>(SpriteList::getButtonSprite("main_play"));
    play->setX(320);
    play->setY(145);
    play->addListener(this);
}

void Cover::draw() {
    PanelDraw::texture(bg, 0, 0, GraphicsGL::LEFT_BOTTOM);
    PanelDraw::texture(title, 320, 595, GraphicsGL::BOTTOM_CENTER);
    play->draw();
}

void Cover::updata(int) {
    play->updata();
}

void Cover::touchDown(int x, int y) {
    play->touchDown(x, y);
}

void Cover::touchUp(int x, int y) {
    play->touchUp(x, y);
}

void Cover::touchMove(int x, int y) {
    play->touchMove(x, y);
}

void Cover::callBack(OuiBase* source) {
    // A second tap before the map replaces this screen opens nothing more.
    if (source != play.get() || opened)
        return;
    opened = true;
    Scene::setLayer(new WorldMap());
}
