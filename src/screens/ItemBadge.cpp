// An item's picture and mark.
#include "screens/ItemBadge.h"

#include "data/ItemDB.h"
#include "data/ItemEXC.h"
#include "frame/Util.h"
#include "screens/PanelDraw.h"
#include "sprite/BoxCollide.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"

namespace {

// Makes a new sprite around the pooled one's soul, so the motion set here belongs to the caller's
// sprite. A null pooled sprite still yields an object, only without a soul, because the badge uses
// its sprites without null checks.
std::unique_ptr<FSprite> ownSprite(FSprite* pooled, const char* motion) {
    auto s = std::make_unique<FSprite>(pooled != nullptr ? pooled->getSpriteSoul() : nullptr);
    s->setMotion(motion);
    return s;
}

}  // namespace

ItemBadge::ItemBadge(int itemId) : id(itemId) {
    const itemexc* item = ItemEXC::getData(itemId);
    picture = ownSprite(
        item != nullptr ? SpriteList::getItemSprite(Util::parseString(item->sprite)) : nullptr,
        "s1");
    // "buy" is only the starting motion; drawMark() replaces it as soon as the state asks for
    // another.
    mark = ownSprite(SpriteList::getStageInfoSprite("item_mark"), "buy");
}

ItemBadge::~ItemBadge() = default;

// Selection wins over the count. When not selected, 0 owned gives "buy", 3 gives "3", 8 gives "8",
// and 9 or 12 both give "9".
std::string ItemBadge::markMotion(int itemId, bool selected) {
    if (selected)
        return "ok";
    const int owned = ItemDB::getRmsData(itemId)->num;
    if (owned <= 0)
        return "buy";
    if (owned > 8)
        return "9";
    return Util::parseString(owned);
}

void ItemBadge::drawPicture(int x, int y) {
    PanelDraw::sprite(picture.get(), x, y);
}

void ItemBadge::drawMark(int x, int y, bool selected) {
    const std::string motion = markMotion(id, selected);
    // The motion is set only when it differs, so an unchanged mark is not set again at every draw.
    if (mark->getMotion() != motion)
        mark->setMotion(motion);
    PanelDraw::sprite(mark.get(), x + 30, y - 35);
}

bool ItemBadge::isOverPicture(int x, int y, int tx, int ty) {
    BoxCollide box(tx, ty);
    // The collision test uses the sprite's own position, so it is placed first; the result then
    // does not depend on an earlier drawPicture().
    picture->setX(x);
    picture->setY(y);
    return picture->isCollision(&box);
}
