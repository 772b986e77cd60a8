// Portal doors: pairing, the conditions for going through, and the move.
#include "pieces/emitters/PortalDoors.h"

#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "frame/Util.h"
#include "pieces/actions/ActionEffects.h"
#include "pieces/buffs/Buff.h"
#include "pieces/objects/GameObjBase.h"
#include "sprite/FSprite.h"

// Carries a resting piece from an in-door to the out-door with the same number. Only the in-door
// acts each frame: it resolves its remembered reference, searches the object list when that yields
// no exit, and otherwise tests the piece in its own cell and moves it. Pairing uses up a whole
// update, so no piece moves in the frame that finds the exit.
void DoorBase::initDoor(const INIT_EMIT_DATA& data, int spriteId) {
    EmitBase::init(data);
    doorId = data.number;
    z = kDepth;
    setSprite(spriteId);
    sprite->setFrameIndex(Util::getRandom(kFrameSpread));
}

void InDoor::init(INIT_EMIT_DATA data) {
    initDoor(data, kSprite);
}

void OutDoor::init(INIT_EMIT_DATA data) {
    initDoor(data, kSprite);
}

OutDoor* InDoor::getOutDoor() const {
    // The type test guards the cast: a reference that resolves to anything but an out-door counts
    // as no exit, which makes the update search again.
    ObjBase* obj = ObjControl::getObj(outDoor);
    return obj != nullptr && obj->getType() == OBJ_OUT_DOOR ? static_cast<OutDoor*>(obj) : nullptr;
}

OutDoor* InDoor::findOutDoor() const {
    for (ObjBase* obj : ObjControl::getList()) {
        if (obj->getType() == OBJ_OUT_DOOR && static_cast<OutDoor*>(obj)->getDoorID() == doorId) {
            return static_cast<OutDoor*>(obj);
        }
    }
    return nullptr;
}

void InDoor::updata(int) {
    OutDoor* exit = getOutDoor();
    if (exit == nullptr) {
        // Pair up first; the search waits for the next frame when nothing is found.
        exit = findOutDoor();
        outDoor = ObjControl::refOf(exit);
        return;
    }
    GameObjBase* piece = ObjControl::getGameObj(row, col);
    if (isCanPass(piece, exit))
        movePiece(piece, exit);
}

bool InDoor::isCanPass(GameObjBase* piece, OutDoor* exit) {
    if (piece == nullptr || exit == nullptr)
        return false;
    if (!isMovablePieceType(piece->getType()))
        return false;
    if (piece->isHaveBuff(BUFF_ICE) || piece->isHaveBuff(BUFF_LOCK))
        return false;
    // The move starts a fall, so a piece just sent through cannot pass another door until it
    // stands again.
    if (piece->getActionType() != ACTION_STAND)
        return false;
    // The reach is one short of half the width: an exit 62 wide gives (62 - 2) / 2 = 30.
    const int reachExit = (exit->getWidth() - 2) / 2;
    for (GameObjBase* other : ObjControl::getGameList()) {
        // A shuffle in progress holds every portal.
        if (other->getActionType() == ACTION_FLY)
            return false;
        if (Util::isRoundCollide(exit->getX(), exit->getY(), reachExit, other->getX(),
                                 other->getY(), other->getWidth() / 2)) {
            return false;
        }
    }
    return true;
}

void InDoor::movePiece(GameObjBase* piece, OutDoor* exit) {
    piece->setX(exit->getX());
    piece->setY(exit->getY());
    // The piece is in the exit's cell from now on; its fall starts from there.
    piece->setRow(exit->getRow());
    piece->setCol(exit->getCol());
    ACTION_DATA fall;
    fall.dropMode = DROP_STRAIGHT;
    piece->changeAction(&piece->dropMsg, fall);
    // Since y grows upward, this effect sits half a height below the in-door's y, and the next one
    // the same distance above the exit's.
    ActionEffects::particle(kEnterParticle, x, y - height / 2, kParticleDepth, map);
    ActionEffects::particle(kLeaveParticle, exit->getX(), exit->getY() + height / 2, kParticleDepth,
                            map);
}
