// The registry's builders of the entrances and doors (board objects, not pieces).
#include "board/ObjControl.h"
#include "pieces/emitters/CherryDoor.h"
#include "pieces/emitters/Entrances.h"
#include "pieces/emitters/PortalDoors.h"

namespace {

// Makes the entrances and doors of the board. Each builder names its type to one shared template,
// which allocates the object, adds it to the registry and returns it under its own type. Position,
// cell and map are not set here, so the caller must still run init with an emitter record.
template <typename E>
E* buildEmitter() {
    auto* emitter = new E();
    ObjControl::addObj(emitter);
    return emitter;
}

}  // namespace

GameObjEmitter* ObjControl::buildGameObjEmitter() {
    return buildEmitter<GameObjEmitter>();
}

CherryEmitter* ObjControl::buildCherryEmitter() {
    return buildEmitter<CherryEmitter>();
}

TimeBombEmitter* ObjControl::buildTimeBombEmitter() {
    return buildEmitter<TimeBombEmitter>();
}

BlackSpriteEmitter* ObjControl::buildBlackSpriteEmitter() {
    return buildEmitter<BlackSpriteEmitter>();
}

InDoor* ObjControl::buildInDoor() {
    return buildEmitter<InDoor>();
}

OutDoor* ObjControl::buildOutDoor() {
    return buildEmitter<OutDoor>();
}

CherryDoor* ObjControl::buildCherryDoor() {
    return buildEmitter<CherryDoor>();
}
