// A piece carried to another cell by the shuffle.
#include "pieces/actions/FlyAction.h"

#include "board/MapLayer.h"
#include "pieces/objects/GameObjBase.h"

// Carries a piece to the cell named in the request. The new row and column are set at the start,
// while the position follows frame by frame until it is close enough to snap to the centre and
// stand. Without a map the target is the piece's own position, so it lands on the first update.
void FlyAction::starting(const std::string& motion, const ACTION_DATA& data) {
    targetRow = data.targetRow;
    targetCol = data.targetCol;
    targetX = owner->getX();
    targetY = owner->getY();
    if (MapLayer* map = owner->getMap()) {
        const NPOINT* centre = map->gridToView(targetRow, targetCol);
        targetX = centre->x;
        targetY = centre->y;
    }
    owner->setTargetX(targetX);
    owner->setTargetY(targetY);
    owner->setRow(targetRow);
    owner->setCol(targetCol);
    setSpriteMotion(motion);
}

void FlyAction::updata() {
    const int dx = owner->getX() - targetX;
    const int dy = owner->getY() - targetY;
    owner->isCanMove(targetX, targetY);
    // Squared distances avoid a root: offsets 6 and 9 give 117, below 121, and land; 8 and 8 give
    // 128 and fly on.
    if (dx * dx + dy * dy < kLandingDistance * kLandingDistance) {
        over();
        return;
    }
    updataSprite();
}

void FlyAction::overing() {
    owner->setX(targetX);
    owner->setY(targetY);
    owner->changeAction(&owner->standMsg);
}
