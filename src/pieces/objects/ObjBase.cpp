// Position, sprite and movement helpers shared by every board object.
#include "pieces/objects/ObjBase.h"

#include <cmath>
#include <cstdlib>

#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "pieces/bullets/BlastReach.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"

// Moves board objects, swaps their sprites and keeps the registry and the spatial index informed
// of both. Steps with a target go through stepTowards, and the others through move; either way
// placeChanged refiles an indexed object after its coordinates are written.
ObjBase::ObjBase() = default;

ObjBase::~ObjBase() = default;

// The registry is told only when hearing starts or stops altogether: going from one non-zero mask
// to another just stores it. The new mask is stored first, so the registry already sees it during
// the call.
void ObjBase::setHearing(uint32_t mask) {
    if (hearing == mask)
        return;
    const bool heardBefore = hearing != 0;
    hearing = mask;
    // Only a registered object is a listener; the registry files one at registration.
    if (heardBefore != (mask != 0) && serial != 0 && !removed)
        ObjControl::hearingChanged(this);
}

void ObjBase::resetSprite(FSprite* s) {
    sprite.reset(s);
    // A blast asks only the pieces its shapes can reach, which needs to know every sprite a
    // piece can hold.
    if (indexSlot >= 0)
        BlastReach::notePieceSprite(s);
}

void ObjBase::setSprite(int spriteId) {
    FSpriteSoul* soul = SpriteList::checkObjSprite(spriteId);
    resetSprite(new FSprite(soul));
    sprite->setMotion("stand");
}

void ObjBase::isCanMove(int dir) {
    switch (dir) {
        case 0:
            move(0, kSwapStep);
            break;
        case 1:
            move(0, -kSwapStep);
            break;
        case 2:
            move(-kSwapStep, 0);
            break;
        case 3:
            move(kSwapStep, 0);
            break;
        default:
            break;
    }
}

bool ObjBase::isCanMove(int tx, int ty) {
    return stepTowards(tx, ty, speed);
}

bool ObjBase::isCanMove(int tx, int ty, int step) {
    return stepTowards(tx, ty, static_cast<float>(step));
}

// Landing is judged per axis, which also keeps a zero length out of the division. With a step of
// 40, an offset of (60, 80) has length 100 and moves the object by (24, 32); fractions are cut
// towards zero.
bool ObjBase::stepTowards(int tx, int ty, float step) {
    const int dx = tx - x;
    const int dy = ty - y;
    if (static_cast<float>(std::abs(dx)) <= step && static_cast<float>(std::abs(dy)) <= step) {
        x = tx;
        y = ty;
    } else {
        const float fx = static_cast<float>(dx);
        const float fy = static_cast<float>(dy);
        const float length = std::sqrt(fx * fx + fy * fy);
        x += static_cast<int>(fx / length * step);
        y += static_cast<int>(fy / length * step);
    }
    placeChanged();
    // The move has already happened here, so false does not mean that the object stayed put.
    if (map == nullptr)
        return false;
    const NPOINT* cell = map->viewToGrid(x, y);
    return map->standable(cell->row, cell->col);
}

// At 45 degrees each component is about 15.56 and becomes 15.
void ObjBase::isCanMoveAngle(int degrees) {
    const float radians = static_cast<float>(degrees) * 3.14159265f / 180.0f;
    move(static_cast<int>(std::cos(radians) * kAngleStep),
         static_cast<int>(std::sin(radians) * kAngleStep));
}
