// The aiming overlay of an in-game item.
#include "screens/shop/ShowItem.h"

#include "audio/MusicControl.h"
#include "data/ItemDB.h"
#include "frame/Scene.h"
#include "game/Game.h"
#include "graphics/GraphicsGL.h"
#include "pieces/items/ItemEffects.h"
#include "screens/ItemBadge.h"
#include "screens/PanelDraw.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"

// Turns a touch-down into one use of an item. init creates the button and the badge, so it must
// run before drawing, updates or touches. touchDown lets use pick the effect by id, and only a
// reported success lowers the stored count and closes the layer.
ShowItem::ShowItem(int itemId) : id(itemId) {}

ShowItem::~ShowItem() = default;

void ShowItem::init() {
    background = SpriteList::getGameSprite("skill_BG");
    if (background != nullptr) {
        background->setX(0);
        background->setY(0);
        background->setMotion("s1");
    }
    board = SpriteList::getGameTexture("skill_board");
    closeButton = PanelDraw::button("close2", 640, 960, this);
    picture = std::make_unique<ItemBadge>(id);
}

void ShowItem::draw() {
    PanelDraw::sprite(background, 0, 0);
    closeButton->draw();
    PanelDraw::texture(board, kBoardX, kBoardY, GraphicsGL::CENTER);
    picture->drawPicture(kBoardX, kBoardY);
}

void ShowItem::updata(int) {
    if (background != nullptr)
        background->nextFrame();
    closeButton->updata();
}

void ShowItem::touchDown(int x, int y) {
    closeButton->touchDown(x, y);
    // Checked after the button has had the touch, so the overlay can still be closed once the
    // stage is decided.
    if (closed || Game::checkGameOver() || Game::checkGameWin())
        return;
    // A miss returns false, which costs nothing and leaves the overlay open for another try.
    if (use(x, y)) {
        ItemDB::saveDecItemNumRMS(id, 1);
        close();
    }
}

void ShowItem::touchUp(int x, int y) {
    closeButton->touchUp(x, y);
}

void ShowItem::touchMove(int x, int y) {
    closeButton->touchMove(x, y);
}

bool ShowItem::use(int x, int y) {
    switch (id) {
        case kHammer:
            MusicControl::playSound("hammer.mp3");
            return ItemEffects::useHammer(x, y);
        case kShovel:
            MusicControl::playSound("shovel.mp3");
            return ItemEffects::useShovel(x, y);
        case kStorm:
            MusicControl::playSound("storm.mp3");
            // The height test comes first and short-circuits, so a touch at y 220 never starts the
            // storm, while 221 does.
            return y > kStormLow && y < kStormHigh && ItemEffects::useStorm();
        default:
            return false;
    }
}

void ShowItem::callBack(OuiBase* source) {
    if (source == closeButton.get())
        close();
}

void ShowItem::close() {
    // The flag keeps the layer from being removed twice and also stops touchDown from spending
    // another item after closing.
    if (closed)
        return;
    closed = true;
    Scene::removeLayer(this);
}
