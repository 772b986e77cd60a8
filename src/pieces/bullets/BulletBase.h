// Short-lived board objects that travel or expand and act on pieces: blasts, homing bullets,
// mission icons. They are made through the registry and initialised with INIT_BULLET_DATA;
// touches do nothing to them.
#pragma once

#include "board/ObjControl.h"
#include "pieces/bullets/INIT_BULLET_DATA.h"
#include "pieces/objects/ObjBase.h"

class GameObjBase;

class BulletBase : public ObjBase {
public:
    BulletBase();

    void touchDown(int, int) override {}
    void touchUp(int, int) override {}
    void touchMove(int, int) override {}
    virtual void init(INIT_BULLET_DATA& data) = 0;
    // The effect sprite with that number, with no motion set.
    void setSprite(int spriteId) override;

    // The registry pieces with these ids, or null when they have gone.
    GameObjBase* getBody() const;
    GameObjBase* getTarget() const;

protected:
    int bodyId = 0;
    ObjControl::ObjRef target;
    int targetX = 0;
    int targetY = 0;
};
