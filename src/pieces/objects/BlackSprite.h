// A black sprite: a colourless piece that falls and swaps like the others and dies, without
// score, whenever a plain piece, a special piece or a time bomb next to it is removed (or
// when a blast or an item hits it). Its ice or lock takes the hit first.
#pragma once

#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"

class BlackSprite : public GameObjBase {
public:
    BlackSprite();
    static constexpr int kSprite = 2006;

    void init(INIT_OBJ_DATA& data) override;
    int getType() override { return OBJ_BLACK_SPRITE; }
    // Answers 1 when the ice or lock took the hit, 0 when the black sprite is asked to die.
    int getHurt(int score, int lineType) override;
    int getSensor(SensorBase& sensor) override;
};
