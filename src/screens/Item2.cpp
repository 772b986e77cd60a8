// A pre-stage item slot.
#include "screens/Item2.h"

#include "data/GoldDB.h"
#include "data/ItemDB.h"
#include "data/ItemEXC.h"
#include "frame/Util.h"
#include "graphics/GraphicsGL.h"
#include "screens/PanelDraw.h"
#include "screens/shop/ShopPanel.h"
#include "sprite/BoxCollide.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"

namespace {
std::unique_ptr<FSprite> ownSprite(FSprite* pooled, const char* motion) {
    auto s = std::make_unique<FSprite>(pooled != nullptr ? pooled->getSpriteSoul() : nullptr);
    s->setMotion(motion);
    return s;
}
}  // namespace

Item2::Item2(int itemId) : id(itemId) {
    const itemexc* item = ItemEXC::getData(itemId);
    if (item != nullptr) {
        name = item->name;
        price = item->price1;
    }
    picture = ownSprite(
        item != nullptr ? SpriteList::getItemSprite(Util::parseString(item->sprite)) : nullptr,
        "s1");
    mark = ownSprite(SpriteList::getStageInfoSprite("item_mark"), "buy");
    gold = SpriteList::getStageInfoTexture("gold");
}

Item2::~Item2() = default;

std::string Item2::markMotion() const {
    if (select)
        return "ok";
    const int owned = ItemDB::getRmsData(id)->num;
    if (owned <= 0)
        return "buy";
    if (owned > 8)
        return "9";
    return Util::parseString(owned);
}

void Item2::draw() {
    PanelDraw::sprite(picture.get(), x, y);
    drawMark();
    drawGold();
}

void Item2::drawMark() {
    const std::string motion = markMotion();
    if (mark->getMotion() != motion)
        mark->setMotion(motion);
    PanelDraw::sprite(mark.get(), x + 30, y - 35);
}

void Item2::drawGold() {
    PanelDraw::texture(gold, x - 15, y - 85, GraphicsGL::RIGHT_BOTTOM);
    Util::drawNumber(SpriteList::numList_3, Util::parseString(price), -1, x - 25, y - 85, 0, -8);
}

bool Item2::touchUp(int tx, int ty) {
    BoxCollide box(tx, ty);
    picture->setX(x);
    picture->setY(y);
    if (!picture->isCollision(&box))
        return false;
    if (ItemDB::getRmsData(id)->num > 0) {
        select = !select;
    } else if (ShopPanel::canPay(price)) {
        // None owned: one is bought for gold and taken along.
        GoldDB::saveDecGoldRMS(price);
        ItemDB::saveAddItemNumRMS(id, 1);
        select = true;
    }
    return true;
}
