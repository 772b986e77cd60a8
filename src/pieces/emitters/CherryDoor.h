// The cherry door: the exit through which cherries leave the board. A cherry that stands in
// the door's cell is asked to play its exit; one still falling or bouncing there is taken
// only once it stands.
#pragma once

#include "pieces/emitters/EmitBase.h"
#include "pieces/objects/ObjType.h"

class CherryDoor : public EmitBase {
public:
    static constexpr int kSprite = 3008;
    static constexpr int kDepth = 3000;

    void init(INIT_EMIT_DATA data) override;
    void draw() override { drawAndAdvance(); }
    void updata(int arg) override;
    int getType() override { return OBJ_CHERRY_DOOR; }
};
