// The swap shop.
#include "screens/shop/BuySwap.h"

#include <string>

#include "data/GoldDB.h"
#include "data/ItemEXC.h"
#include "frame/Scene.h"
#include "frame/Util.h"
#include "game/Game.h"
#include "graphics/GraphicsGL.h"
#include "rules/EventControl.h"
#include "rules/MoveEvents.h"
#include "screens/PanelDraw.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"

namespace {

// Runs a panel that sells a second chance at a stage. init picks the pictures by whether a timer
// event exists and reads the price from the item record; drawContents and callBack then work from
// those fields, so init has to come first. A press on the buy button pays, raises the counters and
// hands the decision back to the game, while the close button reports the loss; both then close
// the panel.
SwapEvent* swapEvent() { return static_cast<SwapEvent*>(EventControl::getEvent(EVENT_SWAP)); }
TimerEvent* timerEvent() { return static_cast<TimerEvent*>(EventControl::getEvent(EVENT_TIMER)); }

// The running game screen, or null.
Game* runningGame() {
    LayerBase* layer = Scene::getLayer(LAYER_TYPE_GAME);
    // The cast is unchecked: it relies on the layer of this type being a Game.
    return layer != nullptr ? static_cast<Game*>(layer) : nullptr;
}

}  // namespace

BuySwap::BuySwap() = default;
BuySwap::~BuySwap() = default;

void BuySwap::init() {
    setPanel(SpriteList::getBuySwapSprite("panel"));
    closeButton = addButton("close", 530, 632);
    buyButton = addButton("buy", 470, 347);
    goldIcon = SpriteList::getBuyItemTexture("gold_icon");
    // A timed stage shows the time pictures, also when it limits swaps too.
    const char* kind = timerEvent() != nullptr ? "time" : "swap";
    title = SpriteList::getBuySwapTexture(std::string(kind) + "_title");
    text = SpriteList::getBuySwapTexture(std::string(kind) + "_text");
    icon = SpriteList::getBuySwapTexture(std::string(kind) + "_icon");
    const itemexc* item = ItemEXC::getData(kItemId);
    price = item != nullptr ? item->price1 : 0;
}

void BuySwap::drawContents() {
    PanelDraw::texture(title, 320, 625, GraphicsGL::CENTER);
    PanelDraw::texture(text, 320, 555, GraphicsGL::TOP_CENTER);
    PanelDraw::texture(icon, 130, 345, GraphicsGL::CENTER);
    PanelDraw::texture(goldIcon, 250, 315, GraphicsGL::RIGHT_BOTTOM);
    Util::drawNumber(SpriteList::numList_shop, std::to_string(price), -1, 250, 320, 0, -4);
}

void BuySwap::callBack(OuiBase* source) {
    // A closed panel can still get a press until the stack deletes it; without this check a second
    // one would charge again.
    if (isClosed())
        return;
    Game* game = runningGame();
    if (source == buyButton) {
        if (!canPay(price))
            return;
        GoldDB::saveDecGoldRMS(price);
        // Each event is tested on its own, so a stage counting both gets both grants. They come
        // before the state change below, because the game must decide on the raised counts.
        if (SwapEvent* swaps = swapEvent())
            swaps->addSwap(kSwaps);
        if (TimerEvent* timer = timerEvent())
            timer->addTime(kMillis);
        // The game decides again: back to play, or lost if the purchase did not save the stage.
        if (game != nullptr)
            game->setState(Game::STATE_AFTER_BUYING);
        close();
    } else if (source == closeButton) {
        if (game != nullptr)
            game->setState(Game::STATE_LOST);
        close();
    }
}
