// A pre-stage item slot.
#include "screens/Item2.h"

#include "data/GoldDB.h"
#include "data/ItemDB.h"
#include "data/ItemEXC.h"
#include "frame/Util.h"
#include "graphics/GraphicsGL.h"
#include "screens/ItemBadge.h"
#include "screens/PanelDraw.h"
#include "screens/shop/ShopPanel.h"
#include "sprite/SpriteList.h"

// Draws one item slot and handles a touch on it. The position, price and selection live here,
// while the picture, the mark and the hit test are left to an ItemBadge. The owned count is not
// kept in the slot but read from ItemDB when needed, so the next mark drawn shows a count changed
// elsewhere.
Item2::Item2(int itemId) : id(itemId), badge(std::make_unique<ItemBadge>(itemId)) {
    if (const itemexc* item = ItemEXC::getData(itemId)) {
        name = item->name;
        price = item->price1;
    }
    gold = SpriteList::getStageInfoTexture("gold");
}

Item2::~Item2() = default;

std::string Item2::markMotion() const {
    return ItemBadge::markMotion(id, select);
}

void Item2::draw() {
    badge->drawPicture(x, y);
    drawMark();
    drawGold();
}

void Item2::drawMark() {
    badge->drawMark(x, y, select);
}

void Item2::drawGold() {
    PanelDraw::texture(gold, x - 15, y - 85, GraphicsGL::RIGHT_BOTTOM);
    Util::drawNumber(SpriteList::numList_3, Util::parseString(price), -1, x - 25, y - 85, 0, -8);
}

bool Item2::touchUp(int tx, int ty) {
    if (!badge->isOverPicture(x, y, tx, ty))
        return false;
    // Toggling leaves the owned count as it is; nothing is used up here.
    if (ItemDB::getRmsData(id)->num > 0) {
        select = !select;
    } else if (ShopPanel::canPay(price)) {
        // None owned: one is bought for gold and taken along.
        GoldDB::saveDecGoldRMS(price);
        ItemDB::saveAddItemNumRMS(id, 1);
        select = true;
    }
    // Also true when the item could not be paid for: the touch landed on this slot, so it counts
    // as handled.
    return true;
}
