// Grass: a fixed piece of one to three layers that the player clears as a mission goal.
// Every removal of a plain or special piece (or a time bomb) in one of the four cells next
// to it, and every blast that reaches it, takes one layer away; after each lost layer the
// grass is immune until its hurt motion has played once. The last layer plays "dead", and
// then the grass is gone with a dead sensor (the grass mission counts those).
#pragma once

#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"

class GrassObj : public GameObjBase {
public:
    GrassObj();
    enum GrassState { DYING = 4, STANDING = 5, HURT = 6 };

    static constexpr int kSprite = 2001;
    static constexpr int kScore = 80;
    static constexpr int kParticleDepth = 2000;
    // Particles by the number of layers left after a hit: 2, 1, 0.
    static constexpr int kTwoLeftParticle = 22;
    static constexpr int kOneLeftParticle = 21;
    static constexpr int kClearedParticle = 7;

    void init(INIT_OBJ_DATA& data) override;
    void draw() override;
    void updata(int arg) override;
    int getType() override { return OBJ_GRASS; }
    // Takes a layer away unless the grass is still showing its last hit (or already dying);
    // answers 0 when the hit changed nothing.
    int getHurt(int score, int lineType) override;
    int getSensor(SensorBase& sensor) override;
    bool isCanDrop() override { return false; }

    int getGrassState() const { return grassState; }
    int getLayers() const { return layers; }

private:
    // The motion of the remaining layers, from its first frame.
    void showLayers();

    int grassState = STANDING;
    int layers = 1;
};
