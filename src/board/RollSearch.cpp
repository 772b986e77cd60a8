// The diagonal-roll searches (left and right share every rule, mirrored by `side`).
#include "board/RollSearch.h"

#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "board/PieceIndex.h"
#include "engine/Contract.h"
#include "frame/Util.h"
#include "pieces/actions/ActionData.h"
#include "pieces/objects/GameObjBase.h"

// Decides whether a piece may roll into the cell diagonally below it, using two views of the
// board: the grid for cells and columns, and round screen-space probes for pieces between cells.
// isCanDrop joins both, while getRollTarget asks the grid checks only and hands back the cell to
// roll to. The Walk versions share the hit tests of the indexed probes and differ in how they
// gather candidates. The one state written here is rollTarget, a slot per side.
Vec2 RollSearch::rollTarget[2];

namespace {

// Gives the screen point where q counts as being for the side probe: its live position while it
// drops or has no map, otherwise the centre of its grid cell, even when q is away from that
// centre.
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

bool standable(GameObjBase* p, int row, int col) {
    MapLayer* map = p->getMap();
    return map != nullptr && map->standable(row, col);
}

}  // namespace

bool RollSearch::checkHaveBase(GameObjBase* p) {
    const int row = p->getRow() - 1;
    const int col = p->getCol();
    // A cell that is not standable counts as support, so a piece with the board's edge under it
    // has a base. With no map this also answers true, but checkDownAbleMove then refuses the roll.
    if (!standable(p, row, col))
        return true;
    GameObjBase* q = ObjControl::getGameObj(row, col);
    if (q == nullptr)
        return false;
    // A piece that cannot drop is firm support by itself; one that can must be resting too, which
    // checkTBase finds out from the cells under it.
    if (!q->isCanDrop())
        return true;
    return checkTBase(q);
}

bool RollSearch::checkTBase(GameObjBase* q) {
    const int row = q->getRow() - 1;
    for (int dc : {0, -1, 1}) {
        const int col = q->getCol() + dc;
        if (!standable(q, row, col))
            continue;
        GameObjBase* under = ObjControl::getGameObj(row, col);
        // An empty cell fails just as a moving piece does, so one gap under q is enough to deny
        // the base.
        if (under == nullptr || !under->isStop())
            return false;
    }
    return true;
}

bool RollSearch::checkRoll(GameObjBase* p, int side) {
    return p->isCanDrop() && checkUpNotMove(p, side) && checkDownAbleMove(p, side);
}

GameObjBase* RollSearch::getUpObj(GameObjBase* p, int side) {
    const int row = p->getRow();
    const int col = p->getCol() + side;
    if (GameObjBase* q = ObjControl::getGameObj(row, col))
        return q;
    MapLayer* map = p->getMap();
    if (map == nullptr)
        return nullptr;
    for (const Vec2& cell : map->getUpList(row, col)) {
        if (GameObjBase* q = ObjControl::getGameObj(cell.getRow(), cell.getCol()))
            return q;
    }
    return nullptr;
}

bool RollSearch::checkUpNotMove(GameObjBase* p, int side) {
    if (!standable(p, p->getRow(), p->getCol() + side))
        return true;
    GameObjBase* u = getUpObj(p, side);
    return u == nullptr || !u->isCanDrop();
}

bool RollSearch::checkDownAbleMove(GameObjBase* p, int side) {
    return standable(p, p->getRow() - 1, p->getCol() + side);
}

namespace {

// Whether q's position or target, on screen, is within reach of the probe of radius `radius`
// at (probeX, probeY).
bool blocksProbe(GameObjBase* q, int probeX, int probeY, int radius) {
    const int qx = q->getX() + q->getMapX();
    const int qy = q->getY() + q->getMapY();
    if (Util::isRoundCollide(probeX, probeY, radius, qx, qy, q->getWidth() / 2))
        return true;
    const int tx = q->getTargetX() + q->getMapX();
    const int ty = q->getTargetY() + q->getMapY();
    // Testing the target lets a moving piece claim its destination before it arrives; when it
    // equals the position, a second test would only repeat the first.
    return (tx != qx || ty != qy) &&
           Util::isRoundCollide(probeX, probeY, radius, tx, ty, q->getWidth() / 2);
}

}  // namespace

bool RollSearch::checkBlock(int x, int y, GameObjBase* p) {
    const int probeX = x + p->getMapX();
    const int probeY = y + p->getMapY();
    // For a piece 70 wide the radius is 34; a neighbour of equal width adds 35, and the sum of 69
    // stays one below a full width.
    const int radius = (p->getWidth() - 1) / 2;
    return PieceIndex::anyNear(probeX, probeY, radius, [&](GameObjBase* q) {
        return q != p && blocksProbe(q, probeX, probeY, radius);
    });
}

// False does not mean the cell is free: a piece the grid holds elsewhere may still reach the
// probe, so isCanDrop goes on to checkBlock.
bool RollSearch::isDiagonalTaken(int x, int y, GameObjBase* p, int side) {
    GameObjBase* q = ObjControl::getGameObj(p->getRow() - 1, p->getCol() + side);
    if (q == nullptr || q == p)
        return false;
    // The shortcut can only match checkBlock if the index knows q as well.
    ORCHARD_ASSERT(q->getIndexSlot() >= 0, "a piece of the grid is in the piece list");
    return blocksProbe(q, x + p->getMapX(), y + p->getMapY(), (p->getWidth() - 1) / 2);
}

namespace {

// Whether q, where it counts as being, is within reach of the side probe at (probeX, probeY).
bool touchesSideProbe(GameObjBase* q, int probeX, int probeY) {
    int qx = 0;
    int qy = 0;
    referencePoint(q, qx, qy);
    return Util::isRoundCollide(probeX, probeY, 1, qx, qy, q->getWidth() / 2);
}

// The side probe sits one unit outside p's low-y corner: a 70 by 70 piece at screen (100, 100)
// with side 1 gives x 100 + 35 + 1 = 136 and y 100 - 35 - 1 = 64.
int sideProbeX(GameObjBase* p, int side) {
    return p->getX() + p->getMapX() + side * (p->getWidth() / 2 + 1);
}

int sideProbeY(GameObjBase* p) {
    return p->getY() + p->getMapY() - p->getHeight() / 2 - 1;
}

}  // namespace

bool RollSearch::checkTentacle(GameObjBase* p, int side) {
    const int probeX = sideProbeX(p, side);
    const int probeY = sideProbeY(p);
    return PieceIndex::anyNear(probeX, probeY, 1, [&](GameObjBase* q) {
        return q != p && touchesSideProbe(q, probeX, probeY);
    });
}

bool RollSearch::checkBlockWalk(int x, int y, GameObjBase* p,
                                const std::vector<GameObjBase*>& pieces) {
    const int probeX = x + p->getMapX();
    const int probeY = y + p->getMapY();
    const int radius = (p->getWidth() - 1) / 2;
    for (GameObjBase* q : pieces) {
        if (q != p && blocksProbe(q, probeX, probeY, radius))
            return true;
    }
    return false;
}

bool RollSearch::checkTentacleWalk(GameObjBase* p, int side,
                                   const std::vector<GameObjBase*>& pieces) {
    const int probeX = sideProbeX(p, side);
    const int probeY = sideProbeY(p);
    for (GameObjBase* q : pieces) {
        if (q != p && touchesSideProbe(q, probeX, probeY))
            return true;
    }
    return false;
}

bool RollSearch::isCanDropWalk(int x, int y, GameObjBase* p, int side,
                               const std::vector<GameObjBase*>& pieces) {
    return checkRoll(p, side) && checkHaveBase(p) && !checkBlockWalk(x, y, p, pieces) &&
           !checkTentacleWalk(p, side, pieces);
}

bool RollSearch::isCanDrop(int x, int y, GameObjBase* p, int side) {
    // Every check only reads the board, so their order changes no answer: the cheap column
    // checks go first, because the base check walks down whole columns of pieces (isStop) and
    // on a settled board the column checks already refuse almost every roll; then the piece
    // the grid holds in the diagonal cell, which when it blocks the probe answers the block
    // check without asking the index.
    return checkRoll(p, side) && !isDiagonalTaken(x, y, p, side) && checkHaveBase(p) &&
           !checkBlock(x, y, p) && !checkTentacle(p, side);
}

Vec2* RollSearch::getRollTarget(GameObjBase* p, int side) {
    if (!checkHaveBase(p) || !checkRoll(p, side))
        return nullptr;
    // The returned pointer leads to this shared slot, which the next successful call for the same
    // side overwrites, so copy the value to keep it. Left and right do not disturb each other.
    Vec2& target = rollTarget[side < 0 ? 0 : 1];
    target = Vec2::cell(p->getRow() - 1, p->getCol() + side);
    return &target;
}
