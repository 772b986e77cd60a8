// Timber: floor tiles of one or two layers lying under the pieces (drawn beneath them, not in
// the piece grid). Each removal of a plain or special piece or a time bomb on top of a tile
// breaks one layer; the last layer plays "dead" and the tile is gone with a dead sensor,
// which the timber mission counts.
#pragma once

#include "pieces/objects/ObjBase.h"
#include "pieces/objects/ObjType.h"

struct INIT_TIMBER_DATA;

// A board object lying under a cell: it takes no touches and no hits of its own.
class TimberBase : public ObjBase {
public:
    virtual void init(INIT_TIMBER_DATA& data) = 0;
    virtual int getHurt(ObjBase*) { return 1; }
    void touchDown(int, int) override {}
    void touchUp(int, int) override {}
    void touchMove(int, int) override {}
};

class Timber1 : public TimberBase {
public:
    Timber1();
    enum TimberState { ONE_LAYER = 1, TWO_LAYERS = 2, BREAKING = 3 };

    static constexpr int kSprite = 2002;
    static constexpr int kDepth = -2000;
    static constexpr int kScore = 60;
    static constexpr int kParticleDepth = 2000;
    static constexpr int kBreakParticle = 8;
    static constexpr int kLayerParticle = 20;

    void init(INIT_TIMBER_DATA& data) override;
    void draw() override;
    void updata(int arg) override;
    int getType() override { return OBJ_TIMBER1; }
    int getSensor(SensorBase& sensor) override;

    int getTimberState() const { return timberState; }

private:
    // Whether the removal of `obj` breaks a layer: a removed plain or special piece or time
    // bomb whose centre lies on this tile.
    bool isOnTop(ObjBase* obj) const;

    int timberState = ONE_LAYER;
};
