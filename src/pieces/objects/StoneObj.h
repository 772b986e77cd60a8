// A stone: a permanent blocker in a cell. It ignores hits, blasts and sensors, never falls
// and cannot be swapped; pieces rest on it as on the floor.
#pragma once

#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"

class StoneObj : public GameObjBase {
public:
    StoneObj();
    static constexpr int kSprite = 2000;

    void init(INIT_OBJ_DATA& data) override;
    void draw() override;
    void updata(int arg) override;
    int getType() override { return OBJ_STONE; }
    bool isCanDrop() override { return false; }
};
