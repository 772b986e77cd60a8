// The item shop.
#include "screens/shop/BuyItem.h"

#include <string>

#include "data/GoldDB.h"
#include "data/ItemDB.h"
#include "data/ItemEXC.h"
#include "frame/Util.h"
#include "graphics/GraphicsGL.h"
#include "screens/PanelDraw.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"

namespace {
// Sells one kind of item in three fixed quantities. init looks the item up and fills the prices,
// drawContents shows them beside the current gold, and callBack charges and delivers the chosen
// row. The row number ties kRowY, kQuantities, prices and buy together, so their order must agree.
constexpr int kRowY[3] = {435, 325, 215};
}

BuyItem::BuyItem(int itemId) : id(itemId) {}
BuyItem::~BuyItem() = default;

void BuyItem::init() {
    setPanel(SpriteList::getBuyItemSprite("panel"));
    title = SpriteList::getBuyItemTexture("title");
    goldText = SpriteList::getBuyItemTexture("gold_text");
    goldIcon = SpriteList::getBuyItemTexture("gold_icon");
    const itemexc* item = ItemEXC::getData(id);
    FSprite* pooled = nullptr;
    itemInfo = SpriteList::getBuyItemSprite("item_info");
    if (item != nullptr) {
        // The columns follow kQuantities: each is the price of the whole row, so the third row
        // charges price5 once for five items.
        prices[0] = item->price1;
        prices[1] = item->price2;
        prices[2] = item->price5;
        pooled = SpriteList::getItemSprite(Util::parseString(item->sprite));
        if (itemInfo != nullptr)
            itemInfo->setMotion(item->name);
    }
    // A separate sprite over the pooled one's soul, so setting \"s1\" does not change the pooled
    // sprite's motion. It exists even when the item or its sprite is not found.
    picture = std::make_unique<FSprite>(pooled != nullptr ? pooled->getSpriteSoul() : nullptr);
    picture->setMotion("s1");
    closeButton = addButton("close", 559, 660);
    for (int row = 0; row < 3; ++row) buy[row] = addButton("buy", 500, kRowY[row]);
}

void BuyItem::drawContents() {
    PanelDraw::texture(title, 320, 630, GraphicsGL::BOTTOM_CENTER);
    PanelDraw::sprite(itemInfo, 80, 590);
    PanelDraw::texture(goldText, 50, 755, GraphicsGL::LEFT_BOTTOM);
    PanelDraw::texture(goldIcon, 450, 750, GraphicsGL::BOTTOM_CENTER);
    Util::drawNumber(SpriteList::numList_shop, std::to_string(GoldDB::getGold()), -1, 580, 755, 1,
                     -4);
    for (int row = 0; row < 3; ++row) {
        // The row's parts hang on this one value: 435 puts the numbers at 410 and the coin at 405.
        const int y = kRowY[row];
        PanelDraw::sprite(picture.get(), 105, y);
        Util::drawNumber(SpriteList::numList_shop, "x" + std::to_string(kQuantities[row]), -1, 155,
                         y - 25, 0, -4);
        PanelDraw::texture(goldIcon, 275, y - 30, GraphicsGL::RIGHT_BOTTOM);
        Util::drawNumber(SpriteList::numList_shop, std::to_string(prices[row]), -1, 275, y - 25, 0,
                         -4);
    }
}

void BuyItem::callBack(OuiBase* source) {
    if (isClosed())
        return;
    for (int row = 0; row < 3; ++row) {
        if (source != buy[row])
            continue;
        // Checked before anything is saved; on a refusal neither gold nor items change.
        if (!canPay(prices[row]))
            return;
        GoldDB::saveDecGoldRMS(prices[row]);
        ItemDB::saveAddItemNumRMS(id, kQuantities[row]);
        close();
        return;
    }
    if (source == closeButton)
        close();
}
