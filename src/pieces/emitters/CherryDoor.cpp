// The cherry door.
#include "pieces/emitters/CherryDoor.h"

#include "board/ObjControl.h"
#include "pieces/objects/GameObjBase.h"

// Lets cherries out of the board: init places the door and its sprite, and each updata looks at
// the piece now in the door's cell.
void CherryDoor::init(INIT_EMIT_DATA data) {
    EmitBase::init(data);
    z = kDepth;
    setSprite(kSprite);
}

void CherryDoor::updata(int) {
    GameObjBase* piece = ObjControl::getGameObj(row, col);
    if (piece != nullptr && piece->getType() == OBJ_CHERRY &&
        piece->getActionType() == ACTION_STAND) {
        piece->changeAction(&piece->deadMsg);
    }
}
