// An in-game item button.
#include "screens/shop/Item.h"

#include "data/ItemDB.h"
#include "frame/Scene.h"
#include "screens/ItemBadge.h"
#include "screens/shop/BuyItem.h"
#include "screens/shop/ShowItem.h"

// Leaves drawing and hit testing to one ItemBadge made for the same id, passing the current
// position with each call. A touch that hits pushes a new layer chosen by the stored count.
Item::Item(int itemId) : id(itemId), badge(std::make_unique<ItemBadge>(itemId)) {}

Item::~Item() = default;

std::string Item::markMotion() const {
    return ItemBadge::markMotion(id, select);
}

void Item::draw() {
    badge->drawPicture(x, y);
    drawMark();
}

void Item::drawMark() {
    badge->drawMark(x, y, select);
}

bool Item::touchUp(int tx, int ty) {
    if (!badge->isOverPicture(x, y, tx, ty))
        return false;
    // Read afresh at each touch, so using up the last one makes the next touch open the shop.
    if (ItemDB::getRmsData(id)->num > 0) {
        // The game beneath keeps running while the player aims.
        Scene::addLayer(new ShowItem(id), true);
    } else {
        Scene::addLayer(new BuyItem(id));
    }
    return true;
}
