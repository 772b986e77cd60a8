// Portal doors: an in-door and an out-door with the same door number form a pair. A piece
// that stands at rest on the in-door is moved to the out-door, from which it falls on. The
// move waits while the out-door is blocked by a piece and while the board is being shuffled;
// iced and locked pieces and the fixed obstacles never go through.
#pragma once

#include "board/ObjControl.h"
#include "pieces/emitters/EmitBase.h"
#include "pieces/objects/ObjType.h"

class GameObjBase;
class OutDoor;

// What both doors share: the door number and the sprite that starts at a random frame, so
// that neighbouring doors do not animate in step.
class DoorBase : public EmitBase {
public:
    static constexpr int kDepth = -1000;
    static constexpr int kFrameSpread = 1000;

    void draw() override { drawAndAdvance(); }
    int getDoorID() const { return doorId; }
    void setDoorID(int id) { doorId = id; }

protected:
    void initDoor(const INIT_EMIT_DATA& data, int spriteId);

    int doorId = 0;
};

class InDoor : public DoorBase {
public:
    static constexpr int kSprite = 3006;
    static constexpr int kEnterParticle = 30;
    static constexpr int kLeaveParticle = 31;
    static constexpr int kParticleDepth = 2000;

    void init(INIT_EMIT_DATA data) override;
    void updata(int arg) override;
    int getType() override { return OBJ_IN_DOOR; }

    // The paired out-door once found; null before (or when the stage has none, or it has
    // gone: it is looked up by id every time, never followed as a stale pointer).
    OutDoor* getOutDoor() const;
    // Whether the piece may go through to `exit` now: it, the board and the exit allow it.
    static bool isCanPass(GameObjBase* piece, OutDoor* exit);

private:
    // The first out-door of the registry with this door's number, or null.
    OutDoor* findOutDoor() const;
    void movePiece(GameObjBase* piece, OutDoor* exit);

    ObjControl::ObjRef outDoor;
};

// The exit of a pair; it only marks the place.
class OutDoor : public DoorBase {
public:
    static constexpr int kSprite = 3007;

    void init(INIT_EMIT_DATA data) override;
    int getType() override { return OBJ_OUT_DOOR; }
};
