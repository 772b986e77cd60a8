// The fixed board objects that feed and drain the board: entrances, cherry doors and portal
// doors. The stage loader builds them from the stage's builder and door lists and
// initialises them with an emitter record; they act in their update. The base draws nothing,
// does nothing and takes no touches.
#pragma once

#include "board/INIT_EMIT_DATA.h"
#include "pieces/objects/ObjBase.h"

class EmitBase : public ObjBase {
public:
    EmitBase();
    void draw() override {}
    void updata(int) override {}
    void touchDown(int, int) override {}
    void touchUp(int, int) override {}
    void touchMove(int, int) override {}
    // Position, cell and map from the record.
    virtual void init(INIT_EMIT_DATA data);

protected:
    // Draws the sprite at the position plus the board offset and advances it.
    void drawAndAdvance();
};
