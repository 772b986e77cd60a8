// The straight-fall search.
#include "board/DropSearch.h"

#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "board/PieceIndex.h"
#include "engine/Contract.h"
#include "frame/Util.h"
#include "pieces/actions/ActionData.h"
#include "pieces/objects/GameObjBase.h"

Vec2 DropSearch::dropTarget;

namespace {

// Whether the probe touches q where q counts as being: where it is while it falls, else its
// cell's centre (its position when it is on no board). Both points are tested first: when
// both or neither touch, the answer is known without asking q for its action, which on a full
// board was most of a probe's cost.
bool touchesProbe(GameObjBase* q, int probeX, int probeY) {
    const int r = q->getWidth() / 2;
    const int px = q->getX() + q->getMapX();
    const int py = q->getY() + q->getMapY();
    const bool atPlace = Util::isRoundCollide(probeX, probeY, DropSearch::kProbeRadius, px, py, r);
    MapLayer* map = q->getMap();
    if (map == nullptr)
        return atPlace;
    int cx = 0;
    int cy = 0;
    map->cellCentre(q->getRow(), q->getCol(), cx, cy);
    cx += q->getMapX();
    cy += q->getMapY();
    const bool atCell = Util::isRoundCollide(probeX, probeY, DropSearch::kProbeRadius, cx, cy, r);
    if (atPlace == atCell)
        return atPlace;
    return q->getActionType() == ACTION_DROP ? atPlace : atCell;
}

}  // namespace

bool DropSearch::checkDrop(GameObjBase* p) {
    MapLayer* map = p->getMap();
    return map != nullptr && map->standable(p->getRow() - 1, p->getCol()) && p->isCanDrop();
}

bool DropSearch::checkTentacle(GameObjBase* p) {
    const int probeX = p->getX() + p->getMapX();
    const int probeY = p->getY() + p->getMapY() - p->getHeight() / 2 - kProbeGap;
    // The question is whether any piece touches the probe, so one piece that does answers it.
    // Under a piece at rest that is nearly always the piece the grid holds in the cell below
    // (every piece of the grid is in the piece list), tested by the same exact rule.
    GameObjBase* below = ObjControl::getGameObj(p->getRow() - 1, p->getCol());
    if (below != nullptr && below != p && touchesProbe(below, probeX, probeY)) {
        ORCHARD_ASSERT(below->getIndexSlot() >= 0, "a piece of the grid is in the piece list");
        return true;
    }
    // Only pieces filed near the probe can touch it; the index visits those.
    return PieceIndex::anyNear(probeX, probeY, kProbeRadius, [&](GameObjBase* q) {
        if (q == p)
            return false;
        return touchesProbe(q, probeX, probeY);
    });
}

bool DropSearch::checkTentacleWalk(GameObjBase* p, const std::vector<GameObjBase*>& pieces) {
    const int probeX = p->getX() + p->getMapX();
    const int probeY = p->getY() + p->getMapY() - p->getHeight() / 2 - kProbeGap;
    for (GameObjBase* q : pieces) {
        if (q != p && touchesProbe(q, probeX, probeY))
            return true;
    }
    return false;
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
