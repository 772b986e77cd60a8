// The flying icon of a mission: the picture of what was counted, drawn at three quarters of
// its size, flying from the board to the mission's place on the head-up display. It ends
// with the mission sound when it gets there.
#pragma once

#include "pieces/bullets/BulletBase.h"
#include "pieces/objects/ObjType.h"

class MissBullet : public BulletBase {
public:
    static constexpr float kSpeed = 25.0f;
    static constexpr int kStep = 22;
    static constexpr int kArrival = 41;
    static constexpr float kScale = 0.75f;

    void init(INIT_BULLET_DATA& data) override;
    void updata(int arg) override;
    void draw() override;
    int getType() override { return OBJ_MISS_BULLET; }

    int getTargetX() const { return targetX; }
    int getTargetY() const { return targetY; }
};
