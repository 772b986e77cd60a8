// The life shop.
#include "screens/shop/BuyLife.h"

#include <string>

#include "data/GoldDB.h"
#include "data/LifeDB.h"
#include "data/LifeEXC.h"
#include "frame/Util.h"
#include "graphics/GraphicsGL.h"
#include "screens/PanelDraw.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"

// Sells either one life or a full set for gold. init creates the two buy buttons, callBack turns
// the one pressed into a price and a number of lives, and buy does the payment for both. Prices
// come from LifeEXC both when drawn and when charged, so no copy is kept here.
BuyLife::BuyLife() = default;
BuyLife::~BuyLife() = default;

void BuyLife::init() {
    setPanel(SpriteList::getBuyLifeSprite("panel"));
    title = SpriteList::getBuyLifeTexture("title");
    lifeOne = SpriteList::getBuyLifeTexture("life_1");
    lifeFull = SpriteList::getBuyLifeTexture("life_full");
    info = SpriteList::getBuyLifeTexture("info");
    // Borrowed from the item shop's pictures, so it depends on that set as well as on the life
    // shop's own.
    goldIcon = SpriteList::getBuyItemTexture("gold_icon");
    closeButton = addButton("close", 559, 658);
    buyOne = addButton("buy", 500, 431);
    buyFull = addButton("buy", 500, 320);
}

void BuyLife::drawContents() {
    PanelDraw::texture(title, 320, 630, GraphicsGL::BOTTOM_CENTER);
    PanelDraw::texture(info, 80, 580, GraphicsGL::LEFT_TOP);
    PanelDraw::texture(lifeOne, 110, 430, GraphicsGL::CENTER);
    PanelDraw::texture(goldIcon, 280, 400, GraphicsGL::RIGHT_BOTTOM);
    Util::drawNumber(SpriteList::numList_shop, std::to_string(LifeEXC::getGoldX1()), -1, 280, 405,
                     0, -4);
    PanelDraw::texture(lifeFull, 110, 320, GraphicsGL::CENTER);
    PanelDraw::texture(goldIcon, 280, 290, GraphicsGL::RIGHT_BOTTOM);
    Util::drawNumber(SpriteList::numList_shop, std::to_string(LifeEXC::getGoldFull()), -1, 280,
                     295, 0, -4);
}

void BuyLife::buy(int price, int lives) {
    // A refusal leaves gold and lives as they were and the panel open; otherwise the price is
    // taken, the lives are added and the panel closes.
    if (!canPay(price))
        return;
    GoldDB::saveDecGoldRMS(price);
    LifeDB::saveAddLifeRMS(lives);
    close();
}

void BuyLife::callBack(OuiBase* source) {
    // Stops a late callback from charging a second time.
    if (isClosed())
        return;
    if (source == buyOne)
        buy(LifeEXC::getGoldX1(), 1);
    else if (source == buyFull)
        buy(LifeEXC::getGoldFull(), LifeDB::kMaxLife);
    else if (source == closeButton)
        close();
}
