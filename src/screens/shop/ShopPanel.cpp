// The shop panels' common frame.
#include "screens/shop/ShopPanel.h"

#include "data/GoldDB.h"
#include "frame/Scene.h"
#include "screens/Dialog.h"
#include "screens/PanelDraw.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"

// Keeps the frame that concrete panels fill in: they register a sprite and buttons, and drawing,
// updates and touches then reach these from here. Presses come back to the panel as listener, and
// close takes it off the layer stack.
ShopPanel::ShopPanel() = default;
ShopPanel::~ShopPanel() = default;

void ShopPanel::setPanel(FSprite* sprite) {
    panel = sprite;
    if (panel != nullptr)
        panel->setMotion("s1");
}

OuiButton* ShopPanel::addButton(const char* name, int x, int y) {
    buttons.push_back(std::make_unique<OuiButton>(SpriteList::getButtonSprite(name)));
    // The vector holds pointers, so adding more buttons moves those and this address stays valid.
    OuiButton* b = buttons.back().get();
    b->setX(x);
    b->setY(y);
    b->addListener(this);
    return b;
}

void ShopPanel::draw() {
    PanelDraw::veil(128);
    PanelDraw::sprite(panel, 320, 480);
    drawContents();
    for (auto& b : buttons) b->draw();
}

void ShopPanel::updata(int) {
    if (panel != nullptr)
        panel->nextFrame();
    for (auto& b : buttons) b->updata();
}

void ShopPanel::touchDown(int x, int y) {
    for (auto& b : buttons) b->touchDown(x, y);
}

void ShopPanel::touchMove(int x, int y) {
    for (auto& b : buttons) b->touchMove(x, y);
}

void ShopPanel::touchUp(int x, int y) {
    for (auto& b : buttons) b->touchUp(x, y);
}

void ShopPanel::close() {
    if (closed)
        return;
    closed = true;
    Scene::removeLayer(this);
}

bool ShopPanel::canPay(int price) {
    // Gold equal to the price is enough: 100 pays for 100, while 99 brings up the dialog.
    if (GoldDB::getGold() >= price)
        return true;
    Scene::addLayer(new Dialog());
    return false;
}
