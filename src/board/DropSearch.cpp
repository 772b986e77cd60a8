// The straight-fall search.
#include "board/DropSearch.h"

#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "board/PieceIndex.h"
#include "frame/Util.h"
#include "pieces/actions/ActionData.h"
#include "pieces/objects/GameObjBase.h"

Vec2 DropSearch::dropTarget;

namespace {

// Where another piece counts as being: where it is while it falls, else its cell's centre.
void referencePoint(GameObjBase* q, int& x, int& y) {
    MapLayer* map = q->getMap();
    if (q->getActionType() == ACTION_DROP || map == nullptr) {
        x = q->getX() + q->getMapX();
        y = q->getY() + q->getMapY();
        return;
    }
    map->cellCentre(q->getRow(), q->getCol(), x, y);
    x += q->getMapX();
    y += q->getMapY();
}

}  // namespace

bool DropSearch::checkDrop(GameObjBase* p) {
    MapLayer* map = p->getMap();
    return map != nullptr && map->standable(p->getRow() - 1, p->getCol()) && p->isCanDrop();
}

bool DropSearch::checkTentacle(GameObjBase* p) {
    const int probeX = p->getX() + p->getMapX();
    const int probeY = p->getY() + p->getMapY() - p->getHeight() / 2 - kProbeGap;
    // Only pieces filed near the probe can touch it; the index visits those.
    return PieceIndex::anyNear(probeX, probeY, kProbeRadius, [&](GameObjBase* q) {
        if (q == p)
            return false;
        int qx = 0;
        int qy = 0;
        referencePoint(q, qx, qy);
        return Util::isRoundCollide(probeX, probeY, kProbeRadius, qx, qy, q->getWidth() / 2);
    });
}

bool DropSearch::isCanDrop(GameObjBase* p) {
    return checkDrop(p) && !checkTentacle(p);
}

std::vector<Vec2> DropSearch::getDownTargetGrid(GameObjBase* p) {
    std::vector<Vec2> free;
    MapLayer* map = p->getMap();
    if (map == nullptr)
        return free;
    for (const Vec2& cell : map->getDownList(p->getRow(), p->getCol())) {
        if (ObjControl::getGameObj(cell.getRow(), cell.getCol()) != nullptr)
            break;
        free.push_back(cell);
    }
    return free;
}

Vec2* DropSearch::getDropTarget(GameObjBase* p) {
    if (!checkDrop(p) || ObjControl::getGameObj(p->getRow() - 1, p->getCol()) != nullptr) {
        return nullptr;
    }
    const std::vector<Vec2> free = getDownTargetGrid(p);
    if (free.empty())
        return nullptr;
    dropTarget = free.back();
    return &dropTarget;
}
