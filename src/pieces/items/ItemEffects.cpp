// The board items.
#include "pieces/items/ItemEffects.h"

#include "board/GameControl.h"
#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "pieces/bullets/Blow.h"
#include "pieces/items/StormControl.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"

namespace {

// The piece under the screen point. The touch target is cleared again, so the finger that
// used the item does not go on to swipe the piece.
GameObjBase* pieceAt(int x, int y) {
    ObjControl::updataTarget(x, y);
    GameObjBase* piece = ObjControl::getTargetObj();
    ObjControl::setTargetID(0);
    return piece;
}

}  // namespace

bool ItemEffects::useHammer(int x, int y) {
    GameObjBase* piece = pieceAt(x, y);
    if (piece == nullptr || piece->getType() == OBJ_STONE)
        return false;
    Blow::fire(kHammerBlast, piece->getX(), piece->getY(), piece->getMap());
    return true;
}

bool ItemEffects::useShovel(int x, int y) {
    GameObjBase* piece = pieceAt(x, y);
    if (piece == nullptr)
        return false;
    Blow::fire(kShovelBlast, kShovelX - piece->getMapX(), piece->getY(), piece->getMap());
    return true;
}

bool ItemEffects::useStorm() {
    MapLayer* map = GameControl::getMap();
    if (map == nullptr)
        return false;
    Blow::fire(kStormBlast, kStormX - map->getMapX(), kStormY - map->getMapY(), map);
    StormControl::stormBegin();
    return true;
}
