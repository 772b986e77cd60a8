// The base of the purely visual board objects: particle bursts and trails, one-shot effect
// animations and rising score numbers. They live in the registry like every board object,
// take no part in matching or touches, and end themselves when their animation is over.
#pragma once

#include "pieces/effects/INIT_LIGHT_DATA.h"
#include "pieces/objects/ObjBase.h"

class LightBase : public ObjBase {
public:
    LightBase();
    void draw() override {}
    void updata(int) override {}
    void touchDown(int, int) override {}
    void touchUp(int, int) override {}
    void touchMove(int, int) override {}
    virtual void init(INIT_LIGHT_DATA&) {}
    // The effect sprite with that number, with no motion set.
    void setSprite(int spriteId) override;
};
