// A cherry: a piece without colour that falls and swaps like the others but that nothing
// destroys. Hits only break its ice or lock; it leaves the board when it stands on a cherry
// door, which asks it to play its exit (the cherry mission counts it then).
#pragma once

#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"

class CherryObj : public GameObjBase {
public:
    CherryObj();
    static constexpr int kSprite = 2005;

    void init(INIT_OBJ_DATA& data) override;
    int getType() override { return OBJ_CHERRY; }
    // Breaks its ice, else its lock; the cherry itself is never hurt.
    int getHurt(int score, int lineType) override;
    int getSensor(SensorBase& sensor) override;
};
